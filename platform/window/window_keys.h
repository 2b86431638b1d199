// What the window's events mean to the game: the same key codes the terminal
// gives (cursor keys, F1, Alt+F5, Esc, Enter, characters as typed on any
// keyboard layout), and what the window itself acts on: full screen, redraw,
// a click, closing.
#pragma once

#include <SDL2/SDL_events.h>

#include <vector>

#include "console/key_code.h"

struct WindowInput {
  std::vector<KeyCode> keys;  // in typing order
  bool toggleFullScreen = false;
  bool redraw = false;  // shown anew: exposed, resized, or its renderer reset
  bool press = false;   // a key of any kind (modifiers and the window's own aside)
  bool click = false;
  bool close = false;
};

class WindowKeys {
 public:
  WindowInput Interpret(const SDL_Event& event);

 private:
  WindowInput KeyDown(const SDL_KeyboardEvent& key);
  WindowInput Text(const char* utf8);

  // The key just pressed was taken as a key of its own (Alt+letter, Ctrl+letter):
  // the character the system may still send for it is not typed text.
  bool swallowText_ = false;
};

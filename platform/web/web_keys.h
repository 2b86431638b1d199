// What the page's keyboard events mean to the game: the same key codes the
// terminal and the window give (cursor keys, F1, Alt+F5, Esc, Enter,
// characters as typed on any keyboard layout). The page itself acts on F11 and
// Alt+Enter (full screen), which are no keys of the game's.
#pragma once

#include <string>
#include <vector>

#include "console/key_code.h"

// A browser's keydown event, as the page hands it over: its `key` (the
// character typed, or a name such as "ArrowUp"), its `code` (the physical key,
// such as "KeyA") and the modifiers held.
struct PageKeyEvent {
  std::string key;   // UTF-8
  std::string code;  // the physical key, layout-independent
  bool alt = false;
  bool ctrl = false;
  bool shift = false;
  bool meta = false;
};

// The game's key codes for one event, in order; none for a key the game has no code for.
std::vector<KeyCode> InterpretPageKey(const PageKeyEvent& event);

// True for the keys the page acts on itself: F11 and Alt+Enter, which switch full screen.
bool IsFullScreenKey(const PageKeyEvent& event);

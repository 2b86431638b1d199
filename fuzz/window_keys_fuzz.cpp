// The window's key mapping on any run of SDL events (keys with any modifiers,
// typed text of any bytes, window events, clicks): it must never crash or
// read past a text; every key it gives is one the game knows, no more of them
// than the text had bytes.
// Layout: events of 8 bytes: the kind, 4 bytes of key or event code, 2 bytes
// of modifiers, and the length of the text that follows (typed text only).
#include <SDL2/SDL_events.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/window/window_keys.h"

namespace {
void Require(bool holds) {
  if (!holds) std::abort();
}

constexpr std::uint32_t kKinds[] = {
    SDL_KEYDOWN,
    SDL_KEYUP,
    SDL_TEXTINPUT,
    SDL_MOUSEBUTTONDOWN,
    SDL_WINDOWEVENT,
    SDL_QUIT,
    SDL_RENDER_TARGETS_RESET,
    SDL_RENDER_DEVICE_RESET,
    SDL_MOUSEMOTION,
    SDL_TEXTEDITING,
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WindowKeys keys;
  std::size_t at = 0;
  while (at + 8 <= size) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = kKinds[data[at] % (sizeof kKinds / sizeof kKinds[0])];
    std::uint32_t code = 0;
    std::memcpy(&code, data + at + 1, sizeof code);
    std::uint16_t modifiers = 0;
    std::memcpy(&modifiers, data + at + 5, sizeof modifiers);
    std::size_t textLength = 0;
    at += 8;
    switch (event.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        event.key.keysym.sym = static_cast<SDL_Keycode>(code);
        event.key.keysym.scancode = static_cast<SDL_Scancode>(code % SDL_NUM_SCANCODES);
        event.key.keysym.mod = modifiers;
        event.key.repeat = static_cast<Uint8>(modifiers >> 15);
        break;
      case SDL_TEXTINPUT:
        // The text as SDL gives it: at most 31 bytes and a zero.
        textLength = std::min<std::size_t>(
            {std::size_t{data[at - 1]}, sizeof event.text.text - 1, size - at});
        std::memcpy(event.text.text, data + at, textLength);
        at += textLength;
        break;
      case SDL_WINDOWEVENT:
        event.window.event = static_cast<Uint8>(code);
        break;
      case SDL_MOUSEBUTTONDOWN:
        event.button.button = static_cast<Uint8>(code);
        break;
      default:
        break;
    }
    const WindowInput input = keys.Interpret(event);
    if (event.type == SDL_TEXTINPUT) {
      Require(input.keys.size() <= textLength);
    } else {
      Require(input.keys.size() <= 1);
    }
    for (const KeyCode& key : input.keys) {
      Require(key.size() == 1 || (key.size() == 2 && key[0] == '\0'));
    }
  }
  return 0;
}

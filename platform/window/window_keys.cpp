#include "platform/window/window_keys.h"

#include <cstring>
#include <string_view>

#include "console/cp437.h"
#include "console/pc_scan_codes.h"

namespace {

KeyCode Extended(int scanCode) {
  return KeyCode{'\0', static_cast<char>(scanCode)};
}

bool IsModifierKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
      return true;
    default:
      return false;
  }
}

}  // namespace

WindowInput WindowKeys::Interpret(const SDL_Event& event) {
  WindowInput input;
  switch (event.type) {
    case SDL_KEYDOWN:
      return KeyDown(event.key);
    case SDL_TEXTINPUT:
      return Text(event.text.text);
    case SDL_MOUSEBUTTONDOWN:
      input.click = true;
      break;
    case SDL_QUIT:
      input.close = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          input.close = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          input.redraw = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      input.redraw = true;
      break;
    default:
      break;
  }
  return input;
}

WindowInput WindowKeys::KeyDown(const SDL_KeyboardEvent& key) {
  WindowInput input;
  const SDL_Keycode sym = key.keysym.sym;
  if (IsModifierKey(sym)) return input;
  swallowText_ = false;
  const Uint16 mod = key.keysym.mod;
  const bool alt = (mod & KMOD_ALT) != 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool shift = (mod & KMOD_SHIFT) != 0;
  const bool plain = !alt && !ctrl && !shift;

  // Full screen is the window's matter: neither key means anything to the game.
  if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
    if (key.repeat == 0) input.toggleFullScreen = true;
    return input;
  }
  input.press = true;
  switch (sym) {
    case SDLK_ESCAPE:
      if (!alt && !ctrl) input.keys.push_back(kKeyEsc);
      return input;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      if (!ctrl) input.keys.push_back(kKeyEnter);
      return input;
    case SDLK_BACKSPACE:
      if (!alt && !ctrl) input.keys.push_back("\b");  // as the PC gives it
      return input;
    case SDLK_TAB:
      if (!alt && !ctrl) input.keys.push_back("\t");
      return input;
    // Cursor keys and F1 count only unmodified, as in the terminal.
    case SDLK_UP:
      if (plain) input.keys.push_back(kKeyUp);
      return input;
    case SDLK_DOWN:
      if (plain) input.keys.push_back(kKeyDown);
      return input;
    case SDLK_LEFT:
      if (plain) input.keys.push_back(kKeyLeft);
      return input;
    case SDLK_RIGHT:
      if (plain) input.keys.push_back(kKeyRight);
      return input;
    case SDLK_F1:
      if (plain) input.keys.push_back(kKeyF1);
      return input;
    case SDLK_F5:
      if (alt && !ctrl && !shift) input.keys.push_back(kKeyAltF5);
      return input;
    default:
      break;
  }
  // Left Alt with a letter or digit gives the PC's Alt scan code. Right Alt is
  // AltGr on many layouts, where it types characters, so it is left to them.
  if ((mod & KMOD_LALT) != 0 && !ctrl && sym >= 0 && sym < 0x80) {
    if (const auto scanCode = AltScanCode(static_cast<char>(sym))) {
      input.keys.push_back(Extended(*scanCode));
    }
    swallowText_ = true;
    return input;
  }
  // Ctrl with a key is no key of the game's; some systems still send its character.
  if (ctrl && !alt) swallowText_ = true;
  return input;
}

WindowInput WindowKeys::Text(const char* utf8) {
  WindowInput input;
  if (swallowText_) {
    swallowText_ = false;
    return input;
  }
  const std::string_view text(utf8, std::strlen(utf8));
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto ch = DecodeUtf8Char(text, pos);
    if (!ch) {
      ++pos;
      continue;
    }
    // A character the game's character set lacks is no key.
    const int code = UnicodeToCp437(*ch);
    if (code > 0) input.keys.push_back(KeyCode(1, static_cast<char>(code)));
  }
  return input;
}

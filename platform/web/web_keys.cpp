#include "platform/web/web_keys.h"

#include <optional>
#include <string_view>

#include "console/cp437.h"
#include "console/pc_scan_codes.h"

namespace {

KeyCode Extended(int scanCode) {
  return KeyCode{'\0', static_cast<char>(scanCode)};
}

// The letter, digit, '-' or '=' of a physical key ("KeyQ" is q, "Digit5" is
// 5): for Alt with a key whose character the system changed (Option on a Mac).
std::optional<char> PhysicalCharacter(std::string_view code) {
  if (code == "Minus") return '-';
  if (code == "Equal") return '=';
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return static_cast<char>(code[3] - 'A' + 'a');
  }
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') {
    return code[5];
  }
  return std::nullopt;
}

// The key's one character, when its `key` is a single character.
std::optional<char32_t> SingleCharacter(std::string_view key) {
  std::size_t pos = 0;
  const auto ch = DecodeUtf8Char(key, pos);
  if (!ch || pos != key.size()) return std::nullopt;
  return ch;
}

}  // namespace

bool IsFullScreenKey(const PageKeyEvent& event) {
  return event.key == "F11" || (event.alt && event.key == "Enter");
}

std::vector<KeyCode> InterpretPageKey(const PageKeyEvent& event) {
  if (IsFullScreenKey(event) || event.meta) return {};
  const bool plain = !event.alt && !event.ctrl && !event.shift;
  const std::string_view key = event.key;
  if (key == "Escape") {
    if (!event.alt && !event.ctrl) return {kKeyEsc};
    return {};
  }
  if (key == "Enter") {
    if (!event.ctrl) return {kKeyEnter};
    return {};
  }
  if (key == "Backspace" || key == "Tab") {
    if (!event.alt && !event.ctrl) return {key == "Tab" ? "\t" : "\b"};  // as the PC gives them
    return {};
  }
  // Cursor keys and F1 count only unmodified, as in the terminal.
  struct Named {
    std::string_view name;
    const KeyCode& code;
  };
  const Named kPlainKeys[] = {
      {"ArrowUp", kKeyUp},       {"ArrowDown", kKeyDown}, {"ArrowLeft", kKeyLeft},
      {"ArrowRight", kKeyRight}, {"F1", kKeyF1},
  };
  for (const Named& named : kPlainKeys) {
    if (key == named.name) {
      if (plain) return {named.code};
      return {};
    }
  }
  if (key == "F5") {
    if (event.alt && !event.ctrl && !event.shift) return {kKeyAltF5};
    return {};
  }
  // Alt with a letter or digit gives the PC's Alt scan code. AltGr, which types
  // characters on many layouts, comes as no Alt (or as Ctrl+Alt) and is left to them.
  if (event.alt && !event.ctrl) {
    // The character of the layout, as the terminal and the window take it.
    if (key.size() == 1) {
      if (const auto scanCode = AltScanCode(key[0])) return {Extended(*scanCode)};
    }
    if (const auto physical = PhysicalCharacter(event.code)) {
      if (const auto scanCode = AltScanCode(*physical)) return {Extended(*scanCode)};
    }
    return {};
  }
  // Ctrl with a key is no key of the game's.
  if (event.ctrl && !event.alt) return {};
  // A character the game's character set lacks is no key; named keys (Shift,
  // "Dead", "Insert") are none either.
  if (const auto ch = SingleCharacter(key)) {
    const int code = UnicodeToCp437(*ch);
    if (code > 0) return {KeyCode(1, static_cast<char>(code))};
  }
  return {};
}

// Keys in the web page: the browser's keydown events give the key codes the
// terminal and the window give, whatever the modifiers, and none for keys the
// game has no code for or that the page keeps for itself (full screen).
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_code.h"

namespace {

struct KeyCase {
  const char* what;
  PageKeyEvent event;
  std::vector<KeyCode> keys;
};

PageKeyEvent Key(std::string key, std::string code, bool alt = false, bool ctrl = false,
                 bool shift = false, bool meta = false) {
  return {.key = std::move(key),
          .code = std::move(code),
          .alt = alt,
          .ctrl = ctrl,
          .shift = shift,
          .meta = meta};
}

TEST(WebKeys, GiveTheTerminalsKeyCodes) {
  const KeyCase kCases[] = {
      {"Esc", Key("Escape", "Escape"), {kKeyEsc}},
      {"Shift+Esc", Key("Escape", "Escape", false, false, true), {kKeyEsc}},
      {"Alt+Esc", Key("Escape", "Escape", true), {}},
      {"Enter", Key("Enter", "Enter"), {kKeyEnter}},
      {"keypad Enter", Key("Enter", "NumpadEnter"), {kKeyEnter}},
      {"Ctrl+Enter", Key("Enter", "Enter", false, true), {}},
      {"Backspace", Key("Backspace", "Backspace"), {"\b"}},
      {"Tab", Key("Tab", "Tab"), {"\t"}},
      {"Up", Key("ArrowUp", "ArrowUp"), {kKeyUp}},
      {"Down", Key("ArrowDown", "ArrowDown"), {kKeyDown}},
      {"Left", Key("ArrowLeft", "ArrowLeft"), {kKeyLeft}},
      {"Right", Key("ArrowRight", "ArrowRight"), {kKeyRight}},
      {"Shift+Up", Key("ArrowUp", "ArrowUp", false, false, true), {}},
      {"Ctrl+Left", Key("ArrowLeft", "ArrowLeft", false, true), {}},
      {"F1", Key("F1", "F1"), {kKeyF1}},
      {"Alt+F1", Key("F1", "F1", true), {}},
      {"Alt+F5", Key("F5", "F5", true), {kKeyAltF5}},
      {"F5", Key("F5", "F5"), {}},
      {"Ctrl+Alt+F5", Key("F5", "F5", true, true), {}},
      {"Shift+Alt+F5", Key("F5", "F5", true, false, true), {}},
      {"a digit", Key("1", "Digit1"), {"1"}},
      {"a letter", Key("d", "KeyD"), {"d"}},
      {"a capital", Key("D", "KeyD", false, false, true), {"D"}},
      {"the space bar", Key(" ", "Space"), {kKeySpace}},
      {"a question mark", Key("?", "Slash", false, false, true), {"?"}},
      // Characters as the layout types them, in code page 437.
      {"é on a French layout", Key("é", "Digit2"), {"\x82"}},
      {"ü", Key("ü", "BracketLeft"), {"\x81"}},
      {"a character outside code page 437", Key("€", "KeyE"), {}},
      {"a character beyond the BMP", Key("😀", ""), {}},
      // Alt with a letter or digit: the PC's Alt scan codes.
      {"Alt+X", Key("x", "KeyX", true), {std::string("\0-", 2)}},
      {"Alt+Shift+X", Key("X", "KeyX", true, false, true), {std::string("\0-", 2)}},
      {"Alt+1", Key("1", "Digit1", true), {std::string("\0x", 2)}},
      {"Alt+- (scan code 130)", Key("-", "Minus", true), {std::string("\0\x82", 2)}},
      {"Option+Q on a Mac types œ", Key("œ", "KeyQ", true), {std::string("\0\x10", 2)}},
      {"Alt+a key with no scan code", Key(",", "Comma", true), {}},
      {"AltGr as Ctrl+Alt (Windows) types @", Key("@", "KeyQ", true, true), {"@"}},
      // Ctrl and the system key are the browser's or the system's.
      {"Ctrl+C", Key("c", "KeyC", false, true), {}},
      {"Meta+A", Key("a", "KeyA", false, false, false, true), {}},
      // Keys of no meaning to the game.
      {"Shift alone", Key("Shift", "ShiftLeft", false, false, true), {}},
      {"a dead key", Key("Dead", "BracketLeft"), {}},
      {"Insert", Key("Insert", "Insert"), {}},
      {"F11 (full screen)", Key("F11", "F11"), {}},
      {"Alt+Enter (full screen)", Key("Enter", "Enter", true), {}},
  };
  for (const KeyCase& test : kCases) {
    EXPECT_EQ(InterpretPageKey(test.event), test.keys) << test.what;
  }
}

TEST(WebKeys, FullScreenKeysAreThePages) {
  EXPECT_TRUE(IsFullScreenKey(Key("F11", "F11")));
  EXPECT_TRUE(IsFullScreenKey(Key("Enter", "Enter", true)));
  EXPECT_TRUE(IsFullScreenKey(Key("Enter", "NumpadEnter", true)));
  EXPECT_FALSE(IsFullScreenKey(Key("Enter", "Enter")));
  EXPECT_FALSE(IsFullScreenKey(Key("F1", "F1")));
}

}  // namespace

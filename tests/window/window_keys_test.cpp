// Keys in the window: SDL's key and text events give the same key codes the
// terminal gives, in typing order, also when they arrive while the game waits
// (no more of them wait than in the terminal: tests/platform/waiting_keys_test.cpp).
#include "platform/window/window_keys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/window.h"
#include "window/window_test_env.h"

namespace {

using std::chrono::milliseconds;

SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event Text(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  return event;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(id);
  return event;
}

KeyCode Alt(int scanCode) {
  return KeyCode{'\0', static_cast<char>(scanCode)};
}

struct KeyCase {
  const char* name;
  std::vector<SDL_Event> events;  // as SDL delivers them for one or more key presses
  std::vector<KeyCode> keys;
};

TEST(WindowKeyTable, EventsGiveTheTerminalsKeyCodes) {
  const KeyCase cases[] = {
      {"cursor keys",
       {KeyDown(SDLK_UP), KeyDown(SDLK_DOWN), KeyDown(SDLK_LEFT), KeyDown(SDLK_RIGHT)},
       {kKeyUp, kKeyDown, kKeyLeft, kKeyRight}},
      {"a modified cursor key is none",
       {KeyDown(SDLK_UP, KMOD_LSHIFT), KeyDown(SDLK_LEFT, KMOD_LCTRL)},
       {}},
      {"F1", {KeyDown(SDLK_F1)}, {kKeyF1}},
      {"Alt+F5, with either Alt",
       {KeyDown(SDLK_F5, KMOD_LALT), KeyDown(SDLK_F5, KMOD_RALT)},
       {kKeyAltF5, kKeyAltF5}},
      {"F5 alone is none", {KeyDown(SDLK_F5)}, {}},
      // What the terminal sends for these (ESC [15;4~, ESC [15;7~, ESC [1;2P,
      // Esc twice) is no key of the game either.
      {"Alt+F5 with Shift or Ctrl as well is none",
       {KeyDown(SDLK_F5, KMOD_LALT | KMOD_LSHIFT), KeyDown(SDLK_F5, KMOD_LALT | KMOD_LCTRL)},
       {}},
      {"a modified F1 is none", {KeyDown(SDLK_F1, KMOD_LSHIFT), KeyDown(SDLK_F1, KMOD_LALT)}, {}},
      {"Alt+Esc is none", {KeyDown(SDLK_ESCAPE, KMOD_LALT)}, {}},
      {"Esc", {KeyDown(SDLK_ESCAPE)}, {kKeyEsc}},
      {"Enter and the keypad's",
       {KeyDown(SDLK_RETURN), KeyDown(SDLK_KP_ENTER)},
       {kKeyEnter, kKeyEnter}},
      {"space as typed", {KeyDown(SDLK_SPACE), Text(" ")}, {kKeySpace}},
      {"d then 1, each press and its text",
       {KeyDown(SDLK_d), Text("d"), KeyDown(SDLK_1), Text("1")},
       {"d", "1"}},
      {"the answer as typed, ? with Shift",
       {KeyDown(SDLK_g), Text("g"), KeyDown(SDLK_r), Text("r"), KeyDown(SDLK_u), Text("u"),
        KeyDown(SDLK_m), Text("m"), KeyDown(SDLK_p), Text("p"), KeyDown(SDLK_SLASH, KMOD_LSHIFT),
        Text("?")},
       {"g", "r", "u", "m", "p", "?"}},
      {"text of several characters at once", {Text("2?x")}, {"2", "?", "x"}},
      {"a character of code page 437 beyond ASCII", {Text("é")}, {"\x82"}},
      {"a character code page 437 lacks is none", {Text("€")}, {}},
      {"upper case is another key", {KeyDown(SDLK_d, KMOD_LSHIFT), Text("D")}, {"D"}},
      {"left Alt with a letter gives its scan code, not the letter",
       {KeyDown(SDLK_d, KMOD_LALT), Text("d"), KeyDown(SDLK_e), Text("e")},
       {Alt(32), "e"}},
      {"left Alt with a letter that sends no text",
       {KeyDown(SDLK_q, KMOD_LALT), KeyDown(SDLK_e), Text("e")},
       {Alt(16), "e"}},
      {"AltGr types its character", {KeyDown(SDLK_q, KMOD_RALT), Text("@")}, {"@"}},
      {"Ctrl with a letter is none", {KeyDown(SDLK_c, KMOD_LCTRL), Text("c")}, {}},
      {"F11 and Alt+Enter are the window's",
       {KeyDown(SDLK_F11), KeyDown(SDLK_RETURN, KMOD_LALT), KeyDown(SDLK_KP_ENTER, KMOD_RALT)},
       {}},
      {"modifier keys alone are none", {KeyDown(SDLK_LSHIFT), KeyDown(SDLK_LALT)}, {}},
      {"Backspace as the PC gives it", {KeyDown(SDLK_BACKSPACE)}, {"\b"}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    WindowKeys interpreter;
    std::vector<KeyCode> keys;
    for (const SDL_Event& event : c.events) {
      for (const KeyCode& key : interpreter.Interpret(event).keys) keys.push_back(key);
    }
    EXPECT_EQ(keys, c.keys);
  }
}

TEST(WindowKeyTable, TheWindowsOwnEvents) {
  WindowKeys interpreter;
  EXPECT_TRUE(interpreter.Interpret(KeyDown(SDLK_F11)).toggleFullScreen);
  EXPECT_FALSE(interpreter.Interpret(KeyDown(SDLK_F11)).press);
  EXPECT_FALSE(interpreter.Interpret(KeyDown(SDLK_LSHIFT)).press);
  EXPECT_TRUE(interpreter.Interpret(KeyDown(SDLK_SPACE)).press);
  EXPECT_TRUE(interpreter.Interpret(KeyDown(SDLK_RETURN, KMOD_LALT)).toggleFullScreen);
  EXPECT_FALSE(interpreter.Interpret(KeyDown(SDLK_RETURN)).toggleFullScreen);
  EXPECT_TRUE(interpreter.Interpret(WindowEvent(SDL_WINDOWEVENT_CLOSE)).close);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(interpreter.Interpret(quit).close);
  EXPECT_TRUE(interpreter.Interpret(WindowEvent(SDL_WINDOWEVENT_EXPOSED)).redraw);
  EXPECT_TRUE(interpreter.Interpret(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)).redraw);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  EXPECT_TRUE(interpreter.Interpret(click).click);
  EXPECT_FALSE(interpreter.Interpret(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)).redraw);
}

class WindowKeysLive : public ::testing::Test {
 protected:
  void SetUp() override { SKIP_WITHOUT_VGA_FONT(); }
};

// Keys pressed while the game waits (a beat of an animation) are taken off
// SDL's queue as they come, stamped with when they came, and read afterwards
// in the order they were pressed.
TEST_F(WindowKeysLive, KeysArrivingDuringAWaitKeepTheirOrderAndArrivalTimes) {
  Window window(WindowSettings{kVgaFontPath, 1});
  const Nanos start = window.Now();
  std::vector<Nanos> pushedAt;
  std::thread typist([&] {
    const std::vector<SDL_Event> presses = {KeyDown(SDLK_UP), Text("d"), Text("1"),
                                            KeyDown(SDLK_ESCAPE), KeyDown(SDLK_F1)};
    for (SDL_Event event : presses) {
      std::this_thread::sleep_for(milliseconds(30));
      pushedAt.push_back(window.Now());
      SDL_PushEvent(&event);
    }
  });
  window.SleepUntil(start + milliseconds(400));
  typist.join();
  std::vector<KeyCode> keys;
  std::vector<Nanos> arrivals;
  while (const auto key = window.TakeWaitingKey()) {
    keys.push_back(key->key);
    arrivals.push_back(key->arrival);
  }
  EXPECT_EQ(keys, (std::vector<KeyCode>{kKeyUp, "d", "1", kKeyEsc, kKeyF1}));
  ASSERT_EQ(arrivals.size(), pushedAt.size());
  for (std::size_t i = 0; i < arrivals.size(); ++i) {
    SCOPED_TRACE(i);
    // Stamped when SDL got it (to its millisecond), not when the wait ended.
    EXPECT_GE(arrivals[i], pushedAt[i] - milliseconds(2));
    if (i + 1 < arrivals.size()) {
      EXPECT_LT(arrivals[i], pushedAt[i + 1]);
    }
    if (i > 0) {
      EXPECT_GE(arrivals[i], arrivals[i - 1]);
    }
  }
}

TEST_F(WindowKeysLive, TakeKeyAndWaitKeyDeliverInOrder) {
  Window window(WindowSettings{kVgaFontPath, 1});
  EXPECT_EQ(window.TakeKey(milliseconds(0)), std::nullopt);
  for (SDL_Event event : {Text("2"), KeyDown(SDLK_RETURN), KeyDown(SDLK_LEFT)}) {
    SDL_PushEvent(&event);
  }
  EXPECT_EQ(window.WaitKey(), "2");
  EXPECT_EQ(window.TakeKey(milliseconds(0)), kKeyEnter);
  EXPECT_EQ(window.TakeKey(milliseconds(5)), kKeyLeft);
  EXPECT_EQ(window.TakeKey(milliseconds(5)), std::nullopt);
}

TEST_F(WindowKeysLive, ClosingTheWindowEndsAWaitAtOnce) {
  Window window(WindowSettings{kVgaFontPath, 1});
  SDL_Event close = WindowEvent(SDL_WINDOWEVENT_CLOSE);
  close.window.windowID = SDL_GetWindowID(window.SdlWindow());
  SDL_PushEvent(&close);
  const Nanos start = window.Now();
  EXPECT_THROW(window.SleepUntil(start + std::chrono::seconds(10)), WindowClosed);
  EXPECT_LT(window.Now() - start, std::chrono::seconds(5));
}

// Pushes the event once the window has held its frame for a while.
void PushSoon(SDL_Event event) {
  std::thread([event]() mutable {
    std::this_thread::sleep_for(milliseconds(50));
    SDL_PushEvent(&event);
  }).detach();
}

TEST_F(WindowKeysLive, TheClosingLineStaysUntilAKeyAClickOrClose) {
  Window window(WindowSettings{kVgaFontPath, 1});
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  PushSoon(click);
  window.HoldLastFrame();  // returns: a click
  PushSoon(KeyDown(SDLK_SPACE));
  window.HoldLastFrame();  // returns: a key, also one that gives no key code
  PushSoon(KeyDown(SDLK_LSHIFT));
  PushSoon(KeyDown(SDLK_F11));
  PushSoon(KeyDown(SDLK_ESCAPE));
  const Nanos start = window.Now();
  window.HoldLastFrame();  // a modifier or F11 alone does not end it; Esc does
  EXPECT_GE(window.Now() - start, milliseconds(40));
  PushSoon(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_NO_THROW(window.HoldLastFrame());  // returns: closed, which here is no error
}

// A key typed before the closing line appeared (Esc pressed twice) does not
// take the line away at once.
TEST_F(WindowKeysLive, KeysTypedBeforeTheClosingLineDoNotEndIt) {
  Window window(WindowSettings{kVgaFontPath, 1});
  SDL_Event early = KeyDown(SDLK_ESCAPE);
  SDL_PushEvent(&early);
  const Nanos start = window.Now();
  PushSoon(KeyDown(SDLK_ESCAPE));
  window.HoldLastFrame();
  EXPECT_GE(window.Now() - start, milliseconds(40));
}

}  // namespace

namespace {

// F11 and Alt+Enter switch full screen on and off; the game sees neither key.
TEST_F(WindowKeysLive, FullScreenSwitchesOnAndOffWithoutAKeyForTheGame) {
  Window window(WindowSettings{kVgaFontPath, 1});
  const auto fullScreen = [&] {
    return (SDL_GetWindowFlags(window.SdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
  };
  ASSERT_FALSE(fullScreen());
  SDL_Event f11 = KeyDown(SDLK_F11);
  SDL_PushEvent(&f11);
  EXPECT_EQ(window.TakeKey(milliseconds(20)), std::nullopt);
  EXPECT_TRUE(fullScreen());
  SDL_Event altEnter = KeyDown(SDLK_RETURN, KMOD_LALT);
  SDL_PushEvent(&altEnter);
  EXPECT_EQ(window.TakeKey(milliseconds(20)), std::nullopt);
  EXPECT_FALSE(fullScreen());
}

}  // namespace

// A whole game in the window, headless: the speed screen, the title, a match
// between chosen fighters, Esc and the closing line. The window presents the
// same screens the terminal presents for the same keys and random draws, and
// shows each of them, pixel for pixel, as the VGA text mode draws it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "core/game.h"
#include "platform/system/data_files.h"
#include "platform/window/window.h"
#include "support/test_console.h"
#include "window/window_test_env.h"

namespace {

const std::string kShippedFile = BRAWL_DATA_DIR "/gameplay.dat";

// The draws the terminal's run made, given again in the same order.
class GivenDraws final : public RandomSource {
 public:
  explicit GivenDraws(std::deque<float> draws) : draws_(std::move(draws)) {}
  float Next() override {
    if (draws_.empty()) throw std::runtime_error("the game drew more than the terminal's run did");
    const float value = draws_.front();
    draws_.pop_front();
    return value;
  }
  void Reseed(double) override {}
  bool AllUsed() const { return draws_.empty(); }

 private:
  std::deque<float> draws_;
};

class Silence final : public AudioSink {
 public:
  void Play(const Note&) override {}
};

// Hands every frame to the window, then reads back what the window shows and
// holds it against the frame drawn cell by cell from the font's bitmaps.
class CheckedWindowDisplay final : public Display {
 public:
  explicit CheckedWindowDisplay(Window& window) : window_(window) {}
  void Present(const TextScreen& screen) override {
    window_.Present(screen);
    frames.push_back(screen);
    int width = 0;
    int height = 0;
    const std::vector<std::uint32_t> shown = window_.ReadShownPixels(width, height);
    const Placement place = PlacePicture(width, height);
    for (int y = 0; y < kPictureHeight; ++y) {
      const int sy = place.y + static_cast<int>((y + 0.5) * place.height / kPictureHeight);
      for (int x = 0; x < kPictureWidth; ++x) {
        const Cell& cell = screen.At(y / kGlyphHeight + 1, x / kGlyphWidth + 1);
        const std::uint32_t expected =
            window_.Atlas().Lit(cell.code, x % kGlyphWidth, y % kGlyphHeight) ? VgaPixel(cell.color)
                                                                              : VgaPixel(0);
        const int sx = place.x + static_cast<int>((x + 0.5) * place.width / kPictureWidth);
        if (shown[static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(sx)] != expected) {
          ++wrongPixels;
        }
      }
    }
  }
  std::vector<TextScreen> frames;
  long wrongPixels = 0;

 private:
  Window& window_;
};

SDL_Event Text(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  return event;
}

SDL_Event KeyDown(SDL_Keycode sym) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  return event;
}

TEST(WindowGame, PresentsTheTerminalsScreensForTheSameKeysAndDraws) {
  SKIP_WITHOUT_VGA_FONT();
  // The terminal's run, on the test Console: "286", the left fighter one step
  // up the roster and the right one step left, a match, then Esc.
  TestConsole terminal;
  terminal.keys = {"1", kKeyUp, kKeyLeft, kKeyEnter, kKeyEsc};
  RunGame(terminal.con, kShippedFile);
  std::deque<float> draws;
  for (const TestEvent& event : terminal.events) {
    if (const auto* draw = std::get_if<DrawEvent>(&event)) draws.push_back(draw->value);
  }
  const std::vector<TextScreen> terminalFrames = terminal.Frames();
  ASSERT_GT(terminalFrames.size(), 50u);
  // The match was played: a knockout's dead label was shown.
  bool knockout = false;
  for (const TextScreen& frame : terminalFrames) {
    knockout = knockout || TextAt(frame, 23, 6, 4) == "DEAD" || TextAt(frame, 23, 45, 4) == "DEAD";
  }
  ASSERT_TRUE(knockout);

  // The same keys typed into the window before the game asks for them.
  Window window(WindowSettings{kVgaFontPath, 1});
  for (SDL_Event event : {Text("1"), KeyDown(SDLK_UP), KeyDown(SDLK_LEFT), KeyDown(SDLK_RETURN),
                          KeyDown(SDLK_ESCAPE)}) {
    SDL_PushEvent(&event);
  }
  CheckedWindowDisplay display(window);
  Silence silence;
  GivenDraws given(draws);
  DiskDataFiles files;
  Console con(display, window, window, silence, given, files);
  RunGame(con, kShippedFile);

  EXPECT_TRUE(given.AllUsed());
  ASSERT_EQ(display.frames.size(), terminalFrames.size());
  for (std::size_t i = 0; i < terminalFrames.size(); ++i) {
    if (display.frames[i] != terminalFrames[i]) {
      ADD_FAILURE() << "frame " << i << " differs: row 1 " << RowText(display.frames[i], 1);
      break;
    }
  }
  EXPECT_EQ(display.wrongPixels, 0);
  EXPECT_EQ(TextAt(display.frames.back(), 1, 1, 37), kClosingLine);
}

}  // namespace

// What the window shows: every cell its glyph's bitmap in its VGA colour, the
// 720x400 picture at a 4:3 aspect with black around it, redrawn on a resize
// from the last frame without the game presenting anew.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/window/window.h"
#include "platform/window/window_frame.h"
#include "window/window_test_env.h"

namespace {

// What the window shows, with where the picture stands in it.
struct Shown {
  std::vector<std::uint32_t> pixels;
  int width = 0;
  int height = 0;
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  // The shown pixel at the middle of picture pixel (x, y) of a picture placed at `place`.
  std::uint32_t PictureAt(const Placement& place, int x, int y) const {
    const int sx = place.x + static_cast<int>((x + 0.5) * place.width / kPictureWidth);
    const int sy = place.y + static_cast<int>((y + 0.5) * place.height / kPictureHeight);
    return At(sx, sy);
  }
};

Shown ReadShown(Window& window) {
  Shown shown;
  shown.pixels = window.ReadShownPixels(shown.width, shown.height);
  return shown;
}

// Every code of code page 437 in every colour, colours 16 and above included.
TextScreen EveryCodeInEveryColor() {
  TextScreen screen;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const int index = (row - 1) * kScreenColumns + (column - 1);
      screen.MoveCursor(row, column);
      screen.ChangeColor((index / 7) % 20);
      screen.Write(std::string(1, static_cast<char>(index % 256)));
    }
  }
  return screen;
}

void PumpEvents(Window& window) {
  (void)window.TakeKey(std::chrono::milliseconds(20));
}

TEST(VgaPalette, TheSixteenColoursAreTheVgaValues) {
  const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int color = 0; color < 16; ++color) {
    EXPECT_EQ(VgaPixel(color), 0xFF000000u | expected[color]) << color;
    EXPECT_EQ(VgaPixel(color + 16), VgaPixel(color)) << color + 16;
  }
}

TEST(PicturePlacement, FillsAFourByThreeAreaCentredWithLetterboxAround) {
  struct Case {
    int width, height;
    Placement place;
  };
  const Case cases[] = {
      {720, 540, {0, 0, 720, 540}},       {1440, 1080, {0, 0, 1440, 1080}},
      {1000, 500, {167, 0, 666, 500}},    {800, 800, {0, 100, 800, 600}},
      {1920, 1080, {240, 0, 1440, 1080}}, {721, 540, {0, 0, 720, 540}},
      {180, 135, {0, 0, 180, 135}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(PlacePicture(c.width, c.height), c.place);
  }
}

TEST(PicturePlacement, TheWindowOpensAtTheLargestWholeScaleThatFits) {
  EXPECT_EQ(FittingScale(1280, 1024), 1);
  EXPECT_EQ(FittingScale(1920, 1080), 2);
  EXPECT_EQ(FittingScale(1920, 1050), 1);
  EXPECT_EQ(FittingScale(3840, 2160), 4);
  EXPECT_EQ(FittingScale(640, 480), 1);
}

// The size the window opens at on a screen's usable area, and the scales refused there.
TEST(PicturePlacement, TheWindowOpensAtTheLargestSizeThatFitsAndRefusesAScaleThatDoesNot) {
  struct Case {
    int scale, width, height;
    int openWidth, openHeight;
    const char* error;  // a part of the refusal, or null
  };
  const Case cases[] = {
      {0, 1280, 1024, 720, 540, nullptr},
      {0, 1920, 1080, 1440, 1080, nullptr},
      {0, 3840, 2160, 2880, 2160, nullptr},
      {0, 720, 540, 720, 540, nullptr},
      // Not even 720x540 fits: the largest 4:3 size that does.
      {0, 640, 480, 640, 480, nullptr},
      {0, 640, 452, 602, 452, nullptr},
      {0, 800, 500, 666, 500, nullptr},
      {0, 0, 0, 720, 540, nullptr},  // the system does not say
      {1, 1280, 1024, 720, 540, nullptr},
      {2, 1920, 1080, 1440, 1080, nullptr},
      {16, 0, 0, 11520, 8640, nullptr},
      {2, 1280, 1024, 0, 0,
       "--scale 2 does not fit the screen (1280x1024 usable): the largest "
       "that fits is 1"},
      {16, 1920, 1080, 0, 0, "the largest that fits is 2"},
      {1, 640, 480, 0, 0, "not even 1 does; without --scale the window opens"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "--scale " << c.scale << " on " << c.width << "x" << c.height);
    const WindowSize size = ChooseWindowSize(c.scale, c.width, c.height);
    if (c.error != nullptr) {
      EXPECT_NE(size.error.find(c.error), std::string::npos) << size.error;
      EXPECT_EQ(size.width * size.height, 0);
    } else {
      EXPECT_EQ(size.error, "");
      EXPECT_EQ(size.width, c.openWidth);
      EXPECT_EQ(size.height, c.openHeight);
    }
  }
}

// Sharp: each window pixel one picture pixel. Smooth: each window pixel the
// picture pixels it covers, weighted by how much, the weights adding up to 256.
TEST(PicturePlacement, ResamplingIsSharpOrMixesWhatEachWindowPixelCovers) {
  const Resampling sharp = Resample(400, 540, false);
  ASSERT_EQ(sharp.nearest.size(), 540U);
  for (int i = 0; i < 540; ++i) {
    ASSERT_EQ(sharp.start[i + 1] - sharp.start[i], 1) << i;
    EXPECT_EQ(sharp.weight[sharp.start[i]], 256) << i;
    EXPECT_EQ(sharp.source[sharp.start[i]], sharp.nearest[i]) << i;
  }
  EXPECT_EQ(sharp.nearest.front(), 0);
  EXPECT_EQ(sharp.nearest.back(), 399);

  // Halving: every window pixel is two picture pixels, half of each.
  const Resampling half = Resample(720, 360, true);
  for (int i = 0; i < 360; ++i) {
    ASSERT_EQ(half.start[i + 1] - half.start[i], 2) << i;
    EXPECT_EQ(half.source[half.start[i]], 2 * i);
    EXPECT_EQ(half.weight[half.start[i]], 128);
    EXPECT_EQ(half.weight[half.start[i] + 1], 128);
  }
  // Uneven shrinking and stretching: the weights of each window pixel add up
  // to 256, its picture pixels are those it covers, in order.
  for (const auto& [from, to] : {std::pair{720, 640}, {400, 480}, {720, 180}, {400, 101}}) {
    SCOPED_TRACE(testing::Message() << from << " to " << to);
    const Resampling mixed = Resample(from, to, true);
    ASSERT_EQ(mixed.start.size(), static_cast<std::size_t>(to) + 1);
    for (int i = 0; i < to; ++i) {
      int sum = 0;
      for (int t = mixed.start[i]; t < mixed.start[i + 1]; ++t) {
        sum += mixed.weight[t];
        EXPECT_GE(mixed.weight[t], 0);
        if (t > mixed.start[i]) {
          EXPECT_EQ(mixed.source[t], mixed.source[t - 1] + 1);
        }
      }
      EXPECT_EQ(sum, 256) << i;
      EXPECT_LE(mixed.source[mixed.start[i]], mixed.nearest[i]);
      EXPECT_GE(mixed.source[mixed.start[i + 1] - 1], mixed.nearest[i]);
    }
    EXPECT_EQ(mixed.source.back(), from - 1);
  }
}

class WindowPicture : public ::testing::Test {
 protected:
  void SetUp() override { SKIP_WITHOUT_VGA_FONT(); }
};

TEST_F(WindowPicture, EveryCellIsItsGlyphInItsColourOnBlack) {
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    Window window(WindowSettings{kVgaFontPath, scale});
    const TextScreen screen = EveryCodeInEveryColor();
    window.Present(screen);
    const Shown shown = ReadShown(window);
    ASSERT_EQ(shown.width, kShownWidth * scale);
    ASSERT_EQ(shown.height, kShownHeight * scale);
    const Placement place = PlacePicture(shown.width, shown.height);
    int wrong = 0;
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        const Cell& cell = screen.At(row, column);
        for (int y = 0; y < kGlyphHeight; ++y) {
          for (int x = 0; x < kGlyphWidth; ++x) {
            const std::uint32_t expected =
                window.Atlas().Lit(cell.code, x, y) ? VgaPixel(cell.color) : VgaPixel(0);
            const std::uint32_t got = shown.PictureAt(place, (column - 1) * kGlyphWidth + x,
                                                      (row - 1) * kGlyphHeight + y);
            if (got != expected && ++wrong <= 5) {
              ADD_FAILURE() << "cell (" << row << ", " << column << ") code " << int{cell.code}
                            << " pixel (" << x << ", " << y << "): " << std::hex << got
                            << " instead of " << expected;
            }
          }
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// A full block in each corner shows where the picture's edges fall.
TextScreen CornerBlocks() {
  TextScreen screen;
  screen.ChangeColor(15);
  for (const auto& [row, column] : {std::pair{1, 1}, {1, 80}, {25, 1}, {25, 80}}) {
    screen.MoveCursor(row, column);
    screen.Write("\xDB");
  }
  return screen;
}

TEST_F(WindowPicture, AResizeLetterboxesThePictureAtFourByThreeFromTheLastFrame) {
  {
    Window window(WindowSettings{kVgaFontPath, 1});
    window.Present(CornerBlocks());
    const long framesBefore = window.FramesShown();
    struct Case {
      int width, height;
    };
    for (const Case c : {Case{1000, 500}, Case{800, 800}, Case{720, 540}}) {
      SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
      SDL_SetWindowSize(window.SdlWindow(), c.width, c.height);
      PumpEvents(window);
      const Shown shown = ReadShown(window);
      ASSERT_EQ(shown.width, c.width);
      ASSERT_EQ(shown.height, c.height);
      const Placement place = PlacePicture(c.width, c.height);
      const std::uint32_t white = VgaPixel(15);
      const std::uint32_t black = VgaPixel(0);
      // The corners of the picture are white, and the letterbox beyond them black.
      EXPECT_EQ(shown.At(place.x, place.y), white);
      EXPECT_EQ(shown.At(place.x + place.width - 1, place.y), white);
      EXPECT_EQ(shown.At(place.x, place.y + place.height - 1), white);
      EXPECT_EQ(shown.At(place.x + place.width - 1, place.y + place.height - 1), white);
      if (place.x > 0) {
        EXPECT_EQ(shown.At(place.x - 1, place.y), black);
        EXPECT_EQ(shown.At(place.x + place.width, place.y), black);
        EXPECT_EQ(shown.At(0, 0), black);
      }
      if (place.y > 0) {
        EXPECT_EQ(shown.At(place.x, place.y - 1), black);
        EXPECT_EQ(shown.At(place.x, place.y + place.height), black);
      }
      // A cell is 9 picture pixels wide and 16 high, scaled to the 4:3 area.
      const int cellRight = place.x + place.width * kGlyphWidth / kPictureWidth;
      const int cellBottom = place.y + place.height * kGlyphHeight / kPictureHeight;
      EXPECT_EQ(shown.At(cellRight - 1, cellBottom - 1), white);
      EXPECT_EQ(shown.At(cellRight + 1, place.y), black);
      EXPECT_EQ(shown.At(place.x, cellBottom + 1), black);
    }
    // The window drew from the frame it had: the game presented nothing new.
    EXPECT_EQ(window.FramesShown(), framesBefore);
  }
}

// Below scale 1 the picture is scaled smoothly: at half the width, the window
// pixel that covers the last column of a white block and the first of the
// black cell beside it is grey; when that cell turns white too, so does the
// pixel, though it lies in the block's cell.
TEST_F(WindowPicture, BelowScaleOneThePictureIsMixedAndEdgesFollowTheNextCell) {
  Window window(WindowSettings{kVgaFontPath, 1});
  TextScreen screen;
  screen.ChangeColor(15);
  screen.MoveCursor(1, 1);
  screen.Write("\xDB");
  window.Present(screen);
  SDL_SetWindowSize(window.SdlWindow(), 360, 270);
  PumpEvents(window);
  Shown shown = ReadShown(window);
  ASSERT_EQ(shown.width, 360);
  const std::uint32_t white = VgaPixel(15);
  const std::uint32_t black = VgaPixel(0);
  EXPECT_EQ(shown.At(0, 0), white);
  EXPECT_EQ(shown.At(5, 0), black);
  // Window pixel 4 covers picture columns 8 (white) and 9 (black), half each.
  const std::uint32_t edge = shown.At(4, 0);
  EXPECT_EQ(edge, 0xFF808080u) << std::hex << edge;

  screen.MoveCursor(1, 2);
  screen.Write("\xDB");
  window.Present(screen);
  shown = ReadShown(window);
  EXPECT_EQ(shown.At(4, 0), white) << std::hex << shown.At(4, 0);

  // Back at scale 1: sharp again, no pixel mixed.
  SDL_SetWindowSize(window.SdlWindow(), 720, 540);
  PumpEvents(window);
  shown = ReadShown(window);
  for (const std::uint32_t pixel : shown.pixels) {
    ASSERT_TRUE(pixel == white || pixel == black) << std::hex << pixel;
  }
}

TEST_F(WindowPicture, AFrameThatChangesNothingIsNotDrawnAgain) {
  Window window(WindowSettings{kVgaFontPath, 1});
  TextScreen screen = CornerBlocks();
  window.Present(screen);
  window.Present(screen);
  EXPECT_EQ(window.FramesShown(), 1);
  screen.MoveCursor(12, 40);
  screen.Write("\x01");
  window.Present(screen);
  EXPECT_EQ(window.FramesShown(), 2);
  const Shown shown = ReadShown(window);
  const Placement place = PlacePicture(shown.width, shown.height);
  // The smiling face's top row in light grey, at its cell in the middle.
  EXPECT_EQ(shown.PictureAt(place, 39 * kGlyphWidth + 1, 11 * kGlyphHeight + 2), VgaPixel(15));
  EXPECT_EQ(shown.PictureAt(place, 39 * kGlyphWidth + 0, 11 * kGlyphHeight + 2), VgaPixel(0));
}

}  // namespace

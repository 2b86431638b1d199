// The picture of VGA text mode: the 80x25 text screen painted as 720x400
// pixels from the glyph atlas and the VGA palette, and where that picture goes
// in a window of any shape: at a 4:3 display aspect, centred, black around it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/text_screen.h"
#include "platform/window/window_font.h"

inline constexpr int kPictureWidth = kScreenColumns * kGlyphWidth;  // 720
inline constexpr int kPictureHeight = kScreenRows * kGlyphHeight;   // 400
// A VGA monitor showed the 720x400 picture on a 4:3 screen: at scale 1 it is 720x540.
inline constexpr int kShownWidth = kPictureWidth;
inline constexpr int kShownHeight = kPictureWidth * 3 / 4;

// A PC colour as a 32-bit ARGB pixel (SDL_PIXELFORMAT_ARGB8888), opaque.
std::uint32_t VgaPixel(int pcColor);

// The 720x400 picture as ARGB8888 pixels, row after row.
struct Picture {
  std::vector<std::uint32_t> pixels =
      std::vector<std::uint32_t>(std::size_t{kPictureWidth} * kPictureHeight, VgaPixel(0));
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * kPictureWidth + static_cast<std::size_t>(x)];
  }
};

// Paints one cell (row and column from 1): its glyph's bitmap in its colour on black.
void PaintCell(const GlyphAtlas& atlas, const Cell& cell, int row, int column, Picture& picture);

// Paints the cells of `screen` that differ from `before` (every cell when
// `before` is null): each cell its glyph's bitmap in its colour on black.
void PaintScreen(const GlyphAtlas& atlas, const TextScreen& screen, const TextScreen* before,
                 Picture& picture);

struct Placement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Placement&, const Placement&) = default;
};

// The largest 4:3 area that fits `width` x `height` output pixels, centred;
// the rest of the window is letterbox.
Placement PlacePicture(int width, int height);

// The largest whole scale at which the picture (720x540 per step) fits a screen
// area of `width` x `height`; at least 1.
int FittingScale(int width, int height);

// The size the window opens at on a screen whose usable area is `width` x
// `height` (0 x 0 where the system does not say), for `scale` as asked (0:
// the largest that fits): 720x540 times a whole scale, or where not even
// 720x540 fits and no scale was asked, the largest 4:3 size that does. A
// scale that does not fit the screen is refused: `error` says so and names
// the largest that fits.
struct WindowSize {
  int width = 0;
  int height = 0;
  std::string error;
};
WindowSize ChooseWindowSize(int scale, int width, int height);

// How a line of `from` picture pixels is shown on `to` window pixels. Sharp
// (each window pixel the picture pixel under its middle) unless `smooth`:
// then each window pixel mixes the picture pixels it covers, weighted by how
// much of each it covers, out of 256.
struct Resampling {
  std::vector<int> nearest;  // for each window pixel, the picture pixel under its middle
  std::vector<int> start;    // window pixel i mixes taps start[i] .. start[i + 1] - 1
  std::vector<int> source;   // each tap's picture pixel
  std::vector<int> weight;   // and its weight; a window pixel's weights add up to 256
};
Resampling Resample(int from, int to, bool smooth);

// The game's icon: two fighters facing each other, drawn with the game's own
// glyphs in the VGA font on black, as 64x64 ARGB8888 pixels.
inline constexpr int kIconSize = 64;
std::vector<std::uint32_t> PaintIcon(const GlyphAtlas& atlas);

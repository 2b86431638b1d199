#include "platform/window/window_frame.h"

#include <algorithm>
#include <string_view>

#include "console/cp437.h"
#include "console/pc_palette.h"

std::uint32_t VgaPixel(int pcColor) {
  const Rgb rgb = kVgaPalette[pcColor & 15];
  return 0xFF000000u | (std::uint32_t{rgb.red} << 16) | (std::uint32_t{rgb.green} << 8) |
         std::uint32_t{rgb.blue};
}

void PaintScreen(const GlyphAtlas& atlas, const TextScreen& screen, const TextScreen* before,
                 Picture& picture) {
  const std::uint32_t black = VgaPixel(0);
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      if (before != nullptr && before->At(row, column) == cell) continue;
      const std::uint32_t ink = VgaPixel(ShownColor(cell.color));
      const GlyphBitmap& glyph = atlas.glyphs[cell.code];
      const int left = (column - 1) * kGlyphWidth;
      const int top = (row - 1) * kGlyphHeight;
      for (int y = 0; y < kGlyphHeight; ++y) {
        std::uint32_t* out = &picture.pixels[static_cast<std::size_t>(top + y) * kPictureWidth +
                                             static_cast<std::size_t>(left)];
        const unsigned bits = glyph[static_cast<std::size_t>(y)];
        for (int x = 0; x < kGlyphWidth; ++x) {
          out[x] = ((bits >> (kGlyphWidth - 1 - x)) & 1u) != 0 ? ink : black;
        }
      }
    }
  }
}

Placement PlacePicture(int width, int height) {
  Placement place;
  // Width over height is 4:3: take the full width unless that is too tall.
  if (std::int64_t{width} * 3 <= std::int64_t{height} * 4) {
    place.width = width;
    place.height = width * 3 / 4;
  } else {
    place.height = height;
    place.width = height * 4 / 3;
  }
  place.x = (width - place.width) / 2;
  place.y = (height - place.height) / 2;
  return place;
}

int FittingScale(int width, int height) {
  return std::max(1, std::min(width / kShownWidth, height / kShownHeight));
}

std::vector<std::uint32_t> PaintIcon(const GlyphAtlas& atlas) {
  // The standing poses of both sides, side by side with one column between.
  constexpr std::u32string_view kRows[] = {U" ☺╟ ╢☺ ", U"-|┘ └|-", U"/ \\ / \\"};
  constexpr int kLeftColor = 11;
  constexpr int kRightColor = 12;
  constexpr int kColumns = 7;
  constexpr int kLeft = (kIconSize - kColumns * kGlyphWidth) / 2;
  constexpr int kTop = (kIconSize - 3 * kGlyphHeight) / 2;
  std::vector<std::uint32_t> pixels(std::size_t{kIconSize} * kIconSize, VgaPixel(0));
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int code = UnicodeToCp437(kRows[row][static_cast<std::size_t>(column)]);
      const std::uint32_t ink = VgaPixel(column < 3 ? kLeftColor : kRightColor);
      for (int y = 0; y < kGlyphHeight; ++y) {
        for (int x = 0; x < kGlyphWidth; ++x) {
          if (!atlas.Lit(code, x, y)) continue;
          const int px = kLeft + column * kGlyphWidth + x;
          const int py = kTop + row * kGlyphHeight + y;
          pixels[static_cast<std::size_t>(py) * kIconSize + static_cast<std::size_t>(px)] = ink;
        }
      }
    }
  }
  return pixels;
}

/*
 * Turns text cells into ARGB pixels and works out where and how large those pixels appear in a
 * window. Cells go through PaintScreen and PaintCell into the fixed-size picture; PlacePicture
 * then gives the 4:3 area for a window, and Resample builds the table that maps one axis of the
 * picture onto one axis of that area. The opening size comes from ChooseWindowSize, which relies
 * on the same placement rule for small screens. The functions keep no state between calls, so a
 * caller that repaints by difference must hold the earlier screen itself.
 */
#include "platform/window/window_frame.h"

#include <algorithm>
#include <string_view>

#include "console/cp437.h"
#include "console/pc_palette.h"

std::uint32_t VgaPixel(int pcColor) {
  // The mask keeps the index within sixteen colours: 17 gives the same pixel as 1.
  const Rgb rgb = kVgaPalette[pcColor & 15];
  return 0xFF000000u | (std::uint32_t{rgb.red} << 16) | (std::uint32_t{rgb.green} << 8) |
         std::uint32_t{rgb.blue};
}

// Row and column count from 1 and are not checked: cell (25, 80) starts at pixel (711, 384), the
// last that fits.
void PaintCell(const GlyphAtlas& atlas, const Cell& cell, int row, int column, Picture& picture) {
  const std::uint32_t black = VgaPixel(0);
  const std::uint32_t ink = VgaPixel(ShownColor(cell.color));
  const GlyphBitmap& glyph = atlas.glyphs[cell.code];
  const int left = (column - 1) * kGlyphWidth;
  const int top = (row - 1) * kGlyphHeight;
  for (int y = 0; y < kGlyphHeight; ++y) {
    std::uint32_t* out = &picture.pixels[static_cast<std::size_t>(top + y) * kPictureWidth +
                                         static_cast<std::size_t>(left)];
    const unsigned bits = glyph[static_cast<std::size_t>(y)];
    for (int x = 0; x < kGlyphWidth; ++x) {
      // Unlit pixels are written too, which erases the glyph that stood here before.
      out[x] = ((bits >> (kGlyphWidth - 1 - x)) & 1u) != 0 ? ink : black;
    }
  }
}

void PaintScreen(const GlyphAtlas& atlas, const TextScreen& screen, const TextScreen* before,
                 Picture& picture) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      // The skip is right only if the picture already holds `before`; otherwise stale cells stay.
      if (before != nullptr && before->At(row, column) == cell) continue;
      PaintCell(atlas, cell, row, column, picture);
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
  // Gives 1 even where scale 1 does not fit, so ChooseWindowSize tests `wholeFits` before trusting
  // it.
  return std::max(1, std::min(width / kShownWidth, height / kShownHeight));
}

WindowSize ChooseWindowSize(int scale, int width, int height) {
  WindowSize size;
  const bool known = width > 0 && height > 0;
  const bool wholeFits = known && width >= kShownWidth && height >= kShownHeight;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height);
  if (scale > 0) {
    // With the screen size unknown, a requested scale is taken as it is.
    if (known && (std::int64_t{kShownWidth} * scale > width ||
                  std::int64_t{kShownHeight} * scale > height)) {
      size.error =
          "--scale " + std::to_string(scale) + " does not fit the screen (" + screen +
          " usable): " +
          (wholeFits ? "the largest that fits is " + std::to_string(FittingScale(width, height))
                     : std::string("not even 1 does; without --scale the window opens "
                                   "at the largest size that fits"));
      return size;
    }
  } else if (!known) {
    scale = 1;
  } else if (wholeFits) {
    scale = FittingScale(width, height);
  } else {
    const Placement place = PlacePicture(width, height);
    // Rounding down can bring a side to 0 (a 1x1 area gives height 0), hence the minimum of 1.
    size.width = std::max(1, place.width);
    size.height = std::max(1, place.height);
    return size;
  }
  size.width = kShownWidth * scale;
  size.height = kShownHeight * scale;
  return size;
}

Resampling Resample(int from, int to, bool smooth) {
  Resampling sampling;
  const auto count = static_cast<std::size_t>(std::max(0, to));
  sampling.nearest.resize(count);
  sampling.start.reserve(count + 1);
  for (int i = 0; i < to; ++i) {
    // The middle of pixel i is (i + 1/2) * from / to, doubled to stay in whole numbers: for 400
    // rows on 540, pixels 1 and 2 both show row 1.
    const int middle = static_cast<int>((2 * std::int64_t{i} + 1) * from / (2 * std::int64_t{to}));
    sampling.nearest[static_cast<std::size_t>(i)] = std::min(from - 1, middle);
    sampling.start.push_back(static_cast<int>(sampling.source.size()));
    if (!smooth) {
      sampling.source.push_back(sampling.nearest[static_cast<std::size_t>(i)]);
      sampling.weight.push_back(256);
      continue;
    }
    // In units of 1 / (from * to) of the line: window pixel i covers
    // [i * from, (i + 1) * from), picture pixel p covers [p * to, (p + 1) * to).
    const std::int64_t begin = std::int64_t{i} * from;
    const std::int64_t end = begin + from;
    const auto first = static_cast<int>(begin / to);
    // `end` is exclusive; without the - 1, a picture pixel that merely touches the edge would
    // become a tap of weight 0.
    const int last = std::min(from - 1, static_cast<int>((end - 1) / to));
    const std::size_t firstTap = sampling.source.size();
    int given = 0;
    std::size_t heaviest = firstTap;
    for (int p = first; p <= last; ++p) {
      const std::int64_t covered =
          std::min(end, std::int64_t{p + 1} * to) - std::max(begin, std::int64_t{p} * to);
      const auto weight = static_cast<int>(covered * 256 / from);
      sampling.source.push_back(p);
      sampling.weight.push_back(weight);
      given += weight;
      if (weight > sampling.weight[heaviest]) heaviest = sampling.weight.size() - 1;
    }
    // What rounding down left goes to the pixel that covers most.
    sampling.weight[heaviest] += 256 - given;
  }
  // The closing entry gives the last window pixel its start[i + 1].
  sampling.start.push_back(static_cast<int>(sampling.source.size()));
  return sampling;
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
      // Column 3 is blank in all three rows, so the colour can change there unseen.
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

/*
 * Builds the win matrix picture as one SVG string, appended in drawing order, since later elements
 * paint over earlier ones. HeatMapSvg goes through the standings for rows and columns alike and
 * turns each position into a fighter index before asking the table for wins. WilsonShare turns the
 * wins into a share and its interval; the share picks the fill through HeatColour, and the fill's
 * Luminance picks the ink. The legend runs through the same HeatColour, so its strips and the
 * squares agree.
 */
#include "modding/heat_map_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "console/cp437.h"

namespace {
// Stops of the scale, evenly spaced from 0 to 1 (the viridis scale's colours).
constexpr Rgb kStops[] = {
    {0x44, 0x01, 0x54}, {0x3b, 0x52, 0x8b}, {0x21, 0x91, 0x8c},
    {0x5e, 0xc9, 0x62}, {0xfd, 0xe7, 0x25},
};
constexpr int kCell = 30;
constexpr int kNameRoom = 130;  // left of the grid
constexpr int kTopRoom = 170;   // above it
constexpr int kMargin = 12;
constexpr int kLegendWidth = 18;
constexpr int kLegendSteps = 20;
constexpr char kBackground[] = "#101010";
constexpr char kInk[] = "#d0d0d0";

// Names come from a data file, and a bare ampersand or angle bracket in one would break the XML.
// Going byte by byte works on UTF-8, because the bytes of a multi-byte character are all 0x80 or
// above and match none of these cases.
std::string Escaped(const std::string& utf8) {
  std::string text;
  for (const char c : utf8) {
    switch (c) {
      case '&':
        text += "&amp;";
        break;
      case '<':
        text += "&lt;";
        break;
      case '>':
        text += "&gt;";
        break;
      case '"':
        text += "&quot;";
        break;
      case '\'':
        text += "&apos;";
        break;
      default:
        text += c;
    }
  }
  return text;
}

// The buffer suits the small numbers passed here, percentages with at most one decimal; snprintf
// would cut a longer text at 31 characters.
std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Rec. 709 weights applied to the stored channel values as they are. The weights add up to 1, so
// the result runs from 0 to 255.
double Luminance(Rgb c) {
  return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue;
}
}  // namespace

Rgb HeatColour(double share) {
  constexpr int kLast = static_cast<int>(std::size(kStops)) - 1;
  // NaN takes the middle colour: clamp would let it through, and converting it to int is
  // undefined.
  const double at = std::clamp(std::isnan(share) ? 0.5 : share, 0.0, 1.0) * kLast;
  // A share of 1 gives at = 4; the cap keeps below at 3 with t = 1, which is the last stop, where
  // below + 1 would otherwise run past the array. A share of 0.3 gives at = 1.2, so below is 1 and
  // t 0.2, and red goes from 59 a fifth of the way to 33: 54.
  const int below = std::min(static_cast<int>(at), kLast - 1);
  const double t = at - below;
  const auto mix = [t](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
  };
  const Rgb a = kStops[below], b = kStops[below + 1];
  return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

std::string HexColour(Rgb colour) {
  // Exactly the number sign, six digits and the closing zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text;
}

std::string HeatMapSvg(const SimulationTable& table, const std::vector<Standing>& standings) {
  const int count = static_cast<int>(standings.size());
  const int grid = count * kCell;
  // For ten fighters the grid is 300 wide, the legend starts at 130 + 300 + 36 = 466 and the
  // picture is 466 + 18 + 60 = 544 wide; the 60 holds the legend's percentages.
  const int legendX = kNameRoom + grid + 3 * kMargin;
  const int width = legendX + kLegendWidth + 60;
  // The 200 is the legend's least height, used again where the legend is drawn: with few fighters
  // the legend, not the grid, sets the picture's height. Change both together.
  const int height = std::max(kTopRoom + grid, kTopRoom + 200) + 2 * kMargin;
  // Both helpers take a position in the standings, not a fighter index. The name is converted to
  // UTF-8 before it is escaped.
  const auto name = [&](int at) {
    return Escaped(Cp437ToUtf8(table.fighters[standings[at].fighter].name));
  };
  // The mask keeps the palette index from 0 to 15 whatever number the file gives: 17 is drawn as
  // 1.
  const auto colour = [&](int at) {
    return HexColour(kVgaPalette[table.fighters[standings[at].fighter].color & 15]);
  };

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
         " " + std::to_string(height) + "\" font-family=\"DejaVu Sans Mono, monospace\">\n";
  svg += "<title>Brawlomatic win matrix: " + std::to_string(table.matchesPerPairing) +
         " matches a pairing</title>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"" + std::string(kBackground) + "\"/>\n";
  svg += "<text x=\"" + std::to_string(kMargin) + "\" y=\"" + std::to_string(kMargin + 12) +
         "\" font-size=\"13\" fill=\"" + kInk +
         "\">How often the row's fighter (on the left) beats the column's (on the right)</text>\n";
  // The width comes from kWideInterval, so the caption follows the rule by which the squares are
  // marked. The two escaped bytes are the plus-minus sign in UTF-8.
  svg += "<text x=\"" + std::to_string(kMargin) + "\" y=\"" + std::to_string(kMargin + 30) +
         "\" font-size=\"11\" fill=\"" + kInk + "\">" + std::to_string(table.matchesPerPairing) +
         " matches a pairing; fighters in the standings' order; \xc2\xb1: a 95 % interval "
         "(Wilson) at least " +
         Fixed(100 * kWideInterval, 0) + " points wide</text>\n";

  // The names: down the left, and up the top slanted.
  for (int at = 0; at < count; ++at) {
    const int centre = kNameRoom + at * kCell + kCell / 2;
    const int middle = kTopRoom + at * kCell + kCell / 2;
    svg += "<text class=\"row-name\" x=\"" + std::to_string(kNameRoom - 6) + "\" y=\"" +
           std::to_string(middle + 4) + "\" font-size=\"12\" text-anchor=\"end\" fill=\"" +
           colour(at) + "\">" + name(at) + "</text>\n";
    // Turned about its own starting point, so the name stays over its column and only slants; the
    // negative angle makes it rise to the right.
    svg += "<text class=\"column-name\" x=\"" + std::to_string(centre + 4) + "\" y=\"" +
           std::to_string(kTopRoom - 6) + "\" font-size=\"12\" fill=\"" + colour(at) +
           "\" transform=\"rotate(-60 " + std::to_string(centre + 4) + " " +
           std::to_string(kTopRoom - 6) + ")\">" + name(at) + "</text>\n";
  }

  // The squares.
  for (int row = 0; row < count; ++row) {
    for (int column = 0; column < count; ++column) {
      // The row's fighter plays on the left and the column's on the right, so a pairing and its
      // mirror are two separate squares with results of their own.
      const int left = standings[row].fighter, right = standings[column].fighter;
      const int wins = table.LeftWins(left, right);
      const WinShare share = WilsonShare(wins, table.matchesPerPairing);
      const Rgb fill = HeatColour(share.share);
      const int x = kNameRoom + column * kCell, y = kTopRoom + row * kCell;
      // The light yellow end has a luminance of about 222 and gets black figures, the dark violet
      // end about 21 and gets white ones.
      const char* ink = Luminance(fill) > 128 ? "#000000" : "#ffffff";
      // The data attributes carry fighter indexes counted from 1 in the table's order, not the row
      // and column positions on the picture. The group ties the title to the square and its
      // figures, so viewers can show it as a tooltip over any of them.
      svg += "<g>\n<rect class=\"cell\" data-row=\"" + std::to_string(left + 1) +
             "\" data-column=\"" + std::to_string(right + 1) + "\" data-wins=\"" +
             std::to_string(wins) + "\" data-matches=\"" + std::to_string(table.matchesPerPairing) +
             "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
             std::to_string(kCell) + "\" height=\"" + std::to_string(kCell) + "\" fill=\"" +
             HexColour(fill) + "\" stroke=\"" + kBackground + "\" stroke-width=\"1\"/>\n";
      svg += "<title>" + name(row) + " beats " + name(column) + " in " +
             Fixed(100 * share.share, 1) + " % (" + Fixed(100 * share.low, 1) + " - " +
             Fixed(100 * share.high, 1) + " %)</title>\n";
      // A wide interval needs a second line of text, so the share moves up from 19 to 13 to leave
      // room for it at 24.
      const bool wide = share.high - share.low >= kWideInterval;
      svg += "<text x=\"" + std::to_string(x + kCell / 2) + "\" y=\"" +
             std::to_string(y + (wide ? 13 : 19)) +
             "\" font-size=\"10\" text-anchor=\"middle\" fill=\"" + ink + "\">" +
             Fixed(100 * share.share, 0) + "</text>\n";
      if (wide) {
        // Half the interval's width, so 0.2 is written as 10 points; the exact ends stand in the
        // title.
        const double half = (share.high - share.low) / 2;
        svg += "<text class=\"interval\" x=\"" + std::to_string(x + kCell / 2) + "\" y=\"" +
               std::to_string(y + 24) + "\" font-size=\"8\" text-anchor=\"middle\" fill=\"" + ink +
               "\">\xc2\xb1" + Fixed(100 * half, 0) + "</text>\n";
      }
      svg += "</g>\n";
    }
  }

  // The legend: the scale in steps, 100 % at the top.
  const int legendHeight = std::max(grid, 200);
  // Whole units only: eleven fighters make a height of 330 and a step of 16, so the strips cover
  // 320.
  const int step = legendHeight / kLegendSteps;
  for (int s = 0; s < kLegendSteps; ++s) {
    // Each strip takes the colour at its middle: 0.975 for the top one, 0.025 for the bottom one.
    const double share = 1.0 - (s + 0.5) / kLegendSteps;
    svg += "<rect class=\"legend\" x=\"" + std::to_string(legendX) + "\" y=\"" +
           std::to_string(kTopRoom + s * step) + "\" width=\"" + std::to_string(kLegendWidth) +
           "\" height=\"" + std::to_string(step) + "\" fill=\"" + HexColour(HeatColour(share)) +
           "\"/>\n";
  }
  for (int tick = 0; tick <= 4; ++tick) {
    // Measured from the strips as drawn, not from legendHeight, so the labels stay on the scale
    // when the division leaves a remainder. Tick 4 (100 %) is at the top, tick 0 at the bottom.
    const int y = kTopRoom + (4 - tick) * step * kLegendSteps / 4;
    svg += "<text x=\"" + std::to_string(legendX + kLegendWidth + 4) + "\" y=\"" +
           std::to_string(y + 4) + "\" font-size=\"11\" fill=\"" + kInk + "\">" +
           std::to_string(tick * 25) + " %</text>\n";
  }
  svg += "</svg>\n";
  return svg;
}

#include "platform/terminal/terminal_glyphs.h"

#include <string_view>

#include "console/cp437.h"

char32_t UnicodeGlyph(std::uint8_t code) {
  return code == 0 ? U' ' : kCp437ToUnicode[code];
}

namespace {
// Codes 1-31: faces, card suits, arrows and the like.
constexpr std::string_view kSymbols = " OOv`+^~#o#MFdd*><|!PS-|-.+,L-^v";
// Codes 128-175: accented letters and a few signs.
constexpr std::string_view kLetters = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>";
// Codes 179-218: every box line, single or double, as the single line of the same shape.
constexpr std::string_view kBoxLines = "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";
// Codes 224-255: Greek letters and mathematical signs.
constexpr std::string_view kGreekAndSigns = "aBGnEoutOOOd8oen=+><()/~o..vn2# ";
static_assert(kSymbols.size() == 32 && kLetters.size() == 48 && kBoxLines.size() == 40 &&
              kGreekAndSigns.size() == 32);

AsciiGlyph Plain(char ch) {
  return {ch, false};
}
AsciiGlyph Line(char ch) {
  return {ch, true};
}
}  // namespace

AsciiGlyph AsciiGlyphFor(std::uint8_t code) {
  if (code >= 32 && code < 127) return Plain(static_cast<char>(code));
  if (code < 32) {
    if (code == 4) return Line('`');                               // diamond
    if (code == 7) return Line('~');                               // bullet
    if (code >= 24 && code <= 27) return Line("-.+,"[code - 24]);  // arrows
    return Plain(kSymbols[code]);
  }
  if (code == 127) return Plain('^');
  if (code < 176) return Plain(kLetters[code - 128]);
  if (code == 176) return Plain(':');
  if (code == 177) return Plain('%');
  if (code == 178) return Line('a');
  if (code < 219) return Line(kBoxLines[code - 179]);
  if (code < 224) return Line('0');  // full and half blocks
  switch (code) {
    case 241:
      return Line('g');  // plus-minus
    case 242:
      return Line('z');  // greater or equal
    case 243:
      return Line('y');  // less or equal
    case 248:
      return Line('f');  // degree
    case 249:
      return Line('~');  // bullet
    case 254:
      return Line('0');  // square
    default:
      return Plain(kGreekAndSigns[code - 224]);
  }
}

// How cells reach the terminal: the glyphs as Unicode, and the look-alikes
// for a terminal that cannot take UTF-8.
#include "platform/terminal/terminal_glyphs.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(UnicodeGlyph, CodeZeroIsBlankAndTheRestFollowCodePage437) {
  EXPECT_EQ(UnicodeGlyph(0), U' ');
  EXPECT_EQ(UnicodeGlyph(1), U'\u263A');    // the fighters' heads
  EXPECT_EQ(UnicodeGlyph(178), U'\u2593');  // the background shade
  EXPECT_EQ(UnicodeGlyph(65), U'A');
}

// Every code shows as one printable ASCII character, so nothing the game
// writes can move the cursor or change the terminal's state; line-drawing
// letters are those of the VT100 set.
TEST(AsciiGlyph, EveryCodeIsOnePrintableCharacter) {
  constexpr std::string_view kLineDrawing = "`afgjklmnqtuvwxyz~,+.-0";
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const AsciiGlyph glyph = AsciiGlyphFor(static_cast<std::uint8_t>(code));
    EXPECT_GE(glyph.ch, 0x20);
    EXPECT_LE(glyph.ch, 0x7E);
    if (glyph.lineDrawing) {
      EXPECT_NE(kLineDrawing.find(glyph.ch), std::string_view::npos);
    }
  }
}

TEST(AsciiGlyph, LooksAlike) {
  struct GlyphCase {
    int code;
    char ch;
    bool lineDrawing;
  };
  const GlyphCase cases[] = {
      {0, ' ', false},   {'A', 'A', false}, {1, 'O', false},   {3, 'v', false},   {201, 'l', true},
      {205, 'q', true},  {187, 'k', true},  {186, 'x', true},  {200, 'm', true},  {188, 'j', true},
      {196, 'q', true},  {197, 'n', true},  {176, ':', false}, {178, 'a', true},  {219, '0', true},
      {130, 'e', false}, {225, 'B', false}, {241, 'g', true},  {255, ' ', false},
  };
  for (const GlyphCase& c : cases) {
    SCOPED_TRACE(c.code);
    const AsciiGlyph glyph = AsciiGlyphFor(static_cast<std::uint8_t>(c.code));
    EXPECT_EQ(glyph.ch, c.ch);
    EXPECT_EQ(glyph.lineDrawing, c.lineDrawing);
  }
}

}  // namespace

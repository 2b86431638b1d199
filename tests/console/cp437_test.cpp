/*
 * Checks the conversion between UTF-8 text and code page 437 bytes in both directions, first over
 * the whole range of codes, then on chosen glyphs, literals and malformed bytes. The _cp literal,
 * Utf8ToCp437 and Cp437ToUtf8 are compared with each other and with codes written as numbers, so a
 * mistake that cancels out on a round trip still shows. Code 0 has its own test because it turns
 * into a blank, which reads back as 32.
 */
#include "console/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// The game's texts become codes while compiling.
static_assert("☺"_cp == std::string_view("\x01", 1));
static_assert("╔══╗"_cp == std::string_view("\xC9\xCD\xCD\xBB", 4));

TEST(Cp437, EveryCodeButZeroRoundTripsThroughUtf8) {
  for (int code = 1; code < 256; ++code) {
    SCOPED_TRACE(code);
    const std::string cp437(1, static_cast<char>(code));
    const std::string utf8 = Cp437ToUtf8(cp437);
    EXPECT_EQ(Utf8ToCp437(utf8), cp437);
  }
}

TEST(Cp437, EveryCodeHasItsOwnGlyph) {
  std::set<char32_t> glyphs;
  for (int code = 1; code < 256; ++code) {
    // insert() reports false for a glyph already in the set; two codes sharing one would leave the
    // way back ambiguous.
    EXPECT_TRUE(glyphs.insert(kCp437ToUnicode[code]).second) << "code " << code;
    EXPECT_EQ(UnicodeToCp437(kCp437ToUnicode[code]), code);
  }
}

TEST(Cp437, CodeZeroShowsAsABlank) {
  EXPECT_EQ(Cp437ToUtf8(std::string(1, '\0')), " ");
}

TEST(Cp437, TheGlyphsTheGameDrawsWith) {
  struct Case {
    int code;
    std::string_view literal;  // as the game writes it
    const char* utf8;
  };
  const Case cases[] = {
      {1, "☺"_cp, "☺"},   {3, "♥"_cp, "♥"},   {176, "░"_cp, "░"}, {177, "▒"_cp, "▒"},
      {178, "▓"_cp, "▓"}, {219, "█"_cp, "█"}, {221, "▌"_cp, "▌"}, {205, "═"_cp, "═"},
      {201, "╔"_cp, "╔"}, {187, "╗"_cp, "╗"}, {200, "╚"_cp, "╚"}, {188, "╝"_cp, "╝"},
      {186, "║"_cp, "║"}, {65, "A"_cp, "A"},  {32, " "_cp, " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    const std::string code(1, static_cast<char>(c.code));
    EXPECT_EQ(c.literal, code);
    EXPECT_EQ(Cp437ToUtf8(code), c.utf8);
    EXPECT_EQ(Utf8ToCp437(c.utf8), code);
  }
}

TEST(Cp437, ALiteralKeepsItsGlyphsInOrder) {
  constexpr std::string_view text = "║ 1) 286   2) 486   3) 32bis ║"_cp;
  EXPECT_EQ(text.size(), 30u);
  // Where char is signed, the byte 186 would compare as -70 without the cast.
  EXPECT_EQ(static_cast<unsigned char>(text.front()), 186);
  EXPECT_EQ(text.substr(1, 28), " 1) 286   2) 486   3) 32bis ");
  EXPECT_EQ(Cp437ToUtf8(text), "║ 1) 286   2) 486   3) 32bis ║");
  EXPECT_EQ(RepeatCode("░"_cp, 3), "\xB0\xB0\xB0");
  EXPECT_EQ(RepeatCode("ab"_cp, 2), "abab");
  EXPECT_EQ(RepeatCode("░"_cp, 0), "");
}

TEST(Cp437, TextThatIsNotCodePage437OrNotUtf8IsRefused) {
  const char* cases[] = {
      "€",             // not in code page 437
      "a\xFF",         // not UTF-8
      "\xE2\x96",      // cut short
      "\xC0\xAF",      // overlong "/"
      "\xED\xA0\x80",  // a surrogate
      "\xE2\x96\x93\x93",
  };
  // The last case is a whole ▓ (E2 96 93) followed by a stray continuation byte: a good beginning
  // does not save the text.
  for (const char* text : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    EXPECT_EQ(Utf8ToCp437(text), std::nullopt);
  }
  // Empty text is a valid result holding an empty string, not a refusal.
  EXPECT_EQ(Utf8ToCp437(""), "");
  EXPECT_EQ(Utf8ToCp437("Gusk, 40"), "Gusk, 40") << "plain text is its own codes";
}

TEST(Cp437, AppendUtf8UsesTheShortestFormAtEveryLengthBoundary) {
  struct Case {
    char32_t ch;
    const char* bytes;
  } cases[] = {
      {U'\x7F', "\x7F"},
      {U'\x80', "\xC2\x80"},
      {U'\x7FF', "\xDF\xBF"},
      {U'\x800', "\xE0\xA0\x80"},
      {U'\xFFFF', "\xEF\xBF\xBF"},
      {U'\x10000', "\xF0\x90\x80\x80"},
      {U'\x10FFFF', "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.ch));
    // The leading "a" shows that the bytes are added after what the string already holds.
    std::string out = "a";
    AppendUtf8(out, c.ch);
    EXPECT_EQ(out, std::string("a") + c.bytes);
  }
}

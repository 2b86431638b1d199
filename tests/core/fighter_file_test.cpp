#include "core/fighter_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/fighter_file_reader.h"
#include "support/test_console.h"

namespace {
std::string Fixture(const std::string& file) {
  return std::string(BRAWL_FIXTURES_DIR) + "/" + file;
}

// Loads the fighter three times with draws that pick each quote in turn, so the
// whole record shows.
FighterRecord LoadRecord(const std::string& path, const std::string& name) {
  TestConsole t;
  t.draws = {0.0f, 0.5f, 0.9f};
  t.strictDraws = true;
  FighterRecord record;
  record.name = name;
  for (std::string& quote : record.quotes) {
    Fighter fighter = NamedFighter(name);
    LoadFighter(t.con, path, fighter);
    EXPECT_EQ(fighter.name, name);
    record.life = fighter.life;
    record.speed = fighter.speed;
    record.damage = fighter.damage;
    record.color = fighter.color;
    record.attack = fighter.attack;
    quote = fighter.quote;
  }
  return record;
}

void ExpectRecord(const FighterRecord& actual, const FighterRecord& expected) {
  EXPECT_EQ(actual.life, expected.life);
  EXPECT_EQ(actual.speed, expected.speed);
  EXPECT_EQ(actual.damage, expected.damage);
  EXPECT_EQ(actual.quotes[0], expected.quotes[0]);
  EXPECT_EQ(actual.quotes[1], expected.quotes[1]);
  EXPECT_EQ(actual.quotes[2], expected.quotes[2]);
  EXPECT_EQ(actual.color, expected.color);
  EXPECT_EQ(actual.attack, expected.attack);
}

// A record of code page 437 texts (written as "..."_cp).
FighterRecord Glyphs(std::string_view name, float life, float speed, float damage,
                     std::string_view quote1, std::string_view quote2, std::string_view quote3,
                     int color, std::string_view attack) {
  return {std::string(name),
          life,
          speed,
          damage,
          {std::string(quote1), std::string(quote2), std::string(quote3)},
          color,
          std::string(attack)};
}

std::string StopMessage(const std::string& path, const std::string& name) {
  TestConsole t;
  Fighter fighter = NamedFighter(name);
  try {
    LoadFighter(t.con, path, fighter);
  } catch (const DataFileStop& stop) {
    return stop.what();
  }
  return "(no stop)";
}
}  // namespace

TEST(FighterFile, ReadsEveryKindOfItemInAnyLayout) {
  const std::string_view notes = "♪◙○"_cp;
  const std::string_view notesAttack = "♪◙♪◙"_cp;
  struct Case {
    std::string file;
    FighterRecord expected;
  };
  const std::vector<Case> cases = {
      // Quoted texts keep commas and blanks; numbers may have blanks around them.
      {"items.dat",
       {"Quoted", 30, 5, 6, {"One, with a comma", " Two with blanks ", "Three"}, 12, " <> "}},
      // Unquoted texts lose the blanks around them; signs and fractions.
      {"items.dat", {"Bare Name", 25, -3.5f, 2.25f, {"first quote", "second", "third"}, 9, "=>>-"}},
      {"items.dat", {"Empty quotes", 20, 1, 1, {"", "", ""}, 3, ""}},
      // One record over six lines with a blank line inside, and two on one line.
      {"layouts.dat", {"Across", 40, 10, 7, {"q1", "q2", "q3"}, 3, "/\\/\\"}},
      {"layouts.dat", {"First", 20, 1, 2, {"a", "b", "c"}, 1, "1111"}},
      {"layouts.dat", {"Second", 21, 2, 3, {"d", "e", "f"}, 2, "2222"}},
      // CRLF line ends and a DOS end-of-file mark.
      {"crlf.dat", {"Windows", 33, 4, 5, {"one", "two", "three"}, 6, "-==-"}},
      // The first record of a name is the one loaded.
      {"names.dat", {"Twin", 40, 10, 5, {"first twin", "first twin", "first twin"}, 2, "1st!"}},
      // "Random" never fights, so a damage of 0 is fine there.
      {"bad_damage.dat", {"Random", 0, 0, 0, {"?", "??", "???"}, 7, "????"}},
      // A bad damage is only refused for the fighter being loaded.
      {"bad_damage.dat", {"Later", 30, 5, 6, {"a", "b", "c"}, 4, "####"}},
      // Records before a broken one load.
      {"bad_number.dat", {"Before", 40, 10, 5, {"a", "b", "c"}, 2, "abcd"}},
      // Glyphs whose codes are those of a line end or a tab stay text.
      {"line_end_glyphs_utf8.dat",
       {"Notes", 40, 10, 5, {std::string(notes), "b", "c"}, 2, std::string(notesAttack)}},
      {"line_end_glyphs_utf8.dat", {"Next", 41, 11, 6, {"a", "b", "c"}, 3, "abcd"}},
      // Valid UTF-8 with a character code page 437 lacks is taken byte for byte.
      {"not_cp437_utf8.dat", {"\xE2\x82\xACuro", 40, 10, 5, {"a", "b", "c"}, 2, "abcd"}},
      // A UTF-8 file with glyphs stays UTF-8 when a later record holds a
      // character code page 437 lacks: the glyphs before it are not misread.
      {"stray_glyph_utf8.dat", {"Before", 40, 10, 5, {"a", "b", "c"}, 2, std::string("░▒▓█"_cp)}},
      // So does a file with a byte order mark: its first record is found.
      {"stray_glyph_utf8_bom.dat", {"Random", 0, 0, 0, {"?", "??", "???"}, 7, "????"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + ": " + c.expected.name);
    ExpectRecord(LoadRecord(Fixture(c.file), c.expected.name), c.expected);
  }
}

TEST(FighterFile, ACarriageReturnEndsAnUnquotedLastItem) {
  TestConsole t;
  t.dataFiles["bare_crlf.dat"] = "Gusk,60,4,9,a,b,c,6,xoxo\r\n";
  Fighter fighter = NamedFighter("Gusk");
  LoadFighter(t.con, "bare_crlf.dat", fighter);
  EXPECT_EQ(fighter.attack, "xoxo");
}

TEST(FighterFile, Utf8FileLoadsLikeItsCodePage437Twin) {
  const std::vector<FighterRecord> records = {
      Glyphs("Jörg ☺"_cp, 40, 10, 5, "Ça va?"_cp, "♥ ÿ ½"_cp, "Grüße"_cp, 14, "╬═►◄"_cp),
      Glyphs("Ñandú"_cp, 30, 20, 6, "αßΓ"_cp, "°±²"_cp, "¬¡¿"_cp, 9, "░▒▓█"_cp),
  };
  for (const std::string file : {"glyphs_cp437.dat", "glyphs_utf8.dat", "glyphs_utf8_bom.dat"}) {
    SCOPED_TRACE(file);
    for (const FighterRecord& expected : records) {
      SCOPED_TRACE(Cp437ToUtf8(expected.name));
      ExpectRecord(LoadRecord(Fixture(file), expected.name), expected);
    }
  }
}

TEST(FighterFile, StopsWithWhatWentWrongAndWhere) {
  struct Case {
    std::string file;
    std::string name;
    std::string message;  // after the file's path where it starts with "/"
  };
  const std::string missing = Fixture("missing.dat");
  const std::vector<Case> cases = {
      {"missing.dat", "Random", "File not found: " + missing},
      {"", "Random", "Cannot use " + std::string(BRAWL_FIXTURES_DIR) + ": it is a folder"},
      // Names are compared exactly.
      {"names.dat", "zed",
       "Input past end of file: no record named \"zed\" in " + Fixture("names.dat")},
      {"names.dat", "TWIN",
       "Input past end of file: no record named \"TWIN\" in " + Fixture("names.dat")},
      {"names.dat", "Zed ",
       "Input past end of file: no record named \"Zed \" in " + Fixture("names.dat")},
      // A DOS end-of-file mark is not a record.
      {"crlf.dat", "Nobody",
       "Input past end of file: no record named \"Nobody\" in " + Fixture("crlf.dat")},
      {"bad_damage.dat", "Brack",
       Fixture("bad_damage.dat") + " line 2, item 4 (damage of \"Brack\"): 0 must be greater than "
                                   "0; a match would never end"},
      {"bad_damage.dat", "Weakling",
       Fixture("bad_damage.dat") +
           " line 3, item 4 (damage of \"Weakling\"): -1.5 must be greater than 0; a match would "
           "never end"},
      // A record that is not a number where one belongs stops every search that reads it.
      {"bad_number.dat", "Broken",
       Fixture("bad_number.dat") +
           " line 2, item 3 (speed of \"Broken\"): \"fast\" is not a number"},
      {"bad_number.dat", "After",
       Fixture("bad_number.dat") +
           " line 2, item 3 (speed of \"Broken\"): \"fast\" is not a number"},
      {"bad_quoted_number.dat", "Quoted number",
       Fixture("bad_quoted_number.dat") +
           " line 1, item 2 (life of \"Quoted number\"): \"40\" is not a number"},
      {"bad_empty.dat", "Blank life",
       Fixture("bad_empty.dat") + " line 1, item 2 (life of \"Blank life\"): \"\" is not a number"},
      {"bad_large.dat", "Giant",
       Fixture("bad_large.dat") + " line 1, item 4 (damage of \"Giant\"): " + std::string(60, '9') +
           " is too large"},
      {"bad_colour_fraction.dat", "Hue",
       Fixture("bad_colour_fraction.dat") +
           " line 1, item 8 (colour of \"Hue\"): 4.5 must be a whole number"},
      {"bad_colour_huge.dat", "Huge",
       Fixture("bad_colour_huge.dat") +
           " line 1, item 8 (colour of \"Huge\"): 99999999999 is too large for a colour"},
      // In a UTF-8 file, a character the game cannot show is named where it stands.
      {"stray_glyph_utf8.dat", "Zed",
       Fixture("stray_glyph_utf8.dat") +
           " line 3, item 5 (first quote of \"Zed\"): \"’\" is not a code page 437 character, "
           "so the game cannot show it"},
      {"stray_glyph_utf8.dat", "After",
       Fixture("stray_glyph_utf8.dat") +
           " line 3, item 5 (first quote of \"Zed\"): \"’\" is not a code page 437 character, "
           "so the game cannot show it"},
      {"stray_glyph_utf8_bom.dat", "€uro",
       Fixture("stray_glyph_utf8_bom.dat") +
           " line 2, item 1 (name of \"?uro\"): \"€\" is not a code page 437 character, so the "
           "game cannot show it"},
      // A record cut short by the end of the file.
      {"cut_short.dat", "Cut",
       "Input past end of file: " + Fixture("cut_short.dat") +
           " ends inside the record \"Cut\" that begins on line 2: its third quote (item 7 of 9) "
           "is missing"},
      {"cut_short.dat", "Nobody",
       "Input past end of file: " + Fixture("cut_short.dat") +
           " ends inside the record \"Cut\" that begins on line 2: its third quote (item 7 of 9) "
           "is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + ": " + c.name);
    const std::string path = c.file.empty() ? std::string(BRAWL_FIXTURES_DIR) : Fixture(c.file);
    EXPECT_EQ(StopMessage(path, c.name), c.message);
  }
}

TEST(FighterFile, StopLeavesTheFighterAsItWasAndDrawsNoQuote) {
  TestConsole t;
  t.strictDraws = true;
  Fighter fighter = NamedFighter("Brack");
  fighter.life = 12;
  fighter.quote = "before";
  EXPECT_THROW(LoadFighter(t.con, Fixture("bad_damage.dat"), fighter), DataFileStop);
  EXPECT_EQ(fighter.life, 12);
  EXPECT_EQ(fighter.quote, "before");
  EXPECT_TRUE(t.events.empty());
}

TEST(FighterFile, QuoteComesFromOneDrawOfTenWithoutReseeding) {
  struct Case {
    float draw;
    const char* quote;
  };
  const std::vector<Case> cases = {{0.0f, "first"},   {0.29f, "first"}, {0.3f, "second"},
                                   {0.59f, "second"}, {0.6f, "third"},  {0.99f, "third"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    TestConsole t;
    t.draws = {c.draw};
    t.strictDraws = true;
    Fighter fighter = NamedFighter("Speaker");
    LoadFighter(t.con, Fixture("quotes.dat"), fighter);
    EXPECT_EQ(fighter.quote, c.quote);
    ASSERT_EQ(t.events.size(), 1u);  // the one draw, no reseed
    EXPECT_TRUE(std::holds_alternative<DrawEvent>(t.events[0]));
  }
}

TEST(FighterFile, ReadsTheFileAfreshOnEveryLoad) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("brawl_reload_" + std::to_string(::getpid()) + ".dat");
  const auto write = [&](const char* text) { std::ofstream(path, std::ios::binary) << text; };
  TestConsole t;
  Fighter fighter = NamedFighter("Pob");
  write("\"Pob\",69,0,8,\"a\",\"a\",\"a\",6,\"oOOo\"\n");
  LoadFighter(t.con, path.string(), fighter);
  EXPECT_EQ(fighter.life, 69);
  write("\"Pob\",12,0,8,\"a\",\"a\",\"a\",6,\"oOOo\"\n");
  LoadFighter(t.con, path.string(), fighter);
  EXPECT_EQ(fighter.life, 12);
  std::filesystem::remove(path);
  EXPECT_THROW(LoadFighter(t.con, path.string(), fighter), DataFileStop);
}

TEST(FighterFile, NumberItemsAreDecimalsWithSignAndFraction) {
  struct Case {
    std::string text;
    std::optional<float> value;
  };
  const std::vector<Case> cases = {
      {"40", 40.0f},
      {"-2", -2.0f},
      {"+7.5", 7.5f},
      {".5", 0.5f},
      {"3.", 3.0f},
      {"-0", 0.0f},
      {"0." + std::string(60, '0') + "1", 0.0f},
      {std::string(60, '9'), std::numeric_limits<float>::infinity()},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"4 0", std::nullopt},
      {"1e5", std::nullopt},
      {"0x10", std::nullopt},
      {"12abc", std::nullopt},
      {"--1", std::nullopt},
      {"1.2.3", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseDataNumber(c.text), c.value);
  }
}

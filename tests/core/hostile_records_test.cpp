// Records a modder can write by slip that would make a match endless, flood a
// message or spill out of a box: each is refused with where and why, and the
// values just inside every limit still load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fighter_file.h"
#include "screens/selection_screen.h"
#include "support/test_console.h"

namespace {
const std::string kPath = "hostile.dat";

// The record's line with the given life, speed and damage items.
std::string Record(const std::string& name, const std::string& life, const std::string& speed,
                   const std::string& damage) {
  return "\"" + name + "\"," + life + "," + speed + "," + damage +
         ",\"one\",\"two\",\"three\",6,\"-==-\"\n";
}

// The stop message for loading `name` from `bytes`, or "" when it loads.
std::string LoadMessage(const std::string& bytes, const std::string& name) {
  TestConsole t;
  t.dataFiles[kPath] = bytes;
  Fighter fighter = NamedFighter(name);
  try {
    LoadFighter(t.con, kPath, fighter);
  } catch (const DataFileStop& stop) {
    return stop.what();
  }
  return "";
}

const std::string kTie =
    "; past that, the game's single-precision numbers lose the chance in the exchange roll, and "
    "two such fighters could tie for ever";
const std::string kNoEnd = " must be greater than 0; a match would never end";
const std::string kTiny =
    " is less than 0.01; in the game's single-precision numbers a smaller damage can leave a life "
    "of 100000 unchanged, and the match would never end";
const std::string kBig =
    " is more than 100000, the most life a fighter can have: it would win no faster and would "
    "not fit the selection screen";
}  // namespace

TEST(HostileRecords, EachGetsItsReasonAndTheLimitsStillLoad) {
  struct Case {
    std::string life, speed, damage;
    std::string message;  // after "hostile.dat line 1, "; empty: the fighter loads
  };
  const std::string life = "item 2 (life of \"Gusk\"): ";
  const std::string speed = "item 3 (speed of \"Gusk\"): ";
  const std::string damage = "item 4 (damage of \"Gusk\"): ";
  const std::vector<Case> cases = {
      // The tie that never ended, and the matches whose lives never dropped.
      {"60", "100000000000", "9", speed + "100000000000 is more than 100000" + kTie},
      {"100000000000", "4", "9", life + "100000000000 is more than 100000" + kTie},
      {"1000000000", "4", "9", life + "1000000000 is more than 100000" + kTie},
      {"60", "4", "0.0000001", damage + "0.0000001" + kTiny},
      {"60", "4", "0." + std::string(44, '0') + "1",
       damage + "0." + std::string(44, '0') + "1" + kTiny},
      // So small that single precision holds it as 0 (and cut at 60 characters).
      {"60", "4", "0." + std::string(60, '0') + "1",
       damage + "0." + std::string(58, '0') + "..." + kNoEnd},
      // Each limit just inside...
      {"100000", "100000", "0.01", ""},
      {"-100000", "-100000", "100000", ""},
      {"0", "0", "9", ""},
      {"-0", "-0", "9", ""},
      {"99999.99", "-99999.99", "99999.99", ""},
      // ... and just outside.
      {"100000.01", "4", "9", life + "100000.01 is more than 100000" + kTie},
      {"-100001", "4", "9", life + "-100001 is less than -100000" + kTie},
      {"60", "100001", "9", speed + "100001 is more than 100000" + kTie},
      {"60", "-100000.5", "9", speed + "-100000.5 is less than -100000" + kTie},
      {"60", "4", "0.0099", damage + "0.0099" + kTiny},
      {"60", "4", "100000.01", damage + "100000.01" + kBig},
      {"60", "4", "99999999999999", damage + "99999999999999" + kBig},
      {"60", "4", "-0", damage + "-0" + kNoEnd},
      // What is no decimal number of the file's kind.
      {"60", "4", "1" + std::string(39, '0'),
       damage + "1" + std::string(39, '0') + " is too large"},
      {"1e39", "4", "9", life + "\"1e39\" is not a number"},
      {"60", "4", "1e-45", damage + "\"1e-45\" is not a number"},
      {"nan", "4", "9", life + "\"nan\" is not a number"},
      {"60", "inf", "9", speed + "\"inf\" is not a number"},
      {"60", "-inf", "9", speed + "\"-inf\" is not a number"},
      {"0x10", "4", "9", life + "\"0x10\" is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.life + " " + c.speed + " " + c.damage);
    const std::string expected = c.message.empty() ? "" : kPath + " line 1, " + c.message;
    EXPECT_EQ(LoadMessage(Record("Gusk", c.life, c.speed, c.damage), "Gusk"), expected);
  }
}

TEST(HostileRecords, OnlyTheFighterBeingLoadedIsHeldToTheLimits) {
  // "Random" never fights; a fighter read on the way to another is not loaded.
  const std::string file = Record("Random", "100000000000", "-1e5", "0") +
                           Record("Giant", "1000000000", "4", "0.0001") +
                           Record("Gusk", "60", "4", "9");
  EXPECT_EQ(LoadMessage(file, "Random"),
            kPath + " line 1, item 3 (speed of \"Random\"): \"-1e5\" is not a number");
  const std::string fine = Record("Random", "100000000000", "0", "0") +
                           Record("Giant", "1000000000", "4", "0.0001") +
                           Record("Gusk", "60", "4", "9");
  EXPECT_EQ(LoadMessage(fine, "Random"), "");
  EXPECT_EQ(LoadMessage(fine, "Gusk"), "");
  EXPECT_EQ(LoadMessage(fine, "Giant"),
            kPath + " line 2, item 2 (life of \"Giant\"): 1000000000 is more than 100000" + kTie);
}

TEST(HostileRecords, AMessageQuotesAtMostSixtyCharactersOfAnItem) {
  const std::string longText(10'000'000, 'x');
  const std::string sixty(60, 'x');
  struct Case {
    std::string file, name, message;
  };
  const std::vector<Case> cases = {
      {Record("Gusk", longText, "4", "9"), "Gusk",
       kPath + " line 1, item 2 (life of \"Gusk\"): \"" + sixty + "...\" is not a number"},
      {Record("Gusk", "60", "4", std::string(61, '9')), "Gusk",
       kPath + " line 1, item 4 (damage of \"Gusk\"): " + std::string(60, '9') +
           "... is too large"},
      // A long name is cut where it names the record, too.
      {Record(longText, "60", "4", "x"), "Gusk",
       kPath + " line 1, item 4 (damage of \"" + sixty + "...\"): \"x\" is not a number"},
      {"\"Gusk\",60,4,9,\"one\",\"two\",\"three\",6,\"" + longText, "Gusk",
       kPath + " line 1, item 9 (attack of \"Gusk\"): the quote that opens here is not closed on "
               "its line"},
      {"\"Cut\",1,2,3,\"" + longText + "\"", "Gusk",
       "Input past end of file: " + kPath +
           " ends inside the record \"Cut\" that begins on line 1: its second quote (item 6 of 9) "
           "is missing"},
      {"\"" + longText + "\",1,2", "Gusk",
       "Input past end of file: " + kPath + " ends inside the record \"" + sixty +
           "...\" that begins on line 1: its damage (item 4 of 9) is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.substr(0, 80));
    const std::string message = LoadMessage(c.file, c.name);
    EXPECT_LT(message.size(), 400u);
    EXPECT_EQ(message, c.message);
  }
}

TEST(HostileRecords, AnUnclosedQuoteIsNamedWhereItOpens) {
  struct Case {
    std::string file, message;
  };
  const std::string notClosed = "the quote that opens here is not closed on its line";
  const std::vector<Case> cases = {
      // The first quote's closing quote is missing: the quote that opens the
      // second quote closes it, and the items after it are shifted.
      {"\"Gusk\",60,4,9,\"My muscles,\"Not the face\",\"Gusk need\",6,\"oOOo\"\n",
       "line 1, item 5 (first quote of \"Gusk\"): " + notClosed},
      // The name's, on a record over two lines.
      {"\"Gusk,60,4,9,\n\"a\",\"b\",\"c\",6,\"oOOo\"\n",
       "line 1, item 1 (name of \"Gusk,60,4,9,\"): " + notClosed},
      {"\"Gusk\",60,4,9,\"a\",\"b\",\"c\",6,\"oOOo\n",
       "line 1, item 9 (attack of \"Gusk\"): " + notClosed},
      {"\"Gusk\",60,4,9,\"a\",\n\"b\",\"c,\"6\",\"oOOo\"\n",
       "line 2, item 2 (third quote of \"Gusk\"): " + notClosed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(LoadMessage(c.file, "Gusk"), kPath + " " + c.message);
  }
  // Text after a closing quote is still no part of the item, as before.
  EXPECT_EQ(LoadMessage("\"Gusk\" x,60,4,9,\"a\"b,\"b\",\"c\",6,\"oOOo\"\n", "Gusk"), "");
}

TEST(HostileRecords, EveryProblemOfARecordIsKeptInFileOrder) {
  FighterFileReader reader(
      "\"Random\",0,0,0,\"?\",\"??\",\"???\",7,\"????\"\n"
      "\"Bad\",fast,100001,0,\"a\",\"b,\"c\",4.5,\"x\",5\n"
      "\"Next\",1,2\n",
      kPath);
  const std::optional<ReadRecord> random = reader.Next();
  ASSERT_TRUE(random);
  EXPECT_TRUE(random->problems.empty());
  const std::optional<ReadRecord> bad = reader.Next();
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->line, 2);
  struct Expected {
    int line, item;
    bool whenLoaded;
    std::string reason;
  };
  const std::vector<Expected> expected = {
      {2, 2, false, "life of \"Bad\": \"fast\" is not a number"},
      {2, 3, true, "speed of \"Bad\": 100001 is more than 100000" + kTie},
      {2, 4, true, "damage of \"Bad\": 0" + kNoEnd},
      {2, 6, false, "second quote of \"Bad\": the quote that opens here is not closed on its line"},
      // The missing quote shifts the items after it: the third quote is 4.5.
      {2, 8, false, "colour of \"Bad\": \"x\" is not a number"},
  };
  ASSERT_EQ(bad->problems.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const DataProblem& problem = bad->problems[i];
    EXPECT_EQ(problem.file, kPath);
    EXPECT_EQ(problem.line, expected[i].line);
    EXPECT_EQ(problem.item, expected[i].item);
    EXPECT_EQ(problem.whenLoaded, expected[i].whenLoaded);
    EXPECT_EQ(problem.reason, expected[i].reason);
    EXPECT_EQ(problem.message,
              kPath + " line 2, item " + std::to_string(expected[i].item) + " (" +
                  expected[i].reason.substr(0, expected[i].reason.find(": ")) +
                  "): " + expected[i].reason.substr(expected[i].reason.find(": ") + 2));
  }
  const std::optional<ReadRecord> cut = reader.Next();
  ASSERT_TRUE(cut);
  ASSERT_EQ(cut->problems.size(), 1u);
  EXPECT_EQ(cut->problems[0].line, 3);
  EXPECT_EQ(cut->problems[0].item, 4);
  EXPECT_EQ(cut->problems[0].reason,
            "the file ends inside the record \"Next\" that begins on line 3: its damage (item 4 "
            "of 9) is missing");
  EXPECT_FALSE(reader.Next());
}

TEST(HostileRecords, TheWidestValuesTheFileMayHoldStayInsideTheSelectionBoxes) {
  // Before the limits, a number of 14 digits wrote over the boxes' right border.
  const std::vector<std::string> records = {
      Record("Gusk", "-100000", "-100000", "100000"),
      Record("Gusk", "-99999.99", "-0.000000000000000000000000000001234567", "0.01234567"),
      Record("Gusk", "-0.000000000000000000000000000001234567", "-99999.99", "99999.99"),
  };
  for (const std::string& record : records) {
    SCOPED_TRACE(record);
    TestConsole t;
    t.dataFiles[kPath] = record;
    Fighter fighter = NamedFighter("Gusk");
    LoadFighter(t.con, kPath, fighter);
    DrawSelectionScreen(t.con, fighter, fighter, 0, 0);
    const TextScreen first = t.con.screen;
    DrawLeftPreview(t.con, fighter);
    DrawRightPreview(t.con, fighter);
    for (const TextScreen& screen : {first, t.con.screen}) {
      for (int row = 10; row <= 13; ++row) {
        SCOPED_TRACE(RowText(screen, row));
        EXPECT_EQ(TextAt(screen, row, 24, 1), "║");
        EXPECT_EQ(TextAt(screen, row, 78, 1), "║");
      }
    }
  }
}

// A file that starts with a UTF-8 byte order mark is UTF-8: the mark is no part
// of the first name, and a byte that is not UTF-8 (Latin-1's "é") is refused at
// its line and item rather than turning the whole file into other glyphs.
TEST(HostileRecords, AByteOrderMarkMakesTheFileUtf8) {
  const std::string bytes =
      "\xEF\xBB\xBF" + Record("Random", "0", "0", "0") +
      "\"Gusk\",60,4,9,\"Caf\xE9!\",\"two\",\"three\",6,\"\xE2\x96\x93-=-\"\n";
  EXPECT_EQ(LoadMessage(bytes, "Random"), "");
  EXPECT_EQ(LoadMessage(bytes, "Gusk"),
            kPath +
                " line 2, item 5 (first quote of \"Gusk\"): the byte \\xe9 is not UTF-8, but the "
                "file starts with a UTF-8 byte order mark, so it must be UTF-8 throughout");
  // Without the bad byte the glyph is read as the one glyph it is.
  TestConsole t;
  t.dataFiles[kPath] = "\xEF\xBB\xBF" + Record("Gusk", "60", "4", "9") + "\xE2\x96\x93\n";
  EXPECT_EQ(FindRecord(t.dataFiles[kPath], kPath, "Gusk").attack, "-==-");
}

// What a stop message quotes from outside the game, the file's name and its
// characters, is written out where a terminal would act on it.
TEST(HostileRecords, StopMessagesWriteOutControlCharacters) {
  const std::string path = "\x1b]0;pwned\a.dat";
  const std::string shown = "\\e]0;pwned\\x07.dat";
  const std::string bytes = Record("Random", "0", "0", "0") +
                            "\"Gusk\",60,4,9,\"\xC2\x9D"
                            "evil\xC2\x9C\",\"\xE2\x80\xAE\",\"x\",6,"
                            "\"\xE2\x96\x93\xE2\x96\x93\xE2\x96\x93\xE2\x96\x93\"\n";
  const auto stop = [&](const std::string& name) {
    try {
      FindRecord(bytes, path, name);
    } catch (const DataFileStop& error) {
      return std::string(error.what());
    }
    return std::string();
  };
  EXPECT_EQ(stop("Gusk"), shown +
                              " line 2, item 5 (first quote of \"Gusk\"): \"U+009D\" is not a code "
                              "page 437 character, so the game cannot show it");
  EXPECT_EQ(stop("Zed"), stop("Gusk"));
  EXPECT_EQ(FindRecord(Record("Random", "0", "0", "0"), path, "Random").name, "Random");
  try {
    FindRecord(Record("Random", "0", "0", "0"), path, "Zed");
    ADD_FAILURE() << "Zed has no record";
  } catch (const DataFileStop& error) {
    EXPECT_EQ(std::string(error.what()),
              "Input past end of file: no record named \"Zed\" in " + shown);
  }
  DataFileRead missing;
  missing.outcome = DataFileRead::Outcome::kMissing;
  EXPECT_EQ(DataFileReadProblem(path, missing), "File not found: " + shown);
}

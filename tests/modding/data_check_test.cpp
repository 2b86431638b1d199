// --check: every problem of a fighter file at once, where it stands, with the
// game's own reasons for what it refuses and a warning for what it shows
// badly or never uses.
#include "modding/data_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "console/cp437.h"
#include "core/fighter_file.h"
#include "support/test_console.h"

namespace {
const std::string kShippedFile = BRAWL_DATA_DIR "/gameplay.dat";
const std::string kSeveralFile = BRAWL_FIXTURES_DIR "/check_several.dat";

// Reads the file anew on each call and drops the line breaks, which ShippedWith puts back. A file
// that cannot be opened gives an empty list, not an exception, so the tests then fail on their
// findings.
std::vector<std::string> ShippedLines() {
  std::ifstream in(kShippedFile);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A text with every glyph made a plain letter: ASCII alone.
std::string Ascii(const std::string& text);

// The shipped file with Zed's record (line 8) replaced by `zed` (nothing
// removes it), and `added` lines at the end. With `ascii` the shipped records
// lose their glyphs, so that the game reads the file as code page 437.
std::string ShippedWith(const std::optional<std::string>& zed,
                        const std::vector<std::string>& added = {}, bool ascii = false) {
  std::string text;
  for (const std::string& line : ShippedLines()) {
    // The closing quote and the comma are part of the match, so a name that merely begins with Zed
    // is not taken for this record.
    if (!line.starts_with("\"Zed\",")) {
      // Ascii is applied to the shipped lines and not to `zed`. A special character put into Zed's
      // record is therefore the one thing beyond ASCII in the whole text when `ascii` is set.
      text += (ascii ? Ascii(line) : line) + "\n";
    } else if (zed) {
      // `zed` may hold a line break of its own, as in the case of a record split over two lines;
      // every later record then stands one line lower.
      text += *zed + "\n";
    }
  }
  for (const std::string& line : added) text += line + "\n";
  return text;
}

// Keeps the number of characters, and so every column, the same. The half block "▌" is the bytes
// E2 96 8C: the first gives one "x", and the other two, from 80 to BF, match neither branch and
// are dropped.
std::string Ascii(const std::string& text) {
  std::string ascii;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Plain char may be signed. Without the cast a byte such as E2 would be negative, pass the
    // test for less than 0x80 and be copied as if it were ASCII.
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      ascii += text[i];
    } else if (byte >= 0xC0) {
      ascii += 'x';  // one letter for each UTF-8 character
    }
  }
  return ascii;
}

// The line break that ends a text gives no empty last line, so an expected list stops at the
// summary line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The findings as --check writes them, without the file name.
std::vector<std::string> Findings(const std::string& bytes) {
  // The bytes go straight to the check, so no file is written for these cases. The order of the
  // findings is kept as the check gives it, which makes the order part of what the tests compare.
  std::vector<std::string> shown;
  // The loop runs over a member of the returned report. Binding the range to that member keeps the
  // whole temporary report alive until the loop ends; a call to a member function that returns a
  // reference would not promise this before C++23.
  for (const CheckFinding& f : CheckFighterFile(bytes, "f.dat").findings) {
    // The kind's value is the index into this array, so the labels must stand in the order of the
    // enum's values. A new kind needs a label here too, or the index runs past the end.
    constexpr const char* kLabels[] = {"error", "warning", "note"};
    // A finding about the whole file, such as a missing record, has no line and is written as "-".
    // One with a place becomes, for example, "8:13".
    std::string where = f.line > 0 ? std::to_string(f.line) + ":" + std::to_string(f.column) : "-";
    shown.push_back(where + " " + kLabels[static_cast<int>(f.kind)] + ": " + f.reason);
  }
  return shown;
}

// The process id in the name keeps test runs at the same time from writing over each other's
// files. The same name within one run gives the same path and replaces what was there. Removing
// the file is left to the caller.
std::string TempFile(const std::string& name, const std::string& bytes) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("brawl-check-" + std::to_string(getpid()) + "-" + name);
  // The stream is a temporary that is destroyed at the end of this statement, so the bytes are
  // flushed and the file closed before the path is returned. Binary mode keeps line breaks and
  // zero bytes as given.
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

// What a user of --check would see: the exit status, which is 0 when there are at most warnings
// and 1 when there is an error, and the whole printed text with its summary line.
struct CheckRun {
  int status;
  std::string out;
};
CheckRun Check(const std::string& path) {
  std::ostringstream out;
  const int status = RunCheck(path, out);
  return {status, out.str()};
}

const std::string kZed =
    R"("Zed",33,35,10,"Zed's dead, baby","Too fast to live...","Zzzzz...",7,"-ZZ-")";
// Changes the first match only, so `from` must be long enough to name one item: ",7," can only be
// the colour, and ",10,\"Zed's" only the damage. A `from` that does not occur makes replace throw
// std::out_of_range, so a mistyped case fails instead of testing the unchanged record.
std::string Zed(const std::string& from, const std::string& to) {
  std::string zed = kZed;
  return zed.replace(zed.find(from), from.size(), to);
}
}  // namespace

// The full output is compared, so a single finding of any kind, even a note, would fail this. A
// record added to or taken from the shipped file changes the 25.
TEST(Check, TheShippedFileChecksClean) {
  const CheckRun run = Check(kShippedFile);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kShippedFile + ": 25 records read, 0 errors, 0 warnings\n");
}

// One fixture per kind of problem: the shipped file with one change.
TEST(Check, EachKindOfProblemWhereItStands) {
  // `findings` holds the complete list in the form that Findings writes; an empty list means that
  // the check must stay silent.
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> findings;
  };
  const std::vector<Case> cases = {
      // What the game refuses, in its own words.
      {"a damage of 0",
       ShippedWith(Zed(",10,\"Zed's", ",0,\"Zed's")),
       {"8:13 error: damage of \"Zed\": 0 must be greater than 0; a match would never end"}},
      {"a text for a number",
       ShippedWith(Zed("33,", "thirty,")),
       {"8:7 error: life of \"Zed\": \"thirty\" is not a number"}},
      {"a speed that loses the chance",
       ShippedWith(Zed(",35,", ",100001,")),
       {"8:10 error: speed of \"Zed\": 100001 is more than 100000; past that, the game's "
        "single-precision numbers lose the chance in the exchange roll, and two such fighters "
        "could tie for ever"}},
      {"a fraction for a colour",
       ShippedWith(Zed(",7,", ",7.5,")),
       {"8:68 error: colour of \"Zed\": 7.5 must be a whole number"}},
      {"a character code page 437 lacks, in a UTF-8 file",
       ShippedWith(Zed("Zed's dead", "Zed\u2019s dead")),
       {"8:16 error: first quote of \"Zed\": \"\u2019\" is not a code page 437 character, so the "
        "game cannot show it"}},
      {"a file that ends inside a record the game reads",
       ShippedWith(std::nullopt, {"\"Zed\",33,35"}),
       {"25:10 error: the file ends inside the record \"Zed\" that begins on line 25: its damage "
        "(item 4 of 9) is missing"}},
      {"a file that ends after a record's name: said where the record stops, in file order",
       ShippedWith(std::nullopt, {"\"Zed\""}),
       {"25:1 error: the file ends inside the record \"Zed\" that begins on line 25: its life "
        "(item 2 of 9) is missing"}},
      // Past the last record the game needs, the game reads nothing.
      {"a file that ends inside a record after the last one the game reads",
       ShippedWith(kZed, {"\"Zedd\",33,35"}),
       {"26:1 warning: name of \"Zedd\" is not in the roster, so no side can choose this record",
        "26:11 warning: the file ends inside the record \"Zedd\" that begins on line 26: its "
        "damage (item 4 of 9) is missing; ignored: the game reads no further than the record "
        "\"De-Superman\" on line 25, the last it needs"}},
      {"no record for \"Random\"",
       ShippedWith(kZed).substr(ShippedWith(kZed).find('\n') + 1),
       {"- error: no record named \"Random\"; both sides start on it, so the game stops at "
        "start-up (Input past end of file)"}},
      // A quote left open: the game reads every record after it out of step.
      {"an unclosed quote",
       ShippedWith(Zed("\"Too fast to live...\"", "\"Too fast to live...")),
       {"8:35 error: second quote of \"Zed\": the quote that opens here is not closed on its "
        "line",
        "8:35 note: the game reads the records after this quote out of step, so they may be "
        "misread; the check goes on from the next line"}},
      // What the game accepts but shows badly or never uses.
      {"a long name",
       ShippedWith(kZed, {"\"Zed the Magnificent\",33,35,10,\"a\",\"b\",\"c\",7,\"-ZZ-\""}),
       {"26:1 warning: name of \"Zed the Magnificent\" is not in the roster, so no side can choose "
        "this record",
        "26:1 warning: name of \"Zed the Magnificent\" is 19 characters; the selection screen's "
        "box shows 15 and the rest runs over its border"}},
      {"a quote too long on the left",
       ShippedWith(Zed("Zzzzz...", "Zzzzz... zzzzz... zzzzz... zzzzzz")),
       {"8:57 warning: third quote of \"Zed\" is 33 characters; a knockout on the left clears 32 "
        "of "
        "them, and the rest stays on the screen until the match is over"}},
      // The longest that fit: what a knockout clears on the left, and on the right.
      {"a quote that a knockout on the left clears whole",
       ShippedWith(Zed("Zzzzz...", "Zzzzz... zzzzz... zzzzz... zzzzz")),
       {}},
      {"a quote that a knockout on the right clears whole",
       ShippedWith(Zed("Zzzzz...", "Zzzzz... zzzzz... zzzzz... zzzzz... z")),
       {"8:57 warning: third quote of \"Zed\" is 37 characters; a knockout on the left clears 32 "
        "of "
        "them, and the rest stays on the screen until the match is over"}},
      {"a name that fills the selection screen's box",
       ShippedWith(kZed, {"\"Zed the Mighty!\",33,35,10,\"a\",\"b\",\"c\",7,\"-ZZ-\""}),
       {"26:1 warning: name of \"Zed the Mighty!\" is not in the roster, so no side can choose "
        "this record"}},
      {"a quote too long on either side",
       ShippedWith(Zed("Zzzzz...", "Zzzzz... zzzzz... zzzzz... zzzzz... zz")),
       {"8:57 warning: third quote of \"Zed\" is 38 characters; a knockout clears 32 of them on "
        "the "
        "left and 37 on the right, and the rest stays on the screen until the match is over"}},
      {"an attack of 3",
       ShippedWith(Zed("\"-ZZ-\"", "\"-Z-\"")),
       {"8:70 warning: attack of \"Zed\" is \"-Z-\", 3 characters, not 4; the hit animations are "
        "drawn for 4"}},
      {"colour 0",
       ShippedWith(Zed(",7,", ",0,")),
       {"8:68 warning: colour of \"Zed\" is 0, black, which cannot be seen on the black screen"}},
      {"colour 16",
       ShippedWith(Zed(",7,", ",16,")),
       {"8:68 warning: colour of \"Zed\" is 16, not a colour from 1 to 15; it shows as 0 (black)"}},
      {"colour -1",
       ShippedWith(Zed(",7,", ",-1,")),
       {"8:68 warning: colour of \"Zed\" is -1, not a colour from 1 to 15; it shows as 15 "
        "(white)"}},
      {"two records of one name",
       ShippedWith(kZed, {Zed(",7,", ",3,")}),
       {"26:1 warning: name \"Zed\" already has a record on line 8; the game only ever uses that "
        "first one"}},
      {"a roster name without a record",
       ShippedWith(std::nullopt),
       {"- warning: no record named \"Zed\" (roster entry 7); the game stops when a side chooses "
        "it (Input past end of file)"}},
      {"a record no side can choose, with a value only a fight refuses",
       ShippedWith(kZed, {"\"Zedd\",33,35,0,\"a\",\"b\",\"c\",7,\"-ZZ-\""}),
       {"26:1 warning: name of \"Zedd\" is not in the roster, so no side can choose this record",
        "26:14 warning: damage of \"Zedd\": 0 must be greater than 0; a match would never end (the "
        "game never loads this record, so it does not refuse it)"}},
      {"a UTF-8 character in a file read as code page 437",
       ShippedWith(Zed("Zed's dead", "Zed\u2019s dead"), {}, true),
       {"8:16 warning: first quote of \"Zed\" holds \"\u2019\", which is not a code page 437 "
        "character; the file is read as code page 437, so it shows as \"ΓÇÖ\""}},
      {"a tab",
       ShippedWith(Zed("Zed's dead", "Zed's\tdead")),
       {"8:16 warning: first quote of \"Zed\" holds a tab, which the game shows as \"○\""}},
  };
  // Whole lists are compared, so a missing, extra or reordered finding fails the case. The trace
  // names the case, and EXPECT lets the rest of the table run after a failure.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Findings(c.bytes), c.findings);
  }
}

// What a careful modder still trips over: each case with every message the
// check gives for it, no more.
TEST(Check, FindsEverythingTheGameWouldTripOver) {
  // The base for the cases that change a record other than Zed's. It uses kZed, so Zed's columns
  // are the ones counted there.
  const std::string shipped = ShippedWith(kZed);
  // Takes the text by value and changes the copy, so `shipped` stays whole for the next case. As
  // in Zed, only the first match is replaced, and a `from` that is not found throws.
  const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
  };
  // Only the damage goes from 8 to 0. It stands in column 12, after the name in 1 to 5, the life
  // at 7 and the speed at 10, which gives the 16:12 expected below.
  const std::string pobNoDamage = "\"Pob\",69,0,0,";
  std::string withoutDebugFighter = shipped;
  // Erasing from a position without a length drops everything to the end of the text. This removes
  // one record only because "De-Superman" is the last; a record placed after it would go too.
  withoutDebugFighter.erase(withoutDebugFighter.find("\"De-Superman\""));
  // The same records in one byte per character. The result is no longer valid UTF-8 where it holds
  // glyphs, and the empty list expected for it shows that the check reads both encodings to the
  // same end. value() throws if the text cannot be converted.
  const std::string cp437 = Utf8ToCp437(shipped).value();
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> findings;
  };
  const std::vector<Case> cases = {
      {"a byte that is not UTF-8 in a file with a UTF-8 byte order mark",
       "\xEF\xBB\xBF" + ShippedWith(Zed("Zed's dead", "Zed\xE9s dead")),
       {"8:16 error: first quote of \"Zed\": the byte \\xe9 is not UTF-8, but the file starts "
        "with a UTF-8 byte order mark, so it must be UTF-8 throughout"}},
      {"a code page 437 copy of the shipped file", cp437, {}},
      {"a life of 0",
       ShippedWith(Zed("\"Zed\",33,", "\"Zed\",0,")),
       {"8:7 warning: life of \"Zed\" is 0; a fighter needs a life above 0 to fight: its matches "
        "end in a knockout before the first exchange"}},
      {"a life below 0",
       ShippedWith(Zed("\"Zed\",33,", "\"Zed\",-5,")),
       {"8:7 warning: life of \"Zed\" is -5; a fighter needs a life above 0 to fight: its matches "
        "end in a knockout before the first exchange"}},
      {"no record for the debug fighter",
       withoutDebugFighter,
       {"- error: no record named \"De-Superman\"; the game stops when a side is given the debug "
        "fighter (d, then 1 or 2, on the selection screen) (Input past end of file)"}},
      // The check goes on after a slip, and finds a mistake further down.
      {"an unclosed quote, and a damage of 0 further down",
       replaced(ShippedWith(Zed("\"Too fast to live...\"", "\"Too fast to live...")),
                "\"Pob\",69,0,8,", pobNoDamage),
       {"8:35 error: second quote of \"Zed\": the quote that opens here is not closed on its "
        "line",
        "8:35 note: the game reads the records after this quote out of step, so they may be "
        "misread; the check goes on from the next line",
        "16:12 error: damage of \"Pob\": 0 must be greater than 0; a match would never end"}},
      {"a record one item short, and a damage of 0 further down",
       replaced(ShippedWith(Zed(",35,10,", ",10,")), "\"Pob\",69,0,8,", pobNoDamage),
       {"8:1 error: the record \"Zed\" has 8 items where 9 are needed; the game reads it and "
        "every record after it out of step (the check goes on from the next line)",
        "16:12 error: damage of \"Pob\": 0 must be greater than 0; a match would never end"}},
      {"a record split over two lines, which the game reads in step",
       ShippedWith(Zed(",\"Zed's dead", "\n\"Zed's dead")),
       {}},
      {"a record one item too many",
       ShippedWith(Zed(",35,10,", ",35,35,10,")),
       {"8:1 error: the record \"Zed\" has 10 items where 9 are needed; the game reads it and "
        "every record after it out of step (the check goes on from the next line)"}},
      {"a match that would last weeks",
       replaced(shipped, "\"Gusk\",60,4,9,", "\"Gusk\",100000,4,0.01,"),
       {"- warning: a match of Gusk against Gusk lasts at least 57 days at \"486\": the winner "
        "must land 10552839 hits or more at about 0.49 seconds a hit"}},
      // Past the last record the game needs, it reads nothing.
      {"text after the last record the game reads",
       ShippedWith(kZed, {"These fighters were made for the club's night"}),
       {"26:1 warning: the file ends inside the record \"These fighters were made for the club's "
        "night\" that begins on line 26: its life (item 2 of 9) is missing; ignored: the game "
        "reads no further than the record \"De-Superman\" on line 25, the last it needs",
        "26:1 warning: name of \"These fighters were made for the club's night\" is not in the "
        "roster, so no side can choose this record",
        "26:1 warning: name of \"These fighters were made for the club's night\" is 45 "
        "characters; the selection screen's box shows 15 and the rest runs over its border"}},
  };
  // An empty list is checked as strictly as a full one, so the split record and the code page 437
  // copy must give no finding at all.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Findings(c.bytes), c.findings);
  }
}

// Text after the records the game reads is no error: the game plays the file.
TEST(Check, TextTheGameNeverReadsExitsZero) {
  // Two lines are added but the count rises from 25 to 26: the record that begins with "Zedd" is
  // counted although it is incomplete, and the notes after it do not count as a record of their
  // own.
  const std::string path =
      TempFile("after.dat", ShippedWith(kZed, {"\"Zedd\",33,35", "and a line of notes"}));
  const CheckRun run = Check(path);
  EXPECT_EQ(run.status, 0) << run.out;
  // The summary ends the output, so comparing the end checks the counts without tying this test to
  // the wording of the three warnings.
  EXPECT_TRUE(run.out.ends_with(": 26 records read, 0 errors, 3 warnings\n")) << run.out;
  std::filesystem::remove(path);
}

// What the check calls an error the game refuses with the same reason, and
// what it only warns about the game loads.
TEST(Check, ErrorsAreTheGamesRefusalsAndWarningsLoad) {
  // `refused` says what the game's loader must do with the record. Each record has exactly one
  // problem, so the check's single finding can be set against the loader's single answer.
  struct Case {
    std::string zed;
    bool refused;
  } cases[] = {{Zed(",10,\"Zed's", ",0,\"Zed's"), true},
               {Zed("33,", "thirty,"), true},
               {Zed(",35,", ",-100001,"), true},
               {Zed(",7,", ",7.5,"), true},
               {Zed(",10,\"Zed's", ",0.001,\"Zed's"), true},
               {Zed(",7,", ",0,"), false},
               {Zed("\"-ZZ-\"", "\"-Z-\""), false},
               {Zed("Zzzzz...", "Zzzzz... zzzzz... zzzzz... zzzzz... zz"), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zed);
    // The loader needs a real file, while the check is given the same bytes directly. Both must
    // see the same text, or the comparison below means nothing.
    const std::string path = TempFile("zed.dat", ShippedWith(c.zed));
    const CheckReport report = CheckFighterFile(ShippedWith(c.zed), path);
    // ASSERT and not EXPECT, because findings[0] is read further down and must exist.
    ASSERT_EQ(report.findings.size(), 1u);
    TestConsole t;
    Fighter zed = NamedFighter("Zed");
    // LoadFighter either returns or throws DataFileStop, and each way out has its own checks, so a
    // case cannot pass by doing nothing. An exception of another type is not caught here and fails
    // the test.
    try {
      LoadFighter(t.con, path, zed);
      // Reached only when the load did not throw. The single finding must then be something milder
      // than an error.
      EXPECT_FALSE(c.refused) << "the game loads what the check calls an error";
      EXPECT_EQ(report.Errors(), 0);
    } catch (const DataFileStop& stop) {
      // The game refused the file, so the case must expect that and the one finding must be the
      // error.
      EXPECT_TRUE(c.refused) << stop.what();
      ASSERT_EQ(report.Errors(), 1);
      // The reason after the item's name is the game's reason, word for word.
      const std::string& reason = report.findings[0].reason;
      // Cuts off the part that names the item. In `damage of "Zed": 0 must be greater than 0; ...`
      // the search finds the quote after Zed, and 3 more characters skip the quote, the colon and
      // the space, so `why` starts at "0 must be". Only the end of the game's message is compared,
      // as its beginning may be worded differently.
      const std::string why = reason.substr(reason.find("\": ") + 3);
      EXPECT_TRUE(std::string(stop.what()).ends_with(why)) << stop.what() << "\n" << why;
    }
    std::filesystem::remove(path);
  }
}

// One file with several problems: every one listed, each with its line and item.
TEST(Check, AFileWithSeveralProblemsListsThemAllInFileOrder) {
  // The status is 1 because of the two errors; the eleven warnings alone would leave it at 0.
  const CheckRun run = Check(kSeveralFile);
  EXPECT_EQ(run.status, 1);
  const std::string f = kSeveralFile + ":";
  const std::vector<std::string> expected = {
      f + "2:19: error: damage of \"Tango Ace\": 0 must be greater than 0; a match would never end",
      f + "3:8: error: life of \"Gusk\": \"sixty\" is not a number",
      f + "5:87: warning: colour of \"Corin\" is 0, black, which cannot be seen on the black "
          "screen",
      f + "5:89: warning: attack of \"Corin\" is \"AXE!!\", 5 characters, not 4; the hit "
          "animations "
          "are drawn for 4",
      f + "8:16: warning: first quote of \"Zed\" is 49 characters; a knockout clears 32 of them on "
          "the left and 37 on the right, and the rest stays on the screen until the match is over",
      f + "10:41: warning: second quote of \"Pally\" is 33 characters; a knockout on the left "
          "clears "
          "32 of them, and the rest stays on the screen until the match is over",
      f + "11:1: warning: name of \"Sir Reginald Longname\" is not in the roster, so no side can "
          "choose this record",
      f + "11:1: warning: name of \"Sir Reginald Longname\" is 21 characters; the selection "
          "screen's box shows 15 and the rest runs over its border",
      f + "16:69: warning: colour of \"Kip Morse\" is 17, not a colour from 1 to 15; it shows as 1 "
          "(blue)",
      f + "27:1: warning: name \"Zed\" already has a record on line 8; the game only ever uses "
          "that "
          "first one",
      f + "27:13: warning: damage of \"Zed\": 0 must be greater than 0; a match would never end "
          "(the "
          "game never loads this record, so it does not refuse it)",
      f + "28:1: warning: name \"Pob\" already has a record on line 17; the game only ever uses "
          "that first one",
      // Past the last record the game needs: the game never reads it.
      f + "28:10: warning: the file ends inside the record \"Pob\" that begins on line 28: its "
          "damage (item 4 of 9) is missing; ignored: the game reads no further than the record "
          "\"De-Superman\" on line 26, the last it needs",
      kSeveralFile + ": 28 records read, 2 errors, 11 warnings",
  };
  // Compared as a list of lines, so that a failure shows which line differs.
  EXPECT_EQ(Lines(run.out), expected);
}

TEST(Check, WarningsAloneExitZeroAndAFileThatCannotBeReadIsAnError) {
  // Colour 0 gives exactly one warning, which also checks that the summary writes "1 warning" and
  // not "1 warnings".
  const std::string warned = TempFile("warned.dat", ShippedWith(Zed(",7,", ",0,")));
  const CheckRun run = Check(warned);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.ends_with(": 25 records read, 0 errors, 1 warning\n")) << run.out;
  std::filesystem::remove(warned);

  // Writing the file and removing it again gives a path of this run's own where nothing exists.
  // The check must report that as a finding with no line number, followed by the usual summary
  // with 0 records.
  const std::string missing = TempFile("gone.dat", "");
  std::filesystem::remove(missing);
  EXPECT_EQ(Check(missing).status, 1);
  EXPECT_EQ(Check(missing).out, missing + ": error: File not found: " + missing + "\n" + missing +
                                    ": 0 records read, 1 error, 0 warnings\n");
  // The temporary folder is sure to exist, so this reaches the case of a path that is there but is
  // not a file. Only the start of the reason is compared.
  const std::string folder = std::filesystem::temp_directory_path().string();
  EXPECT_EQ(Check(folder).status, 1);
  EXPECT_NE(Check(folder).out.find(": error: Cannot use " + folder + ": it is a folder"),
            std::string::npos);
}

// A file saved as UTF-16 is one error, not one for every item its zero bytes break.
TEST(Check, AUtf16FileIsOneError) {
  // A whole-file problem stops the check before any record is read, hence 0 records and a place
  // without line or column.
  const std::string utf16 = BRAWL_FIXTURES_DIR "/utf16_bom.dat";
  const CheckRun run = Check(utf16);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, utf16 + ": error: Cannot use " + utf16 +
                         ": UTF-16 is not supported; save the file as UTF-8\n" + utf16 +
                         ": 0 records read, 1 error, 0 warnings\n");
  // Either way round.
  std::string bigEnd = "\xFE\xFF";
  // In big-endian order the high byte comes first, and for ASCII it is zero: "Z" becomes 00 5A.
  // The braces build a string of exactly two characters; a literal that begins with a zero byte
  // would be taken as empty.
  for (const char c : std::string("\"Zed\",33\n")) bigEnd += std::string{'\0', c};
  const CheckRun bigEndRun = Check(TempFile("big_end.dat", bigEnd));
  EXPECT_EQ(bigEndRun.status, 1);
  // The path is not kept here, so the output is searched for its parts: one error in all, and the
  // reason that names UTF-16.
  EXPECT_NE(bigEndRun.out.find(": 0 records read, 1 error, 0 warnings\n"), std::string::npos)
      << bigEndRun.out;
  EXPECT_NE(bigEndRun.out.find("UTF-16 is not supported"), std::string::npos) << bigEndRun.out;
}

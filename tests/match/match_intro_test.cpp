/*
 * Runs the opening scene of a match on a TestConsole and checks what it shows, in which colours
 * and for how long. Each test scripts the two percent draws before the intro starts, because the
 * intro takes them while it plays. The console then holds the final screen, the recorded events
 * and waits, and a copy of the screen as it stood before each wait. Tests about layout read the
 * first of those copies, tests about timing compare all of them in order, and the backdrop cases
 * read the final screen. Draws of 30 and 30 select no backdrop on either side, which keeps the sky
 * blank for tests that look at something else.
 */
#include "match/match_intro.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "console/delay.h"
#include "support/test_console.h"

namespace {

// The two fighters' colours differ from each other and from the 2 of the ground and the 11 of the
// start lines, so a cell written in the wrong colour can't pass by chance.
constexpr int kLeftColor = 4;
constexpr int kRightColor = 13;
// The two steps differ so that a wait of the wrong kind shows up in the list of ticks.
constexpr float kSceneStep = 1000;
constexpr float kArenaStep = 400;

// The lives are fixed at 30 on the left and 40 on the right. The life bar test depends on these
// values for its bar lengths.
void PlayIntro(TestConsole& t, const std::string& leftName = "Tibbo",
               const std::string& rightName = "Moon Grast", float leftScore = 0,
               float rightScore = 1400) {
  PlayMatchIntro(t.con, 30, 40, leftScore, rightScore, leftName, rightName, kSceneStep, kArenaStep,
                 kLeftColor, kRightColor);
}

// A backdrop as the game shows it: rows 1-14 of one side, each with its colour
// (0 where the row stays empty).
struct Backdrop {
  const char* name;
  // Each row must cover exactly 20 screen cells, blanks included. The block characters take
  // several bytes each, so a row's width is its count of characters, not its strlen.
  std::array<const char*, 14> rows;
  // One colour serves a whole row, so it must stay in step with the row at the same index. A 0
  // turns the colour check off for that row, but its text is still compared.
  std::array<int, 14> colors;
};

const char* const kEmpty = "                    ";

// The empty braces set all 14 colours to 0, so only the blank text is checked; any backdrop
// character drawn on that side still fails the comparison.
const Backdrop kNoBackdrop = {"no backdrop",
                              {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                               kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty},
                              {}};

const Backdrop kGallery = {
    "the gallery",
    {"▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓", "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓", "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓", "▓▓▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▓▓",
     "▓▓▓▓▓▓▓▓▓▒▒▓▓▓▓▓▓▓▓▓", "▓▓▓▓▓▓▓▓▓▒▒▓▓▓▓▓▓▓▓▓", "▓▓▓▓▓▓▓▓▓▒▒▓▓▓▓▓▓▓▓▓", "▓▓▓▓▓▓▓▓▓▒▒▓▓▓▓▓▓▓▓▓",
     "▓▓▓▒▒▓▓▓▓▒▒▓▓▓▓▓▓▓▓▓", "▓▓▓▒▒▓▓▓▓▒▒oe's▓▓▓▓▓", "▓▓▓▓▒▒▒▒▒▒▓▓Art▓▓▓▓▓", "▓▓▓▓▓▓▓▓▓▓▓Gallery▓▓",
     "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓", "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"},
    {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}};

const Backdrop kLeafyTree = {
    "the leafy tree",
    {kEmpty, kEmpty, kEmpty, "      ▓▓▓▓▓▓▓▓      ", "   ▓▓▓▓▓▓▓▓▓▓▓▓▓▓   ", " ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓ ",
     " ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓ ", "   ▓▓▓▓▓▓▓▓▓▓▓▓▓▓   ", "      ▓▓▓▓▓▓▓▓      ", "         ▓▓         ",
     "         ▓▓         ", "         ▓▓         ", "         ▓▓         ",
     "         ▓▓         "},
    {0, 0, 0, 2, 2, 2, 2, 2, 2, 6, 6, 6, 6, 6}};

const Backdrop kPineTree = {
    "the pine tree",
    {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, "         ▓▓         ", "        ▓▓▓▓        ",
     "      ▓▓▓▓▓▓▓▓      ", "    ▓▓▓▓▓▓▓▓▓▓▓▓    ", "   ▓▓▓▓▓▓▓▓▓▓▓▓▓▓   ", "  ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓  ",
     "         ▓▓         ", "         ▓▓         "},
    {0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 6, 6}};

const Backdrop kCastle = {"the castle",
                          {kEmpty, kEmpty, kEmpty, kEmpty, "▓▓▓  ▓▓▓▓  ▓▓▓▓  ▓▓▓",
                           "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓", " ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓ ", " ▓▓▓White▓Castle▓▓▓ ",
                           " ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓ ", " ▓▓O▓▓O▓▓O▓▓O▓▓O▓▓▓ ", " ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓ ",
                           " ▓▓▓▓▓▓▓    ▓▓▓▓▓▓▓ ", " ▓▓  ▓▓▓    ▓▓▓  ▓▓ ", " ▓▓▓▓▓▓▓    ▓▓▓▓▓▓▓ "},
                          {0, 0, 0, 0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}};

const Backdrop kTowerBlock = {
    "the tower block",
    {"▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓", "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓", "▓▓▓  ▓▓▓▓  ▓▓▓▓  ▓▓▓", "▓▓▓  ▓▓▓▓  ▓▓▓▓  ▓▓▓",
     "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓", "▓▓▓  ▓▓▓▓  ▓▓▓▓  ▓▓▓", "▓▓▓  ▓▓▓▓  ▓▓▓▓  ▓▓▓", "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓",
     "▓▓▓  ▓▓▓▓  ▓▓▓▓  ▓▓▓", "▓▓▓  ▓▓▓▓  ▓▓▓▓  ▓▓▓", "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓", "▓▓▓▓▓▓▓▓    ▓▓▓▓▓▓▓▓",
     "▓▓▓  ▓▓▓    ▓▓▓  ▓▓▓", "▓▓▓▓▓▓▓▓    ▓▓▓▓▓▓▓▓"},
    {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}};

// Compares a block of 14 rows by 20 columns whose left edge is the given column: 1 covers columns
// 1-20 and 61 covers columns 61-80. The checks are EXPECTs, so one run reports every row that
// differs.
void ExpectBackdrop(const TextScreen& screen, int column, const Backdrop& backdrop) {
  SCOPED_TRACE(std::string("expected ") + backdrop.name + " at column " + std::to_string(column));
  for (int row = 1; row <= 14; ++row) {
    // Screen rows count from 1 and the arrays from 0, hence row - 1.
    EXPECT_EQ(TextAt(screen, row, column, 20), backdrop.rows[row - 1]) << "row " << row;
    const int color = backdrop.colors[row - 1];
    if (color == 0) continue;
    for (int c = column; c < column + 20; ++c) {
      // A blank looks the same in any text colour, so gaps such as windows and doorways are left
      // out of the colour check.
      if (screen.At(row, c).code == ' ') continue;
      EXPECT_EQ(ColorAt(screen, row, c), color) << "row " << row << ", column " << c;
    }
  }
}

// The pointers refer to the constants above, which live as long as the program, so cases can be
// copied freely.
struct ArenaCase {
  int g;
  int m;
  const Backdrop* left;
  const Backdrop* right;
};

// How a failure and the test list name a case: the draws and the backdrops they pick.
void PrintTo(const ArenaCase& arena, std::ostream* out) {
  *out << "draws " << arena.g << " and " << arena.m << ": " << arena.left->name << " on the left, "
       << arena.right->name << " on the right";
}

class ArenaChoice : public testing::TestWithParam<ArenaCase> {};

// Reads the screen after the whole intro, so the backdrops must also survive the start lines,
// which are written in columns 34-48, between the two sides.
TEST_P(ArenaChoice, EachDrawPicksItsBackdrop) {
  const ArenaCase& arena = GetParam();
  TestConsole t;
  t.strictDraws = true;
  t.DrawsPercent({arena.g, arena.m});
  PlayIntro(t);
  ExpectBackdrop(t.con.screen, 1, *arena.left);
  ExpectBackdrop(t.con.screen, 61, *arena.right);
}

// The first draw picks the left backdrop and the second the right one; the
// bounds of each choice are 29/30, 59/60 and (right only) 79/80.
INSTANTIATE_TEST_SUITE_P(
    DrawBounds, ArenaChoice,
    testing::Values(
        ArenaCase{0, 0, &kGallery, &kPineTree}, ArenaCase{29, 29, &kGallery, &kPineTree},
        ArenaCase{30, 30, &kNoBackdrop, &kNoBackdrop},
        ArenaCase{59, 59, &kNoBackdrop, &kNoBackdrop}, ArenaCase{60, 60, &kLeafyTree, &kCastle},
        ArenaCase{79, 79, &kLeafyTree, &kCastle}, ArenaCase{80, 80, &kLeafyTree, &kTowerBlock},
        ArenaCase{99, 99, &kLeafyTree, &kTowerBlock}, ArenaCase{29, 80, &kGallery, &kTowerBlock},
        ArenaCase{80, 29, &kLeafyTree, &kPineTree}, ArenaCase{45, 70, &kNoBackdrop, &kCastle},
        ArenaCase{70, 45, &kLeafyTree, &kNoBackdrop}),
    [](const testing::TestParamInfo<ArenaCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names and needs each to
      // be unique. Draws 29 and 80 become "left29_right80", so two cases with the same pair of
      // draws would clash.
      return "left" + std::to_string(info.param.g) + "_right" + std::to_string(info.param.m);
    });

// Reduces the event log to reseeds and draws, in order. Other events are ignored, so writes or
// waits in between don't affect the result.
TEST(MatchIntro, ReseedsBeforeEachOfItsTwoDraws) {
  TestConsole t;
  t.strictDraws = true;
  t.DrawsPercent({29, 80});
  PlayIntro(t);
  std::vector<std::string> chance;
  for (const TestEvent& e : t.events) {
    if (std::holds_alternative<ReseedEvent>(e)) chance.push_back("reseed");
    if (std::holds_alternative<DrawEvent>(e)) chance.push_back("draw");
  }
  EXPECT_EQ(chance, (std::vector<std::string>{"reseed", "draw", "reseed", "draw"}));
  // Both draws are taken before the first line is shown.
  ASSERT_FALSE(t.FramesBeforeWaits().empty());
  // Draws 29 and 80 give both sides a backdrop, so this first frame can match only if both choices
  // were already made and drawn.
  ExpectBackdrop(t.FramesBeforeWaits().front(), 1, kGallery);
  ExpectBackdrop(t.FramesBeforeWaits().front(), 61, kTowerBlock);
}

TEST(MatchIntro, BuildsTheMatchScreenOnAClearedScreen) {
  TestConsole t;
  // Fills all 25 rows of 80 columns with X in a colour the intro isn't expected to use, so any
  // cell the intro fails to clear shows up in the blank checks below.
  SetColor(t.con, 9);
  for (int row = 1; row <= 25; ++row) {
    SetCursor(t.con, row, 1);
    PrintText(t.con, RepeatCode("X"_cp, 80));
  }
  t.DrawsPercent({30, 30});
  PlayIntro(t, "Q", "Dime Gal", 0, 1400);
  const std::vector<TextScreen> beats = t.FramesBeforeWaits();
  ASSERT_FALSE(beats.empty());
  const TextScreen& screen = beats.front();

  // Names and scores: the right ones start at column 40 whatever the left ones' length.
  EXPECT_EQ(TextAt(screen, 21, 1, 39), "Q" + std::string(38, ' '));
  // The left part is 39 cells wide and the right part 41, together the full 80. Here 8 letters and
  // 33 blanks make up the 41.
  EXPECT_EQ(TextAt(screen, 21, 40, 41), "Dime Gal" + std::string(33, ' '));
  EXPECT_EQ(TextAt(screen, 22, 1, 39), "Score: 0 " + std::string(30, ' '));
  EXPECT_EQ(TextAt(screen, 22, 40, 41), "Score: 1400 " + std::string(29, ' '));
  // The space after each score carries the fighter's colour too: "Score: 0 " fills columns 1-9 and
  // "Score: 1400 " fills columns 40-51.
  for (int c = 1; c <= 9; ++c) EXPECT_EQ(ColorAt(screen, 22, c), kLeftColor) << c;
  for (int c = 40; c <= 51; ++c) EXPECT_EQ(ColorAt(screen, 22, c), kRightColor) << c;
  EXPECT_EQ(ColorAt(screen, 21, 1), kLeftColor);
  for (int c = 40; c <= 47; ++c) EXPECT_EQ(ColorAt(screen, 21, c), kRightColor) << c;

  // The fighters in their standing poses and their own colours.
  EXPECT_EQ(TextAt(screen, 12, 29, 23), " ☺╟                 ╢☺ ");
  EXPECT_EQ(TextAt(screen, 13, 29, 23), "-|┘                 └|-");
  EXPECT_EQ(TextAt(screen, 14, 29, 23), "/ \\                 / \\");
  // Lists only the cells that hold a character. In row 14, for example, the legs stand in columns
  // 29 and 31, and the blank at 30 is left out.
  const std::pair<int, int> leftCells[] = {{12, 30}, {12, 31}, {13, 29}, {13, 30},
                                           {13, 31}, {14, 29}, {14, 31}};
  const std::pair<int, int> rightCells[] = {{12, 49}, {12, 50}, {13, 49}, {13, 50},
                                            {13, 51}, {14, 49}, {14, 51}};
  for (const auto& [row, column] : leftCells) {
    EXPECT_EQ(ColorAt(screen, row, column), kLeftColor) << row << "," << column;
  }
  for (const auto& [row, column] : rightCells) {
    EXPECT_EQ(ColorAt(screen, row, column), kRightColor) << row << "," << column;
  }

  // The ground, all green.
  EXPECT_EQ(RowText(screen, 15), RepeatCode("░", 80));
  EXPECT_EQ(RowText(screen, 16), RepeatCode("▒", 80));
  for (int row = 17; row <= 20; ++row) EXPECT_EQ(RowText(screen, row), RepeatCode("▓", 80));
  for (int row = 15; row <= 20; ++row) {
    // ASSERT ends the test at the first wrong cell instead of reporting up to 480 of them.
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(ColorAt(screen, row, c), 2) << row << "," << c;
  }

  // Everything the intro does not draw is blank: the sky with no arena, the
  // lane between the fighters, the rows below the life bars.
  for (int row = 1; row <= 11; ++row) EXPECT_EQ(RowText(screen, row), std::string(80, ' '));
  EXPECT_EQ(TextAt(screen, 12, 1, 28), std::string(28, ' '));
  EXPECT_EQ(TextAt(screen, 12, 52, 29), std::string(29, ' '));
  EXPECT_EQ(RowText(screen, 24), std::string(80, ' '));
  EXPECT_EQ(RowText(screen, 25), std::string(80, ' '));
}

// A block stands for two points of life, so 30 gives 15 blocks and 40 gives 20. With the four
// letters of LIFE the left bar ends at column 19 and the right one, starting at 40, ends at 63.
TEST(MatchIntro, ShowsEachFightersLifeBarUnderItsNameBeforeTheStartLines) {
  TestConsole t;
  t.DrawsPercent({30, 30});
  PlayIntro(t);  // a left life of 30 and a right life of 40
  const std::vector<TextScreen> beats = t.FramesBeforeWaits();
  ASSERT_FALSE(beats.empty());
  const TextScreen& screen = beats.front();

  const std::string left = "LIFE" + RepeatCode("█", 15);
  const std::string right = "LIFE" + RepeatCode("█", 20);
  EXPECT_EQ(TextAt(screen, 23, 1, 39), left + std::string(20, ' '));
  EXPECT_EQ(TextAt(screen, 23, 40, 41), right + std::string(17, ' '));
  for (int c = 1; c <= 19; ++c) EXPECT_EQ(ColorAt(screen, 23, c), kLeftColor) << c;
  for (int c = 40; c <= 63; ++c) EXPECT_EQ(ColorAt(screen, 23, c), kRightColor) << c;
}

TEST(MatchIntro, StartLinesShowAndVanishInTurn) {
  TestConsole t;
  t.DrawsPercent({30, 30});
  PlayIntro(t);

  // What the screen must show just before one wait, and how long that wait lasts. The text is
  // padded to 15 cells, the length of the longest line, while the written count keeps the line's
  // real length.
  struct Beat {
    std::string sky;  // (5, 34), 15 cells
    int color;        // of the cells the beat wrote
    int written;      // how many cells the beat wrote
    long ticks;
  };
  const long scene = DelayTicks(kSceneStep);
  const long arena = DelayTicks(kArenaStep);
  const std::string none(15, ' ');
  // After an opening pause each line is shown for a scene step, then overwritten with as many
  // blanks in colour 2 for an arena step. Blanks look alike on screen, so their colour is what
  // reveals how many were written: 14 for the first line, 13 for the second, 15 for the third.
  const Beat expected[] = {
      {none, 0, 0, scene},  {"On your Marks! ", 11, 14, scene},
      {none, 2, 14, arena}, {"On your Zeds!  ", 11, 13, scene},
      {none, 2, 13, arena}, {"On your Morses!", 11, 15, scene},
      {none, 2, 15, arena},
  };
  const std::vector<TextScreen> frames = t.FramesBeforeWaits();
  // Must stop the test on a mismatch, because the loop below uses the frame index to read the
  // expected beats.
  ASSERT_EQ(frames.size(), std::size(expected));
  EXPECT_EQ(t.WaitTicks(), (std::vector<long>{scene, scene, arena, scene, arena, scene, arena}));
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("beat " + std::to_string(i + 1));
    const TextScreen& f = frames[i];
    const Beat& beat = expected[i];
    EXPECT_EQ(TextAt(f, 5, 34, 15), beat.sky);
    EXPECT_EQ(RowText(f, 5).substr(0, 33), std::string(33, ' '));
    // Offset 48 is column 49, so together with the 33 cells before the line and its 15 cells the
    // whole row is covered.
    EXPECT_EQ(RowText(f, 5).substr(48), std::string(32, ' '));
    for (int c = 34; c < 34 + beat.written; ++c) EXPECT_EQ(ColorAt(f, 5, c), beat.color) << c;
    if (beat.written > 0) {
      // A line's blanks end exactly where the line ended.
      EXPECT_EQ(f.CursorRow(), 5);
      // Writing leaves the cursor just after the last cell: 14 characters from column 34 end at
      // 47, and the cursor stands at 48.
      EXPECT_EQ(f.CursorColumn(), 34 + beat.written);
    }
  }
  // The first blanks reach no further than the first line did.
  EXPECT_NE(ColorAt(frames[2], 5, 48), 2);
}

// The four scene steps are the opening pause and the three lines; the three arena steps follow the
// blanks. Draws 10 and 90 put a backdrop on both sides, so this also checks that drawing them adds
// no wait.
TEST(MatchIntro, WaitsFourSceneStepsAndThreeArenaSteps) {
  const std::pair<float, float> steps[] = {{1000, 400}, {30000, 10000}, {100000, 40000}, {0, 0}};
  for (const auto& [scene, arena] : steps) {
    SCOPED_TRACE(std::to_string(scene) + " / " + std::to_string(arena));
    TestConsole t;
    t.DrawsPercent({10, 90});
    PlayMatchIntro(t.con, 30, 30, 0, 0, "Corin", "Kip", scene, arena, 1, 2);
    // Each step is converted to ticks before being multiplied, matching a separate wait per beat
    // rather than one long delay. The pair of zeros checks that the same sum holds when there is
    // no delay to ask for.
    EXPECT_EQ(t.TotalWaitTicks(), 4 * DelayTicks(scene) + 3 * DelayTicks(arena));
    EXPECT_TRUE(t.Notes().empty());
  }
}

}  // namespace

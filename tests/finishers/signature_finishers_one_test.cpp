// Corin's axe, Gusk's flex and Tango Ace's dance, beat by beat, on both sides.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "finishers/default_finishers.h"
#include "finishers/signature_finishers.h"
#include "support/match_screens.h"
#include "support/test_console.h"

namespace {

// Must differ from kRightColor: ColorsOfRow tests the winner's colour first, so with equal values
// a loser's cell would read as "W" and no picture holding an "L" could match.
constexpr int kLeftColor = 12;
constexpr int kRightColor = 10;
// What the moves receive. They are floats because a move may scale them before it waits, and the
// expected ticks below are the whole numbers that come out.
constexpr float kKoPause = 100;
constexpr float kKoStep = 30;

// Expected waits, written as their own literals rather than computed from the floats above, so
// that a wrong scaling inside a move cannot shift the expectation along with it. The double step
// is 2 * 30 = 60; the swing is 24 because the fraction is dropped, where rounding would give 25.
constexpr long kPause = 100;
constexpr long kStep = 30;
constexpr long kDoubleStep = 60;
// 30 / 1.2 in single precision lies just below 25.
constexpr long kSwing = 24;

// The match screen as a winning hit and the knockout leave it for the finisher;
// the colour left current is the label's green.
void DrawStartScreen(Console& con, Winner winner) {
  DrawScreenAfterWinningHit(con, winner, kLeftColor, kRightColor, DeadLabel::kWith);
}

// The part of the screen the finishers draw on: rows 10-14, columns 25-54.
constexpr int kTopRow = 10;
// Index i of a picture row is screen column 25 + i. The last one, i = 29, is column 54, and a
// figure at indices 4-6 stands in columns 29-31.
constexpr int kLeftColumn = 25;
constexpr int kWidth = 30;

// One beat as the player sees it: the frame shown during its wait and that wait.
// A picture row is columns 25-54 of one row, "." (or a space inside a figure or
// a text) for a blank cell; the loser rows mark with "L" the cells still drawn in
// the loser's colour, and every other non-blank cell is in the winner's colour.
struct Beat {
  // Compared exactly, without tolerance, so a swing beat of 25 ticks instead of 24 fails.
  long ticks;
  // UTF-8 text, so the width of a row is counted in glyphs and not in bytes: with three figure
  // glyphs of 3 bytes each, a 30-cell row is 36 bytes long. The views point at string literals,
  // which live for the whole program, so a Beat owns nothing.
  std::array<std::string_view, 5> picture;
  // Plain ASCII with one byte per cell, which is why it can be indexed by cell number while the
  // picture cannot.
  std::array<std::string_view, 5> loser;
};

// The loser standing on the left, in columns 29-31.
constexpr std::array<std::string_view, 5> kLeftLoserStanding = {
    "..............................", "..............................",
    ".....LL.......................", "....LLL.......................",
    "....L L......................."};
// The loser standing on the right, in columns 49-51.
constexpr std::array<std::string_view, 5> kRightLoserStanding = {
    "..............................", "..............................",
    "........................LL....", "........................LLL...",
    "........................L L..."};

// Counts the bytes that start a character. In UTF-8 every further byte of a character has the form
// 10xxxxxx, which the mask 0xC0 turns into 0x80, so "☺" (E2 98 BA) counts once and an ASCII
// character counts once. An empty text gives 0. A combining mark would count as a cell of its own.
int CountGlyphs(std::string_view utf8) {
  int count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// Turns a picture row into the text expected from the screen. Working byte by byte cannot damage a
// glyph, since all bytes of a multi-byte UTF-8 character are 0x80 or above and "." is 0x2E. It
// does mean that a picture cannot show a real full stop: it would be taken for a blank cell.
std::string Blanked(std::string_view picture) {
  std::string text(picture);
  for (char& c : text) {
    if (c == '.') c = ' ';
  }
  return text;
}

// The colours of one row of the window: "." blank, "W" winner, "L" loser, "?" other.
std::string ColorsOfRow(const TextScreen& frame, int row, int winnerColor, int loserColor) {
  std::string colors;
  for (int column = kLeftColumn; column < kLeftColumn + kWidth; ++column) {
    const Cell& cell = frame.At(row, column);
    // Blank cells are sorted out before any colour is looked at: a space may keep the colour of
    // whatever was last drawn there, which the player cannot see.
    if (cell.code == ' ') {
      colors += '.';
    } else if (cell.color == winnerColor) {
      colors += 'W';
    } else if (cell.color == loserColor) {
      colors += 'L';
    } else {
      // ExpectedColors never yields "?", so a visible cell in a third colour always makes the
      // comparison fail.
      colors += '?';
    }
  }
  return colors;
}

// Merges a picture row and its loser row into the same notation that ColorsOfRow reads off the
// screen. `i` walks over bytes and `cell` over glyphs. For ".....☺╟" with ".....LL", byte 5 starts
// cell 5 and gives "L", bytes 6 and 7 are skipped, byte 8 starts cell 6 and gives "L" again. The
// loser row needs at least as many bytes as the picture has glyphs; ExpectBeats asserts both
// widths before it calls this.
std::string ExpectedColors(std::string_view picture, std::string_view loser) {
  std::string colors;
  std::size_t cell = 0;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    // Continuation bytes must be skipped before `cell` moves on, or every mark after the first "☺"
    // would be read from the wrong column.
    if ((static_cast<unsigned char>(picture[i]) & 0xC0) == 0x80) continue;
    const bool blank = picture[i] == '.' || picture[i] == ' ';
    // The blank test comes first, so an "L" under a blank cell has no effect.
    colors += blank ? '.' : (loser[cell] == 'L' ? 'L' : 'W');
    ++cell;
  }
  return colors;
}

// Compares the beats recorded from wait `first` on with the expected ones, and
// checks that no further wait follows.
void ExpectBeats(const TestConsole& t, const std::vector<Beat>& beats, int winnerColor,
                 int loserColor, std::size_t first = 0) {
  // Entry i of both lists belongs to the same wait: the frame is the screen as it stood when that
  // wait began, the ticks are its length.
  const auto frames = t.FramesBeforeWaits();
  const auto ticks = t.WaitTicks();
  // Equal sizes, not just enough entries, are what rules out a further wait. These two checks also
  // keep the indexing in the loop within bounds, because a failing ASSERT leaves this function at
  // once. It leaves only this function; the calling test goes on with its next line.
  ASSERT_EQ(frames.size(), first + beats.size());
  ASSERT_EQ(ticks.size(), first + beats.size());
  for (std::size_t i = 0; i < beats.size(); ++i) {
    // The number matches the "// 1", "// 2" comments in the lists and counts from `first`. With
    // first = 20, "beat 1" is the 21st wait of the move.
    SCOPED_TRACE("beat " + std::to_string(i + 1));
    const TextScreen& frame = frames[first + i];
    EXPECT_EQ(ticks[first + i], beats[i].ticks);
    for (int r = 0; r < 5; ++r) {
      const int row = kTopRow + r;
      SCOPED_TRACE("row " + std::to_string(row));
      // This and the next check test the expectation itself. A mistyped row is reported as such
      // instead of as a drawing error, and ExpectedColors is not reached with a loser row that is
      // too short.
      ASSERT_EQ(CountGlyphs(beats[i].picture[r]), kWidth) << "picture row of the wrong width";
      ASSERT_EQ(beats[i].loser[r].size(), static_cast<std::size_t>(kWidth));
      // Text and colours are compared separately, so a failure tells whether the wrong glyph was
      // drawn or the right glyph in the wrong colour. Both are EXPECTs, so the remaining rows and
      // beats are still reported.
      EXPECT_EQ(TextAt(frame, row, kLeftColumn, kWidth), Blanked(beats[i].picture[r]));
      EXPECT_EQ(ColorsOfRow(frame, row, winnerColor, loserColor),
                ExpectedColors(beats[i].picture[r], beats[i].loser[r]));
    }
  }
}

// Every cell outside rows 10-14, columns 25-54 is as the move found it.
void ExpectNothingElseChanged(const TextScreen& before, const TextScreen& after) {
  // Rows and columns count from 1, so both loops include their upper limit.
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      // The upper limits are exclusive: rows below 10 + 5 and columns below 25 + 30, that is up to
      // row 14 and column 54. The "LIFE DEAD" label in row 23 lies outside and is therefore
      // checked.
      const bool inWindow = row >= kTopRow && row < kTopRow + 5 && column >= kLeftColumn &&
                            column < kLeftColumn + kWidth;
      if (inWindow) continue;
      EXPECT_EQ(before.At(row, column), after.At(row, column))
          << "cell (" << row << ", " << column << ")";
    }
  }
}

using Move = void (*)(Console&, int, int, float, float);

// Runs a move on the start screen of its side; returns the screen it started from.
TextScreen RunMove(TestConsole& t, Winner winner, Move move) {
  // The order of the steps matters: draw, copy the screen, drop the recorded events, then play.
  // Afterwards `t` holds the events of the move alone.
  DrawStartScreen(t.con, winner);
  // A copy, since the move goes on drawing on the same screen. A reference would end up comparing
  // the final screen with itself.
  const TextScreen start = t.con.screen;
  // Without this, anything recorded while the start screen was drawn would stand before the first
  // beat and shift every index used by ExpectBeats and ExpectWalkUpFirst.
  t.ClearEvents();
  // Colours go in by side, left then right, whoever wins. The winner's side is fixed by the choice
  // of move, so `winner` and `move` have to agree.
  move(t.con, kLeftColor, kRightColor, kKoPause, kKoStep);
  return start;
}

// Guards the base of the other tests. If the shared start screen changes, this one fails too and
// points to the cause, while the move tests would only show odd leftovers in their first beats.
// Only the text is checked here; colours are covered by the beats.
TEST(FinisherStartScreen, ShowsTheWinnerInItsAttackPoseOverTheStandingLoser) {
  // The pictures below start from these frames.
  TestConsole right;
  DrawStartScreen(right.con, Winner::kRight);
  // The loser is on the left with its head in column 30. The winner's head is in column 50 and the
  // "╤" of its attack pose in column 48.
  EXPECT_EQ(TextAt(right.con.screen, 12, 25, 30), "     ☺╟                  ☺    ");
  EXPECT_EQ(TextAt(right.con.screen, 13, 25, 30), "    -|┘                ╤-|-   ");
  EXPECT_EQ(TextAt(right.con.screen, 14, 25, 30), "    / \\                 / \\   ");
  // The label stands on the loser's half: from column 1 when the right player wins, from column 40
  // when the left one does.
  EXPECT_EQ(TextAt(right.con.screen, 23, 1, 9), "LIFE DEAD");

  TestConsole left;
  DrawStartScreen(left.con, Winner::kLeft);
  // Not an exact mirror of the other side: the attack pose here reaches over two cells, "─╤" in
  // columns 31 and 32, and the loser's "╢" and "└" are in column 49.
  EXPECT_EQ(TextAt(left.con.screen, 12, 25, 30), "     ☺                  ╢☺    ");
  EXPECT_EQ(TextAt(left.con.screen, 13, 25, 30), "    -|─╤                └|-   ");
  EXPECT_EQ(TextAt(left.con.screen, 14, 25, 30), "    / \\                 / \\   ");
  EXPECT_EQ(TextAt(left.con.screen, 23, 40, 9), "LIFE DEAD");
}

// Gusk

TEST(GuskFlex, RightWinnerRaisesBothArmsOverABlockBody) {
  // A single beat of one plain step is expected, and the size check in ExpectBeats makes that the
  // whole move. In row 13 the pose "╤-|-" of columns 48-51 becomes "╤ ▓ ": both arms are blanked,
  // the body is replaced and column 48 stays as it was.
  TestConsole t;
  const TextScreen start = RunMove(t, Winner::kRight, GuskFinisherRight);
  // The loser is untouched; the "╤" of the attack pose stays beside the block body.
  // clang-format off
  ExpectBeats(t, {
    // 1
    {kStep,
     {"..............................",
      "..............................",
      R"(.....☺╟.................\☺/...)",
      "....-|┘................╤ ▓....",
      R"(..../ \................./ \...)"},
     kLeftLoserStanding},
  }, kRightColor, kLeftColor);
  // clang-format on
  ExpectNothingElseChanged(start, t.con.screen);
}

// Same beat for the other side. In row 13 "-|─╤" of columns 29-32 becomes " ▓ ╤", so the "─" in
// column 31 goes with the arms and only the "╤" in column 32 is left. The winner's colour is now
// passed as kLeftColor; swapping the last two arguments of ExpectBeats would turn every "W" into
// an "L".
TEST(GuskFlex, LeftWinnerRaisesBothArmsOverABlockBody) {
  TestConsole t;
  const TextScreen start = RunMove(t, Winner::kLeft, GuskFinisherLeft);
  // clang-format off
  ExpectBeats(t, {
    // 1
    {kStep,
     {"..............................",
      "..............................",
      R"(....\☺/.................╢☺....)",
      ".....▓ ╤................└|-...",
      R"(..../ \................./ \...)"},
     kRightLoserStanding},
  }, kLeftColor, kRightColor);
  // clang-format on
  ExpectNothingElseChanged(start, t.con.screen);
}

// Tango Ace

TEST(TangoAceDance, RightWinnerDancesCallsOutAndTheLoserSinksToItsHead) {
  // Beats 1-8 are the dance, beat 9 adds the call, and from beat 10 on the loser sinks while the
  // dance continues. Sinking moves the figure down a row at a time and cuts off what passes row
  // 14: rows 12-14 first, then head and body in rows 13-14, then "☺╟" in row 14, and from beat 13
  // only "☺". Unlike in Gusk's flex, the "╤" of the attack pose is gone from the first beat.
  TestConsole t;
  const TextScreen start = RunMove(t, Winner::kRight, TangoAceFinisherRight);
  // clang-format off
  ExpectBeats(t, {
    // 1
    {kDoubleStep,
     {"..............................",
      "..............................",
      R"(.....☺╟.................\☺....)",
      "....-|┘..................|-...",
      R"(..../ \................./ \...)"},
     kLeftLoserStanding},
    // 2
    {kDoubleStep,
     {"..............................",
      "..............................",
      ".....☺╟..................☺....",
      R"(....-|┘..................\-...)",
      R"(..../ \................./ \...)"},
     kLeftLoserStanding},
    // 3
    {kDoubleStep,
     {"..............................",
      "..............................",
      R"(.....☺╟.................\☺....)",
      "....-|┘..................|-...",
      R"(..../ \................./ \...)"},
     kLeftLoserStanding},
    // 4
    {kDoubleStep,
     {"..............................",
      "..............................",
      ".....☺╟..................☺....",
      R"(....-|┘..................\-...)",
      R"(..../ \................./ \...)"},
     kLeftLoserStanding},
    // 5
    {kDoubleStep,
     {"..............................",
      "..............................",
      R"(.....☺╟.................\☺....)",
      "....-|┘..................|-...",
      R"(..../ \................./ \...)"},
     kLeftLoserStanding},
    // 6
    {kDoubleStep,
     {"..............................",
      "..............................",
      R"(.....☺╟.................\☺/...)",
      "....-|┘..................|....",
      R"(..../ \................./ \...)"},
     kLeftLoserStanding},
    // 7
    {kDoubleStep,
     {"..............................",
      "..............................",
      ".....☺╟..................☺....",
      "....-|┘.................-|-...",
      R"(..../ \................./ \...)"},
     kLeftLoserStanding},
    // 8
    {kDoubleStep,
     {"..............................",
      "..............................",
      R"(.....☺╟.................\☺/...)",
      "....-|┘..................|....",
      R"(..../ \................./ \...)"},
     kLeftLoserStanding},
    // 9
    {kPause,
     {"..............................",
      ".....Dancing your life away!..",
      R"(.....☺╟.................\☺/...)",
      "....-|┘..................|....",
      R"(..../ \................./ \...)"},
     kLeftLoserStanding},
    // 10
    {kDoubleStep,
     {"..............................",
      ".....Dancing your life away!..",
      R"(........................\☺....)",
      ".....☺╟..................|-...",
      R"(....-|┘................./ \...)"},
     {"..............................",
      "..............................",
      "..............................",
      ".....LL.......................",
      "....LLL......................."}},
    // 11
    {kDoubleStep,
     {"..............................",
      ".....Dancing your life away!..",
      ".........................☺....",
      R"(.........................\-...)",
      R"(.....☺╟................./ \...)"},
     {"..............................",
      "..............................",
      "..............................",
      "..............................",
      ".....LL......................."}},
    // 12
    {kDoubleStep,
     {"..............................",
      ".....Dancing your life away!..",
      R"(........................\☺....)",
      ".........................|-...",
      R"(.....☺╟................./ \...)"},
     {"..............................",
      "..............................",
      "..............................",
      "..............................",
      ".....LL......................."}},
    // 13
    {kDoubleStep,
     {"..............................",
      ".....Dancing your life away!..",
      ".........................☺....",
      R"(.........................\-...)",
      R"(.....☺................../ \...)"},
     {"..............................",
      "..............................",
      "..............................",
      "..............................",
      ".....L........................"}},
    // 14
    {kDoubleStep,
     {"..............................",
      ".....Dancing your life away!..",
      R"(........................\☺/...)",
      ".........................|....",
      R"(.....☺................../ \...)"},
     {"..............................",
      "..............................",
      "..............................",
      "..............................",
      ".....L........................"}},
    // 15
    {kDoubleStep,
     {"..............................",
      ".....Dancing your life away!..",
      ".........................☺....",
      "........................-|-...",
      R"(.....☺................../ \...)"},
     {"..............................",
      "..............................",
      "..............................",
      "..............................",
      ".....L........................"}},
    // 16
    {kPause,
     {"..............................",
      ".....Dancing your life away!..",
      R"(........................\☺/...)",
      ".........................|....",
      R"(.....☺................../ \...)"},
     {"..............................",
      "..............................",
      "..............................",
      "..............................",
      ".....L........................"}},
  }, kRightColor, kLeftColor);
  // clang-format on
  EXPECT_EQ(t.TotalWaitTicks(), 14 * kDoubleStep + 2 * kPause);
  // The call still stands in row 11 when the move ends, which is allowed because columns 30-52 lie
  // inside the window.
  ExpectNothingElseChanged(start, t.con.screen);
}

// The order of beats differs from the right side. Beat 1 holds the untouched attack pose for a
// full pause, the call comes in beat 9 from column 25 instead of 30, the loser starts to sink in
// beat 11 instead of 10, and the last beat is a double step, not a pause. The total is still 14 *
// 60 + 2 * 100 = 1040 ticks. Keep the two lists separate; one cannot be derived from the other by
// mirroring.
TEST(TangoAceDance, LeftWinnerPausesFirstThenDancesCallsOutAndTheLoserSinks) {
  TestConsole t;
  const TextScreen start = RunMove(t, Winner::kLeft, TangoAceFinisherLeft);
  // clang-format off
  ExpectBeats(t, {
    // 1
    {kPause,
     {"..............................",
      "..............................",
      ".....☺..................╢☺....",
      "....-|─╤................└|-...",
      R"(..../ \................./ \...)"},
     kRightLoserStanding},
    // 2
    {kDoubleStep,
     {"..............................",
      "..............................",
      ".....☺/.................╢☺....",
      "....-|..................└|-...",
      R"(..../ \................./ \...)"},
     kRightLoserStanding},
    // 3
    {kDoubleStep,
     {"..............................",
      "..............................",
      ".....☺..................╢☺....",
      "....-/..................└|-...",
      R"(..../ \................./ \...)"},
     kRightLoserStanding},
    // 4
    {kDoubleStep,
     {"..............................",
      "..............................",
      ".....☺/.................╢☺....",
      "....-|..................└|-...",
      R"(..../ \................./ \...)"},
     kRightLoserStanding},
    // 5
    {kDoubleStep,
     {"..............................",
      "..............................",
      ".....☺..................╢☺....",
      "....-/..................└|-...",
      R"(..../ \................./ \...)"},
     kRightLoserStanding},
    // 6
    {kDoubleStep,
     {"..............................",
      "..............................",
      R"(....\☺/.................╢☺....)",
      ".....|..................└|-...",
      R"(..../ \................./ \...)"},
     kRightLoserStanding},
    // 7
    {kDoubleStep,
     {"..............................",
      "..............................",
      ".....☺..................╢☺....",
      "....-|-.................└|-...",
      R"(..../ \................./ \...)"},
     kRightLoserStanding},
    // 8
    {kDoubleStep,
     {"..............................",
      "..............................",
      R"(....\☺/.................╢☺....)",
      ".....|..................└|-...",
      R"(..../ \................./ \...)"},
     kRightLoserStanding},
    // 9
    {kPause,
     {"..............................",
      "Dancing your life away!.......",
      R"(....\☺/.................╢☺....)",
      ".....|..................└|-...",
      R"(..../ \................./ \...)"},
     kRightLoserStanding},
    // 10
    {kDoubleStep,
     {"..............................",
      "Dancing your life away!.......",
      ".....☺/.................╢☺....",
      "....-|..................└|-...",
      R"(..../ \................./ \...)"},
     kRightLoserStanding},
    // 11
    {kDoubleStep,
     {"..............................",
      "Dancing your life away!.......",
      ".....☺........................",
      "....-/..................╢☺....",
      R"(..../ \.................└|-...)"},
     {"..............................",
      "..............................",
      "..............................",
      "........................LL....",
      "........................LLL..."}},
    // 12
    {kDoubleStep,
     {"..............................",
      "Dancing your life away!.......",
      ".....☺/.......................",
      "....-|........................",
      R"(..../ \.................╢☺....)"},
     {"..............................",
      "..............................",
      "..............................",
      "..............................",
      "........................LL...."}},
    // 13
    {kDoubleStep,
     {"..............................",
      "Dancing your life away!.......",
      ".....☺........................",
      "....-/........................",
      R"(..../ \.................╢☺....)"},
     {"..............................",
      "..............................",
      "..............................",
      "..............................",
      "........................LL...."}},
    // 14
    {kDoubleStep,
     {"..............................",
      "Dancing your life away!.......",
      R"(....\☺/.......................)",
      ".....|........................",
      R"(..../ \.................╢☺....)"},
     {"..............................",
      "..............................",
      "..............................",
      "..............................",
      "........................LL...."}},
    // 15
    {kDoubleStep,
     {"..............................",
      "Dancing your life away!.......",
      ".....☺........................",
      "....-|-.......................",
      R"(..../ \..................☺....)"},
     {"..............................",
      "..............................",
      "..............................",
      "..............................",
      ".........................L...."}},
    // 16
    {kDoubleStep,
     {"..............................",
      "Dancing your life away!.......",
      R"(....\☺/.......................)",
      ".....|........................",
      R"(..../ \..................☺....)"},
     {"..............................",
      "..............................",
      "..............................",
      "..............................",
      ".........................L...."}},
  }, kLeftColor, kRightColor);
  // clang-format on
  // The same length as the right winner's dance, though its beats differ.
  EXPECT_EQ(t.TotalWaitTicks(), 14 * kDoubleStep + 2 * kPause);
  // Checked after the last beat, with the call and the loser's head still on the screen, both
  // inside the window.
  ExpectNothingElseChanged(start, t.con.screen);
}

// Corin

// The walk-up as the default finisher plays it alone from the same start.
TestConsole WalkUpAlone(Winner winner) {
  // A console of its own, so that the reference run and the run under test share neither screen
  // nor events.
  TestConsole alone;
  // Played through RunMove with the same colours, pause and step as the move under test; otherwise
  // neither frames nor waits could be compared one to one. The returned start screen is not needed
  // here.
  RunMove(alone, winner, winner == Winner::kRight ? DefaultFinisherRight : DefaultFinisherLeft);
  return alone;
}

// The move opens with the beats of the walk-up alone, frame for frame and wait for wait.
void ExpectWalkUpFirst(const TestConsole& t, const TestConsole& walkUp) {
  const auto frames = t.FramesBeforeWaits();
  const auto ticks = t.WaitTicks();
  const auto walkFrames = walkUp.FramesBeforeWaits();
  const auto walkTicks = walkUp.WaitTicks();
  // "At least" is enough here, since the move goes on after the walk-up; the exact number of waits
  // is checked by ExpectBeats. The check also keeps frames[i] within bounds.
  ASSERT_GE(frames.size(), walkFrames.size());
  for (std::size_t i = 0; i < walkFrames.size(); ++i) {
    SCOPED_TRACE("walk-up beat " + std::to_string(i + 1));
    // Compares whole screens and not just the window, so this part needs no pictures. A failure
    // prints no cells, only the beat number from the trace.
    EXPECT_TRUE(frames[i] == walkFrames[i]);
    EXPECT_EQ(ticks[i], walkTicks[i]);
  }
}

// The beats after the walk-up: shout, axe in hand, a flourish of the free arm, then the swing. The
// letters A, X and E are the axe head, and they turn with it: upright in column 36 (beat 2),
// slanted (7), flat overhead (8), slanted the other way (9), upright in column 30 (10). It lands
// on the loser's middle, so only the loser's cells in column 29 remain.
TEST(CorinAxe, RightWinnerWalksUpShoutsAndBringsTheAxeDownOnTheLoser) {
  const TestConsole walkUp = WalkUpAlone(Winner::kRight);
  // Pins the 20 that is passed to ExpectBeats as `first`. If the default finisher gains or loses a
  // beat, the test stops here instead of comparing every picture with the wrong frame.
  ASSERT_EQ(walkUp.WaitTicks().size(), 20u);

  TestConsole t;
  const TextScreen start = RunMove(t, Winner::kRight, CorinFinisherRight);
  // Covers waits 1-20; ExpectBeats takes over at index 20, so together they account for all 30
  // waits.
  ExpectWalkUpFirst(t, walkUp);
  // The move sets no colour: axe and shout come out in the winner's colour that
  // the walk-up left current, though the screen was in the dead label's green.
  // clang-format off
  ExpectBeats(t, {
    // 1
    {kPause,
     {"..............................",
      ".....Funkin' Golden Axe!......",
      ".....☺╟.☺.....................",
      "....-|┘-|-....................",
      R"(..../ \/ \..............╧.....)"},
     kLeftLoserStanding},
    // 2
    {kSwing,
     {"..............................",
      "..............................",
      ".....☺╟.☺  A..................",
      "....-|┘-|-=X..................",
      R"(..../ \/ \ E............╧.....)"},
     kLeftLoserStanding},
    // 3
    {kSwing,
     {"..............................",
      "..............................",
      R"(.....☺╟\☺  A..................)",
      "....-|┘.|-=X..................",
      R"(..../ \/ \ E............╧.....)"},
     kLeftLoserStanding},
    // 4
    {kSwing,
     {"..............................",
      "..............................",
      ".....☺╟.|  A..................",
      "....-|┘.|-=X..................",
      R"(..../ \/ \ E............╧.....)"},
     kLeftLoserStanding},
    // 5
    {kSwing,
     {"..............................",
      "..............................",
      ".....☺╟.☺/ A..................",
      "....-|┘.|-=X..................",
      R"(..../ \/ \ E............╧.....)"},
     kLeftLoserStanding},
    // 6
    {kSwing,
     {"..............................",
      "..............................",
      ".....☺╟.☺  A..................",
      "....-|┘.|==X..................",
      R"(..../ \/ \ E............╧.....)"},
     kLeftLoserStanding},
    // 7
    {kSwing,
     {".........A....................",
      "..........X...................",
      ".....☺╟.☺/ E..................",
      "....-|┘.|.....................",
      R"(..../ \/ \..............╧.....)"},
     kLeftLoserStanding},
    // 8
    {kSwing,
     {"..............................",
      ".......AXE....................",
      ".....☺╟.║.....................",
      "....-|┘.|.....................",
      R"(..../ \/ \..............╧.....)"},
     kLeftLoserStanding},
    // 9
    {kSwing,
     {".......E......................",
      "......X.......................",
      R"(.....A \☺.....................)",
      "....-...|.....................",
      R"(..../../ \..............╧.....)"},
     {"..............................",
      "..............................",
      "..............................",
      "....L.........................",
      "....L........................."}},
    // 10
    {kPause,
     {"..............................",
      "..............................",
      ".....E  ☺.....................",
      "....-X==|.....................",
      R"(..../A / \..............╧.....)"},
     {"..............................",
      "..............................",
      "..............................",
      "....L.........................",
      "....L........................."}},
  }, kRightColor, kLeftColor, 20);
  // clang-format on
  EXPECT_EQ(t.TotalWaitTicks(), 20 * kSwing + 2 * kPause + 8 * kSwing);
  // The shout is already gone by beat 2, and the axe at its highest reaches row 10, the top row of
  // the window.
  ExpectNothingElseChanged(start, t.con.screen);
}

// The walk-up is one beat shorter on this side, and one swing beat of standing still comes before
// the shout, so both sides take 30 waits and 28 * 24 + 2 * 100 = 872 ticks. The axe swings the
// other way and ends upright in column 50, leaving the loser's cells in column 51. The blow
// differs in detail: in beat 9 the loser's "╢" is already gone while its head still stands, and in
// beat 10 the "A" replaces the head.
TEST(CorinAxe, LeftWinnerWalksUpShoutsAndBringsTheAxeDownOnTheLoser) {
  const TestConsole walkUp = WalkUpAlone(Winner::kLeft);
  // 19 here and not 20; it has to agree with the last argument of ExpectBeats below.
  ASSERT_EQ(walkUp.WaitTicks().size(), 19u);

  TestConsole t;
  const TextScreen start = RunMove(t, Winner::kLeft, CorinFinisherLeft);
  ExpectWalkUpFirst(t, walkUp);
  // clang-format off
  ExpectBeats(t, {
    // 1
    {kSwing,
     {"..............................",
      "..............................",
      "......................☺.╢☺....",
      ".....................-|-└|-...",
      R"(......╧............../ \/ \...)"},
     kRightLoserStanding},
    // 2
    {kPause,
     {"..............................",
      "...........Funkin' Golden Axe!",
      "......................☺.╢☺....",
      ".....................-|-└|-...",
      R"(......╧............../ \/ \...)"},
     kRightLoserStanding},
    // 3
    {kSwing,
     {"..............................",
      "..............................",
      "...................A  ☺.╢☺....",
      "...................X=-|-└|-...",
      R"(......╧............E / \/ \...)"},
     kRightLoserStanding},
    // 4
    {kSwing,
     {"..............................",
      "..............................",
      "...................A  ☺/╢☺....",
      "...................X=-|.└|-...",
      R"(......╧............E / \/ \...)"},
     kRightLoserStanding},
    // 5
    {kSwing,
     {"..............................",
      "..............................",
      "...................A  |.╢☺....",
      "...................X=-|.└|-...",
      R"(......╧............E / \/ \...)"},
     kRightLoserStanding},
    // 6
    {kSwing,
     {"..............................",
      "..............................",
      R"(...................A \☺.╢☺....)",
      "...................X=-|.└|-...",
      R"(......╧............E / \/ \...)"},
     kRightLoserStanding},
    // 7
    {kSwing,
     {"..............................",
      "..............................",
      "...................A  ☺.╢☺....",
      "...................X==|.└|-...",
      R"(......╧............E / \/ \...)"},
     kRightLoserStanding},
    // 8
    {kSwing,
     {".....................A........",
      "....................X.........",
      R"(...................E \☺.╢☺....)",
      "......................|.└|-...",
      R"(......╧............../ \/ \...)"},
     kRightLoserStanding},
    // 9
    {kSwing,
     {".....................EXA......",
      "......................║.......",
      "......................║..☺....",
      "......................|.└|-...",
      R"(......╧............../ \/ \...)"},
     {"..............................",
      "..............................",
      ".........................L....",
      "........................LLL...",
      "........................L L..."}},
    // 10
    {kSwing,
     {"......................E.......",
      ".......................X......",
      "......................☺/ A....",
      "......................|.└|-...",
      R"(......╧............../ \/ \...)"},
     {"..............................",
      "..............................",
      "..............................",
      "........................LLL...",
      "........................L L..."}},
    // 11
    {kPause,
     {"..............................",
      "..............................",
      "......................☺  E....",
      "......................|==X-...",
      R"(......╧............../ \ A\...)"},
     {"..............................",
      "..............................",
      "..............................",
      "..........................L...",
      "..........................L..."}},
  }, kLeftColor, kRightColor, 19);
  // clang-format on
  EXPECT_EQ(t.TotalWaitTicks(), 19 * kSwing + 2 * kPause + 9 * kSwing);
  // The shout ends exactly at the window's edge: 19 characters from column 36 reach column 54. One
  // column further right would fail here.
  ExpectNothingElseChanged(start, t.con.screen);
}

}  // namespace

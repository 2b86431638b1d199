/*
 * Sets up the screen a finisher starts from, plays the finisher on it and checks what it showed.
 * PlayMove runs a set-up, keeps a copy of the screen and then calls the move; the checks take that
 * copy as the state before, and the console's recorded frames and waits as what happened.
 * ExpectBeats goes through those frames and hands each one to ExpectWindow, which compares a
 * rectangle of cells with a list of marks.
 */
#include "support/finisher_screen.h"

#include <optional>

#include "console/cp437.h"
#include "finishers/default_finishers.h"

namespace finisher_screen {

void RightWinnerScreen(TestConsole& t) {
  WinnerScreen(t, Winner::kRight);
}

void LeftWinnerScreen(TestConsole& t) {
  WinnerScreen(t, Winner::kLeft);
}

void WinnerScreen(TestConsole& t, Winner winner) {
  DrawScreenAfterWinningHit(t.con, winner, kLeftColor, kRightColor, DeadLabel::kWith);
  SetColor(t.con, 7);
  // Drops what the set-up recorded, so that the frames and waits counted later belong to the move
  // alone.
  t.ClearEvents();
}

// Lays the marks over a blank window in list order, so a later mark covers an earlier one, and
// compares the result with the screen. All four bounds are inclusive, and a visible glyph that no
// mark accounts for fails.
void ExpectWindow(const TextScreen& screen, int top, int bottom, int left, int right,
                  const std::vector<Mark>& marks) {
  const int width = right - left + 1;
  std::vector<std::string> rows(bottom - top + 1, std::string(width, ' '));
  // -1 marks a cell that no mark has coloured.
  std::vector<std::vector<int>> colors(bottom - top + 1, std::vector<int>(width, -1));
  for (const Mark& m : marks) {
    const std::optional<std::string> codes = Utf8ToCp437(m.text);
    ASSERT_TRUE(codes.has_value()) << m.text;
    // Keeps the writes below inside the rows built above. With right at 80, a text of four cells
    // may start in column 77 at the latest, as 77 + 4 - 1 = 80. A failed ASSERT leaves only this
    // function; the caller carries on.
    ASSERT_TRUE(m.row >= top && m.row <= bottom && m.column >= left &&
                m.column + static_cast<int>(codes->size()) - 1 <= right)
        << m.text;
    for (std::size_t i = 0; i < codes->size(); ++i) {
      rows[m.row - top][m.column - left + i] = (*codes)[i];
      colors[m.row - top][m.column - left + i] = m.color;
    }
  }
  for (int row = top; row <= bottom; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_EQ(TextAt(screen, row, left, width), Cp437ToUtf8(rows[row - top]));
    for (int column = left; column <= right; ++column) {
      if (screen.At(row, column).code == ' ') continue;
      EXPECT_EQ(ColorAt(screen, row, column), colors[row - top][column - left])
          << "column " << column;
    }
  }
}

void ExpectWindow(const TextScreen& screen, Window window, const std::vector<Mark>& marks) {
  ExpectWindow(screen, window.top, window.bottom, window.left, window.right, marks);
}

void ExpectSky(const TextScreen& screen, const TextScreen& before, const std::vector<Mark>& marks) {
  ExpectWindow(screen, 1, 14, 1, 80, marks);
  for (int row = 15; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      EXPECT_EQ(screen.At(row, column), before.At(row, column))
          << "row " << row << " column " << column;
    }
  }
}

// Says nothing about the cells inside the window; those need ExpectWindow.
void ExpectOnlyWindowChanged(const TextScreen& before, const TextScreen& after, Window window) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const bool inWindow = row >= window.top && row <= window.bottom && column >= window.left &&
                            column <= window.right;
      if (inWindow) continue;
      EXPECT_EQ(before.At(row, column), after.At(row, column))
          << "cell (" << row << ", " << column << ")";
    }
  }
}

// The first `first` frames are skipped but still counted, so a wait too many at the end fails as
// well. With first = 3 and two beats there must be five frames, and beats[0] is compared with
// frames[3].
void ExpectBeats(const TestConsole& t, Window window, const std::vector<ShownBeat>& beats,
                 std::size_t first) {
  const auto frames = t.FramesBeforeWaits();
  const auto ticks = t.WaitTicks();
  ASSERT_EQ(frames.size(), first + beats.size());
  ASSERT_EQ(ticks.size(), first + beats.size());
  for (std::size_t i = 0; i < beats.size(); ++i) {
    SCOPED_TRACE("beat " + std::to_string(i + 1));
    EXPECT_EQ(ticks[first + i], beats[i].ticks);
    ExpectWindow(frames[first + i], window, beats[i].marks);
  }
}

// The order counts: in ExpectWindow the marks of b go over those of a.
std::vector<Mark> Joined(std::vector<Mark> a, const std::vector<Mark>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TextScreen PlayMove(TestConsole& t, void (*setUp)(TestConsole&), Move move) {
  setUp(t);
  // Copied after the set-up and before the move, which draws on this same screen.
  const TextScreen start = t.con.screen;
  move(t.con, kLeftColor, kRightColor, kKoPause, kKoStep);
  return start;
}

TextScreen PlayMove(TestConsole& t, Winner winner, Move move) {
  return PlayMove(t, winner == Winner::kRight ? RightWinnerScreen : LeftWinnerScreen, move);
}

void AppendWaits(std::vector<long>& waits, int count, long ticks) {
  waits.insert(waits.end(), count, ticks);
}

// Records the default finisher of the winner's side by itself, as the reference for
// ExpectWalkUpFirst.
void PlayWalkUpAlone(TestConsole& alone, Winner winner) {
  PlayMove(alone, winner, winner == Winner::kRight ? DefaultFinisherRight : DefaultFinisherLeft);
}

// Compares only as many frames as the walk-up has, so the move may go on after it. The size check
// comes first because the loop indexes both recordings.
void ExpectWalkUpFirst(const TestConsole& t, const TestConsole& walkUp) {
  const auto frames = t.FramesBeforeWaits();
  const auto ticks = t.WaitTicks();
  const auto walkFrames = walkUp.FramesBeforeWaits();
  const auto walkTicks = walkUp.WaitTicks();
  ASSERT_GE(frames.size(), walkFrames.size());
  for (std::size_t i = 0; i < walkFrames.size(); ++i) {
    SCOPED_TRACE("walk-up beat " + std::to_string(i + 1));
    EXPECT_TRUE(frames[i] == walkFrames[i]);
    EXPECT_EQ(ticks[i], walkTicks[i]);
  }
}

}  // namespace finisher_screen

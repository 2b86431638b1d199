// The finisher tests' one fixture: the match screen as a finishing move finds
// it (the winner in its attack pose after its last hit, the loser standing, the
// dead label on the loser's life bar), the move played from it, and the checks
// of what the move shows, written as marks: texts at a place in one colour.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/match_screens.h"
#include "support/test_console.h"

namespace finisher_screen {

inline constexpr int kLeftColor = 12;
inline constexpr int kRightColor = 9;
// The "486" setting: every amount a move uses gives a different number of ticks.
inline constexpr float kKoPause = 50000;
inline constexpr float kKoStep = 10000;
inline constexpr long kPause = 50000;
inline constexpr long kStep = 10000;
inline constexpr long kHalfStep = 5000;
inline constexpr long kDoubleStep = 20000;
inline constexpr long kDefaultStep = 8333;  // koStep / 1.2, the walk-up's step and Corin's swing

// The left fighter is knocked out by the right fighter's hit.
void RightWinnerScreen(TestConsole& t);
// The right fighter is knocked out by the left fighter's hit.
void LeftWinnerScreen(TestConsole& t);
// The one of the two for `winner`.
void WinnerScreen(TestConsole& t, Winner winner);

// Text on the screen in one colour, as UTF-8; its blanks are checked as blanks.
struct Mark {
  int row;
  int column;
  std::string text;
  int color;
};

// Rows top..bottom, columns left..right of the screen.
struct Window {
  int top;
  int bottom;
  int left;
  int right;
};
// Where every finisher draws: rows 10-14, columns 25-54.
inline constexpr Window kMoveArea = {10, 14, 25, 54};

// The window holds exactly the marks and blanks elsewhere, each visible cell in
// its mark's colour.
void ExpectWindow(const TextScreen& screen, int top, int bottom, int left, int right,
                  const std::vector<Mark>& marks);
void ExpectWindow(const TextScreen& screen, Window window, const std::vector<Mark>& marks);

// Rows 1-14 hold exactly the marks and blanks elsewhere, each visible cell in
// its mark's colour; rows 15-25 (ground, names, scores, life bars) are as
// `before` had them.
void ExpectSky(const TextScreen& screen, const TextScreen& before, const std::vector<Mark>& marks);

// Every cell outside the window is as `before` had it.
void ExpectOnlyWindowChanged(const TextScreen& before, const TextScreen& after, Window window);

// One beat as the player sees it: the wait and what the window shows during it.
struct ShownBeat {
  long ticks;
  std::vector<Mark> marks;
};
// The beats recorded from wait `first` on are `beats` within the window, and no
// further wait follows.
void ExpectBeats(const TestConsole& t, Window window, const std::vector<ShownBeat>& beats,
                 std::size_t first = 0);

// The marks of both lists, `a`'s first.
std::vector<Mark> Joined(std::vector<Mark> a, const std::vector<Mark>& b);

// The loser standing as the winning hit left it: on the left in the right-winner
// pass, on the right in the left-winner pass.
// Defined here, not in the .cpp: the tests' own tables of marks are built from
// them before main, and a definition in another file might not be built yet.
inline const std::vector<Mark> kLeftLoser = {
    {12, 30, "☺╟", kLeftColor}, {13, 29, "-|┘", kLeftColor}, {14, 29, "/ \\", kLeftColor}};
inline const std::vector<Mark> kRightLoser = {
    {12, 49, "╢☺", kRightColor}, {13, 49, "└|-", kRightColor}, {14, 49, "/ \\", kRightColor}};

using Move = void (*)(Console&, int, int, float, float);

// Plays `move` from the screen `setUp` draws; returns that screen.
TextScreen PlayMove(TestConsole& t, void (*setUp)(TestConsole&), Move move);
TextScreen PlayMove(TestConsole& t, Winner winner, Move move);

// `count` copies of one wait, for wait lists.
void AppendWaits(std::vector<long>& waits, int count, long ticks);

// The walk-up as the winner's side's default finisher plays it alone from the
// same screen.
void PlayWalkUpAlone(TestConsole& alone, Winner winner);
// The move opens with the beats of the walk-up alone, frame for frame and wait for wait.
void ExpectWalkUpFirst(const TestConsole& t, const TestConsole& walkUp);

}  // namespace finisher_screen

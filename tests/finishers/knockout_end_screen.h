// The match screen as a finishing move finds it, and checks of the frames the
// move leaves: the winner in its attack pose after its last hit, the loser
// standing, the dead label on the loser's life bar.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "support/match_screens.h"
#include "support/test_console.h"

namespace knockout_screen {

inline constexpr int kLeftColor = 12;
inline constexpr int kRightColor = 9;
// The "486" setting: every amount a move uses gives a different number of ticks.
inline constexpr float kKoPause = 50000;
inline constexpr float kKoStep = 10000;
inline constexpr long kPause = 50000;
inline constexpr long kStep = 10000;
inline constexpr long kHalfStep = 5000;
inline constexpr long kDefaultStep = 8333;  // koStep / 1.2

// The left fighter is knocked out by the right fighter's hit.
inline void RightWinnerScreen(TestConsole& t) {
  DrawScreenAfterWinningHit(t.con, Winner::kRight, kLeftColor, kRightColor, DeadLabel::kWith);
  SetColor(t.con, 7);
  t.ClearEvents();
}

// The right fighter is knocked out by the left fighter's hit.
inline void LeftWinnerScreen(TestConsole& t) {
  DrawScreenAfterWinningHit(t.con, Winner::kLeft, kLeftColor, kRightColor, DeadLabel::kWith);
  SetColor(t.con, 7);
  t.ClearEvents();
}

// Text on the screen in one colour, as UTF-8; its blanks are checked as blanks.
struct Mark {
  int row;
  int column;
  std::string text;
  int color;
};

// The window rows top..bottom, columns left..right holds exactly the marks and
// blanks elsewhere, each visible cell in its mark's colour.
inline void ExpectWindow(const TextScreen& screen, int top, int bottom, int left, int right,
                         const std::vector<Mark>& marks) {
  const int width = right - left + 1;
  std::vector<std::string> rows(bottom - top + 1, std::string(width, ' '));
  std::vector<std::vector<int>> colors(bottom - top + 1, std::vector<int>(width, -1));
  for (const Mark& m : marks) {
    const std::optional<std::string> codes = Utf8ToCp437(m.text);
    ASSERT_TRUE(codes.has_value()) << m.text;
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

// Rows 1-14 hold exactly the marks and blanks elsewhere, each visible cell in
// its mark's colour; rows 15-25 (ground, names, scores, life bars) are as
// `before` had them.
inline void ExpectSky(const TextScreen& screen, const TextScreen& before,
                      const std::vector<Mark>& marks) {
  ExpectWindow(screen, 1, 14, 1, 80, marks);
  for (int row = 15; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      EXPECT_EQ(screen.At(row, column), before.At(row, column))
          << "row " << row << " column " << column;
    }
  }
}

// The marks of both lists, `a`'s first.
inline std::vector<Mark> Joined(std::vector<Mark> a, const std::vector<Mark>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The loser standing as the winning hit left it: on the left in the right-winner
// pass, on the right in the left-winner pass.
inline const std::vector<Mark> kLeftLoser = {
    {12, 30, "☺╟", kLeftColor}, {13, 29, "-|┘", kLeftColor}, {14, 29, "/ \\", kLeftColor}};
inline const std::vector<Mark> kRightLoser = {
    {12, 49, "╢☺", kRightColor}, {13, 49, "└|-", kRightColor}, {14, 49, "/ \\", kRightColor}};

using Move = void (*)(Console&, int, int, float, float);

// Plays `move` from the screen `setUp` draws; returns that screen.
inline TextScreen PlayMove(TestConsole& t, void (*setUp)(TestConsole&), Move move) {
  setUp(t);
  const TextScreen start = t.con.screen;
  move(t.con, kLeftColor, kRightColor, kKoPause, kKoStep);
  return start;
}

// `count` copies of one wait, for wait lists.
inline void AppendWaits(std::vector<long>& waits, int count, long ticks) {
  waits.insert(waits.end(), count, ticks);
}

}  // namespace knockout_screen

// Tibbo's karate when Tibbo wins on the left: the walk-up, the line, the stances
// in side view, the jump and the strike over the loser's figure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finishers/signature_finishers.h"
#include "support/finisher_screen.h"

namespace {
using namespace finisher_screen;

constexpr int kWalkBeats = 19;

// gtest builds a new fixture for each TEST_F, so every test plays the whole finisher afresh. In
// frames, indexes 0 to 18 are the walk and 19 to 29 the eleven beats from the line to the strike.
class TibboFinisherLeftWinner : public ::testing::Test {
 protected:
  void SetUp() override {
    LeftWinnerScreen(t);
    // Copied before the finisher runs, because the finisher draws into t.con.screen itself; a
    // later copy would already hold the finished scene.
    before = t.con.screen;
    TibboFinisherLeft(t.con, kLeftColor, kRightColor, kKoPause, kKoStep);
    frames = t.FramesBeforeWaits();
  }
  TestConsole t;
  TextScreen before;
  std::vector<TextScreen> frames;
};

TEST_F(TibboFinisherLeftWinner, EndsWithTheStrikeAndCrackOnTheGroundRow) {
  ExpectSky(t.con.screen, before,
            {{11, 49, "☺", kLeftColor},
             {12, 49, "|-", kLeftColor},
             {13, 49, "|", kLeftColor},
             {13, 51, "-", kRightColor},
             {14, 31, "╧", kLeftColor},
             {14, 45, "Crack!", kLeftColor},
             {14, 51, "\\", kRightColor}});
}

TEST_F(TibboFinisherLeftWinner, WalksUpFirstThenPacesItsStancesAndHoldsTheStrike) {
  std::vector<long> waits;
  AppendWaits(waits, kWalkBeats, kDefaultStep);
  waits.push_back(kPause);  // the line
  // Beats 2 to 10 of the stance table, from side on to the jump. The strike then takes the triple
  // pause, which makes 19 + 1 + 9 + 1 = 30 waits.
  AppendWaits(waits, 9, kStep);
  waits.push_back(3 * kPause);
  EXPECT_EQ(t.WaitTicks(), waits);
}

TEST_F(TibboFinisherLeftWinner, TheLineFillsRowElevenFromColumn25To61) {
  const TextScreen& frame = frames[kWalkBeats];
  EXPECT_EQ(TextAt(frame, 11, 25, 37), "I know karate and have a paper route!");
  EXPECT_EQ(ColorAt(frame, 11, 25), kLeftColor);
  EXPECT_EQ(ColorAt(frame, 11, 61), kLeftColor);
}

TEST_F(TibboFinisherLeftWinner, StancesInSideViewBesideTheLoser) {
  // Rows 11-14, columns 45-51, after each beat from the line on. The loser's
  // figure stands in columns 49-51 and Tibbo's kicks and strike reach into it.
  const std::vector<std::vector<std::string>> beats = {
      {"ve a pa", "  ☺ ╢☺ ", " -|-└|-", " / \\/ \\"},  // 1: the line
      {"ve a pa", "   ☺╢☺ ", "   |└|-", "   |/ \\"},   // 2: side on
      {"ve a pa", "   ☺╢☺ ", "   |└|-", "   |\\ \\"},
      {"ve a pa", "   ☺╢☺ ", "   |└|-", "   |  \\"},
      {"ve a pa", "   ☺╢☺ ", "   |-|-", "   |  \\"},
      {"ve a pa", "   ☺╢☺ ", "   | |-", "  /|  \\"},
      {"ve a pa", "   ☺╢☺ ", "  -| |-", "   |  \\"},
      {"ve a pa", "  \\☺╢☺ ", "   | |-", "   |  \\"},
      {"ve a pa", "   |╢☺ ", "   | |-", "   |  \\"},
      {"   ☺/  ", "   | ☺ ", "   | |-", "      \\"},  // 10: the jump
      {"    ☺  ", "    |- ", "    | -", "Crack!\\"},  // 11: the strike
  };
  // 19 + 11 = 30 frames. This has to be an ASSERT, since the loop indexes frames without a bounds
  // check.
  ASSERT_EQ(frames.size(), kWalkBeats + beats.size());
  for (std::size_t b = 0; b < beats.size(); ++b) {
    SCOPED_TRACE("beat " + std::to_string(b + 1));
    const TextScreen& frame = frames[kWalkBeats + b];
    for (int row = 11; row <= 14; ++row) {
      EXPECT_EQ(TextAt(frame, row, 45, 7), beats[b][row - 11]) << "row " << row;
      // Colour is checked only up to column 48; from 49 on, glyphs of both fighters can share the
      // cells.
      for (int column = 45; column <= 48; ++column) {
        if (frame.At(row, column).code != ' ') {
          EXPECT_EQ(ColorAt(frame, row, column), kLeftColor)
              << "row " << row << " column " << column;
        }
      }
    }
  }
}

TEST_F(TibboFinisherLeftWinner, TheJumpClearsTheLineAndTheGroundRow) {
  const TextScreen& jump = frames[kWalkBeats + 9];
  // 23 blanks from column 25 put the head in column 48 and the "/" in 49; 12 more blanks reach
  // column 61, where the line ended.
  EXPECT_EQ(TextAt(jump, 11, 25, 37), std::string(23, ' ') + "☺/" + std::string(12, ' '));
  // Stops at column 49 because the loser's leg still stands in column 51.
  EXPECT_EQ(TextAt(jump, 14, 45, 5), "     ");
}

}  // namespace

// Kip's disc: the three throws, the gun, the fourth throw and the rolling head
// on the right; the arc, the power smash and the dash on the left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finishers/signature_finishers.h"
#include "support/finisher_screen.h"

namespace {
using namespace finisher_screen;

// The columns from..to of one row that hold anything but a blank.
std::vector<int> Filled(const TextScreen& screen, int row, int from, int to) {
  // Both ends count, so a single blank row segment gives an empty list, and exact comparison with
  // a one-element list proves that nothing else stands in the range.
  std::vector<int> columns;
  for (int column = from; column <= to; ++column) {
    // Only the character code decides; a blank left behind in some colour still counts as empty.
    if (screen.At(row, column).code != ' ') columns.push_back(column);
  }
  return columns;
}

// The waits of Kip on the right: the first pause, three throws, the gun, the
// fourth throw and the head's roll.
std::vector<long> RightWaits() {
  // The order matters as much as the values: the frame constants below are positions in this list,
  // so adding or moving a wait here shifts them.
  std::vector<long> waits = {kPause};
  for (int n = 0; n < 3; ++n) {
    AppendWaits(waits, 4, kStep);       // the wind-up
    AppendWaits(waits, 16, kHalfStep);  // the flight along row 13
  }
  waits.push_back(kPause);            // the gun
  AppendWaits(waits, 4, kStep);       // the wind-up
  AppendWaits(waits, 16, kHalfStep);  // the flight along row 12
  AppendWaits(waits, 4, kStep);       // the head rolls
  waits.push_back(kPause);            // on the ground
  return waits;
}

// Where each wait of Kip's right-side move begins in the list of frames.
constexpr int kFirstWindUp = 1;
// Four wind-up waits plus sixteen flight waits, so throw n (from 0) begins at frame 1 + 20n: 1, 21
// and 41.
constexpr int kThrowLength = 20;
// The first frame after three throws: 1 + 3 * 20.
constexpr int kGunBeat = 61;
constexpr int kLastWindUp = 62;
// Four wind-up frames after 62; the sixteen flight frames are 66 to 81.
constexpr int kHeadFlight = 66;
// 66 + 16. Five frames remain from here, 82 to 86: four rolling steps and the closing pause.
constexpr int kHeadRoll = 82;

// The waits of Kip on the left, 61 in all. The constants after this function index the same
// sequence and have to change together with it.
std::vector<long> LeftWaits() {
  std::vector<long> waits = {kPause, kPause, kPause};
  AppendWaits(waits, 3, 2 * kStep);   // the wind-up
  AppendWaits(waits, 2, kStep);       // the throw
  AppendWaits(waits, 17, kStep);      // the arc
  AppendWaits(waits, 2, kPause);      // "Ouch" twice
  AppendWaits(waits, 10, kStep);      // the disc turns beside the head
  AppendWaits(waits, 6, kStep);       // the power smash
  // Kept apart from the run because the dash first shows in column 33, touching nothing, and the
  // fourteen waits that follow start at column 34.
  waits.push_back(kHalfStep);         // the dash appears
  AppendWaits(waits, 14, kHalfStep);  // the dash runs
  AppendWaits(waits, 2, kStep);       // the loser falls
  waits.push_back(2 * kPause);        // "Damn, your awesome!"
  return waits;
}

// Three pauses and three wind-up beats take frames 0 to 5, so the two throw beats are 6 and 7.
constexpr int kLastThrowBeat = 7;
constexpr int kArc = 8;
// 8 + 17 arc steps + 2 cries. The disc turns in frames 27 to 36, and the body moves only from
// kSmash + 10.
constexpr int kSmash = 27;
// 27 + 10 turns + 6 smash poses.
constexpr int kDashAppears = 43;
constexpr int kDashRuns = 44;
// 44 + 14. Frame 58 shows the fall, 59 the loser lying and 60 the last line.
constexpr int kLoserFalls = 58;

// Checks the outcome and the whole pacing of each side; the fixtures below look at the frames in
// between.
TEST(KipFinisher, EndFramesOnBothSides) {
  struct Case {
    std::string name;
    void (*setUp)(TestConsole&);
    Move move;
    // The complete content of rows 1 to 14: a visible cell that no mark covers fails the case, so
    // leftovers such as the disc on the ground must be listed.
    std::vector<Mark> end;
    std::vector<long> waits;
  };
  const std::vector<Case> cases = {
      {"right winner: the loser's head lies on the ground, the gun beside its feet",
       RightWinnerScreen,
       KipFinisherRight,
       {{11, 30, "Well, um, no you aren't!", kRightColor},
        {12, 50, "☺", kRightColor},
        {13, 29, "-|-", kLeftColor},
        {13, 48, "\\-|-", kRightColor},
        {14, 27, "☺", kLeftColor},
        {14, 29, "/ \\╤", kLeftColor},
        {14, 48, "╤/ \\", kRightColor}},
       RightWaits()},
      {"left winner: the loser lies flat and admits it",
       LeftWinnerScreen,
       KipFinisherLeft,
       {{12, 30, "☺", kLeftColor},
        {13, 29, "-|-", kLeftColor},
        {13, 35, "Damn, your awesome!", kRightColor},
        {14, 29, "/ \\", kLeftColor},
        {14, 50, "==|o", kRightColor}},
       LeftWaits()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestConsole t;
    // The screen returned is the one from before the move, which ExpectSky needs to show that rows
    // 15 to 25 did not change.
    const TextScreen before = PlayMove(t, c.setUp, c.move);
    ExpectSky(t.con.screen, before, c.end);
    EXPECT_EQ(t.WaitTicks(), c.waits);
  }
}

// Plays the whole right-side move anew for each test and keeps one screen per wait, so tests can
// address a moment by its frame number.
class KipFinisherRightWinner : public ::testing::Test {
 protected:
  void SetUp() override {
    RightWinnerScreen(t);
    KipFinisherRight(t.con, kLeftColor, kRightColor, kKoPause, kKoStep);
    frames = t.FramesBeforeWaits();
    // A fatal failure in SetUp makes gtest skip the test body, so a move with too few waits cannot
    // lead to indexing past the end of frames.
    ASSERT_EQ(frames.size(), RightWaits().size());
  }
  TestConsole t;
  std::vector<TextScreen> frames;
};

// Frame 0 is compared with a second, unplayed screen, over all 25 rows and 80 columns and cell by
// cell rather than as text, so a change of colour counts too.
TEST_F(KipFinisherRightWinner, WaitsAPauseBeforeWritingAnything) {
  TestConsole fresh;
  RightWinnerScreen(fresh);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      EXPECT_EQ(frames[0].At(row, column), fresh.con.screen.At(row, column))
          << "row " << row << " column " << column;
    }
  }
}

TEST_F(KipFinisherRightWinner, WindsUpBeforeEachThrow) {
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE("throw " + std::to_string(n + 1));
    // For the second throw this is 1 + 20 = 21, and its four poses are frames 21 to 24.
    const int first = kFirstWindUp + n * kThrowLength;
    EXPECT_EQ(TextAt(frames[first], 13, 48, 4), " -|-");
    EXPECT_EQ(TextAt(frames[first + 1], 13, 48, 4), "  -=");
    EXPECT_EQ(TextAt(frames[first + 2], 13, 48, 4), "  =-");
    EXPECT_EQ(TextAt(frames[first + 3], 13, 48, 4), " =|-");
  }
  // The fourth wind-up ends in the same pose as the others, but its flight shows an arm in column
  // 48, a cell that stays blank during the first three flights.
  EXPECT_EQ(TextAt(frames[kLastWindUp + 3], 13, 48, 4), " =|-");
  EXPECT_EQ(TextAt(frames[kHeadFlight], 13, 48, 4), "\\-|-");
}

TEST_F(KipFinisherRightWinner, TheDashFliesFromColumn47ToColumn32AndStopsShortOfTheLoser) {
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE("throw " + std::to_string(n + 1));
    // Skips the four wind-up frames: the flights start at frames 5, 25 and 45.
    const int flight = kFirstWindUp + n * kThrowLength + 4;
    for (int step = 0; step < 16; ++step) {
      const TextScreen& frame = frames[flight + step];
      // Step 0 gives column 47 and step 15 gives column 32, right beside the loser's arm in column
      // 31.
      const int dash = 47 - step;
      // The range includes column 48, so this rules out both a trail behind the dash and a
      // throwing arm still on show.
      EXPECT_EQ(Filled(frame, 13, 32, 48), std::vector<int>{dash}) << "step " << step;
      EXPECT_EQ(TextAt(frame, 13, dash, 1), "-");
      EXPECT_EQ(ColorAt(frame, 13, dash), kRightColor);
      EXPECT_EQ(TextAt(frame, 13, 29, 3), "-|┘");
      EXPECT_EQ(ColorAt(frame, 13, 29), kLeftColor);
    }
    // Gone before the next wait; after the third throw the loser's gun fills column 32.
    const TextScreen& after = frames[flight + 16];
    // Starts at column 33 because for the third throw this frame is 45 + 16 = 61, the gun beat,
    // when column 32 is filled again.
    EXPECT_EQ(Filled(after, 13, 33, 48), std::vector<int>{});
    EXPECT_EQ(TextAt(after, 13, 32, 1), n < 2 ? " " : "╤");
  }
  // The fourth throw flies at head height, past Kip's own head in column 50.
  for (int step = 0; step < 16; ++step) {
    // Stopping at column 48 keeps Kip's head out of the list, and starting at 32 keeps out the
    // loser's.
    EXPECT_EQ(Filled(frames[kHeadFlight + step], 12, 32, 48), std::vector<int>{47 - step});
  }
  // By this frame the head is in column 29, so the range can take in column 31 as well.
  EXPECT_EQ(Filled(frames[kHeadRoll], 12, 31, 48), std::vector<int>{});
}

TEST_F(KipFinisherRightWinner, RowElevenIsWrittenOverButNeverCleared) {
  struct Line {
    int frame;
    std::string text;  // columns 30-53
  };
  const std::vector<Line> lines = {
      {kFirstWindUp, "     Let's play Frisbee!"},
      {kFirstWindUp + kThrowLength, "Ouch Let's play Frisbee!"},
      {kFirstWindUp + 2 * kThrowLength, "Damn Let's play Frisbee!"},
      {kGunBeat, "I am gonna shoot you!ee!"},
      {kLastWindUp, "Well, um, no you aren't!"},
  };
  for (const Line& line : lines) {
    SCOPED_TRACE(line.text);
    const TextScreen& frame = frames[line.frame];
    EXPECT_EQ(TextAt(frame, 11, 30, 24), line.text);
    // With the 24 columns compared above, these two ranges cover the rest of the row.
    EXPECT_EQ(Filled(frame, 11, 1, 29), std::vector<int>{});
    EXPECT_EQ(Filled(frame, 11, 54, 80), std::vector<int>{});
  }
  // The loser's cries in its colour, Kip's words in Kip's.
  EXPECT_EQ(ColorAt(frames[kFirstWindUp + kThrowLength], 11, 30), kLeftColor);
  EXPECT_EQ(ColorAt(frames[kFirstWindUp + kThrowLength], 11, 35), kRightColor);
  // Column 50 holds the loser's "!" and column 51 the first leftover "e", so the colour changes
  // between them.
  EXPECT_EQ(ColorAt(frames[kGunBeat], 11, 50), kLeftColor);
  EXPECT_EQ(ColorAt(frames[kGunBeat], 11, 51), kRightColor);
  EXPECT_EQ(ColorAt(frames[kLastWindUp], 11, 30), kRightColor);
}

TEST_F(KipFinisherRightWinner, TheGunStandsReadyAfterTheThirdThrow) {
  const TextScreen& frame = frames[kGunBeat];
  // The loser's raised hand beside its head, in column 31 of the starting screen, has to be gone
  // once the gun is out.
  EXPECT_EQ(TextAt(frame, 12, 29, 3), " ☺ ");
  EXPECT_EQ(TextAt(frame, 13, 29, 4), "-|-╤");
  EXPECT_EQ(ColorAt(frame, 13, 32), kLeftColor);
}

TEST_F(KipFinisherRightWinner, KipsGroundedDiscStaysToTheEnd) {
  // Starts at frame 1, since frame 0 is still the untouched knockout screen.
  for (std::size_t i = kFirstWindUp; i < frames.size(); ++i) {
    EXPECT_EQ(TextAt(frames[i], 14, 48, 1), "╤") << "frame " << i;
    EXPECT_EQ(ColorAt(frames[i], 14, 48), kRightColor) << "frame " << i;
  }
}

TEST_F(KipFinisherRightWinner, TheHeadRollsLeftAndDownToTheGround) {
  struct Roll {
    int row;
    int column;
  };
  // One position for each frame from 82 to 86; the last is held for the closing pause.
  const std::vector<Roll> rolls = {{12, 29}, {12, 28}, {12, 27}, {13, 27}, {14, 27}};
  for (std::size_t i = 0; i < rolls.size(); ++i) {
    SCOPED_TRACE("roll " + std::to_string(i));
    const TextScreen& frame = frames[kHeadRoll + i];
    int heads = 0;
    for (int row = 12; row <= 14; ++row) {
      // Code 1 is "☺" in code page 437. Counting heads over the whole area catches one left behind
      // at an earlier position; Kip's own head in column 50 lies outside.
      for (int column = 24; column <= 33; ++column) heads += frame.At(row, column).code == 1;
    }
    EXPECT_EQ(heads, 1);
    EXPECT_EQ(TextAt(frame, rolls[i].row, rolls[i].column, 1), "☺");
    EXPECT_EQ(ColorAt(frame, rolls[i].row, rolls[i].column), kLeftColor);
    // The gun drops to the ground row with the first roll.
    EXPECT_EQ(TextAt(frame, 13, 29, 4), "-|- ");
    EXPECT_EQ(TextAt(frame, 14, 29, 4), "/ \\╤");
  }
}

// The counterpart for the left-side move, with the same one screen per wait.
class KipFinisherLeftWinner : public ::testing::Test {
 protected:
  void SetUp() override {
    LeftWinnerScreen(t);
    KipFinisherLeft(t.con, kLeftColor, kRightColor, kKoPause, kKoStep);
    frames = t.FramesBeforeWaits();
    // Guards the frame constants of the left side: 61 frames are expected, with 60 as the last
    // index.
    ASSERT_EQ(frames.size(), LeftWaits().size());
  }
  TestConsole t;
  std::vector<TextScreen> frames;
};

TEST_F(KipFinisherLeftWinner, TheOfferIsRefusedAndTheDiscThrownAnyway) {
  EXPECT_EQ(TextAt(frames[0], 11, 29, 22), "Do you play frisbee?  ");
  EXPECT_EQ(ColorAt(frames[0], 11, 29), kLeftColor);
  // The first beat stands Kip up again but leaves the disc held out in column 32.
  EXPECT_EQ(TextAt(frames[0], 12, 29, 4), " ☺  ");
  EXPECT_EQ(TextAt(frames[0], 13, 29, 4), "-|-╤");
  // The 22 columns run from 29 to 50, so the leading blanks also prove that the question was
  // cleared before the answer in columns 49 and 50.
  EXPECT_EQ(TextAt(frames[1], 11, 29, 22), "                    No");
  EXPECT_EQ(ColorAt(frames[1], 11, 49), kRightColor);
  EXPECT_EQ(TextAt(frames[2], 11, 29, 22), "Ok, catch!            ");
  EXPECT_EQ(ColorAt(frames[2], 11, 29), kLeftColor);
  EXPECT_EQ(TextAt(frames[3], 13, 29, 5), "-|-  ");
  // The disc is one step below and left of (10, 34), where the arc begins in the next frame.
  EXPECT_EQ(TextAt(frames[kLastThrowBeat], 11, 33, 1), "/");
}

TEST_F(KipFinisherLeftWinner, TheDiscFliesInAnArcOntoTheLosersHead) {
  struct Cell {
    int row;
    int column;
    const char* glyph;
  };
  // Four steps up to row 7, nine level ones to column 46 and four down: 17 cells for the 17 arc
  // waits.
  const std::vector<Cell> arc = {
      {10, 34, "/"}, {9, 35, "/"},  {8, 36, "/"},  {7, 37, "/"},   {7, 38, "-"},  {7, 39, "-"},
      {7, 40, "-"},  {7, 41, "-"},  {7, 42, "-"},  {7, 43, "-"},   {7, 44, "-"},  {7, 45, "-"},
      {7, 46, "-"},  {8, 47, "\\"}, {9, 48, "\\"}, {10, 49, "\\"}, {11, 50, "\\"}};
  for (std::size_t i = 0; i < arc.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i + 1));
    const TextScreen& frame = frames[kArc + i];
    int filled = 0;
    // Row 11 is included, so the count of one also requires that "Ok, catch!" has been wiped
    // before the disc flies.
    for (int row = 7; row <= 11; ++row) filled += Filled(frame, row, 29, 53).size();
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(TextAt(frame, arc[i].row, arc[i].column, 1), arc[i].glyph);
    EXPECT_EQ(ColorAt(frame, arc[i].row, arc[i].column), kLeftColor);
  }
  // The loser's "Ouch" covers the disc.
  EXPECT_EQ(TextAt(frames[kArc + 17], 11, 48, 4), "Ouch");
  // Column 50 is where the disc landed; it now holds the "c" of "Ouch" in the loser's colour.
  EXPECT_EQ(ColorAt(frames[kArc + 17], 11, 50), kRightColor);
}

TEST_F(KipFinisherLeftWinner, ThePowerSmashTurnsTheDiscFiveTimes) {
  std::string turns;
  // Joining the ten frames into one string checks the order as well as the glyphs: two frames make
  // one full turn.
  for (int i = 0; i < 10; ++i) turns += TextAt(frames[kSmash + i], 12, 31, 1);
  EXPECT_EQ(turns, "O|O|O|O|O|");
  EXPECT_EQ(TextAt(frames[kSmash], 11, 29, 24), "Now for the power smash!");
  // The line starts in column 29, so its twentieth character, the "m", falls in column 48, where
  // "Ouch" began.
  EXPECT_EQ(TextAt(frames[kSmash], 11, 48, 4), "mash");  // "Ouch" is gone under the line
  EXPECT_EQ(TextAt(frames[kSmash + 10], 11, 29, 24), std::string(24, ' '));
  EXPECT_EQ(TextAt(frames[kSmash + 10], 12, 30, 3), "\\  ");
}

TEST_F(KipFinisherLeftWinner, KipWindsUpThrowsAndSmashesPoseByPose) {
  // Rows 12-14, columns 29-33 (Kip's figure and its reach) after each beat that moves it.
  struct Pose {
    int frame;
    // Five characters each, for columns 29 to 33; the padding blanks are compared too, so a
    // remnant of an earlier pose fails.
    std::string head, body, legs;
  };
  // Frames 29 to 36 are left out because the disc there just repeats its two glyphs, which the
  // test of the turns follows.
  const std::vector<Pose> poses = {
      {3, " ☺   ", "-|-  ", "/ \\  "},  // the disc put away
      {4, " ☺   ", "-|\\  ", "/ \\ \\"},
      {5, " ☺   ", "-|-- ", "/ \\  "},
      {6, " ☺ / ", "-|/  ", "/ \\  "},
      {kLastThrowBeat, " ☺   ", "-|-  ", "/ \\  "},  // the disc is off, at (11, 33)
      {kSmash, " ☺O  ", "-|┘  ", "/ \\  "},
      {kSmash + 1, " ☺|  ", "-|┘  ", "/ \\  "},
      {kSmash + 10, " \\   ", "-|┘  ", "/ \\  "},  // the smash: head down
      {kSmash + 11, " ☺   ", "---  ", "/ \\  "},
      {kSmash + 12, " ☺   ", "-|┐  ", "//\\  "},
      {kSmash + 13, " ☺   ", "-|┐  ", "/ |  "},
      {kSmash + 14, " ☺   ", "-|\\  ", "/ \\\\ "},
      {kSmash + 15, " ☺   ", "-|-- ", "/ \\  "},
      {kDashAppears, " ☺   ", "-|- -", "/ \\  "},
      {kDashRuns, " ☺   ", "-|-  ", "/ \\  "},
  };
  for (const Pose& pose : poses) {
    SCOPED_TRACE("frame " + std::to_string(pose.frame));
    const TextScreen& frame = frames[pose.frame];
    EXPECT_EQ(TextAt(frame, 12, 29, 5), pose.head);
    EXPECT_EQ(TextAt(frame, 13, 29, 5), pose.body);
    EXPECT_EQ(TextAt(frame, 14, 29, 5), pose.legs);
    for (int row = 12; row <= 14; ++row) {
      for (int column = 29; column <= 33; ++column) {
        // A blank has no visible colour, so only filled cells are held to Kip's.
        if (frame.At(row, column).code == ' ') continue;
        EXPECT_EQ(ColorAt(frame, row, column), kLeftColor) << "row " << row << " column " << column;
      }
    }
  }
}

TEST_F(KipFinisherLeftWinner, TheDashRunsFromColumn33ToColumn48WithFourteenWaits) {
  EXPECT_EQ(Filled(frames[kDashAppears], 13, 32, 48), std::vector<int>{33});
  // Frames 44 to 57 show columns 34 to 47; together with column 33 before them and 48 after them
  // the dash takes sixteen positions.
  for (int step = 0; step < 14; ++step) {
    const TextScreen& frame = frames[kDashRuns + step];
    EXPECT_EQ(Filled(frame, 13, 32, 48), std::vector<int>{34 + step}) << "step " << step;
    EXPECT_EQ(ColorAt(frame, 13, 34 + step), kLeftColor);
  }
  // Its last step shows only together with the loser's fall.
  const TextScreen& fall = frames[kLoserFalls];
  EXPECT_EQ(Filled(fall, 13, 32, 48), std::vector<int>{48});
  // The head, in column 50 while the loser stood, is now an "o" in column 52.
  EXPECT_EQ(TextAt(fall, 12, 49, 4), "  |o");
  EXPECT_EQ(TextAt(fall, 13, 49, 3), "_/-");
  EXPECT_EQ(TextAt(fall, 14, 49, 3), " \\ ");
}

TEST_F(KipFinisherLeftWinner, TheLosersLineCoversItsOwnRaisedArm) {
  const TextScreen& lying = frames[kLoserFalls + 1];
  // The raised arm is in column 51 of row 13, and column 48 is blank again, so the dash is gone.
  EXPECT_EQ(TextAt(lying, 13, 48, 5), "   | ");
  EXPECT_EQ(TextAt(lying, 14, 49, 5), " ==+o");
  const TextScreen& last = frames.back();
  // "Damn, your awesome!" starts in column 35, which puts its seventeenth character, the "m", in
  // column 51 over the arm.
  EXPECT_EQ(TextAt(last, 13, 51, 1), "m");
  EXPECT_EQ(ColorAt(last, 13, 51), kRightColor);
  // The "+" in column 52 has become "|" between the two frames, while the rest of the body keeps
  // its place.
  EXPECT_EQ(TextAt(last, 14, 49, 5), " ==|o");
}

}  // namespace

// The two knockouts. They share their frame (dead label, hand-over, last words,
// victory pose); each side has its own three generic endings.
#include "match/knockouts.h"

#include <array>
#include <span>
#include <string_view>

#include "console/delay.h"
#include "finishers/finisher_dispatch.h"
#include "stage/beats.h"
#include "stage/text_room.h"

namespace {

// The rolls 0 to 50 (51 of the 100) hand the match to the winner's finisher,
// the others to the loser's last words and a generic knockout.
constexpr int kHighestFinisherRoll = 50;
// The ending roll: below 30 the fall, 30 to 59 the lost head, 60 and above the collapse.
constexpr int kFirstHeadRoll = 30;
constexpr int kFirstCollapseRoll = 60;

// clang-format off

// The left loser topples over backwards and lies on row 14, head "o" in column 26.
constexpr Beat kLeftToppleBeats[] = {
    {{{12, 30, Blanks(2)}, {12, 29, "☺"_cp}, {13, 29, Blanks(3)}, {13, 29, "|-"_cp}, {14, 29, Blanks(3)}, {14, 29, "|\\"_cp}}, Wait::kStep},
    {{{12, 29, " "_cp}, {12, 28, "☺"_cp}, {13, 29, Blanks(2)}, {13, 29, "\\"_cp}, {14, 29, Blanks(2)}, {14, 29, " \\"_cp}}, Wait::kStep},
    {{{12, 28, " "_cp}, {14, 26, "o"_cp}, {13, 29, " "_cp}, {14, 29, Blanks(2)}, {14, 27, "|=="_cp}}, Wait::kPause},
};

// The right loser topples over the other way: "==|" in columns 51-53, head "o" in column 54.
constexpr Beat kRightToppleBeats[] = {
    {{{12, 49, Blanks(2)}, {12, 51, "☺"_cp}, {13, 49, Blanks(3)}, {13, 50, "-|"_cp}, {14, 49, Blanks(3)}, {14, 50, "/|"_cp}}, Wait::kStep},
    {{{12, 51, " "_cp}, {12, 52, "☺"_cp}, {13, 50, Blanks(2)}, {13, 51, "/"_cp}, {14, 50, Blanks(2)}, {14, 50, "/"_cp}}, Wait::kStep},
    {{{12, 52, " "_cp}, {14, 54, "o"_cp}, {13, 51, " "_cp}, {14, 50, Blanks(2)}, {14, 51, "==|"_cp}}, Wait::kPause},
};

// The left loser's head leaves the body standing: beat 1, then it rises row by
// row (below), then it bursts into a star that widens once and vanishes.
constexpr Beat kLeftHeadOffBeat =
    {{{11, 30, "☺"_cp}, {12, 30, " ╟"_cp}, {13, 29, "-|┘"_cp}, {14, 29, "/ \\"_cp}}, Wait::kStep};
constexpr Beat kLeftStarBeats[] = {
    {{{4, 29, "\\|/"_cp}, {5, 29, "-*-"_cp}, {6, 29, "/|\\"_cp}}, Wait::kStep},
    {{{4, 29, Blanks(3)}, {5, 29, Blanks(3)}, {6, 29, Blanks(3)}, {3, 28, "\\ | /"_cp}, {5, 28, "-   -"_cp}, {7, 28, "/ | \\"_cp}}, Wait::kStep},
    {{{3, 28, Blanks(5)}, {5, 28, Blanks(5)}, {7, 28, Blanks(5)}}, Wait::kPause},
};

// The right loser's head flies up to row 9 while the body falls into a heap on
// row 14; the head drops back and lands in column 50, in front of the heap.
constexpr Beat kRightHeadDropBeats[] = {
    {{{11, 50, "☺"_cp}, {12, 49, "╢ "_cp}, {13, 49, "└|-"_cp}, {14, 49, "/ \\"_cp}}, Wait::kStep},
    {{{11, 50, " "_cp}, {10, 50, "☺"_cp}, {12, 49, "   \\"_cp}, {13, 49, "--/ \\"_cp}, {14, 49, " / "_cp}}, Wait::kStep},
    {{{10, 50, " "_cp}, {9, 50, "☺"_cp}, {12, 49, Blanks(4)}, {13, 49, "  __    "_cp}, {14, 49, "  __|-|"_cp}}, Wait::kStep},
    {{{9, 50, " "_cp}, {10, 50, "☺"_cp}, {13, 49, Blanks(8)}, {14, 49, "  ==--+"_cp}}, Wait::kStep},
    {{{10, 50, " "_cp}, {11, 50, "☺"_cp}, {14, 49, "  ==--+"_cp}}, Wait::kStep},
    {{{11, 50, " "_cp}, {12, 50, "☺"_cp}, {14, 49, "  ==--+"_cp}}, Wait::kStep},
    {{{12, 50, " "_cp}, {13, 50, "☺"_cp}, {14, 49, "  ==--+"_cp}}, Wait::kStep},
    {{{13, 50, " "_cp}, {14, 50, "☺==--+"_cp}}, Wait::kPause},
};

// The left loser's body is pushed back to the left while head and legs stay,
// then it sinks and lies flat along row 14 in columns 26-32, head in column 30.
constexpr Beat kLeftSinkBeats[] = {
    {{{12, 30, "☺╟"_cp}, {13, 29, "-|┘"_cp}, {14, 29, "/ \\"_cp}}, Wait::kStep},
    {{{12, 30, "☺╟"_cp}, {13, 28, "-|┘ "_cp}, {14, 29, "/ \\"_cp}}, Wait::kStep},
    {{{12, 30, "☺╟"_cp}, {13, 27, "-|┘  "_cp}, {14, 29, "/ \\"_cp}}, Wait::kStep},
    {{{12, 30, "☺╟"_cp}, {13, 26, "-|┘   "_cp}, {14, 29, "/ \\"_cp}}, Wait::kStep},
    {{{12, 30, "☺╟"_cp}, {13, 26, Blanks(6)}, {14, 26, "-|┘/ \\"_cp}}, Wait::kStep},
    {{{12, 30, Blanks(2)}, {13, 26, "    ☺ ╟"_cp}, {14, 26, "-|-/ \\"_cp}}, Wait::kStep},
    {{{13, 26, Blanks(7)}, {14, 26, "-|-/☺\\╟"_cp}}, Wait::kStep},
    {{{14, 26, "_\\__☺__"_cp}}, Wait::kStep},
    {{{14, 26, "____☺__"_cp}}, Wait::kPause},
};

// The right loser's arms and legs spread wider beat by beat until it lies flat
// along row 14 in columns 41-59, head in column 50.
constexpr Beat kRightSpreadBeats[] = {
    {{{12, 49, " ☺"_cp}, {13, 48, "- | -"_cp}, {14, 48, "/   \\"_cp}}, Wait::kStep},
    {{{12, 50, "☺"_cp}, {13, 47, "-  |  -"_cp}, {14, 47, "/     \\"_cp}}, Wait::kStep},
    {{{13, 46, "-   |   -"_cp}, {14, 47, "_     _"_cp}}, Wait::kStep},
    {{{13, 45, "/         \\"_cp}, {14, 47, "_  |  _"_cp}}, Wait::kStep},
    {{{12, 50, " "_cp}, {13, 45, "     ☺     "_cp}, {14, 44, "/  _  /  _  \\"_cp}}, Wait::kStep},
    {{{13, 45, Blanks(11)}, {14, 43, "|   _  ☺  _   |"_cp}}, Wait::kStep},
    {{{14, 42, "\\    _  ☺  _    /"_cp}}, Wait::kStep},
    {{{14, 41, "_     _  ☺  _     _"_cp}}, Wait::kPause},
};

// clang-format on

void PlayLeftHeadRise(Console& con, Pace pace) {
  PlayBeat(con, kLeftHeadOffBeat, pace);
  // Beats 2-7: the head rises from row 10 to row 5, one row a beat.
  for (int row = 10; row >= 5; --row) {
    PlayBeat(con, {{{row, 30, "☺"_cp}, {row + 1, 30, " "_cp}}, Wait::kStep}, pace);
  }
  PlayBeats(con, kLeftStarBeats, pace);
}

void PlayRightHeadDrop(Console& con, Pace pace) {
  PlayBeats(con, kRightHeadDropBeats, pace);
}

// Where one side's knockout draws and what it plays: the loser's side.
struct KnockoutSide {
  Write lifeLabel;  // in the loser's colour
  Write deadLabel;  // in green
  int (*quoteColumn)(int length);
  int mouthColumn;                   // the "|" under the last words
  std::array<Write, 2> victoryPose;  // the winner's, in the winner's colour
  int wipeWidth;                     // the blanks on row 10 from kQuoteWipeColumn
  std::span<const Beat> fall;
  void (*loseHead)(Console& con, Pace pace);
  std::span<const Beat> collapse;
};

// The left loser's last words start above its head, in column 29.
int LeftQuoteColumn(int) {
  return kLeftQuoteColumn;
}

// The right loser's last words end in column 58, above the loser. Words too
// long for that start at the left edge instead and run off past column 80.
int RightQuoteColumn(int length) {
  return length > kRightQuoteEnd ? 1 : kRightQuoteEnd + 1 - length;
}

constexpr KnockoutSide kLeftLoser = {
    {23, 1, "LIFE"_cp},
    {23, 5, " DEAD"_cp},
    LeftQuoteColumn,
    30,
    {{{12, 49, "\\☺/"_cp}, {13, 48, "  | "_cp}}},
    kLeftQuoteWipe,
    kLeftToppleBeats,
    PlayLeftHeadRise,
    kLeftSinkBeats,
};

constexpr KnockoutSide kRightLoser = {
    {23, 40, "LIFE"_cp},
    {23, 45, "DEAD"_cp},
    RightQuoteColumn,
    50,
    {{{12, 29, "\\☺/"_cp}, {13, 29, " |  "_cp}}},
    kRightQuoteWipe,
    kRightToppleBeats,
    PlayRightHeadDrop,
    kRightSpreadBeats,
};

void KnockOut(Console& con, const KnockoutSide& side, Pace pace, const std::string& quote,
              int loserColor, int winnerColor, const std::string& winnerName, float leftLife,
              float rightLife, int leftColor, int rightColor) {
  SetColor(con, loserColor);
  PrintAt(con, {side.lifeLabel});
  SetColor(con, 2);
  PrintAt(con, {side.deadLabel});

  ReseedFromClock(con);
  if (NextRandomBelow(con, 100) <= kHighestFinisherRoll) {
    PlayFinisher(con, winnerName, leftLife, rightLife, leftColor, rightColor, pace.pause,
                 pace.step);
    return;
  }

  ReseedFromClock(con);
  SetColor(con, loserColor);
  PrintAt(con, 10, side.quoteColumn(static_cast<int>(quote.size())), quote);
  PrintAt(con, 11, side.mouthColumn, "|"_cp);
  SetColor(con, winnerColor);
  PrintAt(con, {side.victoryPose[0], side.victoryPose[1]});
  Delay(con, pace.pause * 1.5f);
  SetColor(con, loserColor);
  PrintAt(con, 10, kQuoteWipeColumn, Blanks(side.wipeWidth));
  PrintAt(con, 11, side.mouthColumn, " "_cp);

  // Each ending plays in the loser's colour, current since the wipe.
  const int ending = NextRandomBelow(con, 100);
  if (ending < kFirstHeadRoll) {
    PlayBeats(con, side.fall, pace);
  } else if (ending < kFirstCollapseRoll) {
    side.loseHead(con, pace);
  } else {
    PlayBeats(con, side.collapse, pace);
  }
}

}  // namespace

void KnockOutLeft(Console& con, float koPause, float koStep, const std::string& leftQuote,
                  int leftColor, int rightColor, float leftLife, float rightLife,
                  const std::string& rightName) {
  KnockOut(con, kLeftLoser, {koStep, koPause}, leftQuote, leftColor, rightColor, rightName,
           leftLife, rightLife, leftColor, rightColor);
}

void KnockOutRight(Console& con, float koPause, float koStep, const std::string& rightQuote,
                   int leftColor, int rightColor, float leftLife, float rightLife,
                   const std::string& leftName) {
  KnockOut(con, kRightLoser, {koStep, koPause}, rightQuote, rightColor, leftColor, leftName,
           leftLife, rightLife, leftColor, rightColor);
}

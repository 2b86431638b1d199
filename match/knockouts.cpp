// The two knockouts. They share their frame (dead label, hand-over, last words,
// victory pose); each side has its own three generic endings.
#include "match/knockouts.h"

#include <cmath>
#include <span>
#include <string_view>

#include "console/delay.h"
#include "finishers/finisher_dispatch.h"
#include "stage/beat_writes.h"

namespace {

enum class Wait { kStep, kPause };
// The longest beat makes six writes; the unused places stay empty (row 0).
struct Beat {
  Write writes[6];
  Wait wait;
};

void PrintAt(Console& con, int row, int column, std::string_view text) {
  SetCursor(con, row, column);
  PrintText(con, text);
}

void PlayBeat(Console& con, const Beat& beat, float koPause, float koStep) {
  for (const Write& write : beat.writes) {
    if (write.row != 0) PrintAt(con, write.row, write.column, write.text);
  }
  Delay(con, beat.wait == Wait::kStep ? koStep : koPause);
}

void PlayBeats(Console& con, std::span<const Beat> beats, float koPause, float koStep) {
  for (const Beat& beat : beats) PlayBeat(con, beat, koPause, koStep);
}

int DrawPercent(Console& con) {
  return static_cast<int>(std::floor(NextRandom(con) * 100));
}

// Draws above this hand the match to the generic knockout; 51 of the 100 go to the finisher.
constexpr int kFinisherDraws = 50;
// The sequence draw: below 30 the fall, 30 to 59 the lost head, 60 and above the collapse.
constexpr int kFirstHeadDraw = 30;
constexpr int kFirstCollapseDraw = 60;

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

void PlayLeftHeadRise(Console& con, float koPause, float koStep) {
  PlayBeat(con, kLeftHeadOffBeat, koPause, koStep);
  // Beats 2-7: the head rises from row 10 to row 5, one row a beat.
  for (int row = 10; row >= 5; --row) {
    PlayBeat(con, {{{row, 30, "☺"_cp}, {row + 1, 30, " "_cp}}, Wait::kStep}, koPause, koStep);
  }
  PlayBeats(con, kLeftStarBeats, koPause, koStep);
}

void DrawRightVictoryPose(Console& con) {
  PrintAt(con, 12, 49, "\\☺/"_cp);
  PrintAt(con, 13, 48, "  | "_cp);
}

void DrawLeftVictoryPose(Console& con) {
  PrintAt(con, 12, 29, "\\☺/"_cp);
  PrintAt(con, 13, 29, " |  "_cp);
}

}  // namespace

void KnockOutLeft(Console& con, float koPause, float koStep, const std::string& leftQuote,
                  int leftColor, int rightColor, float leftLife, float rightLife,
                  const std::string& rightName) {
  SetColor(con, leftColor);
  PrintAt(con, 23, 1, "LIFE"_cp);
  SetColor(con, 2);
  PrintAt(con, 23, 5, " DEAD"_cp);

  ReseedFromClock(con);
  if (DrawPercent(con) <= kFinisherDraws) {
    PlayFinisher(con, rightName, leftLife, rightLife, leftColor, rightColor, koPause, koStep);
    return;
  }

  ReseedFromClock(con);
  SetColor(con, leftColor);
  PrintAt(con, 10, 29, leftQuote);
  PrintAt(con, 11, 30, "|"_cp);
  SetColor(con, rightColor);
  DrawRightVictoryPose(con);
  Delay(con, koPause * 1.5f);
  SetColor(con, leftColor);
  PrintAt(con, 10, 22, Blanks(39));
  PrintAt(con, 11, 30, " "_cp);

  const int k = DrawPercent(con);
  if (k < kFirstHeadDraw) {
    PlayBeats(con, kLeftToppleBeats, koPause, koStep);
  } else if (k < kFirstCollapseDraw) {
    SetColor(con, leftColor);
    PlayLeftHeadRise(con, koPause, koStep);
  } else {
    SetColor(con, leftColor);
    PlayBeats(con, kLeftSinkBeats, koPause, koStep);
  }
}

void KnockOutRight(Console& con, float koPause, float koStep, const std::string& rightQuote,
                   int leftColor, int rightColor, float leftLife, float rightLife,
                   const std::string& leftName) {
  SetColor(con, rightColor);
  PrintAt(con, 23, 40, "LIFE"_cp);
  SetColor(con, 2);
  PrintAt(con, 23, 45, "DEAD"_cp);

  ReseedFromClock(con);
  if (DrawPercent(con) <= kFinisherDraws) {
    PlayFinisher(con, leftName, leftLife, rightLife, leftColor, rightColor, koPause, koStep);
    return;
  }

  ReseedFromClock(con);
  SetColor(con, rightColor);
  // The last words end in column 58, above the loser. Words too long for that
  // start at the left edge instead and run off past column 80.
  const int length = static_cast<int>(rightQuote.size());
  PrintAt(con, 10, length > 58 ? 1 : 59 - length, rightQuote);
  PrintAt(con, 11, 50, "|"_cp);
  SetColor(con, leftColor);
  DrawLeftVictoryPose(con);
  Delay(con, koPause * 1.5f);
  SetColor(con, rightColor);
  PrintAt(con, 10, 22, Blanks(38));
  PrintAt(con, 11, 50, " "_cp);

  const int k = DrawPercent(con);
  if (k < kFirstHeadDraw) {
    PlayBeats(con, kRightToppleBeats, koPause, koStep);
  } else if (k < kFirstCollapseDraw) {
    SetColor(con, rightColor);
    PlayBeats(con, kRightHeadDropBeats, koPause, koStep);
  } else {
    SetColor(con, rightColor);
    PlayBeats(con, kRightSpreadBeats, koPause, koStep);
  }
}

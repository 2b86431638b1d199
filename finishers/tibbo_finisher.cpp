// Tibbo's karate, when Tibbo wins on the left: after walking up to the loser it
// turns side on, runs through its stances, kicks and strokes, then jumps and strikes.
#include "finishers/default_finishers.h"
#include "finishers/signature_finishers.h"
#include "stage/beats.h"

void TibboFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  const int winner = leftColor;
  DefaultFinisherLeft(con, leftColor, rightColor, koPause, koStep);

  SetColor(con, winner);
  PlayBeat(con, {{11, 25, "I know karate and have a paper route!"_cp}}, koPause);

  // Side on, in column 48.
  PlayBeat(con, {{12, 47, " ☺"_cp}, {13, 45, "   |"_cp}, {14, 45, "   |"_cp}}, koStep);
  PlayBeat(con, {{13, 45, "   |"_cp}, {14, 45, "   |\\"_cp}}, koStep);
  PlayBeat(con, {{13, 45, "   |"_cp}, {14, 45, "   | "_cp}}, koStep);
  PlayBeat(con, {{13, 45, "   |-"_cp}, {14, 45, "   | "_cp}}, koStep);
  PlayBeat(con, {{13, 45, "   | "_cp}, {14, 45, "  /| "_cp}}, koStep);
  PlayBeat(con, {{13, 45, "  -| "_cp}, {14, 45, "   | "_cp}}, koStep);
  PlayBeat(con, {{12, 47, "\\☺"_cp}, {13, 45, "   | "_cp}, {14, 45, "   | "_cp}}, koStep);
  PlayBeat(con, {{12, 47, " |"_cp}, {13, 45, "   | "_cp}, {14, 45, "   | "_cp}}, koStep);

  // The jump, one row up, and the strike.
  PlayBeat(con,
           {{11, 25, Blanks(37)},
            {11, 47, " ☺/"_cp},
            {12, 45, "   | "_cp},
            {13, 45, "   | "_cp},
            {14, 45, Blanks(5)}},
           koStep);
  PlayBeat(con,
           {{11, 48, " ☺ "_cp}, {12, 46, "   |-"_cp}, {13, 46, "   | "_cp}, {14, 45, "Crack!"_cp}},
           koPause * 3.0f);
}

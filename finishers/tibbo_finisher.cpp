// Tibbo's karate, when Tibbo wins on the left: after walking up to the loser it
// turns side on, runs through its stances, kicks and strokes, then jumps and strikes.
#include "console/delay.h"
#include "finishers/default_finishers.h"
#include "finishers/signature_finishers.h"
#include "stage/beat_writes.h"

void TibboFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  const int winner = leftColor;
  DefaultFinisherLeft(con, leftColor, rightColor, koPause, koStep);

  SetColor(con, winner);
  Draw(con, {{11, 25, "I know karate and have a paper route!"_cp}});
  Delay(con, koPause);

  // Side on, in column 48.
  Draw(con, {{12, 47, " ☺"_cp}, {13, 45, "   |"_cp}, {14, 45, "   |"_cp}});
  Delay(con, koStep);
  Draw(con, {{13, 45, "   |"_cp}, {14, 45, "   |\\"_cp}});
  Delay(con, koStep);
  Draw(con, {{13, 45, "   |"_cp}, {14, 45, "   | "_cp}});
  Delay(con, koStep);
  Draw(con, {{13, 45, "   |-"_cp}, {14, 45, "   | "_cp}});
  Delay(con, koStep);
  Draw(con, {{13, 45, "   | "_cp}, {14, 45, "  /| "_cp}});
  Delay(con, koStep);
  Draw(con, {{13, 45, "  -| "_cp}, {14, 45, "   | "_cp}});
  Delay(con, koStep);
  Draw(con, {{12, 47, "\\☺"_cp}, {13, 45, "   | "_cp}, {14, 45, "   | "_cp}});
  Delay(con, koStep);
  Draw(con, {{12, 47, " |"_cp}, {13, 45, "   | "_cp}, {14, 45, "   | "_cp}});
  Delay(con, koStep);

  // The jump, one row up, and the strike.
  Draw(con, {{11, 25, Blanks(37)},
             {11, 47, " ☺/"_cp},
             {12, 45, "   | "_cp},
             {13, 45, "   | "_cp},
             {14, 45, Blanks(5)}});
  Delay(con, koStep);
  Draw(con,
       {{11, 48, " ☺ "_cp}, {12, 46, "   |-"_cp}, {13, 46, "   | "_cp}, {14, 45, "Crack!"_cp}});
  Delay(con, koPause * 3.0f);
}

// Corin's axe: after the default finisher has walked Corin up to the loser, Corin
// shouts, swings an axe of the letters A, X and E over its head and brings it down
// on the loser's head, where it stays standing.
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/delay.h"
#include "finishers/default_finishers.h"
#include "finishers/signature_finishers.h"

namespace {
struct Write {
  int row;
  int column;
  std::string_view text;
};

void Draw(Console& con, std::initializer_list<Write> writes) {
  for (const Write& write : writes) {
    SetCursor(con, write.row, write.column);
    PrintText(con, write.text);
  }
}

std::string Blanks(int count) {
  return RepeatCode(" "_cp, count);
}
}  // namespace

void CorinFinisherRight(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  // Corin draws on in the colour the walk-up left current: its own.
  DefaultFinisherRight(con, leftColor, rightColor, koPause, koStep);

  Draw(con, {{11, 30, "Funkin' Golden Axe!"_cp}});
  Delay(con, koPause);

  Draw(con,
       {{11, 30, Blanks(19)}, {12, 33, "☺  A"_cp}, {13, 32, "-|-=X"_cp}, {14, 32, "/ \\ E"_cp}});
  Delay(con, koStep / 1.2f);

  Draw(con, {{12, 32, "\\☺  A"_cp}, {13, 32, " |-=X"_cp}, {14, 32, "/ \\ E"_cp}});
  Delay(con, koStep / 1.2f);

  Draw(con, {{12, 32, " |  A"_cp}, {13, 32, " |-=X"_cp}, {14, 32, "/ \\ E"_cp}});
  Delay(con, koStep / 1.2f);

  Draw(con, {{12, 32, " ☺/ A"_cp}, {13, 32, " |-=X"_cp}, {14, 32, "/ \\ E"_cp}});
  Delay(con, koStep / 1.2f);

  Draw(con, {{12, 32, " ☺  A"_cp}, {13, 32, " |==X"_cp}, {14, 32, "/ \\ E"_cp}});
  Delay(con, koStep / 1.2f);

  // The axe lifted on a slant.
  Draw(con, {{10, 32, "  A  "_cp},
             {11, 32, "   X "_cp},
             {12, 32, " ☺/ E"_cp},
             {13, 32, " |   "_cp},
             {14, 32, "/ \\  "_cp}});
  Delay(con, koStep / 1.2f);

  // Flat over the head.
  Draw(con, {{10, 32, Blanks(5)},
             {11, 32, "AXE  "_cp},
             {12, 32, " ║   "_cp},
             {13, 32, " |   "_cp},
             {14, 32, "/ \\  "_cp}});
  Delay(con, koStep / 1.2f);

  // Coming down on the loser's head.
  Draw(con, {{10, 30, "  E    "_cp},
             {11, 30, " X     "_cp},
             {12, 30, "A \\☺   "_cp},
             {13, 30, "   |   "_cp},
             {14, 30, "  / \\  "_cp}});
  Delay(con, koStep / 1.2f);

  Draw(con, {{10, 30, Blanks(7)},
             {11, 30, Blanks(7)},
             {12, 30, "E  ☺   "_cp},
             {13, 30, "X==|   "_cp},
             {14, 30, "A / \\  "_cp}});
  Delay(con, koPause);
}

void CorinFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  DefaultFinisherLeft(con, leftColor, rightColor, koPause, koStep);

  SetColor(con, leftColor);
  Draw(con, {{12, 46, " ☺"_cp}, {13, 45, " -|-"_cp}, {14, 45, " / \\"_cp}});
  Delay(con, koStep / 1.2f);

  Draw(con, {{11, 36, "Funkin' Golden Axe!"_cp}});
  Delay(con, koPause);

  Draw(con,
       {{11, 36, Blanks(19)}, {12, 44, "A  ☺"_cp}, {13, 44, "X=-|-"_cp}, {14, 44, "E / \\"_cp}});
  Delay(con, koStep / 1.2f);

  Draw(con, {{12, 44, "A  ☺/"_cp}, {13, 44, "X=-| "_cp}, {14, 44, "E / \\"_cp}});
  Delay(con, koStep / 1.2f);

  Draw(con, {{12, 44, "A  | "_cp}, {13, 44, "X=-| "_cp}, {14, 44, "E / \\"_cp}});
  Delay(con, koStep / 1.2f);

  Draw(con, {{12, 44, "A \\☺ "_cp}, {13, 44, "X=-| "_cp}, {14, 44, "E / \\"_cp}});
  Delay(con, koStep / 1.2f);

  Draw(con, {{12, 44, "A  ☺ "_cp}, {13, 44, "X==| "_cp}, {14, 44, "E / \\"_cp}});
  Delay(con, koStep / 1.2f);

  // The axe lifted on a slant.
  Draw(con, {{10, 44, "  A"_cp},
             {11, 44, " X"_cp},
             {12, 44, "E \\☺ "_cp},
             {13, 44, "   | "_cp},
             {14, 44, "  / \\"_cp}});
  Delay(con, koStep / 1.2f);

  // Raised high on a two-row handle, whose row 12 also clears the loser's "╢".
  Draw(con, {{10, 44, Blanks(3)},
             {10, 44, "  EXA "_cp},
             {11, 44, "   ║  "_cp},
             {12, 44, "   ║  "_cp},
             {13, 44, "   | "_cp},
             {14, 44, "  / \\"_cp}});
  Delay(con, koStep / 1.2f);

  // Coming down on the loser's head.
  Draw(con, {{10, 44, Blanks(6)},
             {10, 44, "   E"_cp},
             {11, 44, "    X "_cp},
             {12, 44, "   ☺/ A"_cp},
             {13, 44, "   | "_cp},
             {14, 44, "  / \\"_cp}});
  Delay(con, koStep / 1.2f);

  Draw(con, {{10, 44, Blanks(4)},
             {11, 44, Blanks(6)},
             {12, 44, "   ☺  E "_cp},
             {13, 44, "   |==X"_cp},
             {14, 44, "  / \\ A"_cp}});
  Delay(con, koPause);
}

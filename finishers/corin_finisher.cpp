// Corin's axe: after the default finisher has walked Corin up to the loser, Corin
// shouts, swings an axe of the letters A, X and E over its head and brings it down
// on the loser's head, where it stays standing.
#include "finishers/default_finishers.h"
#include "finishers/signature_finishers.h"
#include "stage/beats.h"

namespace {

// The shout and the final blow wait a pause (koPause); each swing waits a step,
// the walk-up's koStep / 1.2 (FinisherPace).

// Corin stands at columns 32-34, right of the loser: the axe shows up in its right
// hand, goes over its head and comes down on the loser's head column, column 30.
// clang-format off
constexpr Beat kRightWinnerAxe[] = {
    {{{11, 30, "Funkin' Golden Axe!"_cp}}, Wait::kPause},
    {{{11, 30, Blanks(19)}, {12, 33, "☺  A"_cp}, {13, 32, "-|-=X"_cp}, {14, 32, "/ \\ E"_cp}}, Wait::kStep},
    {{{12, 32, "\\☺  A"_cp}, {13, 32, " |-=X"_cp}, {14, 32, "/ \\ E"_cp}}, Wait::kStep},
    {{{12, 32, " |  A"_cp}, {13, 32, " |-=X"_cp}, {14, 32, "/ \\ E"_cp}}, Wait::kStep},
    {{{12, 32, " ☺/ A"_cp}, {13, 32, " |-=X"_cp}, {14, 32, "/ \\ E"_cp}}, Wait::kStep},
    {{{12, 32, " ☺  A"_cp}, {13, 32, " |==X"_cp}, {14, 32, "/ \\ E"_cp}}, Wait::kStep},
    {{{10, 32, "  A  "_cp}, {11, 32, "   X "_cp}, {12, 32, " ☺/ E"_cp}, {13, 32, " |   "_cp}, {14, 32, "/ \\  "_cp}}, Wait::kStep},
    {{{10, 32, Blanks(5)}, {11, 32, "AXE  "_cp}, {12, 32, " ║   "_cp}, {13, 32, " |   "_cp}, {14, 32, "/ \\  "_cp}}, Wait::kStep},
    {{{10, 30, "  E    "_cp}, {11, 30, " X     "_cp}, {12, 30, "A \\☺   "_cp}, {13, 30, "   |   "_cp}, {14, 30, "  / \\  "_cp}}, Wait::kStep},
    {{{10, 30, Blanks(7)}, {11, 30, Blanks(7)}, {12, 30, "E  ☺   "_cp}, {13, 30, "X==|   "_cp}, {14, 30, "A / \\  "_cp}}, Wait::kPause},
};
// clang-format on

// Corin stands at columns 46-48, left of the loser: the axe shows up in its left
// hand, goes up on a two-row handle and comes down on column 50. The first beat
// redraws the last step of the walk-up in Corin's colour.
// clang-format off
constexpr Beat kLeftWinnerAxe[] = {
    {{{12, 46, " ☺"_cp}, {13, 45, " -|-"_cp}, {14, 45, " / \\"_cp}}, Wait::kStep},
    {{{11, 36, "Funkin' Golden Axe!"_cp}}, Wait::kPause},
    {{{11, 36, Blanks(19)}, {12, 44, "A  ☺"_cp}, {13, 44, "X=-|-"_cp}, {14, 44, "E / \\"_cp}}, Wait::kStep},
    {{{12, 44, "A  ☺/"_cp}, {13, 44, "X=-| "_cp}, {14, 44, "E / \\"_cp}}, Wait::kStep},
    {{{12, 44, "A  | "_cp}, {13, 44, "X=-| "_cp}, {14, 44, "E / \\"_cp}}, Wait::kStep},
    {{{12, 44, "A \\☺ "_cp}, {13, 44, "X=-| "_cp}, {14, 44, "E / \\"_cp}}, Wait::kStep},
    {{{12, 44, "A  ☺ "_cp}, {13, 44, "X==| "_cp}, {14, 44, "E / \\"_cp}}, Wait::kStep},
    {{{10, 44, "  A"_cp}, {11, 44, " X"_cp}, {12, 44, "E \\☺ "_cp}, {13, 44, "   | "_cp}, {14, 44, "  / \\"_cp}}, Wait::kStep},
    {{{10, 44, Blanks(3)}, {10, 44, "  EXA "_cp}, {11, 44, "   ║  "_cp}, {12, 44, "   ║  "_cp}, {13, 44, "   | "_cp}, {14, 44, "  / \\"_cp}}, Wait::kStep},
    {{{10, 44, Blanks(6)}, {10, 44, "   E"_cp}, {11, 44, "    X "_cp}, {12, 44, "   ☺/ A"_cp}, {13, 44, "   | "_cp}, {14, 44, "  / \\"_cp}}, Wait::kStep},
    {{{10, 44, Blanks(4)}, {11, 44, Blanks(6)}, {12, 44, "   ☺  E "_cp}, {13, 44, "   |==X"_cp}, {14, 44, "  / \\ A"_cp}}, Wait::kPause},
};
// clang-format on

}  // namespace

void CorinFinisherRight(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  DefaultFinisherRight(con, leftColor, rightColor, koPause, koStep);
  // No colour of its own: the axe comes out in the winner's colour the walk-up left current.
  PlayBeats(con, kRightWinnerAxe, FinisherPace(koPause, koStep));
}

void CorinFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  DefaultFinisherLeft(con, leftColor, rightColor, koPause, koStep);
  SetColor(con, leftColor);
  PlayBeats(con, kLeftWinnerAxe, FinisherPace(koPause, koStep));
}

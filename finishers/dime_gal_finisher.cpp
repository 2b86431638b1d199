// Dime Gal's heart: the winner lays an item on the ground and shows "I♥U", says
// "No!" to the loser's hopes and bursts into nothing; the loser sinks down in tears.
#include "finishers/signature_finishers.h"
#include "stage/beats.h"
#include "stage/fighter_poses.h"

void DimeGalFinisherRight(Console& con, int leftColor, int rightColor, float koPause,
                          float koStep) {
  const int winner = rightColor;
  const int loser = leftColor;

  DrawLeftStandingPose(con, leftColor);
  DrawRightStandingPose(con, rightColor);
  Delay(con, koStep);
  Delay(con, koStep);

  // The item is taken out and laid on the ground, in column 47.
  SetColor(con, winner);
  PlayBeat(con, {{12, 49, " ☺"_cp}, {13, 48, "╤-|-"_cp}, {14, 49, "/ \\"_cp}}, koStep);
  PlayBeat(con, {{12, 49, " ☺"_cp}, {13, 48, " ┌|-"_cp}, {14, 48, "╟/ \\"_cp}}, koStep);
  PlayBeat(con, {{13, 48, " -|-"_cp}, {14, 47, "╧ / \\"_cp}}, koPause);
  PlayBeat(con, {{11, 49, "I♥U"_cp}}, koPause);

  SetColor(con, loser);
  PrintAt(con, 11, 27, "You do?"_cp);
  DrawLeftStandingPose(con, leftColor);
  PlayBeat(con, {{11, 49, Blanks(3)}}, koPause);

  PrintAt(con, 11, 27, Blanks(7));
  SetColor(con, winner);
  PlayBeat(con, {{11, 49, "No!"_cp}}, koPause);

  // The burst leaves nothing of the winner but the item.
  PlayBeat(con, {{12, 49, "\\|/"_cp}, {13, 49, "-*-"_cp}, {14, 47, "╧ /|\\"_cp}}, koStep);
  PlayBeat(con,
           {{11, 48, "\\ | /"_cp}, {12, 49, Blanks(3)}, {13, 48, "-   -"_cp}, {14, 47, "╧    "_cp}},
           koStep);
  PlayBeat(con, {{11, 48, Blanks(5)}, {13, 48, Blanks(5)}}, koPause);

  SetColor(con, loser);
  PlayBeat(con, {{12, 30, "☺ "_cp}, {13, 29, "-|-╟"_cp}, {14, 29, "/ \\"_cp}}, koStep);
  PlayBeat(con, {{12, 30, Blanks(2)}, {13, 29, "/☺\\ "_cp}, {14, 29, "/|\\╟"_cp}}, koStep);
  PlayBeat(con, {{12, 25, "My eyes are dripping!"_cp}}, koPause * 2.0f);
}

// Not quite the mirror of the right-side move: the head row is rewritten as the
// item is laid down, the loser's pose is not redrawn with "You do?", and the
// loser's sinking covers one column more.
void DimeGalFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  const int winner = leftColor;
  const int loser = rightColor;

  DrawLeftStandingPose(con, leftColor);
  DrawRightStandingPose(con, rightColor);
  Delay(con, koStep);
  Delay(con, koStep);

  // The item is taken out and laid on the ground, in column 33.
  SetColor(con, winner);
  PlayBeat(con, {{12, 30, "☺ "_cp}, {13, 29, "-|-╤"_cp}, {14, 29, "/ \\"_cp}}, koStep);
  PlayBeat(con, {{12, 30, "☺ "_cp}, {13, 29, "-|┐ "_cp}, {14, 29, "/ \\╢"_cp}}, koStep);
  PlayBeat(con, {{12, 30, "☺ "_cp}, {13, 29, "-|- "_cp}, {14, 29, "/ \\ ╧"_cp}}, koPause);
  PlayBeat(con, {{11, 29, "I♥U"_cp}}, koPause);

  SetColor(con, loser);
  PlayBeat(con, {{11, 47, "You do?"_cp}, {11, 29, Blanks(3)}}, koPause);

  PrintAt(con, 11, 47, Blanks(7));
  SetColor(con, winner);
  PlayBeat(con, {{11, 29, "No!"_cp}}, koPause);

  // The burst leaves nothing of the winner but the item.
  PlayBeat(con, {{12, 29, "\\|/"_cp}, {13, 29, "-*-"_cp}, {14, 29, "/|\\ ╧"_cp}}, koStep);
  PlayBeat(con,
           {{11, 28, "\\ | /"_cp}, {12, 29, Blanks(3)}, {13, 28, "-   -"_cp}, {14, 29, "    ╧"_cp}},
           koStep);
  PlayBeat(con, {{11, 28, Blanks(5)}, {13, 28, Blanks(5)}}, koPause);

  SetColor(con, loser);
  PlayBeat(con, {{12, 49, " ☺ "_cp}, {13, 48, "╢-|-"_cp}, {14, 49, "/ \\"_cp}}, koStep);
  PlayBeat(con, {{12, 49, Blanks(2)}, {13, 48, " /☺\\ "_cp}, {14, 48, "╢/|\\"_cp}}, koStep);
  PlayBeat(con, {{12, 35, "My eyes are dripping!"_cp}}, koPause * 2.0f);
}

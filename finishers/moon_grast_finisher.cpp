// Moon Grast's cat: the winner throws and walks up to the loser as every fighter
// does, then turns into a cat beside it, and the loser wonders at the kitty.
#include "finishers/default_finishers.h"
#include "finishers/signature_finishers.h"
#include "stage/beats.h"

void MoonGrastFinisherRight(Console& con, int leftColor, int rightColor, float koPause,
                            float koStep) {
  const int winner = rightColor;
  const int loser = leftColor;
  DefaultFinisherRight(con, leftColor, rightColor, koPause, koStep);

  // The cat curls up in columns 32-35, its head at the loser's side.
  SetColor(con, winner);
  PlayBeat(con, {{12, 32, "m   "_cp}, {13, 32, "O__/"_cp}, {14, 32, "/\\/\\"_cp}}, koStep / 1.2f);

  SetColor(con, loser);
  PlayBeat(con, {{11, 28, "Your a kitty?"_cp}}, koPause * 2.0f);
}

void MoonGrastFinisherLeft(Console& con, int leftColor, int rightColor, float koPause,
                           float koStep) {
  const int winner = leftColor;
  const int loser = rightColor;
  DefaultFinisherLeft(con, leftColor, rightColor, koPause, koStep);

  // The cat curls up in columns 45-48, its head at the loser's side.
  SetColor(con, winner);
  PlayBeat(con, {{12, 46, "  m"_cp}, {13, 45, "\\__O"_cp}, {14, 45, "/\\/\\"_cp}}, koStep / 1.2f);

  SetColor(con, loser);
  PlayBeat(con, {{11, 43, "Your a kitty?"_cp}}, koPause * 2.0f);
}

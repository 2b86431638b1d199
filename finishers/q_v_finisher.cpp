// Q V's look-alikes: Q V multiplies into a row of figures, claims to be just huge
// and vanishes with all of them; the knocked-out fighter then walks over to the
// empty spot as a winner would, and wonders where they went.
#include "finishers/default_finishers.h"
#include "finishers/signature_finishers.h"
#include "stage/beats.h"
#include "stage/fighter_poses.h"

void QVFinisherRight(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  const int winner = rightColor;
  const int loser = leftColor;

  // Q V stays in columns 49-51 as the middle figure of the group.
  SetColor(con, winner);
  PlayBeat(con,
           {{11, 35, "Look at all my buddies!"_cp},
            {12, 49, " ☺"_cp},
            {13, 49, "-|-"_cp},
            {14, 49, "/ \\"_cp}},
           koStep);
  PlayBeat(con,
           {{12, 45, " ☺   ☺   ☺ "_cp}, {13, 45, "-∞- -|- -∞-"_cp}, {14, 45, "/ \\ / \\ / \\"_cp}},
           koStep);
  PlayBeat(con,
           {{12, 41, " ☺   ☺   ☺   ☺ "_cp},
            {13, 41, "-∞- -∞- -|- -∞-"_cp},
            {14, 41, "/ \\ / \\ / \\ / \\"_cp}},
           koPause);

  PrintAt(con, 11, 35, Blanks(23));
  SetColor(con, loser);
  PrintAt(con, 11, 24, "I want one!"_cp);
  DrawLeftStandingPose(con, leftColor);
  Delay(con, koPause);

  PrintAt(con, 11, 24, Blanks(11));
  SetColor(con, winner);
  PlayBeat(con, {{11, 35, "Nope, I am just huge!  "_cp}}, koPause);

  // The whole group is gone, and the loser performs its own side's walk-up, in
  // its own colour, to where Q V stood.
  PrintAt(con,
          {{11, 35, Blanks(23)}, {12, 41, Blanks(15)}, {13, 41, Blanks(15)}, {14, 41, Blanks(15)}});
  DefaultFinisherLeft(con, leftColor, rightColor, koPause, koStep);

  SetColor(con, loser);
  PlayBeat(con, {{11, 38, "Where did they go?"_cp}}, koPause);
}

void QVFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  const int winner = leftColor;
  const int loser = rightColor;

  // Q V stays in columns 29-31 as the middle figure of the group.
  SetColor(con, winner);
  PlayBeat(con,
           {{11, 25, "Look at all my buddies!"_cp},
            {12, 30, "☺ "_cp},
            {13, 29, "-|-"_cp},
            {14, 29, "/ \\"_cp}},
           koStep);
  PlayBeat(con,
           {{12, 25, " ☺   ☺   ☺ "_cp}, {13, 25, "-∞- -|- -∞-"_cp}, {14, 25, "/ \\ / \\ / \\"_cp}},
           koStep);
  PlayBeat(con,
           {{12, 25, " ☺   ☺   ☺   ☺ "_cp},
            {13, 25, "-∞- -|- -∞- -∞-"_cp},
            {14, 25, "/ \\ / \\ / \\ / \\"_cp}},
           koPause);

  PrintAt(con, 11, 25, Blanks(23));
  SetColor(con, loser);
  PrintAt(con, 11, 44, "I want one!"_cp);
  DrawRightStandingPose(con, rightColor);
  Delay(con, koPause);

  PrintAt(con, 11, 44, Blanks(11));
  SetColor(con, winner);
  PlayBeat(con, {{11, 25, "Nope, I am just huge!  "_cp}}, koPause);

  // The whole group is gone, and the loser performs its own side's walk-up, in
  // its own colour, to where Q V stood.
  PrintAt(con,
          {{11, 25, Blanks(23)}, {12, 25, Blanks(15)}, {13, 25, Blanks(15)}, {14, 25, Blanks(15)}});
  DefaultFinisherRight(con, leftColor, rightColor, koPause, koStep);

  SetColor(con, loser);
  PlayBeat(con, {{11, 30, "Where did they go?"_cp}}, koPause);
}

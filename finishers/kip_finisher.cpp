// Kip's disc. On the right, Kip throws a disc at the loser three times along the
// body row, and a fourth throw at head height sends the loser's head rolling; on
// the left, Kip throws it in a high arc onto the loser and follows with a power smash.
#include <string_view>

#include "finishers/signature_finishers.h"
#include "stage/beats.h"

namespace {

// Kip on the right winds up: four frames, each after a wait of koStep; the last
// one, `lastFrame`, is written from column 48 with the throwing arm held out.
void WindUp(Console& con, std::string_view lastFrame, float koStep) {
  Delay(con, koStep);
  PlayBeat(con, {{13, 49, " -="_cp}}, koStep);
  PlayBeat(con, {{13, 49, " =-"_cp}}, koStep);
  PlayBeat(con, {{13, 49, "=|-"_cp}}, koStep);
  PrintAt(con, 13, 48, lastFrame);
}

// The disc flies left along `row` as a dash, from column 47 to column 32, and
// then vanishes: it stops beside the loser's figure in columns 29-31.
void ThrowLeft(Console& con, int row, float koStep) {
  for (int x = 48; x >= 33; --x) {
    PlayBeat(con, {{row, x, " "_cp}, {row, x - 1, "-"_cp}}, koStep / 2.0f);
  }
  PrintAt(con, row, 32, " "_cp);
}
}  // namespace

void KipFinisherRight(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  const int winner = rightColor;
  const int loser = leftColor;

  SetColor(con, winner);
  Delay(con, koPause);

  PrintAt(con, {{11, 35, "Let's play Frisbee!"_cp}, {13, 48, " -|-"_cp}, {14, 48, "╤/ \\"_cp}});

  // Row 11 is never cleared between the lines: each cry is written over the last.
  const std::string_view cries[] = {"Ouch"_cp, "Damn"_cp, "I am gonna shoot you!"_cp};
  for (const std::string_view cry : cries) {
    WindUp(con, "--|-"_cp, koStep);
    ThrowLeft(con, 13, koStep);
    SetColor(con, loser);
    PrintAt(con, 11, 30, cry);
    SetColor(con, winner);
  }

  // The loser shows its gun.
  SetColor(con, loser);
  PrintAt(con, {{12, 30, "☺ "_cp}, {13, 29, "-|-╤"_cp}});
  SetColor(con, winner);
  Delay(con, koPause);

  PrintAt(con, 11, 30, "Well, um, no you aren't!"_cp);
  WindUp(con, "\\-|-"_cp, koStep);
  ThrowLeft(con, 12, koStep);

  // The loser's head rolls off to the left and down to the ground row.
  SetColor(con, loser);
  PlayBeat(con, {{12, 29, "☺ "_cp}, {13, 29, "-|- "_cp}, {14, 29, "/ \\╤"_cp}}, koStep);
  PlayBeat(con, {{12, 28, "☺ "_cp}}, koStep);
  PlayBeat(con, {{12, 27, "☺ "_cp}}, koStep);
  PlayBeat(con, {{12, 27, " "_cp}, {13, 27, "☺"_cp}}, koStep);
  PlayBeat(con, {{13, 27, " "_cp}, {14, 27, "☺"_cp}}, koPause);
}

void KipFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  const int winner = leftColor;
  const int loser = rightColor;

  SetColor(con, winner);
  PlayBeat(con,
           {{11, 29, "Do you play frisbee?"_cp},
            {12, 30, "☺ "_cp},
            {13, 29, "-|-"_cp},
            {14, 29, "/ \\"_cp}},
           koPause);

  SetColor(con, loser);
  PlayBeat(con, {{11, 29, Blanks(20)}, {11, 49, "No"_cp}}, koPause);

  PrintAt(con, 11, 49, Blanks(2));
  SetColor(con, winner);
  PlayBeat(con, {{11, 29, "Ok, catch!"_cp}}, koPause);

  // The throw.
  PlayBeat(con,
           {{11, 29, Blanks(10)}, {12, 30, "☺ "_cp}, {13, 29, "-|-  "_cp}, {14, 29, "/ \\"_cp}},
           koStep * 2.0f);
  PlayBeat(con, {{12, 30, "☺ "_cp}, {13, 29, "-|\\"_cp}, {14, 29, "/ \\ \\"_cp}}, koStep * 2.0f);
  PlayBeat(con, {{12, 30, "☺ "_cp}, {13, 29, "-|--"_cp}, {14, 29, "/ \\  "_cp}}, koStep * 2.0f);
  PlayBeat(con, {{12, 30, "☺ /"_cp}, {13, 29, "-|/ "_cp}, {14, 29, "/ \\  "_cp}}, koStep);
  PlayBeat(con, {{11, 33, "/"_cp}, {12, 30, "☺  "_cp}, {13, 29, "-|- "_cp}}, koStep);

  // The disc's arc: up to row 7, across, and down onto the loser's head.
  const Write arc[] = {{10, 34, "/"_cp}, {9, 35, "/"_cp},  {8, 36, "/"_cp},  {7, 37, "/"_cp},
                       {7, 38, "-"_cp},  {7, 39, "-"_cp},  {7, 40, "-"_cp},  {7, 41, "-"_cp},
                       {7, 42, "-"_cp},  {7, 43, "-"_cp},  {7, 44, "-"_cp},  {7, 45, "-"_cp},
                       {7, 46, "-"_cp},  {8, 47, "\\"_cp}, {9, 48, "\\"_cp}, {10, 49, "\\"_cp},
                       {11, 50, "\\"_cp}};
  Write disc = {11, 33, "/"_cp};
  for (const Write& next : arc) {
    PlayBeat(con, {{disc.row, disc.column, " "_cp}, next}, koStep);
    disc = next;
  }

  SetColor(con, loser);
  PlayBeat(con, {{11, 48, "Ouch"_cp}}, koPause);
  PlayBeat(con, {{11, 48, "Ouch"_cp}}, koPause);

  PrintAt(con, 11, 48, Blanks(4));
  SetColor(con, winner);
  PlayBeat(con,
           {{11, 29, "Now for the power smash!"_cp},
            {12, 30, "☺O"_cp},
            {13, 29, "-|┘"_cp},
            {14, 29, "/ \\"_cp}},
           koStep);
  PlayBeat(con, {{12, 30, "☺|"_cp}}, koStep);
  // Four more turns of the disc beside the head: five "O" and five "|" in all.
  for (int turn = 0; turn < 4; ++turn) {
    PlayBeat(con, {{12, 30, "☺O"_cp}}, koStep);
    PlayBeat(con, {{12, 30, "☺|"_cp}}, koStep);
  }

  // The power smash.
  PlayBeat(con,
           {{11, 29, Blanks(24)}, {12, 30, "\\  "_cp}, {13, 29, "-|┘"_cp}, {14, 29, "/ \\"_cp}},
           koStep);
  PlayBeat(con, {{12, 30, "☺ "_cp}, {13, 29, "---"_cp}, {14, 29, "/ \\"_cp}}, koStep);
  PlayBeat(con, {{12, 30, "☺ "_cp}, {13, 29, "-|┐"_cp}, {14, 29, "//\\"_cp}}, koStep);
  PlayBeat(con, {{12, 30, "☺ "_cp}, {13, 29, "-|┐"_cp}, {14, 29, "/ |"_cp}}, koStep);
  PlayBeat(con, {{12, 30, "☺ "_cp}, {13, 29, "-|\\"_cp}, {14, 29, "/ \\\\"_cp}}, koStep);
  PlayBeat(con, {{12, 30, "☺ "_cp}, {13, 29, "-|--"_cp}, {14, 29, "/ \\ "_cp}}, koStep);
  PlayBeat(con, {{12, 30, "☺ "_cp}, {13, 29, "-|- "_cp}, {14, 29, "/ \\ "_cp}, {13, 33, "-"_cp}},
           koStep / 2.0f);

  // The dash runs right along row 13 to column 48, beside the loser's body; its
  // last step shows with the loser's fall.
  for (int x = 34; x <= 48; ++x) {
    PrintAt(con, {{13, x - 1, " "_cp}, {13, x, "-"_cp}});
    if (x < 48) Delay(con, koStep / 2.0f);
  }

  // The loser is knocked flat.
  SetColor(con, loser);
  PlayBeat(con, {{12, 49, "  |o"_cp}, {13, 49, "_/-"_cp}, {14, 49, " \\ "_cp}}, koStep);
  PlayBeat(con, {{12, 51, Blanks(2)}, {13, 48, "   | "_cp}, {14, 49, " ==+o"_cp}}, koStep);
  PlayBeat(con, {{13, 35, "Damn, your awesome!"_cp}, {14, 49, " ==|o"_cp}}, koPause * 2.0f);
}

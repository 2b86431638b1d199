// Tango Ace's dance: the winner dances in its place and calls out, and the loser
// sinks into the floor row by row until only its head is left on row 14.
#include "finishers/signature_finishers.h"
#include "stage/beats.h"

namespace {

// The dance's beats all wait its step, twice koStep.
Pace DancePace(float koPause, float koStep) {
  return {koStep * 2.0f, koPause};
}

// clang-format off
// The dance steps of the winner on the right, head in column 50, before the call.
constexpr Beat kRightDanceBeforeCall[] = {
    {{{12, 49, "\\☺"_cp}, {13, 48, "  |-"_cp}, {14, 49, "/ \\"_cp}}, Wait::kStep},
    {{{12, 49, " ☺"_cp}, {13, 49, " \\-"_cp}, {14, 49, "/ \\"_cp}}, Wait::kStep},
    {{{12, 49, "\\☺"_cp}, {13, 48, "  |-"_cp}, {14, 49, "/ \\"_cp}}, Wait::kStep},
    {{{12, 49, " ☺"_cp}, {13, 49, " \\-"_cp}, {14, 49, "/ \\"_cp}}, Wait::kStep},
    {{{12, 49, "\\☺"_cp}, {13, 49, " |-"_cp}, {14, 49, "/ \\"_cp}}, Wait::kStep},
    {{{12, 49, "\\☺/"_cp}, {13, 49, " | "_cp}, {14, 49, "/ \\"_cp}}, Wait::kStep},
    {{{12, 49, " ☺ "_cp}, {13, 49, "-|-"_cp}, {14, 49, "/ \\"_cp}}, Wait::kStep},
    {{{12, 49, "\\☺/"_cp}, {13, 49, " | "_cp}, {14, 49, "/ \\"_cp}}, Wait::kStep},
};

// The dance steps of the winner on the left, head in column 30, before the call.
constexpr Beat kLeftDanceBeforeCall[] = {
    {{{12, 30, "☺/"_cp}, {13, 29, "-|  "_cp}, {14, 29, "/ \\"_cp}}, Wait::kStep},
    {{{12, 30, "☺ "_cp}, {13, 29, "-/ "_cp}, {14, 29, "/ \\"_cp}}, Wait::kStep},
    {{{12, 30, "☺/"_cp}, {13, 29, "-| "_cp}, {14, 29, "/ \\"_cp}}, Wait::kStep},
    {{{12, 30, "☺ "_cp}, {13, 29, "-/ "_cp}, {14, 29, "/ \\"_cp}}, Wait::kStep},
    {{{12, 29, "\\☺/"_cp}, {13, 29, " | "_cp}, {14, 29, "/ \\"_cp}}, Wait::kStep},
    {{{12, 29, " ☺ "_cp}, {13, 29, "-|-"_cp}, {14, 29, "/ \\"_cp}}, Wait::kStep},
    {{{12, 29, "\\☺/"_cp}, {13, 29, " | "_cp}, {14, 29, "/ \\"_cp}}, Wait::kStep},
};
// clang-format on

}  // namespace

void TangoAceFinisherRight(Console& con, int leftColor, int rightColor, float koPause,
                           float koStep) {
  const int winner = rightColor;
  const int loser = leftColor;

  SetColor(con, winner);
  PlayBeats(con, kRightDanceBeforeCall, DancePace(koPause, koStep));

  PlayBeat(con, {{11, 30, "Dancing your life away!"_cp}}, koPause);

  // The loser one row lower, without legs.
  SetColor(con, loser);
  PrintAt(con, {{12, 30, Blanks(2)}, {13, 29, " ☺╟"_cp}, {14, 29, "-|┘"_cp}});
  SetColor(con, winner);
  PlayBeat(con, {{12, 49, "\\☺ "_cp}, {13, 49, " |-"_cp}, {14, 49, "/ \\"_cp}}, koStep * 2.0f);

  // Only head and glyph are left, on row 14.
  SetColor(con, loser);
  PrintAt(con, {{14, 29, " ☺╟"_cp}, {13, 29, Blanks(3)}});
  SetColor(con, winner);
  PlayBeat(con, {{12, 49, " ☺"_cp}, {13, 49, " \\-"_cp}, {14, 49, "/ \\"_cp}}, koStep * 2.0f);

  SetColor(con, winner);
  PlayBeat(con, {{12, 49, "\\☺"_cp}, {13, 49, " |-"_cp}, {14, 49, "/ \\"_cp}}, koStep * 2.0f);

  // Only the head is left.
  SetColor(con, loser);
  PrintAt(con, 14, 29, " ☺ "_cp);
  SetColor(con, winner);
  PlayBeat(con, {{12, 49, " ☺"_cp}, {13, 49, " \\-"_cp}, {14, 49, "/ \\"_cp}}, koStep * 2.0f);

  SetColor(con, winner);
  PlayBeat(con, {{12, 49, "\\☺/"_cp}, {13, 49, " | "_cp}, {14, 49, "/ \\"_cp}}, koStep * 2.0f);

  SetColor(con, winner);
  PlayBeat(con, {{12, 49, " ☺ "_cp}, {13, 49, "-|-"_cp}, {14, 49, "/ \\"_cp}}, koStep * 2.0f);

  SetColor(con, winner);
  PlayBeat(con, {{12, 49, "\\☺/"_cp}, {13, 49, " | "_cp}, {14, 49, "/ \\"_cp}}, koPause);
}

void TangoAceFinisherLeft(Console& con, int leftColor, int rightColor, float koPause,
                          float koStep) {
  const int winner = leftColor;
  const int loser = rightColor;

  // A pause in the attack pose before the dance begins.
  SetColor(con, winner);
  Delay(con, koPause);

  PlayBeats(con, kLeftDanceBeforeCall, DancePace(koPause, koStep));

  PlayBeat(con, {{11, 25, "Dancing your life away!"_cp}}, koPause);

  PlayBeat(con, {{12, 29, " ☺/"_cp}, {13, 29, "-| "_cp}, {14, 29, "/ \\"_cp}}, koStep * 2.0f);

  // The loser one row lower, without legs.
  SetColor(con, loser);
  PrintAt(con, {{12, 49, Blanks(3)}, {13, 49, "╢☺ "_cp}, {14, 49, "└|-"_cp}});
  SetColor(con, winner);
  PlayBeat(con, {{12, 30, "☺ "_cp}, {13, 29, "-/ "_cp}, {14, 29, "/ \\"_cp}}, koStep * 2.0f);

  // Only glyph and head are left, on row 14.
  SetColor(con, winner);
  PrintAt(con, {{12, 30, "☺/"_cp}, {13, 29, "-| "_cp}, {14, 29, "/ \\"_cp}});
  SetColor(con, loser);
  PrintAt(con, {{13, 49, Blanks(3)}, {14, 49, "╢☺ "_cp}});
  SetColor(con, winner);
  Delay(con, koStep * 2.0f);

  SetColor(con, winner);
  PlayBeat(con, {{12, 30, "☺ "_cp}, {13, 29, "-/ "_cp}, {14, 29, "/ \\"_cp}}, koStep * 2.0f);

  SetColor(con, winner);
  PlayBeat(con, {{12, 29, "\\☺/"_cp}, {13, 29, " | "_cp}, {14, 29, "/ \\"_cp}}, koStep * 2.0f);

  // Only the head is left.
  SetColor(con, loser);
  PrintAt(con, 14, 49, " ☺ "_cp);
  SetColor(con, winner);
  PlayBeat(con, {{12, 29, " ☺ "_cp}, {13, 29, "-|-"_cp}, {14, 29, "/ \\"_cp}}, koStep * 2.0f);

  SetColor(con, winner);
  PlayBeat(con, {{12, 29, "\\☺/"_cp}, {13, 29, " | "_cp}, {14, 29, "/ \\"_cp}}, koStep * 2.0f);
}

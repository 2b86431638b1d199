// Tango Ace's dance: the winner dances in its place and calls out, and the loser
// sinks into the floor row by row until only its head is left on row 14.
#include "console/delay.h"
#include "finishers/signature_finishers.h"
#include "stage/beat_writes.h"

namespace {

// One frame of the dancer: its head, body and leg rows.
struct DanceStep {
  Write head;
  Write body;
  Write legs;
};

void Draw(Console& con, const DanceStep& step) {
  Draw(con, {step.head, step.body, step.legs});
}

// The dance steps of the winner on the right, head in column 50, before the call.
constexpr DanceStep kRightDanceBeforeCall[] = {
    {{12, 49, "\\☺"_cp}, {13, 48, "  |-"_cp}, {14, 49, "/ \\"_cp}},
    {{12, 49, " ☺"_cp}, {13, 49, " \\-"_cp}, {14, 49, "/ \\"_cp}},
    {{12, 49, "\\☺"_cp}, {13, 48, "  |-"_cp}, {14, 49, "/ \\"_cp}},
    {{12, 49, " ☺"_cp}, {13, 49, " \\-"_cp}, {14, 49, "/ \\"_cp}},
    {{12, 49, "\\☺"_cp}, {13, 49, " |-"_cp}, {14, 49, "/ \\"_cp}},
    {{12, 49, "\\☺/"_cp}, {13, 49, " | "_cp}, {14, 49, "/ \\"_cp}},
    {{12, 49, " ☺ "_cp}, {13, 49, "-|-"_cp}, {14, 49, "/ \\"_cp}},
    {{12, 49, "\\☺/"_cp}, {13, 49, " | "_cp}, {14, 49, "/ \\"_cp}},
};

// The dance steps of the winner on the left, head in column 30, before the call.
constexpr DanceStep kLeftDanceBeforeCall[] = {
    {{12, 30, "☺/"_cp}, {13, 29, "-|  "_cp}, {14, 29, "/ \\"_cp}},
    {{12, 30, "☺ "_cp}, {13, 29, "-/ "_cp}, {14, 29, "/ \\"_cp}},
    {{12, 30, "☺/"_cp}, {13, 29, "-| "_cp}, {14, 29, "/ \\"_cp}},
    {{12, 30, "☺ "_cp}, {13, 29, "-/ "_cp}, {14, 29, "/ \\"_cp}},
    {{12, 29, "\\☺/"_cp}, {13, 29, " | "_cp}, {14, 29, "/ \\"_cp}},
    {{12, 29, " ☺ "_cp}, {13, 29, "-|-"_cp}, {14, 29, "/ \\"_cp}},
    {{12, 29, "\\☺/"_cp}, {13, 29, " | "_cp}, {14, 29, "/ \\"_cp}},
};
}  // namespace

void TangoAceFinisherRight(Console& con, int leftColor, int rightColor, float koPause,
                           float koStep) {
  const int winner = rightColor;
  const int loser = leftColor;

  SetColor(con, winner);
  for (const auto& step : kRightDanceBeforeCall) {
    Draw(con, step);
    Delay(con, koStep * 2.0f);
  }

  Draw(con, {{11, 30, "Dancing your life away!"_cp}});
  Delay(con, koPause);

  // The loser one row lower, without legs.
  SetColor(con, loser);
  Draw(con, {{12, 30, Blanks(2)}, {13, 29, " ☺╟"_cp}, {14, 29, "-|┘"_cp}});
  SetColor(con, winner);
  Draw(con, {{12, 49, "\\☺ "_cp}, {13, 49, " |-"_cp}, {14, 49, "/ \\"_cp}});
  Delay(con, koStep * 2.0f);

  // Only head and glyph are left, on row 14.
  SetColor(con, loser);
  Draw(con, {{14, 29, " ☺╟"_cp}, {13, 29, Blanks(3)}});
  SetColor(con, winner);
  Draw(con, {{12, 49, " ☺"_cp}, {13, 49, " \\-"_cp}, {14, 49, "/ \\"_cp}});
  Delay(con, koStep * 2.0f);

  SetColor(con, winner);
  Draw(con, {{12, 49, "\\☺"_cp}, {13, 49, " |-"_cp}, {14, 49, "/ \\"_cp}});
  Delay(con, koStep * 2.0f);

  // Only the head is left.
  SetColor(con, loser);
  Draw(con, {{14, 29, " ☺ "_cp}});
  SetColor(con, winner);
  Draw(con, {{12, 49, " ☺"_cp}, {13, 49, " \\-"_cp}, {14, 49, "/ \\"_cp}});
  Delay(con, koStep * 2.0f);

  SetColor(con, winner);
  Draw(con, {{12, 49, "\\☺/"_cp}, {13, 49, " | "_cp}, {14, 49, "/ \\"_cp}});
  Delay(con, koStep * 2.0f);

  SetColor(con, winner);
  Draw(con, {{12, 49, " ☺ "_cp}, {13, 49, "-|-"_cp}, {14, 49, "/ \\"_cp}});
  Delay(con, koStep * 2.0f);

  SetColor(con, winner);
  Draw(con, {{12, 49, "\\☺/"_cp}, {13, 49, " | "_cp}, {14, 49, "/ \\"_cp}});
  Delay(con, koPause);
}

void TangoAceFinisherLeft(Console& con, int leftColor, int rightColor, float koPause,
                          float koStep) {
  const int winner = leftColor;
  const int loser = rightColor;

  // A pause in the attack pose before the dance begins.
  SetColor(con, winner);
  Delay(con, koPause);

  for (const auto& step : kLeftDanceBeforeCall) {
    Draw(con, step);
    Delay(con, koStep * 2.0f);
  }

  Draw(con, {{11, 25, "Dancing your life away!"_cp}});
  Delay(con, koPause);

  Draw(con, {{12, 29, " ☺/"_cp}, {13, 29, "-| "_cp}, {14, 29, "/ \\"_cp}});
  Delay(con, koStep * 2.0f);

  // The loser one row lower, without legs.
  SetColor(con, loser);
  Draw(con, {{12, 49, Blanks(3)}, {13, 49, "╢☺ "_cp}, {14, 49, "└|-"_cp}});
  SetColor(con, winner);
  Draw(con, {{12, 30, "☺ "_cp}, {13, 29, "-/ "_cp}, {14, 29, "/ \\"_cp}});
  Delay(con, koStep * 2.0f);

  // Only glyph and head are left, on row 14.
  SetColor(con, winner);
  Draw(con, {{12, 30, "☺/"_cp}, {13, 29, "-| "_cp}, {14, 29, "/ \\"_cp}});
  SetColor(con, loser);
  Draw(con, {{13, 49, Blanks(3)}, {14, 49, "╢☺ "_cp}});
  SetColor(con, winner);
  Delay(con, koStep * 2.0f);

  SetColor(con, winner);
  Draw(con, {{12, 30, "☺ "_cp}, {13, 29, "-/ "_cp}, {14, 29, "/ \\"_cp}});
  Delay(con, koStep * 2.0f);

  SetColor(con, winner);
  Draw(con, {{12, 29, "\\☺/"_cp}, {13, 29, " | "_cp}, {14, 29, "/ \\"_cp}});
  Delay(con, koStep * 2.0f);

  // Only the head is left.
  SetColor(con, loser);
  Draw(con, {{14, 49, " ☺ "_cp}});
  SetColor(con, winner);
  Draw(con, {{12, 29, " ☺ "_cp}, {13, 29, "-|-"_cp}, {14, 29, "/ \\"_cp}});
  Delay(con, koStep * 2.0f);

  SetColor(con, winner);
  Draw(con, {{12, 29, "\\☺/"_cp}, {13, 29, " | "_cp}, {14, 29, "/ \\"_cp}});
  Delay(con, koStep * 2.0f);
}

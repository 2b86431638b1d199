// The two default finishers: the winner throws the glyph it holds beside its
// head into the air, the glyph falls to the floor in its own column, and the
// winner walks across to stand beside the loser.
#include "finishers/default_finishers.h"

#include <string_view>

#include "stage/beats.h"

Pace FinisherPace(float koPause, float koStep) {
  return {koStep / 1.2f, koPause};
}

namespace {

// Beats 1-9 of the right winner: it holds its glyph out, takes it back, throws
// it up from column 49 and steps to the left while the glyph falls to the floor.
// clang-format off
constexpr Beat kRightThrowBeats[] = {
    {{{12, 49, " ☺ "_cp}, {13, 48, "╤-|-"_cp}, {14, 49, "/ \\"_cp}}},
    {{{12, 49, "╢☺"_cp}, {13, 48, " └|-"_cp}, {14, 49, "/ \\"_cp}}},
    {{{11, 49, "╢"_cp}, {12, 48, " ☺ "_cp}, {13, 48, "-|- "_cp}, {14, 48, "| | "_cp}}},
    {{{11, 49, "╧"_cp}, {12, 48, "☺  "_cp}, {13, 47, "-|-  "_cp}, {14, 47, "/ \\  "_cp}}},
    {{{11, 49, " "_cp}, {10, 49, "╢"_cp}, {12, 47, "☺ "_cp}, {13, 46, "-|- "_cp}, {14, 46, "| | "_cp}}},
    {{{10, 49, " "_cp}, {11, 49, "╤"_cp}, {12, 46, "☺ "_cp}, {13, 45, "-|- "_cp}, {14, 45, "/ \\ "_cp}}},
    {{{11, 49, " "_cp}, {12, 49, "╟"_cp}, {12, 45, "☺ "_cp}, {13, 44, "-|- "_cp}, {14, 44, "| | "_cp}}},
    {{{12, 49, " "_cp}, {13, 49, "╧"_cp}, {12, 44, "☺ "_cp}, {13, 43, "-|- "_cp}, {14, 43, "/ \\ "_cp}}},
    {{{13, 49, " "_cp}, {14, 49, "╧"_cp}, {12, 43, "☺ "_cp}, {13, 42, "-|- "_cp}, {14, 42, "| | "_cp}}},
};
// clang-format on

// Beats 1-8 of the left winner: the same throw from column 31; the glyph lands
// one beat sooner than the right winner's.
// clang-format off
constexpr Beat kLeftThrowBeats[] = {
    {{{12, 29, " ☺ "_cp}, {13, 29, "-|-╤"_cp}, {14, 29, "/ \\"_cp}}},
    {{{12, 30, "☺╟"_cp}, {13, 29, "-|┘ "_cp}, {14, 29, "/ \\"_cp}}},
    {{{11, 31, "╧"_cp}, {12, 30, " ☺"_cp}, {13, 29, " -|-"_cp}, {14, 29, " | |"_cp}}},
    {{{11, 31, " "_cp}, {10, 31, "╢"_cp}, {12, 31, " ☺"_cp}, {13, 30, " -|-"_cp}, {14, 30, " / \\"_cp}}},
    {{{10, 31, " "_cp}, {11, 31, "╤"_cp}, {12, 32, " ☺"_cp}, {13, 31, " -|-"_cp}, {14, 31, " | |"_cp}}},
    {{{11, 31, " "_cp}, {12, 31, "╟"_cp}, {12, 33, " ☺"_cp}, {13, 32, " -|-"_cp}, {14, 32, " | |"_cp}}},
    {{{12, 31, " "_cp}, {13, 31, "╧"_cp}, {12, 34, " ☺"_cp}, {13, 33, " -|-"_cp}, {14, 33, " / \\"_cp}}},
    {{{13, 31, " "_cp}, {14, 31, "╧"_cp}, {12, 35, " ☺"_cp}, {13, 34, " -|-"_cp}, {14, 34, " | |"_cp}}},
};
// clang-format on

}  // namespace

void DefaultFinisherRight(Console& con, int leftColor, int rightColor, float koPause,
                          float koStep) {
  (void)leftColor;
  SetColor(con, rightColor);
  const Pace pace = FinisherPace(koPause, koStep);
  PlayBeats(con, kRightThrowBeats, pace);
  // Beats 10-19: the walk on to the loser, one column a beat, head from column 42 to 33.
  for (int k = 10; k <= 19; ++k) {
    const std::string_view legs = k % 2 == 0 ? "/ \\ "_cp : "| | "_cp;
    PlayBeat(con, {{12, 52 - k, "☺ "_cp}, {13, 51 - k, "-|- "_cp}, {14, 51 - k, legs}}, pace.step);
  }
  // Beat 20: standing still beside the loser.
  PlayBeat(con, {{12, 33, "☺"_cp}, {13, 32, "-|-"_cp}, {14, 32, "/ \\"_cp}}, pace.step);
}

void DefaultFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  (void)rightColor;
  SetColor(con, leftColor);
  const Pace pace = FinisherPace(koPause, koStep);
  PlayBeats(con, kLeftThrowBeats, pace);
  // Beats 9-19: the walk on to the loser, one column a beat, head from column 37 to 47;
  // the last step is the end pose.
  for (int k = 9; k <= 19; ++k) {
    const std::string_view legs = k % 2 == 1 ? " / \\"_cp : " | |"_cp;
    PlayBeat(con, {{12, 27 + k, " ☺"_cp}, {13, 26 + k, " -|-"_cp}, {14, 26 + k, legs}}, pace.step);
  }
}

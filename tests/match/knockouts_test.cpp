// The knockouts of both sides: the dead label, the hand-over to the finisher,
// the loser's last words, the winner's victory pose and the three generic endings.
#include "match/knockouts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/delay.h"
#include "finishers/finisher_dispatch.h"
#include "stage/beats.h"
#include "support/match_screens.h"
#include "support/test_console.h"

namespace {

constexpr int kLeftColor = 4;
constexpr int kRightColor = 13;
constexpr float kKoPause = 333;  // the last words stay 333 x 1.5 = 499.5, so 499 ticks
constexpr float kKoStep = 101;
constexpr long kQuoteTicks = 499;

// The match screen as the right fighter's winning hit leaves it: the left
// fighter standing with a life of -1 on its bar, the right one in its attack pose.
void RightJustHit(TestConsole& t) {
  DrawScreenAfterWinningHit(t.con, Winner::kRight, kLeftColor, kRightColor, DeadLabel::kWithout);
  SetColor(t.con, kLeftColor);
  PrintAt(t.con, 23, 1, "LIF▌"_cp);
  SetColor(t.con, kRightColor);
  PrintAt(t.con, 23, 40, "LIFE█████"_cp);
  SetColor(t.con, 7);
}

// The same after the left fighter's winning hit, the right fighter's life at 0.
void LeftJustHit(TestConsole& t) {
  DrawScreenAfterWinningHit(t.con, Winner::kLeft, kLeftColor, kRightColor, DeadLabel::kWithout);
  SetColor(t.con, kLeftColor);
  PrintAt(t.con, 23, 1, "LIFE███████"_cp);
  SetColor(t.con, kRightColor);
  PrintAt(t.con, 23, 40, "LIFE"_cp);
  SetColor(t.con, 7);
}

// One side's knockout, set up as the last hit left the screen.
struct Side {
  const char* name;
  bool leftLost;
  void SetUp(TestConsole& t) const { leftLost ? RightJustHit(t) : LeftJustHit(t); }
  // The loser's life at the bottom of its bar; the winner keeps 30.
  void KnockOut(TestConsole& t, const std::string& quote) const {
    if (leftLost) {
      KnockOutLeft(t.con, kKoPause, kKoStep, quote, kLeftColor, kRightColor, -1, 30, "Kip Morse");
    } else {
      KnockOutRight(t.con, kKoPause, kKoStep, quote, kLeftColor, kRightColor, 30, 0, "Kip Morse");
    }
  }
  int LoserColor() const { return leftLost ? kLeftColor : kRightColor; }
  int WinnerColor() const { return leftLost ? kRightColor : kLeftColor; }
  int LabelColumn() const { return leftLost ? 1 : 40; }
  int LoserWindow() const { return leftLost ? 21 : 41; }  // 20 columns around the loser
  void WriteLabel(TestConsole& t) const {
    DrawDeadLabel(t.con, leftLost ? Winner::kRight : Winner::kLeft, kLeftColor, kRightColor);
  }
};
const Side kLeftLoses{"the left fighter is knocked out", true};
const Side kRightLoses{"the right fighter is knocked out", false};
const Side kSides[] = {kLeftLoses, kRightLoses};

// The order of reseeds (R), draws (D) and waits (W) in the timeline.
std::string Pacing(const TestConsole& t) {
  std::string order;
  for (const TestEvent& e : t.events) {
    if (std::holds_alternative<ReseedEvent>(e)) order += 'R';
    if (std::holds_alternative<DrawEvent>(e)) order += 'D';
    if (std::holds_alternative<WaitEvent>(e)) order += 'W';
  }
  return order;
}

void ExpectLabel(const TextScreen& screen, const Side& side) {
  const int c = side.LabelColumn();
  EXPECT_EQ(TextAt(screen, 23, c, 9), "LIFE DEAD");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ColorAt(screen, 23, c + i), side.LoserColor());
  for (int i = 5; i < 9; ++i) EXPECT_EQ(ColorAt(screen, 23, c + i), 2);
}

}  // namespace

TEST(KnockOut, MarksTheLosersBarDeadAndKeepsItThroughFinisherAndKnockout) {
  for (const Side& side : kSides) {
    for (const int d : {50, 51}) {
      SCOPED_TRACE(std::string(side.name) + ", draw " + std::to_string(d));
      TestConsole t;
      side.SetUp(t);
      t.DrawsPercent({d, 60});
      side.KnockOut(t, "Argh");
      const auto frames = t.Frames();
      ASSERT_FALSE(frames.empty());
      for (const TextScreen& frame : frames) ExpectLabel(frame, side);
      // The winner's bar is left as it was.
      const int winnerBar = side.leftLost ? 40 : 1;
      EXPECT_EQ(TextAt(frames.back(), 23, winnerBar, 4), "LIFE");
      EXPECT_EQ(ColorAt(frames.back(), 23, winnerBar), side.WinnerColor());
    }
  }
}

// 51 draws of the 100 hand the match to the winner's finisher, and then nothing
// of the knockout follows.
TEST(KnockOut, HandsOverToTheWinnersFinisherOnFiftyOrLess) {
  struct Case {
    const Side& side;
    int d;
    float leftLife, rightLife;
    std::size_t waits;
  };
  const std::vector<Case> cases =
      {
          {kLeftLoses, 50, 0, 30, 20},  {kLeftLoses, 0, -6, 30, 20},
          {kRightLoses, 50, 30, 0, 19}, {kRightLoses, 0, 30, -0.5f, 19},
          {kLeftLoses, 50, -2, 0, 39},  // both came without life: both passes
          {kRightLoses, 50, 0, -2, 39},
      };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.side.name) + ", draw " + std::to_string(c.d) + ", lives " +
                 std::to_string(c.leftLife) + " / " + std::to_string(c.rightLife));
    TestConsole t;
    t.strictDraws = true;
    c.side.SetUp(t);
    t.DrawsPercent({c.d});
    if (c.side.leftLost) {
      KnockOutLeft(t.con, kKoPause, kKoStep, "Argh", kLeftColor, kRightColor, c.leftLife,
                   c.rightLife, "Kip Morse");
    } else {
      KnockOutRight(t.con, kKoPause, kKoStep, "Argh", kLeftColor, kRightColor, c.leftLife,
                    c.rightLife, "Kip Morse");
    }

    TestConsole expected;
    c.side.SetUp(expected);
    c.side.WriteLabel(expected);
    PlayFinisher(expected.con, "Kip Morse", c.leftLife, c.rightLife, kLeftColor, kRightColor,
                 kKoPause, kKoStep);

    EXPECT_EQ(Pacing(t), "RD" + std::string(c.waits, 'W'));
    EXPECT_EQ(t.WaitTicks(), expected.WaitTicks());
    const auto frames = t.Frames();
    const auto expectedFrames = expected.Frames();
    ASSERT_EQ(frames.size(), expectedFrames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
      EXPECT_TRUE(frames[i] == expectedFrames[i]) << "frame " << i << " differs";
    }
  }
}

TEST(KnockOut, PlaysTheGenericKnockoutAboveFiftyReseedingOnlyBeforeTheQuote) {
  for (const Side& side : kSides) {
    for (const int d : {51, 99}) {
      SCOPED_TRACE(std::string(side.name) + ", draw " + std::to_string(d));
      TestConsole t;
      t.strictDraws = true;
      side.SetUp(t);
      t.DrawsPercent({d, 0});
      side.KnockOut(t, "Argh");
      // Reseed, hand-over draw, reseed, the last words, the sequence draw, the sequence.
      EXPECT_EQ(Pacing(t), "RDRWDWWW");
      ASSERT_FALSE(t.WaitTicks().empty());
      EXPECT_EQ(t.WaitTicks().front(), kQuoteTicks);
      EXPECT_EQ(DelayTicks(kKoPause * 1.5f), kQuoteTicks);
    }
  }
}

TEST(KnockOut, ShowsTheLosersLastWordsAboveItsHead) {
  const std::string ten = "Ugh, fine.";
  const std::string long58(58, 'x'), long59 = "y" + long58, long90(90, 'z');
  const std::string accented = "Caf\x82!";  // five code page 437 characters
  struct Case {
    const Side& side;
    std::string quote;
    int start;          // where the quote starts on row 10
    std::string shown;  // what row 10 shows of it
  };
  const std::vector<Case> cases = {
      {kLeftLoses, "Ouch!", 29, "Ouch!"},
      {kLeftLoses, "", 29, ""},
      {kLeftLoses, long90, 29, long90.substr(0, 52)},  // clipped at column 80
      {kRightLoses, ten, 49, ten},
      {kRightLoses, accented, 54, accented},
      {kRightLoses, "", 59, ""},
      {kRightLoses, "!", 58, "!"},
      {kRightLoses, long58, 1, long58},
      // Too long to end in column 58: from the left edge, clipped at column 80.
      {kRightLoses, long59, 1, long59},
      {kRightLoses, long90, 1, long90.substr(0, 80)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.side.name) + ", quote of " + std::to_string(c.quote.size()));
    TestConsole t;
    c.side.SetUp(t);
    const TextScreen before = t.con.screen;
    t.DrawsPercent({51, 0});
    c.side.KnockOut(t, c.quote);
    const TextScreen said = t.FramesBeforeWaits().at(0);

    std::string row10(80, ' ');
    row10.replace(c.start - 1, c.shown.size(), c.shown);
    EXPECT_EQ(RowText(said, 10), Cp437ToUtf8(row10));
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      EXPECT_EQ(ColorAt(said, 10, c.start + static_cast<int>(i)), c.side.LoserColor());
    }
    const int bar = c.side.leftLost ? 30 : 50;
    EXPECT_EQ(TextAt(said, 11, bar, 1), "|") << "the bar above the head is there, quote or not";
    EXPECT_EQ(ColorAt(said, 11, bar), c.side.LoserColor());
    for (int column = 1; column <= 80; ++column) {
      if (column != bar) {
        EXPECT_EQ(said.At(11, column), before.At(11, column)) << column;
      }
    }
  }
}

// The blanks after the last words clear columns 22-60 (left) or 22-59 (right):
// a longer quote keeps what lies outside them.
TEST(KnockOut, ClearsTheLastWordsBeforeTheEnding) {
  const std::string long33(33, 'a'), long37(37, 'b'), long60(60, 'c');
  struct Case {
    const Side& side;
    std::string quote;
    std::string leftOver;  // row 10 once the quote is cleared
  };
  const auto row = [](int from, std::string_view text) {
    std::string r(80, ' ');
    r.replace(from - 1, text.size(), text);
    return r;
  };
  const std::vector<Case> cases = {
      {kLeftLoses, std::string(32, 'a'), row(1, "")},
      {kLeftLoses, long33, row(61, "a")},
      {kRightLoses, long37, row(1, "")},
      {kRightLoses, long60, row(1, std::string(21, 'c')).replace(59, 1, "c")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.side.name) + ", quote of " + std::to_string(c.quote.size()));
    TestConsole t;
    c.side.SetUp(t);
    t.DrawsPercent({51, 0});
    c.side.KnockOut(t, c.quote);
    const TextScreen cleared = t.FramesBeforeWaits().at(1);
    EXPECT_EQ(RowText(cleared, 10), c.leftOver);
    EXPECT_EQ(TextAt(cleared, 11, c.side.leftLost ? 30 : 50, 1), " ");
  }
}

TEST(KnockOut, RaisesTheWinnersArmsOverEveryCellOfItsAttackPose) {
  struct Case {
    const Side& side;
    int first;                            // the first column shown
    std::vector<std::string> rows12To14;  // six columns
  };
  const std::vector<Case> cases = {
      {kLeftLoses, 47, {"  \\☺/ ", "   |  ", "  / \\ "}},
      {kRightLoses, 28, {" \\☺/  ", "  |   ", " / \\  "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side.name);
    TestConsole t;
    c.side.SetUp(t);
    t.DrawsPercent({51, 99});
    c.side.KnockOut(t, "Argh");
    const TextScreen posed = t.FramesBeforeWaits().at(0);
    for (int r = 12; r <= 14; ++r) {
      EXPECT_EQ(TextAt(posed, r, c.first, 6), c.rows12To14[r - 12]) << "row " << r;
      for (int column = c.first; column < c.first + 6; ++column) {
        if (posed.At(r, column).code != ' ') {
          EXPECT_EQ(ColorAt(posed, r, column), c.side.WinnerColor()) << r << ", " << column;
        }
      }
    }
    // It stays to the end of the knockout.
    for (int r = 12; r <= 14; ++r) {
      EXPECT_EQ(TextAt(t.con.screen, r, c.first, 6), c.rows12To14[r - 12]) << "row " << r;
    }
  }
}

// The three endings of each side, chosen by the second draw: below 30, 30 to 59,
// 60 and above. Each is checked by its waits and by how the loser is left.
TEST(KnockOut, PlaysTheEndingTheSequenceDrawChooses) {
  struct Case {
    const Side& side;
    int k;
    int beats;
    std::map<int, std::string> end;  // rows of the loser's 20 columns; the others blank
  };
  const std::map<int, std::string> leftFall = {{14, "     o|==           "}};
  const std::map<int, std::string> leftHeadless = {
      {12, "          ╟         "}, {13, "        -|┘         "}, {14, "        / \\         "}};
  const std::map<int, std::string> leftFlat = {{14, "     ____☺__        "}};
  const std::map<int, std::string> rightFall = {{14, "          ==|o      "}};
  const std::map<int, std::string> rightHeap = {{14, "         ☺==--+     "}};
  const std::map<int, std::string> rightFlat = {{14, "_     _  ☺  _     _ "}};
  const std::vector<Case> cases = {
      {kLeftLoses, 0, 3, leftFall},       {kLeftLoses, 29, 3, leftFall},
      {kLeftLoses, 30, 10, leftHeadless}, {kLeftLoses, 59, 10, leftHeadless},
      {kLeftLoses, 60, 9, leftFlat},      {kLeftLoses, 99, 9, leftFlat},
      {kRightLoses, 0, 3, rightFall},     {kRightLoses, 29, 3, rightFall},
      {kRightLoses, 30, 8, rightHeap},    {kRightLoses, 59, 8, rightHeap},
      {kRightLoses, 60, 8, rightFlat},    {kRightLoses, 99, 8, rightFlat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.side.name) + ", sequence draw " + std::to_string(c.k));
    TestConsole t;
    t.strictDraws = true;
    c.side.SetUp(t);
    t.DrawsPercent({51, c.k});
    c.side.KnockOut(t, "Argh");

    std::vector<long> waits(c.beats, static_cast<long>(kKoStep));
    waits.front() = kQuoteTicks;
    waits.push_back(static_cast<long>(kKoPause));
    EXPECT_EQ(t.WaitTicks(), waits) << "the last words, koStep per beat, koPause on the last";

    const TextScreen& end = t.con.screen;
    const int window = c.side.LoserWindow();
    for (int r = 3; r <= 14; ++r) {
      const auto found = c.end.find(r);
      EXPECT_EQ(TextAt(end, r, window, 20),
                found == c.end.end() ? std::string(20, ' ') : found->second)
          << "row " << r;
      for (int column = window; column < window + 20; ++column) {
        if (end.At(r, column).code != ' ') {
          EXPECT_EQ(ColorAt(end, r, column), c.side.LoserColor()) << r << ", " << column;
        }
      }
    }
    EXPECT_EQ(t.con.screen.CurrentColor(), c.side.LoserColor());
  }
}

// Moments inside the endings that the end frame cannot show.
TEST(KnockOut, EndingsPassThroughTheirMiddleBeats) {
  struct Case {
    const Side& side;
    int k;
    int beat;
    std::map<int, std::string> shown;  // rows 3-14 of the loser's 20 columns
  };
  const std::vector<Case> cases = {
      // The head has left: a small star where it was, above the headless body.
      {kLeftLoses,
       30,
       8,
       {{4, "        \\|/         "},
        {5, "        -*-         "},
        {6, "        /|\\         "},
        {12, "          ╟         "},
        {13, "        -|┘         "},
        {14, "        / \\         "}}},
      // The star at its widest.
      {kLeftLoses,
       59,
       9,
       {{3, "       \\ | /        "},
        {5, "       -   -        "},
        {7, "       / | \\        "},
        {12, "          ╟         "},
        {13, "        -|┘         "},
        {14, "        / \\         "}}},
      // The right loser's head at its highest, over the falling body.
      {kRightLoses,
       30,
       3,
       {{9, "         ☺          "}, {13, "          __        "}, {14, "          __|-|     "}}},
      // The left body pushed back furthest, head and legs in place.
      {kLeftLoses,
       60,
       4,
       {{12, "         ☺╟         "}, {13, "     -|┘            "}, {14, "        / \\         "}}},
      // The right loser's head sinks into the body's row as the limbs spread.
      {kRightLoses, 99, 5, {{13, "         ☺          "}, {14, "   /  _  /  _  \\    "}}},
      // Halfway through each fall.
      {kLeftLoses,
       0,
       2,
       {{12, "       ☺            "},
        {13, "        \\           "},
        {14, "         \\          "}}},
      {kRightLoses,
       29,
       2,
       {{12, "           ☺        "}, {13, "          /         "}, {14, "         /          "}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.side.name) + ", draw " + std::to_string(c.k) + ", beat " +
                 std::to_string(c.beat));
    TestConsole t;
    c.side.SetUp(t);
    t.DrawsPercent({51, c.k});
    c.side.KnockOut(t, "Argh");
    const TextScreen frame = t.FramesBeforeWaits().at(c.beat);  // 0 is the last words
    const int window = c.side.LoserWindow();
    for (int r = 3; r <= 14; ++r) {
      const auto found = c.shown.find(r);
      EXPECT_EQ(TextAt(frame, r, window, 20),
                found == c.shown.end() ? std::string(20, ' ') : found->second)
          << "row " << r;
    }
  }
}

// Every beat of every ending, as the loser's 20 columns show it when the beat's
// wait begins: a wrong glyph, a missing blank or a beat out of place shows here
// even where a later beat covers it again.
TEST(KnockOut, EveryEndingShowsEachOfItsBeatsInTheLosersColumns) {
  using Window = std::map<int, std::string>;  // rows 3-14; the rows not given are blank
  struct Ending {
    const Side& side;
    int k;
    std::vector<Window> beats;
  };
  // clang-format off
  const std::vector<Ending> endings = {
      {kLeftLoses, 0, {
          {{12, "        ☺           "}, {13, "        |-          "}, {14, "        |\\          "}},
          {{12, "       ☺            "}, {13, "        \\           "}, {14, "         \\          "}},
          {{14, "     o|==           "}}}},
      {kLeftLoses, 30, {
          {{11, "         ☺          "}, {12, "          ╟         "}, {13, "        -|┘         "}, {14, "        / \\         "}},
          {{10, "         ☺          "}, {12, "          ╟         "}, {13, "        -|┘         "}, {14, "        / \\         "}},
          {{9, "         ☺          "}, {12, "          ╟         "}, {13, "        -|┘         "}, {14, "        / \\         "}},
          {{8, "         ☺          "}, {12, "          ╟         "}, {13, "        -|┘         "}, {14, "        / \\         "}},
          {{7, "         ☺          "}, {12, "          ╟         "}, {13, "        -|┘         "}, {14, "        / \\         "}},
          {{6, "         ☺          "}, {12, "          ╟         "}, {13, "        -|┘         "}, {14, "        / \\         "}},
          {{5, "         ☺          "}, {12, "          ╟         "}, {13, "        -|┘         "}, {14, "        / \\         "}},
          {{4, "        \\|/         "}, {5, "        -*-         "}, {6, "        /|\\         "},
           {12, "          ╟         "}, {13, "        -|┘         "}, {14, "        / \\         "}},
          {{3, "       \\ | /        "}, {5, "       -   -        "}, {7, "       / | \\        "},
           {12, "          ╟         "}, {13, "        -|┘         "}, {14, "        / \\         "}},
          {{12, "          ╟         "}, {13, "        -|┘         "}, {14, "        / \\         "}}}},
      {kLeftLoses, 60, {
          {{12, "         ☺╟         "}, {13, "        -|┘         "}, {14, "        / \\         "}},
          {{12, "         ☺╟         "}, {13, "       -|┘          "}, {14, "        / \\         "}},
          {{12, "         ☺╟         "}, {13, "      -|┘           "}, {14, "        / \\         "}},
          {{12, "         ☺╟         "}, {13, "     -|┘            "}, {14, "        / \\         "}},
          {{12, "         ☺╟         "}, {14, "     -|┘/ \\         "}},
          {{13, "         ☺ ╟        "}, {14, "     -|-/ \\         "}},
          {{14, "     -|-/☺\\╟        "}},
          {{14, "     _\\__☺__        "}},
          {{14, "     ____☺__        "}}}},
      {kRightLoses, 0, {
          {{12, "          ☺         "}, {13, "         -|         "}, {14, "         /|         "}},
          {{12, "           ☺        "}, {13, "          /         "}, {14, "         /          "}},
          {{14, "          ==|o      "}}}},
      {kRightLoses, 30, {
          {{11, "         ☺          "}, {12, "        ╢           "}, {13, "        └|-         "}, {14, "        / \\         "}},
          {{10, "         ☺          "}, {12, "           \\        "}, {13, "        --/ \\       "}, {14, "         /          "}},
          {{9, "         ☺          "}, {13, "          __        "}, {14, "          __|-|     "}},
          {{10, "         ☺          "}, {14, "          ==--+     "}},
          {{11, "         ☺          "}, {14, "          ==--+     "}},
          {{12, "         ☺          "}, {14, "          ==--+     "}},
          {{13, "         ☺          "}, {14, "          ==--+     "}},
          {{14, "         ☺==--+     "}}}},
      {kRightLoses, 60, {
          {{12, "         ☺          "}, {13, "       - | -        "}, {14, "       /   \\        "}},
          {{12, "         ☺          "}, {13, "      -  |  -       "}, {14, "      /     \\       "}},
          {{12, "         ☺          "}, {13, "     -   |   -      "}, {14, "      _     _       "}},
          {{12, "         ☺          "}, {13, "    /         \\     "}, {14, "      _  |  _       "}},
          {{13, "         ☺          "}, {14, "   /  _  /  _  \\    "}},
          {{14, "  |   _  ☺  _   |   "}},
          {{14, " \\    _  ☺  _    /  "}},
          {{14, "_     _  ☺  _     _ "}}}},
  };
  // clang-format on
  for (const Ending& ending : endings) {
    TestConsole t;
    ending.side.SetUp(t);
    t.DrawsPercent({51, ending.k});
    ending.side.KnockOut(t, "Argh");
    const auto frames = t.FramesBeforeWaits();  // 0 is the last words
    ASSERT_EQ(frames.size(), ending.beats.size() + 1);
    const int window = ending.side.LoserWindow();
    for (std::size_t b = 0; b < ending.beats.size(); ++b) {
      SCOPED_TRACE(std::string(ending.side.name) + ", sequence draw " + std::to_string(ending.k) +
                   ", beat " + std::to_string(b + 1));
      const TextScreen& frame = frames[b + 1];
      for (int r = 3; r <= 14; ++r) {
        const auto found = ending.beats[b].find(r);
        EXPECT_EQ(TextAt(frame, r, window, 20),
                  found == ending.beats[b].end() ? std::string(20, ' ') : found->second)
            << "row " << r;
        for (int column = window; column < window + 20; ++column) {
          if (frame.At(r, column).code != ' ') {
            EXPECT_EQ(ColorAt(frame, r, column), ending.side.LoserColor()) << r << ", " << column;
          }
        }
      }
    }
  }
}

// The finisher dispatch: which finisher the winner's name plays, on which side,
// and when nothing plays at all.
#include "finishers/finisher_dispatch.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "finishers/default_finishers.h"
#include "finishers/signature_finishers.h"
#include "support/finisher_screen.h"

namespace {

using namespace finisher_screen;

// What a player sees of a run: every frame, every wait and the colour left current.
struct Seen {
  std::vector<TextScreen> frames;
  std::vector<long> waits;
  TextScreen last;
  int color;
  std::size_t notes;
  int reseeds;
};

Seen Watch(TestConsole& t) {
  return {t.Frames(),       t.WaitTicks(), t.con.screen, t.con.screen.CurrentColor(),
          t.Notes().size(), t.Reseeds()};
}

// The finishers played straight, one after the other, on a fresh match screen.
Seen Played(const std::vector<FinisherAction>& actions) {
  TestConsole t;
  RightWinnerScreen(t);  // any drawing shows on it
  for (const FinisherAction action : actions) {
    action(t.con, kLeftColor, kRightColor, kKoPause, kKoStep);
  }
  return Watch(t);
}

Seen Dispatched(const std::string& name, float leftLife, float rightLife) {
  TestConsole t;
  t.strictDraws = true;
  RightWinnerScreen(t);  // any drawing shows on it
  PlayFinisher(t.con, name, leftLife, rightLife, kLeftColor, kRightColor, kKoPause, kKoStep);
  return Watch(t);
}

void ExpectSame(const Seen& actual, const Seen& expected) {
  EXPECT_EQ(actual.waits, expected.waits);
  ASSERT_EQ(actual.frames.size(), expected.frames.size());
  for (std::size_t i = 0; i < actual.frames.size(); ++i) {
    EXPECT_TRUE(actual.frames[i] == expected.frames[i]) << "frame " << i << " differs";
  }
  EXPECT_TRUE(actual.last == expected.last) << "the last screen differs";
  EXPECT_EQ(actual.color, expected.color);
  EXPECT_EQ(actual.notes, 0u) << "finishers play no tones";
  EXPECT_EQ(actual.reseeds, 0);
}

struct Row {
  const char* name;
  FinisherAction rightWinner;
  FinisherAction leftWinner;
  bool plainDefault;
};

// The shipped fighters' finishers, in the order the table tests them: what the
// table must hold (the dispatch test below reads the table itself, so that a
// row added to it is dispatched and tested too).
const std::vector<Row> kRows = {
    {"Corin", CorinFinisherRight, CorinFinisherLeft, false},
    {"Gusk", GuskFinisherRight, GuskFinisherLeft, false},
    {"Tango Ace", TangoAceFinisherRight, TangoAceFinisherLeft, false},
    {"Old Oak Kid", DefaultFinisherRight, DefaultFinisherLeft, true},
    {"Milo", DefaultFinisherRight, DefaultFinisherLeft, true},
    {"Sensei Ruuk", DefaultFinisherRight, DefaultFinisherLeft, true},
    {"Zed", DefaultFinisherRight, DefaultFinisherLeft, true},
    {"Brack", DefaultFinisherRight, DefaultFinisherLeft, true},
    {"Pally", DefaultFinisherRight, DefaultFinisherLeft, true},
    {"Moon Grast", MoonGrastFinisherRight, MoonGrastFinisherLeft, false},
    {"Kip", KipFinisherRight, KipFinisherLeft, false},
    {"Hal Wendermoor", DefaultFinisherRight, DefaultFinisherLeft, true},
    {"Tibbo", DefaultFinisherRight, TibboFinisherLeft, false},
    {"Kip Morse", DefaultFinisherRight, DefaultFinisherLeft, true},
    {"Pob", DefaultFinisherRight, DefaultFinisherLeft, true},
    {"Orvin", DefaultFinisherRight, DefaultFinisherLeft, true},
    {"Lulu", DefaultFinisherRight, DefaultFinisherLeft, true},
    {"Rocco-Z", DefaultFinisherRight, DefaultFinisherLeft, true},
    {"Wilbur Tennant", DefaultFinisherRight, DefaultFinisherLeft, true},
    {"Dunmore", DefaultFinisherRight, DefaultFinisherLeft, true},
    {"Dime Gal", DimeGalFinisherRight, DimeGalFinisherLeft, false},
    {"Grumbo", DefaultFinisherRight, DefaultFinisherLeft, true},
    {"Q V", QVFinisherRight, QVFinisherLeft, false},
};

}  // namespace

// Each winner plays exactly its own side's finisher and nothing else: every
// row of the table, as the table holds it. The default finisher alone is 20
// beats on the right and 19 on the left.
TEST(PlayFinisher, PlaysTheWinnersFinisherForTheSideThatWon) {
  ASSERT_FALSE(FinisherTable().empty());
  for (const FinisherRow& row : FinisherTable()) {
    SCOPED_TRACE(std::string(row.name));
    const std::string name(row.name);
    {
      SCOPED_TRACE("the right fighter won");
      const Seen seen = Dispatched(name, 0, 30);
      ExpectSame(seen, Played({row.rightWinner}));
      if (row.rightWinner == DefaultFinisherRight) {
        EXPECT_EQ(seen.waits.size(), 20u);
      }
    }
    {
      SCOPED_TRACE("the left fighter won");
      const Seen seen = Dispatched(name, 30, 0);
      ExpectSame(seen, Played({row.leftWinner}));
      if (row.leftWinner == DefaultFinisherLeft) {
        EXPECT_EQ(seen.waits.size(), 19u);
      }
    }
  }
}

// The table gives the shipped fighters their moves, row by row in its order,
// and no other rows.
TEST(FinisherTable, HoldsTheShippedFightersMoves) {
  const std::span<const FinisherRow> table = FinisherTable();
  ASSERT_EQ(table.size(), kRows.size());
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    SCOPED_TRACE(kRows[i].name);
    EXPECT_EQ(table[i].name, kRows[i].name);
    EXPECT_EQ(table[i].rightWinner, kRows[i].rightWinner);
    EXPECT_EQ(table[i].leftWinner, kRows[i].leftWinner);
    EXPECT_EQ(kRows[i].plainDefault, kRows[i].rightWinner == DefaultFinisherRight &&
                                         kRows[i].leftWinner == DefaultFinisherLeft);
  }
}

TEST(PlayFinisher, ComparesNamesWholeAndExactly) {
  // "Kip Morse" plays its default walk, not Kip's own move, and "Kip" does not
  // pick up the row of "Kip Morse".
  ExpectSame(Dispatched("Kip Morse", 0, 30), Played({DefaultFinisherRight}));
  ExpectSame(Dispatched("Kip Morse", 30, 0), Played({DefaultFinisherLeft}));
  ExpectSame(Dispatched("Kip", 0, 30), Played({KipFinisherRight}));
  ExpectSame(Dispatched("Kip", 30, 0), Played({KipFinisherLeft}));

  for (const char* name : {"De-Superman", "Random", "kip", "KIP MORSE", "Kip ", " Kip Morse",
                           "Kip  Morse", "Kip Mors", "Gusk!", "QV", ""}) {
    SCOPED_TRACE(std::string("\"") + name + "\"");
    TestConsole t;
    RightWinnerScreen(t);  // any drawing shows on it
    const TextScreen before = t.con.screen;
    PlayFinisher(t.con, name, 0, 0, kLeftColor, kRightColor, kKoPause, kKoStep);
    EXPECT_TRUE(t.events.empty()) << "a name without a row shows and waits for nothing";
    EXPECT_TRUE(t.con.screen == before);
  }
}

// The lives tell the sides apart: 0 and below has lost.
TEST(PlayFinisher, RunsThePassOfEverySideKnockedOut) {
  struct Case {
    float leftLife, rightLife;
    std::vector<FinisherAction> expected;
  };
  const std::vector<Case> cases = {
      {0, 12, {DefaultFinisherRight}},
      {-7.5f, 12, {DefaultFinisherRight}},
      {12, 0, {DefaultFinisherLeft}},
      {12, -0.25f, {DefaultFinisherLeft}},
      // Both fighters came to the match without life: the right-winner pass
      // first, then the left-winner pass over its last frame.
      {0, 0, {DefaultFinisherRight, DefaultFinisherLeft}},
      {-3, -40, {DefaultFinisherRight, DefaultFinisherLeft}},
      {0.01f, 12, {}},
      {12, 12, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("lives " + std::to_string(c.leftLife) + " / " + std::to_string(c.rightLife));
    const Seen seen = Dispatched("Pob", c.leftLife, c.rightLife);
    ExpectSame(seen, Played(c.expected));
    if (c.expected.empty()) {
      EXPECT_TRUE(seen.frames.empty());
    }
  }
}

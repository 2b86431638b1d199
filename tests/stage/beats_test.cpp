// The words every animation is written in: a beat's writes in order and then its
// wait, where a beat's writes end, and the blanks that wipe a figure away.
#include "stage/beats.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_console.h"

namespace {

constexpr Pace kPace = {3, 7};

// Two beats: the second write of the first overwrites part of the first write.
constexpr Beat kTwoBeats[] = {
    {{{12, 30, "abcd"_cp}, {12, 32, "XY"_cp}}, Wait::kStep},
    {{{13, 5, "☺"_cp}}, Wait::kPause},
};

TEST(PlayBeats, ShowsEachBeatsWritesInOrderThenWaitsItsPace) {
  TestConsole t;
  PlayBeats(t.con, kTwoBeats, kPace);
  EXPECT_EQ(t.WaitTicks(), (std::vector<long>{3, 7}));
  const auto frames = t.FramesBeforeWaits();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(TextAt(frames[0], 12, 30, 4), "abXY");
  EXPECT_EQ(TextAt(frames[0], 13, 5, 1), " ");
  EXPECT_EQ(TextAt(frames[1], 13, 5, 1), "☺");
}

TEST(PlayBeat, AWrittenOutBeatShowsAndWaitsAsTheSameBeatOfATable) {
  TestConsole table;
  PlayBeat(table.con, kTwoBeats[0], kPace);
  TestConsole script;
  PlayBeat(script.con, {{12, 30, "abcd"_cp}, {12, 32, "XY"_cp}}, kPace.step);
  EXPECT_EQ(script.WaitTicks(), table.WaitTicks());
  ASSERT_EQ(script.Frames().size(), 1u);
  EXPECT_TRUE(script.Frames() == table.Frames());
}

TEST(PlayBeat, TheWritesEndAtTheFirstUnusedPlaceNotAtAnEmptyText) {
  // An empty text at a real place still places the cursor; the unused places
  // after it write nothing and leave the cursor there.
  constexpr Beat kBeat = {{{4, 10, "ab"_cp}, {5, 20, ""}}, Wait::kStep};
  TestConsole t;
  PlayBeat(t.con, kBeat, kPace);
  EXPECT_EQ(t.con.screen.CursorRow(), 5);
  EXPECT_EQ(t.con.screen.CursorColumn(), 20);
  EXPECT_EQ(TextAt(t.con.screen, 4, 10, 2), "ab");
  EXPECT_EQ(t.WaitTicks(), (std::vector<long>{3}));
}

TEST(Blanks, GivesThatManyBlanksUpToAWholeRow) {
  struct Case {
    int count;
    std::size_t length;
  };
  for (const Case c :
       {Case{0, 0}, Case{1, 1}, Case{39, 39}, Case{80, 80}, Case{81, 80}, Case{-2, 0}}) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(Blanks(c.count), std::string(c.length, ' '));
  }
}

TEST(PrintAt, WritesInTheCurrentColourAndShowsNothingUntilTheNextWait) {
  TestConsole t;
  SetColor(t.con, 5);
  PrintAt(t.con, {{7, 3, "xy"_cp}, {8, 1, "z"_cp}});
  EXPECT_EQ(TextAt(t.con.screen, 7, 3, 2), "xy");
  EXPECT_EQ(TextAt(t.con.screen, 8, 1, 1), "z");
  EXPECT_EQ(ColorAt(t.con.screen, 8, 1), 5);
  EXPECT_TRUE(t.events.empty());
}

}  // namespace

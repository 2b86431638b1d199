/*
 * Checks how a wait amount becomes time and how the speed choice sets such amounts. Each test runs
 * on a TestConsole, which takes its keys from a queue and keeps the frames, waits and virtual time
 * that the checks then read. The Delay tests cover rounding, the frame shown ahead of a wait and
 * the sum over many beats. The SpeedScreen tests compare one whole frame cell by cell, then the
 * settings that follow from a key.
 */
#include "console/delay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/speed_screen.h"
#include "support/test_console.h"

TEST(Delay, WaitsTheWholePartOfItsAmountInTicks) {
  struct Case {
    float amount;
    long ticks;
  };
  // The divisions are done in float, which matters for 750: 1.2f lies a little above 1.2, so the
  // exact quotient is about 624.99998, and float rounds it to 625. In double it would stay below
  // 625 and lose a tick. The last amount, 2^24 - 1, still fits a float exactly.
  const Case cases[] = {
      {0, 0},
      {-5, 0},
      {0.99f, 0},
      {1, 1},
      {2.9f, 2},
      {750 / 1.2f, 625},      // a hit beat at the "486" speed
      {200 / 1.2f, 166},      // ... at the "286" speed
      {2000 / 1.2f, 1666},    // ... at the "32bis" speed
      {50000 * 1.5f, 75000},  // a long knockout pause
      {16777215, 16777215},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    TestConsole t;
    Delay(t.con, c.amount);
    EXPECT_EQ(t.TotalWaitTicks(), c.ticks);
    EXPECT_EQ(t.now, kDelayTick * c.ticks);
    EXPECT_EQ(t.WaitTicks().size(), c.ticks > 0 ? 1u : 0u) << "no wait at all below one tick";
  }
}

TEST(Delay, ShowsTheScreenBeforeItWaitsEvenWhenItDoesNotWait) {
  for (const float amount : {0.0f, 3.0f}) {
    SCOPED_TRACE(amount);
    TestConsole t;
    SetCursor(t.con, 12, 30);
    PrintText(t.con, "☺"_cp);
    Delay(t.con, amount);
    const std::vector<TextScreen> frames = t.Frames();
    // One frame for both amounts: a zero amount still shows the screen, and a real wait does not
    // show it twice.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(TextAt(frames[0], 12, 30, 1), "☺");
    if (amount > 0) {
      EXPECT_EQ(RowText(t.FramesBeforeWaits().at(0), 12), RowText(frames[0], 12));
    }
  }
}

TEST(Delay, ARunOfBeatsTakesTheSumOfItsTicks) {
  // Eighteen beats of a hit and a knockout step at the "486" speed.
  const DelaySettings speed = SettingsForChoice(2);
  TestConsole t;
  for (int beat = 0; beat < 18; ++beat) {
    SetCursor(t.con, 12, 30 + beat);
    PrintText(t.con, "-"_cp);
    Delay(t.con, speed.hitStep / 1.2f);
  }
  Delay(t.con, speed.koStep);
  // The waits must stay nineteen separate ones, each with its own ticks; a matching total alone
  // would not show that.
  EXPECT_EQ(t.WaitTicks(), [] {
    std::vector<long> ticks(18, 625);
    ticks.push_back(10000);
    return ticks;
  }());
  EXPECT_EQ(t.now, kDelayTick * (18 * 625 + 10000));
}

namespace {

const std::string kBackgroundRow = [] {
  std::string row;
  for (int i = 0; i < 80; ++i) row += "▓";
  return row;
}();

struct SpeedScreenCell {
  std::string glyph;
  int color;
};

// What the speed screen shows in one cell.
SpeedScreenCell ExpectedSpeedScreenCell(int row, int column) {
  static const char* const kBox[] = {
      "╔════════════════════════════╗",
      "║   Your computer speed is   ║",
      "║ 1) 286   2) 486   3) 32bis ║",
      "╚════════════════════════════╝",
  };
  if (row >= 24) return {" ", -1};  // blank; its colour does not show
  if (row >= 10 && row <= 13 && column >= 26 && column <= 55) {
    const std::string box = kBox[row - 10];
    // Each box glyph is one cell; take the (column - 26)th UTF-8 character.
    std::size_t pos = 0;
    // Frame glyphs take three bytes in UTF-8, letters and blanks one. For row 11, column 30, four
    // steps pass one frame glyph and three blanks, 3 + 1 + 1 + 1 = 6, and byte 6 is the Y of
    // "Your".
    for (int i = 0; i < column - 26; ++i) {
      pos += (static_cast<unsigned char>(box[pos]) < 0x80) ? 1 : 3;
    }
    const std::size_t length = (static_cast<unsigned char>(box[pos]) < 0x80) ? 1 : 3;
    return {box.substr(pos, length), 11};
  }
  // The shadow is the box moved one row down and one column right, less what the box covers, so
  // cells (10, 56) and (14, 26) keep the background.
  const bool shadow =
      (column == 56 && row >= 11 && row <= 13) || (row == 14 && column >= 27 && column <= 56);
  return {shadow ? "░" : "▓", 1};
}

}  // namespace

TEST(SpeedScreen, ShowsTheBoxAndItsShadowOnTheBlueBackgroundBeforeReadingTheKey) {
  TestConsole t;
  t.keys = {"2"};
  DelaySettings settings;
  ChooseSpeed(t.con, settings);
  // The frame the player sees while the game waits for the key.
  const std::vector<TextScreen> frames = t.Frames();
  ASSERT_EQ(frames.size(), 1u);
  const TextScreen& shown = frames[0];
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const SpeedScreenCell expected = ExpectedSpeedScreenCell(row, column);
      SCOPED_TRACE(testing::Message() << "cell (" << row << ", " << column << ")");
      ASSERT_EQ(TextAt(shown, row, column, 1), expected.glyph);
      if (expected.color >= 0) {
        ASSERT_EQ(ColorAt(shown, row, column), expected.color);
      }
    }
  }
  EXPECT_EQ(RowText(shown, 1), kBackgroundRow);
  EXPECT_EQ(TextAt(shown, 14, 27, 30), std::string(RepeatCode("░", 30)));
  EXPECT_TRUE(t.WaitTicks().empty()) << "the speed screen only waits for the key";
}

TEST(SpeedScreen, EachKeyChoosesItsSettings) {
  // These lists fill DelaySettings by position, so they depend on the order in which its fields
  // are declared.
  const DelaySettings slowest = {700, 200, 200, 300, 1000, 400};             // "286"
  const DelaySettings middle = {3000, 750, 50000, 10000, 30000, 10000};      // "486"
  const DelaySettings fastest = {7000, 2000, 200000, 30000, 100000, 40000};  // "32bis"
  struct Case {
    const char* what;
    KeyCode key;
    DelaySettings settings;
  };
  const Case cases[] = {
      {"1", "1", slowest},
      {"2", "2", middle},
      {"3", "3", fastest},
      {"Enter", kKeyEnter, middle},
      {"Esc", kKeyEsc, middle},
      {"space", kKeySpace, middle},
      {"4", "4", middle},
      {"0", "0", middle},
      {"a letter", "x", middle},
      {"a capital letter", "A", middle},
      {"cursor up", kKeyUp, middle},
      {"F1", kKeyF1, middle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestConsole t;
    t.keys = {c.key};
    DelaySettings settings;
    ChooseSpeed(t.con, settings);
    EXPECT_EQ(settings, c.settings);
    EXPECT_TRUE(t.keys.empty()) << "exactly one key is read";
  }
}

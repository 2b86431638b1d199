// What the command line changes of a session: a speed chosen beforehand, and
// the demonstration, in which matches follow each other on their own, the
// selection screen stays about two seconds between them, and Esc ends it.
#include "core/demo.h"

#include <gtest/gtest.h>

#include <set>

#include "core/game.h"
#include "screens/speed_screen.h"
#include "shipped_fighters.h"
#include "support/test_console.h"

namespace {
// Keys typed while the demonstration runs. A match reads no keys, so a key
// typed during match k is one the selection screen after it finds waiting: each
// key is given with the number of pauses that ended before it was typed. A
// pause that finds no key lets the virtual clock run to its end.
class DemoKeys final : public KeySource {
 public:
  explicit DemoKeys(TestConsole& t) : t_(t) {}
  std::deque<std::pair<int, KeyCode>> typed;
  std::vector<Nanos> pauses;  // each pause that ran to its end, as long as it waited

  std::optional<KeyCode> TakeKey(Nanos maxWait) override {
    if (!typed.empty() && typed.front().first <= static_cast<int>(pauses.size())) {
      KeyCode key = typed.front().second;
      typed.pop_front();
      return key;
    }
    // A demonstration that no longer hears Esc fails here rather than running on.
    if (pauses.size() == 50) throw KeysRanOut();
    t_.now += maxWait;
    pauses.push_back(maxWait);
    return std::nullopt;
  }
  KeyCode WaitKey() override { throw KeysRanOut(); }

 private:
  TestConsole& t_;
};

struct Demo {
  TestConsole t;
  DemoKeys keys{t};
  Console con{t.con.display, keys, t.con.clock, t.con.audio, t.con.random, t.con.dataFiles};

  void Play(int speed = 2) { RunGame(con, kShippedDataFile, {.speed = speed, .demo = true}); }
};

bool IsSelectionScreen(const TextScreen& frame) {
  return TextAt(frame, 4, 24, 34) == "║     B R A W L O M A T I C      ║";
}

// The wins of both sides as the selection screens showed them, each change once.
std::vector<std::string> WinsShown(const TestConsole& t) {
  std::vector<std::string> wins;
  for (const TextScreen& frame : t.Frames()) {
    if (!IsSelectionScreen(frame)) continue;
    const std::string shown = TextAt(frame, 3, 9, 3) + "/" + TextAt(frame, 3, 66, 3);
    if (wins.empty() || wins.back() != shown) wins.push_back(shown);
  }
  return wins;
}

int WinsSum(const std::string& shown) {
  return std::stoi(shown.substr(0, 3)) + std::stoi(shown.substr(4, 3));
}

Nanos PauseFor(int choice) {
  return kDelayTick * DelayTicks(SettingsForChoice(choice).exchangePause * kDemoPauseExchanges);
}

bool ShowsSpeedScreen(const TestConsole& t) {
  for (const TextScreen& frame : t.Frames()) {
    if (TextAt(frame, 11, 27, 26) == "   Your computer speed is ") return true;
  }
  return false;
}

void ExpectClosingLine(const TestConsole& t) {
  ASSERT_FALSE(t.Frames().empty());
  EXPECT_EQ(TextAt(t.Frames().back(), 1, 1, 37), kClosingLine);
}
}  // namespace

TEST(GameOptions, AChosenSpeedSkipsTheSpeedScreenWithThatSetting) {
  for (const int choice : {1, 2, 3}) {
    SCOPED_TRACE(choice);
    TestConsole t;
    t.keys = {kKeyEsc};
    RunGame(t.con, kShippedDataFile, {.speed = choice});
    EXPECT_FALSE(ShowsSpeedScreen(t));
    // The title's first beat waits sceneStep of that setting.
    ASSERT_FALSE(t.WaitTicks().empty());
    TestConsole asked;
    asked.keys = {std::string(1, static_cast<char>('0' + choice)), kKeyEsc};
    RunGame(asked.con, kShippedDataFile);
    EXPECT_TRUE(ShowsSpeedScreen(asked));
    EXPECT_EQ(t.WaitTicks(), asked.WaitTicks()) << "the same pace as the setting chosen there";
  }
}

TEST(Demo, TheSelectionScreenStaysAboutTwoSecondsAt486AndScalesWithTheSetting) {
  EXPECT_NEAR(std::chrono::duration<double>(PauseFor(2)).count(), 2.0, 0.1);
  for (const int choice : {1, 3}) {
    SCOPED_TRACE(choice);
    EXPECT_NEAR(std::chrono::duration<double>(PauseFor(choice)).count() /
                    std::chrono::duration<double>(PauseFor(2)).count(),
                SettingsForChoice(choice).exchangePause / SettingsForChoice(2).exchangePause,
                0.001);
  }
}

TEST(Demo, MatchesFollowOnTheirOwnUntilAnEscTypedDuringAMatch) {
  Demo demo;
  // Keys that do nothing here, typed before the first selection screen; then
  // an Esc typed during the second match.
  demo.keys.typed = {{0, "x"}, {0, kKeyEnter}, {0, kKeyUp}, {0, kKeySpace}, {2, kKeyEsc}};
  demo.Play();

  EXPECT_FALSE(ShowsSpeedScreen(demo.t));
  const std::vector<std::string> wins = WinsShown(demo.t);
  ASSERT_EQ(wins.size(), 3u) << "the first selection screen and one after each match";
  EXPECT_EQ(WinsSum(wins[0]), 0);
  EXPECT_EQ(WinsSum(wins[1]), 1);
  EXPECT_EQ(WinsSum(wins[2]), 2);
  // The ignored keys did not shorten the first pause.
  EXPECT_EQ(demo.keys.pauses, (std::vector<Nanos>{PauseFor(2), PauseFor(2)}));
  EXPECT_TRUE(demo.keys.typed.empty());
  ExpectClosingLine(demo.t);
}

TEST(Demo, EscEndsAtTheNextSelectionScreen) {
  struct Case {
    const char* what;
    int typedAfterPauses;
    std::size_t matches;
  } cases[] = {{"typed during the title", 0, 0}, {"typed during the first match", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Demo demo;
    demo.keys.typed = {{c.typedAfterPauses, "q"}, {c.typedAfterPauses, kKeyEsc}};
    demo.Play(1);
    EXPECT_EQ(WinsShown(demo.t).size(), c.matches + 1);
    EXPECT_EQ(demo.keys.pauses.size(), c.matches);
    ExpectClosingLine(demo.t);
  }
}

TEST(Demo, EachMatchDrawsBothFightersAfresh) {
  Demo demo;
  demo.keys.typed = {{6, kKeyEsc}};
  demo.Play(1);
  // Two random draws, each after its own reseed, before every match.
  std::set<std::string> pairings;
  std::set<std::string> leftNames;
  std::set<std::string> rightNames;
  for (const TextScreen& frame : demo.t.Frames()) {
    if (IsSelectionScreen(frame)) {
      pairings.insert(TextAt(frame, 10, 9, 15) + "|" + TextAt(frame, 10, 63, 15));
      leftNames.insert(TextAt(frame, 10, 9, 15));
      rightNames.insert(TextAt(frame, 10, 63, 15));
    }
  }
  EXPECT_GT(pairings.size(), 2u) << "six matches of the same two fighters";
  // Each side on its own: a side set back to "Random" only once would keep
  // the fighter of the first match.
  EXPECT_GT(leftNames.size(), 2u) << "the left side kept its fighter";
  EXPECT_GT(rightNames.size(), 2u) << "the right side kept its fighter";
}

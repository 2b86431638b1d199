// The help screen: its page, the keys that leave it, the hidden prompt with its
// tune, and the debug panel.
#include "screens/help_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "hidden_answer.h"
#include "screens/title_sequence.h"
#include "support/expected_screen.h"
#include "support/test_console.h"

namespace {

const std::array<std::string, 20> kHelpBox = {
    "╔═════════════════════════════╗",  //
    "║ ▓ ▓▒ ▒▓   ▓▒ ▒▓   ▓▒ ▒▓   ▓▒║",  //
    "║▒▓ ▓▒ ▒▓█ █▓▒ ▒▓█ █▓▒ ▒▓█ █▓▒║",  //
    "║▒▓█▓▒  ▓ ▓ ▓▒ ▒▓ ▓ ▓▒ ▒▓ ▓ ▓▒║",  //
    "║▒▓ ▓       ▓▒ ▒▓   ▓▒ ▒▓   ▓▒║",  //
    "║▒           ▒ ▒     ▒ ▒     ▒║",  //
    "║                             ║",  //
    "║  ▒▓  ▓▒  ▓█▓  ▒    ░ ▒▓█▓▒  ║",  //
    "║  ▒▓█ ▓▒ ▒▓ ▓▒ ▒▓  ▒░   █    ║",  //
    "║  ▒▓ █▓▒ ▒▓█▓▒ ▒▓█ ▒░   █    ║",  //
    "║  ▒▓  ▓▒ ▒▓ ▓▒ ▒▓ ▓▒░ ▒▓█    ║",  //
    "║  ▒▓  ▓  ▒   ▒ ▒▓  ▒   ░█    ║",  //
    "║  ▒            ▒         ░   ║",  //
    "║           Screen            ║",  //
    "║                             ║",  //
    "║  F1 - Brings up this screen ║",  //
    "║  Up/Down - Change player 1  ║",  //
    "║ Right/Left - Change player 2║",  //
    "║         ESC - Exit          ║",  //
    "╚═════════════════════════════╝",  //
};

const std::array<std::string, 13> kDebugPanel = {
    " Special debugging and other ",  //
    "  keys not available to the  ",  //
    "       general public        ",  //
    "                             ",  //
    "  Spacebar-Resets to random  ",  //
    "  d + (1 or 2) sets up debug ",  //
    "                             ",  //
    "                             ",  //
    "                             ",  //
    "                             ",  //
    "                             ",  //
    "                             ",  //
    "                             ",  //
};

// The plain help page: dark blue background, the light-cyan box, its shadow.
ExpectedScreen HelpPage() {
  ExpectedScreen screen;
  for (int row = 1; row <= 23; ++row) screen.Repeat(row, 1, "▓", 80, 1);
  for (int i = 0; i < 20; ++i) screen.Write(2 + i, 25, kHelpBox[i], 11);
  for (int row = 3; row <= 21; ++row) screen.Write(row, 56, "░", 1);
  screen.Repeat(22, 26, "░", 31, 1);
  return screen;
}

ExpectedScreen WithPromptBox(ExpectedScreen screen) {
  screen.Write(2, 2, "╔═════╗", 11);
  screen.Write(3, 2, "║Happy║", 11);
  screen.Write(4, 2, "╚═════╝", 11);
  return screen;
}

ExpectedScreen WithDebugPanel(ExpectedScreen screen) {
  for (int i = 0; i < 13; ++i) screen.Write(3 + i, 26, kDebugPanel[i], 11);
  return screen;
}

std::vector<KeyCode> Typed(const std::string& chars) {
  std::vector<KeyCode> keys;
  for (const char c : chars) keys.push_back(KeyCode(1, c));
  return keys;
}

const std::string kAnswer = kHiddenAnswer;

// The answer with the case of its first letter changed (or, without letters,
// its first character changed).
std::string AnswerInOtherCase() {
  std::string wrong = kAnswer;
  for (char& c : wrong) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      c = std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                      : static_cast<char>(std::toupper(c));
      return wrong;
    }
  }
  wrong[0] = wrong[0] == 'x' ? 'y' : 'x';
  return wrong;
}

void Script(TestConsole& t, std::initializer_list<std::vector<KeyCode>> parts) {
  for (const auto& part : parts) t.keys.insert(t.keys.end(), part.begin(), part.end());
}

// The frames shown while a key was polled or read, i.e. every frame but a tune's.
std::vector<TextScreen> FramesAtKeys(const TestConsole& t) {
  std::vector<TextScreen> frames;
  for (std::size_t i = 0; i < t.events.size(); ++i) {
    const auto* f = std::get_if<FrameEvent>(&t.events[i]);
    const bool tune = i + 1 < t.events.size() && std::holds_alternative<NoteEvent>(t.events[i + 1]);
    if (f && !tune) frames.push_back(f->screen);
  }
  return frames;
}

TEST(HelpScreen, ShowsTheBoxedKeyListOnTheBackgroundAndLeavesRowsBelowAlone) {
  TestConsole t;
  SetCursor(t.con, 24, 1);
  PrintText(t.con, "row 24 stays"_cp);
  t.keys = {kKeyEsc};
  ShowHelpScreen(t.con);
  ExpectedScreen expected = HelpPage();
  expected.Write(24, 1, "row 24 stays", 7);
  const auto frames = t.Frames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_TRUE(SameCells(frames[0], expected));
}

TEST(HelpScreen, EscAndF1LeaveAndOtherKeysChangeNothing) {
  for (const KeyCode& leave : {kKeyEsc, kKeyF1}) {
    SCOPED_TRACE(leave == kKeyEsc ? "Esc" : "F1");
    TestConsole t;
    // Keys after the one that leaves are for the selection loop.
    t.keys = {"", "x", kKeyUp, kKeyEnter, kKeySpace, "d", "", leave, "y", kKeyEsc};
    ShowHelpScreen(t.con);
    EXPECT_EQ(t.keys, (std::deque<KeyCode>{"y", kKeyEsc}));
    const auto frames = t.Frames();
    EXPECT_EQ(frames.size(), 8u);  // one per poll
    for (const TextScreen& frame : frames) EXPECT_TRUE(SameCells(frame, HelpPage()));
    EXPECT_TRUE(SameCells(t.con.screen, HelpPage()));
    EXPECT_TRUE(t.Notes().empty());
  }
}

TEST(HelpScreen, AWrongAnswerPlaysNothingAndTheNextPassTakesTheBoxAway) {
  const std::string five = kAnswer.substr(0, 5);
  struct Case {
    const char* name;
    std::vector<KeyCode> typed;
  };
  const std::vector<Case> cases = {
      {"a letter in the other case", Typed(AnswerInOtherCase())},
      {"Esc as the sixth character",
       [&] {
         auto keys = Typed(five);
         keys.push_back(kKeyEsc);
         return keys;
       }()},
      {"Esc as the first character",
       [&] {
         std::vector<KeyCode> keys{kKeyEsc};
         for (const auto& k : Typed(kAnswer.substr(1))) keys.push_back(k);
         return keys;
       }()},
      {"F1 as the sixth character",
       [&] {
         auto keys = Typed(five);
         keys.push_back(kKeyF1);
         return keys;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestConsole t;
    Script(t, {{kKeyAltF5}, c.typed, {"x", kKeyF1, "z"}});
    ShowHelpScreen(t.con);
    // Esc and F1 among the six did not leave: the loop polled on to the F1 after them.
    EXPECT_EQ(t.keys, (std::deque<KeyCode>{"z"}));
    EXPECT_TRUE(t.Notes().empty());
    const auto frames = t.Frames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_TRUE(SameCells(frames[0], HelpPage()));                 // polled Alt+F5
    EXPECT_TRUE(SameCells(frames[1], WithPromptBox(HelpPage())));  // reading the six
    // The pass after the answer polls before it restores the background, so
    // the box is shown gone from the pass after that on.
    EXPECT_TRUE(SameCells(frames[2], WithPromptBox(HelpPage())));
    EXPECT_TRUE(SameCells(frames[3], HelpPage()));
  }
}

TEST(HelpScreen, TheRightAnswerPlaysTheTuneInTheOctaveOfTheLastTune) {
  struct Case {
    const char* name;
    std::function<void(Console&)> before;
    int octave;
  };
  const std::vector<Case> cases = {
      {"right after the title", [](Console& con) { PlayTitleSequence(con, 30); }, 2},
      {"after a right fighter's hit", [](Console& con) { PlayTones(con, "l25 o3 c"); }, 3},
      {"after a left fighter's hit", [](Console& con) { PlayTones(con, "l25 o4 c"); }, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestConsole t;
    c.before(t.con);
    t.ClearEvents();
    Script(t, {{kKeyAltF5}, Typed(kAnswer), {kKeyEsc}});
    ShowHelpScreen(t.con);

    const auto notes = t.Notes();
    const std::string tune = "ccdcfe";
    ASSERT_EQ(notes.size(), tune.size());
    for (std::size_t i = 0; i < tune.size(); ++i) {
      SCOPED_TRACE("note " + std::to_string(i + 1));
      EXPECT_FLOAT_EQ(notes[i].frequency, NoteFrequency(tune[i], c.octave));
      EXPECT_EQ(notes[i].sounding + notes[i].silent, std::chrono::milliseconds(80));
    }
  }
}

TEST(HelpScreen, TheRightAnswerErasesTheBoxThenPlaysThenWritesTheDebugPanel) {
  TestConsole t;
  Script(t, {{kKeyAltF5}, Typed(kAnswer), {"", kKeyF1}});
  ShowHelpScreen(t.con);
  const auto frames = t.Frames();
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_TRUE(SameCells(frames[1], WithPromptBox(HelpPage())));
  // The tune sounds over the plain page: the box is gone, the banner still there.
  ASSERT_TRUE(std::holds_alternative<NoteEvent>(t.events[3]));
  EXPECT_TRUE(SameCells(frames[2], HelpPage()));
  // The panel replaces the banner and "Screen"; the key list and the frame stay.
  EXPECT_TRUE(SameCells(frames[3], WithDebugPanel(HelpPage())));
  EXPECT_TRUE(SameCells(frames[4], WithDebugPanel(HelpPage())));
  EXPECT_EQ(TextAt(frames[4], 17, 25, 31), "║  F1 - Brings up this screen ║");
  EXPECT_EQ(TextAt(frames[4], 20, 25, 31), "║         ESC - Exit          ║");

  // The next visit shows the plain page again.
  t.ClearEvents();
  t.keys = {kKeyF1};
  ShowHelpScreen(t.con);
  EXPECT_TRUE(SameCells(t.Frames().front(), HelpPage()));
}

TEST(HelpScreen, KeysTypedDuringTheTuneAreHandledAfterItInOrder) {
  TestConsole t;
  // Everything after the first answer was typed while its tune played.
  Script(t, {{kKeyAltF5},
             Typed(kAnswer),
             {kKeyUp, kKeyAltF5},
             Typed(AnswerInOtherCase()),
             {"", kKeyAltF5},
             Typed(kAnswer),
             {"x", kKeyEsc, "after"}});
  ShowHelpScreen(t.con);
  EXPECT_EQ(t.keys, (std::deque<KeyCode>{"after"}));
  EXPECT_EQ(t.Notes().size(), 12u);  // two right answers, one tune each

  const ExpectedScreen panel = WithDebugPanel(HelpPage());
  const auto frames = FramesAtKeys(t);
  // Polls: Alt+F5, read, up, Alt+F5, read, "", Alt+F5, read, "x", Esc.
  ASSERT_EQ(frames.size(), 10u);
  EXPECT_TRUE(SameCells(frames[2], panel));                 // cursor up polled after the tune
  EXPECT_TRUE(SameCells(frames[4], WithPromptBox(panel)));  // the second prompt, over the panel
  EXPECT_TRUE(SameCells(frames[5], WithPromptBox(panel)));
  EXPECT_TRUE(SameCells(frames[6], panel));  // the wrong answer's box is gone; the panel stays
  EXPECT_TRUE(SameCells(frames[7], WithPromptBox(panel)));
  EXPECT_TRUE(SameCells(frames[9], panel));
}

}  // namespace

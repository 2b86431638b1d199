#include "core/game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "core/fighter_file.h"
#include "core/match_loop.h"
#include "core/roster.h"
#include "screens/speed_screen.h"
#include "support/test_console.h"

namespace {
const std::string kMatchFile = BRAWL_FIXTURES_DIR "/game_match.dat";
const std::string kShippedFile = BRAWL_DATA_DIR "/gameplay.dat";

SelectionState MatchOf(const char* left, const char* right) {
  SelectionState state;
  state.left.name = left;
  state.right.name = right;
  state.delays = SettingsForChoice(1);
  return state;
}

std::vector<float> NoteFrequencies(const TestConsole& t) {
  std::vector<float> frequencies;
  for (const Note& note : t.Notes()) frequencies.push_back(std::round(note.frequency));
  return frequencies;
}
}  // namespace

TEST(ColorClash, TheRightFighterTakesTheOtherHalfOfThePalette) {
  const int expected[17] = {0, 9, 10, 11, 12, 13, 14, 15, 7, 1, 2, 3, 4, 5, 6, 7, 8};
  for (int color = 0; color <= 16; ++color) {
    SCOPED_TRACE(color);
    EXPECT_EQ(ClashColor(color), expected[color]);
  }
  EXPECT_EQ(ClashColor(17), 17);
}

// Draws: two quotes, the intro's two arena draws, then two rolls per exchange,
// then the knockout's hand-over draw (and its sequence draw), then two quotes.
TEST(RunMatch, EqualRollsLandNothingAndAHitToExactlyZeroEndsTheMatch) {
  TestConsole t;
  SelectionState state = MatchOf("Alpha", "Beta");
  state.leftScore = 1000;
  t.draws = {0.0f,  0.0f,  // quotes
             0.0f,  0.0f,  // arenas
             0.5f,  0.5f,  // equal rolls: no hit
             0.9f,  0.1f,  // the left hits: Beta 10 - 5 = 5
             0.1f,  0.9f,  // the right hits: Alpha 10 - 10 = 0
             0.99f, 0.0f,  // generic knockout, sequence A
             0.0f,  0.0f};
  t.strictDraws = true;
  RunMatch(t.con, kMatchFile, state);

  EXPECT_TRUE(t.draws.empty());
  // One left hit (its tone in octave 4), then one right hit (octave 3).
  EXPECT_EQ(NoteFrequencies(t), (std::vector<float>{1047, 523}));
  EXPECT_EQ(state.leftScore, 1200);
  EXPECT_EQ(state.rightScore, 200);
  EXPECT_EQ(state.leftWins, 0);
  EXPECT_EQ(state.rightWins, 1);
  // The selection screen shows the lives as the match left them ...
  const TextScreen& shown = t.con.screen;
  EXPECT_EQ(TextAt(shown, 11, 4, 8), "Life: 0 ");
  EXPECT_EQ(TextAt(shown, 11, 58, 8), "Life: 5 ");
  // ... and the fighters are back to the file's values, with the right colour restored.
  EXPECT_EQ(state.left.life, 10);
  EXPECT_EQ(state.right.life, 10);
  EXPECT_EQ(state.right.color, 4);
  EXPECT_EQ(t.con.screen.CurrentColor(), 11);
}

// A hit shows its life bar at once and its score only after the exchange
// pause: the frame seen through the pause holds the new bar with the old
// score, and the frame after it the new score.
TEST(RunMatch, AHitsScoreAppearsOnlyAfterItsExchangePause) {
  TestConsole t;
  SelectionState state = MatchOf("Alpha", "Beta");
  state.leftScore = 1000;
  t.draws = {0.0f,  0.0f, 0.0f, 0.0f,  // quotes, arenas
             0.9f,  0.1f,              // the left hits: Beta 10 - 5 = 5
             0.1f,  0.9f,              // the right hits: Alpha 10 - 10 = 0
             0.99f, 0.0f, 0.0f, 0.0f};
  t.strictDraws = true;
  RunMatch(t.con, kMatchFile, state);

  const std::vector<TextScreen> frames = t.FramesBeforeWaits();
  const std::vector<long> waits = t.WaitTicks();
  ASSERT_EQ(frames.size(), waits.size());
  struct Hit {
    int barColumn;
    int barCells;
    const char* bar;  // the hit side's bar once the hit lands
    int scoreColumn;
    const char* before;
    const char* after;
  } hits[] = {
      {40, 7, "LIFE██▌", 1, "Score: 1000", "Score: 1200"},
      {1, 5, "LIFE ", 40, "Score: 0   ", "Score: 200 "},
  };
  for (const Hit& hit : hits) {
    SCOPED_TRACE(hit.after);
    std::size_t i = 0;
    while (i < frames.size() && TextAt(frames[i], 23, hit.barColumn, hit.barCells) != hit.bar) ++i;
    ASSERT_LT(i + 1, frames.size()) << "the hit's bar is shown, and more frames follow";
    EXPECT_EQ(waits[i], DelayTicks(state.delays.exchangePause));
    const auto scoreAt = [&](std::size_t frame) {
      return TextAt(frames[frame], 22, hit.scoreColumn, 11);
    };
    EXPECT_EQ(scoreAt(i), hit.before);
    EXPECT_EQ(scoreAt(i + 1), hit.after);
  }
}

// The exchanges are rolled from a reseed made once the intro is over, so the
// time the intro took seeds them, not what the arena draws left of the sequence.
TEST(RunMatch, TheExchangeRollsFollowAReseedMadeAfterTheIntro) {
  TestConsole t;
  SelectionState state = MatchOf("Alpha", "Beta");
  t.draws = {0.0f,  0.0f,  // quotes
             0.0f,  0.0f,  // arenas
             0.9f,  0.1f,  // the left hits: Beta 10 - 5 = 5
             0.9f,  0.1f,  // and again: Beta 0
             0.99f, 0.0f, 0.0f, 0.0f};
  t.strictDraws = true;
  RunMatch(t.con, kMatchFile, state);

  std::size_t draws = 0;
  std::size_t lastArenaDraw = 0, lastReseed = 0, lastWait = 0, firstRoll = 0;
  for (std::size_t i = 0; i < t.events.size() && firstRoll == 0; ++i) {
    if (std::holds_alternative<DrawEvent>(t.events[i])) {
      ++draws;
      if (draws == 4) lastArenaDraw = i;
      if (draws == 5) firstRoll = i;
    } else if (std::holds_alternative<ReseedEvent>(t.events[i])) {
      lastReseed = i;
    } else if (std::holds_alternative<WaitEvent>(t.events[i])) {
      lastWait = i;
    }
  }
  ASSERT_NE(firstRoll, 0u);
  EXPECT_GT(lastReseed, lastArenaDraw) << "no reseed between the arena draws and the first roll";
  EXPECT_GT(lastReseed, lastWait) << "the reseed comes before the intro is over";
}

TEST(RunMatch, SharedColoursChangeOnlyTheRightFighterForTheMatch) {
  struct Case {
    const char* left;
    const char* right;
    int rightColor;
  } cases[] = {{"Alpha", "Beta", 12}, {"Grey", "Grey", 7}, {"Black", "Black", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    TestConsole t;
    SelectionState state = MatchOf(c.left, c.right);
    t.draws = {0.0f, 0.0f, 0.0f, 0.0f, 0.9f, 0.1f, 0.9f, 0.1f, 0.9f, 0.1f};
    RunMatch(t.con, kMatchFile, state);
    // The right fighter's name in the intro is written in its match colour.
    bool seen = false;
    for (const TextScreen& frame : t.Frames()) {
      for (int column = 40; column <= 80 && !seen; ++column) {
        if (frame.At(21, column).code == static_cast<unsigned char>(c.right[0])) {
          EXPECT_EQ(ColorAt(frame, 21, column), c.rightColor & 15);
          seen = true;
        }
      }
      if (seen) break;
    }
    EXPECT_TRUE(seen) << "the right fighter's name is shown on row 21";
  }
}

TEST(RunMatch, BothLivesAtZeroOrBelowKnockOutBothAndTheGreaterLifeWins) {
  TestConsole t;
  SelectionState state = MatchOf("Gamma", "Delta");
  t.draws = {0.0f,  0.0f, 0.0f, 0.0f, 0.99f, 0.0f,  // the left is knocked out: generic, sequence A
             0.99f, 0.0f,                           // then the right
             0.0f,  0.0f};
  t.strictDraws = true;
  RunMatch(t.con, kMatchFile, state);
  EXPECT_TRUE(t.draws.empty());
  EXPECT_TRUE(t.Notes().empty()) << "no exchange is fought";
  EXPECT_EQ(state.leftWins, 1);  // 0 is greater than -3
  EXPECT_EQ(state.rightWins, 0);
  EXPECT_EQ(state.leftScore + state.rightScore, 0);
  // Both dead labels were shown before the screen was cleared.
  bool bothDead = false;
  for (const TextScreen& frame : t.Frames()) {
    bothDead = bothDead ||
               (TextAt(frame, 23, 1, 9) == "LIFE DEAD" && TextAt(frame, 23, 40, 9) == "LIFE DEAD");
  }
  EXPECT_TRUE(bothDead);
}

TEST(RunMatch, EqualLivesAddNoWin) {
  TestConsole t;
  SelectionState state = MatchOf("Gamma", "Gamma");
  RunMatch(t.con, kMatchFile, state);
  EXPECT_EQ(state.leftWins + state.rightWins, 0);
}

TEST(RunMatch, ARandomSideIsDrawnAfterAReseedAndKeepsItsFighter) {
  TestConsole t;
  SelectionState state = MatchOf("Random", "Random");
  state.leftIndex = 5;
  t.DrawsPercent({37, 73});
  RunMatch(t.con, kShippedFile, state);
  EXPECT_EQ(state.left.name, "Brack");
  EXPECT_EQ(state.right.name, "Rocco-Z");
  EXPECT_EQ(state.leftIndex, 5) << "the cursor keys step on from the old index";
  EXPECT_TRUE(std::holds_alternative<ReseedEvent>(t.events.at(0)));
}

namespace {
// Runs the game from the speed screen with the given selection keys (Esc added).
TestConsole& PlayGame(TestConsole& t, std::initializer_list<KeyCode> keys) {
  t.keys = {"1"};
  for (const KeyCode& key : keys) t.keys.push_back(key);
  t.keys.push_back(kKeyEsc);
  RunGame(t.con, kShippedFile);
  return t;
}

std::string LeftName(const TextScreen& screen) {
  return TextAt(screen, 10, 9, 15);
}
std::string RightName(const TextScreen& screen) {
  return TextAt(screen, 10, 63, 15);
}
std::string Padded(const std::string& name) {
  return name + std::string(15 - name.size(), ' ');
}

// The left and right names shown at each poll of the selection loop.
std::vector<std::pair<std::string, std::string>> NamesAtPolls(const TestConsole& t) {
  std::vector<std::pair<std::string, std::string>> names;
  for (const TextScreen& frame : t.Frames()) {
    if (TextAt(frame, 9, 3, 1) == "╔" && TextAt(frame, 9, 57, 1) == "╔") {
      names.emplace_back(LeftName(frame), RightName(frame));
    }
  }
  return names;
}
}  // namespace

TEST(SelectionLoop, CursorKeysStepTheRosterAndDebugAndSpaceLeaveTheIndex) {
  TestConsole t;
  PlayGame(t, {kKeyUp, "d", "1", kKeyUp, kKeyDown, kKeyDown, kKeyDown, kKeyLeft, kKeyRight,
               kKeyRight, "d", "x", "d", "2", kKeySpace});
  const auto names = NamesAtPolls(t);
  // The title's frames come before; the selection screen's polls follow one per key.
  ASSERT_GE(names.size(), 16u);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Random", "Random"},      {"Gusk", "Random"},   {"De-Superman", "Random"},
      {"Old Oak Kid", "Random"}, {"Gusk", "Random"},   {"Tango Ace", "Random"},
      {"Random", "Random"},      {"Random", "Gusk"},   {"Random", "Tango Ace"},
      {"Random", "Random"},      {"Random", "Random"}, {"Random", "De-Superman"},
      {"Random", "Random"},
  };
  // Frames at polls, in order, deduplicated to one per change.
  std::vector<std::pair<std::string, std::string>> changes;
  for (const auto& [left, right] : names) {
    const auto entry = std::make_pair(left, right);
    if (changes.empty() || changes.back() != entry) changes.push_back(entry);
  }
  std::vector<std::pair<std::string, std::string>> padded;
  for (const auto& [left, right] : expected) padded.emplace_back(Padded(left), Padded(right));
  // The "Random" -> "Random" steps (d then x, space at the end) change nothing visible.
  std::vector<std::pair<std::string, std::string>> expectedChanges;
  for (const auto& entry : padded) {
    if (expectedChanges.empty() || expectedChanges.back() != entry)
      expectedChanges.push_back(entry);
  }
  EXPECT_EQ(changes, expectedChanges);
}

TEST(SelectionLoop, EscEndsWithTheClosingLineAndKeysTypedDuringAMatchWaitTheirTurn) {
  TestConsole t;
  PlayGame(t, {kKeyEnter, kKeyEnter});
  const TextScreen last = t.Frames().back();
  EXPECT_EQ(TextAt(last, 1, 1, 38), std::string(kClosingLine) + " ");
  EXPECT_EQ(ColorAt(last, 1, 1), 7);
  EXPECT_EQ(RowText(last, 2), std::string(80, ' '));
  // Both Enters started a match: two knockouts' dead labels were shown.
  int knockouts = 0;
  bool inKnockout = false;
  for (const TextScreen& frame : t.Frames()) {
    const bool dead = TextAt(frame, 23, 6, 4) == "DEAD" || TextAt(frame, 23, 45, 4) == "DEAD";
    if (dead && !inKnockout) ++knockouts;
    inKnockout = dead;
  }
  EXPECT_EQ(knockouts, 2);
}

TEST(SelectionLoop, HelpReturnsToTheSelectionScreen) {
  TestConsole t;
  PlayGame(t, {kKeyF1, kKeyEsc, kKeyUp});
  const auto names = NamesAtPolls(t);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back().first, Padded("Gusk")) << "the loop goes on after the help screen";
}

TEST(RunMatch, EachRandomSideIsDrawnAfterItsOwnReseed) {
  TestConsole t;
  SelectionState state = MatchOf("Random", "Random");
  t.DrawsPercent({40, 40});
  RunMatch(t.con, kShippedFile, state);
  ASSERT_GE(t.events.size(), 4u);
  EXPECT_TRUE(std::holds_alternative<ReseedEvent>(t.events[0]));
  EXPECT_TRUE(std::holds_alternative<DrawEvent>(t.events[1]));
  EXPECT_TRUE(std::holds_alternative<ReseedEvent>(t.events[2]));
  EXPECT_TRUE(std::holds_alternative<DrawEvent>(t.events[3]));
  // Both sides may get the same fighter.
  EXPECT_EQ(state.left.name, "Moon Grast");
  EXPECT_EQ(state.right.name, "Moon Grast");
}

TEST(SelectionLoop, SpaceBarLeavesBothCursorsWhereTheyWere) {
  TestConsole t;
  PlayGame(t, {kKeyUp, kKeyUp, kKeyLeft, kKeySpace, kKeyUp, kKeyLeft});
  const auto names = NamesAtPolls(t);
  ASSERT_FALSE(names.empty());
  // Left was at index 3 and right at 2 before the space bar: the next steps go to 4 and 3.
  EXPECT_EQ(names.back(), std::make_pair(Padded("Corin"), Padded("Old Oak Kid")));
}

namespace {
bool IsSelectionScreen(const TextScreen& frame) {
  return TextAt(frame, 9, 3, 1) == "╔" && TextAt(frame, 9, 57, 1) == "╔";
}

// Where in the timeline the speed screen, the title's tones and the first
// selection screen came, and how many tones were played before it.
struct StartUpMoments {
  std::size_t speedScreen = SIZE_MAX;
  std::size_t lastNote = SIZE_MAX;
  std::size_t selectionScreen = SIZE_MAX;
  int notes = 0;
};

StartUpMoments StartUpOf(const TestConsole& t) {
  StartUpMoments seen;
  for (std::size_t i = 0; i < t.events.size() && seen.selectionScreen == SIZE_MAX; ++i) {
    if (const auto* frame = std::get_if<FrameEvent>(&t.events[i])) {
      if (seen.speedScreen == SIZE_MAX &&
          TextAt(frame->screen, 11, 30, 22) == "Your computer speed is") {
        seen.speedScreen = i;
      }
      if (IsSelectionScreen(frame->screen)) seen.selectionScreen = i;
    } else if (std::holds_alternative<NoteEvent>(t.events[i])) {
      seen.lastNote = i;
      ++seen.notes;
    }
  }
  return seen;
}
}  // namespace

TEST(StartUp, SpeedScreenThenTitleThenTheRandomRecordOnTheSelectionScreen) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("brawl_start_" + std::to_string(::getpid()) + ".dat");
  std::ofstream(path, std::ios::binary) << "\"Random\",12,3,4.5,\"?\",\"?\",\"?\",7,\"????\"\n";
  TestConsole t;
  t.keys = {"1", kKeyEsc};
  RunGame(t.con, path.string());
  std::filesystem::remove(path);

  const StartUpMoments seen = StartUpOf(t);
  ASSERT_NE(seen.speedScreen, SIZE_MAX);
  ASSERT_NE(seen.selectionScreen, SIZE_MAX);
  EXPECT_GT(seen.notes, 0) << "the title plays its tones";
  EXPECT_LT(seen.speedScreen, seen.lastNote);
  EXPECT_LT(seen.lastNote, seen.selectionScreen);
  // Both stats boxes show the "Random" record's numbers, not those of no record.
  const TextScreen& shown = std::get<FrameEvent>(t.events[seen.selectionScreen]).screen;
  for (const int column : {3, 57}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(TextAt(shown, 10, column, 22), "║Name:Random         ║");
    EXPECT_EQ(TextAt(shown, 11, column, 22), "║Life: 12            ║");
    EXPECT_EQ(TextAt(shown, 12, column, 22), "║Speed: 3            ║");
    EXPECT_EQ(TextAt(shown, 13, column, 22), "║Damage: 4.5         ║");
  }
}

TEST(StartUp, MissingDataFileStopsRightAfterTheWholeTitle) {
  TestConsole full;
  PlayGame(full, {});
  const int titleNotes = StartUpOf(full).notes;

  TestConsole t;
  t.keys = {"1"};
  EXPECT_THROW(RunGame(t.con, BRAWL_FIXTURES_DIR "/missing.dat"), DataFileStop);
  const StartUpMoments seen = StartUpOf(t);
  EXPECT_NE(seen.speedScreen, SIZE_MAX);
  EXPECT_EQ(seen.notes, titleNotes) << "the title plays in full first";
  EXPECT_EQ(seen.selectionScreen, SIZE_MAX);
}

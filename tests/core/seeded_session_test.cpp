// A whole session on the test Console, from the speed screen through the
// title, the selection screen, a match and the help screen to the closing
// line: what it shows, waits and plays is held line by line in a fixture, and
// with its waits folded (as on the machine) every change of the screen and
// every note comes at the same moment, while the machine is woken only to show
// or play something.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "core/game.h"
#include "support/test_console.h"

namespace {

const std::string kShippedFile = BRAWL_DATA_DIR "/gameplay.dat";
const std::string kTimelineFile = BRAWL_FIXTURES_DIR "/seeded_session_timeline.txt";

// Speed "1", the left cursor up once, a match, the help screen and back, Esc.
void ScriptKeys(TestConsole& t) {
  t.keys = {"1", kNoKey, kKeyUp, kNoKey, kKeyEnter, kNoKey, kKeyF1, kNoKey, kKeyEsc, kKeyEsc};
}

void PlaySession(TestConsole& t) {
  ScriptKeys(t);
  RunGame(t.con, kShippedFile);
}

std::uint64_t ScreenHash(const TextScreen& screen, bool withCursor = true) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  const auto add = [&hash](unsigned value) {
    hash ^= value;
    hash *= 0x100000001b3ull;
  };
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      add(screen.At(row, column).code);
      add(screen.At(row, column).color);
    }
  }
  if (withCursor) {
    add(static_cast<unsigned>(screen.CursorRow()));
    add(static_cast<unsigned>(screen.CursorColumn()));
  }
  return hash;
}

// One line per event, frames and notes with the virtual time they came at.
std::string Timeline(const TestConsole& t) {
  std::ostringstream out;
  long long now = 0;
  for (const TestEvent& event : t.events) {
    if (const auto* frame = std::get_if<FrameEvent>(&event)) {
      out << "frame " << now << ' ' << std::hex << ScreenHash(frame->screen) << std::dec << '\n';
    } else if (const auto* wait = std::get_if<WaitEvent>(&event)) {
      out << "wait " << wait->span.count() << '\n';
      now += wait->span.count();
    } else if (const auto* note = std::get_if<NoteEvent>(&event)) {
      char frequency[32];
      std::snprintf(frequency, sizeof frequency, "%.3f", static_cast<double>(note->note.frequency));
      out << "note " << now << ' ' << frequency << ' ' << note->note.sounding.count() << ' '
          << note->note.silent.count() << '\n';
    } else if (std::holds_alternative<ReseedEvent>(event)) {
      out << "reseed\n";
    } else if (const auto* draw = std::get_if<DrawEvent>(&event)) {
      char value[32];
      std::snprintf(value, sizeof value, "%a", static_cast<double>(draw->value));
      out << "draw " << value << '\n';
    }
  }
  return out.str();
}

struct Moment {
  long long at;
  std::string what;
  friend bool operator==(const Moment&, const Moment&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Moment& m) {
    return out << m.what << '@' << m.at;
  }
};

// What a player meets: each change of the screen and each note, at its moment
// (a frame whose cells are those shown before it shows nothing new).
std::vector<Moment> Shown(const TimedPorts& ports, bool withNotes) {
  std::vector<Moment> moments;
  const TextScreen* last = nullptr;
  for (const TimedPorts::Happening& h : ports.timeline) {
    if (h.kind == TimedPorts::Happening::Kind::kFrame) {
      if (last == nullptr || !h.screen.SameCells(*last)) {
        moments.push_back({h.at.count(), std::to_string(ScreenHash(h.screen, false))});
      }
      last = &h.screen;
    } else if (withNotes && h.kind == TimedPorts::Happening::Kind::kNote) {
      moments.push_back({h.at.count(), "note"});
    }
  }
  return moments;
}

}  // namespace

TEST(SeededSession, ShowsWaitsAndPlaysAsItsTimelineHolds) {
  TestConsole t;
  PlaySession(t);
  const std::string timeline = Timeline(t);
  if (const char* out = std::getenv("BRAWL_WRITE_TIMELINE")) std::ofstream(out) << timeline;
  std::ifstream held(kTimelineFile);
  ASSERT_TRUE(held) << kTimelineFile;
  std::stringstream expected;
  expected << held.rdbuf();
  // Line by line, so a difference names its place.
  std::istringstream got(timeline);
  std::istringstream want(expected.str());
  std::string gotLine;
  std::string wantLine;
  int line = 0;
  while (true) {
    const bool more = static_cast<bool>(std::getline(want, wantLine));
    const bool gotMore = static_cast<bool>(std::getline(got, gotLine));
    ++line;
    ASSERT_EQ(more, gotMore) << "the timelines differ in length at line " << line;
    if (!more) break;
    ASSERT_EQ(gotLine, wantLine) << "at line " << line;
  }
}

TEST(SeededSession, FoldedWaitsKeepEveryChangeAndNoteAtItsMomentAndWakeOnlyForThem) {
  for (const bool audible : {true, false}) {
    SCOPED_TRACE(audible ? "with sound" : "muted");
    // Polls take their time in both, as on the machine.
    TestConsole spoken;
    ScriptKeys(spoken);
    TimedPorts spokenPorts(spoken);
    RunGame(spokenPorts.con, kShippedFile);
    TestConsole folded;
    ScriptKeys(folded);
    TimedPorts foldedPorts(folded);
    FoldWaits(foldedPorts.con, audible);
    RunGame(foldedPorts.con, kShippedFile);

    // A muted note is not heard, so only its order among the notes counts.
    const std::vector<Moment> shownFolded = Shown(foldedPorts, audible);
    const std::vector<Moment> shownSpoken = Shown(spokenPorts, audible);
    ASSERT_EQ(shownFolded.size(), shownSpoken.size());
    for (std::size_t i = 0; i < shownFolded.size(); ++i) {
      ASSERT_EQ(shownFolded[i], shownSpoken[i]) << "the " << i << "th change or note";
    }
    EXPECT_EQ(folded.Notes().size(), spoken.Notes().size());
    EXPECT_LT(foldedPorts.machineWaits, spokenPorts.machineWaits);

    // Every wait the machine is asked for ends in a change of the screen, a
    // note that sounds, or a key read: never in nothing.
    using Kind = TimedPorts::Happening::Kind;
    const auto& timeline = foldedPorts.timeline;
    for (std::size_t i = 0; i < timeline.size(); ++i) {
      if (timeline[i].kind != Kind::kWait) continue;
      ASSERT_LT(i + 1, timeline.size()) << "a wait at the very end";
      const Kind next = timeline[i + 1].kind;
      const bool shows = next == Kind::kFrame;
      const bool sounds = audible && next == Kind::kNote;
      EXPECT_TRUE(shows || sounds || next == Kind::kKeys) << "wait " << i << " ends in nothing";
    }
  }
}

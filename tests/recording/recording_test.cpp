// Recordings: a session recorded as it is played replays frame for frame, wait
// for wait and note for note; a recording cut after any line replays up to
// there; a damaged one is refused at its line; and a cast made from it shows,
// on a terminal, every frame of the session in order at its time.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/system/data_files.h"
#include "recording/cast_file.h"
#include "recording/headless_replay.h"
#include "recording/recording_check.h"
#include "recording/recording_file.h"
#include "recording/replay_random.h"
#include "recording/session_keys.h"
#include "support/terminal_emulator.h"
#include "support/test_console.h"

namespace {
// BRAWL_DATA_DIR is joined to the file name by the preprocessor, so the build must define it as a
// string literal.
const std::string kShippedFile = BRAWL_DATA_DIR "/gameplay.dat";
// The damaged-header cases and the expected header below spell this number out as text, so a new
// seed has to be changed there too.
constexpr std::uint64_t kSeed = 424242;

std::string ShippedFighters() {
  DiskDataFiles files;
  return files.Read(kShippedFile).bytes;
}

// A file in memory that the recording is written to, as to a file on disk.
class MemoryFile {
 public:
  // The file has no name on disk and goes away when its last descriptor is closed. This object
  // owns the descriptor, so hand it round by reference.
  MemoryFile() : fd_(memfd_create("recording", MFD_CLOEXEC)) {}
  ~MemoryFile() { close(fd_); }
  int fd() const { return fd_; }
  std::string Bytes() const {
    // Seeking to the end gives the size and leaves the file offset where the next key line
    // belongs. pread does not move that offset, so the file can be read in mid-session without
    // disturbing the recorder that writes to the same descriptor.
    std::string bytes(static_cast<std::size_t>(lseek(fd_, 0, SEEK_END)), '\0');
    EXPECT_EQ(pread(fd_, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    return bytes;
  }

 private:
  int fd_;
};

// A key line is counted from the line feed before it, and the first one has the line end after the
// fighter file. The count includes a line whose own end is not yet written, and it relies on no
// line of the fighter file starting with "key ".
int KeyLines(const std::string& bytes) {
  int lines = 0;
  for (std::size_t at = bytes.find("\nkey "); at != std::string::npos;
       at = bytes.find("\nkey ", at + 1))
    ++lines;
  return lines;
}

// The test Console's scripted keys as a machine gives them: a poll that finds
// none has waited its whole time. At every poll it checks that each key taken
// before is already in the recording's file.
class PlayerAtTheKeyboard final : public KeySource {
 public:
  PlayerAtTheKeyboard(TestConsole& t, const MemoryFile& file) : t_(t), file_(file) {}
  std::optional<KeyCode> TakeKey(Nanos maxWait) override {
    // The check comes before the next key is taken, because by then the game has had its last key
    // and the recorder must have written it. Checking after the take would expect a line for a key
    // the recorder has not been handed yet.
    CheckFile();
    std::optional<KeyCode> key = t_.con.keys.TakeKey(maxWait);
    if (key) ++taken_;
    if (!key) t_.con.clock.SleepUntil(t_.con.clock.Now() + maxWait);
    return key;
  }
  KeyCode WaitKey() override {
    CheckFile();
    // Counted before the call, since a wait ends with a key. The number is next compared at the
    // following poll or wait, when that key's line must be there.
    ++taken_;
    return t_.con.keys.WaitKey();
  }

 private:
  void CheckFile() { EXPECT_EQ(KeyLines(file_.Bytes()), taken_) << "a key not yet on disk"; }
  TestConsole& t_;
  const MemoryFile& file_;
  // Keys handed to the recorder so far, by polls and waits together; polls that found nothing are
  // left out, as they write no line.
  int taken_ = 0;
};

// What a session showed, waited and played.
struct Played {
  std::vector<TextScreen> frames;
  std::vector<Nanos> waits;
  std::vector<Note> notes;
};

Played What(const TestConsole& t) {
  Played played{.frames = t.Frames(), .waits = {}, .notes = t.Notes()};
  // The event list mixes waits with other events, so the waits are picked out in the order they
  // happened.
  for (const TestEvent& event : t.events)
    if (const auto* wait = std::get_if<WaitEvent>(&event)) played.waits.push_back(wait->span);
  return played;
}

void ExpectSame(const Played& replayed, const Played& recorded) {
  // The sizes are asserted first so that the loops below stay in range. An ASSERT in this helper
  // leaves the helper only; the calling test goes on.
  ASSERT_EQ(replayed.frames.size(), recorded.frames.size());
  for (std::size_t i = 0; i < recorded.frames.size(); ++i)
    ASSERT_TRUE(replayed.frames[i] == recorded.frames[i]) << "frame " << i;
  EXPECT_EQ(replayed.waits, recorded.waits);
  ASSERT_EQ(replayed.notes.size(), recorded.notes.size());
  for (std::size_t i = 0; i < recorded.notes.size(); ++i) {
    EXPECT_EQ(replayed.notes[i].frequency, recorded.notes[i].frequency) << "note " << i;
    EXPECT_EQ(replayed.notes[i].sounding, recorded.notes[i].sounding) << "note " << i;
    EXPECT_EQ(replayed.notes[i].silent, recorded.notes[i].silent) << "note " << i;
  }
}

// The speed screen ("286"), a fighter chosen, two matches, the help screen and
// back, Esc; empty entries are polls at which the player typed nothing.
const std::deque<KeyCode> kSessionKeys = {"1",       "", "", kKeyUp, "", kKeyEnter, "", kKeyLeft,
                                          kKeyEnter, "", "", kKeyF1, "", kKeyEsc,   "", kKeyEsc};

struct RecordedSession {
  std::string bytes;  // the recording's file
  Played played;
};

// Plays a whole game with the recorder between the scripted player and the game. The display,
// clock and audio are the test console's own, so What can read from it afterwards what the session
// showed, waited and played, next to the file that came of it.
RecordedSession RecordSession(std::deque<KeyCode> keys = kSessionKeys) {
  TestConsole t;
  MemoryFile file;
  Recording header;
  // ReadRecording is given the same version later and refuses a recording of another one. Speed
  // and demonstration keep their defaults, which the header shows as 0.
  header.gameVersion = BRAWL_VERSION;
  header.seed = kSeed;
  header.fighters = ShippedFighters();
  // The header must be in the file before the game starts, because the key lines are added after
  // it through the same descriptor. The pointer from data() belongs to a temporary string that
  // lives until the end of the whole expression, so it is still valid during the write.
  EXPECT_EQ(write(file.fd(), RecordingHeader(header).data(), RecordingHeader(header).size()),
            static_cast<ssize_t>(RecordingHeader(header).size()));
  t.keys = std::move(keys);
  PlayerAtTheKeyboard player(t, file);
  RecordingKeys recording(player, t.con.clock, file.fd(), "memory");
  // This must be the seed the header names: a replay draws its random numbers from the header's
  // seed, and another one here would give another fight.
  ReplayRandom random(kSeed);
  Console con(t.con.display, recording, t.con.clock, t.con.audio, random, t.con.dataFiles);
  RunGame(con, kShippedFile);
  // Scripted keys left over would mean that the game ended early or polled less often than the
  // script assumes, and the tests below would then cover less than the whole session.
  EXPECT_TRUE(t.keys.empty());
  return {file.Bytes(), What(t)};
}

Recording Read(const std::string& bytes) {
  auto read = ReadRecording(bytes, BRAWL_VERSION);
  // A refused recording is reported with its line and reason first; the std::get below then
  // throws, which ends the test, as there is nothing to replay.
  if (const auto* error = std::get_if<RecordingError>(&read))
    ADD_FAILURE() << "refused at line " << error->line << ": " << error->reason;
  return std::get<Recording>(read);
}

// The recording replayed on the test Console, as a front end would replay it.
Played ReplayOnTestConsole(const Recording& recording) {
  TestConsole t;
  // The null pointer stands where a live player's keys would go, so this replay is driven by the
  // recorded keys alone.
  ReplayKeys keys(recording.keys, t.con.clock, nullptr);
  ReplayRandom random(recording.seed);
  Console con(t.con.display, keys, t.con.clock, t.con.audio, random, t.con.dataFiles);
  // A replay can end by exception as well as by the game returning. What was shown until then is
  // still in the test console, so the result is read after the catch in both cases.
  try {
    // The game reads the shipped file again, not the fighters kept in the recording. The two agree
    // for recordings made by RecordSession, which copies that same file into its header.
    RunGame(con, kShippedFile, {.speed = recording.speed, .demo = recording.demo});
  } catch (const ReplayOver&) {
  }
  return What(t);
}

// Replays through callbacks instead of a test console. Only frames and notes are collected; the
// waits stay empty, so the result cannot go to ExpectSame beside a recorded session.
Played ReplayOnVirtualMachine(const Recording& recording, HeadlessReplay* result = nullptr) {
  Played played;
  VirtualMachine machine;
  // The callbacks hold a reference to the result and must be set before the replay starts, or the
  // first frames would be missed.
  machine.onFrame = [&](const TextScreen& screen, Nanos) { played.frames.push_back(screen); };
  machine.onNote = [&](const Note& note, Nanos) { played.notes.push_back(note); };
  const HeadlessReplay replay = ReplayHeadless(recording, "memory", machine);
  if (result != nullptr) *result = replay;
  return played;
}
}  // namespace

TEST(Recording, ASessionReplaysFrameForFrameWaitForWaitAndNoteForNote) {
  const RecordedSession session = RecordSession();
  const Recording recording = Read(session.bytes);
  EXPECT_TRUE(session.bytes.starts_with("brawlomatic recording 1\ngame " BRAWL_VERSION
                                        "\nseed 424242\nspeed 0\ndemo 0\nfighters "));
  // The script has sixteen entries, eight of them empty polls. Those write no line of their own
  // but still count: a key line names the poll at which its key came.
  ASSERT_EQ(recording.keys.size(), 8u) << "one line per key the game took";
  EXPECT_EQ(recording.fighters, ShippedFighters());
  EXPECT_GT(session.played.notes.size(), 10u) << "the session played tunes";

  ExpectSame(ReplayOnTestConsole(recording), session.played);

  // With no front end at all: the same frames and notes.
  HeadlessReplay result;
  const Played headless = ReplayOnVirtualMachine(recording, &result);
  EXPECT_FALSE(result.mismatch);
  EXPECT_EQ(result.stop, "");
  ASSERT_EQ(headless.frames.size(), session.played.frames.size());
  for (std::size_t i = 0; i < headless.frames.size(); ++i)
    ASSERT_TRUE(headless.frames[i] == session.played.frames[i]) << "frame " << i;
  ASSERT_EQ(headless.notes.size(), session.played.notes.size());
}

TEST(Recording, KeysFromThePlayerDoNothingDuringAReplayButEsc) {
  const Recording recording = Read(RecordSession().bytes);
  const Played plain = ReplayOnTestConsole(recording);

  // A player who keeps typing: every poll finds a key, and none of them is
  // Esc; once the keys are typed, a poll waits its time on the clock.
  struct Typist final : KeySource {
    // Takes the test console's plain clock, not the ReplayClock the game gets below.
    explicit Typist(Clock& clock) : clock(clock) {}
    Clock& clock;
    std::deque<KeyCode> keys;
    std::optional<KeyCode> TakeKey(Nanos maxWait) override {
      if (keys.empty()) {
        // With no key left, the time must pass on the clock as it would at a real keyboard; a poll
        // of zero length leaves the clock alone.
        if (maxWait > Nanos{0}) clock.SleepUntil(clock.Now() + maxWait);
        return std::nullopt;
      }
      KeyCode key = keys.front();
      keys.pop_front();
      return key;
    }
    // Dereferences the result without a test, so it may only be called while typed keys remain.
    KeyCode WaitKey() override { return *TakeKey(Nanos{0}); }
  };
  for (const bool esc : {false, true}) {
    SCOPED_TRACE(esc ? "then Esc" : "no Esc");
    TestConsole t;
    Typist typist(t.con.clock);
    // Even steps type "2" and odd ones Enter, so the typist starts with "2", Enter, "2", Enter.
    // With Esc added it is the 41st key, which shows that it is noticed behind keys that are
    // ignored.
    for (int i = 0; i < 40; ++i) typist.keys.push_back(i % 2 ? kKeyEnter : "2");
    if (esc) typist.keys.push_back(kKeyEsc);
    ReplayKeys keys(recording.keys, t.con.clock, &typist);
    // Here the game waits through a clock that also knows the replay's keys, unlike in
    // ReplayOnTestConsole, which waits on the plain one.
    ReplayClock clock(t.con.clock, keys);
    ReplayRandom random(recording.seed);
    Console con(t.con.display, keys, clock, t.con.audio, random, t.con.dataFiles);
    // Tells a replay broken off by ReplayOver from one in which the game came to its own end on
    // the recorded keys.
    bool ended = false;
    try {
      RunGame(con, kShippedFile);
    } catch (const ReplayOver&) {
      ended = true;
    }
    const Played typed = What(t);
    if (!esc) {
      EXPECT_FALSE(ended);
      ExpectSame(typed, plain);
    } else {
      EXPECT_TRUE(ended) << "Esc ends the replay";
      // Half is a loose bound that does not depend on how many frames the typed keys take, yet
      // fails if Esc is only heeded near the session's end.
      EXPECT_LT(typed.frames.size(), plain.frames.size() / 2) << "Esc ends it within a few waits";
      ASSERT_FALSE(typed.frames.empty());
      // What was shown before Esc must be the beginning of the undisturbed replay; the frame count
      // alone would not notice a typed key that changed the fight.
      for (std::size_t i = 0; i < typed.frames.size(); ++i)
        ASSERT_TRUE(typed.frames[i] == plain.frames[i]) << "frame " << i;
    }
  }
}

TEST(Recording, ARecordingCutAfterAnyLineReplaysUpToThereAndEndsCleanly) {
  const RecordedSession session = RecordSession();
  const std::string& bytes = session.bytes;
  const Recording whole = Read(bytes);
  const Played full = ReplayOnVirtualMachine(whole);
  // Every line end from the one after the fighter file on.
  const std::size_t keysStart = bytes.find("\nkey ") + 1;
  // Entry n is the length of a file that holds exactly n keys. The session's eight keys therefore
  // give nine cuts, the last being the whole file.
  std::vector<std::size_t> cuts = {keysStart};
  for (std::size_t at = bytes.find('\n', keysStart); at != std::string::npos;
       at = bytes.find('\n', at + 1))
    cuts.push_back(at + 1);
  ASSERT_EQ(cuts.size(), whole.keys.size() + 1);
  std::size_t lastFrames = 0;
  for (std::size_t cut = 0; cut < cuts.size(); ++cut) {
    SCOPED_TRACE("cut after " + std::to_string(cut) + " keys");
    const Recording recording = Read(bytes.substr(0, cuts[cut]));
    ASSERT_EQ(recording.keys.size(), cut);
    HeadlessReplay result;
    const Played part = ReplayOnVirtualMachine(recording, &result);
    // The reason is only read when the expectation fails, which is when a mismatch is there to
    // read it from.
    EXPECT_FALSE(result.mismatch) << result.mismatch->reason;
    EXPECT_EQ(result.stop, "");
    ASSERT_LE(part.frames.size(), full.frames.size());
    EXPECT_GE(part.frames.size(), lastFrames) << "a longer recording replays further";
    for (std::size_t i = 0; i < part.frames.size(); ++i)
      ASSERT_TRUE(part.frames[i] == full.frames[i]) << "frame " << i;
    lastFrames = part.frames.size();
  }
  // The last cut is the whole file, so the growing prefixes must end at the full replay. Without
  // this, replays that all stopped early would pass.
  EXPECT_EQ(lastFrames, full.frames.size());
}

TEST(Recording, ADamagedRecordingIsRefusedAtItsLine) {
  const std::string bytes = RecordSession().bytes;
  const std::string fighters = ShippedFighters();
  int fighterLines = 0;
  for (const char c : fighters) fighterLines += c == '\n';
  const int firstKey = 7 + fighterLines + 1;  // six header lines, the fighters, their line end
  // Works on a fresh copy, so the damages do not add up, and changes the first match only. Header
  // fields come before the fighter file, so a match there wins over the same text further down.
  const auto replace = [&](std::string_view from, std::string_view to) {
    std::string damaged = bytes;
    const std::size_t at = damaged.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return damaged.replace(at, from.size(), to);
  };
  const std::string keys = bytes.substr(bytes.find("\nkey ") + 1);
  // Ends with the line end after the fighter file, so the cases can append key lines of their own
  // directly.
  const std::string header = bytes.substr(0, bytes.size() - keys.size());
  // The header of a session at "286", past its speed screen, and of a demonstration.
  std::string fastHeader = header;
  fastHeader.replace(fastHeader.find("speed 0"), 7, "speed 1");
  // Built from the fast header, so it has both speed 1 and demo 1.
  std::string demoHeader = fastHeader;
  demoHeader.replace(demoHeader.find("demo 0"), 6, "demo 1");
  // The line must match exactly, while the reason need only be a part of the message, so its
  // wording around that part may change.
  struct Damage {
    const char* what;
    std::string bytes;
    int line;
    const char* reason;
  };
  // Some cases fail on reading, the last ones only on replay. The session's eight keys stand on
  // firstKey to firstKey + 7, so a key appended after them is on firstKey + 8. A fighter file said
  // to be 5 bytes shorter ends inside its own last line, which is firstKey - 2, as the line end
  // after the file takes up firstKey - 1. The seed out of range is 2 to the power of 64, one more
  // than 64 bits hold.
  const Damage cases[] = {
      {"an empty file", "", 1, "not a Brawlomatic recording"},
      {"a fighter file", fighters, 1, "not a Brawlomatic recording"},
      {"a newer format", replace("recording 1\n", "recording 2\n"), 1,
       "a recording of format 2, but this game reads format 1"},
      {"another version", replace("game " BRAWL_VERSION, "game 0.9.1"), 2,
       "recorded by brawlomatic 0.9.1, but this is " BRAWL_VERSION},
      {"a long version full of control characters",
       replace("game " BRAWL_VERSION, "game \x1b[2J" + std::string(300, '\x06')), 2,
       "recorded by brawlomatic \\e[2J\\x06\\x06"},
      {"a version of C1 controls, overrides and a character cut at the 20th byte",
       replace("game " BRAWL_VERSION, "game \u009b2J\u202e" + std::string(12, 'v') + "\u00e9x"), 2,
       "recorded by brawlomatic U+009B2JU+202Evvvvvvvvvvvv..., but"},
      {"cut after the version", bytes.substr(0, bytes.find("seed")), 3,
       "the recording ends before its seed"},
      {"a seed out of range", replace("seed 424242", "seed 18446744073709551616"), 3,
       "the seed is not a whole number"},
      {"a line out of place", replace("seed 424242\n", "seed 424242\ndemo 0\n"), 4,
       "expected the speed"},
      {"a speed of 4", replace("speed 0", "speed 4"), 4, "the speed is not 0"},
      {"a demo of 2", replace("demo 0", "demo 2"), 5, "the demonstration is not 0 or 1"},
      {"a fighter file larger than the file",
       replace("fighters " + std::to_string(fighters.size()), "fighters 99999999"), 6,
       "the fighter file's size is not a fitting number"},
      {"cut inside the fighter file", bytes.substr(0, bytes.find("fighters") + 200), 7,
       "the recording ends inside its fighter file"},
      {"a fighter file longer than said",
       replace("fighters " + std::to_string(fighters.size()),
               "fighters " + std::to_string(fighters.size() - 5)),
       firstKey - 2, "the fighter file runs on past its"},
      {"a key line cut short", bytes.substr(0, bytes.size() - 1), firstKey + 7,
       "the last line is cut short"},
      {"a key without its key", header + "key 3\n", firstKey, "needs the poll and the key"},
      {"a key of no hexadecimal", header + "key 3 zz\n", firstKey, "the key is not"},
      {"a key of code 0 alone", header + "key 3 00\n", firstKey, "the key is not"},
      {"a key of three bytes", header + "key 3 004800\n", firstKey, "the key is not"},
      {"a poll with a sign", header + "key +3 0d\n", firstKey, "the key's poll is not"},
      {"a poll that would hold the check for years", header + "key 1000000000000000 1b\n", firstKey,
       "the key's poll 1000000000000000 is past the last a recording may hold"},
      {"a demonstration whose one key comes after days of play", demoHeader + "key 999999 1b\n",
       firstKey, "the session runs past 1000000 waits (hours of play) at poll"},
      {"an idle session whose one key comes after days of play", fastHeader + "key 999999 1b\n",
       firstKey, "the session runs past 1000000 waits (hours of play) at poll"},
      {"two keys at one poll", header + "key 3 0d\nkey 3 0d\n", firstKey + 1,
       "the key's poll 3 does not come after 3"},
      {"something else among the keys", header + "key 3 0d\nspeed 1\n", firstKey + 1,
       "expected a key line"},
      // Past what the session takes: keys after its Esc, or a key where it waits.
      {"a key after the session ended", bytes + "key 999 0d\n", firstKey + 8,
       "the session ended at poll"},
      {"no key where the speed screen waits", replace("key 0 31\n", "key 1 31\n"), firstKey,
       "the game waited for a key at poll 0, but the next key comes at poll 1"},
  };
  for (const Damage& damage : cases) {
    SCOPED_TRACE(damage.what);
    auto read = ReadRecording(damage.bytes, BRAWL_VERSION);
    RecordingError error;
    // A recording can be refused by the reader or, if it reads well, by the replay. Both ways end
    // in one error, so the checks below apply to either.
    if (const auto* refused = std::get_if<RecordingError>(&read)) {
      error = *refused;
    } else {
      VirtualMachine machine;
      const HeadlessReplay result = ReplayHeadless(std::get<Recording>(read), "memory", machine);
      // Must be an ASSERT: the next line takes the mismatch out, which needs one to be there.
      ASSERT_TRUE(result.mismatch) << "not refused";
      error = *result.mismatch;
      // The check's work is bounded, whatever play the recording claims.
      EXPECT_LE(result.waits, kMostWaits + 1);
    }
    EXPECT_EQ(error.line, damage.line);
    EXPECT_NE(error.reason.find(damage.reason), std::string::npos) << error.reason;
    // Short, and nothing in it can act on the player's terminal.
    EXPECT_LT(error.reason.size(), 160u);
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
    // be counted as a control character.
    EXPECT_EQ(std::count_if(error.reason.begin(), error.reason.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
              0);
  }
}

namespace {
// A JSON string's text, from its opening quote at `at`; `at` ends past its closing one.
std::string JsonText(const std::string& line, std::size_t& at) {
  EXPECT_EQ(line[at], '"');
  std::string text;
  // The loop stops at the first quote that has no backslash before it, because the body steps over
  // escaped characters itself.
  for (++at; at < line.size() && line[at] != '"'; ++at) {
    if (line[at] != '\\') {
      text += line[at];
      continue;
    }
    const char kind = line[++at];
    if (kind == 'u') {
      const int code = std::stoi(line.substr(at + 1, 4), nullptr, 16);
      EXPECT_LT(code, 0x80) << "only control characters are escaped";
      text += static_cast<char>(code);
      at += 4;
    } else {
      // Only these two short escapes are accepted, so a line feed written as a backslash and "n"
      // fails here instead of being read as the letter.
      EXPECT_TRUE(kind == '"' || kind == '\\') << kind;
      text += kind;
    }
  }
  ++at;
  return text;
}

bool Shows(const Emulator& emulator, const TextScreen& frame, const TerminalCapabilities& caps) {
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      // The emulator counts rows and columns from 0 and the screen from 1, hence the added ones.
      const Look want = LookFor(frame.At(row + 1, column + 1), caps);
      const auto& got = emulator.At(row, column);
      // The pen is not compared on a blank cell, where its colour cannot be seen. The background
      // must be 0 on blank cells too, since there it would show.
      if (got.glyph != want.glyph || got.lineDrawing != want.lineDrawing || got.background != 0 ||
          (!want.Blank() && !(got.pen == want.pen)))
        return false;
    }
  }
  return true;
}
}  // namespace

TEST(Cast, ACastMadeFromARecordingShowsEveryFrameInOrderAtItsTime) {
  const Recording recording = Read(RecordSession().bytes);
  std::vector<std::pair<TextScreen, Nanos>> frames;
  std::string cast;
  {
    const TerminalProfile profile = CastTerminalProfile();
    CastComposer composer(profile, kCastTerminalType);
    cast = composer.Header();
    VirtualMachine machine;
    machine.onFrame = [&](const TextScreen& screen, Nanos at) {
      // The screen and time are kept exactly as the composer gets them, so the cast can be checked
      // against them afterwards.
      frames.emplace_back(screen, at);
      cast += composer.Frame(screen, at);
    };
    ReplayHeadless(recording, "memory", machine);
  }
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = cast.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(cast.substr(at, end - at));
  // The split above drops a last piece that has no line end, so such a piece has to be caught
  // here.
  ASSERT_EQ(cast.back(), '\n');
  EXPECT_EQ(lines[0],
            R"({"version": 2, "width": 80, "height": 25, "env": {"TERM": "xterm-256color"}})");

  const TerminalCapabilities caps = CastTerminalProfile().caps;
  Emulator emulator(kScreenRows, kScreenColumns, caps.backColorErase);
  std::size_t next = 1;
  double lastSeconds = -1;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // A frame the emulator already shows adds nothing to the cast, so no line is expected for it.
    // The first frame is exempt, because the emulator is only cleared when the first output line
    // is read.
    if (i > 0 && Shows(emulator, frames[i].first, caps)) continue;
    ASSERT_LT(next, lines.size()) << "frame " << i << " never shown";
    const std::string& line = lines[next++];
    ASSERT_TRUE(line.starts_with("[")) << line.substr(0, 40);
    // The text searched for is seven characters long, so adding 7 lands on the opening quote of
    // the output. In `[0.5, "o", "x"]` the comma is at 4, the time is the three characters from 1,
    // and the output's quote is at 11.
    const std::size_t comma = line.find(", \"o\", ");
    ASSERT_NE(comma, std::string::npos);
    const double seconds = std::stod(line.substr(1, comma - 1));
    EXPECT_NEAR(seconds, std::chrono::duration<double>(frames[i].second).count(), 1e-6);
    // Times may repeat but not run backwards; starting from -1 lets a first frame at 0 pass.
    EXPECT_GE(seconds, lastSeconds);
    lastSeconds = seconds;
    std::size_t at = comma + 7;
    std::string text = JsonText(line, at);
    // The index has already moved on, so 2 means the first output line. Its opening sequences are
    // compared as text and cut off, and the emulator is cleared directly in their place.
    if (next == 2) {
      // The cast starts on a cleared screen, its cursor hidden.
      const TerminalSequences& sequences = CastTerminalProfile().sequences;
      const std::string start =
          sequences.clear + sequences.enableLineDrawing + sequences.hideCursor;
      ASSERT_TRUE(text.starts_with(start));
      text.erase(0, start.size());
      emulator.ClearBlack();
    }
    emulator.Feed(text);
    EXPECT_EQ(line.substr(at), "]");
    // After the step above, `next` is also the line's number in the cast counted from 1, which is
    // what the message prints.
    ASSERT_TRUE(Shows(emulator, frames[i].first, caps)) << "frame " << i << ", cast line " << next;
  }
  // Together with the check inside the loop this makes the match complete: no visible frame lacks
  // its line, and no line is left without a frame.
  EXPECT_EQ(next, lines.size()) << "a cast line that shows no frame of the session";
  EXPECT_GT(lines.size(), 50u);
}

namespace {
// A file of `bytes` in a folder of its own, removed with it.
class FileOnDisk {
 public:
  explicit FileOnDisk(const std::string& bytes) {
    // mkdtemp writes the unique name over the six X's, so it needs an array it can change, not a
    // string literal.
    char folder[] = "/tmp/brawl_check_XXXXXX";
    folder_ = mkdtemp(folder);
    path_ = folder_ + "/file";
    FILE* file = std::fopen(path_.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Closing writes out what is still buffered, so that whoever opens the path next sees all the
    // bytes.
    std::fclose(file);
  }
  ~FileOnDisk() {
    // The file goes first, because rmdir removes only an empty folder.
    unlink(path_.c_str());
    rmdir(folder_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

std::string CheckOf(const std::string& bytes) {
  const FileOnDisk file(bytes);
  std::ostringstream out;
  RunRecordingCheck(file.path(), out);
  std::string text = out.str();
  // The folder's name differs on each run, so the path is replaced by a fixed word the tests can
  // expect. The loop ends because the word does not contain the path.
  for (std::size_t at; (at = text.find(file.path())) != std::string::npos;)
    text.replace(at, file.path().size(), "FILE");
  return text;
}

// A demonstration at "286" that Esc ends at `poll`.
std::string DemoEndedAt(long long poll, const std::string& version = BRAWL_VERSION) {
  // The text is put together by hand, so the version goes in byte for byte, control characters
  // included. Its one key is 1b in hexadecimal, the code of Esc.
  const std::string fighters = ShippedFighters();
  return "brawlomatic recording 1\ngame " + version + "\nseed 7\nspeed 1\ndemo 1\nfighters " +
         std::to_string(fighters.size()) + "\n" + fighters + "\nkey " + std::to_string(poll) +
         " 1b\n";
}
}  // namespace

// --check on a recording: its messages write outside text out as every other
// message does (ESC as "\e", C1 controls and overrides by their code), and say
// what the recording holds in words that read right.
TEST(RecordingCheck, MessagesWriteOutsideTextOutAndCountTheKeys) {
  EXPECT_EQ(CheckOf(DemoEndedAt(10))
                .find("FILE: a recording of brawlomatic " BRAWL_VERSION ", seed 7, 1 key, "),
            0u)
      << CheckOf(DemoEndedAt(10));
  const std::string refused = CheckOf(DemoEndedAt(10, "\x1b]52;c;aGk=\x07\u009b2J\u202e"));
  EXPECT_EQ(refused.find("FILE:2: error: recorded by brawlomatic \\e]52;c;aGk=\\x07U+009B2JU+202E"),
            0u)
      << refused;
  // The check above covers only the start of the message; this one makes sure that the raw
  // characters appear nowhere in the whole output.
  for (const std::string raw : {"\x1b", "\x07", "\u009b", "\u202e"})
    EXPECT_EQ(refused.find(raw), std::string::npos) << refused;
  // A key past the most play a recording may hold: refused within the bound.
  EXPECT_NE(CheckOf(DemoEndedAt(999'999)).find("FILE:33: error: the session runs past 1000000"),
            std::string::npos);
}

// --check tells a recording by its first line, even one too large to read,
// and an empty file is neither kind.
TEST(RecordingCheck, ARecordingIsToldByItsFirstLine) {
  // The added line feeds alone reach the size limit, so the file exceeds it whatever the
  // recording's own length, while its first line stays as it was.
  const std::string large = DemoEndedAt(10) + std::string(kDataFileLimit, '\n');
  {
    const FileOnDisk file(large);
    EXPECT_EQ(KindOfCheckedFile(file.path()), CheckedFileKind::kRecording);
  }
  // The message names no line, because the size is refused before the recording is read as one;
  // otherwise the extra empty lines would be reported with a line number.
  EXPECT_EQ(CheckOf(large),
            "FILE: error: larger than 1 MiB; a recording is a few kilobytes and its fighter file\n"
            "FILE: a recording that does not replay\n");
  // Each file is removed with its object, so the object has to outlive the check of its path.
  const FileOnDisk empty("");
  EXPECT_EQ(KindOfCheckedFile(empty.path()), CheckedFileKind::kEmpty);
  const FileOnDisk fighters(ShippedFighters());
  EXPECT_EQ(KindOfCheckedFile(fighters.path()), CheckedFileKind::kFighterFile);
}

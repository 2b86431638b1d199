/*
 * Checks the left and right hit animations as a player would see them, beat by beat. HitFixture
 * draws both fighters and empties the event timeline, a hit is played on it, and ReadBeats turns
 * the recorded events into frames paired with their waits, ending at the tone. The tests compare
 * those beats with tables of the lane between the fighters, then check the tone, the wait length
 * and the screen left behind. Hits played on one fixture share its screen, which is how the tests
 * on sequences catch remains of an earlier hit.
 */
#include "match/hit_animations.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "console/delay.h"
#include "stage/fighter_poses.h"
#include "support/test_console.h"

namespace {

constexpr int kLeftColor = 12;
constexpr int kRightColor = 10;
// 60 / 1.2 is 49.99999... in single precision: every beat waits 49 ticks.
constexpr float kHitStep = 60;
constexpr long kBeatTicks = 49;

// Both fighters standing, as the match intro leaves them.
struct HitFixture {
  TestConsole t;
  HitFixture() {
    DrawLeftStandingPose(t.con, kLeftColor);
    DrawRightStandingPose(t.con, kRightColor);
    // Drops the events of drawing the poses but leaves the poses on the screen, so that the
    // timeline starts with the hit itself.
    t.ClearEvents();
  }
  void LeftHit(const std::string& attack) {
    AnimateLeftHit(t.con, kHitStep, kLeftColor, kRightColor, attack);
  }
  void RightHit(const std::string& attack) {
    AnimateRightHit(t.con, kHitStep, kLeftColor, kRightColor, attack);
  }
};

// The beats of an animation: the frame shown before each wait, up to the tone.
struct Beats {
  // Filled together with ticks: frames[i] is what was on show while the wait of ticks[i] ran.
  std::vector<TextScreen> frames;
  std::vector<long> ticks;
  TextScreen beforeTone;  // the frame shown when the tone starts
  std::vector<Note> notes;
  bool waitAfterTone = false;
  bool framesAfterTone = false;
};

// Walks the timeline once, remembering the latest frame and storing it when a wait arrives.
// Several frames before one wait therefore count as one beat showing the last of them, and two
// waits with no frame between them give the same frame twice. The first note ends the beats; what
// follows it only sets the two flags.
Beats ReadBeats(const TestConsole& t) {
  Beats beats;
  const TextScreen* last = nullptr;
  bool toneStarted = false;
  for (const TestEvent& e : t.events) {
    if (const auto* f = std::get_if<FrameEvent>(&e)) {
      // Points into t.events, which stays unchanged during the loop; the frame is copied only once
      // it turns out to belong to a beat or to the tone.
      last = &f->screen;
      if (toneStarted) beats.framesAfterTone = true;
    } else if (const auto* w = std::get_if<WaitEvent>(&e)) {
      if (toneStarted) {
        // A wait after the tone is only flagged, so it adds no beat and the counts of 18 and 16
        // hold for the animation alone.
        beats.waitAfterTone = true;
      } else if (last) {
        beats.frames.push_back(*last);
        beats.ticks.push_back(w->ticks);
      }
    } else if (const auto* n = std::get_if<NoteEvent>(&e)) {
      // Guarded by toneStarted so that a second note could not replace the frame seen at the first
      // one.
      if (!toneStarted && last) beats.beforeTone = *last;
      toneStarted = true;
      beats.notes.push_back(n->note);
    }
  }
  return beats;
}

Note ToneOf(const char* tones) {
  // A new player for each call, so no state is carried over from a tone string parsed earlier.
  TonePlayer player;
  const std::vector<Note> notes = ParseToneString(tones, player);
  // at() throws on an empty result, so a string that yields no note fails the test instead of
  // reading past the end.
  return notes.at(0);
}

void ExpectSameNote(const Note& got, const Note& want) {
  // The frequency may differ by a few units in the last place, while the two durations must match
  // exactly.
  EXPECT_FLOAT_EQ(got.frequency, want.frequency);
  EXPECT_EQ(got.sounding, want.sounding);
  EXPECT_EQ(got.silent, want.silent);
}

struct LaneCase {
  std::string attack;
  std::vector<std::string> lanes;  // row 13 of the lane's 16 columns, one per beat
};

// Left hit: row 13, columns 33-48, before each wait.
const LaneCase kLeftLanes[] = {
    {"ABCD",
     {
         "A               ", "AB              ", "ABC             ",  // grows from column 33
         "AABCD           ", " AABCD          ", "  AABCD         ",  // travels, its first
         "   AABCD        ", "    AABCD       ", "     AABCD      ",  // character left one
         "      AABCD     ", "       AABCD    ", "        AABCD   ",  // column behind
         "         AABCD  ", "          AABCD ", "           AABCD",  //
         "             ABC", "              AB", "               A",  // shrinks into the defender
     }},
    {"ABC",
     {
         "A               ", "AB              ", "ABC             ",  //
         "AABC            ", " AABC           ", "  AABC          ",  //
         "   AABC         ", "    AABC        ", "     AABC       ",  //
         "      AABC      ", "       AABC     ", "        AABC    ",  //
         "         AABC   ", "          AABC  ", "           AABC ",  //
         "             ABC", "              AB", "               A",  //
     }},
    // A longer string from an edited data file: only its first 4 characters fly.
    {"ABCDE",
     {
         "A               ", "AB              ", "ABC             ",  //
         "AABCD           ", " AABCD          ", "  AABCD         ",  //
         "   AABCD        ", "    AABCD       ", "     AABCD      ",  //
         "      AABCD     ", "       AABCD    ", "        AABCD   ",  //
         "         AABCD  ", "          AABCD ", "           AABCD",  //
         "             ABC", "              AB", "               A",  //
     }},
};

// Right hit: row 13, columns 32-47, before each wait.
const LaneCase kRightLanes[] = {
    {"ABCD",
     {
         "               A", "              AB", "             ABC",  // grows from column 47
         "            ABCD", "           ABCD ", "          ABCD  ",  // travels, shown once
         "         ABCD   ", "        ABCD    ", "       ABCD     ",  //
         "      ABCD      ", "     ABCD       ", "    ABCD        ",  //
         "   ABCD         ",                                          //
         "  BCD           ", " CD             ", "D               ",  // shrinks into the defender
     }},
    {"ABC",
     {
         "               A", "              AB", "             ABC",  //
         "            ABC ", "           ABC  ", "          ABC   ",  //
         "         ABC    ", "        ABC     ", "       ABC      ",  //
         "      ABC       ", "     ABC        ", "    ABC         ",  //
         "   ABC          ",                                          //
         "  ABC           ", " BC             ", "C               ",  //
     }},
    // A longer string: it grows from its first characters but travels and
    // shrinks as its last 4.
    {"ABCDE",
     {
         "               A", "              AB", "             ABC",  //
         "            BCDE", "           BCDE ", "          BCDE  ",  //
         "         BCDE   ", "        BCDE    ", "       BCDE     ",  //
         "      BCDE      ", "     BCDE       ", "    BCDE        ",  //
         "   BCDE         ",                                          //
         "  CDE           ", " DE             ", "E               ",  //
     }},
};

// Blanks for columns 1-28, left of the fighters. With the 23 columns of the scene (29-51) and 29
// blanks after it, a row comes to the full 80.
const std::string kNoFigures(28, ' ');

TEST(LeftHit, ShowsEachBeatBeforeItsWait) {
  for (const LaneCase& lane : kLeftLanes) {
    SCOPED_TRACE("attack \"" + lane.attack + "\"");
    HitFixture h;
    h.LeftHit(lane.attack);
    const Beats beats = ReadBeats(h.t);
    // 3 beats of growing, 12 of travel and 3 of shrinking. The ASSERT also keeps lane.lanes[i]
    // within its 18 entries.
    ASSERT_EQ(beats.frames.size(), 18u);
    EXPECT_EQ(beats.ticks, std::vector<long>(18, kBeatTicks));
    for (std::size_t i = 0; i < beats.frames.size(); ++i) {
      SCOPED_TRACE("beat " + std::to_string(i + 1));
      const TextScreen& f = beats.frames[i];
      // The striking pose takes columns 29-32, so the lane is 33-48 and the defender starts at 49:
      // 4 + 16 + 3 = 23 columns.
      EXPECT_EQ(TextAt(f, 13, 33, 16), lane.lanes[i]);
      // The left fighter strikes out, the right one stands.
      EXPECT_EQ(TextAt(f, 12, 29, 23), " ☺                  ╢☺ ");
      EXPECT_EQ(TextAt(f, 13, 29, 4), "-|─╤");
      EXPECT_EQ(TextAt(f, 13, 49, 3), "└|-");
      for (int c = 33; c <= 48; ++c) {
        if (f.At(13, c).code != ' ') {
          EXPECT_EQ(ColorAt(f, 13, c), kLeftColor) << c;
        }
      }
    }
  }
}

TEST(RightHit, ShowsEachBeatBeforeItsWait) {
  for (const LaneCase& lane : kRightLanes) {
    SCOPED_TRACE("attack \"" + lane.attack + "\"");
    HitFixture h;
    h.RightHit(lane.attack);
    const Beats beats = ReadBeats(h.t);
    // Two beats fewer than the left hit: 3 growing, 10 travelling, 3 shrinking.
    ASSERT_EQ(beats.frames.size(), 16u);
    EXPECT_EQ(beats.ticks, std::vector<long>(16, kBeatTicks));
    for (std::size_t i = 0; i < beats.frames.size(); ++i) {
      SCOPED_TRACE("beat " + std::to_string(i + 1));
      const TextScreen& f = beats.frames[i];
      // The lane lies one column further left than in the left hit, because here the attacker's
      // "╤" stands in column 48 and the defender ends at column 31.
      EXPECT_EQ(TextAt(f, 13, 32, 16), lane.lanes[i]);
      EXPECT_EQ(TextAt(f, 12, 29, 23), " ☺╟                  ☺ ");
      EXPECT_EQ(TextAt(f, 13, 29, 3), "-|┘");
      EXPECT_EQ(TextAt(f, 13, 48, 4), "╤-|-");
      for (int c = 32; c <= 47; ++c) {
        if (f.At(13, c).code != ' ') {
          EXPECT_EQ(ColorAt(f, 13, c), kRightColor) << c;
        }
      }
    }
  }
}

TEST(HitAnimations, ToneFollowsTheLastWaitAndComesBeforeTheLastBlank) {
  struct Case {
    const char* name;
    std::function<void(HitFixture&)> hit;
    // The cell next to the defender, where the last character of the attack is still shown when
    // the tone starts: 48 for a left hit, 32 for a right one.
    int lastCell;
    const char* tone;
  };
  const Case cases[] = {
      {"left", [](HitFixture& h) { h.LeftHit("ABCD"); }, 48, "l25 o4 c"},
      {"right", [](HitFixture& h) { h.RightHit("ABCD"); }, 32, "l25 o3 c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HitFixture h;
    c.hit(h);
    const Beats beats = ReadBeats(h.t);
    ASSERT_EQ(beats.notes.size(), 1u);
    ExpectSameNote(beats.notes[0], ToneOf(c.tone));
    // The tone plays after the last beat's wait, with its last cell still shown...
    EXPECT_EQ(beats.beforeTone, beats.frames.back());
    EXPECT_NE(TextAt(beats.beforeTone, 13, c.lastCell, 1), " ");
    EXPECT_TRUE(beats.waitAfterTone);
    // The final blank produces no frame event, so the check below has to read the console's screen
    // rather than the beats.
    EXPECT_FALSE(beats.framesAfterTone);
    // ...and the cell is blanked after it.
    EXPECT_EQ(TextAt(h.t.con.screen, 13, c.lastCell, 1), " ");
  }
}

TEST(HitAnimations, EachBeatWaitsHitStepOverOnePointTwoInSinglePrecision) {
  // The ticks are cut off, not rounded: 200 / 1.2 is 166.67 and waits 166. In single precision 60
  // falls just short of 50 and gives 49, yet 750 comes out at exactly 625, so changing the
  // precision or the rounding would show up here.
  const std::pair<float, long> steps[] = {{60, 49}, {200, 166}, {750, 625}, {2000, 1666}};
  for (const auto& [hitStep, ticks] : steps) {
    SCOPED_TRACE(hitStep);
    HitFixture left;
    AnimateLeftHit(left.t.con, hitStep, kLeftColor, kRightColor, "ABCD");
    EXPECT_EQ(ReadBeats(left.t).ticks, std::vector<long>(18, ticks));
    HitFixture right;
    AnimateRightHit(right.t.con, hitStep, kLeftColor, kRightColor, "ABCD");
    EXPECT_EQ(ReadBeats(right.t).ticks, std::vector<long>(16, ticks));
  }
}

// What rows 12-14 show once the last hit is over: the attacker in its attack
// pose, the defender standing, the lane between them empty.
const std::string kAfterLeftHit[] = {
    kNoFigures + " ☺                  ╢☺ " + std::string(29, ' '),
    kNoFigures + "-|─╤                └|-" + std::string(29, ' '),
    kNoFigures + "/ \\                 / \\" + std::string(29, ' '),
};
const std::string kAfterRightHit[] = {
    kNoFigures + " ☺╟                  ☺ " + std::string(29, ' '),
    kNoFigures + "-|┘                ╤-|-" + std::string(29, ' '),
    kNoFigures + "/ \\                 / \\" + std::string(29, ' '),
};

TEST(HitAnimations, LeaveOnlyTheAttackersPoseInTheLane) {
  // Includes attacks shorter than the three growing beats, an empty one and one longer than four
  // characters; none may leave a cell behind.
  const std::string attacks[] = {"ABCD", "ABC", "AB", "A", "", "ABCDE"};
  const std::string sequences[] = {"L", "R", "RL", "LR", "LL", "RR", "LRRLLR", "RLLRRL"};
  for (const std::string& attack : attacks) {
    for (const std::string& sequence : sequences) {
      SCOPED_TRACE("attack \"" + attack + "\", hits " + sequence);
      HitFixture h;
      for (const char side : sequence) side == 'L' ? h.LeftHit(attack) : h.RightHit(attack);
      const TextScreen& screen = h.t.con.screen;
      // Only the last hit decides the picture, since each hit puts its defender back into the
      // standing pose, whatever the hits before it left.
      const std::string* expected = sequence.back() == 'L' ? kAfterLeftHit : kAfterRightHit;
      for (int row = 12; row <= 14; ++row) {
        EXPECT_EQ(RowText(screen, row), expected[row - 12]) << "row " << row;
        for (int c = 29; c <= 31; ++c) {
          if (screen.At(row, c).code != ' ') {
            EXPECT_EQ(ColorAt(screen, row, c), kLeftColor);
          }
        }
        for (int c = 48; c <= 51; ++c) {
          if (screen.At(row, c).code != ' ') {
            EXPECT_EQ(ColorAt(screen, row, c), kRightColor);
          }
        }
      }
      // Column 32 belongs to the left fighter only after its own hit, when its "╤" stands there;
      // after a right hit the cell is blank and has no colour to check.
      if (sequence.back() == 'L') {
        EXPECT_EQ(ColorAt(screen, 13, 32), kLeftColor);
      }
      for (int row = 1; row <= 25; ++row) {
        if (row >= 12 && row <= 14) continue;
        EXPECT_EQ(RowText(screen, row), std::string(80, ' ')) << "row " << row;
      }
    }
  }
}

TEST(HitAnimations, StandTheDefenderUpFromItsAttackPose) {
  // A left hit after a right hit: the right fighter's "╢" and "└" come back in
  // its own colour before the first beat, and the lane starts clean.
  HitFixture h;
  h.RightHit("ABCD");
  // Without this, the first frame read below would come from the right hit instead of the left
  // one.
  h.t.ClearEvents();
  // Other letters than the first attack's, so a leftover of "ABCD" could not pass for part of this
  // one.
  h.LeftHit("WXYZ");
  Beats beats = ReadBeats(h.t);
  ASSERT_FALSE(beats.frames.empty());
  const TextScreen& first = beats.frames.front();
  EXPECT_EQ(TextAt(first, 13, 29, 23), "-|─╤W               └|-");
  EXPECT_EQ(ColorAt(first, 12, 49), kRightColor);
  EXPECT_EQ(ColorAt(first, 13, 49), kRightColor);

  // And the reverse.
  h.t.ClearEvents();
  h.RightHit("ABCD");
  // Reassigning beats replaces the frames that first refers to, so first must not be read from
  // here on.
  beats = ReadBeats(h.t);
  ASSERT_FALSE(beats.frames.empty());
  const TextScreen& reverse = beats.frames.front();
  // The new attack enters at column 47, beside the attacker's "╤" in 48, and the left fighter has
  // its "┘" back in column 31.
  EXPECT_EQ(TextAt(reverse, 13, 29, 23), "-|┘               A╤-|-");
  EXPECT_EQ(ColorAt(reverse, 12, 31), kLeftColor);
  EXPECT_EQ(ColorAt(reverse, 13, 31), kLeftColor);
}

}  // namespace

#include "match/hit_animations.h"

#include <algorithm>
#include <string_view>

#include "stage/beats.h"
#include "stage/fighter_poses.h"
#include "stage/text_room.h"

namespace {

// An attack string shorter than k shows whole wherever k of its characters are asked for.
std::string_view FirstChars(std::string_view s, std::size_t k) {
  return s.substr(0, k);
}
std::string_view LastChars(std::string_view s, std::size_t k) {
  return s.substr(s.size() - std::min(k, s.size()));
}

// The hits fly along row 13, the row of the fighters' arms and of the lane between them.
constexpr int kLane = 13;

}  // namespace

void AnimateLeftHit(Console& con, float hitStep, int leftColor, int rightColor,
                    const std::string& leftAttack) {
  const std::string_view s = leftAttack;
  const float step = hitStep / 1.2f;  // every beat of the hit

  // The right fighter's cells that its own attack pose changed stand again, column 48 clear.
  SetColor(con, rightColor);
  PrintAt(con, 12, 49, "╢"_cp);
  PrintAt(con, kLane, 48, " └"_cp);

  DrawLeftAttackPose(con, leftColor);

  for (std::size_t k = 1; k <= 3; ++k) {
    PlayBeat(con, {{kLane, 33, FirstChars(s, k)}}, step);
  }
  // The column behind the string is cleared only after each wait, so its first
  // character trails one column behind while the beat is shown.
  for (int c = 34; c <= 45; ++c) {
    PlayBeat(con, {{kLane, c, FirstChars(s, kAttackLength)}}, step);
    PrintAt(con, kLane, c - 1, Blanks(1));
  }
  PlayBeat(con, {{kLane, 45, Blanks(1)}, {kLane, 46, FirstChars(s, 3)}}, step);

  PlayBeat(con, {{kLane, 46, Blanks(1)}, {kLane, 47, FirstChars(s, 2)}}, step);

  PlayBeat(con, {{kLane, 47, Blanks(1)}, {kLane, 48, FirstChars(s, 1)}}, step);

  PlayTones(con, "l25 o4 c");
  PrintAt(con, kLane, 48, Blanks(1));
}

void AnimateRightHit(Console& con, float hitStep, int leftColor, int rightColor,
                     const std::string& rightAttack) {
  const std::string_view s = rightAttack;
  const float step = hitStep / 1.2f;  // every beat of the hit

  // The left fighter's cells that its own attack pose changed stand again, column 32 clear.
  SetColor(con, leftColor);
  PrintAt(con, 12, 31, "╟"_cp);
  PrintAt(con, kLane, 31, "┘ "_cp);

  DrawRightAttackPose(con, rightColor);

  PlayBeat(con, {{kLane, 47, FirstChars(s, 1)}}, step);

  PlayBeat(con, {{kLane, 47, Blanks(1)}, {kLane, 46, FirstChars(s, 2)}}, step);

  PlayBeat(con, {{kLane, 46, Blanks(2)}, {kLane, 45, FirstChars(s, 3)}}, step);
  PrintAt(con, kLane, 45, Blanks(3));

  for (int c = 44; c >= 35; --c) {
    PlayBeat(con, {{kLane, c, LastChars(s, kAttackLength)}}, step);
    PrintAt(con, kLane, c, Blanks(kAttackLength));
  }

  PlayBeat(con, {{kLane, 34, LastChars(s, 3)}}, step);

  PlayBeat(con, {{kLane, 34, Blanks(4)}, {kLane, 33, LastChars(s, 2)}}, step);

  PlayBeat(con, {{kLane, 33, Blanks(4)}, {kLane, 32, LastChars(s, 1)}}, step);

  PlayTones(con, "l25 o3 c");
  PrintAt(con, kLane, 32, Blanks(4));
}

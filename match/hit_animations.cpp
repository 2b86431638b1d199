#include "match/hit_animations.h"

#include <algorithm>
#include <string_view>

#include "console/delay.h"
#include "stage/fighter_poses.h"

namespace {

// An attack string shorter than k shows whole wherever k of its characters are asked for.
std::string_view FirstChars(std::string_view s, std::size_t k) {
  return s.substr(0, k);
}
std::string_view LastChars(std::string_view s, std::size_t k) {
  return s.substr(s.size() - std::min(k, s.size()));
}

// A write on row 13, the row of the fighters' arms and of the lane between them.
void Row13(Console& con, int column, std::string_view text) {
  SetCursor(con, 13, column);
  PrintText(con, text);
}

void Blanks(Console& con, int column, int count) {
  Row13(con, column, RepeatCode(" "_cp, count));
}

void HitBeat(Console& con, float hitStep) {
  Delay(con, hitStep / 1.2f);
}

}  // namespace

void AnimateLeftHit(Console& con, float hitStep, int leftColor, int rightColor,
                    const std::string& leftAttack) {
  const std::string_view s = leftAttack;

  // The right fighter's cells that its own attack pose changed stand again, column 48 clear.
  SetColor(con, rightColor);
  SetCursor(con, 12, 49);
  PrintText(con, "╢"_cp);
  Row13(con, 48, " └"_cp);

  DrawLeftAttackPose(con, leftColor);

  for (std::size_t k = 1; k <= 3; ++k) {
    Row13(con, 33, FirstChars(s, k));
    HitBeat(con, hitStep);
  }
  // The column behind the string is cleared only after each wait, so its first
  // character trails one column behind while the beat is shown.
  for (int c = 34; c <= 45; ++c) {
    Row13(con, c, FirstChars(s, 4));
    HitBeat(con, hitStep);
    Blanks(con, c - 1, 1);
  }
  Blanks(con, 45, 1);
  Row13(con, 46, FirstChars(s, 3));
  HitBeat(con, hitStep);

  Blanks(con, 46, 1);
  Row13(con, 47, FirstChars(s, 2));
  HitBeat(con, hitStep);

  Blanks(con, 47, 1);
  Row13(con, 48, FirstChars(s, 1));
  HitBeat(con, hitStep);

  PlayTones(con, "l25 o4 c");
  Blanks(con, 48, 1);
}

void AnimateRightHit(Console& con, float hitStep, int leftColor, int rightColor,
                     const std::string& rightAttack) {
  const std::string_view s = rightAttack;

  // The left fighter's cells that its own attack pose changed stand again, column 32 clear.
  SetColor(con, leftColor);
  SetCursor(con, 12, 31);
  PrintText(con, "╟"_cp);
  Row13(con, 31, "┘ "_cp);

  DrawRightAttackPose(con, rightColor);

  Row13(con, 47, FirstChars(s, 1));
  HitBeat(con, hitStep);

  Blanks(con, 47, 1);
  Row13(con, 46, FirstChars(s, 2));
  HitBeat(con, hitStep);

  Blanks(con, 46, 2);
  Row13(con, 45, FirstChars(s, 3));
  HitBeat(con, hitStep);
  Blanks(con, 45, 3);

  for (int c = 44; c >= 35; --c) {
    Row13(con, c, LastChars(s, 4));
    HitBeat(con, hitStep);
    Blanks(con, c, 4);
  }

  Row13(con, 34, LastChars(s, 3));
  HitBeat(con, hitStep);

  Blanks(con, 34, 4);
  Row13(con, 33, LastChars(s, 2));
  HitBeat(con, hitStep);

  Blanks(con, 33, 4);
  Row13(con, 32, LastChars(s, 1));
  HitBeat(con, hitStep);

  PlayTones(con, "l25 o3 c");
  Blanks(con, 32, 4);
}

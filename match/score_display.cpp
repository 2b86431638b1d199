#include "match/score_display.h"

#include <cmath>
#include <string>

#include "stage/beats.h"

namespace {
// "LIFE" and 35 full blocks: one block for every 2 points of life.
std::string LifeBarTemplate() {
  return std::string("LIFE"_cp) + RepeatCode("█"_cp, 35);
}

void DrawScore(Console& con, int column, float score, int color) {
  SetColor(con, color);
  PrintAt(con, 22, column, "Score:"_cp);
  PrintNumberLine(con, score);
}

// The bar from `column`: "LIFE", a block per 2 points, a half block for an odd point.
void DrawLifeBar(Console& con, int column, float life) {
  const std::string bar = LifeBarTemplate();
  const float length = std::floor((life + 8.0f) / 2.0f);
  // A hit that leaves a life of -9 or less would make the bar's length
  // negative; such a bar is written as nothing at all (the dead label covers
  // the bar at once anyway).
  if (length < 0) return;
  PrintAt(con, 23, column,
          std::string_view(bar).substr(0, length > 39 ? 39 : static_cast<int>(length)));
  const float half = life / 2.0f - std::floor(life / 2.0f);
  if (half == 0.5f) PrintText(con, "▌"_cp);
}
}  // namespace

void DrawScores(Console& con, float leftScore, float rightScore, int leftColor, int rightColor) {
  DrawScore(con, 1, leftScore, leftColor);
  DrawScore(con, 40, rightScore, rightColor);
}

void DrawLifeBars(Console& con, float leftLife, float rightLife, int leftColor, int rightColor) {
  SetColor(con, leftColor);
  PrintAt(con, 23, 5, Blanks(36));
  DrawLifeBar(con, 1, leftLife);
  PrintAt(con, 23, 44, Blanks(36));
  SetColor(con, rightColor);
  DrawLifeBar(con, 40, rightLife);
}

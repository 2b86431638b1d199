#include "match/match_intro.h"

void PlayMatchIntro(Console& con, float leftLife, float rightLife, float leftScore,
                    float rightScore, const std::string& leftName, const std::string& rightName,
                    float sceneStep, float arenaStep, int leftColor, int rightColor) {
  (void)con, (void)leftLife, (void)rightLife, (void)leftScore, (void)rightScore, (void)leftName,
      (void)rightName, (void)sceneStep, (void)arenaStep, (void)leftColor, (void)rightColor;
}

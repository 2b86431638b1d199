#include "match/hit_animations.h"

void AnimateLeftHit(Console& con, float hitStep, int leftColor, int rightColor,
                    const std::string& leftAttack) {
  (void)con, (void)hitStep, (void)leftColor, (void)rightColor, (void)leftAttack;
}
void AnimateRightHit(Console& con, float hitStep, int leftColor, int rightColor,
                     const std::string& rightAttack) {
  (void)con, (void)hitStep, (void)leftColor, (void)rightColor, (void)rightAttack;
}

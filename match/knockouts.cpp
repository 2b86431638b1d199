#include "match/knockouts.h"

void KnockOutLeft(Console& con, float koPause, float koStep, const std::string& leftQuote,
                  int leftColor, int rightColor, float leftLife, float rightLife,
                  const std::string& rightName) {
  (void)con, (void)koPause, (void)koStep, (void)leftQuote, (void)leftColor, (void)rightColor,
      (void)leftLife, (void)rightLife, (void)rightName;
}
void KnockOutRight(Console& con, float koPause, float koStep, const std::string& rightQuote,
                   int leftColor, int rightColor, float leftLife, float rightLife,
                   const std::string& leftName) {
  (void)con, (void)koPause, (void)koStep, (void)rightQuote, (void)leftColor, (void)rightColor,
      (void)leftLife, (void)rightLife, (void)leftName;
}

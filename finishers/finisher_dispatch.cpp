#include "finishers/finisher_dispatch.h"

void PlayFinisher(Console& con, const std::string& winnerName, float leftLife, float rightLife,
                  int leftColor, int rightColor, float koPause, float koStep) {
  (void)con, (void)winnerName, (void)leftLife, (void)rightLife, (void)leftColor, (void)rightColor,
      (void)koPause, (void)koStep;
}

#include "screens/selection_screen.h"

void DrawSelectionScreen(Console& con, const Fighter& left, const Fighter& right, float leftWins,
                         float rightWins) {
  (void)con, (void)left, (void)right, (void)leftWins, (void)rightWins;
}
void DrawLeftPreview(Console& con, const Fighter& left) { (void)con, (void)left; }
void DrawRightPreview(Console& con, const Fighter& right) { (void)con, (void)right; }

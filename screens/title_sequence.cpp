#include "screens/title_sequence.h"

void PlayTitleSequence(Console& con, float sceneStep) { (void)con, (void)sceneStep; }
void DrawTitlePass(Console& con, float sceneStep) { (void)con, (void)sceneStep; }

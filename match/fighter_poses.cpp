/*
 * Both poses discard their arguments and leave the console untouched.
 */
#include "match/fighter_poses.h"

void DrawLeftStandingPose(Console& con, int leftColor) { (void)con, (void)leftColor; }
void DrawRightStandingPose(Console& con, int rightColor) { (void)con, (void)rightColor; }

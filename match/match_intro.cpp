#include "match/match_intro.h"

#include <cmath>
#include <string_view>

#include "console/delay.h"
#include "match/arenas.h"
#include "match/score_display.h"
#include "stage/fighter_poses.h"

namespace {

// A draw from 0 to 99.
int DrawPercent(Console& con) {
  return static_cast<int>(std::floor(NextRandom(con) * 100.0f));
}

void DrawLeftBackdrop(Console& con, int g) {
  if (g < 30) {
    DrawGallery(con);
  } else if (g >= 60) {
    DrawLeafyTree(con);
  }
}

void DrawRightBackdrop(Console& con, int m) {
  if (m < 30) {
    DrawPineTree(con);
  } else if (m >= 80) {
    DrawTowerBlock(con);
  } else if (m >= 60) {
    DrawCastle(con);
  }
}

void DrawGround(Console& con) {
  SetColor(con, 2);
  SetCursor(con, 15, 1);
  PrintText(con, RepeatCode("░"_cp, 80));
  SetCursor(con, 16, 1);
  PrintText(con, RepeatCode("▒"_cp, 80));
  for (int row = 17; row <= 20; ++row) {
    SetCursor(con, row, 1);
    PrintText(con, RepeatCode("▓"_cp, 80));
  }
}

// The three start lines, each shown for a scene step and then blanked with as
// many blanks as it is long, the sky staying empty for an arena step.
void AnnounceStart(Console& con, float sceneStep, float arenaStep) {
  struct Beat {
    int color;
    std::string_view text;
    float delay;
  };
  const std::string marks = RepeatCode(" "_cp, 14);
  const std::string zeds = RepeatCode(" "_cp, 13);
  const std::string morses = RepeatCode(" "_cp, 15);
  const Beat beats[] = {
      {11, {}, sceneStep},    {11, "On your Marks!"_cp, sceneStep},
      {2, marks, arenaStep},  {11, "On your Zeds!"_cp, sceneStep},
      {2, zeds, arenaStep},   {11, "On your Morses!"_cp, sceneStep},
      {2, morses, arenaStep},
  };
  for (const Beat& beat : beats) {
    SetColor(con, beat.color);
    if (!beat.text.empty()) {
      SetCursor(con, 5, 34);
      PrintText(con, beat.text);
    }
    Delay(con, beat.delay);
  }
}

}  // namespace

void PlayMatchIntro(Console& con, float leftLife, float rightLife, float leftScore,
                    float rightScore, const std::string& leftName, const std::string& rightName,
                    float sceneStep, float arenaStep, int leftColor, int rightColor) {
  ClearScreen(con);

  SetColor(con, leftColor);
  SetCursor(con, 21, 1);
  PrintText(con, leftName);
  SetCursor(con, 22, 1);
  PrintText(con, "Score:"_cp);
  PrintNumberLine(con, leftScore);
  DrawLeftStandingPose(con, leftColor);

  SetColor(con, rightColor);
  SetCursor(con, 21, 40);
  PrintText(con, rightName);
  SetCursor(con, 22, 40);
  PrintText(con, "Score:"_cp);
  PrintNumberLine(con, rightScore);
  DrawRightStandingPose(con, rightColor);

  DrawGround(con);
  DrawLifeBars(con, leftLife, rightLife, leftColor, rightColor);

  ReseedFromClock(con);
  DrawLeftBackdrop(con, DrawPercent(con));
  ReseedFromClock(con);
  DrawRightBackdrop(con, DrawPercent(con));

  AnnounceStart(con, sceneStep, arenaStep);
}

/*
 * Builds the opening screen of a match and announces the start. Names, scores and figures come
 * first, then the ground and life bars; two separate random rolls then pick the backdrops, and the
 * timed start lines run last, over the sky between them.
 */
#include "match/match_intro.h"

#include <string_view>

#include "match/arenas.h"
#include "match/score_display.h"
#include "stage/beats.h"
#include "stage/fighter_poses.h"

namespace {

// A roll of 0-29 gives the gallery, 30-59 leaves this side bare and 60-99 gives the leafy tree.
void DrawLeftBackdrop(Console& con, int g) {
  if (g < 30) {
    DrawGallery(con);
  } else if (g >= 60) {
    DrawLeafyTree(con);
  }
}

void DrawRightBackdrop(Console& con, int m) {
  if (m < 30) {
    // The test for 80 must come before the one for 60, or a roll of 85 would draw the castle;
    // 30-59 draws nothing.
    DrawPineTree(con);
  } else if (m >= 80) {
    DrawTowerBlock(con);
  } else if (m >= 60) {
    DrawCastle(con);
  }
}

void DrawGround(Console& con) {
  SetColor(con, 2);
  PrintAt(con, 15, 1, RepeatCode("░"_cp, 80));
  PrintAt(con, 16, 1, RepeatCode("▒"_cp, 80));
  for (int row = 17; row <= 20; ++row) PrintAt(con, row, 1, RepeatCode("▓"_cp, 80));
}

// The sky stays empty for a scene step, then each start line shows for a scene
// step and is blanked, in green, with as many blanks as it is long, the sky
// staying empty for an arena step.
void AnnounceStart(Console& con, float sceneStep, float arenaStep) {
  SetColor(con, 11);
  Delay(con, sceneStep);
  for (const std::string_view line :
       {"On your Marks!"_cp, "On your Zeds!"_cp, "On your Morses!"_cp}) {
    SetColor(con, 11);
    PlayBeat(con, {{5, 34, line}}, sceneStep);
    SetColor(con, 2);
    // The longest line has 15 characters and fills columns 34-48, so blanking it cannot touch
    // either backdrop.
    PlayBeat(con, {{5, 34, Blanks(static_cast<int>(line.size()))}}, arenaStep);
  }
}

}  // namespace

void PlayMatchIntro(Console& con, float leftLife, float rightLife, float leftScore,
                    float rightScore, const std::string& leftName, const std::string& rightName,
                    float sceneStep, float arenaStep, int leftColor, int rightColor) {
  ClearScreen(con);

  SetColor(con, leftColor);
  PrintAt(con, 21, 1, leftName);
  PrintAt(con, 22, 1, "Score:"_cp);
  // No position is passed, so the number relies on the label having just been printed.
  PrintNumberLine(con, leftScore);
  DrawLeftStandingPose(con, leftColor);

  SetColor(con, rightColor);
  PrintAt(con, 21, 40, rightName);
  PrintAt(con, 22, 40, "Score:"_cp);
  PrintNumberLine(con, rightScore);
  DrawRightStandingPose(con, rightColor);

  DrawGround(con);
  DrawLifeBars(con, leftLife, rightLife, leftColor, rightColor);

  ReseedFromClock(con);
  DrawLeftBackdrop(con, NextRandomBelow(con, 100));
  ReseedFromClock(con);
  DrawRightBackdrop(con, NextRandomBelow(con, 100));

  AnnounceStart(con, sceneStep, arenaStep);
}

/*
 * Takes a session from the choice of delays through the title to the selection keys or the
 * demonstration, and ends it on the closing line. One SelectionState carries the delays, both
 * fighters, wins and scores through all of it. A cursor step updates one side in a fixed order:
 * index, name, loaded fighter, preview, since each builds on the one before.
 */
#include "core/game.h"

#include "core/demo.h"
#include "core/fighter_file.h"
#include "core/match_loop.h"
#include "core/roster.h"
#include "screens/help_screen.h"
#include "screens/selection_screen.h"
#include "screens/speed_screen.h"
#include "screens/title_sequence.h"

namespace {
// One side's step through the roster by a cursor key.
void StepLeft(Console& con, const std::string& dataPath, SelectionState& state, float step) {
  state.leftIndex = state.leftIndex + step;
  // Wraps the index in place as well as setting the name: from 24 a step of +1 gives 25, which
  // becomes 1; from 1 a step of -1 gives 0, which becomes 24.
  RosterName(state.leftIndex, state.left.name);
  LoadFighter(con, dataPath, state.left);
  DrawLeftPreview(con, state.left);
}

void StepRight(Console& con, const std::string& dataPath, SelectionState& state, float step) {
  state.rightIndex = state.rightIndex + step;
  RosterName(state.rightIndex, state.right.name);
  LoadFighter(con, dataPath, state.right);
  DrawRightPreview(con, state.right);
}

// Any answer but "1" or "2" leaves both sides as they were. The side's index is not touched, so
// the next cursor step goes on from the old roster place.
void ChooseDebugFighter(Console& con, const std::string& dataPath, SelectionState& state) {
  const std::string side = ReadKeys(con, 1);
  if (side == "1") {
    state.left.name = "De-Superman";
    LoadFighter(con, dataPath, state.left);
    DrawLeftPreview(con, state.left);
  } else if (side == "2") {
    state.right.name = "De-Superman";
    LoadFighter(con, dataPath, state.right);
    DrawRightPreview(con, state.right);
  }
}
}  // namespace

void RunGame(Console& con, const std::string& dataPath, const GameOptions& options) {
  SelectionState state;
  if (options.speed != 0) {
    state.delays = SettingsForChoice(options.speed);
  } else {
    ChooseSpeed(con, state.delays);
  }
  PlayTitleSequence(con, state.delays.sceneStep);
  // Index 1 is not the place of "Random", which is 24. The first step of +1 therefore leads to 2,
  // "Gusk", and the first of -1 wraps to 24.
  state.leftIndex = 1;
  state.rightIndex = 1;
  state.left.name = "Random";
  state.right.name = "Random";
  LoadFighter(con, dataPath, state.left);
  LoadFighter(con, dataPath, state.right);
  DrawSelectionScreen(con, state.left, state.right, state.leftWins, state.rightWins);

  if (options.demo) PlayDemo(con, dataPath, state);
  // The players choose, unless the game played on its own.
  while (!options.demo) {
    const KeyCode key = PollKey(con);
    if (key == kKeyEsc) {
      break;
    } else if (key == kKeyF1) {
      ShowHelpScreen(con);
      DrawSelectionScreen(con, state.left, state.right, state.leftWins, state.rightWins);
      LoadFighter(con, dataPath, state.left);
      LoadFighter(con, dataPath, state.right);
    } else if (key == kKeyUp) {
      StepLeft(con, dataPath, state, +1);
    } else if (key == "d") {
      ChooseDebugFighter(con, dataPath, state);
    } else if (key == kKeyDown) {
      StepLeft(con, dataPath, state, -1);
    } else if (key == kKeyLeft) {
      StepRight(con, dataPath, state, +1);
    } else if (key == kKeySpace) {
      // Only the names change; a side at index 5 still steps on to 6 afterwards.
      state.left.name = "Random";
      state.right.name = "Random";
      LoadFighter(con, dataPath, state.left);
      DrawLeftPreview(con, state.left);
      LoadFighter(con, dataPath, state.right);
      DrawRightPreview(con, state.right);
    } else if (key == kKeyRight) {
      StepRight(con, dataPath, state, -1);
    } else if (key == kKeyEnter) {
      // The match writes the drawn names over "Random" in the state, so pressing Enter again
      // repeats the same pairing until a side is changed.
      RunMatch(con, dataPath, state);
    }
  }

  ClearScreen(con);
  SetColor(con, 7);
  PrintLine(con, std::string_view(kClosingLine));
  // The closing line is the last frame: nothing waits after it to show it.
  ShowScreen(con);
}

#include "core/demo.h"

#include "console/delay.h"
#include "core/match_loop.h"

void PlayDemo(Console& con, const std::string& dataPath, SelectionState& state) {
  const Nanos pause = kDelayTick * DelayTicks(state.delays.exchangePause * kDemoPauseExchanges);
  while (!KeyTypedWithin(con, pause, kKeyEsc)) {
    // Each match draws both fighters afresh, as the space bar would.
    state.left.name = "Random";
    state.right.name = "Random";
    RunMatch(con, dataPath, state);
  }
}

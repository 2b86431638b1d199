// The finisher table of the roster fighters and the two passes over it.
#include "finishers/finisher_dispatch.h"

#include <array>

#include "finishers/default_finishers.h"
#include "finishers/signature_finishers.h"

namespace {

// Corin, Moon Grast and Tibbo (on the left) open their moves with a default
// finisher; their moves play it themselves, so their rows name the move alone.
// One row for every roster fighter (core/roster.h), in the order they are tested.
constexpr auto kFinishers = std::to_array<FinisherRow>({
    {"Corin", CorinFinisherRight, CorinFinisherLeft},
    {"Gusk", GuskFinisherRight, GuskFinisherLeft},
    {"Tango Ace", TangoAceFinisherRight, TangoAceFinisherLeft},
    {"Old Oak Kid", DefaultFinisherRight, DefaultFinisherLeft},
    {"Milo", DefaultFinisherRight, DefaultFinisherLeft},
    {"Sensei Ruuk", DefaultFinisherRight, DefaultFinisherLeft},
    {"Zed", DefaultFinisherRight, DefaultFinisherLeft},
    {"Brack", DefaultFinisherRight, DefaultFinisherLeft},
    {"Pally", DefaultFinisherRight, DefaultFinisherLeft},
    {"Moon Grast", MoonGrastFinisherRight, MoonGrastFinisherLeft},
    {"Kip", KipFinisherRight, KipFinisherLeft},
    {"Hal Wendermoor", DefaultFinisherRight, DefaultFinisherLeft},
    {"Tibbo", DefaultFinisherRight, TibboFinisherLeft},
    {"Kip Morse", DefaultFinisherRight, DefaultFinisherLeft},
    {"Pob", DefaultFinisherRight, DefaultFinisherLeft},
    {"Orvin", DefaultFinisherRight, DefaultFinisherLeft},
    {"Lulu", DefaultFinisherRight, DefaultFinisherLeft},
    {"Rocco-Z", DefaultFinisherRight, DefaultFinisherLeft},
    {"Wilbur Tennant", DefaultFinisherRight, DefaultFinisherLeft},
    {"Dunmore", DefaultFinisherRight, DefaultFinisherLeft},
    {"Dime Gal", DimeGalFinisherRight, DimeGalFinisherLeft},
    {"Grumbo", DefaultFinisherRight, DefaultFinisherLeft},
    {"Q V", QVFinisherRight, QVFinisherLeft},
});

}  // namespace

std::span<const FinisherRow> FinisherTable() {
  return kFinishers;
}

void PlayFinisher(Console& con, const std::string& winnerName, float leftLife, float rightLife,
                  int leftColor, int rightColor, float koPause, float koStep) {
  // Every row is tested; the names all differ, so at most one of them plays.
  if (leftLife <= 0) {
    for (const FinisherRow& row : kFinishers) {
      if (row.name == winnerName) row.rightWinner(con, leftColor, rightColor, koPause, koStep);
    }
  }
  if (rightLife <= 0) {
    for (const FinisherRow& row : kFinishers) {
      if (row.name == winnerName) row.leftWinner(con, leftColor, rightColor, koPause, koStep);
    }
  }
}

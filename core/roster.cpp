#include "core/roster.h"

const std::string& RosterEntry(int index) {
  static const std::string kEmpty;
  (void)index;
  return kEmpty;
}

void RosterName(float& index, std::string& name) {
  (void)index;
  (void)name;
}

void ResolveRandom(Console& con, std::string& name) {
  (void)con;
  (void)name;
}

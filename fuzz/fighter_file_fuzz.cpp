// The fighter file reader on any bytes: it must never crash, hang or read out
// of bounds; every problem names a place in the file and quotes little of it;
// and every record it passes for a fight holds values with which a match ends.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/fighter_file.h"
#include "support/test_console.h"

namespace {
void Require(bool holds) {
  if (!holds) std::abort();
}

const std::string kPath = "fuzzed.dat";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  FighterFileReader reader(bytes, kPath);
  std::string firstName;
  int records = 0;
  while (const std::optional<ReadRecord> read = reader.Next()) {
    Require(++records <= static_cast<int>(size));
    Require(read->line >= 1);
    bool refusedForAFight = false;
    for (const DataProblem& problem : read->problems) {
      Require(problem.file == kPath && problem.line >= 1 && problem.item >= 1);
      // A record's name and one item, 60 characters of each at 3 bytes or less.
      Require(problem.message.size() < 800 && problem.reason.size() < 800);
      refusedForAFight = true;
    }
    const FighterRecord& record = read->record;
    if (records == 1) firstName = record.name;
    if (refusedForAFight || record.name == "Random") continue;
    Require(std::isfinite(record.life) && std::fabs(record.life) <= kLifeAndSpeedLimit);
    Require(std::isfinite(record.speed) && std::fabs(record.speed) <= kLifeAndSpeedLimit);
    Require(record.damage >= kLeastDamage && record.damage <= kDamageLimit);
    // The least damage lowers the largest life in single precision.
    Require(kLifeAndSpeedLimit - record.damage < kLifeAndSpeedLimit);
  }

  // Loading the first record's fighter, as the game would.
  TestConsole t;
  t.record = false;
  t.dataFiles[kPath] = bytes;
  Fighter fighter = NamedFighter(firstName);
  try {
    LoadFighter(t.con, kPath, fighter);
  } catch (const DataFileStop&) {
  }
  return 0;
}

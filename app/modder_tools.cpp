#include "app/modder_tools.h"

#include <chrono>
#include <iostream>

#include "app/data_check.h"
#include "app/data_file_search.h"
#include "app/parallel_simulation.h"
#include "app/recording_check.h"
#include "app/roster_list.h"
#include "app/simulate_command.h"
#include "console/outside_text.h"

namespace {
// A seed for a simulation given none: from the clock, and printed with the
// table so that the same table can be had again.
std::uint64_t SeedFromClock() {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  return static_cast<std::uint64_t>(micros.count()) % 1'000'000'000ull;
}
}  // namespace

int RunModderTool(const CommandLine& line) {
  int status = 0;
  if (line.action == CommandLine::Action::kCheck && !line.checkPath.empty()) {
    // A recording is checked as a recording, a fighter file as a fighter file.
    status = IsRecordingFile(line.checkPath) ? RunRecordingCheck(line.checkPath, std::cout)
                                             : RunCheck(line.checkPath, std::cout);
  } else {
    const DataFileChoice data = ChooseDataFile(ReadDataEnvironment(line.dataPath));
    if (data.path.empty()) {
      std::cerr << "brawlomatic: " << ShowOutsideText(data.error, LineEnds::kKept) << "\n";
      return 1;
    }
    switch (line.action) {
      case CommandLine::Action::kCheck:
        status = RunCheck(data.path, std::cout);
        break;
      case CommandLine::Action::kSimulate:
        status = RunSimulate({.dataPath = data.path,
                              .matches = line.matches,
                              .csv = line.csv,
                              .seed = line.seed.value_or(SeedFromClock()),
                              .jobs = line.jobs > 0 ? line.jobs : DefaultSimulationJobs()},
                             std::cout, std::cerr);
        break;
      default:
        status = RunList(data.path, std::cout, std::cerr);
        break;
    }
  }
  // Output that could not be written (a full disk, a closed pipe) is a failure.
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "brawlomatic: write error on standard output\n";
    return status == 0 ? 1 : status;
  }
  return status;
}

#include "app/modder_tools.h"

#include <chrono>
#include <cstdio>
#include <ostream>
#include <streambuf>

#include "app/data_file_search.h"
#include "console/outside_text.h"
#include "modding/check_watch.h"
#include "modding/data_check.h"
#include "modding/link_command.h"
#include "modding/parallel_simulation.h"
#include "modding/roster_list.h"
#include "modding/simulate_command.h"

namespace {
// An ostream onto a C stream with no buffer of its own, as std::cout is while it
// stays in step with C's stdio: the tools write in the same order as printf
// would. (The standard streams themselves would be set up in every run of the
// game, the terminal game's too, for the tools alone.)
class StdioBuf : public std::streambuf {
 public:
  explicit StdioBuf(std::FILE* file) : file_(file) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    return std::fputc(c, file_) == EOF ? traits_type::eof() : c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    return static_cast<std::streamsize>(
        std::fwrite(text, 1, static_cast<std::size_t>(count), file_));
  }
  int sync() override { return std::fflush(file_) == 0 ? 0 : -1; }

 private:
  std::FILE* file_;
};

// A seed for a simulation given none: from the clock, and printed with the
// table so that the same table can be had again.
std::uint64_t SeedFromClock() {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  return static_cast<std::uint64_t>(micros.count()) % 1'000'000'000ull;
}
}  // namespace

int RunModderTool(const CommandLine& line) {
  StdioBuf outBuf(stdout);
  StdioBuf errBuf(stderr);
  std::ostream out(&outBuf);
  std::ostream err(&errBuf);
  int status = 0;
  if (line.action == CommandLine::Action::kLink) {
    status = RunLinkCommand(line.linkPath, out, err);
  } else if (line.action == CommandLine::Action::kCheck && !line.watchPath.empty()) {
    status = RunCheckWatch(line.watchPath, out, err);
  } else if (line.action == CommandLine::Action::kCheck && !line.checkPath.empty()) {
    // A recording is checked as a recording, a fighter file as a fighter file.
    status = CheckEitherKind(line.checkPath, out);
  } else {
    const DataFileChoice data = ChooseDataFile(ReadDataEnvironment(line.dataPath));
    if (data.path.empty()) {
      // The choice wrote the paths it names out as outside text.
      err << "brawlomatic: " << data.error << "\n";
      return 1;
    }
    switch (line.action) {
      case CommandLine::Action::kCheck:
        status = RunCheck(data.path, out);
        break;
      case CommandLine::Action::kSimulate:
        status = RunSimulate({.dataPath = data.path,
                              .matches = line.matches,
                              .csv = line.csv,
                              .standingsCsv = line.csvStandings,
                              .svgPath = line.svgPath,
                              .seed = line.seed.value_or(SeedFromClock()),
                              .jobs = line.jobs > 0 ? line.jobs : DefaultSimulationJobs()},
                             out, err);
        break;
      default:
        status = RunList(data.path, out, err);
        break;
    }
  }
  // Output that could not be written (a full disk, a closed pipe) is a failure.
  out.flush();
  if (!out) {
    err << "brawlomatic: write error on standard output\n";
    return status == 0 ? 1 : status;
  }
  return status;
}

// A recording's whole check on any bytes, as --replay, --check and the page
// make it: read, then replayed headless against its session. It must never
// crash or read out of bounds; its work is bounded by what a recording may
// hold (no unit outlasts the fuzzer's time limit, whatever play it claims);
// and a refusal's text holds no outside byte as it came (every control, C1
// control, override and byte that is not UTF-8 is written out), as --check
// writes it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "console/outside_text.h"
#include "recording/headless_replay.h"
#include "recording/recording_file.h"

namespace {
void Require(bool holds) {
  if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto read = ReadRecording(bytes, BRAWL_VERSION);
  RecordingError error;
  if (const auto* refused = std::get_if<RecordingError>(&read)) {
    error = *refused;
  } else {
    VirtualMachine machine;
    const HeadlessReplay replay = ReplayHeadless(std::get<Recording>(read), "fuzz", machine);
    Require(replay.waits <= kMostWaits + 1);
    if (!replay.mismatch) return 0;
    error = *replay.mismatch;
  }
  Require(error.line >= 1);
  Require(!error.reason.empty() && error.reason.size() < 200);
  // Written out already: writing it out again changes nothing.
  Require(ShowOutsideText(error.reason) == error.reason);
  return 0;
}

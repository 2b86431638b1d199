// --check on any fighter file: it must never crash, hang or read out of
// bounds; its estimate of long matches is bounded in time; and every message
// holds no outside byte as it came (every control, C1 control, override and
// byte that is not UTF-8 is written out), so that it can be printed as it is.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/outside_text.h"
#include "modding/data_check.h"

namespace {
void Require(bool holds) {
  if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const CheckReport report = CheckFighterFile(bytes, "fuzz.dat");
  // Lines as the game counts them: a line feed, or a carriage return alone, ends one.
  int lines = 1;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const bool carriageReturnAlone =
        bytes[at] == '\r' && (at + 1 == bytes.size() || bytes[at + 1] != '\n');
    lines += bytes[at] == '\n' || carriageReturnAlone ? 1 : 0;
  }
  for (const CheckFinding& finding : report.findings) {
    Require(!finding.reason.empty());
    Require(finding.line >= 0 && finding.line <= lines + 1);
    Require(ShowOutsideText(finding.reason, LineEnds::kKept) == finding.reason);
    Require(finding.reason.find('\n') == std::string::npos);
  }
  Require(report.records >= 0);
  return 0;
}

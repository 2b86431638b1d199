// The recording reader on any bytes: it must never crash, hang or read out of
// bounds; a refusal names a line of the file and a short reason; and a
// recording it accepts is exactly what the game writes for it (its header and
// its key lines give the same bytes back), with keys the game's key sources
// could have given, at rising polls.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "recording/recording_file.h"

namespace {
void Require(bool holds) {
  if (!holds) std::abort();
}
constexpr char kVersion[] = "1.0.0";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto read = ReadRecording(bytes, kVersion);
  if (const auto* error = std::get_if<RecordingError>(&read)) {
    long lines = 1;
    for (const char c : bytes) lines += c == '\n';
    Require(error->line >= 1 && error->line <= lines + 1);
    Require(!error->reason.empty() && error->reason.size() < 200);
    return 0;
  }
  const Recording& recording = std::get<Recording>(read);
  std::string written = RecordingHeader(recording);
  long long lastPoll = -1;
  for (const RecordedKey& key : recording.keys) {
    Require(key.poll > lastPoll);
    Require((key.key.size() == 1 && key.key[0] != '\0') ||
            (key.key.size() == 2 && key.key[0] == '\0' && key.key[1] != '\0'));
    lastPoll = key.poll;
    written += RecordedKeyLine(key.poll, key.key);
  }
  Require(written == bytes);
  return 0;
}

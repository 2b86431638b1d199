/*
 * Accepts a recording in three steps, each of which can refuse it: reading the file, parsing its
 * lines and playing it headless. The result holds a recording only when all of them pass;
 * otherwise it holds the reason, and the line where one is known.
 */
#include "recording/checked_recording.h"

#include <chrono>
#include <utility>
#include <variant>

// The reader's own reason, when it gives one, is used for files that are not regular or not
// readable.
std::string DataFileReadReason(const DataFileRead& read) {
  switch (read.outcome) {
    case DataFileRead::Outcome::kRead:
      return {};
    case DataFileRead::Outcome::kMissing:
      return "no such file";
    case DataFileRead::Outcome::kNotRegular:
      return read.reason.empty() ? "not a regular file" : read.reason;
    case DataFileRead::Outcome::kTooLarge:
      return "larger than 1 MiB; a recording is a few kilobytes and its fighter file";
    case DataFileRead::Outcome::kUnreadable:
      break;
  }
  return read.reason.empty() ? "cannot be read" : read.reason;
}

CheckedRecording ReadCheckedRecording(const std::string& path, DataFileSource& files,
                                      const std::function<void()>& slow) {
  CheckedRecording checked;
  const DataFileRead read = files.Read(path);
  if (read.outcome != DataFileRead::Outcome::kRead) {
    checked.reason = DataFileReadReason(read);
    return checked;
  }
  return CheckRecordingBytes(read.bytes, path, slow);
}

CheckedRecording CheckRecordingBytes(std::string_view bytes, const std::string& path,
                                     const std::function<void()>& slow) {
  CheckedRecording checked;
  std::variant<Recording, RecordingError> parsed = ReadRecording(bytes, BRAWL_VERSION);
  if (const auto* error = std::get_if<RecordingError>(&parsed)) {
    checked.line = error->line;
    checked.reason = error->reason;
    return checked;
  }
  Recording recording = std::get<Recording>(std::move(parsed));
  VirtualMachine machine;
  if (slow) {
    const auto start = std::chrono::steady_clock::now();
    // Runs only every kProgressWaits waits, so `slow` comes at the first such point past half a
    // second. It measures real time, as the machine's own clock is virtual.
    machine.onProgress = [start, &slow, told = false](long long) mutable {
      if (!told && std::chrono::steady_clock::now() - start > std::chrono::milliseconds(500)) {
        told = true;
        slow();
      }
    };
  }
  checked.replay = ReplayHeadless(recording, path, machine);
  // Only a mismatch refuses the recording; a session that stopped the game is accepted, with its
  // message left in `replay.stop`.
  if (checked.replay.mismatch) {
    checked.line = checked.replay.mismatch->line;
    checked.reason = checked.replay.mismatch->reason;
    return checked;
  }
  checked.recording = std::move(recording);
  return checked;
}

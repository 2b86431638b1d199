// A recording read and checked before it is replayed, as --replay, --check
// and the web page do: the fighter file's limits, its lines, and a headless
// replay that its keys fit the session. Needs no terminal, so that the page
// checks a recording as the program does.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/ports.h"
#include "recording/headless_replay.h"
#include "recording/recording_file.h"

// Why a file the session reads could not be read ("no such file", ...).
std::string DataFileReadReason(const DataFileRead& read);

struct CheckedRecording {
  std::optional<Recording> recording;  // empty: refused, for `reason` at `line`
  int line = 0;                        // 0: the file as a whole
  std::string reason;
  HeadlessReplay replay;  // what the headless replay found
  // "FILE:LINE" or "FILE", for the message.
  std::string Where(const std::string& path) const {
    return line > 0 ? path + ":" + std::to_string(line) : path;
  }
};
// `slow`, when given, is called once should the check take more than a
// moment (half a second), to say so while it goes on.
CheckedRecording ReadCheckedRecording(const std::string& path, DataFileSource& files,
                                      const std::function<void()>& slow = {});
// The same for a recording's bytes already read; `path` names them in messages.
CheckedRecording CheckRecordingBytes(std::string_view bytes, const std::string& path,
                                     const std::function<void()>& slow = {});

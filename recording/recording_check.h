// --check on a recording: whether it replays, and what it holds.
#pragma once

#include <ostream>
#include <string>

// Writes "FILE:LINE: error: ..." for a recording that is refused, or one line
// saying what it holds; returns 0 when it replays, 1 when it is refused.
int RunRecordingCheck(const std::string& path, std::ostream& out);

// What the file at `path` is to --check, by its first line: a recording, a
// fighter file (or what cannot be read, which the fighter file's check
// explains), or an empty file, which is neither.
enum class CheckedFileKind { kFighterFile, kRecording, kEmpty };
CheckedFileKind KindOfCheckedFile(const std::string& path);

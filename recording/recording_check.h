// --check on a recording: whether it replays, and what it holds.
#pragma once

#include <ostream>
#include <string>

// Writes "FILE:LINE: error: ..." for a recording that is refused, or one line
// saying what it holds; returns 0 when it replays, 1 when it is refused.
int RunRecordingCheck(const std::string& path, std::ostream& out);

// Whether the file at `path` is a recording rather than a fighter file.
bool IsRecordingFile(const std::string& path);

#include "recording/recording_check.h"

#include <chrono>
#include <cstdio>

#include "console/outside_text.h"
#include "platform/system/data_files.h"
#include "recording/checked_recording.h"

bool IsRecordingFile(const std::string& path) {
  DiskDataFiles files;
  const DataFileRead read = files.Read(path);
  return read.outcome == DataFileRead::Outcome::kRead && LooksLikeRecording(read.bytes);
}

int RunRecordingCheck(const std::string& filePath, std::ostream& out) {
  // The file's name as the player can read it, whatever it holds.
  const std::string path = ShowOutsideText(filePath);
  DiskDataFiles files;
  const CheckedRecording checked = ReadCheckedRecording(filePath, files);
  if (!checked.recording) {
    out << checked.Where(path) << ": error: " << checked.reason << "\n";
    out << path << ": a recording that does not replay\n";
    return 1;
  }
  const Recording& recording = *checked.recording;
  const long long seconds =
      std::chrono::duration_cast<std::chrono::seconds>(checked.replay.length).count();
  char length[32];
  std::snprintf(length, sizeof length, "%lld:%02lld", seconds / 60, seconds % 60);
  if (!checked.replay.stop.empty())
    out << path << ": note: the session stopped the game: "
        << ShowOutsideText(checked.replay.stop, LineEnds::kKept) << "\n";
  out << path << ": a recording of brawlomatic " << recording.gameVersion << ", seed "
      << recording.seed << ", " << recording.keys.size() << " keys, " << length
      << " of play; it replays\n";
  return 0;
}

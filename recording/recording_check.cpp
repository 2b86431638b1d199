#include "recording/recording_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "console/outside_text.h"
#include "platform/system/data_files.h"
#include "recording/checked_recording.h"

CheckedFileKind KindOfCheckedFile(const std::string& path) {
  // Its first bytes only, so that a recording over the size limit is still
  // told as one (and refused as one); what cannot be read is left to the
  // fighter file's check, which says why.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return CheckedFileKind::kFighterFile;
  struct stat status {};
  std::string start(64, '\0');
  ssize_t count = -1;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    do {
      count = read(fd, start.data(), start.size());
    } while (count < 0 && errno == EINTR);
  }
  close(fd);
  if (count == 0) return CheckedFileKind::kEmpty;
  if (count < 0) return CheckedFileKind::kFighterFile;
  start.resize(static_cast<std::size_t>(count));
  return LooksLikeRecording(start) ? CheckedFileKind::kRecording : CheckedFileKind::kFighterFile;
}

int RunRecordingCheck(const std::string& filePath, std::ostream& out) {
  // The file's name as the player can read it, whatever it holds.
  const std::string path = ShowOutsideText(filePath);
  DiskDataFiles files;
  const CheckedRecording checked = ReadCheckedRecording(filePath, files, [&] {
    std::cerr << "brawlomatic: checking " << path << ", which holds hours of play" << std::endl;
  });
  if (!checked.recording) {
    out << checked.Where(path) << ": error: " << ShowOutsideText(checked.reason) << "\n";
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
  const std::size_t keys = recording.keys.size();
  out << path << ": a recording of brawlomatic " << ShowOutsideText(recording.gameVersion)
      << ", seed " << recording.seed << ", " << keys << (keys == 1 ? " key, " : " keys, ") << length
      << " of play; it replays\n";
  return 0;
}

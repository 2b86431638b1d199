/*
 * Checks a file once, then again whenever an inotify event shows that it was saved, until a stop
 * signal arrives or its folder goes away. The folder is watched instead of the file, because a
 * save by rename puts a new inode under the old name. RunCheckWatch sets up the watch, prints a
 * heading and a report, then waits; ReadEvents decides whether what woke it was a save of this
 * file. CheckEitherKind picks the check by the file's content on each pass, so the file may change
 * kind between saves.
 */
#include "modding/check_watch.h"

#include <limits.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "console/outside_text.h"
#include "modding/data_check.h"
#include "platform/system/signal_notes.h"
#include "platform/system/signal_wait.h"
#include "recording/recording_check.h"

namespace {
std::string LocalClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

class Inotify {
 public:
  // Non-blocking, so that the loop in ReadEvents ends with a failed read once the queue is empty
  // instead of hanging there.
  Inotify() : fd_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {}
  ~Inotify() {
    if (fd_ >= 0) close(fd_);
  }
  // A copy would close the same descriptor twice.
  Inotify(const Inotify&) = delete;
  Inotify& operator=(const Inotify&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

struct Saves {
  bool saved = false;  // the file was written and closed, or renamed into place
  bool gone = false;   // the folder itself went away
};

// Reads every event waiting; a burst of them is one save.
Saves ReadEvents(int fd, int folderWatch, const std::string& name) {
  Saves saves;
  // Room for at least 16 events with the longest names; a read into a buffer too small for the
  // next event fails.
  alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // Events vary in length, since len counts the padded name after the header. Stepping on
      // before the tests keeps the continue below from looping on one event.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->wd != folderWatch) continue;
      // The kernel sends IN_IGNORED and IN_UNMOUNT without their being asked for in the watch's
      // mask.
      if ((event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) != 0)
        saves.gone = true;
      if (event->len > 0 && name == event->name &&
          (event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) != 0)
        saves.saved = true;
    }
  }
  return saves;
}
}  // namespace

int CheckEitherKind(const std::string& path, std::ostream& out) {
  switch (KindOfCheckedFile(path)) {
    case CheckedFileKind::kRecording:
      return RunRecordingCheck(path, out);
    case CheckedFileKind::kEmpty:
      out << ShowOutsideText(path)
          << ": error: the file is empty: neither a fighter file nor a recording\n";
      return 1;
    case CheckedFileKind::kFighterFile:
      break;
  }
  return RunCheck(path, out);
}

std::string WatchHeading(const std::string& path, int save, const std::string& clock) {
  // Save 0 is the first pass; save 2 gives "save 2".
  const std::string which = save == 0 ? "as the watch found it" : "save " + std::to_string(save);
  return "== " + ShowOutsideText(path) + ", " + which + ", read at " + clock + " ==";
}

int RunCheckWatch(const std::string& path, std::ostream& out, std::ostream& err) {
  const std::filesystem::path file(path);
  // A bare "a.txt" has no parent path, so the current folder is watched.
  const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
  const std::string name = file.filename().string();
  if (name.empty() || name == "." || name == "..") {
    err << "brawlomatic: --watch needs a file, not the folder " << ShowOutsideText(path) << "\n";
    return 1;
  }
  InstallSignalNotes();
  const Inotify inotify;
  const int watch = inotify.fd() < 0
                        ? -1
                        : inotify_add_watch(inotify.fd(), folder.c_str(),
                                            IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE_SELF |
                                                IN_MOVE_SELF | IN_ONLYDIR);
  if (watch < 0) {
    err << "brawlomatic: cannot watch the folder " << ShowOutsideText(folder) << ": "
        << std::strerror(errno) << "\n";
    return 1;
  }
  err << "brawlomatic: watching " << ShowOutsideText(path)
      << ": checked again at each save; Ctrl+C ends the watch" << std::endl;

  // The watch already exists here, so a save made during a check stays queued and wakes the next
  // wait.
  for (int save = 0;; ++save) {
    out << WatchHeading(path, save, LocalClock()) << "\n";
    // The status is dropped: a file with errors keeps being watched.
    CheckEitherKind(path, out);
    out << std::flush;
    for (;;) {
      const WaitResult woke = WaitForFileOrSignal(inotify.fd(), POLLIN, std::nullopt);
      if (woke.signal || woke.interrupted) {
        const SignalNotes notes = TakeSignalNotes();
        if (notes.stop != 0) {
          out << std::flush;
          return EndBySignal(notes.stop);
        }
      }
      if (!woke.ready) continue;
      const Saves saves = ReadEvents(inotify.fd(), watch, name);
      // Tested before saved: the watch follows the folder itself, not its path, so after a move
      // the path may no longer lead to it.
      if (saves.gone) {
        err << "brawlomatic: the folder " << ShowOutsideText(folder)
            << " was moved or removed; the watch ends\n";
        return 1;
      }
      // Leaves only the waiting loop; the outer one counts the save and checks again.
      if (saves.saved) break;
    }
  }
}

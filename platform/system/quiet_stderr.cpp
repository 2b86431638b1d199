#include "platform/system/quiet_stderr.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "platform/system/signal_notes.h"

namespace {
std::atomic<bool> holding{false};

// A file that lives in memory and vanishes with its last descriptor; a
// nameless file in the temporary folder where memfd is missing.
int OpenHeldFile() {
  int fd = memfd_create("brawlomatic-stderr", MFD_CLOEXEC);
  if (fd < 0) fd = open(P_tmpdir, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // Appending: a writer that opened it afresh (through /proc) adds to it
  // rather than writing over what is there.
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_APPEND);
  return fd;
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(fd, bytes.data(), bytes.size());
    if (count < 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}
}  // namespace

bool IsLibraryNoise(std::string_view line) {
  // ALSA without a card; the JACK client without a JACK server; the Wayland
  // client looking for a Wayland display where the session has none; SDL's
  // notice that its disk driver (SDL_AUDIODRIVER=disk) writes the sound to a file.
  for (const std::string_view noise :
       {"ALSA lib ", "Cannot connect to server socket", "Cannot connect to server request channel",
        "jack server is not running or cannot be started",
        "JackShmReadWritePtr::~JackShmReadWritePtr - Init not done for",
        "error: XDG_RUNTIME_DIR is invalid or not set in the environment.",
        "CRITICAL: You are using the SDL disk i/o audio driver!", "CRITICAL:  Writing to file ["}) {
    if (line.starts_with(noise)) return true;
  }
  return false;
}

QuietStderr::QuietStderr() {
  bool none = false;
  if (!holding.compare_exchange_strong(none, true)) return;
  std::fflush(stderr);
  held_ = OpenHeldFile();
  if (held_ >= 0) saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved_ < 0 || dup2(held_, STDERR_FILENO) < 0) {
    // No standard error to give back, or nowhere to hold it: it stays as it is.
    if (saved_ >= 0) close(saved_);
    if (held_ >= 0) close(held_);
    saved_ = held_ = -1;
    holding = false;
    return;
  }
  SetCrashStderr(saved_, held_);
}

QuietStderr::~QuietStderr() {
  Restore();
}

void QuietStderr::Restore() {
  if (saved_ < 0) return;
  SetCrashStderr(-1, -1);
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  saved_ = -1;

  std::string text;
  char buffer[4096];
  ssize_t count = 0;
  while ((count = pread(held_, buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0) {
    text.append(buffer, static_cast<std::size_t>(count));
  }
  close(held_);
  held_ = -1;
  holding = false;

  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::size_t length = end == std::string_view::npos ? rest.size() : end + 1;
    const std::string_view line = rest.substr(0, length);
    if (!IsLibraryNoise(line)) WriteAll(STDERR_FILENO, line);
    rest.remove_prefix(length);
  }
}

/*
 * Points standard error at /dev/null and keeps a duplicate of the terminal for Restore to put
 * back; saved_ is -1 whenever nothing is redirected, which makes Restore a no-op.
 */
#include "platform/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/signal_notes.h"

QuietStderr::QuietStderr() {
  if (!isatty(STDERR_FILENO)) return;
  const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (sink < 0) return;
  std::fflush(stderr);
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved_ >= 0 && dup2(sink, STDERR_FILENO) < 0) {
    close(saved_);
    saved_ = -1;
  }
  close(sink);
  SetCrashStderr(saved_);
}

QuietStderr::~QuietStderr() {
  Restore();
}

void QuietStderr::Restore() {
  if (saved_ < 0) return;
  // Cleared before the close below, so that a crash in between does not use a closed descriptor.
  SetCrashStderr(-1);
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  saved_ = -1;
}

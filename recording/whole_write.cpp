/*
 * Loops on write until no bytes remain.
 */
#include "recording/whole_write.h"

#include <unistd.h>

#include <cerrno>

int WriteWhole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return errno;
    // Zero progress sets no errno, and retrying could loop forever.
    if (wrote == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return 0;
}

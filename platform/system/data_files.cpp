#include "platform/system/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
DataFileRead Refused(DataFileRead::Outcome outcome, int error = 0) {
  DataFileRead read;
  read.outcome = outcome;
  if (error != 0) read.reason = std::strerror(error);
  return read;
}

// Closes the file on every way out.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};
}  // namespace

DataFileRead DiskDataFiles::Read(const std::string& path) {
  return ReadBoundedFile(path, kDataFileLimit);
}

DataFileRead ReadBoundedFile(const std::string& path, std::size_t limit) {
  // O_NONBLOCK: opening a FIFO waits for a writer, which might never come; the
  // check below then refuses it. O_NOCTTY: a terminal given as the data file
  // must not become the game's controlling terminal.
  const OpenFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.fd() < 0) {
    if (errno == ENOENT) return Refused(DataFileRead::Outcome::kMissing);
    return Refused(DataFileRead::Outcome::kUnreadable, errno);
  }
  struct stat status {};
  if (fstat(file.fd(), &status) != 0) return Refused(DataFileRead::Outcome::kUnreadable, errno);
  if (S_ISDIR(status.st_mode)) return Refused(DataFileRead::Outcome::kNotRegular, EISDIR);
  if (!S_ISREG(status.st_mode)) return Refused(DataFileRead::Outcome::kNotRegular);
  if (status.st_size > static_cast<off_t>(limit)) {
    return Refused(DataFileRead::Outcome::kTooLarge);
  }

  DataFileRead read;
  // One byte past the limit tells a file that grew since fstat.
  read.bytes.resize(limit + 1);
  std::size_t have = 0;
  while (have < read.bytes.size()) {
    const ssize_t count = ::read(file.fd(), read.bytes.data() + have, read.bytes.size() - have);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      return Refused(DataFileRead::Outcome::kUnreadable, errno);
    }
    have += static_cast<std::size_t>(count);
  }
  if (have > limit) return Refused(DataFileRead::Outcome::kTooLarge);
  read.bytes.resize(have);
  read.bytes.shrink_to_fit();
  return read;
}

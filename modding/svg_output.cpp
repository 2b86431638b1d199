/*
 * Keeps the picture's file open from Open to Write, so that a path that cannot be written is found
 * out early. Open changes nothing the file holds; Write empties and fills it through the same
 * descriptor.
 */
#include "modding/svg_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "recording/whole_write.h"

std::optional<SvgOutput> SvgOutput::Open(const std::string& path, const std::string& dataPath,
                                         std::string& error) {
  struct stat data {};
  const bool haveData = stat(dataPath.c_str(), &data) == 0;
  // No O_TRUNC: the path may turn out to be the data file, which must keep its contents.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    error = "cannot write the picture " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // From here `output` owns the descriptor, and each early return closes it.
  SvgOutput output(fd, path);
  struct stat out {};
  if (fstat(fd, &out) != 0) {
    error = "cannot write the picture " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // Device and inode also match through a link or another spelling of the path.
  if (haveData && out.st_dev == data.st_dev && out.st_ino == data.st_ino) {
    error = "will not write over " + dataPath + ", which the simulation reads";
    return std::nullopt;
  }
  if (isatty(fd)) {
    error = "will not write the picture to the terminal " + path + "; name a file";
    return std::nullopt;
  }
  return output;
}

std::string SvgOutput::Write(const std::string& svg) {
  struct stat out {};
  // Only a regular file is emptied; a pipe, for one, cannot be truncated.
  if (fstat(fd_, &out) == 0 && S_ISREG(out.st_mode) && ftruncate(fd_, 0) != 0)
    return "cannot write the picture " + path_ + ": " + std::strerror(errno);
  if (const int error = WriteWhole(fd_, svg); error != 0)
    return "cannot write the picture " + path_ + ": " + std::strerror(error);
  return "";
}

SvgOutput::~SvgOutput() {
  if (fd_ >= 0) close(fd_);
}

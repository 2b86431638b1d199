// The file --simulate --svg writes its picture to, held open from before the
// matches are played: never a terminal, never the fighter file it reads.
#pragma once

#include <optional>
#include <string>
#include <utility>

class SvgOutput {
 public:
  // Opens `path` to write (made when it is not there, left as it is until
  // Write); `error` says why not.
  static std::optional<SvgOutput> Open(const std::string& path, const std::string& dataPath,
                                       std::string& error);
  // Writes the picture in place of what the file held; returns what went wrong, or "".
  std::string Write(const std::string& svg);

  ~SvgOutput();
  SvgOutput(SvgOutput&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}
  SvgOutput& operator=(SvgOutput&&) = delete;
  SvgOutput(const SvgOutput&) = delete;
  SvgOutput& operator=(const SvgOutput&) = delete;

 private:
  SvgOutput(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::string path_;
};

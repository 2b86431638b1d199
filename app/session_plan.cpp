#include "app/session_plan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>

#include "app/match_log.h"
#include "console/outside_text.h"
#include "recording/cast_file.h"
#include "recording/share_link.h"
#include "recording/whole_write.h"

OwnedFd::~OwnedFd() {
  if (fd_ >= 0) close(fd_);
}

OwnedFd& OwnedFd::operator=(OwnedFd&& other) noexcept {
  // Without this test, a move onto itself would close the descriptor and then lose it.
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

namespace {
// Whether two paths name one file (neither need exist); /dev/null, which
// keeps nothing, may take both outputs.
bool SameFile(const std::string& one, const std::string& other) {
  struct stat a {};
  struct stat b {};
  return stat(one.c_str(), &a) == 0 && stat(other.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino && !S_ISCHR(a.st_mode);
}

// Opens a file to write afresh; the error says why not. Only what keeps what
// it is given is written to: a file, a pipe that someone reads, /dev/null. A
// terminal or another device is refused (a recording holds the whole fighter
// file, which is no text for a terminal), and a named pipe nobody reads is
// refused at once rather than waited on.
// With `append`, what the file holds is kept and the writes go after it.
OwnedFd OpenToWrite(const std::string& path, const char* what, std::string& error,
                    bool append = false) {
  const std::string refused = "cannot write the " + std::string(what) + " " + path + ": ";
  const auto device = [](const struct stat& info) {
    struct stat null {};
    const bool isNull = stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
                        S_ISCHR(info.st_mode) && info.st_rdev == null.st_rdev;
    return (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) && !isNull;
  };
  const std::string deviceReason = "it is a terminal or a device, not a file";
  struct stat before {};
  const bool exists = stat(path.c_str(), &before) == 0;
  if (exists && device(before)) {
    error = refused + deviceReason;
    return OwnedFd();
  }
  if (exists && S_ISSOCK(before.st_mode)) {
    error = refused + "it is a socket, not a file";
    return OwnedFd();
  }
  const int fd = open(
      path.c_str(),
      O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) {
    error = refused + (errno == ENXIO && exists && S_ISFIFO(before.st_mode)
                           ? std::string("no reader on this named pipe")
                           : std::string(std::strerror(errno)));
    return OwnedFd();
  }
  OwnedFd owned(fd);
  // What was opened, in case the name changed meanwhile.
  struct stat opened {};
  if (fstat(fd, &opened) != 0 || device(opened)) {
    error = refused + deviceReason;
    return OwnedFd();
  }
  // Written as any file is once open: a slow reader is waited for.
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    error = refused + std::strerror(errno);
    return OwnedFd();
  }
  return owned;
}

std::uint64_t ChooseSeed() {
  std::random_device device;
  // Two 32-bit draws fill 64 bits; the remainder keeps the seed to twelve digits at most, short
  // enough to type after --seed.
  return (static_cast<std::uint64_t>(device()) << 32 | device()) % 1'000'000'000'000ull;
}
}  // namespace

SessionPlan PrepareSession(const CommandLine& line, const std::string& dataPath,
                           DataFileSource& files) {
  SessionPlan plan;
  plan.seeded = line.seed.has_value();
  plan.seed = line.seed.value_or(0);
  plan.speed = line.speed;
  plan.demo = line.demo;

  // Nothing is written over a file the session reads, nor one file twice.
  const std::string& readPath = line.replayPath.empty() ? dataPath : line.replayPath;
  for (const std::string* out : {&line.recordPath, &line.castPath, &line.resultsPath}) {
    if (!out->empty() && SameFile(*out, readPath)) {
      plan.error = "will not write over " + readPath + ", which the session reads";
      return plan;
    }
  }
  if (!line.recordPath.empty() && SameFile(line.recordPath, line.castPath)) {
    plan.error = "--record and --cast name the same file";
    return plan;
  }
  if (!line.resultsPath.empty() &&
      (SameFile(line.resultsPath, line.recordPath) || SameFile(line.resultsPath, line.castPath))) {
    plan.error = "--results names the file of --record or --cast";
    return plan;
  }

  if (!line.replayPath.empty()) {
    // A share link is read as the file it came from would be.
    const bool link = LooksLikeShareLink(line.replayPath);
    const auto slow = [&] {
      const std::string shown = ShowOutsideText(link ? std::string(kLinkSource) : line.replayPath);
      std::fprintf(stderr, "brawlomatic: checking the recording %s, which holds hours of play\n",
                   shown.c_str());
    };
    CheckedRecording checked = link ? ReadCheckedLink(line.replayPath)
                                    : ReadCheckedRecording(line.replayPath, files, slow);
    if (!checked.recording) {
      plan.error = checked.Where(link ? kLinkSource : line.replayPath) + ": " + checked.reason;
      return plan;
    }
    plan.replay = std::move(checked.recording);
    plan.replayPath = link ? kLinkSource : line.replayPath;
    plan.seeded = true;
    plan.seed = plan.replay->seed;
    plan.speed = plan.replay->speed;
    plan.demo = plan.replay->demo;
    plan.fighters = plan.replay->fighters;
  }

  bool castMade = false;
  if (!line.castPath.empty()) {
    try {
      plan.castProfile = CastTerminalProfile();
    } catch (const TerminalError& error) {
      plan.error = std::string("cannot make a cast: ") + error.what();
      return plan;
    }
    struct stat before {};
    castMade = stat(line.castPath.c_str(), &before) != 0;
    plan.cast = OpenToWrite(line.castPath, "cast", plan.error);
    if (!plan.error.empty()) return plan;
    plan.castPath = line.castPath;
  }
  // The cast is there now, made if it was not: the recording must not be it.
  if (!line.recordPath.empty() && SameFile(line.recordPath, line.castPath)) {
    plan.error = "--record and --cast name the same file";
    if (castMade) unlink(line.castPath.c_str());
    return plan;
  }

  if (!line.resultsPath.empty()) {
    // Added to, never written over: the log keeps the sessions before.
    plan.results = OpenToWrite(line.resultsPath, "results log", plan.error, true);
    if (!plan.error.empty()) return plan;
    struct stat st {};
    if (fstat(plan.results.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) {
      if (const int error = WriteWhole(plan.results.get(), kResultsHeading); error != 0) {
        plan.error =
            "cannot write the results log " + line.resultsPath + ": " + std::strerror(error);
        return plan;
      }
    }
    plan.resultsPath = line.resultsPath;
  }

  if (!line.recordPath.empty()) {
    const DataFileRead read = files.Read(dataPath);
    if (read.outcome != DataFileRead::Outcome::kRead) {
      plan.error = dataPath + ": " + DataFileReadReason(read);
      return plan;
    }
    if (!plan.seeded) plan.seed = ChooseSeed();
    plan.seeded = true;
    plan.fighters = read.bytes;
    plan.record = OpenToWrite(line.recordPath, "recording", plan.error);
    if (!plan.error.empty()) return plan;
    plan.recordPath = line.recordPath;
    Recording header;
    header.gameVersion = BRAWL_VERSION;
    header.seed = plan.seed;
    header.speed = plan.speed;
    header.demo = plan.demo;
    header.fighters = read.bytes;
    if (const int error = WriteWhole(plan.record.get(), RecordingHeader(header)); error != 0) {
      plan.error = "cannot write the recording " + line.recordPath + ": " + std::strerror(error);
      return plan;
    }
  }
  return plan;
}

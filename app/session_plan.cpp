#include "app/session_plan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

#include "app/match_log.h"
#include "recording/cast_file.h"
#include "recording/share_link.h"
#include "recording/whole_write.h"

OwnedFd::~OwnedFd() {
  if (fd_ >= 0) close(fd_);
}

OwnedFd& OwnedFd::operator=(OwnedFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

namespace {
// Whether two paths name one file (neither need exist).
bool SameFile(const std::string& one, const std::string& other) {
  struct stat a {};
  struct stat b {};
  return stat(one.c_str(), &a) == 0 && stat(other.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

// Opens a file to write afresh; the error says why not.
OwnedFd OpenToWrite(const std::string& path, const char* what, std::string& error) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0)
    error = "cannot write the " + std::string(what) + " " + path + ": " + std::strerror(errno);
  return OwnedFd(fd);
}

std::uint64_t ChooseSeed() {
  std::random_device device;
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
    CheckedRecording checked = link ? ReadCheckedLink(line.replayPath)
                                    : ReadCheckedRecording(line.replayPath, files);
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

  if (!line.castPath.empty()) {
    try {
      plan.castProfile = CastTerminalProfile();
    } catch (const TerminalError& error) {
      plan.error = std::string("cannot make a cast: ") + error.what();
      return plan;
    }
    plan.cast = OpenToWrite(line.castPath, "cast", plan.error);
    if (!plan.error.empty()) return plan;
    plan.castPath = line.castPath;
  }

  if (!line.resultsPath.empty()) {
    // Added to, never written over: the log keeps the sessions before.
    const int fd =
        open(line.resultsPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
      plan.error = "cannot write the results log " + line.resultsPath + ": " + std::strerror(errno);
      return plan;
    }
    plan.results = OwnedFd(fd);
    struct stat st {};
    if (isatty(fd)) {
      plan.error = "will not write the results log to the terminal " + line.resultsPath;
      return plan;
    }
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) {
      if (const int error = WriteWhole(fd, kResultsHeading); error != 0) {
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

// What --record, --replay and --cast ask of a session, made ready before any
// front end is touched: the recording read and checked against its session,
// the files to write opened (and the recording's header written), the seed
// chosen. A session that cannot start says why here, on a terminal still as
// the player left it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "console/ports.h"
#include "platform/terminal/terminal_capabilities.h"
#include "recording/checked_recording.h"
#include "recording/headless_replay.h"
#include "recording/recording_file.h"

// A file descriptor that is closed with its holder.
class OwnedFd {
 public:
  OwnedFd() = default;
  explicit OwnedFd(int fd) : fd_(fd) {}
  ~OwnedFd();
  OwnedFd(OwnedFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  OwnedFd& operator=(OwnedFd&& other) noexcept;
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_ = -1;
};

struct SessionPlan {
  std::string error;  // not empty: the session cannot start, and this says why

  std::optional<Recording> replay;  // --replay: the recording, checked
  std::string replayPath;
  OwnedFd record;  // --record: open, its header written
  std::string recordPath;
  OwnedFd cast;  // --cast: open, nothing written yet
  std::string castPath;
  std::optional<TerminalProfile> castProfile;
  OwnedFd results;  // --results: open to add to, its heading written when it was empty
  std::string resultsPath;

  // The random source: with `seeded`, every reseed takes the next value of
  // the seed's sequence (--seed, a recording's seed, or one chosen to record).
  bool seeded = false;
  std::uint64_t seed = 0;
  int speed = 0;
  bool demo = false;
  // A recorded session plays with the fighter file's text as it was recorded.
  std::optional<std::string> fighters;
};

// Reads the recording (--replay) or the fighter file (--record) through
// `files`, so the fighter file's limits hold for a recording too.
SessionPlan PrepareSession(const CommandLine& line, const std::string& dataPath,
                           DataFileSource& files);

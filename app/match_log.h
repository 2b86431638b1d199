// What a session keeps of its matches for watchers: a marker in the cast where
// each match starts ("Corin vs Gusk") and where each knockout comes ("Gusk
// wins"), and with --results a CSV line a match added to the results log.
#pragma once

#include <optional>
#include <string>

#include "console/match_watcher.h"
#include "console/ports.h"
#include "recording/cast_file.h"

// The results log's first line, written to a file that is empty.
inline constexpr char kResultsHeading[] = "time,left,right,winner,exchanges,seconds\n";

// One match's line: `when` as the local time it ended ("2027-01-03T20:15:02+0100"),
// the names as UTF-8 CSV fields, the winner empty when neither won, and the
// match's length on the session's clock (at its pace) in seconds.
std::string ResultsLine(const std::string& when, const MatchResult& result, Nanos length);

// The local time now, as ResultsLine writes it.
std::string LocalTimeStamp();

class MatchLog final : public MatchWatcher {
 public:
  // `cast` may be null (no cast); `resultsFd` -1 (no results log). Both stay the caller's.
  MatchLog(Clock& clock, CastFile* cast, int resultsFd, std::string resultsPath)
      : clock_(clock), cast_(cast), resultsFd_(resultsFd), resultsPath_(std::move(resultsPath)) {}
  void MatchStarted(const std::string& left, const std::string& right) override;
  void KnockedOut(const std::string& winner) override;
  // Writes the match's line with one write, so a session cut short keeps
  // every line of the matches it finished. Throws std::runtime_error when
  // the line cannot be written.
  void MatchEnded(const MatchResult& result) override;

 private:
  Clock& clock_;
  CastFile* cast_;
  int resultsFd_;
  std::string resultsPath_;
  Nanos start_{0};
};

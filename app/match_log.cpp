/*
 * Turns a match's events into cast markers and one CSV line in the results log, either of which
 * may be absent. MatchStarted keeps the clock's time and MatchEnded subtracts it, so a start must
 * come before its end. Names arrive in code page 437 and are written as UTF-8.
 */
#include "app/match_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "console/cp437.h"
#include "modding/text_table.h"
#include "recording/whole_write.h"

std::string LocalTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  return text;
}

std::string ResultsLine(const std::string& when, const MatchResult& result, Nanos length) {
  char seconds[32];
  // Three decimals: a match of 83,500 milliseconds is written as 83.500.
  std::snprintf(seconds, sizeof seconds, "%.3f", std::chrono::duration<double>(length).count());
  return when + "," + CsvField(Cp437ToUtf8(result.left)) + "," +
         CsvField(Cp437ToUtf8(result.right)) + "," + CsvField(Cp437ToUtf8(result.winner)) + "," +
         std::to_string(result.exchanges) + "," + seconds + "\n";
}

void MatchLog::MatchStarted(const std::string& left, const std::string& right) {
  start_ = clock_.Now();
  if (cast_ != nullptr) cast_->Mark(Cp437ToUtf8(left) + " vs " + Cp437ToUtf8(right));
}

void MatchLog::KnockedOut(const std::string& winner) {
  // An empty name means neither fighter won, so there is no marker.
  if (cast_ != nullptr && !winner.empty()) cast_->Mark(Cp437ToUtf8(winner) + " wins");
}

void MatchLog::MatchEnded(const MatchResult& result) {
  if (resultsFd_ < 0) return;
  const std::string line = ResultsLine(LocalTimeStamp(), result, clock_.Now() - start_);
  if (const int error = WriteWhole(resultsFd_, line); error != 0)
    throw std::runtime_error("cannot write the results log " + resultsPath_ + ": " +
                             std::strerror(error));
}

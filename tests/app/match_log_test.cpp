// What a session keeps of its matches: the cast's markers at each match's
// start and knockout, at the times of those frames, and the results log, one
// line a match, added to what the file held.
#include "app/match_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/session_plan.h"
#include "app/session_ports.h"
#include "platform/system/data_files.h"
#include "recording/recording_file.h"

namespace {
const std::string kShippedFile = BRAWL_DATA_DIR "/gameplay.dat";

std::string Temp(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("brawl-matchlog-" + std::to_string(getpid()) + "-" + name))
      .string();
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A demonstration, matches one after another, until Esc at poll `escAt`.
std::string DemoRecording(long long escAt) {
  DiskDataFiles files;
  Recording recording;
  recording.gameVersion = BRAWL_VERSION;
  recording.seed = 77;
  recording.speed = 3;
  recording.demo = true;
  recording.fighters = files.Read(kShippedFile).bytes;
  const std::string path = Temp("demo.rec");
  std::ofstream(path) << RecordingHeader(recording) << RecordedKeyLine(escAt, KeyCode("\x1b"));
  return path;
}

// --replay REC --cast CAST --results LOG, made at once.
int CastAndLog(const std::string& rec, const std::string& cast, const std::string& log) {
  CommandLine line;
  line.replayPath = rec;
  line.castPath = cast;
  line.resultsPath = log;
  DiskDataFiles files;
  SessionPlan plan = PrepareSession(line, rec, files);
  EXPECT_EQ(plan.error, "");
  return MakeCastFromRecording(plan);
}

struct CastLine {
  double at;
  std::string kind;
  std::string text;
};
std::vector<CastLine> CastLines(const std::string& cast) {
  // [seconds, "o", "text"] and [seconds, "m", "label"]: read by hand, as the
  // frames' lines are long for a regular expression.
  std::vector<CastLine> lines;
  for (const std::string& line : Lines(cast)) {
    const std::size_t comma = line.find(", \"");
    if (!line.starts_with("[") || comma == std::string::npos || line.size() < comma + 9 ||
        !line.ends_with("\"]"))
      continue;
    const std::string kind = line.substr(comma + 3, 1);
    if (line.compare(comma + 4, 4, "\", \"") != 0) continue;
    lines.push_back({std::stod(line.substr(1, comma - 1)), kind,
                     line.substr(comma + 8, line.size() - comma - 10)});
  }
  return lines;
}
}  // namespace

TEST(MatchLog, MarkersAtEachMatchsStartAndKnockoutAndALogLineEachMatch) {
  const std::string rec = DemoRecording(8);
  const std::string cast = Temp("demo.cast");
  const std::string log = Temp("results.csv");
  std::filesystem::remove(log);
  ASSERT_EQ(CastAndLog(rec, cast, log), 0);

  const std::vector<CastLine> lines = CastLines(ReadAll(cast));
  std::vector<std::pair<std::string, std::string>> matches;  // "A vs B", "B wins"
  std::vector<double> startsAt;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind != "m") continue;
    // The marker comes with the frame it marks: the next line is a frame at its time.
    ASSERT_LT(i + 1, lines.size());
    EXPECT_EQ(lines[i + 1].kind, "o") << lines[i].text;
    EXPECT_EQ(lines[i + 1].at, lines[i].at) << lines[i].text;
    if (lines[i].text.find(" vs ") != std::string::npos) {
      EXPECT_TRUE(matches.empty() || !matches.back().second.empty()) << "two starts in a row";
      matches.emplace_back(lines[i].text, "");
      startsAt.push_back(lines[i].at);
    } else {
      ASSERT_FALSE(matches.empty()) << lines[i].text;
      EXPECT_EQ(matches.back().second, "") << "two knockouts in one match";
      ASSERT_TRUE(lines[i].text.ends_with(" wins")) << lines[i].text;
      const std::string winner = lines[i].text.substr(0, lines[i].text.size() - 5);
      const std::string& start = matches.back().first;
      EXPECT_TRUE(start.starts_with(winner + " vs ") || start.ends_with(" vs " + winner))
          << winner << " won " << start;
      matches.back().second = winner;
    }
  }
  ASSERT_GE(matches.size(), 2u) << "a demonstration of several matches";
  // The first match's frame: the intro, on a cleared screen, the names on it.
  const std::string first = matches[0].first;
  const std::string left = first.substr(0, first.find(" vs "));

  // The results log: its heading, then one line a finished match, its winner
  // the knockout's and its length from the match's first frame to its end.
  const std::vector<std::string> results = Lines(ReadAll(log));
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results[0] + "\n", kResultsHeading);
  std::size_t finished = 0;
  for (const auto& m : matches)
    if (!m.second.empty()) ++finished;
  ASSERT_EQ(results.size(), 1 + finished);
  const std::regex row(
      R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d{4},([^,]+),([^,]+),([^,]*),(\d+),(\d+\.\d{3})$)");
  for (std::size_t i = 0; i < finished; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(results[i + 1], m, row)) << results[i + 1];
    EXPECT_EQ(m[1].str() + " vs " + m[2].str(), matches[i].first);
    EXPECT_EQ(m[3].str(), matches[i].second);
    EXPECT_GT(std::stoi(m[4]), 0);
    // Longer than from its start to its knockout, shorter than to the next start.
    const double seconds = std::stod(m[5]);
    EXPECT_GT(seconds, 5.0);
    if (i + 1 < startsAt.size()) {
      EXPECT_LE(seconds, startsAt[i + 1] - startsAt[i] + 0.001);
    }
  }
  EXPECT_EQ(results[1].find(',' + left + ','), results[1].find(','));

  // A second session adds its lines after the first's, with no second heading.
  ASSERT_EQ(CastAndLog(rec, cast, log), 0);
  const std::vector<std::string> twice = Lines(ReadAll(log));
  ASSERT_EQ(twice.size(), 1 + 2 * finished);
  for (std::size_t i = 1; i <= finished; ++i) {
    EXPECT_EQ(twice[i + finished].substr(25), results[i].substr(25));
  }
  for (const std::string& path : {rec, cast, log}) std::filesystem::remove(path);
}

TEST(MatchLog, TheLogIsNeverTheRecordingItReplaysNorTheCast) {
  const std::string rec = DemoRecording(10);
  const std::string cast = Temp("same.cast");
  DiskDataFiles files;
  CommandLine line;
  line.replayPath = rec;
  line.castPath = cast;
  line.resultsPath = rec;
  EXPECT_NE(PrepareSession(line, rec, files).error.find("will not write over"), std::string::npos);
  std::ofstream(cast) << "";
  line.resultsPath = cast;
  EXPECT_EQ(PrepareSession(line, rec, files).error,
            "--results names the file of --record or --cast");
  for (const std::string& path : {rec, cast}) std::filesystem::remove(path);
}

#include "app/data_file_search.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "console/outside_text.h"
#include "core/fighter_file.h"
#include "platform/system/data_files.h"

namespace {

constexpr char kFileName[] = "gameplay.dat";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The XDG rules: a relative folder in a setting is ignored.
bool IsAbsolute(const std::string& folder) {
  return folder.starts_with('/');
}

std::string InFolder(std::string folder, const std::string& name) {
  while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// A place in a folder that is not there (or is a file) holds nothing; only
// --data FILE is read whatever its folder, to say what is wrong with it.
bool FolderIsThere(const std::string& place) {
  const std::filesystem::path folder = std::filesystem::path(place).parent_path();
  std::error_code error;
  return folder.empty() || std::filesystem::is_directory(folder, error);
}

}  // namespace

DataEnvironment ReadDataEnvironment(const std::string& given) {
  DataEnvironment environment;
  environment.given = given;
  environment.xdgDataHome = Environment("XDG_DATA_HOME");
  environment.home = Environment("HOME");
  environment.xdgDataDirs = Environment("XDG_DATA_DIRS");
  environment.installedDir = BRAWL_INSTALLED_DATA_DIR;
  return environment;
}

std::vector<std::string> ListDataFilePlaces(const DataEnvironment& environment) {
  if (!environment.given.empty()) return {environment.given};

  std::vector<std::string> places = {kFileName};
  // A folder of the game's data: only absolute folders count, each once.
  const auto add = [&places](const std::string& folder) {
    if (!IsAbsolute(folder)) return;
    const std::string place = InFolder(folder, kFileName);
    if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
  };
  if (IsAbsolute(environment.xdgDataHome))
    add(InFolder(environment.xdgDataHome, "brawlomatic"));
  else if (IsAbsolute(environment.home))
    add(InFolder(environment.home, ".local/share/brawlomatic"));

  std::string dirs = environment.xdgDataDirs;
  if (dirs.empty()) dirs = "/usr/local/share/:/usr/share/";
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t colon = std::min(dirs.find(':', start), dirs.size());
    const std::string folder = dirs.substr(start, colon - start);
    if (IsAbsolute(folder)) add(InFolder(folder, "brawlomatic"));
    start = colon + 1;
  }

  add(environment.installedDir);
  return places;
}

DataFileChoice ChooseDataFile(const DataEnvironment& environment, DataFileSource& files) {
  DataFileChoice choice;
  choice.places = ListDataFilePlaces(environment);
  for (const std::string& place : choice.places) {
    if (environment.given.empty() && !FolderIsThere(place)) continue;
    // Read as the game reads it, so that a file it would refuse (a folder, a
    // FIFO, a device, one far too large) stops the game here, before the
    // terminal is touched, in the same words the game would use.
    const DataFileRead read = files.Read(place);
    if (read.outcome == DataFileRead::Outcome::kMissing) continue;
    choice.error = DataFileReadProblem(place, read);
    if (choice.error.empty()) choice.path = place;
    return choice;
  }
  if (!environment.given.empty()) {
    choice.error = "File not found: " + ShowOutsideText(environment.given);
    return choice;
  }
  choice.error = std::string("File not found: ") + kFileName + "\nLooked for it in:";
  for (const std::string& place : choice.places) {
    choice.error += "\n  " + ShowOutsideText(place);
    if (place == kFileName) choice.error += " (the current folder)";
  }
  choice.error += "\nUse --data FILE to read another file.";
  return choice;
}

DataFileChoice ChooseDataFile(const DataEnvironment& environment) {
  DiskDataFiles files;
  return ChooseDataFile(environment, files);
}

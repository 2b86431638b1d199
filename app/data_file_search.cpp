#include "app/data_file_search.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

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

// 0 when `path` is a file the game can read, ENOENT when nothing is there,
// otherwise the reason it cannot be read.
int Probe(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    // A place that cannot be reached (a folder missing on the way) holds nothing.
    return error == ENOTDIR ? ENOENT : error;
  }
  struct stat info {};
  int error = 0;
  if (fstat(fd, &info) != 0)
    error = errno;
  else if (S_ISDIR(info.st_mode))
    error = EISDIR;
  close(fd);
  return error;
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

DataFileChoice ChooseDataFile(const DataEnvironment& environment) {
  DataFileChoice choice;
  choice.places = ListDataFilePlaces(environment);
  for (const std::string& place : choice.places) {
    const int error = Probe(place);
    if (error == ENOENT) continue;
    if (error == 0) {
      choice.path = place;
    } else {
      // The same words the game uses when a file it reads goes wrong later.
      choice.error = "File not found: " + place + " (" + std::strerror(error) + ")";
    }
    return choice;
  }
  if (!environment.given.empty()) {
    choice.error = "File not found: " + environment.given;
    return choice;
  }
  choice.error = std::string("File not found: ") + kFileName + "\nLooked for it in:";
  for (const std::string& place : choice.places) {
    choice.error += "\n  " + place;
    if (place == kFileName) choice.error += " (the current folder)";
  }
  choice.error += "\nUse --data FILE to read another file.";
  return choice;
}

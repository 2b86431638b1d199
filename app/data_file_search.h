// Which gameplay.dat the game reads: chosen once at start, before the terminal
// is touched, from --data or the first of the usual places that has one.
#pragma once

#include <string>
#include <vector>

#include "console/ports.h"

// What the choice depends on, read from the environment by ReadDataEnvironment.
struct DataEnvironment {
  std::string given;         // --data FILE, or empty
  std::string xdgDataHome;   // $XDG_DATA_HOME
  std::string home;          // $HOME
  std::string xdgDataDirs;   // $XDG_DATA_DIRS
  std::string installedDir;  // the data folder compiled in from the install prefix
};

struct DataFileChoice {
  std::string path;                 // the file to read; empty when the game must stop
  std::string error;                // why it must stop, for standard error
  std::vector<std::string> places;  // every place looked, in order
};

// The environment of this process and the given --data FILE.
DataEnvironment ReadDataEnvironment(const std::string& given);

// The places to look, in order: --data FILE alone when given; otherwise
// gameplay.dat in the current folder, then under $XDG_DATA_HOME (default
// ~/.local/share), then under each $XDG_DATA_DIRS entry (default
// /usr/local/share:/usr/share), then in the installed data folder. A place
// that comes twice is looked at once.
std::vector<std::string> ListDataFilePlaces(const DataEnvironment& environment);

// The first place where something exists, read through `files` as the game
// reads it. It must be a file the game can use; when it is not, or nothing
// exists anywhere, the choice says why.
DataFileChoice ChooseDataFile(const DataEnvironment& environment, DataFileSource& files);
// The same on the machine's file system.
DataFileChoice ChooseDataFile(const DataEnvironment& environment);

// --check --watch FILE: the check of a fighter file, made again each time the
// file is saved, for people who keep the file open in an editor. The file's
// folder is watched (inotify), so a save that writes a new file and renames it
// over the old one is seen as well as one that writes the file in place.
// Standard input and the terminal are left alone.
#pragma once

#include <ostream>
#include <string>

// --check FILE: a recording checked as a recording, a fighter file as a
// fighter file, an empty file as neither; returns the exit status.
int CheckEitherKind(const std::string& path, std::ostream& out);

// The heading of a report: which save it is for (0: the file as the watch
// found it) and the local time it was read, as "HH:MM:SS".
std::string WatchHeading(const std::string& path, int save, const std::string& clock);

// Checks `path` at once and after each save until a stop signal (Ctrl+C),
// then ends the program by that signal. Returns 1 when the folder cannot be
// watched or goes away.
int RunCheckWatch(const std::string& path, std::ostream& out, std::ostream& err);

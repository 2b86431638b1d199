// --check: every problem of a fighter data file at once, one a line in the
// form compilers use ("gameplay.dat:12:31: error: ...", the line and the
// character where the item begins), so editors can jump to it. Errors are what the game refuses,
// with the game's own reasons; warnings are what it accepts but shows badly or never uses.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct CheckFinding {
  enum class Kind { kError, kWarning, kNote };
  Kind kind = Kind::kWarning;
  int line = 0;    // 0: the file as a whole
  int column = 0;  // the character of the line where the item begins, counted from 1
  std::string reason;
};

struct CheckReport {
  int records = 0;
  std::vector<CheckFinding> findings;  // in file order, file-wide ones last
  int Errors() const;
  int Warnings() const;
};

// Checks a data file's bytes, as the game reads them from `path`.
CheckReport CheckFighterFile(std::string_view bytes, const std::string& path);

// Reads and checks the file, writes one line per finding and a summary line
// to `out`; returns 0 without errors (warnings allowed), 1 with errors.
int RunCheck(const std::string& path, std::ostream& out);
// The same lines as a text, and the status: what the web page shows, with
// nothing of the standard streams (whose locales would weigh on the page).
std::string CheckReportText(const std::string& path, int& status);

// --check: every problem of a fighter data file at once, one a line in the
// form compilers use (FILE:LINE:ITEM: error: ...), so editors can jump to it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

int RunCheck(const std::string& path, std::ostream& out, std::ostream& err);

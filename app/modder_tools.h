// The tools for people who edit gameplay.dat and people who balance it:
// --check, --simulate and --list. They need no terminal and work in a pipe.
#pragma once

#include "app/command_line.h"

// Runs the tool the command line asks for on the file the game would use (or
// --check's FILE), writing to standard output and error; returns the exit status.
int RunModderTool(const CommandLine& line);

// The program's own modules: the sound and the window, each a shared object
// that links SDL, opened only when the game needs it, so that a game in the
// terminal starts with the C and C++ runtimes and terminfo alone. The modules
// sit in the package's library folder (lib/brawlomatic under the install
// prefix), found from where the program itself is, or, in a build tree,
// beside the program.
#pragma once

#include <string>

// The entry `symbol` of the module `fileName` (for example
// "brawlomatic-sound.so"), the module opened first if it is not yet. Nothing,
// with `error` set to one line for the player, when the module cannot be
// found or loaded (a library it needs is missing or too old) or lacks the
// entry. A module once opened stays loaded until the program ends.
void* ModuleEntry(const std::string& fileName, const char* symbol, std::string& error);

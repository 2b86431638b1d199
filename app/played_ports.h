// The random source and the clock a session on the terminal plays with. The
// program plays with the session's own (app/played_ports.cpp). A test build of
// the program links a definition of its own of both in place of that file's,
// and nothing else of the program differs: brawlomatic_endless_ties links
// tests/e2e/endless_ties.cpp.
#pragma once

#include "console/ports.h"

RandomSource& PlayedRandom(RandomSource& session);
Clock& PlayedClock(Clock& session);

// Alone in its file, so that a test build's own definitions take its place.
#include "app/played_ports.h"

RandomSource& PlayedRandom(RandomSource& session) {
  return session;
}
Clock& PlayedClock(Clock& session) {
  return session;
}

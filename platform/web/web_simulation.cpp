/*
 * Fetches a simulation's settings from the JavaScript global brawlSimulation and posts the outcome
 * back as a message. AskedSimulation must read the matches first: that call alone tests whether
 * the global exists, and the seed and name are read only after it gave more than zero.
 */
#include "platform/web/web_simulation.h"

#include <emscripten.h>

// The worker's side is simulate_worker.js, which sets brawlSimulation; the
// page's is simulate.js, which reads brawlFightersInUse.
// clang-format off
EM_JS(int, brawl_simulation_matches, (), {
  return typeof brawlSimulation === 'object' ? brawlSimulation.matches : 0;
});
EM_JS(double, brawl_simulation_seed, (), {
  return brawlSimulation.seed;
});
EM_JS(int, brawl_simulation_name_length, (), {
  return lengthBytesUTF8(brawlSimulation.name);
});
EM_JS(void, brawl_simulation_name, (char* out, int size), {
  stringToUTF8(brawlSimulation.name, out, size);
});
EM_JS(void, brawl_simulation_post, (const char* svg, const char* error), {
  postMessage({svg: UTF8ToString(svg), error: UTF8ToString(error)});
});
EM_JS(void, brawl_fighters_in_use, (const char* path), {
  self.brawlFightersInUse = UTF8ToString(path);
});
// clang-format on

std::optional<PageSimulation> AskedSimulation() {
  const int matches = brawl_simulation_matches();
  if (matches <= 0) return std::nullopt;
  PageSimulation asked;
  asked.matches = matches;
  // The seed crosses as a JavaScript number, exact for every whole number up to 2^53.
  asked.seed = static_cast<std::uint64_t>(brawl_simulation_seed());
  // One byte more for the zero stringToUTF8 writes, taken off below: a name of 3 bytes uses 4.
  asked.fighters.resize(static_cast<std::size_t>(brawl_simulation_name_length()) + 1);
  brawl_simulation_name(asked.fighters.data(), static_cast<int>(asked.fighters.size()));
  asked.fighters.pop_back();
  return asked;
}

void PostSimulation(const std::string& svg, const std::string& error) {
  brawl_simulation_post(svg.c_str(), error.c_str());
}

void ShowFightersInUse(const std::string& path) {
  brawl_fighters_in_use(path.c_str());
}

// The heat map on the page: the page's Simulate control runs the same program
// in a Web Worker (simulate_worker.js), which asks it for --simulate --svg on
// the fighters in use instead of the game, and gets the picture back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct PageSimulation {
  std::string fighters;  // the fighter file's name, in the current folder
  int matches = 0;       // per pairing
  std::uint64_t seed = 0;
};

// What the worker asks for; nothing on the page itself, where the game plays.
std::optional<PageSimulation> AskedSimulation();
// Hands the worker the picture's text, or (with an empty picture) why there is none.
void PostSimulation(const std::string& svg, const std::string& error);
// Tells the page which fighter file the game plays with, for its Simulate control.
void ShowFightersInUse(const std::string& path);

// One side's fighter, and one record of the fighter data file.
#pragma once

#include <array>
#include <string>
#include <utility>

struct Fighter {
  std::string name;  // code page 437; selects the record
  float life = 0;
  float speed = 0;
  float damage = 0;
  std::string quote;  // said when knocked out
  int color = 7;
  std::string attack;  // four characters that fly across the screen
};

inline Fighter NamedFighter(std::string name) {
  Fighter fighter;
  fighter.name = std::move(name);
  return fighter;
}

struct FighterRecord {
  std::string name;
  float life = 0;
  float speed = 0;
  float damage = 0;
  std::array<std::string, 3> quotes;
  int color = 7;
  std::string attack;
};

// The fighter data file (gameplay.dat): read from its start on every load.
#pragma once

#include <stdexcept>
#include <string>

#include "console/console.h"
#include "stage/fighter.h"

// A stop of the data file: the game cannot go on. The message is shown once the
// terminal is restored, and the program ends with status 1.
class DataFileStop : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Fills the fighter's life, speed, damage, quote, colour and attack from the
// first record named exactly like it, and draws one of its three quotes.
// Throws DataFileStop for a missing file, a missing name or refused data.
void LoadFighter(Console& con, const std::string& dataPath, Fighter& fighter);

// The first record named exactly `name`, checked as LoadFighter checks it.
// Throws DataFileStop as LoadFighter does.
FighterRecord FindRecord(const std::string& dataPath, const std::string& name);

// --check's warning for matches that would last for hours: from the fighters'
// lives, damages and speeds, how long a match of each pairing takes at the
// "486" speed, where a hit's animation, its tone and the pause after it take
// about half a second.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "stage/fighter.h"

// How long a hit takes on the screen at the "486" speed: its animation, its
// tone and the pause after it, from the game's own waits.
struct HitTimes {
  std::chrono::duration<double> left;   // a hit by the left fighter
  std::chrono::duration<double> right;  // a hit by the right fighter
};
HitTimes HitTimesAt486();

// The hits a fighter of this damage must land to bring the life to 0 or below,
// counted in single precision as the game counts; infinite when a hit changes
// nothing.
double HitsToKnockOut(float life, float damage);

// One warning for every pairing of the fighters (each with itself too, in the
// order given) whose match is expected to last more than an hour at "486",
// naming the pairing and the time. The matches are played by the exchange rule
// with a fixed seed where the lives and damages alone cannot tell.
// `longerThan` sets the time past which a match is warned of.
std::vector<std::string> LongMatchWarnings(
    const std::vector<Fighter>& fighters,
    std::chrono::duration<double> longerThan = std::chrono::hours(1));

// The game's own warning before it takes the terminal: the pairings of the
// roster in the file at `dataPath` whose matches would last more than a day
// at "486". The game plays them (a modder may mean it); nothing when the file
// cannot be read, which the game then says.
std::vector<std::string> DayLongMatchWarnings(const std::string& dataPath);

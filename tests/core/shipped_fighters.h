// The shipped data file and the roster's fighters, for the tests that check them.
#pragma once

#include <string>
#include <vector>

inline const std::string kShippedDataFile = std::string(BRAWL_DATA_DIR) + "/gameplay.dat";

inline const std::vector<std::string> kRosterFighters = {
    "Tango Ace", "Gusk",  "Old Oak Kid", "Corin",   "Milo",           "Sensei Ruuk", "Zed",
    "Brack",     "Pally", "Moon Grast",  "Kip",     "Hal Wendermoor", "Tibbo",       "Kip Morse",
    "Pob",       "Orvin", "Lulu",        "Rocco-Z", "Wilbur Tennant", "Dunmore",     "Dime Gal",
    "Grumbo",    "Q V"};

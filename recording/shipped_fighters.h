// The fighter file this version of the game ships (data/gameplay.dat), as
// built into the program: what a share link names by its SHA-256.
#pragma once

#include <string_view>

std::string_view ShippedFighters();

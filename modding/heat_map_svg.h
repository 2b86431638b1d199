// --simulate --svg: the win matrix as an SVG picture. One square a pairing,
// coloured by the row fighter's share of the wins on a scale whose lightness
// rises with the share (so it reads in grey too), the fighters in the
// standings' order, their names in their own colours, and a legend.
#pragma once

#include <string>
#include <vector>

#include "console/pc_palette.h"
#include "core/simulation.h"
#include "modding/standings.h"

// The colour of a share from 0 to 1: dark violet through blue and green to
// light yellow, each step lighter than the one before.
Rgb HeatColour(double share);

// "#rrggbb".
std::string HexColour(Rgb colour);

// An interval this wide or wider (as a share) is written in its square.
inline constexpr double kWideInterval = 0.2;

// The whole picture, as text.
std::string HeatMapSvg(const SimulationTable& table, const std::vector<Standing>& standings);

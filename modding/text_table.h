// Plain text for the modders' tools: fighter texts (code page 437) padded to a
// width in cells and written as UTF-8, and numbers as the data file writes them.
#pragma once

#include <string>
#include <string_view>

// The code page 437 text as UTF-8, padded with blanks to `width` cells (a text
// already that wide or wider is left as it is).
std::string PadCells(std::string_view cp437, int width);
// The same, padded on the left.
std::string PadCellsLeft(std::string_view cp437, int width);

// A number as short as it can be written and still read back the same ("41", "7.5").
std::string ShortNumber(float value);

// One CSV field: quoted when it holds a comma, a quote or a line end.
std::string CsvField(const std::string& utf8);

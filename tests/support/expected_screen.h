// A whole screen as a test expects it, built from texts written as the player
// sees them, and the check of a frame against it cell by cell.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "console/text_screen.h"

// What the screen should hold: a code and a colour per cell (the colour of a
// blank is not compared: it shows nothing).
struct ExpectedScreen {
  std::array<std::string, 25> codes;
  std::array<std::array<int, 80>, 25> colors{};
  ExpectedScreen() { codes.fill(std::string(80, ' ')); }
  // Throws std::invalid_argument for a text outside code page 437.
  void Write(int row, int column, const std::string& utf8, int color);
  void Repeat(int row, int column, const std::string& utf8, int count, int color);
};

// Every cell's code, and the colour of every visible cell; the failure names
// the first cell that differs.
testing::AssertionResult SameCells(const TextScreen& actual, const ExpectedScreen& expected);

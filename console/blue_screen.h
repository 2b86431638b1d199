// The blue screens the speed, selection and help screens stand on: the "▓"
// background and the light-cyan boxes, each with its shadow.
#pragma once

#include <span>
#include <string_view>

#include "console/console.h"

// Rows 1-23 of "▓" in blue.
void DrawBlueBackground(Console& con);

// The box in light cyan, one line a row from (top, left), then its shadow in
// blue: "░" down the column right of the box from its second row on, and along
// the row below it from its second column to that column.
void DrawShadowedBox(Console& con, int top, int left, std::span<const std::string_view> lines);

// The PC keyboard's scan codes for Alt with a letter, a digit, '-' or '=':
// the code a key without a character of its own gives after code 0. Every
// front end that reads Alt+key gives these.
#pragma once

#include <optional>
#include <string_view>

constexpr std::optional<int> AltScanCode(char c) {
  constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr int kFirstScanCode[] = {16, 30, 44};
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (int row = 0; row < 3; ++row) {
    const auto at = kRows[row].find(c);
    if (at != std::string_view::npos) return kFirstScanCode[row] + static_cast<int>(at);
  }
  if (c >= '1' && c <= '9') return 120 + (c - '1');
  if (c == '0') return 129;
  if (c == '-') return 130;
  if (c == '=') return 131;
  return std::nullopt;
}

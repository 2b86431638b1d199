/*
 * Lays out table cells and CSV fields as UTF-8, and writes floats in their shortest form.
 */
#include "modding/text_table.h"

#include <charconv>

#include "console/cp437.h"

std::string PadCells(std::string_view cp437, int width) {
  std::string text = Cp437ToUtf8(cp437);
  // The width is counted on the code page 437 bytes, one to a cell, since the UTF-8 text may have
  // more bytes.
  if (static_cast<int>(cp437.size()) < width) text.append(width - cp437.size(), ' ');
  return text;
}

std::string PadCellsLeft(std::string_view cp437, int width) {
  std::string text;
  if (static_cast<int>(cp437.size()) < width) text.append(width - cp437.size(), ' ');
  return text + Cp437ToUtf8(cp437);
}

// Not in the page's build, whose C++ library has no to_chars for floats (the page lists no
// fighters).
#ifndef __EMSCRIPTEN__
std::string ShortNumber(float value) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  // to_chars writes no terminating zero, so the end comes from result.ptr.
  return std::string(digits, result.ptr);
}
#endif

std::string CsvField(const std::string& utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
  std::string field = "\"";
  for (const char c : utf8) {
    // A quote inside is doubled: a"b becomes "a""b".
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

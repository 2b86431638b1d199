#include "modding/text_table.h"

#include <charconv>

#include "console/cp437.h"

std::string PadCells(std::string_view cp437, int width) {
  std::string text = Cp437ToUtf8(cp437);
  if (static_cast<int>(cp437.size()) < width) text.append(width - cp437.size(), ' ');
  return text;
}

std::string PadCellsLeft(std::string_view cp437, int width) {
  std::string text;
  if (static_cast<int>(cp437.size()) < width) text.append(width - cp437.size(), ' ');
  return text + Cp437ToUtf8(cp437);
}

std::string ShortNumber(float value) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, result.ptr);
}

std::string CsvField(const std::string& utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
  std::string field = "\"";
  for (const char c : utf8) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

/*
 * Converts text between code page 437 and UTF-8 one character at a time, using the header's table
 * and decoder; both directions build a new string.
 */
#include "console/cp437.h"

std::string RepeatCode(std::string_view code, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += code;
  return text;
}

// The ranges pick one to four bytes, with six bits in each byte after the first: U+2593 becomes E2
// 96 93.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  for (const char c : cp437) {
    // Where char is signed, codes from 128 up would give a negative index without the cast.
    const char32_t ch = kCp437ToUnicode[static_cast<unsigned char>(c)];
    AppendUtf8(out, ch == 0 ? U' ' : ch);
  }
  return out;
}

std::optional<std::string> Utf8ToCp437(std::string_view utf8) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // A successful decode advances pos, which is what ends the loop.
    const auto ch = DecodeUtf8Char(utf8, pos);
    if (!ch) return std::nullopt;
    const int code = UnicodeToCp437(*ch);
    if (code < 0) return std::nullopt;
    out += static_cast<char>(code);
  }
  return out;
}

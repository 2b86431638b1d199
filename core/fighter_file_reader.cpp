#include "core/fighter_file_reader.h"

#include <algorithm>
#include <charconv>
#ifdef __EMSCRIPTEN__
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#endif
#include <limits>

#include "console/cp437.h"

namespace {
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr char kDosEndOfFile = '\x1A';

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsLineEndChar(char c) {
  return c == '\n' || c == '\r';
}

bool HasNonAscii(std::string_view bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

struct Utf8Scan {
  bool valid = true;
  // A glyph code page 437 has, written in three or four bytes (such as "▓").
  // Code page 437 text almost never reads as one ("Γûô" is "▓"), so a file that
  // holds one is UTF-8 even where another of its characters is not in the set.
  bool wideCp437Glyph = false;
};

Utf8Scan ScanUtf8(std::string_view bytes) {
  Utf8Scan scan;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t start = pos;
    const std::optional<char32_t> ch = DecodeUtf8Char(bytes, pos);
    if (!ch) {
      scan.valid = false;
      return scan;
    }
    if (pos - start >= 3 && UnicodeToCp437(*ch) >= 0) scan.wideCp437Glyph = true;
  }
  return scan;
}
}  // namespace

DataItemReader::DataItemReader(std::string_view bytes) {
  // A file saved by Windows Notepad starts with a byte order mark; it is no
  // part of the first record, and it says the file is UTF-8: a byte in it
  // that is not is refused where it stands.
  const bool byteOrderMark = bytes.starts_with(kUtf8ByteOrderMark);
  if (byteOrderMark) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  // DOS editors end a file with Ctrl+Z after its last line. Only that one is
  // dropped: inside the file the same code is the arrow glyph.
  if (!bytes.empty() && bytes.back() == kDosEndOfFile &&
      (bytes.size() == 1 || IsLineEndChar(bytes[bytes.size() - 2]))) {
    bytes.remove_suffix(1);
  }
  bytes_ = std::string(bytes);
  const Utf8Scan scan = ScanUtf8(bytes_);
  // A UTF-8 file with one character code page 437 lacks (a typographic
  // apostrophe, a euro sign) is still UTF-8: read byte for byte, every glyph in
  // it would turn into three others. That character is refused where it stands.
  utf8_ = byteOrderMark || (HasNonAscii(bytes_) && scan.valid &&
                            (scan.wideCp437Glyph || Utf8ToCp437(bytes_).has_value()));
}

int DataItemReader::ColumnAt(std::size_t pos) {
  // Counted on from the last item of the line: a line of many items is
  // counted once. In a UTF-8 file a character's later bytes add nothing.
  for (; columnPos_ < pos; ++columnPos_) {
    if (!utf8_ || (static_cast<unsigned char>(bytes_[columnPos_]) & 0xC0) != 0x80) ++column_;
  }
  return column_;
}

void DataItemReader::SkipToLine(int line) {
  if (lineStarts_.empty()) {
    // Where each line starts, found the way the items are read.
    lineStarts_.push_back(0);
    for (std::size_t pos = 0; pos < bytes_.size(); ++pos) {
      if (!IsLineEndChar(bytes_[pos])) continue;
      if (bytes_[pos] == '\r' && pos + 1 < bytes_.size() && bytes_[pos + 1] == '\n') ++pos;
      lineStarts_.push_back(pos + 1);
    }
  }
  const auto index = static_cast<std::size_t>(std::max(line, 1) - 1);
  pos_ = index < lineStarts_.size() ? lineStarts_[index] : bytes_.size();
  line_ = static_cast<int>(std::min(index, lineStarts_.size() - 1)) + 1;
  placeOnLine_ = 0;
  columnPos_ = pos_;
  column_ = 1;
}

bool DataItemReader::AtLineEnd() const {
  return pos_ < bytes_.size() && IsLineEndChar(bytes_[pos_]);
}

void DataItemReader::SkipLineEnd() {
  if (bytes_[pos_] == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n') ++pos_;
  ++pos_;
  ++line_;
  placeOnLine_ = 0;
  columnPos_ = pos_;
  column_ = 1;
}

void DataItemReader::SkipBlanks() {
  while (pos_ < bytes_.size() && IsBlank(bytes_[pos_])) ++pos_;
}

std::string DataItemReader::Decoded(std::string_view raw, DataItem& item) const {
  if (!utf8_) return std::string(raw);
  // Items end at ASCII commas, quotes and line ends, which never occur inside a
  // UTF-8 character, so every item of a valid file is valid on its own.
  std::string codes;
  std::size_t pos = 0;
  while (pos < raw.size()) {
    const std::size_t start = pos;
    const std::optional<char32_t> ch = DecodeUtf8Char(raw, pos);
    if (!ch) {
      // Only a file with a byte order mark is read as UTF-8 with such a byte.
      if (item.notUtf8.empty()) item.notUtf8 = std::string(1, raw[pos]);
      codes += '?';
      ++pos;
      continue;
    }
    const int code = UnicodeToCp437(*ch);
    if (code >= 0) {
      codes += static_cast<char>(code);
      continue;
    }
    if (item.missingGlyph.empty()) item.missingGlyph = std::string(raw.substr(start, pos - start));
    codes += '?';
  }
  return codes;
}

std::optional<DataItem> DataItemReader::Next() {
  // Blank lines and the line end after a record's last comma separate nothing:
  // the next item starts at the next text.
  for (;;) {
    SkipBlanks();
    if (!AtLineEnd()) break;
    SkipLineEnd();
  }
  if (pos_ >= bytes_.size()) return std::nullopt;

  DataItem item;
  item.line = line_;
  item.place = ++placeOnLine_;
  item.column = ColumnAt(pos_);
  const auto atSeparator = [&] {
    return pos_ >= bytes_.size() || AtLineEnd() || bytes_[pos_] == ',';
  };

  if (bytes_[pos_] == '"') {
    item.quoted = true;
    const std::size_t start = ++pos_;
    // A quoted text cannot hold a line end: a missing closing quote ends the
    // text at the end of its line rather than swallowing the records below.
    while (pos_ < bytes_.size() && bytes_[pos_] != '"' && !AtLineEnd()) ++pos_;
    item.text = Decoded(std::string_view(bytes_).substr(start, pos_ - start), item);
    if (pos_ < bytes_.size() && bytes_[pos_] == '"') {
      ++pos_;
    } else {
      item.unclosed = true;
    }
    // Anything between the closing quote and the separator is no part of the
    // item. A quote among it shows that the quote taken as this item's close
    // opened the next item: this item's own closing quote is missing.
    while (!atSeparator()) {
      if (bytes_[pos_] == '"') item.unclosed = true;
      ++pos_;
    }
  } else {
    const std::size_t start = pos_;
    while (!atSeparator()) ++pos_;
    std::size_t end = pos_;
    // Blanks at the end of an unquoted text are dropped: they cannot be seen in
    // an editor, and a name with a stray blank behind it would never be found.
    // A text that must end in a blank is written in quotes.
    while (end > start && IsBlank(bytes_[end - 1])) --end;
    item.text = Decoded(std::string_view(bytes_).substr(start, end - start), item);
  }
  if (pos_ < bytes_.size() && bytes_[pos_] == ',') ++pos_;
  return item;
}

std::optional<float> ParseDataNumber(std::string_view text) {
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  int digits = 0;
  const auto skipDigits = [&] {
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      ++pos;
      ++digits;
    }
  };
  skipDigits();
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    skipDigits();
  }
  if (digits == 0 || pos != text.size()) return std::nullopt;

  // The number as single precision, as the game keeps it. from_chars is
  // independent of the player's locale: a decimal point is always a point.
  const std::size_t signLength = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  const std::string_view magnitude = text.substr(signLength);
  float value = 0;
#ifdef __EMSCRIPTEN__
  // The web build's C++ library reads no floating-point from_chars; its strtof
  // rounds as correctly and, with no locale there, always reads a point.
  const std::string copy(magnitude);
  char* stop = nullptr;
  errno = 0;
  value = std::strtof(copy.c_str(), &stop);
  const char* end = magnitude.data() + (stop - copy.c_str());
  // strtof also says ERANGE for a tiny number it reads correctly (a subnormal);
  // from_chars takes that, and refuses only what becomes 0 or infinite.
  const bool lost = value == 0 || std::isinf(value);
  const std::errc error = errno == ERANGE && lost ? std::errc::result_out_of_range : std::errc();
#else
  const auto [end, error] = std::from_chars(magnitude.data(), magnitude.data() + magnitude.size(),
                                            value, std::chars_format::fixed);
#endif
  if (error == std::errc::result_out_of_range) {
    // Too many digits for a float: too large, or so small that it is 0.
    const bool large = magnitude.find_first_not_of("0.") < magnitude.find('.');
    value = large ? std::numeric_limits<float>::infinity() : 0.0f;
  } else if (error != std::errc() || end != magnitude.data() + magnitude.size()) {
    return std::nullopt;
  }
  return text[0] == '-' ? -value : value;
}

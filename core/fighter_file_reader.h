// The items of the fighter data file: texts and numbers separated by commas or
// line ends, handed out one after another with the line and place each came from.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DataItem {
  // Code page 437. For a quoted text, what stands between the quotes; otherwise
  // the item as written, without the blanks around it.
  std::string text;
  bool quoted = false;
  // A quoted text whose closing quote is missing: the text ended at the end of
  // its line, or at a quote that opened the next item (text with a quote in
  // it follows that one before the separator).
  bool unclosed = false;
  // In a UTF-8 file, the first character of the item that code page 437 has no
  // glyph for, as written (it stands as "?" in the text); empty otherwise.
  std::string missingGlyph;
  // In a file that starts with a UTF-8 byte order mark, the first byte of the
  // item that is no part of a UTF-8 character (it stands as "?" in the text);
  // empty otherwise.
  std::string notUtf8;
  int line = 0;    // the line the item begins on, counted from 1
  int place = 0;   // which item of that line it is, counted from 1
  int column = 0;  // the character of the line where it begins (its quote), counted from 1
};

class DataItemReader {
 public:
  // The file's bytes as read. A file that starts with a UTF-8 byte order mark
  // is UTF-8, decoded to the same codes. Any other is code page 437, unless the
  // whole file is valid UTF-8 with a character that is not ASCII, and it holds
  // only characters code page 437 has or plainly comes from a modern editor (it
  // holds a glyph such as "▓" in its three-byte UTF-8 form).
  explicit DataItemReader(std::string_view bytes);

  // The next item, or nothing when only blanks and line ends are left.
  std::optional<DataItem> Next();

  // Whether the file is read as UTF-8 (and its items decoded to code page 437).
  bool ReadsUtf8() const { return utf8_; }

  // Goes on from the start of the given line (counted from 1), before or
  // after the one being read; past the last line, nothing is left.
  void SkipToLine(int line);

 private:
  int ColumnAt(std::size_t pos);
  bool AtLineEnd() const;
  void SkipLineEnd();
  void SkipBlanks();
  std::string Decoded(std::string_view raw, DataItem& item) const;

  std::string bytes_;
  bool utf8_ = false;
  std::size_t pos_ = 0;
  int line_ = 1;
  int placeOnLine_ = 0;
  // Characters of the current line counted so far, up to columnPos_.
  std::size_t columnPos_ = 0;
  int column_ = 1;
  std::vector<std::size_t> lineStarts_;  // found on the first SkipToLine
};

// The value of a number item: a decimal number with an optional sign and an
// optional fraction ("40", "-2", "+7.5", ".5", "3."), infinite when it is too
// large for the game's numbers. Nothing for any other text.
std::optional<float> ParseDataNumber(std::string_view text);

// The items of the fighter data file: texts and numbers separated by commas or
// line ends, handed out one after another with the line and place each came from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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
  int line = 0;   // the line the item begins on, counted from 1
  int place = 0;  // which item of that line it is, counted from 1
};

class DataItemReader {
 public:
  // The file's bytes as read. They are code page 437, unless the whole file is
  // valid UTF-8 with a character that is not ASCII, and it holds only characters
  // code page 437 has, or it plainly comes from a modern editor (it starts with a
  // byte order mark, or holds a glyph such as "▓" in its three-byte UTF-8 form):
  // then it is decoded to the same codes.
  explicit DataItemReader(std::string_view bytes);

  // The next item, or nothing when only blanks and line ends are left.
  std::optional<DataItem> Next();

  // Whether the file is read as UTF-8 (and its items decoded to code page 437).
  bool ReadsUtf8() const { return utf8_; }

 private:
  bool AtLineEnd() const;
  void SkipLineEnd();
  void SkipBlanks();
  std::string Decoded(std::string_view raw, DataItem& item) const;

  std::string bytes_;
  bool utf8_ = false;
  std::size_t pos_ = 0;
  int line_ = 1;
  int placeOnLine_ = 0;
};

// The value of a number item: a decimal number with an optional sign and an
// optional fraction ("40", "-2", "+7.5", ".5", "3."), infinite when it is too
// large for the game's numbers. Nothing for any other text.
std::optional<float> ParseDataNumber(std::string_view text);

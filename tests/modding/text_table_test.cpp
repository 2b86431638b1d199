// The modders' tools' plain text: fighter texts padded by cells, not by the
// bytes of their UTF-8, and CSV fields a spreadsheet reads back unchanged.
#include "modding/text_table.h"

#include <gtest/gtest.h>

#include "console/cp437.h"

namespace {

TEST(TextTable, PadsByCellsWhateverTheGlyphs) {
  EXPECT_EQ(PadCells("Zed"_cp, 6), "Zed   ");
  EXPECT_EQ(PadCells("~♫♫~"_cp, 6), "~♫♫~  ") << "one blank a cell, not a byte";
  EXPECT_EQ(PadCells("Hal Wendermoor"_cp, 4), "Hal Wendermoor") << "a wider text stays whole";
  EXPECT_EQ(PadCellsLeft("♥♥"_cp, 4), "  ♥♥");
  EXPECT_EQ(PadCellsLeft("100"_cp, 4), " 100");
}

TEST(TextTable, NumbersAsShortAsTheyReadBack) {
  EXPECT_EQ(ShortNumber(41.0f), "41");
  EXPECT_EQ(ShortNumber(7.5f), "7.5");
  EXPECT_EQ(ShortNumber(-3.0f), "-3");
  EXPECT_EQ(ShortNumber(0.1f), "0.1");
}

TEST(TextTable, CsvFieldsAreQuotedOnlyWhereASpreadsheetNeedsIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"Tango Ace", "Tango Ace"},         {"", ""},
      {"Smith, John", "\"Smith, John\""}, {"the \"Kid\"", "\"the \"\"Kid\"\"\""},
      {"two\nlines", "\"two\nlines\""},   {"end\r", "\"end\r\""},
  };
  for (const auto& [text, field] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(CsvField(text), field);
  }
}

}  // namespace

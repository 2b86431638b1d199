// Outside text in messages: nothing a terminal acts on, nothing that hides or
// reorders what a message says, gets through; everything else stays as written.
#include "console/outside_text.h"

#include <gtest/gtest.h>

namespace {
TEST(OutsideText, WritesOutWhatATerminalWouldActOn) {
  struct Case {
    std::string text;
    std::string shown;
  } cases[] = {
      {"gameplay.dat", "gameplay.dat"},
      {"\x1b]0;X\a\x1b[2J", "\\e]0;X\\x07\\e[2J"},
      {"a\tb", "a\\tb"},
      {"a\nb\rc", "a\\x0ab\\x0dc"},
      {std::string("nul\0here", 8), "nul\\x00here"},
      {"del\x7f", "del\\x7f"},
      {"\xc2\x9d"
       "evil"
       "\xc2\x9c",
       "U+009Devil"
       "U+009C"},  // a C1 string control
      {"\xc2\x85", "U+0085"},
      {"abc\xe2\x80\xae"
       "fdp.exe",
       "abcU+202Efdp.exe"},  // a right-to-left override
      {"\xe2\x81\xa6x\xe2\x81\xa9", "U+2066xU+2069"},
      {"\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c", "U+200EU+200FU+061C"},
      {"zero\xe2\x80\x8bwidth\xe2\x80\x8d\xe2\x81\xa0\xef\xbb\xbf",
       "zeroU+200BwidthU+200DU+2060U+FEFF"},
      {"Latin-1 \xe9 byte", "Latin-1 \\xe9 byte"},
      {"cut \xe2\x96", "cut \\xe2\\x96"},
      {"Gusk \xe2\x96\x93\xe2\x96\x91 caf\xc3\xa9 \xf0\x9f\x98\x80", "Gusk ▓░ café 😀"},
      {"back\\slash", "back\\slash"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(ShowOutsideText(c.text), c.shown);
    // Written out once is written out for good.
    EXPECT_EQ(ShowOutsideText(c.shown), c.shown);
  }
}

TEST(OutsideText, KeepsLineEndsOfAMessageOfSeveralLines) {
  EXPECT_EQ(ShowOutsideText("one\ntwo\x1b[2J\n", LineEnds::kKept), "one\ntwo\\e[2J\n");
  EXPECT_EQ(ShowOutsideText("one\r\ntwo", LineEnds::kKept), "one\\x0d\ntwo");
}
}  // namespace

// The terminal key decoder: the bytes xterm, the Linux console, rxvt and tmux
// send for the game's keys, read whole or split, and the sequences it must
// swallow so that nothing but a real Esc ever acts as Esc.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using std::chrono::milliseconds;

// Bytes as one read delivers them, and when they arrived.
struct Read {
  std::string bytes;
  // Milliseconds on the test's own clock. Reads are listed in order of arrival, and one without a
  // time arrived at 0.
  int atMs = 0;
};

struct DecoderCase {
  const char* name;
  std::vector<Read> reads;
  std::vector<KeyCode> keys;
};

// An Alt key is two bytes, a NUL and then the scan code: Alt(45) is 0, 45. The braces build the
// string from its characters, so the leading NUL does not end it.
KeyCode Alt(int scanCode) {
  return KeyCode{'\0', static_cast<char>(scanCode)};
}

// Feeds the reads, lets a long quiet pass, and returns every key in order.
std::vector<KeyCode> Decode(const std::vector<Read>& reads) {
  KeyDecoder decoder;
  int lastMs = 0;
  for (const Read& read : reads) {
    // All reads go in before the first key is taken, so a case also checks that keys queue up in
    // order.
    decoder.Feed(read.bytes, milliseconds(read.atMs));
    lastMs = read.atMs;
  }
  // A lone Esc or a half-read sequence stays undecided until time passes. One second after the
  // last read settles it, so that no case ends with bytes pending.
  decoder.Settle(milliseconds(lastMs + 1000));
  std::vector<KeyCode> keys;
  while (auto key = decoder.TakeKey()) keys.push_back(*key);
  return keys;
}

// Shows a key's bytes in a failure message.
std::string Shown(const std::vector<KeyCode>& keys) {
  std::string text;
  for (const KeyCode& key : keys) {
    text += "[";
    // As unsigned char, a code above 127 prints as its positive number: \x82 shows as 130, not as
    // a negative value where char is signed.
    for (const unsigned char c : key) text += std::to_string(c) + " ";
    text += "]";
  }
  return text;
}

void ExpectDecodes(const std::vector<DecoderCase>& cases) {
  for (const DecoderCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<KeyCode> keys = Decode(c.reads);
    EXPECT_EQ(keys, c.keys) << "got " << Shown(keys) << ", want " << Shown(c.keys);
  }
}

TEST(KeyDecoder, PlainKeys) {
  // A literal is split in two where a hex digit follows a hex escape, because "\xffa" would be
  // read as one escape. The NUL needs the string constructor with a length, as a plain literal
  // would end at it.
  ExpectDecodes({
      {"Enter as CR", {{"\r"}}, {kKeyEnter}},
      {"Enter as LF", {{"\n"}}, {kKeyEnter}},
      {"space", {{" "}}, {kKeySpace}},
      {"d then 1", {{"d1"}}, {"d", "1"}},
      {"upper and lower case differ", {{"dD"}}, {"d", "D"}},
      {"typed ahead, in order", {{"3"}, {"\r", 5}, {" x", 9}}, {"3", kKeyEnter, " ", "x"}},
      {"Backspace", {{"\x7f"}}, {"\b"}},
      {"a control key keeps its code", {{"\x01"}}, {"\x01"}},
      {"a NUL is no key", {{std::string(1, '\0')}}, {}},
      {"a UTF-8 letter gives its code page 437 code", {{"\xc3\xa9"}}, {"\x82"}},
      {"a UTF-8 letter split over two reads", {{"\xc3"}, {"\xa9", 2}}, {"\x82"}},
      {"a character outside code page 437 is dropped",
       {{"\xe2\x82\xac"
         "a"}},
       {"a"}},
      {"a stray byte is dropped",
       {{"\xff"
         "a"}},
       {"a"}},
  });
}

TEST(KeyDecoder, LoneEscAndAlt) {
  // Time tells Esc from Alt: an x 3 ms after the ESC byte makes Alt+x, one 30 ms after it makes
  // two keys. ESC O and ESC [ are both the start of longer sequences. When nothing fitting
  // follows, the first falls back to Alt+O, while the second gives no key. Two ESC bytes in one
  // read also give none, though 300 ms apart they are two Esc keys.
  ExpectDecodes({
      {"lone Esc", {{"\x1b"}}, {kKeyEsc}},
      {"Esc, then Enter a second later", {{"\x1b"}, {"\r", 1000}}, {kKeyEsc, kKeyEnter}},
      {"Esc, then a cursor key later", {{"\x1b"}, {"\x1b[A", 400}}, {kKeyEsc, kKeyUp}},
      {"Esc twice, apart", {{"\x1b"}, {"\x1b", 300}}, {kKeyEsc, kKeyEsc}},
      {"Esc, then a letter after the wait", {{"\x1b"}, {"x", 30}}, {kKeyEsc, "x"}},
      {"Alt+x in one read", {{"\x1bx"}}, {Alt(45)}},
      {"Alt+x split over two reads", {{"\x1b"}, {"x", 3}}, {Alt(45)}},
      {"Alt+Shift+X is Alt+x", {{"\x1bX"}}, {Alt(45)}},
      {"Alt+Q, Alt+A, Alt+M",
       {{"\x1bq\x1b"
         "a\x1bm"}},
       {Alt(16), Alt(30), Alt(50)}},
      {"Alt+1 and Alt+0",
       {{"\x1b"
         "1\x1b"
         "0"}},
       {Alt(120), Alt(129)}},
      {"Alt+O alone", {{"\x1bO"}}, {Alt(24)}},
      {"Alt+O then Enter", {{"\x1bO\r"}}, {Alt(24), kKeyEnter}},
      {"Alt+Enter is no Esc and no Enter", {{"\x1b\r"}}, {}},
      {"Alt+[ alone is dropped", {{"\x1b["}}, {}},
      {"Alt+Esc is dropped", {{"\x1b\x1b"}}, {}},
      {"Alt with a UTF-8 letter is dropped",
       {{"\x1b\xc3\xa9"
         "a"}},
       {"a"}},
  });
}

TEST(KeyDecoder, Xterm) {
  // In ESC [ 15 ; 3 ~ the first number names the key and the second its modifier. Only modifier 3,
  // Alt, makes a key of F5 here: with 5 or with no modifier it is swallowed whole, leaving no
  // stray digits or tilde behind as typed keys.
  ExpectDecodes({
      {"cursor up", {{"\x1b[A"}}, {kKeyUp}},
      {"cursor down", {{"\x1b[B"}}, {kKeyDown}},
      {"cursor right", {{"\x1b[C"}}, {kKeyRight}},
      {"cursor left", {{"\x1b[D"}}, {kKeyLeft}},
      {"cursor keys in application mode",
       {{"\x1bOA\x1bOB\x1bOC\x1bOD"}},
       {kKeyUp, kKeyDown, kKeyRight, kKeyLeft}},
      {"F1", {{"\x1bOP"}}, {kKeyF1}},
      {"Alt+F5", {{"\x1b[15;3~"}}, {kKeyAltF5}},
      {"F5 is no key of the game", {{"\x1b[15~"}}, {}},
      {"Ctrl+F5", {{"\x1b[15;5~"}}, {}},
      {"Alt+F1", {{"\x1b[1;3P"}}, {}},
      {"Ctrl+cursor up", {{"\x1b[1;5A"}}, {}},
      {"Home and End", {{"\x1b[H\x1b[F\x1bOH"}}, {}},
      {"F12", {{"\x1b[24~"}}, {}},
      {"keypad Enter and digits in application mode",
       {{"\x1bOM\x1bOq\x1bOs"}},
       {kKeyEnter, "1", "3"}},
  });
}

TEST(KeyDecoder, LinuxConsole) {
  // The second [ does not end the sequence, and one more letter belongs to it. Ending at the [
  // would let the A of F1 through as a typed letter. An additional ESC in front means Alt, which
  // turns the otherwise ignored F5 into Alt+F5.
  ExpectDecodes({
      {"F1", {{"\x1b[[A"}}, {kKeyF1}},
      {"F2 to F5", {{"\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}}, {}},
      {"Alt+F5 with an Esc in front", {{"\x1b\x1b[[E"}}, {kKeyAltF5}},
      {"cursor up", {{"\x1b[A"}}, {kKeyUp}},
      {"F1 split after ESC [", {{"\x1b["}, {"[A", 2}}, {kKeyF1}},
  });
}

TEST(KeyDecoder, Rxvt) {
  // Case matters in the final letter: ESC [ a is a shifted cursor key and gives nothing, unlike
  // ESC [ A. The $ and ^ must count as ends too, or the d typed after Shift+Home would be
  // swallowed with it.
  ExpectDecodes({
      {"F1", {{"\x1b[11~"}}, {kKeyF1}},
      {"Alt+F5 with an Esc in front", {{"\x1b\x1b[15~"}}, {kKeyAltF5}},
      {"Alt+F1 with an Esc in front", {{"\x1b\x1b[11~"}}, {}},
      {"Alt+cursor up", {{"\x1b\x1b[A"}}, {}},
      {"Shift+cursor up", {{"\x1b[a"}}, {}},
      {"Ctrl+cursor up", {{"\x1bOa"}}, {}},
      {"Shift+Home ends with $",
       {{"\x1b[7$"
         "d"}},
       {"d"}},
      {"Ctrl+F5 ends with ^", {{"\x1b[15^"}}, {}},
  });
}

TEST(KeyDecoder, Tmux) {
  // The O that ends a focus report follows ESC [, so it must not be taken for the O that opens ESC
  // O P.
  ExpectDecodes({
      {"F1", {{"\x1bOP"}}, {kKeyF1}},
      {"cursor keys", {{"\x1b[A\x1b[D"}}, {kKeyUp, kKeyLeft}},
      {"Alt+F5", {{"\x1b[15;3~"}}, {kKeyAltF5}},
      {"Alt+F5, older form", {{"\x1b\x1b[15~"}}, {kKeyAltF5}},
      {"focus in and out", {{"\x1b[I\x1b[O"}}, {}},
      {"keys between focus reports", {{"\x1b[I\r\x1b[O"}}, {kKeyEnter}},
  });
}

TEST(KeyDecoder, SplitReads) {
  // The decoder keeps its place between reads a few milliseconds apart. After a pause of 500 ms
  // the started sequence is given up, and its late rest, "5;3~", is read as four typed keys.
  ExpectDecodes({
      {"ESC | [A", {{"\x1b"}, {"[A", 1}}, {kKeyUp}},
      {"ESC [ | A", {{"\x1b["}, {"A", 1}}, {kKeyUp}},
      {"ESC | O | P", {{"\x1b"}, {"O", 1}, {"P", 2}}, {kKeyF1}},
      {"Alt+F5 in three reads", {{"\x1b[1"}, {"5;", 2}, {"3~", 4}}, {kKeyAltF5}},
      {"rxvt Alt+F5 split after the first Esc", {{"\x1b"}, {"\x1b[15~", 2}}, {kKeyAltF5}},
      {"a key after a split sequence", {{"\x1b[1"}, {"1~d", 3}}, {kKeyF1, "d"}},
      {"a sequence cut off by a long pause is dropped",
       {{"\x1b[1"}, {"5;3~", 500}},
       {"5", ";", "3", "~"}},
  });
}

TEST(KeyDecoder, SwallowedSequences) {
  // Each case checks where swallowing stops. An old mouse report takes exactly three raw bytes
  // after its M, so the d behind them is a key. A paste hides everything, even an ESC and a CR, up
  // to ESC [ 201 ~, whose own bytes may be split over reads. An ESC or CR inside an unfinished
  // sequence drops that sequence and counts as a key itself. A sequence of 100 digits is too long
  // to be kept, so the ~ that comes later is plain text.
  ExpectDecodes({
      {"unknown sequence, then Esc", {{"\x1b[99x"}, {"\x1b", 100}}, {kKeyEsc}},
      {"SGR mouse report", {{"\x1b[<0;10;5M\x1b[<0;10;5m"}}, {}},
      {"old mouse report with raw bytes",
       {{"\x1b[M !!"
         "d"}},
       {"d"}},
      {"old mouse report split", {{"\x1b[M "}, {"!!", 1}}, {}},
      {"urxvt mouse report", {{"\x1b[32;10;5M"}}, {}},
      {"bracketed paste", {{"\x1b[200~hello\x1b\r\x1b[201~\r"}}, {kKeyEnter}},
      {"bracketed paste over three reads", {{"\x1b[200~he"}, {"llo\x1b[20", 2}, {"1~x", 4}}, {"x"}},
      {"a paste that never ends goes quiet", {{"\x1b[200~abc"}, {"x", 2000}}, {"x"}},
      {"a sequence broken off by Esc", {{"\x1b[1\x1b"}}, {kKeyEsc}},
      {"a sequence broken off by Enter", {{"\x1b[1\r"}}, {kKeyEnter}},
      {"a runaway sequence", {{"\x1b[" + std::string(100, '1')}, {"~", 2}}, {"~"}},
      {"modified keys in application mode", {{"\x1bO5P\x1bO2A"}}, {}},
  });
}

TEST(KeyDecoder, LoneEscWaitsForWhatFollows) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", milliseconds(100));
  ASSERT_TRUE(decoder.SettleDeadline().has_value());
  // The wait is counted from the arrival time given to Feed, here 100 ms.
  EXPECT_EQ(*decoder.SettleDeadline(), milliseconds(100) + KeyDecoder::kEscWait);

  decoder.Settle(milliseconds(110));
  EXPECT_FALSE(decoder.TakeKey().has_value()) << "Esc given before the wait was over";

  // The deadline itself is already late enough: Settle gives the Esc at exactly that time.
  decoder.Settle(milliseconds(100) + KeyDecoder::kEscWait);
  EXPECT_EQ(decoder.TakeKey(), kKeyEsc);
  EXPECT_FALSE(decoder.SettleDeadline().has_value());
}

TEST(KeyDecoder, WholeKeysNeedNoWait) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[A\r", milliseconds(5));
  // No Settle comes before this: a complete sequence and a CR are ready as soon as they are fed.
  EXPECT_EQ(decoder.TakeKey(), kKeyUp);
  EXPECT_EQ(decoder.TakeKey(), kKeyEnter);
  EXPECT_FALSE(decoder.SettleDeadline().has_value());
}

// An Esc typed during a match and an Enter a second later are read together
// once the match is over; the arrival times keep them two keys.
TEST(KeyDecoder, ArrivalTimesDecideNotReadTimes) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", milliseconds(0));
  // The later time alone must settle the waiting Esc, as Settle is not called. Joined together,
  // the two bytes would be Alt+Enter, which gives no key at all.
  decoder.Feed("\r", milliseconds(1000));
  EXPECT_EQ(decoder.TakeKey(), kKeyEsc);
  EXPECT_EQ(decoder.TakeKey(), kKeyEnter);
}

// A long paste while the game is not reading (during a match) fills the
// waiting keys up to their limit and no further, as the terminal reads it in
// pieces; the first keys typed are the ones kept, in order, and once the game
// has read them new keys are taken again.
TEST(KeyDecoder, ALongPasteKeepsTheFirstKeysAndNoMore) {
  KeyDecoder decoder;
  std::string paste;
  // The letters run from a to z over and over, so a key lost or swapped within the kept part shows
  // up as a mismatch.
  for (int i = 0; paste.size() < 1'000'000; ++i) paste += static_cast<char>('a' + i % 26);
  for (std::size_t at = 0; at < paste.size(); at += 512) {
    // The last piece is shorter, 64 bytes after 1953 full ones, and substr cuts it to fit.
    decoder.Feed(std::string_view(paste).substr(at, 512), milliseconds(1));
  }
  std::size_t taken = 0;
  while (auto key = decoder.TakeKey()) {
    ASSERT_EQ(*key, KeyCode(1, paste[taken])) << "key " << taken << " out of order";
    ++taken;
  }
  EXPECT_EQ(taken, KeyDecoder::kMostWaitingKeys);

  decoder.Feed("\x1b[A", milliseconds(2));
  EXPECT_EQ(decoder.TakeKey(), kKeyUp) << "a key after the paste is read once there is room";
}

}  // namespace

// The terminal's answer to the synchronized-output query comes in with the
// keys: it is taken out of them whole, however the reads split it, and kept.
TEST(KeyDecoder, ModeReportsAreNoKeys) {
  struct Case {
    const char* name;
    std::vector<Read> reads;
    std::vector<KeyCode> keys;
    // The mode number and its reported state, in order of arrival: ESC [ ? 2026 ; 2 $ y gives
    // {2026, 2}.
    std::vector<std::pair<int, int>> reports;
  };
  // The ? decides what $ means. With it, the $ belongs to the report and the y ends it; without
  // it, the $ ends a shifted rxvt key, and the y is a typed letter.
  const Case cases[] = {
      {"alone", {{"\x1b[?2026;2$y"}}, {}, {{2026, 2}}},
      {"between keys", {{"a\x1b[?2026;1$yb"}}, {"a", "b"}, {{2026, 1}}},
      {"split before the y", {{"\x1b[?2026;0$"}, {"yq", 1}}, {"q"}, {{2026, 0}}},
      {"split in the number", {{"\x1b[?20"}, {"26;4$y", 1}}, {}, {{2026, 4}}},
      {"rxvt's shifted key is still a key's end", {{"\x1b[7$y"}}, {"y"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder decoder;
    for (const Read& read : c.reads) decoder.Feed(read.bytes, milliseconds(read.atMs));
    decoder.Settle(milliseconds(1000));
    std::vector<KeyCode> keys;
    while (auto key = decoder.TakeKey()) keys.push_back(*key);
    EXPECT_EQ(keys, c.keys) << "got " << Shown(keys);
    EXPECT_EQ(decoder.TakeModeReports(), c.reports);
    EXPECT_TRUE(decoder.TakeModeReports().empty()) << "a report is taken once";
  }
}

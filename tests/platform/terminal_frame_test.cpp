// The frame composer against a small terminal emulator: the bytes for each
// frame, fed to the emulator, give exactly the new screen, and the bytes for
// the simple cases are the few a player's terminal needs.
#include "platform/terminal/terminal_frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/pty/strict_bound.h"
#include "console/cp437.h"
#include "support/terminal_emulator.h"
#include "support/terminal_types.h"

namespace {

// Takes the capabilities by value, so a case can swap the glyph set alone and keep the colours and
// erases of the terminal type it starts from.
TerminalCapabilities WithGlyphs(TerminalCapabilities caps, GlyphSet glyphs) {
  caps.glyphs = glyphs;
  return caps;
}

// The emulator shows `frame` exactly: every glyph, every pen of a glyph that is
// not blank, black behind every cell (the terminal's own background without colours).
void ExpectShows(const Emulator& emulator, const TerminalPicture& picture, const TextScreen& frame,
                 const TerminalCapabilities& caps, const std::string& what) {
  // Cells are compared by background number: 0 is black, -1 the terminal's own.
  const int background = caps.colors == TerminalColors::kNone ? -1 : 0;
  // Both loops end at five faults. One wrong move can shift a whole screen, and 25 by 80 cells
  // would give 2000 messages.
  int faults = 0;
  // Goes by the rows the window shows, not by the grid: with 24 shown rows, row 25 of the frame is
  // not looked up in the emulator at all.
  for (int row = 0; row < picture.shownRows && faults < 5; ++row) {
    for (int column = 0; column < kScreenColumns && faults < 5; ++column) {
      // The screen counts rows and columns from 1, the emulator from 0. In a window larger than
      // the grid, top and left shift the lookup to where the grid sits.
      const Look want = LookFor(frame.At(row + 1, column + 1), caps);
      const auto& got = emulator.At(picture.top + row, picture.left + column);
      // The pen of a blank is left out because nobody can see it and the composer uses that: it
      // writes blanks in whatever colour is on. The background is compared for blanks too, since a
      // wrong erase shows there.
      const bool same = got.glyph == want.glyph && got.lineDrawing == want.lineDrawing &&
                        got.background == background && (want.Blank() || got.pen == want.pen);
      if (!same) {
        // ADD_FAILURE does not end the test, so the loop goes on and up to five cells are named,
        // each with what it shows and what it should show.
        ++faults;
        ADD_FAILURE() << what << ": row " << row + 1 << " column " << column + 1 << " shows U+"
                      << std::hex << static_cast<unsigned>(got.glyph) << std::dec
                      << (got.lineDrawing ? " (lines)" : "") << " in "
                      << static_cast<int>(got.pen.foreground) << (got.pen.bold ? " bold" : "")
                      << (got.pen.dim ? " dim" : "") << " on " << got.background << ", not U+"
                      << std::hex << static_cast<unsigned>(want.glyph) << std::dec << " in "
                      << static_cast<int>(want.pen.foreground) << (want.pen.bold ? " bold" : "")
                      << (want.pen.dim ? " dim" : "");
      }
    }
  }
}

// What a terminal holds right after the adapter cleared it: blank on black,
// light grey, the cursor at the top left.
TerminalPicture Cleared(const TerminalCapabilities& caps) {
  // This must agree with what the emulator holds when the frame is composed. If the two start
  // apart, the composer leaves out bytes the emulator needed.
  TerminalPicture picture;
  // Comes before the cells are filled, because each cell takes its pen from picture.pen.
  ResetPen(picture, caps);
  // Cursor positions in the picture count from 0, so this is row 1, column 1 of the screen. A
  // frame that starts there needs no move.
  picture.cursorRow = 0;
  picture.cursorColumn = 0;
  picture.lineDrawingOn = 0;
  for (Look& cell : picture.cells) cell = Look{U' ', false, picture.pen, true};
  return picture;
}

// Row and column count from 1, and the text is CP437 bytes, one per cell. The colour is set on
// each call, so nothing depends on what was drawn before.
void Put(TextScreen& screen, int row, int column, int color, std::string_view cp437) {
  screen.MoveCursor(row, column);
  screen.ChangeColor(color);
  screen.Write(cp437);
}

struct FrameCase {
  const char* name;
  // A function and not a value, so the capabilities are built when the test runs, and a case can
  // pass a lambda that alters a terminal type.
  std::function<TerminalCapabilities()> caps;
  // Both steps draw on one screen: what the second leaves alone stays from the first and should
  // cost no bytes.
  std::function<void(TextScreen&)> before;  // drawn first
  std::function<void(TextScreen&)> after;   // drawn on top of it for the frame under test
  std::string bytes;                        // what the frame under test must send
};

// Makes escape sequences readable in a failure message. Both sides of the comparison go through
// it; other control bytes, such as a carriage return, stay as they are.
std::string Show(const std::string& bytes) {
  std::string out;
  for (const char c : bytes) out += c == '\x1b' ? std::string("\\e") : std::string(1, c);
  return out;
}

// GoogleTest finds this by its name and argument types and prints the case's name instead of
// dumping the bytes of the struct.
void PrintTo(const FrameCase& test, std::ostream* out) {
  *out << test.name;
}

class FrameCases : public testing::TestWithParam<FrameCase> {};

// Runs two frames through one picture and one emulator. The first brings both to the starting
// screen, the second is compared byte for byte and then by what it shows, so a wrong expectation
// in the table is caught as well.
TEST_P(FrameCases, SendTheFewBytesThatShowTheNewFrame) {
  const FrameCase& test = GetParam();
  const TerminalCapabilities caps = test.caps();
  TerminalPicture picture = Cleared(caps);
  Emulator emulator(kScreenRows, kScreenColumns, caps.backColorErase);
  emulator.ClearBlack();
  if (caps.colors == TerminalColors::kNone) {
    // Without colours the clear leaves the terminal's own background.
    emulator = Emulator(kScreenRows, kScreenColumns, false);
    // Resets the pen first, so that the erases below leave the default background and not black.
    emulator.Feed("\x1b[0m\x1b[K");
    // Erases row by row: the move names a row and no column, which means column 1, and the erase
    // then reaches the end of the line.
    for (int row = 0; row < kScreenRows; ++row)
      emulator.Feed("\x1b[" + std::to_string(row + 1) + "H\x1b[K");
    // Puts the cursor back at the top left, where Cleared says it is. Without this, a case that
    // expects no move would draw on the last row.
    emulator.Feed("\x1b[H");
  }
  TextScreen screen;
  test.before(screen);
  // ComposeFrame also updates the picture to the frame it has composed, so its bytes must be fed
  // in the same order, with none dropped.
  emulator.Feed(ComposeFrame(picture, screen, caps));
  ExpectShows(emulator, picture, screen, caps, "the frame before");
  test.after(screen);
  const std::string bytes = ComposeFrame(picture, screen, caps);
  EXPECT_EQ(Show(bytes), Show(test.bytes));
  emulator.Feed(bytes);
  ExpectShows(emulator, picture, screen, caps, "the frame");
  // Shows that the picture was brought fully up to date: a cell or pen left stale in it would be
  // sent again here.
  EXPECT_EQ(ComposeFrame(picture, screen, caps), "") << "the same frame again sends nothing";
}

const auto kNothing = [](TextScreen&) {};

// A whole screen of text, then a frame that leaves most rows untouched, writes
// one row again as it was and changes one cell: only that cell is sent.
const auto kFullScreen = [](TextScreen& s) {
  // Eighty characters fill the row exactly, and each row gets its own cursor move, so nothing
  // depends on wrapping.
  for (int row = 1; row <= kScreenRows; ++row) Put(s, row, 1, 2, std::string(80, 'x'));
};
// Row 7 is written but ends up the same, so a composer that went by writes and not by content
// would send it. Row 12, column 40 is the one real change.
const auto kOneRowAgainAndOneCell = [](TextScreen& s) {
  Put(s, 7, 1, 2, std::string(80, 'x'));
  Put(s, 12, 40, 14, "A"_cp);
};

// Screen colours are not in the terminal's order: 1 is sent as 34, 4 as 31, and 14 as 93 or, with
// eight colours, as bold 33. Colour 7 sends nothing after a clear, being the pen already. In
// "\rayc" the unchanged y is written again, as 1 byte beats a 3-byte move. After 30X the cursor
// has not moved, so a move to column 50 follows. The last argument names each test; the names must
// be unique and hold letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameCases,
    testing::Values(
        FrameCase{"OneCell", Xterm256, kNothing, [](TextScreen& s) { Put(s, 5, 10, 14, "A"_cp); },
                  "\x1b[5;10H\x1b[93mA"},
        FrameCase{"ARunWhereTheCursorIs", Xterm256, kNothing,
                  [](TextScreen& s) { Put(s, 1, 1, 7, "Hi!"_cp); }, "Hi!"},
        FrameCase{"TheNextRowByAMoveDown", Xterm256,
                  [](TextScreen& s) { Put(s, 1, 1, 7, "ab"_cp); },
                  [](TextScreen& s) { Put(s, 2, 3, 7, "c"_cp); }, "\x1b[2dc"},
        FrameCase{"AShortGapWrittenOver", Xterm256,
                  [](TextScreen& s) { Put(s, 3, 1, 7, "xyz"_cp); },
                  [](TextScreen& s) { Put(s, 3, 1, 7, "a"_cp), Put(s, 3, 3, 7, "c"_cp); }, "\rayc"},
        FrameCase{"BlanksToTheLineEndErasedWithBce", Xterm256,
                  [](TextScreen& s) { Put(s, 3, 1, 2, std::string(80, 'x')); },
                  [](TextScreen& s) { Put(s, 3, 11, 2, std::string(70, ' ')); },
                  "\x1b[3;11H\x1b[K"},
        FrameCase{"BlanksToTheLineEndWrittenWithoutBce", Screen256,
                  [](TextScreen& s) { Put(s, 3, 1, 2, std::string(80, 'x')); },
                  [](TextScreen& s) { Put(s, 3, 11, 2, std::string(70, ' ')); },
                  "\x1b[3;11H" + std::string(70, ' ')},
        FrameCase{"ARunOfBlanksErased", Xterm256,
                  [](TextScreen& s) { Put(s, 3, 1, 2, std::string(80, 'x')); },
                  [](TextScreen& s) { Put(s, 3, 11, 2, std::string(30, ' ')); },
                  "\x1b[3;11H\x1b[30X"},
        FrameCase{
            "ARunOfBlanksErasedAndMovedOver", Xterm256,
            [](TextScreen& s) { Put(s, 3, 1, 2, std::string(80, 'x')); },
            [](TextScreen& s) { Put(s, 3, 11, 2, std::string(30, ' ')), Put(s, 3, 50, 2, "y"_cp); },
            "\x1b[3;11H\x1b[30X\x1b[50Gy"},
        FrameCase{"AShortRunOfBlanksWritten", Xterm256,
                  [](TextScreen& s) { Put(s, 3, 1, 2, std::string(80, 'x')); },
                  [](TextScreen& s) { Put(s, 3, 11, 2, std::string(4, ' ')); }, "\x1b[3;11H    "},
        FrameCase{"BlanksWrittenWhereAnEraseLeavesTheWrongBackground", Screen256,
                  [](TextScreen& s) { Put(s, 3, 1, 2, std::string(80, 'x')); },
                  [](TextScreen& s) { Put(s, 3, 11, 2, std::string(30, ' ')); },
                  "\x1b[3;11H" + std::string(30, ' ')},
        FrameCase{"ANewScreenAfterAClear", Xterm256,
                  [](TextScreen& s) {
                    // With all 25 rows to blank, home and clear cost 7 bytes together, while an
                    // erase of 3 bytes per row would come to 75 before any moves. The pen was left
                    // at 34, so "Hi" needs 37.
                    for (int row = 1; row <= kScreenRows; ++row)
                      Put(s, row, 1, 1, std::string(80, 'x'));
                  },
                  [](TextScreen& s) { s.Clear(), Put(s, 12, 30, 7, "Hi"_cp); },
                  "\x1b[H\x1b[2J\x1b[12;30H\x1b[37mHi"},
        FrameCase{"ANewScreenAfterAClearOnEightColours", Linux,
                  [](TextScreen& s) {
                    // This terminal's clear starts with a move home and leaves the cursor there,
                    // so text at row 1, column 1 follows without another move.
                    for (int row = 1; row <= kScreenRows; ++row)
                      Put(s, row, 1, 1, std::string(80, 'x'));
                  },
                  [](TextScreen& s) { s.Clear(), Put(s, 1, 1, 15, "Hi"_cp); },
                  "\x1b[H\x1b[J\x1b[1;37mHi"},
        FrameCase{"NoClearWhereItLeavesTheWrongBackground", Screen256,
                  [](TextScreen& s) {
                    // Without back colour erase the blanks are written out. A row written up to
                    // column 80 leaves the cursor where terminals differ about wrapping, so the
                    // full form of the move starts the next row.
                    for (int row = 1; row <= 2; ++row) Put(s, row, 1, 1, std::string(80, 'x'));
                  },
                  [](TextScreen& s) { s.Clear(); },
                  "\x1b[1;1H" + std::string(80, ' ') + "\x1b[2;1H" + std::string(80, ' ')},
        FrameCase{"OneSgrPerColourChange", Xterm256, kNothing,
                  [](TextScreen& s) { Put(s, 1, 1, 1, "ab"_cp), Put(s, 1, 3, 4, "cd"_cp); },
                  "\x1b[34mab\x1b[31mcd"},
        FrameCase{"BlanksKeepTheColour", Xterm256, kNothing,
                  [](TextScreen& s) {
                    // The blank in the middle is drawn in colour 4, but a colour cannot be seen on
                    // a blank: the pen stays at 34 and one colour change serves all three cells.
                    Put(s, 1, 1, 1, "a"_cp), Put(s, 1, 2, 4, " "_cp), Put(s, 1, 3, 1, "b"_cp);
                  },
                  "\x1b[34ma b"},
        FrameCase{"NothingChangedSendsNothing", Xterm256,
                  [](TextScreen& s) { Put(s, 9, 9, 12, "Gusk"_cp); },
                  [](TextScreen& s) { Put(s, 9, 9, 12, "Gusk"_cp); }, ""},
        FrameCase{"EightColoursBrightAsBold", Xterm, kNothing,
                  [](TextScreen& s) { Put(s, 1, 1, 14, "A"_cp), Put(s, 1, 2, 6, "B"_cp); },
                  "\x1b[1;33mA\x1b[22mB"},
        FrameCase{"EightColoursDarkGreyAsDimGrey", Linux, kNothing,
                  [](TextScreen& s) { Put(s, 1, 1, 8, "#"_cp); }, "\x1b[2m#"},
        FrameCase{"SixteenColoursDarkGreyAsItself", Xterm256, kNothing,
                  [](TextScreen& s) { Put(s, 1, 1, 8, "#"_cp); }, "\x1b[90m#"},
        FrameCase{"NoColoursBrightAsBold", Plain, kNothing,
                  [](TextScreen& s) { Put(s, 1, 1, 14, "A"_cp), Put(s, 1, 2, 6, "B"_cp); },
                  "\x1b[1mA\x1b[m\x0f"
                  "B"},
        FrameCase{"NoColoursBlackIsNothing", Plain, kNothing,
                  [](TextScreen& s) { Put(s, 1, 1, 0, "A"_cp); }, ""},
        FrameCase{"TheLineDrawingSet", [] { return WithGlyphs(Xterm256(), GlyphSet::kAscii); },
                  kNothing, [](TextScreen& s) { Put(s, 1, 1, 7, "╔═╗a"_cp); }, "\x1b(0lqk\x1b(Ba"},
        FrameCase{"TheLineDrawingSetByShiftsWithBlanksPlain",
                  [] { return WithGlyphs(Screen256(), GlyphSet::kAscii); },
                  [](TextScreen& s) { Put(s, 1, 1, 7, "zzz"_cp); },
                  [](TextScreen& s) { Put(s, 1, 1, 7, "║ ║"_cp); }, "\r\x0ex\x0f \x0ex"},
        FrameCase{"RowsUntouchedSendNothing", Xterm256, kFullScreen, kOneRowAgainAndOneCell,
                  "\x1b[12;40H\x1b[93mA"},
        FrameCase{"RowsUntouchedSendNothingWithoutBce", Screen256, kFullScreen,
                  kOneRowAgainAndOneCell, "\x1b[12;40H\x1b[93mA"},
        FrameCase{"RowsUntouchedSendNothingOnEightColours", Linux, kFullScreen,
                  kOneRowAgainAndOneCell, "\x1b[12;40H\x1b[1;33mA"},
        FrameCase{"RowsUntouchedSendNothingOnXterm", Xterm, kFullScreen, kOneRowAgainAndOneCell,
                  "\x1b[12;40H\x1b[1;33mA"},
        FrameCase{"UnicodeGlyphs", Xterm256, kNothing,
                  [](TextScreen& s) { Put(s, 1, 1, 7, "☺▓"_cp); }, "☺▓"}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// Random frames, one after the other, on every kind of terminal and in a window
// larger than the grid: after each, the emulator shows exactly that frame.
TEST(FrameComposer, EveryFrameOfARandomRunShowsExactly) {
  struct Kind {
    const char* name;
    TerminalCapabilities caps;
    // A window larger than the grid tests the offsets, one smaller tests the cut at the bottom.
    int windowRows, windowColumns;
  };
  const Kind kinds[] = {
      {"xterm-256color", Xterm256(), 25, 80},
      {"screen-256color", Screen256(), 25, 80},
      {"linux", Linux(), 25, 80},
      {"xterm", Xterm(), 25, 80},
      {"xterm-256color, larger window", Xterm256(), 30, 100},
      {"screen-256color, 80x24", Screen256(), 24, 80},
      {"no colours", Plain(), 25, 80},
      {"line drawing", WithGlyphs(Screen256(), GlyphSet::kAscii), 25, 80},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    // A fixed seed, set again for each kind: every terminal gets the same 60 frames, and a failure
    // comes back on the next run.
    std::mt19937 random(7);
    TerminalPicture picture;
    picture.windowRows = kind.windowRows;
    picture.windowColumns = kind.windowColumns;
    // Centres the grid: 30 rows give (30 - 25) / 2 = 2 above it and 100 columns give 10 to the
    // left. A window of 24 rows gives top 0 and 24 shown rows.
    picture.top = std::max(0, (kind.windowRows - kScreenRows) / 2);
    picture.left = std::max(0, (kind.windowColumns - kScreenColumns) / 2);
    picture.shownRows = std::min(kScreenRows, kind.windowRows);
    // Nothing known: the first frame paints every cell over what was there.
    Emulator emulator(kind.windowRows, kind.windowColumns, kind.caps.backColorErase);
    // 40 selects black, the background ExpectShows looks for. The terminal without colours is
    // expected to keep its own background, so it is sent nothing.
    emulator.Feed(kind.caps.colors == TerminalColors::kNone ? "" : "\x1b[40m");
    TextScreen screen;
    std::string sent;
    for (int frame = 0; frame < 60; ++frame) {
      // Frames 0, 10, 20 and so on change much of the screen with 200 writes; the others make 1 to
      // 12 small changes, so both heavy and light frames are composed.
      const int writes = frame % 10 == 0 ? 200 : 1 + static_cast<int>(random() % 12);
      for (int i = 0; i < writes; ++i) {
        const int row = 1 + static_cast<int>(random() % 25);
        const int column = 1 + static_cast<int>(random() % 80);
        std::string text;
        const int length = 1 + static_cast<int>(random() % 6);
        for (int k = 0; k < length; ++k) {
          // Blanks, letters and the glyphs the game draws with.
          const char pool[] = {' ', ' ', 'a', 'Z', '\x01', '\xb0', '\xb2', '\xba', '\xcd', '\xdb'};
          // The pool is an array of ten characters without an end mark, so sizeof gives exactly
          // the number to choose from. Blank is in it twice.
          text += pool[random() % sizeof pool];
        }
        // Now and then a long run of blanks, as the title's wipes draw.
        if (random() % 8 == 0) text = std::string(8 + random() % 40, ' ');
        // A text may be longer than what is left of its row. That needs no care here, as the
        // emulator is compared with whatever the screen holds afterwards.
        Put(screen, row, column, static_cast<int>(random() % 16), text);
      }
      // Falls on frames 16, 33 and 50, after their writes, so these frames are wholly blank and
      // give the composer reason to clear.
      if (frame % 17 == 16) screen.Clear();
      const std::string bytes = ComposeFrame(picture, screen, kind.caps);
      sent += bytes;
      emulator.Feed(bytes);
      ExpectShows(emulator, picture, screen, kind.caps, "frame " + std::to_string(frame));
      // Stops at the first wrong frame: from there on the emulator and the picture disagree, and
      // later faults would only repeat the first.
      if (HasFailure()) return;
    }
    // The run takes each way of erasing that the terminal offers.
    if (!kind.caps.ech.empty() && kind.caps.backColorErase) {
      // Checked just for terminals that can erase characters and keep the background while
      // erasing; on the others the composer has to write blanks instead.
      EXPECT_NE(sent.find(kind.caps.clear), std::string::npos) << "a clear";
      // A capital X is not among the characters drawn, so finding one means the erase sequence was
      // sent.
      EXPECT_NE(sent.find("X"), std::string::npos) << "an erase of characters";
    }
  }
}

// Synchronized output is for frames a terminal could show half drawn: one
// that goes to more than one place.
TEST(FrameComposer, SaysWhenAFrameCouldBeSeenHalfDrawn) {
  struct Case {
    const char* name;
    std::function<void(TextScreen&)> draw;
    bool halfDrawn;
  };
  // Reaching the first cell does not count as a second place. "Gusk" ends at column 13 and "Ana"
  // starts at 60, too far to write over the gap, so that frame has two.
  const Case cases[] = {
      {"nothing", kNothing, false},
      {"one cell", [](TextScreen& s) { Put(s, 5, 10, 14, "A"_cp); }, false},
      {"one run on one row", [](TextScreen& s) { Put(s, 5, 10, 14, "Gusk the Brave"_cp); }, false},
      {"two runs on one row",
       [](TextScreen& s) { Put(s, 5, 10, 14, "Gusk"_cp), Put(s, 5, 60, 14, "Ana"_cp); }, true},
      {"two rows", [](TextScreen& s) { Put(s, 5, 10, 14, "Gusk"_cp), Put(s, 9, 10, 14, "Ana"_cp); },
       true},
      {"a new screen after a clear",
       [](TextScreen& s) {
         for (int row = 1; row <= kScreenRows; ++row) Put(s, row, 1, 1, std::string(80, '\xb2'));
       },
       true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A new composer and picture for each case, so that each frame is composed from a cleared
    // screen and not from the case before.
    FrameComposer composer(Xterm256());
    TerminalPicture picture = Cleared(Xterm256());
    TextScreen screen;
    test.draw(screen);
    const std::string bytes(composer.Compose(picture, screen));
    // Asked after Compose, as the answer is about the frame just composed.
    EXPECT_EQ(composer.SeenHalfDrawn(), test.halfDrawn) << Show(bytes);
  }
}

// The composer skips the rows whose marks it has shown: a screen of other
// content in the same place, or a copy changed since, is still drawn exactly.
TEST(FrameComposer, OtherScreensAndCopiesAreDrawnExactly) {
  const TerminalCapabilities caps = Xterm256();
  FrameComposer composer(caps);
  TerminalPicture picture = Cleared(caps);
  Emulator emulator(kScreenRows, kScreenColumns, caps.backColorErase);
  emulator.ClearBlack();
  TextScreen one;
  Put(one, 3, 1, 2, "one"_cp);
  TextScreen two;
  Put(two, 3, 1, 4, "two"_cp);
  // The copy is taken once row 3 is drawn and then changed in row 4, so it shares its past with
  // the first screen but not its content.
  TextScreen copy = one;
  Put(copy, 4, 1, 5, "copy"_cp);
  // The order goes back and forth: from the copy to the first screen, row 4 must be blanked again,
  // and from the copy to the second, row 3 changes as well.
  for (const TextScreen* shown : {&one, &two, &one, &copy, &one, &copy, &two}) {
    emulator.Feed(std::string(composer.Compose(picture, *shown)));
    ExpectShows(emulator, picture, *shown, caps, "the next screen");
  }
  // The loop ended on this screen, so the picture already holds it.
  EXPECT_EQ(composer.Compose(picture, two), "") << "the same screen again sends nothing";
}

TEST(FrameComposer, TheStrictBoundCountsTheCheapestMoveAndTheGlyphs) {
  const TerminalCapabilities caps = Xterm256();
  // Const, so each bound below is counted from the cleared picture, while the screen gathers more
  // cells: the totals grow and are not differences.
  const TerminalPicture picture = Cleared(caps);
  TextScreen screen;
  EXPECT_EQ(StrictBoundBytes(picture, screen, caps), 0u);
  Put(screen, 5, 10, 14, "A"_cp);
  // The move takes 7 bytes, the colour 5 and the letter 1: 13 in all. The face added next is 3
  // bytes in UTF-8, which makes 16.
  EXPECT_EQ(StrictBoundBytes(picture, screen, caps), std::string("\x1b[5;10H\x1b[93mA").size());
  Put(screen, 5, 11, 14, "☺"_cp);
  EXPECT_EQ(StrictBoundBytes(picture, screen, caps), std::string("\x1b[5;10H\x1b[93mA☺").size());
  // One unchanged blank between two changes: writing it again (1 byte) is
  // cheaper than any move over it ("\x1b[C", 3 bytes); a composer that does so
  // must not come in under the bound.
  Put(screen, 5, 13, 14, "B"_cp);
  EXPECT_EQ(StrictBoundBytes(picture, screen, caps), std::string("\x1b[5;10H\x1b[93mA☺ B").size());
  // Far apart on the line, the move is the cheaper.
  Put(screen, 5, 40, 14, "C"_cp);
  // After B at column 13 the cursor is at 14, so column 40 is 26 to the right. The move costs 5
  // bytes against 26 for writing blanks. The first C ends the move, the second is the glyph.
  EXPECT_EQ(StrictBoundBytes(picture, screen, caps),
            std::string("\x1b[5;10H\x1b[93mA☺ B\x1b[26CC").size());
}

TEST(FrameComposer, TheStrictBoundCountsSyncMarksOnlyWhereTheFrameGoesToTwoPlaces) {
  const TerminalCapabilities caps = Xterm256();
  const TerminalPicture picture = Cleared(caps);
  ShownWindow before;
  before.cursorRow = 0;
  before.cursorColumn = 0;
  before.pen = picture.pen;
  before.penKnown = true;
  before.lineDrawingOn = 0;
  for (Look& look : before.cells) look = Look{U' ', false, picture.pen, true};
  // Each mark is 8 bytes, so a frame that needs them costs 16 more.
  const std::size_t marks = std::string("\x1b[?2026h\x1b[?2026l").size();
  // Keeps the pen of the blank it replaces, so no colour change enters the count and the cases
  // differ in their moves alone.
  Look a = before.At(4, 9);
  a.glyph = U'A';
  const auto at = [&](int row, int column) {
    // Cells lie row after row, counted from 0: row 4, column 9 is 4 * 80 + 9 = 329.
    return static_cast<std::size_t>(row * kScreenColumns + column);
  };
  struct Case {
    const char* name;
    // The first A is at row 4, column 9, which leaves the cursor at column 10. A second at column
    // 11 has one blank before it, cheaper to write than to move over.
    int secondRow, secondColumn;
    bool marked;
  } cases[] = {
      {"one blank between: written again, one place", 4, 11, false},
      {"far along the line: a move, two places", 4, 60, true},
      {"on another line: a move, two places", 10, 9, true},
  };
  for (const Case& c : cases) {
    ShownWindow after = before;
    after.cells[at(4, 9)] = a;
    after.cells[at(c.secondRow, c.secondColumn)] = a;
    // The bound without marks serves as the base, so the test does not depend on what the moves
    // themselves cost.
    const std::size_t plain = StrictBoundBytes(before, {}, after, {}, caps, 0);
    EXPECT_EQ(StrictBoundBytes(before, {}, after, {}, caps, marks), plain + (c.marked ? marks : 0))
        << c.name;
  }
}

TEST(FrameComposer, CursorMovesTakeTheShortestForm) {
  const TerminalCapabilities caps = Xterm256();
  // Positions count from 0, old row and column first, then the new ones. -1 means the old position
  // is unknown, which leaves only the absolute move, and that counts from 1.
  EXPECT_EQ(CursorMove(-1, -1, 4, 9, caps), "\x1b[5;10H");
  EXPECT_EQ(CursorMove(4, 9, 4, 9, caps), "");
  EXPECT_EQ(CursorMove(4, 9, 4, 10, caps), "\x1b[C");
  EXPECT_EQ(CursorMove(4, 9, 4, 8, caps), "\b");
  EXPECT_EQ(CursorMove(4, 9, 4, 0, caps), "\r");
  EXPECT_EQ(CursorMove(4, 9, 5, 9, caps), "\x1b[6d");
  EXPECT_EQ(CursorMove(4, 9, 3, 9, caps), "\x1b[A");
  // Two short moves may beat one absolute: 4 bytes and 1 make 5, while "\x1b[6;1H" takes 6.
  EXPECT_EQ(CursorMove(4, 9, 5, 0, caps), "\x1b[6d\r");
  // Here both row and column are far off, and the absolute move at 6 bytes beats a row move and a
  // column move of 4 bytes each.
  EXPECT_EQ(CursorMove(20, 70, 2, 3, caps), "\x1b[3;4H");
}

}  // namespace

#include "platform/terminal.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/signal_notes.h"
#include "platform/steady_clock.h"

// term.h defines capability names as macros (columns, lines, ...); none is used here.
#undef columns
#undef lines

static_assert(COLOR_BLACK == 0 && COLOR_RED == 1 && COLOR_GREEN == 2 && COLOR_YELLOW == 3 &&
                  COLOR_BLUE == 4 && COLOR_MAGENTA == 5 && COLOR_CYAN == 6 && COLOR_WHITE == 7,
              "TerminalColorFor assumes curses' standard colour numbers");

namespace {

bool CodesetIs(const char* name) {
  return strcasecmp(nl_langinfo(CODESET), name) == 0;
}
bool Utf8Locale() {
  return CodesetIs("UTF-8") || CodesetIs("UTF8");
}

// A terminfo string capability the terminal has.
bool HasCapability(const char* name) {
  const char* value = tigetstr(name);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): terminfo's mark for a capability of another kind
  return value != nullptr && value != reinterpret_cast<const char*>(-1) && *value != '\0';
}

// The bytes of a terminfo string capability, without its padding ($<5>): a
// crash handler writes them as they are.
std::string CapabilityBytes(const char* name) {
  if (!HasCapability(name)) return {};
  const std::string value = tigetstr(name);
  std::string bytes;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value.compare(i, 2, "$<") == 0) {
      const auto end = value.find('>', i);
      if (end != std::string::npos) {
        i = end;
        continue;
      }
    }
    bytes += value[i];
  }
  return bytes;
}

// The colour pair of a PC colour: pair 1 + colour with 16 colours, otherwise
// pair 1 + the base colour (the bright ones add A_BOLD).
short PairFor(int pcColor, bool sixteenColors) {
  return static_cast<short>(1 + (sixteenColors ? (pcColor & 15) : (pcColor & 7)));
}

constexpr int kGridRows = kScreenRows;
constexpr int kGridColumns = kScreenColumns;

}  // namespace

GlyphSet ChooseGlyphSet() {
  std::setlocale(LC_CTYPE, "");
  if (Utf8Locale()) return GlyphSet::kUnicode;
  // A locale that names a character set of its own says the terminal speaks it.
  if (!CodesetIs("ANSI_X3.4-1968") && !CodesetIs("ASCII")) return GlyphSet::kAscii;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name) != nullptr && Utf8Locale()) return GlyphSet::kUnicode;
  }
  std::setlocale(LC_CTYPE, "");
  return GlyphSet::kAscii;
}

Terminal::Terminal(GlyphSet glyphs) : glyphs_(glyphs) {
  const char* type = std::getenv("TERM");
  const std::string typeName = type != nullptr && *type != '\0' ? type : "(none: TERM is not set)";
  termios found{};
  const bool haveSettings = tcgetattr(STDOUT_FILENO, &found) == 0;
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) throw TerminalError("cannot use the terminal type " + typeName);
  set_term(screen_);
  open_ = true;
  if (!HasCapability("cup")) {
    Restore();
    throw TerminalError("the terminal type " + typeName + " cannot place the cursor");
  }
  try {
    TakeOver();
  } catch (...) {
    Restore();
    throw;
  }
  if (haveSettings) {
    ArmCrashRestore(STDOUT_FILENO, found,
                    CapabilityBytes("sgr0") + CapabilityBytes("cnorm") + CapabilityBytes("rmcup"));
  }
}

void Terminal::TakeOver() {
  alternateScreen_ = HasCapability("smcup");
  clearScreen_ = CapabilityBytes("clear");

  cbreak();  // keys at once, but Ctrl+C and Ctrl+Z still send their signals
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // the key decoder reads the raw bytes
  typeahead(-1);          // never hold back a frame because keys are waiting
  leaveok(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  curs_set(0);

  if (has_colors()) {
    start_color();
    colors_ = true;
    sixteenColors_ = COLORS >= 16 && COLOR_PAIRS > 16;
    for (int color = 0; color < (sixteenColors_ ? 16 : 8); ++color) {
      const TerminalColor shown = TerminalColorFor(color);
      init_pair(PairFor(color, sixteenColors_),
                static_cast<short>(shown.base + (shown.bright ? 8 : 0)), COLOR_BLACK);
    }
    // Everything outside the game's grid is black too.
    bkgd(' ' | COLOR_PAIR(PairFor(7, sixteenColors_)));
  }
  Redraw();
}

Terminal::~Terminal() {
  Restore();
}

void Terminal::Restore() {
  if (!open_) return;
  open_ = false;
  DisarmCrashRestore();
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
  std::fflush(stdout);
}

std::string Terminal::LastLineBytes(std::string_view line) const {
  return (alternateScreen_ ? std::string() : clearScreen_) + std::string(line) + "\n";
}

void Terminal::FitToWindow() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    resizeterm(size.ws_row, size.ws_col);
  }
  tooSmall_ = LINES < kGridRows || COLS < kGridColumns;
  top_ = std::max(0, (LINES - kGridRows) / 2);
  left_ = std::max(0, (COLS - kGridColumns) / 2);
}

void Terminal::Redraw() {
  FitToWindow();
  clearok(curscr, TRUE);  // repaint every cell: the terminal may show anything by now
  erase();
  haveDrawn_ = false;
  if (tooSmall_) {
    DrawSizeNotice();
  } else if (haveFrame_) {
    Present(shown_);
    return;
  }
  refresh();
}

void Terminal::DrawSizeNotice() {
  const std::string lines[] = {
      "Brawlomatic needs a terminal of 80 x 25.",
      "This one is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ".",
      "Enlarge the window, or press Ctrl+C to quit.",
  };
  const int first = std::max(0, LINES / 2 - 1);
  for (int i = 0; i < 3; ++i) {
    const int length = static_cast<int>(lines[i].size());
    const int column = std::max(0, (COLS - length) / 2);
    attrset(colors_ ? COLOR_PAIR(PairFor(7, sixteenColors_)) : A_NORMAL);
    mvaddnstr(first + i, column, lines[i].c_str(), COLS - column);
  }
}

void Terminal::DrawCell(int row, int column, const Cell& cell) {
  const int color = cell.color & 15;
  const TerminalColor shown = TerminalColorFor(color);
  attr_t attributes = A_NORMAL;
  short pair = 0;
  if (colors_) {
    pair = PairFor(color, sixteenColors_);
    if (shown.bright && !sixteenColors_) attributes |= A_BOLD;
  } else if (shown.bright) {
    attributes |= A_BOLD;
  }
  // Without colours black on black can only be shown as nothing.
  const std::uint8_t code = (!colors_ && color == 0) ? ' ' : cell.code;
  const int y = top_ + row - 1;
  const int x = left_ + column - 1;
  if (glyphs_ == GlyphSet::kUnicode) {
    const wchar_t text[2] = {static_cast<wchar_t>(UnicodeGlyph(code)), L'\0'};
    cchar_t glyph;
    setcchar(&glyph, text, attributes, pair, nullptr);
    mvadd_wch(y, x, &glyph);
  } else {
    const AsciiGlyph look = AsciiGlyphFor(code);
    const chtype ch = look.lineDrawing ? NCURSES_ACS(look.ch) : static_cast<unsigned char>(look.ch);
    mvaddch(y, x, ch | attributes | (colors_ ? COLOR_PAIR(pair) : 0));
  }
}

void Terminal::Present(const TextScreen& screen) {
  shown_ = screen;
  haveFrame_ = true;
  if (!open_ || tooSmall_) return;
  for (int row = 1; row <= kGridRows; ++row) {
    for (int column = 1; column <= kGridColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      if (haveDrawn_ && drawn_.At(row, column) == cell) continue;
      DrawCell(row, column, cell);
    }
  }
  drawn_ = screen;
  haveDrawn_ = true;
  refresh();
}

void Terminal::ReadKeyboard() {
  char bytes[512];
  const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
  if (count > 0) {
    decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)), Now());
    return;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // End of input or an error: the terminal hung up. Waiting on would spin.
  throw TerminalGone("the terminal went away");
}

void Terminal::ActOnSignals() {
  const SignalNotes notes = TakeSignalNotes();
  if (notes.stop != 0) throw SignalStop(notes.stop);
  if (!open_) return;
  if (notes.suspend) Suspend();
  if (notes.resume) reset_prog_mode();  // the shell may have changed the modes meanwhile
  if (notes.suspend || notes.resume || notes.resize) Redraw();
}

void Terminal::Suspend() {
  endwin();
  SuspendSelf();
  refresh();  // back in the game's modes and on its screen
  curs_set(0);
}

void Terminal::WaitForInput(std::optional<Nanos> deadline) {
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}};
  timespec timeout{};
  timespec* wait = nullptr;
  if (deadline) {
    const Nanos left = std::max(Nanos{0}, *deadline - Now());
    timeout.tv_sec = static_cast<time_t>(left.count() / 1'000'000'000);
    timeout.tv_nsec = static_cast<long>(left.count() % 1'000'000'000);
    wait = &timeout;
  }
  const int ready = ppoll(watched, watched[1].fd >= 0 ? 2 : 1, wait, nullptr);
  if (ready < 0) {
    if (errno == EINTR) {
      ActOnSignals();
      return;
    }
    throw TerminalGone("cannot wait on the terminal");
  }
  if (watched[1].revents != 0) ActOnSignals();
  if (watched[0].revents != 0) ReadKeyboard();
}

std::optional<KeyCode> Terminal::NextKey() {
  decoder_.Settle(Now());
  return decoder_.TakeKey();
}

std::optional<KeyCode> Terminal::TakeKey(Nanos maxWait) {
  const Nanos deadline = Now() + maxWait;
  for (bool first = true;; first = false) {
    if (auto key = NextKey()) return key;
    const Nanos now = Now();
    if (now >= deadline && !first) return std::nullopt;
    Nanos until = deadline;
    if (const auto settle = decoder_.SettleDeadline()) until = std::min(until, *settle);
    WaitForInput(std::max(now, until));
  }
}

KeyCode Terminal::WaitKey() {
  for (;;) {
    if (auto key = NextKey()) return *key;
    WaitForInput(decoder_.SettleDeadline());
  }
}

Nanos Terminal::Now() {
  return SteadyNow();
}

void Terminal::SleepUntil(Nanos deadline) {
  // The game holds still while its window is too small to be seen, so no
  // beat of a match is lost; keys and signals are still taken meanwhile.
  while (tooSmall_) WaitForInput(std::nullopt);
  while (Now() < deadline) WaitForInput(deadline);
}

void Terminal::HeedSignals() {
  // Only the notes are looked at: no system call, so a loop may ask often.
  if (SignalNoted()) ActOnSignals();
}

double Terminal::SecondsSinceMidnight() {
  return LocalSecondsSinceMidnight();
}

#include "platform/terminal/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/system/give_up_wait.h"
#include "platform/system/signal_wait.h"
#include "platform/system/steady_clock.h"

namespace {

bool CodesetIs(const char* name) {
  return strcasecmp(nl_langinfo(CODESET), name) == 0;
}
bool Utf8Locale() {
  return CodesetIs("UTF-8") || CodesetIs("UTF8");
}

constexpr int kGridRows = kScreenRows;
constexpr int kGridColumns = kScreenColumns;
// A window this low still shows everything the game draws (it never draws on row 25).
constexpr int kFewestRows = kScreenRows - 1;
// How long giving the terminal back may wait for it to take the last bytes.
constexpr Nanos kLeaveWait = std::chrono::milliseconds(100);
// How long a hung-up terminal's game waits for the hang-up signal itself.
constexpr Nanos kHangUpWait = std::chrono::milliseconds(50);
// Cancels an escape sequence that a frame given up half written left open.
constexpr char kCancel = '\x18';

SignalNotes Merged(SignalNotes a, const SignalNotes& b) {
  if (a.stop == 0) a.stop = b.stop;
  a.suspend = a.suspend || b.suspend;
  a.resume = a.resume || b.resume;
  a.resize = a.resize || b.resize;
  return a;
}
bool Any(const SignalNotes& n) {
  return n.stop != 0 || n.suspend || n.resume || n.resize;
}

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

bool NoColorWanted() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && *value != '\0';
}

Terminal::Terminal(GlyphSet glyphs)
    : Terminal(glyphs, TerminalOptions{STDIN_FILENO, STDOUT_FILENO, "", NoColorWanted()}) {}

Terminal::Terminal(GlyphSet glyphs, const TerminalOptions& options) : options_(options) {
  std::string type = options.type;
  if (type.empty()) {
    const char* fromEnvironment = std::getenv("TERM");
    type = fromEnvironment != nullptr ? fromEnvironment : "";
  }
  // Nothing of the terminal changes before its type is known to serve.
  TerminalProfile profile = ReadTerminalProfile(type, options.outputFd, glyphs, options.noColor);
  caps_ = profile.caps;
  composer_ = std::make_unique<FrameComposer>(caps_);
  sequences_ = profile.sequences;
  typeRows_ = profile.rows;
  typeColumns_ = profile.columns;
  haveFound_ = tcgetattr(options.inputFd, &found_) == 0;

  // Frames go out without blocking, so that a terminal whose output is stopped
  // (Ctrl+S) cannot hold the game deaf to signals. A description of our own
  // keeps the shell's standard output blocking, as it expects.
  if (const char* name = ttyname(options.outputFd)) {
    outputFd_ = open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    ownOutputFd_ = outputFd_ >= 0;
  }
  if (!ownOutputFd_) {
    outputFd_ = options.outputFd;
    const int flags = fcntl(outputFd_, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK) == 0 &&
        fcntl(outputFd_, F_SETFL, flags | O_NONBLOCK) == 0) {
      foundOutputFlags_ = flags;
    }
  }
  open_ = true;
  try {
    TakeOver();
  } catch (...) {
    Restore();
    throw;
  }
  if (haveFound_) ArmCrashRestore(options.outputFd, found_, LeaveBytes());
}

std::string Terminal::EnterBytes() const {
  return sequences_.enterScreen + sequences_.enableLineDrawing + sequences_.hideCursor;
}

std::string Terminal::LeaveBytes() const {
  std::string out;
  if (picture_.lineDrawingOn != 0) out += caps_.rmacs;
  out += caps_.sgr0 + sequences_.showCursor;
  // Without an alternate screen the game's screen is cleared, as the alternate
  // one would vanish: the shell goes on on a clean screen.
  out += sequences_.leaveScreen.empty() ? sequences_.clear : sequences_.leaveScreen;
  return out;
}

void Terminal::TakeOver() {
  gameModes_ = found_;
  // Keys at once and unechoed, Enter as the carriage return the PC gives;
  // Ctrl+C and Ctrl+Z still send their signals, Ctrl+S and Ctrl+Q still work.
  gameModes_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  gameModes_.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
  gameModes_.c_cc[VMIN] = 1;
  gameModes_.c_cc[VTIME] = 0;
  if (haveFound_) tcsetattr(options_.inputFd, TCSANOW, &gameModes_);
  std::string enter = EnterBytes();
  // A terminal that knows synchronized output says so; the answer comes in with
  // the keys, whenever it comes, and no frame waits for it.
  if (sequences_.syncBegin.empty()) enter += kSyncQuery;
  Redraw(enter);
}

Terminal::~Terminal() {
  Restore();
}

void Terminal::Restore() {
  if (!open_) return;
  open_ = false;
  DisarmCrashRestore();
  // Output stopped by Ctrl+S would hold the way out: it goes on again first.
  // TCOON undoes only a program's own stop; turning off the flow control
  // (IXON) restarts output that the player stopped, until the modes go back.
  tcflow(outputFd_, TCOON);
  termios flowing{};
  if (tcgetattr(options_.inputFd, &flowing) == 0 && (flowing.c_iflag & IXON) != 0) {
    flowing.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(options_.inputFd, TCSANOW, &flowing);
  }
  std::string out;
  if (cutWrite_) out = std::string(1, kCancel) + sequences_.syncEnd;
  out += LeaveBytes();
  std::size_t done = 0;
  WaitAtMost(
      kLeaveWait,
      [&] {
        if (done == out.size()) return true;
        const ssize_t n = write(outputFd_, out.data() + done, out.size() - done);
        if (n > 0) {
          done += static_cast<std::size_t>(n);
        } else if (!(n < 0 && (errno == EAGAIN || errno == EINTR))) {
          return true;  // the terminal is gone: nothing more can reach it
        }
        return done == out.size();
      },
      outputFd_, POLLOUT);
  if (haveFound_) tcsetattr(options_.inputFd, TCSANOW, &found_);
  if (ownOutputFd_) {
    close(outputFd_);
  } else if (foundOutputFlags_ >= 0) {
    fcntl(outputFd_, F_SETFL, foundOutputFlags_);
  }
}

std::string Terminal::LastLineBytes(std::string_view line) const {
  // The game's screen is gone either way (the alternate one left, or the normal
  // one cleared on the way out), with what standard error held written since.
  return std::string(line) + "\n";
}

void Terminal::Send(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(outputFd_, bytes.data() + done, bytes.size() - done);
    ++writes_;
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      // The terminal takes no more for now (its output may be stopped): wait
      // until it does, or a signal comes.
      const WaitResult waited = WaitForFileOrSignal(outputFd_, POLLOUT, std::nullopt);
      if (waited.signal || waited.interrupted) {
        laterNotes_ = Merged(laterNotes_, TakeSignalNotes());
        if (laterNotes_.stop != 0) {
          cutWrite_ = done > 0;
          const int stop = laterNotes_.stop;
          laterNotes_ = {};
          throw SignalStop(stop);
        }
      }
      continue;
    }
    cutWrite_ = done > 0;
    EndAfterHangUp();
  }
}

void Terminal::FitToWindow() {
  winsize size{};
  int rows = typeRows_ > 0 ? typeRows_ : kGridRows;
  int columns = typeColumns_ > 0 ? typeColumns_ : kGridColumns;
  if (ioctl(options_.outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    columns = size.ws_col;
  }
  windowRows_ = rows;
  windowColumns_ = columns;
  tooSmall_ = rows < kFewestRows || columns < kGridColumns;
}

std::string Terminal::BlankWindowBytes() {
  TerminalPicture& p = picture_;
  p = TerminalPicture{};
  p.windowRows = windowRows_;
  p.windowColumns = windowColumns_;
  p.top = std::max(0, (windowRows_ - kGridRows) / 2);
  p.left = std::max(0, (windowColumns_ - kGridColumns) / 2);
  p.shownRows = std::min(kGridRows, windowRows_);
  std::string out = ResetPen(p, caps_) + sequences_.clear;
  p.cursorRow = 0;
  p.cursorColumn = 0;
  // The grid's cells stay unknown: the frame writes each of them, blanks in the
  // colour around them, as a terminal that keeps colours on blanks shows them
  // the same way after every redraw.
  if (caps_.backColorErase || caps_.colors == TerminalColors::kNone) return out;
  // The clear left the terminal's own background: what lies outside the grid
  // is painted black here, the grid's cells by the frame.
  const auto paint = [&](int row, int column, int count) {
    if (caps_.lastCellScrolls && row == windowRows_ - 1 && column + count == windowColumns_)
      --count;
    if (count <= 0) return;
    out += composer_->Move(p.cursorRow, p.cursorColumn, row, column);
    out.append(static_cast<std::size_t>(count), ' ');
    p.cursorRow = row;
    p.cursorColumn = column + count >= windowColumns_ ? -1 : column + count;
    if (p.cursorColumn < 0) p.cursorRow = -1;
  };
  for (int row = 0; row < windowRows_; ++row) {
    if (tooSmall_ || row < p.top || row >= p.top + p.shownRows) {
      paint(row, 0, windowColumns_);
    } else {
      paint(row, 0, p.left);
      paint(row, p.left + kGridColumns, windowColumns_ - p.left - kGridColumns);
    }
  }
  return out;
}

std::string Terminal::SizeNoticeBytes() {
  const std::string lines[] = {
      "Brawlomatic needs a terminal of at least 80 x 24.",
      "This one is " + std::to_string(windowColumns_) + " x " + std::to_string(windowRows_) + ".",
      "Enlarge the window, or press Ctrl+C to quit.",
  };
  const int first = std::max(0, windowRows_ / 2 - 1);
  std::string out;
  for (int i = 0; i < 3 && first + i < windowRows_; ++i) {
    const int length = static_cast<int>(lines[i].size());
    const int column = std::max(0, (windowColumns_ - length) / 2);
    int shown = std::min(length, windowColumns_ - column);
    if (caps_.lastCellScrolls && first + i == windowRows_ - 1 && column + shown == windowColumns_) {
      --shown;
    }
    out += composer_->Move(-1, -1, first + i, column);
    out += lines[i].substr(0, static_cast<std::size_t>(std::max(0, shown)));
  }
  picture_.cursorRow = -1;
  picture_.cursorColumn = -1;
  return out;
}

void Terminal::Redraw(std::string_view prefix) {
  FitToWindow();
  std::string out(prefix);
  out += BlankWindowBytes();
  if (tooSmall_) {
    out += SizeNoticeBytes();
  } else if (haveFrame_) {
    out += composer_->Compose(picture_, shown_);
  }
  if (!sequences_.syncBegin.empty()) out = sequences_.syncBegin + out + sequences_.syncEnd;
  Send(out);
}

void Terminal::Present(const TextScreen& screen) {
  shown_ = screen;
  haveFrame_ = true;
  if (!open_ || tooSmall_) return;
  const std::string_view frame = composer_->Compose(picture_, screen);
  if (frame.empty()) return;
  // Synchronized output only where the terminal could show the frame half
  // drawn: the marks would double the bytes of a frame of one run of cells.
  if (sequences_.syncBegin.empty() || !composer_->SeenHalfDrawn()) {
    Send(frame);
    return;
  }
  framed_.assign(sequences_.syncBegin);
  framed_ += frame;
  framed_ += sequences_.syncEnd;
  Send(framed_);
}

void Terminal::ReadKeyboard() {
  char bytes[512];
  const ssize_t count = read(options_.inputFd, bytes, sizeof bytes);
  if (count > 0) {
    decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)), Now());
    for (const auto& [mode, value] : decoder_.TakeModeReports()) {
      // 1 or 2: the terminal knows the mode (set or not); 3: always set.
      if (mode == 2026 && value >= 1 && value <= 3 && sequences_.syncBegin.empty()) {
        sequences_.syncBegin = kSyncBegin;
        sequences_.syncEnd = kSyncEnd;
      }
    }
    return;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // End of input or an error: the terminal hung up. Waiting on would spin.
  EndAfterHangUp();
}

void Terminal::EndAfterHangUp() {
  // The kernel marks the terminal hung up a moment before it sends the hang-up
  // (and a SIGCONT) to the game: the game ends as that signal asks, once it
  // has come, and only a game that ignores hang-ups ends for the terminal alone.
  const Nanos giveUp = SteadyNow() + kHangUpWait;
  for (;;) {
    laterNotes_ = Merged(laterNotes_, TakeSignalNotes());
    if (laterNotes_.stop != 0 || SteadyNow() >= giveUp) break;
    WaitForFileOrSignal(-1, 0, giveUp);
  }
  if (laterNotes_.stop != 0) {
    const int stop = laterNotes_.stop;
    laterNotes_ = {};
    throw SignalStop(stop);
  }
  throw TerminalGone("the terminal went away");
}

void Terminal::ActOnSignals() {
  const SignalNotes notes = Merged(laterNotes_, TakeSignalNotes());
  laterNotes_ = {};
  if (notes.stop != 0) throw SignalStop(notes.stop);
  if (!open_) return;
  if (notes.suspend) {
    Suspend();
  } else if (notes.resume) {
    Resume();
  } else if (notes.resize) {
    Redraw();
  }
}

void Terminal::Suspend() {
  Send(LeaveBytes());
  if (haveFound_) tcsetattr(options_.inputFd, TCSANOW, &found_);
  SuspendSelf();
  // Continued: the resume note this brings is carried out here, once.
  SignalNotes notes = TakeSignalNotes();
  notes.resume = false;
  laterNotes_ = Merged(laterNotes_, notes);
  Resume();
}

void Terminal::Resume() {
  // The shell may have changed the modes meanwhile, and shown the cursor.
  if (haveFound_) tcsetattr(options_.inputFd, TCSANOW, &gameModes_);
  Redraw(EnterBytes());
}

void Terminal::WaitForInput(std::optional<Nanos> deadline) {
  if (Any(laterNotes_)) {
    ActOnSignals();
    return;
  }
  WaitResult waited;
  try {
    waited = WaitForFileOrSignal(options_.inputFd, POLLIN, deadline);
  } catch (const std::system_error&) {
    throw TerminalGone("cannot wait on the terminal");
  }
  if (waited.signal || waited.interrupted) ActOnSignals();
  if (waited.ready) ReadKeyboard();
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
  if (SignalNoted() || Any(laterNotes_)) ActOnSignals();
}

double Terminal::SecondsSinceMidnight() {
  return LocalSecondsSinceMidnight();
}

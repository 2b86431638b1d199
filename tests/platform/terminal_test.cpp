// The terminal adapter on a pseudo-terminal: one write per frame, the hold
// while the window is too small, the cursor hidden again after a resume,
// synchronized output only for a terminal that answers for it, the modes given back.
#include "platform/terminal/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "console/cp437.h"
#include "platform/system/signal_notes.h"

using namespace std::chrono_literals;

namespace {

class TerminalOnPty : public testing::Test {
 protected:
  void SetUp() override {
    InstallSignalNotes();
    TakeSignalNotes();
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    Resize(25, 80);
  }
  void TearDown() override {
    close(master_);
    close(slave_);
  }

  void Resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(slave_, TIOCSWINSZ, &size);
  }

  TerminalOptions Options() const {
    return TerminalOptions{slave_, slave_, "xterm-256color", false};
  }

  // What the game wrote since the last call.
  std::string Output() {
    std::string out;
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }

  int master_ = -1;
  int slave_ = -1;
};

TextScreen Frame(std::string_view text) {
  TextScreen screen;
  screen.MoveCursor(12, 30);
  screen.ChangeColor(14);
  screen.Write(text);
  return screen;
}

TEST_F(TerminalOnPty, EachFrameGoesOutInOneWrite) {
  Terminal terminal(GlyphSet::kUnicode, Options());
  Output();
  const long before = terminal.Writes();
  terminal.Present(Frame("Gusk"_cp));
  EXPECT_EQ(terminal.Writes() - before, 1);
  EXPECT_NE(Output().find("Gusk"), std::string::npos);
  terminal.Present(Frame("Gusk"_cp));
  EXPECT_EQ(terminal.Writes() - before, 1) << "an unchanged frame sends nothing";
}

TEST_F(TerminalOnPty, AWaitHoldsWhileTheWindowIsTooSmall) {
  Resize(20, 60);
  Terminal terminal(GlyphSet::kUnicode, Options());
  terminal.Present(Frame("Gusk"_cp));
  EXPECT_NE(Output().find("needs a terminal of at least 80 x 24"), std::string::npos);

  std::atomic<bool> returned{false};
  std::thread wait([&] {
    try {
      terminal.SleepUntil(terminal.Now() + 1ms);
    } catch (const SignalStop&) {
      // Only the test's own way out, should the wait never end.
    }
    returned = true;
  });
  // Far past the deadline, the wait still holds: no beat is played unseen.
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(returned) << "the wait returned while the window was too small";
  const bool heldUntilResize = !returned;
  Resize(25, 80);
  raise(SIGWINCH);
  for (int i = 0; i < 500 && !returned; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(returned) << "the wait did not end once the window was large enough";
  if (!returned) raise(SIGTERM);
  wait.join();
  if (heldUntilResize) {
    EXPECT_NE(Output().find("Gusk"), std::string::npos) << "the frame is redrawn";
  }
}

TEST_F(TerminalOnPty, AResumeHidesTheCursorAgain) {
  Terminal terminal(GlyphSet::kUnicode, Options());
  terminal.Present(Frame("Gusk"_cp));
  EXPECT_NE(Output().find("\x1b[?25l"), std::string::npos);
  // Back from a suspension (fg): the shell had shown the cursor.
  raise(SIGCONT);
  terminal.HeedSignals();
  const std::string redraw = Output();
  EXPECT_NE(redraw.find("\x1b[?25l"), std::string::npos) << "the cursor is not hidden after fg";
  EXPECT_NE(redraw.find("Gusk"), std::string::npos) << "the frame is not redrawn after fg";
}

TEST_F(TerminalOnPty, SynchronizedOutputOnlyForATerminalThatAnswersForIt) {
  Terminal terminal(GlyphSet::kUnicode, Options());
  const std::string start = Output();
  EXPECT_NE(start.find("\x1b[?2026$p"), std::string::npos) << "the terminal is asked at start";
  // A frame in two places, which could be seen half drawn, goes bare while no answer came.
  TextScreen unanswered = Frame("Gusk"_cp);
  unanswered.MoveCursor(5, 9);
  unanswered.Write("Pob"_cp);
  terminal.Present(unanswered);
  const std::string bare = Output();
  EXPECT_NE(bare.find("Pob"), std::string::npos);
  EXPECT_EQ(bare.find("\x1b[?2026h"), std::string::npos) << "no answer, no wrapping";

  // The answer comes in with the keys: it is no key, and frames are wrapped from then on.
  const std::string answer = "\x1b[?2026;2$yq";
  ASSERT_EQ(write(master_, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
  EXPECT_EQ(terminal.TakeKey(500ms), KeyCode("q"));
  TextScreen twoPlaces = Frame("Zed"_cp);
  twoPlaces.MoveCursor(3, 5);
  twoPlaces.Write("Gusk"_cp);
  terminal.Present(twoPlaces);
  const std::string frame = Output();
  EXPECT_EQ(frame.find("\x1b[?2026h"), 0u);
  EXPECT_EQ(frame.rfind("\x1b[?2026l"), frame.size() - 8);

  // A frame of one run of cells cannot be seen half drawn: it goes without the marks.
  twoPlaces.MoveCursor(12, 30);
  twoPlaces.Write("Ana"_cp);
  terminal.Present(twoPlaces);
  const std::string oneRun = Output();
  EXPECT_NE(oneRun.find("Ana"), std::string::npos);
  EXPECT_EQ(oneRun.find("\x1b[?2026"), std::string::npos);
}

TEST_F(TerminalOnPty, RestoreGivesTheModesBack) {
  termios before{};
  ASSERT_EQ(tcgetattr(slave_, &before), 0);
  {
    Terminal terminal(GlyphSet::kUnicode, Options());
    termios during{};
    tcgetattr(slave_, &during);
    EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u) << "keys come at once, unechoed";
    terminal.Present(Frame("Gusk"_cp));
  }
  termios after{};
  ASSERT_EQ(tcgetattr(slave_, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  const std::string out = Output();
  EXPECT_NE(out.find("\x1b[?25h"), std::string::npos) << "the cursor is shown again";
  EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos) << "the normal screen is back";
}

}  // namespace

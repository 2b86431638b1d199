// Standard error while the game owns the terminal: held, never shown on the
// game's screen, and written out afterwards, also when the game crashes.
#include "platform/system/quiet_stderr.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/system/signal_notes.h"

namespace {
// Standard error sent to a file for the test's length, as the terminal would
// receive it.
class StderrToFile {
 public:
  StderrToFile() {
    path_ = std::filesystem::temp_directory_path() /
            ("brawl_stderr_" + std::to_string(::getpid()) + ".txt");
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    dup2(fd, STDERR_FILENO);
    close(fd);
  }
  ~StderrToFile() {
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    std::filesystem::remove(path_);
  }
  std::string Text() const {
    std::ifstream file(path_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path path_;
  int saved_ = -1;
};

void Say(const std::string& text) {
  ASSERT_EQ(write(STDERR_FILENO, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}
}  // namespace

TEST(QuietStderr, HoldsEverythingAndWritesItOutAfterwardsLessTheSoundChatter) {
  const StderrToFile terminal;
  QuietStderr quiet;
  Say("ALSA lib confmisc.c:767:(parse_card) cannot find card '0'\n");
  Say("AddressSanitizer: a report\n");
  std::fputs("a library's message through stdio\n", stderr);
  Say("jack server is not running or cannot be started\n");
  Say("Cannot connect to server socket err = No such file or directory\n");
  Say("a last line without its line end");
  EXPECT_EQ(terminal.Text(), "");  // nothing on the game's screen meanwhile
  quiet.Restore();
  EXPECT_EQ(terminal.Text(),
            "AddressSanitizer: a report\na library's message through stdio\na last line without "
            "its line end");
  quiet.Restore();  // a second time gives nothing again
  Say("\nafter\n");
  EXPECT_EQ(terminal.Text(),
            "AddressSanitizer: a report\na library's message through stdio\na last line without "
            "its line end\nafter\n");
}

TEST(QuietStderr, AnInnerOneLeavesTheHoldingToTheOuterOne) {
  const StderrToFile terminal;
  {
    QuietStderr outer;
    {
      const QuietStderr inner;  // the sound opening while the game runs
      Say("while the sound opens\n");
    }
    Say("after it\n");
    EXPECT_EQ(terminal.Text(), "");
  }
  EXPECT_EQ(terminal.Text(), "while the sound opens\nafter it\n");
}

TEST(QuietStderr, ACrashWritesOutWhatWasHeld) {
  const StderrToFile terminal;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstallSignalNotes();
    const QuietStderr quiet;
    Say("said before the crash\n");
    std::raise(SIGSEGV);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A sanitizer build ends the child its own way; either way it did not go on.
  EXPECT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) != 0);
  EXPECT_EQ(terminal.Text().rfind("said before the crash\n", 0), 0u) << terminal.Text();
}

#if defined(__SANITIZE_ADDRESS__)
#define BRAWL_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRAWL_TEST_ASAN 1
#endif
#endif
#if BRAWL_TEST_ASAN
// The sanitizer writes its report to the held standard error and then ends
// the program through its death callback, which must give the report back.
TEST(QuietStderr, ASanitizersReportIsWrittenOutAtItsEnd) {
  const StderrToFile terminal;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstallSignalNotes();
    const QuietStderr quiet;
    Say("said before the fault\n");
    int* volatile lost = new int[4];
    delete[] lost;
    lost[1] = 7;
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string text = terminal.Text();
  EXPECT_EQ(text.rfind("said before the fault\n", 0), 0u) << text;
  EXPECT_NE(text.find("AddressSanitizer: heap-use-after-free"), std::string::npos) << text;
}
#endif

TEST(QuietStderr, KnowsTheSoundAndDisplayChatterAndNothingElse) {
  EXPECT_TRUE(IsLibraryNoise("ALSA lib pcm.c:2664:(snd_pcm_open_noupdate) Unknown PCM\n"));
  EXPECT_FALSE(IsLibraryNoise("brawlomatic: ALSA lib\n"));
  EXPECT_FALSE(IsLibraryNoise("==1234==ERROR: AddressSanitizer: heap-use-after-free\n"));
  EXPECT_FALSE(IsLibraryNoise("\n"));
  EXPECT_TRUE(IsLibraryNoise("error: XDG_RUNTIME_DIR is invalid or not set in the environment.\n"));
  EXPECT_FALSE(IsLibraryNoise("brawlomatic: cannot open the display :2000\n"));
  EXPECT_TRUE(IsLibraryNoise("CRITICAL: You are using the SDL disk i/o audio driver!\n"));
  EXPECT_FALSE(IsLibraryNoise("CRITICAL: out of memory\n"));
}

/*
 * Turns signals into flags that the game collects when it is ready, and puts the terminal back
 * when the program crashes. NoteSignal sets a flag and writes a byte to a pipe, which wakes a poll
 * on SignalWakeFd; TakeSignalNotes then empties the pipe and clears the flags. The crash handler
 * works apart from this, on settings and reset bytes that ArmCrashRestore stored beforehand.
 */
#include "platform/signal_notes.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>

namespace {

int wakeRead = -1;
int wakeWrite = -1;
std::atomic<int> stopSignal{0};
std::atomic<bool> suspendNoted{false};
std::atomic<bool> resumeNoted{false};
std::atomic<bool> resizeNoted{false};
// A handler can interrupt code that holds a lock, so an atomic built on one could deadlock there.
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction beforeCrashHandler[NSIG];
volatile std::sig_atomic_t crashArmed = 0;
int crashFd = -1;
termios crashSettings{};
char crashReset[256];
std::size_t crashResetLength = 0;
volatile std::sig_atomic_t crashStderr = -1;

void RestoreOnCrash(int signal, siginfo_t* info, void*) {
  if (crashArmed) {
    tcsetattr(crashFd, TCSANOW, &crashSettings);
    [[maybe_unused]] const auto written = write(crashFd, crashReset, crashResetLength);
  }
  if (crashStderr >= 0) dup2(crashStderr, STDERR_FILENO);
  // The earlier handler must be back before the signal comes again, or this one would run over and
  // over.
  sigaction(signal, &beforeCrashHandler[signal], nullptr);
  // A fault happens again when this handler returns, now to the handler from
  // before; a signal that was sent is sent once more for it.
  if (info == nullptr || info->si_code <= 0) raise(signal);
}

void NoteSignal(int signal) {
  // The write below may change errno, which the interrupted code could be about to read.
  const int savedErrno = errno;
  if (signal == SIGTSTP) {
    suspendNoted = true;
  } else if (signal == SIGCONT) {
    resumeNoted = true;
  } else if (signal == SIGWINCH) {
    resizeNoted = true;
  } else {
    int none = 0;
    stopSignal.compare_exchange_strong(none, signal);  // the first stop counts
  }
  const char wake = 1;
  // On a full pipe this fails without blocking, and no wake is lost: the unread bytes already wake
  // the poll.
  [[maybe_unused]] const auto written = write(wakeWrite, &wake, 1);
  errno = savedErrno;
}

void Catch(int signal, bool keepIgnored) {
  struct sigaction old {};
  sigaction(signal, nullptr, &old);
  // A signal ignored from the start, such as SIGHUP under nohup, stays ignored.
  if (keepIgnored && old.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

void Default(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace

SignalStop::SignalStop(int signal)
    : std::runtime_error("stopped by signal " + std::to_string(signal)), signal(signal) {}

void InstallSignalNotes() {
  if (wakeRead < 0) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
      throw std::runtime_error("cannot create the signal pipe");
    }
    wakeRead = fds[0];
    wakeWrite = fds[1];
  }
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) Catch(signal, true);
  for (const int signal : {SIGCONT, SIGWINCH}) Catch(signal, false);
  // A second pass would save RestoreOnCrash as its own predecessor, and a crash would no longer
  // reach the earlier handler.
  static bool crashHandlersIn = false;
  for (const int signal : kCrashSignals) {
    if (crashHandlersIn) break;
    struct sigaction action {};
    action.sa_sigaction = RestoreOnCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    sigaction(signal, &action, &beforeCrashHandler[signal]);
  }
  crashHandlersIn = true;
}

int SignalWakeFd() {
  return wakeRead;
}

SignalNotes TakeSignalNotes() {
  char drain[64];
  // Emptied before the flags are taken: a signal landing in between leaves its byte in the pipe,
  // at worst an extra wake. The other order could swallow the wake of a flag not yet collected.
  while (wakeRead >= 0 && read(wakeRead, drain, sizeof drain) > 0) {
  }
  SignalNotes notes;
  notes.stop = stopSignal.exchange(0);
  notes.suspend = suspendNoted.exchange(false);
  notes.resume = resumeNoted.exchange(false);
  notes.resize = resizeNoted.exchange(false);
  return notes;
}

int PendingStopSignal() {
  return stopSignal.load();
}

void SuspendSelf() {
  // With NoteSignal still in place, the raise would only set a flag and the process would run on.
  Default(SIGTSTP);
  raise(SIGTSTP);  // the program stops here until it is continued
  Catch(SIGTSTP, false);
}

int EndBySignal(int signal) {
  Default(signal);
  raise(signal);
  // Reached only if the signal did not end the process; by the shell's convention SIGTERM (15)
  // gives 143.
  return 128 + signal;
}

void ArmCrashRestore(int terminalFd, const termios& settings, std::string_view resetBytes) {
  crashArmed = 0;
  crashFd = terminalFd;
  crashSettings = settings;
  crashResetLength = std::min(resetBytes.size(), sizeof crashReset);
  std::copy_n(resetBytes.data(), crashResetLength, crashReset);
  crashArmed = 1;
}

void DisarmCrashRestore() {
  crashArmed = 0;
}

void SetCrashStderr(int fd) {
  crashStderr = fd;
}

/*
 * Signal handlers record what came in atomic flags and write a byte to a pipe, so a wait watching
 * that pipe wakes and ordinary code collects the notes with TakeSignalNotes. InstallSignalNotes
 * must run first, since it makes the pipe the handlers write to. Crashes take another path: their
 * handler acts at once, using the terminal settings and descriptors stored beforehand by
 * ArmCrashRestore and SetCrashStderr, then hands the signal to whatever handled it before.
 */
#include "platform/system/signal_notes.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define BRAWL_SANITIZER_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRAWL_SANITIZER_BUILD 1
#endif
#endif
#if BRAWL_SANITIZER_BUILD
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

int wakeRead = -1;
int wakeWrite = -1;
std::atomic<int> stopSignal{0};
std::atomic<bool> suspendNoted{false};
std::atomic<bool> resumeNoted{false};
std::atomic<bool> resizeNoted{false};
// A handler may interrupt the very thread that is using a flag; an atomic built on a lock could
// then wait forever for itself.
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// Every signal whose default action ends the program, but for the crashes
// below and SIGKILL: each is a stop, so the terminal is given back first.
constexpr int kStopSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGXCPU, SIGALRM,
                                SIGUSR1, SIGUSR2, SIGVTALRM, SIGPWR,  SIGPROF, SIGIO};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction beforeCrashHandler[NSIG];
volatile std::sig_atomic_t crashArmed = 0;
int crashFd = -1;
termios crashSettings{};
// A fixed copy, because a crash handler can neither allocate nor rely on the caller's bytes still
// being there.
char crashReset[256];
std::size_t crashResetLength = 0;
volatile std::sig_atomic_t crashStderr = -1;
volatile std::sig_atomic_t crashHeld = -1;

// Only async-signal-safe calls: this runs inside a crash handler, or a
// sanitizer's end, with the program in any state.
void GiveBackAfterCrash() {
  if (crashArmed) {
    // Disarmed before the restore, so a second crash during it, or a later call, does not repeat
    // it.
    crashArmed = 0;
    tcsetattr(crashFd, TCSANOW, &crashSettings);
    [[maybe_unused]] const auto written = write(crashFd, crashReset, crashResetLength);
  }
  const int real = crashStderr;
  const int held = crashHeld;
  // Cleared before the copying for the same reason: the held text is written out by one pass.
  crashStderr = -1;
  crashHeld = -1;
  if (real < 0) return;
  if (held >= 0) {
    char buffer[4096];
    off_t offset = 0;
    ssize_t count = 0;
    while ((count = pread(held, buffer, sizeof buffer, offset)) > 0) {
      offset += count;
      for (ssize_t done = 0; done < count;) {
        const ssize_t step = write(real, buffer + done, static_cast<std::size_t>(count - done));
        if (step <= 0) break;
        done += step;
      }
    }
  }
  dup2(real, STDERR_FILENO);
}

void RestoreOnCrash(int signal, siginfo_t* info, void*) {
  GiveBackAfterCrash();
  sigaction(signal, &beforeCrashHandler[signal], nullptr);
  // A fault happens again when this handler returns, now to the handler from
  // before; a signal that was sent is sent once more for it.
  if (info == nullptr || info->si_code <= 0) raise(signal);
}

void NoteSignal(int signal) {
  // The interrupted code may be about to read errno, which the write below can change.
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
  // The flag is set before this byte, so a woken reader finds it. The pipe does not block: when it
  // is full the byte is dropped, but the pipe is readable already and the wake-up is not lost.
  [[maybe_unused]] const auto written = write(wakeWrite, &wake, 1);
  errno = savedErrno;
}

void Catch(int signal, bool keepIgnored) {
  struct sigaction old {};
  sigaction(signal, nullptr, &old);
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
  // A blocked signal would stay pending when raised instead of taking its default action.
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
  for (const int signal : kStopSignals) Catch(signal, true);
  Catch(SIGTSTP, true);
  IgnoreWriteSignals();
  for (const int signal : {SIGCONT, SIGWINCH}) Catch(signal, false);
  static bool crashHandlersIn = false;
  for (const int signal : kCrashSignals) {
    // On a second call the current handler is RestoreOnCrash itself; saving it as the earlier one
    // would make a crash return to it endlessly.
    if (crashHandlersIn) break;
    struct sigaction action {};
    action.sa_sigaction = RestoreOnCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    sigaction(signal, &action, &beforeCrashHandler[signal]);
  }
  crashHandlersIn = true;
#if BRAWL_SANITIZER_BUILD
  // The sanitizer has written its report (held with standard error) and is
  // about to end the program: the terminal first, then the report.
  __sanitizer_set_death_callback(&GiveBackAfterCrash);
#endif
}

void IgnoreWriteSignals() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGPIPE, SIGXFSZ}) sigaction(signal, &action, nullptr);
}

int SignalWakeFd() {
  return wakeRead;
}

bool SignalNoted() {
  return stopSignal.load() != 0 || suspendNoted.load() || resumeNoted.load() || resizeNoted.load();
}

SignalNotes TakeSignalNotes() {
  char drain[64];
  // Drained before the flags are taken: a signal arriving in between leaves its byte, at worst one
  // needless wake-up. The other way round, its byte could be swallowed while its flag stayed set,
  // with nothing to wake the wait.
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
  Default(SIGTSTP);
  raise(SIGTSTP);  // the program stops here until it is continued
  Catch(SIGTSTP, false);
}

int EndBySignal(int signal) {
  Default(signal);
  raise(signal);
  // The shell's convention, for example 130 for SIGINT, which is 2.
  return 128 + signal;
}

void ArmCrashRestore(int terminalFd, const termios& settings, std::string_view resetBytes) {
  // Disarmed while the fields change, so a crash midway does not use half-written settings.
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

void SetCrashStderr(int realFd, int heldFd) {
  // With -1 here the crash path leaves standard error alone, so it never pairs a new descriptor
  // with an old one.
  crashStderr = -1;
  crashHeld = heldFd;
  crashStderr = realFd;
}

// Signals as notes: the handlers only record that a signal came and wake the
// terminal's wait through a pipe; the terminal acts on them in ordinary code
// at its next wait (stop, suspend, redraw).
#pragma once

#include <termios.h>

#include <stdexcept>
#include <string_view>

// The game was told to stop by a signal (Ctrl+C, kill, a hang-up). main
// restores the terminal, then ends the program the way the signal would have.
class SignalStop : public std::runtime_error {
 public:
  explicit SignalStop(int signal);
  int signal;
};

struct SignalNotes {
  // SIGINT, SIGTERM, SIGHUP, SIGQUIT, or another signal that would end the
  // program (SIGXCPU, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPWR, SIGPROF,
  // SIGIO); 0 when none came
  int stop = 0;
  bool suspend = false;  // SIGTSTP: Ctrl+Z
  bool resume = false;   // SIGCONT: back from a suspension
  bool resize = false;   // SIGWINCH
};

// Installs the handlers, before the terminal or the window is opened, so that
// a signal that comes while either takes over is only noted like any other.
// A stop signal the program was started with ignored stays ignored. SIGPIPE
// and SIGXFSZ are ignored (IgnoreWriteSignals).
void InstallSignalNotes();
// A write to a pipe nobody reads, or past the file size limit (ulimit -f),
// fails with its error (EPIPE, EFBIG) instead of ending the program, so that
// the game reports it once the terminal is given back.
void IgnoreWriteSignals();
// Readable while notes wait; the terminal watches it together with the keyboard.
int SignalWakeFd();
// Whether a note waits, without taking it (safe to ask at any rate).
bool SignalNoted();
// Takes the notes that came since the last call.
SignalNotes TakeSignalNotes();
// The stop signal noted and not yet taken, or 0: a write that cannot finish
// looks here without taking the other notes.
int PendingStopSignal();
// Stops the program as Ctrl+Z would; the terminal must be restored first.
// Returns once the program is continued.
void SuspendSelf();
// Ends the program by the signal's own default action (so a shell sees what
// happened); returns the exit status 128 + signal should that not end it.
int EndBySignal(int signal);

// A crash (a fault, abort) must not leave the terminal in the game's modes
// either. While armed, the crash handler puts back the terminal's settings,
// writes the bytes that leave the game's screen and standard error, then lets
// the crash take its course (a core dump, or a sanitizer's report). In a
// sanitizer build the sanitizer's death callback does the same before it ends
// the program.
void ArmCrashRestore(int terminalFd, const termios& settings, std::string_view resetBytes);
void DisarmCrashRestore();
// While standard error is held (QuietStderr): where it really goes, and the
// file that holds what was written meanwhile; -1, -1 when it is not held. A
// crash, or a sanitizer's end in a sanitizer build, writes the held text out
// and gives standard error back, after the terminal, so its report is seen.
void SetCrashStderr(int realFd, int heldFd);

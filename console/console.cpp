#include "console/console.h"

#include <algorithm>
#include <chrono>
#include <cmath>

void ClearScreen(Console& con) {
  con.screen.Clear();
}
void SetCursor(Console& con, int row, int column) {
  con.screen.MoveCursor(row, column);
}
void SetColor(Console& con, int color) {
  con.screen.ChangeColor(color);
}
void PrintText(Console& con, std::string_view text) {
  con.screen.Write(text);
}

void PrintLine(Console& con, std::string_view text) {
  con.screen.Write(text);
  con.screen.EndLine();
}

void PrintNumberLine(Console& con, float value) {
  PrintLine(con, FormatNumber(value));
}

namespace {
// How long a poll may wait when the screen has not changed since the last one:
// the game then wakes once a second at most while nobody types.
constexpr Nanos kPollIdleLong = std::chrono::seconds(1);
// A wait that starts this soon after the last one ended continues its beat.
constexpr Nanos kBeatSlack = std::chrono::milliseconds(20);
}  // namespace

void FoldWaits(Console& con, bool audible) {
  con.foldWaits = true;
  con.audible = audible;
}

namespace {
// Makes the wait that is owed, if any: the machine sleeps until its deadline.
void MakeOwedWait(Console& con) {
  if (con.owedDeadline.count() < 0) return;
  const Nanos deadline = con.owedDeadline;
  con.owedDeadline = Nanos{-1};
  con.owedByPoll = false;
  con.clock.SleepUntil(deadline);
}

// Hands the screen to the display. With waits folded, a screen whose cells are
// those shown (no display shows the cursor or the colour) is not handed again,
// as the display keeps what it shows, and one that differs is shown only once
// the owed wait is made.
void Show(Console& con) {
  if (!con.foldWaits) {
    con.display.Present(con.screen);
    return;
  }
  if (con.shownAny && con.screen.SameCells(con.shownScreen)) return;
  MakeOwedWait(con);
  con.display.Present(con.screen);
  con.shownScreen = con.screen;
  con.shownAny = true;
}

// The time on the clock, with an owed wait counted as made.
Nanos NowAfterOwedWait(Console& con) {
  const Nanos now = con.clock.Now();
  return std::max(now, con.owedDeadline);
}
}  // namespace

KeyCode PollKey(Console& con) {
  Show(con);
  const bool idle = con.polledBefore && con.screen == con.lastPolledScreen;
  // An idle poll waits for a key as long as it takes: the short poll before
  // it, which found none, owes nothing that would show.
  if (idle && con.owedByPoll) {
    con.owedDeadline = Nanos{-1};
    con.owedByPoll = false;
  }
  MakeOwedWait(con);
  con.lastDeadline = Nanos{-1};
  con.lastPolledScreen = con.screen;
  con.polledBefore = true;
  if (idle) return con.keys.TakeKeyWhenIdle(kPollIdleLong).value_or(kNoKey);
  if (con.foldWaits) {
    // The short poll of a screen just changed: a look for a waiting key, and
    // the rest of the poll owed, so that it is waited only if the pass after
    // it shows something (the selection and help loops' passes without a key
    // show nothing, and their next poll is an idle one).
    if (std::optional<KeyCode> key = con.keys.TakeKey(Nanos{0})) return *key;
    con.owedDeadline = con.clock.Now() + kShortPoll;
    con.owedByPoll = true;
    return kNoKey;
  }
  return con.keys.TakeKey(kShortPoll).value_or(kNoKey);
}

std::string ReadKeys(Console& con, int n) {
  Show(con);
  MakeOwedWait(con);
  con.lastDeadline = Nanos{-1};
  std::string chars;
  for (int i = 0; i < n; ++i) {
    const KeyCode key = con.keys.WaitKey();
    chars += key.empty() ? '\0' : key[0];
  }
  return chars;
}

namespace {
// Waits `span`, counted from the end of the last wait when the game has only
// drawn since then, so that drawing time does not stretch an animation.
void WaitSpan(Console& con, Nanos span) {
  const Nanos now = NowAfterOwedWait(con);
  Nanos start = now;
  if (con.lastDeadline.count() >= 0 && now >= con.lastDeadline &&
      now - con.lastDeadline < kBeatSlack) {
    start = con.lastDeadline;
  }
  const Nanos deadline = start + span;
  if (deadline > now) {
    if (con.foldWaits) {
      con.owedDeadline = deadline;
      con.owedByPoll = false;
    } else {
      con.clock.SleepUntil(deadline);
    }
  }
  con.lastDeadline = deadline;
}
}  // namespace

void HeedSignals(Console& con) {
  con.clock.HeedSignals();
}

void ShowScreen(Console& con) {
  // The last frame: no wait follows to make one that is owed.
  MakeOwedWait(con);
  Show(con);
}

void PresentAndWait(Console& con, Nanos span) {
  Show(con);
  WaitSpan(con, span);
}

void PlayTones(Console& con, std::string_view tones) {
  Show(con);
  for (const Note& note : ParseToneString(tones, con.tones)) {
    if (con.audible) MakeOwedWait(con);
    con.audio.Play(note);
    WaitSpan(con, note.sounding + note.silent);
  }
}

float NextRandom(Console& con) {
  return con.random.Next();
}

int NextRandomBelow(Console& con, int count) {
  return static_cast<int>(std::floor(NextRandom(con) * static_cast<float>(count)));
}

void ReseedFromClock(Console& con) {
  // An owed wait counts as made: the time of day is the one it would end at.
  const Nanos owed = NowAfterOwedWait(con) - con.clock.Now();
  con.random.Reseed(con.clock.SecondsSinceMidnight() + static_cast<double>(owed.count()) / 1e9);
}

bool KeyTypedWithin(Console& con, Nanos span, const KeyCode& key) {
  Show(con);
  MakeOwedWait(con);
  con.lastDeadline = Nanos{-1};
  const Nanos end = con.clock.Now() + span;
  for (;;) {
    const Nanos now = con.clock.Now();
    const std::optional<KeyCode> typed = con.keys.TakeKey(std::max(Nanos{0}, end - now));
    if (typed == key) return true;
    if (!typed && con.clock.Now() >= end) return false;
  }
}

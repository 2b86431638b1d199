/*
 * Plays a game from a scripted queue of keys in real time and discards its frames and notes.
 * TakeKey and WaitKey pop the same queue from the front and differ once it is empty: the first
 * waits and gives nothing, the second throws. A stop signal leaves the waits and HeedSignals as a
 * SignalStop exception.
 */
#include "platform/system/null_backend.h"

#include <stdexcept>
#include <utility>

#include "platform/system/signal_notes.h"
#include "platform/system/signal_wait.h"
#include "platform/system/steady_clock.h"

NullBackend::NullBackend(std::deque<KeyCode> keys) : keys_(std::move(keys)) {}

void NullBackend::Present(const TextScreen&) {}

std::optional<KeyCode> NullBackend::TakeKey(Nanos maxWait) {
  if (!keys_.empty()) {
    KeyCode key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }
  Wait(Now() + maxWait);
  return std::nullopt;
}

KeyCode NullBackend::WaitKey() {
  if (keys_.empty()) throw std::runtime_error("the headless game ran out of keys");
  KeyCode key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

Nanos NullBackend::Now() {
  return SteadyNow();
}

void NullBackend::Wait(Nanos deadline) {
  // The wait below can end early for a signal, so the clock is asked again: a resize note is taken
  // and dropped, and the wait goes on.
  while (Now() < deadline) {
    const WaitResult waited = WaitForFileOrSignal(-1, 0, deadline);
    if (waited.signal || waited.interrupted) {
      const SignalNotes notes = TakeSignalNotes();
      if (notes.stop != 0) throw SignalStop(notes.stop);
    }
  }
}

void NullBackend::SleepUntil(Nanos deadline) {
  Wait(deadline);
}

void NullBackend::HeedSignals() {
  if (!SignalNoted()) return;
  const SignalNotes notes = TakeSignalNotes();
  if (notes.stop != 0) throw SignalStop(notes.stop);
}

double NullBackend::SecondsSinceMidnight() {
  return LocalSecondsSinceMidnight();
}

void NullBackend::Play(const Note&) {}

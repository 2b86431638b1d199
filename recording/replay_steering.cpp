/*
 * Runs a session clock beside the front end's real one, so that the player's keys can pause it,
 * change its rate or jump it ahead. Session time is sessionBase_ plus the scaled real time since
 * realBase_, and the two bases must move as a pair whenever the rate or the pause changes. Waits
 * and polls pass the player's keys to Act, which sets the state that Now, Present and Scaled then
 * read.
 */
#include "recording/replay_steering.h"

#include <algorithm>
#include <utility>

#include "recording/replay_over.h"

namespace {
// A span of the session's clock in the front end's time at `pace`, and back;
// exact at x1, as each pace is a power of two.
Nanos ToReal(Nanos session, int pace) {
  const long long n = session.count();
  return Nanos{pace >= 0 ? n >> pace : n << -pace};
}
// The inverse of ToReal: at pace 1, 100 ms of real time are 200 ms of session, at pace -2 they are
// 25 ms.
Nanos ToSession(Nanos real, int pace) {
  const long long n = real.count();
  return Nanos{pace >= 0 ? n << pace : n >> -pace};
}
constexpr Nanos kPauseCheck = std::chrono::seconds(1);
}  // namespace

std::string PaceName(int pace) {
  static const char* const kNames[] = {"\u00d71/4", "\u00d71/2", "\u00d71",
                                       "\u00d72",   "\u00d74",   "\u00d78"};
  return kNames[std::clamp(pace, kSlowestPace, kFastestPace) - kSlowestPace];
}

ReplaySteering::ReplaySteering(Clock& clock, KeySource& player, Display& frontEnd, Told told)
    : clock_(clock), player_(player), frontEnd_(frontEnd), told_(told) {
  realBase_ = clock_.Now();
  sessionBase_ = realBase_;
}

Nanos ReplaySteering::Now() {
  if (paused_) return sessionBase_;
  return sessionBase_ + ToSession(clock_.Now() - realBase_, pace_);
}

// The order matters: Now() still needs the old realBase_ and the old pace_, so a new pace may be
// stored only after this call.
void ReplaySteering::Rebase() {
  sessionBase_ = Now();
  realBase_ = clock_.Now();
}

Nanos ReplaySteering::RealAt(Nanos session) {
  return realBase_ + ToReal(session - sessionBase_, pace_);
}

void ReplaySteering::SleepUntil(Nanos deadline) {
  if (skipping_) {
    // The skipped play takes no time of the front end's.
    if (deadline > Now()) {
      // Session time jumps to the deadline, and realBase_ moves along so that real time already
      // counted is not added again. A deadline already past changes nothing, which keeps the clock
      // from running back.
      sessionBase_ = deadline;
      realBase_ = clock_.Now();
    }
  } else {
    clock_.SleepUntil(RealAt(deadline));
  }
  HeedPlayer();
}

void ReplaySteering::PollWait(Nanos maxWait) {
  const Nanos deadline = Now() + maxWait;
  for (;;) {
    if (skipping_) {
      SleepUntil(deadline);
      return;
    }
    // Worked out afresh each round, since a key may have changed the pace or held a pause: 100 ms
    // left at x2 is a real wait of 50 ms.
    const Nanos left = deadline - Now();
    if (left <= Nanos{0}) return;
    const std::optional<KeyCode> key = player_.TakeKey(std::max(Nanos{0}, ToReal(left, pace_)));
    if (key) Act(*key);
  }
}

void ReplaySteering::HeedPlayer() {
  while (const std::optional<KeyCode> key = player_.TakeKey(Nanos{0})) Act(*key);
}

void ReplaySteering::Act(const KeyCode& key) {
  if (key == kKeyEsc) throw ReplayOver("the player ended the replay");
  if (key == " ") {
    if (!paused_) {
      // Now() must be read before paused_ is set, as it returns the bare sessionBase_ from then
      // on. The Space that resumes arrives through a nested Act call and takes the other branch.
      sessionBase_ = Now();
      paused_ = true;
      HoldWhilePaused();
    } else {
      paused_ = false;
      // Only the real base moves, so the time spent paused never enters the session clock.
      realBase_ = clock_.Now();
    }
  } else if (key == "+" || key == "-") {
    const int pace = std::clamp(pace_ + (key == "+" ? 1 : -1), kSlowestPace, kFastestPace);
    if (pace != pace_) {
      Rebase();
      pace_ = pace;
      if (told_ != nullptr) told_("replay pace " + PaceName(pace_));
    }
  } else if (key == "n" || key == "N") {
    if (paused_) {
      paused_ = false;
      realBase_ = clock_.Now();
    }
    // Without a screen presented yet there is nothing to compare against, so n starts no skip.
    if (!skipping_ && haveLast_) {
      skipping_ = true;
      skippedFrom_ = last_;
    }
  }
}

void ReplaySteering::HoldWhilePaused() {
  // The game is held here, the screen as it was, until Space again (or n,
  // or Esc); + and - change the pace to go on at.
  while (paused_) {
    const std::optional<KeyCode> key = player_.TakeKey(kPauseCheck);
    if (key) Act(*key);
  }
}

void ReplaySteering::AtPoll() {
  if (!skipping_ || !haveLast_ || last_ == skippedFrom_) return;
  skipping_ = false;
  Rebase();
  // Present kept this screen back during the skip, so it has to be shown here.
  frontEnd_.Present(last_);
}

void ReplaySteering::Present(const TextScreen& screen) {
  last_ = screen;
  haveLast_ = true;
  if (!skipping_) frontEnd_.Present(screen);
}

std::optional<Note> ReplaySteering::Scaled(const Note& note) const {
  if (skipping_) return std::nullopt;
  return Note{note.frequency, ToReal(note.sounding, pace_), ToReal(note.silent, pace_)};
}

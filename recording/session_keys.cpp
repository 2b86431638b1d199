/*
 * Numbers the game's key requests with one counter per source, and uses that number to write down
 * a key as it is taken or to tell when a recorded key is due. A replay therefore depends on the
 * game making the same requests in the same order as when it was recorded. Running out of keys,
 * Esc and a write failure all leave by exception, not by a return value.
 */
#include "recording/session_keys.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "recording/replay_steering.h"
#include "recording/whole_write.h"

std::optional<KeyCode> RecordingKeys::TakeKey(Nanos maxWait) {
  // The number is used up even when no key comes: after two empty polls, 0 and 1, a key at the
  // next one is kept as poll 2.
  const long long poll = polls_++;
  const Nanos deadline = clock_.Now() + maxWait;
  for (;;) {
    const Nanos now = clock_.Now();
    std::optional<KeyCode> key = player_.TakeKey(std::max(Nanos{0}, deadline - now));
    if (key) {
      // Kept before it is returned, so the game never acts on a key that failed to reach the
      // recording.
      Keep(poll, *key);
      return key;
    }
    if (clock_.Now() >= deadline) return std::nullopt;
  }
}

KeyCode RecordingKeys::WaitKey() {
  const long long poll = polls_++;
  KeyCode key = player_.WaitKey();
  Keep(poll, key);
  return key;
}

void RecordingKeys::Keep(long long poll, const KeyCode& key) {
  // Read before the write, as the place to cut back to; it is negative where the descriptor cannot
  // seek, and then nothing is cut.
  const off_t before = lseek(fd_, 0, SEEK_CUR);
  if (const int error = WriteWhole(fd_, RecordedKeyLine(poll, key)); error != 0) {
    // A line written in part (the file size limit reached within it) is taken
    // back, so that the recording ends whole after its last key.
    if (before >= 0) {
      [[maybe_unused]] const int cut = ftruncate(fd_, before);
    }
    throw RecordingWriteError("cannot write the recording " + path_ + ": " + std::strerror(error));
  }
}

void ReplayKeys::HeedPlayer() {
  if (steering_ != nullptr) {
    steering_->HeedPlayer();
    return;
  }
  if (player_ == nullptr) return;
  while (const std::optional<KeyCode> key = player_->TakeKey(Nanos{0})) {
    if (*key == kKeyEsc) throw ReplayOver("the player ended the replay");
  }
}

std::optional<KeyCode> ReplayKeys::TakeKey(Nanos maxWait) {
  const long long poll = polls_++;
  // Tested before any wait, so the replay ends at the first request after its last key.
  if (next_ >= keys_.size()) throw ReplayOver("the recording's keys are used up");
  if (steering_ != nullptr) steering_->AtPoll();
  // A due key is returned without waiting out maxWait. With the next key at poll 12, polls before
  // it wait and return nothing.
  if (keys_[next_].poll == poll) {
    HeedPlayer();
    return keys_[next_++].key;
  }
  if (steering_ != nullptr) {
    steering_->PollWait(maxWait);
    return std::nullopt;
  }
  const Nanos deadline = clock_.Now() + maxWait;
  if (player_ == nullptr) {
    clock_.SleepUntil(deadline);
    return std::nullopt;
  }
  for (;;) {
    const Nanos now = clock_.Now();
    const std::optional<KeyCode> key = player_->TakeKey(std::max(Nanos{0}, deadline - now));
    // Keys other than Esc are dropped, and the loop waits only for what is left until the
    // deadline.
    if (key == kKeyEsc) throw ReplayOver("the player ended the replay");
    if (!key && clock_.Now() >= deadline) return std::nullopt;
  }
}

KeyCode ReplayKeys::WaitKey() {
  const long long poll = polls_++;
  if (next_ >= keys_.size()) throw ReplayOver("the recording's keys are used up");
  if (steering_ != nullptr) steering_->AtPoll();
  const RecordedKey& next = keys_[next_];
  // A wait cannot return empty-handed as a poll can, so its number must match the next key's
  // exactly.
  if (next.poll != poll) {
    throw ReplayMismatch({.line = next.line,
                          .reason = "the game waited for a key at poll " + std::to_string(poll) +
                                    ", but the next key comes at poll " +
                                    std::to_string(next.poll)});
  }
  HeedPlayer();
  ++next_;
  return next.key;
}

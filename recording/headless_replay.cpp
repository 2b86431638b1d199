/*
 * Plays a recording through RunGame, with one VirtualMachine as display, clock and sound, keys and
 * random numbers from the recording, and its fighter file from memory. Virtual time moves only in
 * SleepUntil, which returns at once. The ways a session can end early arrive as exceptions, which
 * ReplayHeadless turns into a mismatch or a stop message.
 */
#include "recording/headless_replay.h"

#include <algorithm>

#include "console/console.h"
#include "core/fighter_file.h"
#include "core/game.h"
#include "core/match_loop.h"
#include "recording/held_data_file.h"
#include "recording/replay_random.h"
#include "recording/session_keys.h"

void VirtualMachine::SleepUntil(Nanos deadline) {
  // Wait number kMostWaits still passes and the next one throws, which bounds a session that would
  // never end.
  if (++waits_ > kMostWaits)
    throw ReplayTooLong("the session runs past the most play a recording may hold");
  if (onProgress && waits_ % kProgressWaits == 0) onProgress(waits_);
  // A deadline already past leaves the clock alone: at 100 ms, a wait until 80 ms stays at 100.
  now_ = std::max(now_, deadline);
}

HeadlessReplay ReplayHeadless(const Recording& recording, const std::string& path,
                              VirtualMachine& machine, MatchWatcher* matches) {
  HeadlessReplay result;
  ReplayKeys keys(recording.keys, machine, nullptr);
  ReplayRandom random(recording.seed);
  HeldDataFile fighters(recording.fighters);
  Console con(machine, keys, machine, machine, random, fighters);
  con.matchWatcher = matches;
  long frames = 0;
  // The caller's watcher is kept and put back at the end, as the counting one refers to this
  // function's locals.
  auto watcher = machine.onFrame;
  machine.onFrame = [&](const TextScreen& screen, Nanos at) {
    ++frames;
    if (watcher) watcher(screen, at);
  };
  try {
    RunGame(con, path, {.speed = recording.speed, .demo = recording.demo});
    // The game ended by itself, so a key left over was never asked for and the recording does not
    // fit.
    if (const RecordedKey* unused = keys.Unused()) {
      result.mismatch =
          RecordingError{.line = unused->line,
                         .reason = "the session ended at poll " + std::to_string(keys.Polls()) +
                                   ", before this key of poll " + std::to_string(unused->poll)};
    }
  } catch (const ReplayOver&) {
  } catch (const ReplayMismatch& mismatch) {
    result.mismatch = mismatch.error;
  } catch (const DataFileStop& stop) {
    result.stop = stop.what();
  } catch (const MatchStuck& stuck) {
    result.stop = stuck.what();
  } catch (const ReplayTooLong&) {
    // Refused where the session was going: the key it had not reached yet.
    const RecordedKey* next = keys.Unused();
    result.mismatch = RecordingError{
        .line = next != nullptr ? next->line : std::max(recording.lines, 1),
        .reason = "the session runs past " + std::to_string(kMostWaits) +
                  " waits (hours of play) at poll " + std::to_string(keys.Polls()) +
                  (next != nullptr ? ", before this key of poll " + std::to_string(next->poll)
                                   : std::string()) +
                  "; no recording holds that much"};
  }
  machine.onFrame = watcher;
  result.polls = keys.Polls();
  // Waits and time count from the machine's construction, so they describe this session alone only
  // on a fresh machine.
  result.waits = machine.Waits();
  result.frames = frames;
  result.length = machine.Now();
  return result;
}

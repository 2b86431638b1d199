#include "recording/headless_replay.h"

#include "console/console.h"
#include "core/fighter_file.h"
#include "core/game.h"
#include "core/match_loop.h"
#include "recording/held_data_file.h"
#include "recording/replay_random.h"
#include "recording/session_keys.h"

HeadlessReplay ReplayHeadless(const Recording& recording, const std::string& path,
                              VirtualMachine& machine, MatchWatcher* matches) {
  HeadlessReplay result;
  ReplayKeys keys(recording.keys, machine, nullptr);
  ReplayRandom random(recording.seed);
  HeldDataFile fighters(recording.fighters);
  Console con(machine, keys, machine, machine, random, fighters);
  con.matchWatcher = matches;
  long frames = 0;
  auto watcher = machine.onFrame;
  machine.onFrame = [&](const TextScreen& screen, Nanos at) {
    ++frames;
    if (watcher) watcher(screen, at);
  };
  try {
    RunGame(con, path, {.speed = recording.speed, .demo = recording.demo});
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
  }
  machine.onFrame = watcher;
  result.polls = keys.Polls();
  result.frames = frames;
  result.length = machine.Now();
  return result;
}

// A replay the player steers, in the terminal or the window: Space pauses and
// resumes, + and - step the pace through x1/4, x1/2, x1, x2, x4 and x8 (every
// wait and every note scaled alike), n skips to the next selection screen
// (the play in between is computed but neither shown nor sounded), Esc ends
// the replay. The game sees the session's own clock, on which every wait
// lasts what it lasted when the session was played; only the front end's
// time runs faster or slower. At x1 with no key the replay is the session
// itself, wait for wait.
#pragma once

#include <optional>
#include <string>

#include "console/ports.h"
#include "console/text_screen.h"

// The paces, as powers of two: -2 is x1/4, 3 is x8.
inline constexpr int kSlowestPace = -2;
inline constexpr int kFastestPace = 3;
// "x1/4", "x1/2", "x1", "x2", "x4", "x8" (with the multiplication sign).
std::string PaceName(int pace);

class ReplaySteering {
 public:
  // `frontEnd` is the display that shows the replay; `told` is given a line
  // for standard error at each change of pace (the game's screen never
  // shows it).
  using Told = void (*)(const std::string& line);
  ReplaySteering(Clock& clock, KeySource& player, Display& frontEnd, Told told);

  // The session's clock.
  Nanos Now();
  // Waits until `deadline` on the session's clock, then acts on the keys
  // that came meanwhile (a pause holds here).
  void SleepUntil(Nanos deadline);
  // A key poll's wait of `maxWait` on the session's clock, acting on each key
  // at once; returns early only for a skip that ends here.
  void PollWait(Nanos maxWait);
  // Acts on the keys waiting, without waiting.
  void HeedPlayer();
  // A poll of the game: a skip ends at the first poll that shows another
  // screen than the one on show when n was pressed, with that screen shown.
  void AtPoll();

  // What the game presents, shown unless a skip is under way.
  void Present(const TextScreen& screen);
  // A note, scaled to the pace; none while skipping.
  std::optional<Note> Scaled(const Note& note) const;

  int pace() const { return pace_; }
  bool paused() const { return paused_; }
  bool skipping() const { return skipping_; }

 private:
  // The front end's time for a time on the session's clock.
  Nanos RealAt(Nanos session);
  void Rebase();
  // Acts on one key; throws ReplayOver for Esc.
  void Act(const KeyCode& key);
  void HoldWhilePaused();

  Clock& clock_;
  KeySource& player_;
  Display& frontEnd_;
  Told told_;
  int pace_ = 0;
  bool paused_ = false;
  bool skipping_ = false;
  Nanos sessionBase_{0};
  Nanos realBase_{0};
  TextScreen last_;  // the last screen presented (shown or not)
  bool haveLast_ = false;
  TextScreen skippedFrom_;
};

// The ports of a steered replay: the clock the game waits on, the display it
// presents to and the sound it plays on.
class SteeredClock final : public Clock {
 public:
  explicit SteeredClock(Clock& clock, ReplaySteering& steering)
      : clock_(clock), steering_(steering) {}
  Nanos Now() override { return steering_.Now(); }
  void SleepUntil(Nanos deadline) override { steering_.SleepUntil(deadline); }
  double SecondsSinceMidnight() override { return clock_.SecondsSinceMidnight(); }
  void HeedSignals() override { clock_.HeedSignals(); }

 private:
  Clock& clock_;
  ReplaySteering& steering_;
};

class SteeredDisplay final : public Display {
 public:
  explicit SteeredDisplay(ReplaySteering& steering) : steering_(steering) {}
  void Present(const TextScreen& screen) override { steering_.Present(screen); }

 private:
  ReplaySteering& steering_;
};

class SteeredAudio final : public AudioSink {
 public:
  SteeredAudio(AudioSink& audio, ReplaySteering& steering) : audio_(audio), steering_(steering) {}
  void Play(const Note& note) override {
    if (const std::optional<Note> scaled = steering_.Scaled(note)) audio_.Play(*scaled);
  }

 private:
  AudioSink& audio_;
  ReplaySteering& steering_;
};

// The game in a web page: the canvas shows the text screen in the VGA text
// mode, the page's keyboard events are the keys, Web Audio plays the notes,
// and every wait yields to the page (Emscripten's Asyncify) until its deadline,
// a key, or the page asking the game to start again. The page's side of it is
// page.js; this is the game's side.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/ports.h"
#include "platform/system/waiting_keys.h"

// The page asks for a new game: the player loaded a fighter file the game
// accepts (`fighters` is its path), or chose to play again (`fighters` empty).
// Thrown out of a wait, as a signal that ends the game is on the machine.
struct PageRestart {
  std::string fighters;
};

class WebPage final : public Display, public KeySource, public Clock, public AudioSink {
 public:
  WebPage();

  // Called in a wait with the path of a fighter file the player gave the page:
  // true when the game takes it (the wait then ends the game by PageRestart),
  // false when it refuses it (the game plays on with its fighters).
  std::function<bool(const std::string& path)> offerFighters;

  void Present(const TextScreen& screen) override;
  std::optional<KeyCode> TakeKey(Nanos maxWait) override;
  KeyCode WaitKey() override;
  Nanos Now() override;
  // Returns at the deadline. While the page is hidden the wait holds until it
  // is shown again, so that no beat is played unseen.
  void SleepUntil(Nanos deadline) override;
  double SecondsSinceMidnight() override;
  // Acts on what the page asked for (a new game) without waiting.
  void HeedSignals() override;
  void Play(const Note& note) override;

  // After the closing line: holds it and offers another game, until the
  // player asks for one (PageRestart); with a seed line, the page offers it as
  // a link to the address (`seedQuery`) that plays the same session.
  [[noreturn]] void OfferAnotherGame(const std::string& seedLine = {},
                                     const std::string& seedQuery = {});

 private:
  // Yields to the page until the deadline (none: until an event), a key, a
  // fighter file, a request for a new game, or the page being hidden or shown.
  void YieldUntil(std::optional<Nanos> deadline);
  // True once the deadline has passed while the page is shown: a hidden page
  // holds every wait, so that no beat is played unseen.
  bool Due(Nanos deadline);
  // Takes the keys the page has seen into the waiting keys and acts on a new
  // game asked for.
  void TakeEvents();

  WaitingKeys waiting_;
};

// Shows the text on the page, beside the game (the messages a command line
// would write to standard error); the empty text hides it.
void ShowPageMessage(const std::string& text);
// Shows the text for a moment in the page's message area, as a notice (the
// pace of a replay), never on the game's screen.
void ShowPageNotice(const std::string& text);
// Shows or hides the replay's controls (pause, slower, faster, next match).
void ShowReplayControls(bool shown);

// The address's parameters as command-line arguments: "?speed=2&demo" is
// "--speed=2 --demo".
std::vector<std::string> PageArguments();

// Turns the bytes a terminal sends into the game's keys: characters, Enter and
// Esc, and the cursor keys, F1 and Alt+F5 as code 0 plus their scan code. Every
// other escape sequence (other function keys, modified keys, mouse and focus
// reports, a bracketed paste) is swallowed whole, so nothing stray can act as Esc.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/key_code.h"
#include "console/ports.h"
#include "platform/system/waiting_keys.h"

class KeyDecoder {
 public:
  // A lone Esc is the Esc key only when nothing follows it this soon; a
  // terminal sends the bytes of one key together, a player cannot type that fast.
  static constexpr Nanos kEscWait = std::chrono::milliseconds(25);
  // A bracketed paste whose end mark never comes is over after this much quiet.
  static constexpr Nanos kPasteWait = std::chrono::milliseconds(500);
  // Keys typed ahead wait up to this many, the same in every front end.
  static constexpr std::size_t kMostWaitingKeys = ::kMostWaitingKeys;

  // Bytes read from the terminal at `arrival` on the monotonic clock. A
  // half-read sequence from earlier is settled first when these bytes came too
  // late to belong to it, so the timing is that of the typing, not of the reads.
  void Feed(std::string_view bytes, Nanos arrival);
  // Settles a half-read sequence that nothing has followed by `now`: a lone Esc
  // becomes the Esc key, anything else half-read is dropped.
  void Settle(Nanos now);
  // When Settle should next be called, while a half-read sequence waits.
  std::optional<Nanos> SettleDeadline() const;

  // The next key, in typing order.
  std::optional<KeyCode> TakeKey();
  // The terminal's answers to a mode query (ESC [ ? mode ; value $ y) that came
  // in with the keys, taken out of them: (mode, value) in arrival order.
  std::vector<std::pair<int, int>> TakeModeReports();

 private:
  void Decode(bool settle);
  void Keep(KeyCode key);

  std::string pending_;  // bytes not yet decoded: at most one half-read key
  Nanos lastArrival_{0};
  bool inPaste_ = false;
  std::deque<KeyCode> keys_;
  std::vector<std::pair<int, int>> modeReports_;
};

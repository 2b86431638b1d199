// The terminal's key decoder on any bytes, in any pieces at any times, with
// the terminal's answers to the synchronized-output query among the keys: it
// must never crash or hold more than its keys; every key it gives is one the
// game knows; and once the bytes are over, an answer still comes out as an
// answer, never as keys.
// Layout: pieces, each a byte of time since the last (in milliseconds), a
// byte of length and that many bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/terminal/key_decoder.h"

namespace {
void Require(bool holds) {
  if (!holds) std::abort();
}

// A key is a character (one byte, never the Esc of a sequence's start left
// over from one) or code 0 and a scan code.
void RequireKnownKey(const KeyCode& key) {
  Require(key.size() == 1 || (key.size() == 2 && key[0] == '\0'));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  KeyDecoder decoder;
  Nanos now{std::chrono::seconds(1)};
  std::size_t at = 0;
  std::size_t keys = 0;
  while (at + 2 <= bytes.size()) {
    now += std::chrono::milliseconds(static_cast<std::uint8_t>(bytes[at]));
    const std::size_t length =
        std::min<std::size_t>(static_cast<std::uint8_t>(bytes[at + 1]), bytes.size() - at - 2);
    decoder.Feed(bytes.substr(at + 2, length), now);
    at += 2 + length;
    if (const std::optional<Nanos> deadline = decoder.SettleDeadline()) {
      if (length % 2 == 1) decoder.Settle(*deadline);
    }
    // Taken now and then, as the game takes them: they wait at most so many.
    if (length % 3 == 0) {
      std::size_t waiting = 0;
      while (const std::optional<KeyCode> key = decoder.TakeKey()) {
        RequireKnownKey(*key);
        Require(++waiting <= KeyDecoder::kMostWaitingKeys);
        ++keys;
      }
    }
    for (const auto& [mode, value] : decoder.TakeModeReports()) Require(mode >= 0 && value >= 0);
  }
  Require(keys <= size);

  // Long after, with nothing half-read: an answer between two keys.
  now += std::chrono::seconds(5);
  decoder.Settle(now);
  while (const std::optional<KeyCode> key = decoder.TakeKey()) RequireKnownKey(*key);
  (void)decoder.TakeModeReports();
  now += std::chrono::seconds(5);
  decoder.Feed("a\x1b[?2026;2$yb", now);
  decoder.Settle(now + std::chrono::seconds(5));
  Require(decoder.TakeKey() == KeyCode("a"));
  Require(decoder.TakeKey() == KeyCode("b"));
  Require(!decoder.TakeKey());
  const auto reports = decoder.TakeModeReports();
  Require(reports.size() == 1 && reports[0] == std::pair{2026, 2});
  return 0;
}

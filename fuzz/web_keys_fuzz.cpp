// The page's key map on any keydown event: it must never crash; every code it
// gives is one the game's key sources give (one character other than 0, or 0
// and a scan code other than 0), a few at most; and the same event gives the
// same codes.
// Layout: one byte of modifiers (alt, ctrl, shift, meta in its low bits), then
// the event's `key`, a zero byte, and its `code`.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/web/web_keys.h"

namespace {
void Require(bool holds) {
  if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  PageKeyEvent event;
  event.alt = (data[0] & 1) != 0;
  event.ctrl = (data[0] & 2) != 0;
  event.shift = (data[0] & 4) != 0;
  event.meta = (data[0] & 8) != 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t split = rest.find('\0');
  event.key = rest.substr(0, split);
  if (split != std::string::npos) event.code = rest.substr(split + 1);
  const std::vector<KeyCode> codes = InterpretPageKey(event);
  Require(codes.size() <= 4);
  for (const KeyCode& code : codes) {
    Require((code.size() == 1 && code[0] != '\0') ||
            (code.size() == 2 && code[0] == '\0' && code[1] != '\0'));
  }
  Require(InterpretPageKey(event) == codes);
  (void)IsFullScreenKey(event);
  return 0;
}

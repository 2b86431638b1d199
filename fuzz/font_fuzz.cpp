// The window's font checks on any bytes: they must never crash or hang; a
// font they refuse is named with its reason in one line; and a font they take
// draws every character of code page 437 but the blanks.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/window/window_font.h"

namespace {
void Require(bool holds) {
  if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const GlyphAtlas atlas = GlyphAtlasFromBytes(bytes, "fuzzed.ttf");
    for (int code = 1; code < 256; ++code) {
      if (code == ' ' || code == 255) continue;
      bool lit = false;
      for (const std::uint16_t row : atlas.glyphs[static_cast<std::size_t>(code)]) {
        lit = lit || row != 0;
      }
      Require(lit);
    }
  } catch (const WindowError& error) {
    const std::string message = error.what();
    Require(message.starts_with("the font fuzzed.ttf "));
    Require(message.find('\n') == std::string::npos && message.size() < 400);
  }
  return 0;
}

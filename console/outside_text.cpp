#include "console/outside_text.h"

#include <cstdio>
#include <optional>

#include "console/cp437.h"

namespace {
std::string Hex(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The characters that are written out as "U+XXXX": they show nothing, or
// they change how the text around them is shown.
bool IsHidden(char32_t ch) {
  return (ch >= 0x80 && ch <= 0x9F) ||      // C1 controls
         (ch >= 0x200B && ch <= 0x200F) ||  // zero-width space and joiners, LRM, RLM
         (ch >= 0x202A && ch <= 0x202E) ||  // bidirectional embeddings and overrides
         (ch >= 0x2066 && ch <= 0x2069) ||  // bidirectional isolates
         ch == 0x061C ||                    // Arabic letter mark
         ch == 0x2060 ||                    // word joiner
         ch == 0xFEFF;                      // zero-width no-break space (byte order mark)
}
}  // namespace

std::string ShowOutsideText(std::string_view text, LineEnds lineEnds) {
  std::string shown;
  shown.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte == '\n' && lineEnds == LineEnds::kKept) {
      shown += '\n';
      ++pos;
    } else if (byte == 0x1B) {
      shown += "\\e";
      ++pos;
    } else if (byte == '\t') {
      shown += "\\t";
      ++pos;
    } else if (byte < 0x20 || byte == 0x7F) {
      shown += Hex("\\x%02x", byte);
      ++pos;
    } else if (byte < 0x80) {
      shown += static_cast<char>(byte);
      ++pos;
    } else {
      const std::size_t start = pos;
      const std::optional<char32_t> ch = DecodeUtf8Char(text, pos);
      if (!ch) {
        shown += Hex("\\x%02x", byte);
        ++pos;
      } else if (IsHidden(*ch)) {
        shown += Hex("U+%04X", static_cast<unsigned>(*ch));
      } else {
        shown += text.substr(start, pos - start);
      }
    }
  }
  return shown;
}

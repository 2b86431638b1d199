// The cast writer's JSON strings on any UTF-8 text (what the frame composer
// gives): the string is one JSON string, with no raw control character or
// DEL, that decodes back to the text exactly.
// Layout: the text; bytes that are not UTF-8 are dropped before it is used.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/cp437.h"
#include "recording/cast_file.h"

namespace {
void Require(bool holds) {
  if (!holds) std::abort();
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A strict reader of one JSON string (RFC 8259); nullopt when it is not one.
std::optional<std::string> DecodeJsonString(const std::string& json) {
  if (json.size() < 2 || json.front() != '"' || json.back() != '"') return std::nullopt;
  std::string text;
  for (std::size_t at = 1; at + 1 < json.size(); ++at) {
    const auto byte = static_cast<unsigned char>(json[at]);
    if (byte < 0x20 || byte == 0x7f) return std::nullopt;  // raw in a JSON line
    if (byte == '"') return std::nullopt;                  // ends the string early
    if (byte != '\\') {
      text += json[at];
      continue;
    }
    if (++at + 1 >= json.size()) return std::nullopt;
    const char kind = json[at];
    if (kind == '"' || kind == '\\' || kind == '/') {
      text += kind;
    } else if (kind == 'n') {
      text += '\n';
    } else if (kind == 't') {
      text += '\t';
    } else if (kind == 'r') {
      text += '\r';
    } else if (kind == 'b') {
      text += '\b';
    } else if (kind == 'f') {
      text += '\f';
    } else if (kind == 'u') {
      if (at + 4 >= json.size()) return std::nullopt;
      int code = 0;
      for (int i = 1; i <= 4; ++i) {
        const int digit = HexValue(json[at + static_cast<std::size_t>(i)]);
        if (digit < 0) return std::nullopt;
        code = code * 16 + digit;
      }
      if (code >= 0x80) return std::nullopt;  // the writer escapes control characters alone
      text += static_cast<char>(code);
      at += 4;
    } else {
      return std::nullopt;
    }
  }
  return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string text;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t start = at;
    if (DecodeUtf8Char(bytes, at)) {
      text.append(bytes, start, at - start);
    } else {
      at = start + 1;
    }
  }
  const std::string json = JsonString(text);
  const std::optional<std::string> decoded = DecodeJsonString(json);
  Require(decoded.has_value());
  Require(*decoded == text);
  return 0;
}

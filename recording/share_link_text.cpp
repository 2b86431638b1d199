#include "recording/share_link_text.h"

#include <array>

namespace {
constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view kDigestField = "fighters sha256 ";
constexpr std::size_t kDigestDigits = 64;
// The header lines before the fighters: format, game, seed, speed, demo.
constexpr int kFightersLine = 6;

int LetterValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

bool IsLowerHex(std::string_view text) {
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
}  // namespace

std::string EncodeBase64Url(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() * 4 + 2) / 3);
  std::size_t at = 0;
  for (; at + 3 <= bytes.size(); at += 3) {
    const unsigned group = static_cast<unsigned char>(bytes[at]) << 16 |
                           static_cast<unsigned char>(bytes[at + 1]) << 8 |
                           static_cast<unsigned char>(bytes[at + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) text += kLetters[(group >> shift) & 63];
  }
  const std::size_t left = bytes.size() - at;
  if (left > 0) {
    unsigned group = static_cast<unsigned char>(bytes[at]) << 16;
    if (left == 2) group |= static_cast<unsigned char>(bytes[at + 1]) << 8;
    text += kLetters[(group >> 18) & 63];
    text += kLetters[(group >> 12) & 63];
    if (left == 2) text += kLetters[(group >> 6) & 63];
  }
  return text;
}

std::optional<std::string> DecodeBase64Url(std::string_view text, std::size_t& badAt) {
  if (text.size() % 4 == 1) {
    badAt = text.size();
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(text.size() * 3 / 4);
  unsigned group = 0;
  int bits = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const int value = LetterValue(text[at]);
    if (value < 0) {
      badAt = at;
      return std::nullopt;
    }
    group = (group << 6 | static_cast<unsigned>(value)) & 0xffffff;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((group >> bits) & 0xff);
    }
  }
  return bytes;
}

bool SpareBitsClear(std::string_view text) {
  if (text.empty()) return true;
  const int value = LetterValue(text.back());
  const int spare = (text.size() * 6) % 8;
  return value < 0 || (value & ((1 << spare) - 1)) == 0;
}

std::string LinkRecordingText(const Recording& recording,
                              const std::optional<std::string>& fightersDigest) {
  std::string text;
  if (fightersDigest) {
    Recording header = recording;
    header.fighters.clear();
    text = RecordingHeader(header);
    // The header ends with the fighter file's size line and the empty file.
    constexpr std::string_view kEmptyFighters = "fighters 0\n\n";
    text.resize(text.size() - kEmptyFighters.size());
    text += std::string(kDigestField) + *fightersDigest + "\n";
  } else {
    text = RecordingHeader(recording);
  }
  for (const RecordedKey& key : recording.keys) text += RecordedKeyLine(key.poll, key.key);
  return text;
}

std::optional<DigestLine> FindFightersDigest(std::string_view text) {
  std::size_t begin = 0;
  for (int line = 1; line < kFightersLine; ++line) {
    const std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) return std::nullopt;
    begin = end + 1;
  }
  const std::size_t end = text.find('\n', begin);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view line = text.substr(begin, end - begin);
  if (!line.starts_with(kDigestField)) return std::nullopt;
  const std::string_view digest = line.substr(kDigestField.size());
  // Anything else there is left for the recording's reader to name.
  if (digest.size() != kDigestDigits || !IsLowerHex(digest)) return std::nullopt;
  return DigestLine{
      .line = kFightersLine, .begin = begin, .end = end + 1, .digest = std::string(digest)};
}

ExpandedRecording PutBackFighters(std::string_view text, const DigestLine& at,
                                  std::string_view fighters) {
  ExpandedRecording expanded;
  expanded.digest = at.digest;
  expanded.digestLine = at.line;
  expanded.bytes.reserve(text.size() + fighters.size() + 32);
  expanded.bytes.append(text.substr(0, at.begin));
  expanded.bytes += "fighters " + std::to_string(fighters.size()) + "\n";
  expanded.bytes.append(fighters);
  expanded.bytes += "\n";
  expanded.bytes.append(text.substr(at.end));
  int lineEnds = 0;
  for (const char c : fighters) lineEnds += c == '\n' ? 1 : 0;
  expanded.heldLines = lineEnds + 1;
  return expanded;
}

int ExpandedRecording::LinkLine(int line) const {
  if (digestLine == 0 || line <= digestLine) return line;
  if (line <= digestLine + heldLines) return digestLine;
  return line - heldLines;
}

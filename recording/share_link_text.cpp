/*
 * Turns recordings and fighter files into a link's letters and back, with inflation and hashing
 * handed in by the caller. Reading is a chain: OpenShareLink strips the field name, decodes the
 * letters, checks the format, inflates and compares the digest; ReadCheckedLink then puts named
 * fighters back and hands the result to the recording checker. A step that fails ends the chain
 * with a reason. Lines found in the expanded recording are mapped back to the link's own text
 * before they are reported.
 */
#include "recording/share_link_text.h"

#include <array>

#include "recording/checked_recording.h"

namespace {
constexpr std::string_view kReplayField = "replay=";
constexpr std::string_view kFightersField = "fighters=";
// The link's format number and the first bytes of its check.
constexpr std::size_t kCheckBytes = 6;
// 1 + 6 = 7, so the compressed data begins at byte 7 of the decoded link.
constexpr std::size_t kHeadBytes = 1 + kCheckBytes;

int LineOf(std::string_view text) {
  int lines = 1;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    // Where char is signed, a byte from 0x80 up would be negative and index outside the table.
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

// A letter's position is its 6-bit value; LetterValue is the inverse and must change along with
// it.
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

// True for empty text, so the caller checks the length as well.
bool IsLowerHex(std::string_view text) {
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
}  // namespace

std::string EncodeBase64Url(std::string_view bytes) {
  std::string text;
  // Rounds up to the exact length without padding: 1 byte makes 2 letters, 2 make 3 and 3 make 4.
  text.reserve((bytes.size() * 4 + 2) / 3);
  std::size_t at = 0;
  for (; at + 3 <= bytes.size(); at += 3) {
    // Three bytes become one 24-bit number, read six bits at a time from the top: 00 10 83 gives
    // 0, 1, 2, 3, which is "ABCD".
    const unsigned group = static_cast<unsigned char>(bytes[at]) << 16 |
                           static_cast<unsigned char>(bytes[at + 1]) << 8 |
                           static_cast<unsigned char>(bytes[at + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) text += kLetters[(group >> shift) & 63];
  }
  const std::size_t left = bytes.size() - at;
  if (left > 0) {
    // The missing low bytes stay 0, so the last letter's unused bits are 0, as SpareBitsClear
    // expects. The single byte FF gives 63 and 48, "_w".
    unsigned group = static_cast<unsigned char>(bytes[at]) << 16;
    if (left == 2) group |= static_cast<unsigned char>(bytes[at + 1]) << 8;
    text += kLetters[(group >> 18) & 63];
    text += kLetters[(group >> 12) & 63];
    if (left == 2) text += kLetters[(group >> 6) & 63];
  }
  return text;
}

std::optional<std::string> DecodeBase64Url(std::string_view text, std::size_t& badAt) {
  // One letter over a multiple of four adds only 6 bits, too few for a byte. The text's length as
  // `badAt` sets this apart from a bad letter, whose position is always below it.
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
    // Fewer than 8 bits wait between letters, so the mask drops only bits already written out. For
    // "_w" the group becomes 63 * 64 + 48 = 4080 with 12 bits; shifted right by 4 it gives 255.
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
  // Two letters leave 12 % 8 = 4 spare bits, three leave 2 and four leave none. "_w" ends in 48,
  // whose low 4 bits are 0; "_x" ends in 49 and fails, though both decode to FF. A last letter
  // outside the alphabet passes here because decoding reports it.
  const int spare = (text.size() * 6) % 8;
  return value < 0 || (value & ((1 << spare) - 1)) == 0;
}

std::string LinkRecordingText(const Recording& recording,
                              const std::optional<std::string>& fightersDigest) {
  std::string text;
  if (fightersDigest) {
    // Works on a copy so that the caller's recording keeps its fighters.
    Recording header = recording;
    header.fighters.clear();
    text = RecordingHeader(header);
    // The header ends with the fighter file's size line and the empty file.
    constexpr std::string_view kEmptyFighters = "fighters 0\n\n";
    // Cuts by length alone, so RecordingHeader must end an empty fighter file with exactly these
    // 12 characters; a change to its ending has to be made here too.
    text.resize(text.size() - kEmptyFighters.size());
    text += std::string(kDigestField) + *fightersDigest + "\n";
  } else {
    text = RecordingHeader(recording);
  }
  for (const RecordedKey& key : recording.keys) text += RecordedKeyLine(key.poll, key.key);
  return text;
}

// Steps over five line ends and looks at the sixth line only, so the same words further down are
// not taken for a digest. Too few lines, or a sixth line without its line end, give nullopt.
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
  // `end` takes in the line end, so the text from there on starts with the line after the digest.
  return DigestLine{
      .line = kFightersLine, .begin = begin, .end = end + 1, .digest = std::string(digest)};
}

ExpandedRecording PutBackFighters(std::string_view text, const DigestLine& at,
                                  std::string_view fighters) {
  ExpandedRecording expanded;
  expanded.digest = at.digest;
  expanded.digestLine = at.line;
  // The 32 leaves room for "fighters ", up to 20 digits and two line ends.
  expanded.bytes.reserve(text.size() + fighters.size() + 32);
  expanded.bytes.append(text.substr(0, at.begin));
  expanded.bytes += "fighters " + std::to_string(fighters.size()) + "\n";
  expanded.bytes.append(fighters);
  expanded.bytes += "\n";
  expanded.bytes.append(text.substr(at.end));
  int lineEnds = 0;
  for (const char c : fighters) lineEnds += c == '\n' ? 1 : 0;
  // The size line, the fighter file and the line end after it replace one line. A file with 3 line
  // ends takes 5 lines in its place, so 4 are added.
  expanded.heldLines = lineEnds + 1;
  return expanded;
}

int ExpandedRecording::LinkLine(int line) const {
  if (digestLine == 0 || line <= digestLine) return line;
  if (line <= digestLine + heldLines) return digestLine;
  return line - heldLines;
}

bool LooksLikeShareLink(std::string_view text) {
  if (text.starts_with(kReplayField) || text.starts_with(kFightersField)) return true;
  // The last "#" counts, as in OpenShareLink, so both find the same fragment.
  const std::size_t hash = text.rfind('#');
  if (hash == std::string_view::npos) return false;
  const std::string_view fragment = text.substr(hash + 1);
  return fragment.starts_with(kReplayField) || fragment.starts_with(kFightersField);
}

// Takes the digest as raw bytes, not hexadecimal digits, since OpenShareLink compares these six
// with the raw hash.
std::string LinkBytesHead(std::string_view checkDigest) {
  return std::string(1, static_cast<char>(kShareLinkFormat)) +
         std::string(checkDigest.substr(0, kCheckBytes));
}

std::string LinkFragment(LinkKind kind, std::string_view bytes) {
  return std::string("#") + std::string(kind == LinkKind::kReplay ? kReplayField : kFightersField) +
         EncodeBase64Url(bytes);
}

std::variant<OpenedLink, LinkFault> OpenShareLink(std::string_view address,
                                                  const LinkTools& tools) {
  const std::size_t hash = address.rfind('#');
  std::string_view fragment = hash == std::string_view::npos ? address : address.substr(hash + 1);
  OpenedLink opened;
  if (fragment.starts_with(kReplayField)) {
    fragment.remove_prefix(kReplayField.size());
  } else if (fragment.starts_with(kFightersField)) {
    opened.kind = LinkKind::kFighters;
    fragment.remove_prefix(kFightersField.size());
  } else {
    return LinkFault{.reason = "not a Brawlomatic link (\"#replay=...\" or \"#fighters=...\")"};
  }
  // A line end or blanks picked up with a pasted link.
  while (!fragment.empty() && (fragment.back() == '\n' || fragment.back() == '\r' ||
                               fragment.back() == ' ' || fragment.back() == '\t'))
    fragment.remove_suffix(1);

  std::size_t badAt = 0;
  const std::optional<std::string> bytes = DecodeBase64Url(fragment, badAt);
  if (!bytes) {
    if (badAt >= fragment.size())
      return LinkFault{.reason = "cut short: its last letter is missing"};
    return LinkFault{.reason = "damaged: its letter " + std::to_string(badAt + 1) +
                               " is not one a link has (A-Z, a-z, 0-9, - and _)"};
  }
  if (bytes->empty()) return LinkFault{.reason = "empty: nothing after its \"=\""};
  // Read as unsigned so that a format above 127 is not reported as negative.
  const int format = static_cast<unsigned char>((*bytes)[0]);
  if (format != kShareLinkFormat) {
    return LinkFault{.reason = "a link of format " + std::to_string(format) +
                               ", from another version of the game; this one reads format " +
                               std::to_string(kShareLinkFormat)};
  }
  // Seven bytes are the head alone; past this test the substr below has data to inflate.
  if (bytes->size() <= kHeadBytes) return LinkFault{.reason = "cut short: it holds nothing"};

  // The limit bounds how much text a short link can unpack to.
  Unpacked inflated = tools.inflate(std::string_view(*bytes).substr(kHeadBytes), kDataFileLimit);
  switch (inflated.end) {
    case Unpacked::End::kWhole:
      break;
    case Unpacked::End::kCut:
      return LinkFault{.line = LineOf(inflated.bytes),
                       .reason = "cut short here: copy the whole link"};
    case Unpacked::End::kTooLarge:
      return LinkFault{.reason = "larger than 1 MiB when unpacked"};
    case Unpacked::End::kDamaged:
    case Unpacked::End::kRunsOn:
      return LinkFault{.line = LineOf(inflated.bytes),
                       .reason = "damaged here: a letter of the link was changed"};
  }
  // The check covers the inflated text, so it also catches a change that still inflates without
  // error.
  if (tools.sha256(inflated.bytes).substr(0, kCheckBytes) != bytes->substr(1, kCheckBytes)) {
    return LinkFault{.reason =
                         "damaged: what it holds does not match its check (a letter of "
                         "the link was changed)"};
  }
  // A change in the last letter's spare bits leaves the bytes, and so the check, as they were;
  // only this test finds it.
  if (!SpareBitsClear(fragment)) return LinkFault{.reason = "damaged: its last letter was changed"};
  opened.text = std::move(inflated.bytes);
  return opened;
}

CheckedRecording ReadCheckedLink(std::string_view address, const LinkTools& tools,
                                 std::string_view shipped) {
  CheckedRecording checked;
  std::variant<OpenedLink, LinkFault> opened = OpenShareLink(address, tools);
  if (const auto* fault = std::get_if<LinkFault>(&opened)) {
    checked.line = fault->line;
    checked.reason = fault->reason;
    return checked;
  }
  const OpenedLink& link = std::get<OpenedLink>(opened);
  if (link.kind != LinkKind::kReplay) {
    checked.reason = "a link to fighters, not to a replay";
    return checked;
  }
  std::variant<ExpandedRecording, MissingFighters> expanded =
      ExpandLinkRecording(link.text, [&](const std::string& digest) -> std::optional<std::string> {
        // Runs only when the link names a digest; a link that holds its fighters whole never needs
        // the shipped ones.
        if (digest != Hex(tools.sha256(shipped))) return std::nullopt;
        return std::string(shipped);
      });
  if (const auto* missing = std::get_if<MissingFighters>(&expanded)) {
    checked.line = missing->line;
    checked.reason =
        "the fighters of this session are missing: the link names them by their file's "
        "SHA-256, " +
        missing->digest + ", which are not the fighters this version of the game ships";
    return checked;
  }
  const ExpandedRecording& recording = std::get<ExpandedRecording>(expanded);
  // The inflate limit covered the link's text only, and the fighters put back can take it past 1
  // MiB.
  if (recording.bytes.size() > kDataFileLimit) {
    checked.reason = "larger than 1 MiB with its fighters";
    return checked;
  }
  checked = CheckRecordingBytes(recording.bytes, kLinkSource);
  checked.line = checked.line > 0 ? recording.LinkLine(checked.line) : 0;
  return checked;
}

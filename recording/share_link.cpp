#include "recording/share_link.h"

#include <nettle/sha2.h>
#include <zlib.h>

#include <algorithm>
#include <optional>

#include "recording/recording_file.h"
#include "recording/share_link_text.h"
#include "recording/shipped_fighters.h"

namespace {
constexpr std::string_view kReplayField = "replay=";
constexpr std::string_view kFightersField = "fighters=";
// The link's format number and the first bytes of its check.
constexpr std::size_t kCheckBytes = 6;
constexpr std::size_t kHeadBytes = 1 + kCheckBytes;

std::string Sha256(std::string_view bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::string digest(SHA256_DIGEST_SIZE, '\0');
  sha256_digest(&context, SHA256_DIGEST_SIZE, reinterpret_cast<std::uint8_t*>(digest.data()));
  return digest;
}

std::string DeflateRaw(std::string_view bytes) {
  z_stream stream{};
  // The strongest compression, as raw deflate (no zlib header): what the
  // browser's CompressionStream("deflate-raw") reads and writes.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

struct Inflated {
  std::string bytes;
  enum class End { kWhole, kCut, kDamaged, kTooLarge, kRunsOn } end = End::kWhole;
};
// At most `limit` bytes are made, so a small link cannot cost more than a file.
Inflated InflateRaw(std::string_view compressed, std::size_t limit) {
  Inflated result;
  z_stream stream{};
  inflateInit2(&stream, -15);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  std::string chunk(64 * 1024, '\0');
  for (;;) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = static_cast<uInt>(chunk.size());
    const int status = inflate(&stream, Z_NO_FLUSH);
    result.bytes.append(chunk.data(), chunk.size() - stream.avail_out);
    if (result.bytes.size() > limit) {
      result.end = Inflated::End::kTooLarge;
      break;
    }
    if (status == Z_STREAM_END) {
      // The bits after the last block are 0, as deflate writes them: a link
      // with a letter changed there is damaged, though it unpacks the same.
      const int spareBits = stream.data_type & 7;
      const auto lastByte = static_cast<unsigned char>(compressed.back());
      if (stream.avail_in != 0 || (spareBits > 0 && (lastByte >> (8 - spareBits)) != 0))
        result.end = Inflated::End::kRunsOn;
      break;
    }
    if (status == Z_BUF_ERROR ||
        (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)) {
      result.end = Inflated::End::kCut;
      break;
    }
    if (status != Z_OK) {
      result.end = Inflated::End::kDamaged;
      break;
    }
  }
  inflateEnd(&stream);
  return result;
}

int LineOf(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

}  // namespace

bool LooksLikeShareLink(std::string_view text) {
  if (text.starts_with(kReplayField) || text.starts_with(kFightersField)) return true;
  const std::size_t hash = text.rfind('#');
  if (hash == std::string_view::npos) return false;
  const std::string_view fragment = text.substr(hash + 1);
  return fragment.starts_with(kReplayField) || fragment.starts_with(kFightersField);
}

std::string Sha256Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : Sha256(bytes)) {
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

std::string MakeShareLink(LinkKind kind, std::string_view text) {
  std::string bytes(1, static_cast<char>(kShareLinkFormat));
  bytes += Sha256(text).substr(0, kCheckBytes);
  bytes += DeflateRaw(text);
  return std::string("#") + std::string(kind == LinkKind::kReplay ? kReplayField : kFightersField) +
         EncodeBase64Url(bytes);
}

std::variant<OpenedLink, LinkFault> OpenShareLink(std::string_view address) {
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
  const int format = static_cast<unsigned char>((*bytes)[0]);
  if (format != kShareLinkFormat) {
    return LinkFault{.reason = "a link of format " + std::to_string(format) +
                               ", from another version of the game; this one reads format " +
                               std::to_string(kShareLinkFormat)};
  }
  if (bytes->size() <= kHeadBytes) return LinkFault{.reason = "cut short: it holds nothing"};

  Inflated inflated = InflateRaw(std::string_view(*bytes).substr(kHeadBytes), kDataFileLimit);
  switch (inflated.end) {
    case Inflated::End::kWhole:
      break;
    case Inflated::End::kCut:
      return LinkFault{.line = LineOf(inflated.bytes),
                       .reason = "cut short here: copy the whole link"};
    case Inflated::End::kTooLarge:
      return LinkFault{.reason = "larger than 1 MiB when unpacked"};
    case Inflated::End::kDamaged:
    case Inflated::End::kRunsOn:
      return LinkFault{.line = LineOf(inflated.bytes),
                       .reason = "damaged here: a letter of the link was changed"};
  }
  if (Sha256(inflated.bytes).substr(0, kCheckBytes) != bytes->substr(1, kCheckBytes)) {
    return LinkFault{.reason =
                         "damaged: what it holds does not match its check (a letter of "
                         "the link was changed)"};
  }
  if (!SpareBitsClear(fragment)) return LinkFault{.reason = "damaged: its last letter was changed"};
  opened.text = std::move(inflated.bytes);
  return opened;
}

CheckedRecording ReadCheckedLink(std::string_view address) {
  CheckedRecording checked;
  std::variant<OpenedLink, LinkFault> opened = OpenShareLink(address);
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
      ExpandLinkRecording(link.text, [](const std::string& digest) -> std::optional<std::string> {
        if (digest != Sha256Hex(ShippedFighters())) return std::nullopt;
        return std::string(ShippedFighters());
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
  if (recording.bytes.size() > kDataFileLimit) {
    checked.reason = "larger than 1 MiB with its fighters";
    return checked;
  }
  checked = CheckRecordingBytes(recording.bytes, kLinkSource);
  checked.line = checked.line > 0 ? recording.LinkLine(checked.line) : 0;
  return checked;
}

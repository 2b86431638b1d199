// A share link's text, before compression: a recording whose shipped fighters
// are named by their file's SHA-256 rather than held whole, and base64url, the
// letters a link carries. Plain text work with no library, so that the page
// can build it too.
//
//   brawlomatic recording 1
//   game 1.0.0
//   seed 1234567
//   speed 0
//   demo 0
//   fighters sha256 <64 hexadecimal digits>
//   key 12 0d
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "recording/checked_recording.h"
#include "recording/recording_file.h"

inline constexpr int kShareLinkFormat = 1;
// What messages call a link, where they would name a file.
inline constexpr char kLinkSource[] = "the link";

enum class LinkKind { kReplay, kFighters };

// Whether `text` is a share link (a whole address or its "#replay=..." part)
// rather than the name of a file.
bool LooksLikeShareLink(std::string_view text);

// What the machine gives the link's reading: raw deflate undone (at most
// `limit` bytes made) and SHA-256 (the 32 bytes): zlib and nettle in the
// program, the browser's DecompressionStream and SubtleCrypto in the page.
struct Unpacked {
  std::string bytes;
  enum class End { kWhole, kCut, kDamaged, kTooLarge, kRunsOn } end = End::kWhole;
};
struct LinkTools {
  std::function<Unpacked(std::string_view packed, std::size_t limit)> inflate;
  std::function<std::string(std::string_view bytes)> sha256;
};

struct OpenedLink {
  LinkKind kind = LinkKind::kReplay;
  std::string text;  // what the link holds, whole and checked
};
struct LinkFault {
  int line = 0;  // the line of what the link holds, 0: the link as a whole
  std::string reason;
};
// What the link holds, at most 1 MiB, or why it cannot be read.
std::variant<OpenedLink, LinkFault> OpenShareLink(std::string_view address, const LinkTools& tools);

// A "#replay=..." link read and checked as a recording file is (see
// ReadCheckedRecording), with `shipped` put back where it names the shipped
// fighters by their digest.
CheckedRecording ReadCheckedLink(std::string_view address, const LinkTools& tools,
                                 std::string_view shipped);

// A link's first bytes: its format and the first bytes of the digest of what it holds.
std::string LinkBytesHead(std::string_view checkDigest);
// "#replay=..." or "#fighters=..." for the link's bytes.
std::string LinkFragment(LinkKind kind, std::string_view bytes);

// Base64url without padding: A-Z a-z 0-9 - _ (RFC 4648, section 5).
std::string EncodeBase64Url(std::string_view bytes);
// The bytes, or nullopt with `badAt` the character (from 0) that cannot be
// one of a link's (or the length, for a count of letters no bytes make). The
// bits of a last letter that make no byte are not looked at here.
std::optional<std::string> DecodeBase64Url(std::string_view text, std::size_t& badAt);
// Whether those bits are 0, as an encoder writes them: otherwise a letter of
// the text was changed, even though the bytes are the same.
bool SpareBitsClear(std::string_view text);

// The recording as a link holds it: its fighter file named by `fightersDigest`
// (64 lowercase hexadecimal digits) when given, held whole otherwise.
std::string LinkRecordingText(const Recording& recording,
                              const std::optional<std::string>& fightersDigest);

// A link's recording made whole again: the fighter file that a digest names
// put back in its place, so that it is read as a recording file is.
struct ExpandedRecording {
  std::string bytes;   // the recording as a file holds it
  std::string digest;  // the digest the link named, or empty
  int digestLine = 0;  // where the link named it (0: it held its fighters)
  int heldLines = 0;   // the lines the fighter file took in place of that line, less one
  // A line of `bytes` as the line of the link's own text.
  int LinkLine(int line) const;
};
// What a digest names: the fighter file with that SHA-256, or nullopt.
struct MissingFighters {
  std::string digest;
  int line = 0;
};
template <typename Resolve>
std::variant<ExpandedRecording, MissingFighters> ExpandLinkRecording(std::string_view text,
                                                                     Resolve resolve);

// Where a digest stands in a link's recording: its line and the digest, or
// nothing when the recording holds its fighters (or is not one).
struct DigestLine {
  int line = 0;
  std::size_t begin = 0;  // the line's first byte
  std::size_t end = 0;    // one past its line end
  std::string digest;
};
std::optional<DigestLine> FindFightersDigest(std::string_view text);

// The recording with `fighters` in the digest's place.
ExpandedRecording PutBackFighters(std::string_view text, const DigestLine& at,
                                  std::string_view fighters);

template <typename Resolve>
std::variant<ExpandedRecording, MissingFighters> ExpandLinkRecording(std::string_view text,
                                                                     Resolve resolve) {
  const std::optional<DigestLine> at = FindFightersDigest(text);
  if (!at) {
    ExpandedRecording whole;
    whole.bytes = std::string(text);
    return whole;
  }
  const std::optional<std::string> fighters = resolve(at->digest);
  if (!fighters) return MissingFighters{.digest = at->digest, .line = at->line};
  return PutBackFighters(text, *at, *fighters);
}

// Share links: a recording or a fighter file carried in an address's fragment
// ("#replay=..." or "#fighters=..."), so that it can be passed on and opened
// from any static host with nothing sent to a server. The link's bytes are a
// format number, a check (the first bytes of the SHA-256 of what the link
// holds) and what it holds compressed with raw deflate, all in base64url.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "console/ports.h"
#include "recording/checked_recording.h"

inline constexpr int kShareLinkFormat = 1;
// What messages call a link, where they would name a file.
inline constexpr char kLinkSource[] = "the link";

enum class LinkKind { kReplay, kFighters };

// Whether `text` is a share link (a whole address or its "#replay=..." part)
// rather than the name of a file.
bool LooksLikeShareLink(std::string_view text);

// The SHA-256 of `bytes` as 64 lowercase hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

// The fragment, "#replay=..." or "#fighters=...", that carries `text`.
std::string MakeShareLink(LinkKind kind, std::string_view text);

struct OpenedLink {
  LinkKind kind = LinkKind::kReplay;
  std::string text;  // what the link holds, whole and checked
};
struct LinkFault {
  int line = 0;  // the line of what the link holds, 0: the link as a whole
  std::string reason;
};
// What the link holds, at most 1 MiB, or why it cannot be read.
std::variant<OpenedLink, LinkFault> OpenShareLink(std::string_view address);

// A "#replay=..." link read and checked as a recording file is (see
// ReadCheckedRecording), with the shipped fighters put back where it names them.
CheckedRecording ReadCheckedLink(std::string_view address);

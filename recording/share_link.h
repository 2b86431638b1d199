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
#include "recording/share_link_text.h"

// The SHA-256 of `bytes` as 64 lowercase hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

// The fragment, "#replay=..." or "#fighters=...", that carries `text`.
std::string MakeShareLink(LinkKind kind, std::string_view text);

// OpenShareLink and ReadCheckedLink (recording/share_link_text.h) with zlib
// and nettle, and the shipped fighters the program holds.
std::variant<OpenedLink, LinkFault> OpenShareLink(std::string_view address);
CheckedRecording ReadCheckedLink(std::string_view address);

// What the page gives a share link's reading: the address's fragment, and raw
// deflate undone and SHA-256 by the browser's own DecompressionStream and
// SubtleCrypto (recording/share_link_text.h reads the link with them).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The fragment of the page's address with its "#", or empty.
std::string PageFragment();

// `packed` undone, at most `limit` bytes and one more; `end` says how it
// ended: 0 whole, 1 cut short, 2 damaged, 3 past the limit, 4 running on past
// its end.
std::string PageInflateRaw(std::string_view packed, std::size_t limit, int& end);

// The 32 bytes of the SHA-256 of `bytes`.
std::string PageSha256(std::string_view bytes);

// The page's own share controls (share.js): the fighter file in use, given
// as its path once the game takes it, for "Share fighters" and to be kept in
// the browser for the next visit; the fighters kept there (a "#fighters=..."
// fragment, or empty), and dropping them; and the label of the control that
// offers another game.
void PageFightersInUse(const std::string& path);
std::string PageKeptFighters();
void PageDropKeptFighters();
void PageAgainLabel(const char* label);

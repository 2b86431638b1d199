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

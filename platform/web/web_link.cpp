/*
 * Bridges C++ and the browser page: it reads the URL fragment, inflates and hashes bytes with the
 * browser's own streams and crypto, and passes fighter data and labels to the page. Strings cross
 * in two calls, one for the UTF-8 length and one to fill a buffer of that size plus a terminating
 * zero. The two asynchronous calls suspend the C++ caller and park their bytes in one shared slot,
 * which TakeResult must empty before another such call overwrites it.
 */
#include "platform/web/web_link.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, brawl_page_fragment_length, (), {
  return lengthBytesUTF8(location.hash);
});
EM_JS(void, brawl_page_fragment, (char* out, int size), {
  stringToUTF8(location.hash, out, size);
});
// The result waits in BrawlLink.result until brawl_page_link_result copies it.
EM_ASYNC_JS(int, brawl_page_inflate, (const char* packed, int size, int limit, int* end), {
  const input = HEAPU8.slice(packed, packed + size);
  const parts = [];
  let length = 0;
  let ending = 0;
  try {
    const reader = new Blob([input]).stream()
        .pipeThrough(new DecompressionStream('deflate-raw')).getReader();
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      parts.push(value);
      length += value.length;
      // Stops as soon as the output passes `limit`, so a small input cannot unpack without bound.
      // With limit 100 and two chunks of 64, length reaches 128, ending becomes 3 and 101 bytes
      // are returned, the second chunk cut to 37.
      if (length > limit) {
        ending = 3;
        reader.cancel().catch(() => {});
        break;
      }
    }
  } catch (error) {
    // Only the error's wording tells the cases apart: 1 for truncated input, 4 for junk after the
    // end, 2 for anything else. Chunks read before the error are still returned.
    const said = String(error && error.message).toLowerCase();
    ending = said.includes('truncat') ? 1 : said.includes('junk') ? 4 : 2;
  }
  const whole = new Uint8Array(Math.min(length, limit + 1));
  let at = 0;
  for (const part of parts) {
    const taken = part.subarray(0, whole.length - at);
    whole.set(taken, at);
    at += taken.length;
  }
  self.brawlLinkResult = whole;
  HEAP32[end >> 2] = ending;
  return whole.length;
});
// Leaves the 32 raw digest bytes in the slot, not hex text.
EM_ASYNC_JS(int, brawl_page_sha256, (const char* bytes, int size), {
  const digest = await crypto.subtle.digest('SHA-256', HEAPU8.slice(bytes, bytes + size));
  self.brawlLinkResult = new Uint8Array(digest);
  return 32;
});
EM_JS(void, brawl_page_link_result, (char* out), {
  HEAPU8.set(self.brawlLinkResult, out);
  self.brawlLinkResult = null;
});
EM_JS(void, brawl_page_fighters_in_use, (const char* path), {
  if (self.BrawlShare) BrawlShare.fightersInUse(UTF8ToString(path));
});
EM_JS(int, brawl_page_kept_length, (), {
  return lengthBytesUTF8(self.BrawlShare ? BrawlShare.kept() : '');
});
EM_JS(void, brawl_page_kept, (char* out, int size), {
  stringToUTF8(BrawlShare.kept(), out, size);
});
EM_JS(void, brawl_page_drop_kept, (), {
  if (self.BrawlShare) BrawlShare.dropKept();
  const message = document.getElementById('message');
  message.textContent += 'brawlomatic: the fighters kept from your last visit are dropped; ' +
      'the game plays with its own\n';
  message.hidden = false;
  document.getElementById('notice').hidden = false;
});
EM_JS(void, brawl_page_again_label, (const char* label), {
  document.getElementById('again').textContent = UTF8ToString(label);
});
// clang-format on

namespace {
std::string TakeResult(int size) {
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (size > 0) brawl_page_link_result(bytes.data());
  return bytes;
}
}  // namespace

std::string PageFragment() {
  const int size = brawl_page_fragment_length();
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  brawl_page_fragment(text.data(), size + 1);
  text.resize(static_cast<std::size_t>(size));
  return text;
}

std::string PageInflateRaw(std::string_view packed, std::size_t limit, int& end) {
  const int size = brawl_page_inflate(packed.data(), static_cast<int>(packed.size()),
                                      static_cast<int>(limit), &end);
  return TakeResult(size);
}

std::string PageSha256(std::string_view bytes) {
  return TakeResult(brawl_page_sha256(bytes.data(), static_cast<int>(bytes.size())));
}

void PageFightersInUse(const std::string& path) {
  brawl_page_fighters_in_use(path.c_str());
}

std::string PageKeptFighters() {
  const int size = brawl_page_kept_length();
  // Also covers a page without BrawlShare, whose length is 0; brawl_page_kept uses that object
  // unchecked.
  if (size == 0) return {};
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  brawl_page_kept(text.data(), size + 1);
  // Drops the terminating zero that stringToUTF8 wrote.
  text.resize(static_cast<std::size_t>(size));
  return text;
}

void PageDropKeptFighters() {
  brawl_page_drop_kept();
}

void PageAgainLabel(const char* label) {
  brawl_page_again_label(label);
}

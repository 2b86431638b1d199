/*
 * Carries the screen, the keys, the notes and the waits between the game and the page's BrawlPage
 * object. Each wait in WebPage is a loop: hand over a key already in waiting_ or see whether the
 * deadline is due, else suspend in brawl_page_wait, then let TakeEvents fetch what the page has
 * gathered. TakeEvents also turns a request into a thrown PageRestart, so every method that
 * reaches it can leave by that exception. Deadlines and key times share the one clock read by Now.
 */
#include "platform/web/web_page.h"

#include <emscripten.h>

#include <array>
#include <chrono>
#include <cstdint>

#include "console/cp437.h"
#include "console/pc_palette.h"
#include "platform/system/steady_clock.h"
#include "platform/system/waiting_keys.h"
#include "platform/web/web_keys.h"

// The page's side (page.js): every function here calls into its BrawlPage object.
// clang-format off
EM_JS(void, brawl_page_present, (const std::uint8_t* cells, int count), {
  BrawlPage.present(HEAPU8.subarray(cells, cells + count));
});
// The one call here that suspends the C++ stack: the browser can run its own events only while it
// is awaited. A negative deadline stands for none.
EM_ASYNC_JS(void, brawl_page_wait, (double deadlineMs), {
  await BrawlPage.wait(deadlineMs);
});
// Gives -1 when no key is left, as 0 is a key without modifiers; Ctrl with Shift gives 2 | 4 = 6.
// Strings too long for their buffers are cut, still ending in a zero.
EM_JS(int, brawl_page_next_key, (char* key, int keySize, char* code, int codeSize), {
  const event = BrawlPage.takeKey();
  if (!event) return -1;
  stringToUTF8(event.key, key, keySize);
  stringToUTF8(event.code, code, codeSize);
  return (event.alt ? 1 : 0) | (event.ctrl ? 2 : 0) | (event.shift ? 4 : 0) | (event.meta ? 8 : 0);
});
EM_JS(int, brawl_page_hidden, (), {
  return BrawlPage.hidden() ? 1 : 0;
});
EM_JS(int, brawl_page_take_request, (char* path, int size), {
  const request = BrawlPage.takeRequest();
  if (request === null) return 0;
  stringToUTF8(request, path, size);
  return 1;
});
EM_JS(void, brawl_page_play, (double frequency, double soundingNs, double silentNs), {
  BrawlPage.play(frequency, soundingNs, silentNs);
});
// Copies with slice, since both arrays are the constructor's locals and gone once it returns.
// HEAPU32 counts in words of four bytes, hence the address shifted by 2; 48 bytes are 16 colours
// of three.
EM_JS(void, brawl_page_set_screen, (const std::uint8_t* rgb, const std::uint32_t* unicode, int limit), {
  BrawlPage.setScreen(HEAPU8.slice(rgb, rgb + 48), HEAPU32.slice(unicode >> 2, (unicode >> 2) + 256), limit);
});
EM_JS(void, brawl_page_offer_another_game, (const char* seedLine, const char* seedQuery), {
  BrawlPage.offerAnotherGame(UTF8ToString(seedLine), UTF8ToString(seedQuery));
});
EM_JS(void, brawl_page_message, (const char* text), {
  BrawlPage.showMessage(UTF8ToString(text));
});
EM_JS(void, brawl_page_notice, (const char* text), {
  BrawlPage.notice(UTF8ToString(text));
});
EM_JS(void, brawl_page_replay_controls, (int shown), {
  BrawlPage.replayControls(shown !== 0);
});
EM_JS(int, brawl_page_argument_count, (), {
  return BrawlPage.arguments().length;
});
// Counts UTF-8 bytes, not JavaScript characters, and leaves out the terminating zero: "é" counts
// 2.
EM_JS(int, brawl_page_argument_length, (int index), {
  return lengthBytesUTF8(BrawlPage.arguments()[index]);
});
EM_JS(void, brawl_page_argument, (int index, char* out, int size), {
  stringToUTF8(BrawlPage.arguments()[index], out, size);
});
// clang-format on

namespace {

constexpr int kCellBytes = 3;  // code, colour as the game set it, colour shown
// What the page learns of a request: a new game, or a fighter file's path.
constexpr char kAnotherGame[] = "another game";
// Bytes with the terminating zero, so a path keeps at most 4095.
constexpr int kLongestPath = 4096;

}  // namespace

WebPage::WebPage() {
  std::array<std::uint8_t, 3 * kPcColors> rgb{};
  std::size_t at = 0;
  for (const Rgb& color : kVgaPalette) {
    rgb[at++] = color.red;
    rgb[at++] = color.green;
    rgb[at++] = color.blue;
  }
  std::array<std::uint32_t, kCp437ToUnicode.size()> unicode{};
  for (std::size_t code = 0; code < unicode.size(); ++code) unicode[code] = kCp437ToUnicode[code];
  brawl_page_set_screen(rgb.data(), unicode.data(), static_cast<int>(kMostWaitingKeys));
}

void WebPage::Present(const TextScreen& screen) {
  // Row by row without gaps: the cell at row 1, column 2 starts at byte 3.
  std::array<std::uint8_t, std::size_t{kScreenRows} * kScreenColumns * kCellBytes> cells{};
  std::size_t at = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      cells[at++] = static_cast<std::uint8_t>(cell.code);
      cells[at++] = static_cast<std::uint8_t>(cell.color);
      cells[at++] = static_cast<std::uint8_t>(ShownColor(cell.color));
    }
  }
  brawl_page_present(cells.data(), static_cast<int>(cells.size()));
}

// Empties the page's keys before looking at its request, so keys typed ahead of a refused fighter
// file are kept. At most one request is taken a call.
void WebPage::TakeEvents() {
  std::array<char, 64> key{};
  std::array<char, 64> code{};
  for (;;) {
    const int modifiers = brawl_page_next_key(key.data(), static_cast<int>(key.size()), code.data(),
                                              static_cast<int>(code.size()));
    if (modifiers < 0) break;
    const PageKeyEvent event{.key = key.data(),
                             .code = code.data(),
                             .alt = (modifiers & 1) != 0,
                             .ctrl = (modifiers & 2) != 0,
                             .shift = (modifiers & 4) != 0,
                             .meta = (modifiers & 8) != 0};
    // One event may give several keys or none; they are stamped with the time they are taken here,
    // not the time they were pressed.
    for (const KeyCode& typed : InterpretPageKey(event)) waiting_.Keep(typed, Now());
  }
  std::array<char, kLongestPath> request{};
  if (brawl_page_take_request(request.data(), static_cast<int>(request.size())) != 0) {
    const std::string what = request.data();
    if (what == kAnotherGame) throw PageRestart{};
    // With no offerFighters set the path is dropped and the game goes on; calling an empty
    // std::function would throw.
    if (offerFighters && offerFighters(what)) throw PageRestart{what};
  }
}

bool WebPage::Due(Nanos deadline) {
  return Now() >= deadline && brawl_page_hidden() == 0;
}

void WebPage::YieldUntil(std::optional<Nanos> deadline) {
  // While the page is hidden only its being shown again (or a request) ends the wait.
  const bool hidden = brawl_page_hidden() != 0;
  // Nanoseconds become the page's milliseconds: 1,500,000,000 is 1500.0. A hidden page gets no
  // deadline, because Due stays false there and a deadline already past could make the caller's
  // loop spin.
  const double deadlineMs =
      deadline && !hidden ? std::chrono::duration<double, std::milli>(*deadline).count() : -1.0;
  brawl_page_wait(deadlineMs);
  TakeEvents();
}

// Yields at least once before giving up, even when maxWait is zero: the page can deliver a new key
// only during a yield.
std::optional<KeyCode> WebPage::TakeKey(Nanos maxWait) {
  const Nanos deadline = Now() + maxWait;
  TakeEvents();
  for (bool first = true;; first = false) {
    if (auto key = waiting_.Take()) return key->key;
    if (!first && Due(deadline)) return std::nullopt;
    YieldUntil(deadline);
  }
}

KeyCode WebPage::WaitKey() {
  TakeEvents();
  for (;;) {
    if (auto key = waiting_.Take()) return key->key;
    YieldUntil(std::nullopt);
  }
}

Nanos WebPage::Now() {
  return std::chrono::duration_cast<Nanos>(
      std::chrono::duration<double, std::milli>(emscripten_get_now()));
}

// With the deadline already past this acts on gathered events but does not yield. Keys that come
// during the sleep stay in waiting_ for the next TakeKey or WaitKey.
void WebPage::SleepUntil(Nanos deadline) {
  TakeEvents();
  while (!Due(deadline)) YieldUntil(deadline);
}

double WebPage::SecondsSinceMidnight() {
  return LocalSecondsSinceMidnight();
}

void WebPage::HeedSignals() {
  TakeEvents();
}

// The lengths cross as doubles, which hold whole nanoseconds exactly up to 2^53.
void WebPage::Play(const Note& note) {
  brawl_page_play(note.frequency, static_cast<double>(note.sounding.count()),
                  static_cast<double>(note.silent.count()));
}

void WebPage::OfferAnotherGame(const std::string& seedLine, const std::string& seedQuery) {
  brawl_page_offer_another_game(seedLine.c_str(), seedQuery.c_str());
  // Left only by PageRestart, thrown here on Enter or by TakeEvents inside WaitKey.
  for (;;) {
    // Enter plays again too; other keys wait.
    if (WaitKey() == kKeyEnter) throw PageRestart{};
  }
}

void ShowPageMessage(const std::string& text) {
  brawl_page_message(text.c_str());
}

void ShowPageNotice(const std::string& text) {
  brawl_page_notice(text.c_str());
}

void ShowReplayControls(bool shown) {
  brawl_page_replay_controls(shown ? 1 : 0);
}

std::vector<std::string> PageArguments() {
  std::vector<std::string> arguments;
  const int count = brawl_page_argument_count();
  for (int index = 0; index < count; ++index) {
    // Room for the whole argument and the terminating zero the page writes after it.
    const int length = brawl_page_argument_length(index);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    brawl_page_argument(index, text.data(), length + 1);
    // Drops the terminating zero again: "--demo" is written into 7 bytes and kept as 6.
    text.resize(static_cast<std::size_t>(length));
    arguments.push_back(text);
  }
  return arguments;
}

// Composing a frame allocates nothing once the composer has seen its moves:
// every allocation of this test program is counted while frames are composed.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/terminal/terminal_frame.h"
#include "support/terminal_types.h"

// Under AddressSanitizer, whose own operator new the libraries keep using, the
// count is left out.
#if defined(__SANITIZE_ADDRESS__)
#define BRAWL_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRAWL_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef BRAWL_COUNT_ALLOCATIONS
#define BRAWL_COUNT_ALLOCATIONS 1
#endif

namespace {

std::atomic<long> allocations{0};

}  // namespace

#if BRAWL_COUNT_ALLOCATIONS
// g++ takes the free of a replaced operator new for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#endif

namespace {

TEST(FrameComposer, AFrameAllocatesNothingOnceItsMovesHaveBeenSeen) {
  if (!BRAWL_COUNT_ALLOCATIONS)
    GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
  FrameComposer composer(Xterm256());
  TerminalPicture picture;
  // A match's frames: fighters stepping on a row, a bar shrinking, a whole
  // new screen now and then.
  TextScreen frames[4];
  for (int i = 0; i < 4; ++i) {
    TextScreen& s = frames[i];
    for (int row = 15; row <= 20; ++row) {
      s.MoveCursor(row, 1);
      s.ChangeColor(6);
      s.Write(std::string(80, '\xb2'));
    }
    s.MoveCursor(12, 20 + i);
    s.ChangeColor(14);
    s.Write("\x01\xc7 ");
    s.MoveCursor(23, 6);
    s.ChangeColor(4);
    s.Write(std::string(static_cast<std::size_t>(20 - 3 * i), '\xdb') + std::string(30, ' '));
  }
  TextScreen blank;
  const TextScreen* order[] = {&frames[0], &frames[1], &frames[2], &frames[3], &blank};
  for (const TextScreen* frame : order) composer.Compose(picture, *frame);  // the moves are seen
  for (const TextScreen* frame : order)
    composer.Compose(picture, *frame);  // the buffers have grown
  const long before = allocations.load();
  std::size_t bytes = 0;
  for (int round = 0; round < 3; ++round) {
    for (const TextScreen* frame : order) {
      // A copy, as the terminal keeps the frame it showed.
      const TextScreen shown = *frame;
      bytes += composer.Compose(picture, shown).size();
    }
  }
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_GT(bytes, 0u) << "the frames were drawn";
}

}  // namespace

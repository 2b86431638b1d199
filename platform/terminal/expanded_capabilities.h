// terminfo's parameterised strings (cursor moves, colours, erases) expanded
// once for each set of parameters and kept: once a frame's moves and colours
// have been seen, composing it costs no expansion and no allocation.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ExpandedCapabilities {
 public:
  enum Which : std::uint8_t {
    kCup,
    kHpa,
    kVpa,
    kCuf,
    kCub,
    kCuu,
    kCud,
    kSetaf,
    kSetab,
    kEch,
    kCount
  };

  // From the composer's TerminalCapabilities, taken by the names of their
  // strings, so that this file needs nothing of the composer's.
  template <class Capabilities>
  explicit ExpandedCapabilities(const Capabilities& caps)
      : strings_{caps.cup, caps.hpa, caps.vpa,   caps.cuf,   caps.cub,
                 caps.cuu, caps.cud, caps.setaf, caps.setab, caps.ech},
        slots_(kSlots) {}

  // The capability's bytes for these parameters; empty where the terminal
  // lacks it. Valid until the next call.
  std::string_view Get(Which which, int first, int second = 0);

 private:
  struct Slot {
    std::uint32_t key = 0;  // 0: empty
    std::uint8_t size = 0;
    std::array<char, 27> bytes{};
  };
  static constexpr std::size_t kSlots = 512;

  std::array<std::string, kCount> strings_;
  std::vector<Slot> slots_;
  std::string long_;  // an expansion too long for a slot, or with parameters past the table
};

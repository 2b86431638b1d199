// terminfo's parameterised strings (cursor moves, colours, erases) expanded
// once per terminal: a string that only prints its parameters in decimal (the
// moves and erases of every common terminal) becomes a byte template filled in
// at frame time, the sixteen colours are expanded when the terminal is set up,
// and anything else is expanded once for each set of parameters and kept. So a
// frame costs no terminfo expansion and no allocation.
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
      : ExpandedCapabilities(std::array<std::string, kCount>{caps.cup, caps.hpa, caps.vpa, caps.cuf,
                                                             caps.cub, caps.cuu, caps.cud,
                                                             caps.setaf, caps.setab, caps.ech}) {}

  // The capability's bytes for these parameters; empty where the terminal
  // lacks it. Valid until the next call.
  std::string_view Get(Which which, int first, int second = 0);

 private:
  explicit ExpandedCapabilities(std::array<std::string, kCount> strings);

  // Bytes, or a parameter (0 or 1) printed in decimal, plus `add`.
  struct Piece {
    std::string bytes;
    int parameter = -1;
    int add = 0;
  };
  // A string as pieces; empty when it does more than print its parameters.
  static std::vector<Piece> TemplateOf(const std::string& capability);

  struct Slot {
    std::uint32_t key = 0;  // 0: empty
    std::uint8_t size = 0;
    std::array<char, 27> bytes{};
  };
  static constexpr std::size_t kSlots = 512;

  std::array<std::string, kCount> strings_;
  std::array<std::vector<Piece>, kCount> templates_;
  std::array<std::string, 16> foregrounds_, backgrounds_;
  std::string filled_;  // a template filled in
  std::vector<Slot> slots_;
  std::string long_;  // an expansion too long for a slot, or with parameters past the table
};

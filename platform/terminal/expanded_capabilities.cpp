/*
 * Get answers from the cheapest source that fits: a filled template, a colour expanded by the
 * constructor, a slot kept from an earlier call, and last a new tiparm expansion. An empty
 * template sends a string on to the later sources. Later calls may overwrite the bytes a returned
 * view points to, so a caller uses or copies them first.
 */
#include "platform/terminal/expanded_capabilities.h"

#include <term.h>

#include <charconv>
#include <cstring>
#include <utility>

// term.h names capabilities by macros (columns, lines, ...); none is used here.
#undef columns
#undef lines

// Follows terminfo's stack: %p pushes a parameter, %d pops and prints it. ESC[%i%p1%d;%p2%dH
// becomes ESC[, first + 1, a semicolon, second + 1 and H, so parameters 4 and 9 give ESC[5;10H.
std::vector<ExpandedCapabilities::Piece> ExpandedCapabilities::TemplateOf(
    const std::string& capability) {
  std::vector<Piece> pieces;
  std::vector<std::pair<int, int>> stack;  // a parameter, and what %i added to it
  int add = 0;                             // %i: both parameters from 1
  const auto literal = [&pieces](char c) {
    if (pieces.empty() || pieces.back().parameter >= 0) pieces.push_back({});
    pieces.back().bytes += c;
  };
  for (std::size_t i = 0; i < capability.size(); ++i) {
    const char c = capability[i];
    if (c != '%') {
      literal(c);
      continue;
    }
    if (++i == capability.size()) return {};
    const char op = capability[i];
    if (op == '%') {
      literal('%');
    } else if (op == 'i') {
      // Noted at each push, so a parameter pushed before %i prints unchanged.
      add = 1;
    } else if (op == 'p' && i + 1 < capability.size() &&
               (capability[i + 1] == '1' || capability[i + 1] == '2')) {
      stack.emplace_back(capability[++i] - '1', add);
    } else if (op == 'd' && !stack.empty()) {
      pieces.push_back({{}, stack.back().first, stack.back().second});
      stack.pop_back();
    } else {
      return {};  // conditions, arithmetic, characters: expanded by terminfo
    }
  }
  return pieces;
}

ExpandedCapabilities::ExpandedCapabilities(std::array<std::string, kCount> strings)
    : strings_(std::move(strings)), slots_(kSlots) {
  for (std::size_t which = 0; which < kCount; ++which) {
    if (!strings_[which].empty()) templates_[which] = TemplateOf(strings_[which]);
  }
  for (int color = 0; color < 16; ++color) {
    for (const auto& [which, into] : {std::pair{kSetaf, &foregrounds_}, {kSetab, &backgrounds_}}) {
      if (strings_[which].empty() || !templates_[which].empty()) continue;
      // tiparm reuses its buffer, so the result is copied before the next colour.
      const char* bytes = tiparm(strings_[which].c_str(), color);
      if (bytes != nullptr) (*into)[static_cast<std::size_t>(color)] = bytes;
    }
  }
}

std::string_view ExpandedCapabilities::Get(Which which, int first, int second) {
  const std::string& capability = strings_[which];
  if (capability.empty()) return {};
  if (const std::vector<Piece>& pieces = templates_[which]; !pieces.empty()) {
    filled_.clear();
    for (const Piece& piece : pieces) {
      if (piece.parameter < 0) {
        filled_ += piece.bytes;
        continue;
      }
      // Room for any 32-bit int: at most 11 characters with the sign.
      char digits[16];
      const int value = (piece.parameter == 0 ? first : second) + piece.add;
      const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
      filled_.append(digits, end);
    }
    return filled_;
  }
  if ((which == kSetaf || which == kSetab) && first >= 0 && first < 16) {
    const std::string& color =
        (which == kSetaf ? foregrounds_ : backgrounds_)[static_cast<std::size_t>(first)];
    if (!color.empty()) return color;
  }
  const bool fits = first >= 0 && first < 2048 && second >= 0 && second < 2048;
  Slot* slot = nullptr;
  std::uint32_t key = 0;
  if (fits) {
    // Below 2048 each parameter fits its 11 bits, so different requests never share a key. The
    // added 1 keeps the key off 0, the mark of an empty slot.
    key = 1 + ((static_cast<std::uint32_t>(which) << 22) |
               (static_cast<std::uint32_t>(first) << 11) | static_cast<std::uint32_t>(second));
    // The product's top 9 bits pick one of 512 slots; the shift must change with kSlots.
    slot = &slots_[(key * 0x9E3779B1u) >> 23];
    if (slot->key == key) return {slot->bytes.data(), slot->size};
  }
  const char* bytes = tiparm(capability.c_str(), first, second);
  if (bytes == nullptr) return {};
  const std::size_t size = std::strlen(bytes);
  // Such a result is expanded again on each call, and the slot keeps its older entry.
  if (slot == nullptr || size > slot->bytes.size()) {
    long_.assign(bytes, size);
    return long_;
  }
  slot->key = key;
  slot->size = static_cast<std::uint8_t>(size);
  std::memcpy(slot->bytes.data(), bytes, size);
  return {slot->bytes.data(), slot->size};
}

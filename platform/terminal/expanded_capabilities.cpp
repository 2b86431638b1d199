#include "platform/terminal/expanded_capabilities.h"

#include <term.h>

#include <cstring>

// term.h names capabilities by macros (columns, lines, ...); none is used here.
#undef columns
#undef lines

std::string_view ExpandedCapabilities::Get(Which which, int first, int second) {
  const std::string& capability = strings_[which];
  if (capability.empty()) return {};
  const bool fits = first >= 0 && first < 2048 && second >= 0 && second < 2048;
  Slot* slot = nullptr;
  std::uint32_t key = 0;
  if (fits) {
    key = 1 + ((static_cast<std::uint32_t>(which) << 22) |
               (static_cast<std::uint32_t>(first) << 11) | static_cast<std::uint32_t>(second));
    slot = &slots_[(key * 0x9E3779B1u) >> 23];
    if (slot->key == key) return {slot->bytes.data(), slot->size};
  }
  const char* bytes = tiparm(capability.c_str(), first, second);
  if (bytes == nullptr) return {};
  const std::size_t size = std::strlen(bytes);
  if (slot == nullptr || size > slot->bytes.size()) {
    long_.assign(bytes, size);
    return long_;
  }
  slot->key = key;
  slot->size = static_cast<std::uint8_t>(size);
  std::memcpy(slot->bytes.data(), bytes, size);
  return {slot->bytes.data(), slot->size};
}

// The terminal's parameterised strings, as byte templates or expanded once:
// every expansion is terminfo's own, byte for byte, on each terminal type and
// on strings that do more than print their parameters.
#include "platform/terminal/expanded_capabilities.h"

#include <gtest/gtest.h>

#include <string>

#include "support/terminal_types.h"

// terminfo's expansion (term.h's macros would clash with the names here).
extern "C" char* tiparm(const char* capability, ...);

namespace {
using Cap = ExpandedCapabilities;

std::string Terminfo(const std::string& capability, int first, int second) {
  const char* bytes = tiparm(capability.c_str(), first, second);
  return bytes == nullptr ? std::string() : std::string(bytes);
}
}  // namespace

TEST(ExpandedCapabilities, EveryExpansionIsTerminfosOwnOnEachTerminalType) {
  TerminalCapabilities odd = Xterm256();
  odd.cup = "\x1b[%p2%i%p1%d;%p2%dH";  // %i after a parameter was taken
  odd.hpa = "\x1b[%p1%{1}%+%dG";       // arithmetic: expanded by terminfo
  odd.cuf = "\x1b%p1%' '%+%c";         // a character, not a number
  odd.ech = "%%%p1%d%%";
  struct Type {
    const char* name;
    TerminalCapabilities caps;
  };
  const Type types[] = {{"xterm-256color", Xterm256()},
                        {"screen-256color", Screen256()},
                        {"linux", Linux()},
                        {"xterm", Xterm()},
                        {"odd strings", odd}};
  for (const Type& type : types) {
    SCOPED_TRACE(type.name);
    Cap expanded(type.caps);
    const std::pair<Cap::Which, const std::string*> strings[] = {
        {Cap::kCup, &type.caps.cup},     {Cap::kHpa, &type.caps.hpa},
        {Cap::kVpa, &type.caps.vpa},     {Cap::kCuf, &type.caps.cuf},
        {Cap::kCub, &type.caps.cub},     {Cap::kCuu, &type.caps.cuu},
        {Cap::kCud, &type.caps.cud},     {Cap::kEch, &type.caps.ech},
        {Cap::kSetaf, &type.caps.setaf}, {Cap::kSetab, &type.caps.setab}};
    for (const auto& [which, capability] : strings) {
      SCOPED_TRACE(*capability);
      for (const int first : {0, 1, 7, 8, 9, 15, 16, 24, 79, 80, 99, 100, 255, 1000}) {
        for (const int second : {0, 9, 79, 199}) {
          // Asked twice: the second answer comes from what was kept.
          for (int time = 0; time < 2; ++time) {
            ASSERT_EQ(std::string(expanded.Get(which, first, second)),
                      capability->empty() ? std::string() : Terminfo(*capability, first, second))
                << first << ", " << second;
          }
        }
      }
    }
  }
}

/*
 * Turns a terminfo entry into plain values that the frame composer can use without asking terminfo
 * again. ReadTerminalProfile loads the entry with setupterm, which makes it the current one, and
 * the small helpers then query that shared state, so no lookup may come before it. Capabilities
 * the entry lacks become empty strings or false, which the composer takes as "not available".
 */
#include "platform/terminal/terminal_capabilities.h"

#include <term.h>

// term.h names capabilities by macros (columns, lines, ...); none is used here.
#undef columns
#undef lines

namespace {

// tigetstr gives null for an absent capability and -1 for a name that is no string capability;
// both become empty here.
std::string Str(const char* name) {
  const char* value = tigetstr(name);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): terminfo's mark for a capability of another kind
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return WithoutPadding(value);
}

// tigetflag answers -1 for a name that is no boolean, so only a positive answer counts as set.
bool Flag(const char* name) {
  return tigetflag(name) > 0;
}

// Negative when the entry does not give the number, so callers must compare before using it as a
// size or count.
int Number(const char* name) {
  return tigetnum(name);
}

// tiparm returns a buffer it owns and reuses, hence the copy into a string.
std::string Param(const std::string& capability, int value) {
  if (capability.empty()) return {};
  const char* bytes = tiparm(capability.c_str(), value);
  return bytes == nullptr ? std::string() : std::string(bytes);
}

}  // namespace

std::string WithoutPadding(const std::string& value) {
  std::string bytes;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value.compare(i, 2, "$<") == 0) {
      // Jumps to the closing mark: "ab$<5>c" becomes "abc". An unclosed "$<" is kept as ordinary
      // text.
      const auto end = value.find('>', i);
      if (end != std::string::npos) {
        i = end;
        continue;
      }
    }
    bytes += value[i];
  }
  return bytes;
}

TerminalProfile ReadTerminalProfile(const std::string& type, int fd, GlyphSet glyphs,
                                    bool noColor) {
  const std::string shownType = type.empty() ? "(none: TERM is not set)" : type;
  int status = 0;
  // With a status pointer setupterm returns its failure; without one it would end the program.
  if (type.empty() || setupterm(type.c_str(), fd, &status) != 0) {
    throw TerminalError("cannot use the terminal type " + shownType);
  }
  TerminalProfile profile;
  TerminalCapabilities& caps = profile.caps;
  caps.glyphs = glyphs;
  caps.cup = Str("cup");
  if (caps.cup.empty() || Flag("hc")) {
    throw TerminalError("the terminal type " + shownType + " cannot place the cursor");
  }
  caps.hpa = Str("hpa");
  caps.vpa = Str("vpa");
  caps.cuf = Str("cuf");
  caps.cub = Str("cub");
  caps.cuu = Str("cuu");
  caps.cud = Str("cud");
  caps.cuf1 = Str("cuf1");
  caps.cub1 = Str("cub1");
  caps.cuu1 = Str("cuu1");
  caps.cud1 = Str("cud1");
  caps.cr = Str("cr");
  caps.el = Str("el");
  caps.ech = Str("ech");
  caps.clear = Str("clear");
  caps.sgr0 = Str("sgr0");
  caps.bold = Str("bold");
  caps.dim = Str("dim");
  caps.setaf = Str("setaf");
  caps.setab = Str("setab");
  caps.backColorErase = Flag("bce");
  // Automatic margins without the newline glitch: writing the bottom right cell would scroll the
  // screen, so the composer leaves that cell out.
  caps.lastCellScrolls = Flag("am") && !Flag("xenl");

  const int colors = Number("colors");
  const bool hasColors = !caps.setaf.empty() && !caps.setab.empty() && colors >= 8;
  // noColor drops only the colours; ansiAttributes below still rests on hasColors, so bold and dim
  // keep their short form.
  if (!hasColors || noColor) {
    caps.colors = TerminalColors::kNone;
  } else if (colors >= 16) {
    caps.colors = TerminalColors::kSixteen;
  } else {
    caps.colors = TerminalColors::kEight;
  }
  // ECMA-48 attributes, the form nearly every colour terminal takes; others get
  // their own sequences one by one.
  caps.ansiAttributes = hasColors && Param(caps.setaf, 1) == "\x1b[31m" &&
                        Param(caps.setab, 0) == "\x1b[40m" && caps.bold == "\x1b[1m" &&
                        (colors < 16 || Param(caps.setaf, 9) == "\x1b[91m");
  caps.darkGreyDim = !caps.dim.empty();

  caps.smacs = Str("smacs");
  caps.rmacs = Str("rmacs");
  const std::string pairs = Str("acsc");
  // acsc is a list of pairs, a VT100 line-drawing letter and then this terminal's byte for it; a
  // lone last character is ignored.
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    caps.lineDrawing[static_cast<unsigned char>(pairs[i]) & 127] = pairs[i + 1];
  }

  TerminalSequences& seq = profile.sequences;
  seq.enterScreen = Str("smcup");
  seq.leaveScreen = Str("rmcup");
  seq.hideCursor = Str("civis");
  seq.showCursor = Str("cnorm");
  seq.clear = Str("clear");
  if (glyphs == GlyphSet::kAscii) seq.enableLineDrawing = Str("enacs");
  const std::string sync = Str("Sync");
  if (!sync.empty()) {
    seq.syncBegin = Param(sync, 1);
    seq.syncEnd = Param(sync, 2);
  }
  profile.rows = Number("lines");
  profile.columns = Number("cols");
  return profile;
}

TerminalProfile ReadOtherTerminalProfile(const std::string& type, GlyphSet glyphs) {
  TERMINAL* const running = cur_term;
  try {
    TerminalProfile profile = ReadTerminalProfile(type, -1, glyphs, false);
    TERMINAL* const read = set_curterm(running);
    // The profile holds its own copies, so the entry can be freed, unless it is the running one.
    if (read != nullptr && read != running) del_curterm(read);
    return profile;
  } catch (...) {
    set_curterm(running);
    throw;
  }
}

// The IBM PC character set (code page 437): the table from codes to Unicode, the
// compile-time conversion of the game's UTF-8 text literals ("╔══╗"_cp) to codes,
// and the conversions the data file and the terminal need at run time.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

// Code 0 has no glyph of its own; it shows as a blank.
inline constexpr std::array<char32_t, 256> kCp437ToUnicode = {
    U'\u0000', U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ',      U'!',      U'"',      U'#',      U'$',      U'%',      U'&',      U'\'',
    U'(',      U')',      U'*',      U'+',      U',',      U'-',      U'.',      U'/',
    U'0',      U'1',      U'2',      U'3',      U'4',      U'5',      U'6',      U'7',
    U'8',      U'9',      U':',      U';',      U'<',      U'=',      U'>',      U'?',
    U'@',      U'A',      U'B',      U'C',      U'D',      U'E',      U'F',      U'G',
    U'H',      U'I',      U'J',      U'K',      U'L',      U'M',      U'N',      U'O',
    U'P',      U'Q',      U'R',      U'S',      U'T',      U'U',      U'V',      U'W',
    U'X',      U'Y',      U'Z',      U'[',      U'\\',     U']',      U'^',      U'_',
    U'`',      U'a',      U'b',      U'c',      U'd',      U'e',      U'f',      U'g',
    U'h',      U'i',      U'j',      U'k',      U'l',      U'm',      U'n',      U'o',
    U'p',      U'q',      U'r',      U's',      U't',      U'u',      U'v',      U'w',
    U'x',      U'y',      U'z',      U'{',      U'|',      U'}',      U'~',      U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

// The code whose glyph is the given character, or -1 when code page 437 has none.
constexpr int UnicodeToCp437(char32_t ch) {
  if (ch < 0x80) return static_cast<int>(ch);
  for (int code = 1; code < 256; ++code) {
    if (kCp437ToUnicode[code] == ch) return code;
  }
  return -1;
}

// Decodes one UTF-8 character starting at text[pos]; advances pos. Returns
// nullopt for a malformed sequence (pos is then left unchanged).
constexpr std::optional<char32_t> DecodeUtf8Char(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int extra = 0;
  char32_t ch = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    ch = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    ch = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    ch = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (pos + extra >= text.size()) return std::nullopt;
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    ch = (ch << 6) | (next & 0x3F);
  }
  // Overlong forms and surrogates are not valid UTF-8.
  if ((extra == 1 && ch < 0x80) || (extra == 2 && ch < 0x800) || (extra == 3 && ch < 0x10000) ||
      (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) {
    return std::nullopt;
  }
  pos += extra + 1;
  return ch;
}

// A game text literal, converted while compiling. A glyph that code page 437
// lacks stops the build (the throw is not allowed in a constant expression).
template <std::size_t N>
struct Cp437Literal {
  char bytes[N + 1]{};
  std::size_t size = 0;
};

template <char... utf8>
consteval Cp437Literal<sizeof...(utf8)> ConvertLiteral() {
  constexpr char text[] = {utf8..., '\0'};
  const std::string_view view(text, sizeof...(utf8));
  Cp437Literal<sizeof...(utf8)> literal;
  std::size_t pos = 0;
  while (pos < view.size()) {
    const auto ch = DecodeUtf8Char(view, pos);
    if (!ch) throw std::invalid_argument("game text is not valid UTF-8");
    const int code = UnicodeToCp437(*ch);
    if (code < 0) throw std::invalid_argument("game text holds a glyph outside code page 437");
    literal.bytes[literal.size++] = static_cast<char>(code);
  }
  return literal;
}

template <char... utf8>
inline constexpr Cp437Literal<sizeof...(utf8)> kCp437Literal = ConvertLiteral<utf8...>();

// "╔══╗"_cp is the code page 437 text of the glyphs as written. The literal
// operator takes the characters as a pack (a GNU extension that g++ and clang
// share): clang 14 crashes on the standard class-type form in table initialisers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#ifdef __clang__
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
#endif
template <typename Char, Char... utf8>
constexpr std::string_view operator""_cp() {
  static_assert(std::is_same_v<Char, char>, "game texts are narrow UTF-8 literals");
  return std::string_view(kCp437Literal<utf8...>.bytes, kCp437Literal<utf8...>.size);
}
#pragma GCC diagnostic pop

// A text of `count` copies of one code page 437 code (for rows of "▓" and blanks).
std::string RepeatCode(std::string_view code, int count);

// Appends one character as UTF-8: the one encoder of the game and its front ends.
void AppendUtf8(std::string& out, char32_t ch);

// Code page 437 text to UTF-8 (code 0 shows as a blank).
std::string Cp437ToUtf8(std::string_view cp437);

// A UTF-8 text whose every character is in code page 437, as codes; nullopt when
// the text is not valid UTF-8 or holds a character that code page 437 lacks.
std::optional<std::string> Utf8ToCp437(std::string_view utf8);

// The VGA text mode's characters for the window: the 256 glyphs of code page
// 437 rendered once from a TrueType font at 16 pixels, without anti-aliasing,
// into 9x16 bitmaps indexed by the cell's code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

inline constexpr int kGlyphWidth = 9;
inline constexpr int kGlyphHeight = 16;
inline constexpr char kVgaFontPath[] = "/usr/share/fonts/pc/Px_IBM_VGA9.ttf";
// A font of the PC's text mode is some 70 KiB; a file over this is refused
// unread, as a FIFO, a device or a folder is.
inline constexpr std::size_t kFontFileLimit = std::size_t{4} * 1024 * 1024;

// The window cannot be shown: no display, or no usable font. The message is
// one line for the player.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One glyph: bit 8 - x of row y is the pixel (x, y), x counted from the left.
using GlyphBitmap = std::array<std::uint16_t, kGlyphHeight>;

struct GlyphAtlas {
  std::array<GlyphBitmap, 256> glyphs{};
  bool Lit(int code, int x, int y) const {
    return ((glyphs[static_cast<std::size_t>(code)][static_cast<std::size_t>(y)] >>
             (kGlyphWidth - 1 - x)) &
            1) != 0;
  }
};

// Renders every glyph of code page 437 from the font at `path`, read as the
// fighter file is (without blocking, a regular file, at most kFontFileLimit
// bytes). Throws WindowError naming the path (and the fonts-pc package for the
// VGA font) when the file is missing, unreadable or no regular file, and
// otherwise as GlyphAtlasFromBytes does.
GlyphAtlas LoadGlyphAtlas(const std::string& path);

// Renders every glyph of code page 437 from the font file's bytes. Throws
// WindowError naming `name` for an empty file or one that is no TrueType font,
// naming the characters when the font lacks any of code page 437's glyphs, and
// naming those that draw nothing (but the blanks) when it is damaged.
GlyphAtlas GlyphAtlasFromBytes(std::string_view bytes, const std::string& name);

#include "platform/window/window_font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

#include "console/cp437.h"

namespace {

// SDL_ttf's own start and end, kept for as long as one font is open.
class TtfSession {
 public:
  TtfSession() {
    if (TTF_Init() != 0) throw WindowError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  }
  ~TtfSession() { TTF_Quit(); }
  TtfSession(const TtfSession&) = delete;
  TtfSession& operator=(const TtfSession&) = delete;
};

std::string MissingFontMessage(const std::string& path, const std::string& reason) {
  std::string message = "cannot read the font " + path + " (" + reason + ")";
  if (path == kVgaFontPath) message += ": install the fonts-pc package, or choose one with --font";
  return message;
}

GlyphBitmap BitmapOf(SDL_Surface* surface) {
  GlyphBitmap bitmap{};
  // A solid (not anti-aliased) glyph is an 8-bit surface: index 0 is the background.
  const int width = std::min(surface->w, kGlyphWidth);
  const int height = std::min(surface->h, kGlyphHeight);
  for (int y = 0; y < height; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < width; ++x) {
      if (row[x] != 0) {
        bitmap[static_cast<std::size_t>(y)] |=
            static_cast<std::uint16_t>(1u << (kGlyphWidth - 1 - x));
      }
    }
  }
  return bitmap;
}

}  // namespace

GlyphAtlas LoadGlyphAtlas(const std::string& path) {
  {
    std::ifstream probe(path, std::ios::binary);
    if (!probe) throw WindowError(MissingFontMessage(path, std::strerror(errno)));
  }
  const TtfSession session;
  const std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(
      TTF_OpenFont(path.c_str(), kGlyphHeight), &TTF_CloseFont);
  if (!font) throw WindowError(MissingFontMessage(path, "not a TrueType font"));
  TTF_SetFontHinting(font.get(), TTF_HINTING_MONO);

  std::string missing;
  int missingCount = 0;
  for (int code = 1; code < 256; ++code) {
    if (!TTF_GlyphIsProvided32(font.get(), kCp437ToUnicode[static_cast<std::size_t>(code)])) {
      if (missingCount++ < 32) {
        missing += missing.empty() ? "" : " ";
        missing += Cp437ToUtf8(std::string(1, static_cast<char>(code)));
      }
    }
  }
  if (missingCount > 0) {
    throw WindowError("the font " + path + " lacks " + std::to_string(missingCount) +
                      (missingCount == 1 ? " character" : " characters") +
                      " of code page 437: " + missing + (missingCount > 32 ? " ..." : ""));
  }

  GlyphAtlas atlas;
  const SDL_Color white{255, 255, 255, 255};
  // Code 0 has no character of its own: it stays blank.
  for (int code = 1; code < 256; ++code) {
    SDL_Surface* surface =
        TTF_RenderGlyph32_Solid(font.get(), kCp437ToUnicode[static_cast<std::size_t>(code)], white);
    if (surface == nullptr) {
      throw WindowError("the font " + path + " cannot draw the character " +
                        Cp437ToUtf8(std::string(1, static_cast<char>(code))));
    }
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    atlas.glyphs[static_cast<std::size_t>(code)] = BitmapOf(surface);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
  }
  return atlas;
}

#include "platform/window/window_font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "platform/system/data_files.h"

namespace {

// SDL_ttf's own start and end, kept for as long as one font is open.
class TtfSession {
 public:
  TtfSession() {
    // A throw here means the destructor does not run, so TTF_Quit is called only after a start
    // that succeeded.
    if (TTF_Init() != 0) throw WindowError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  }
  ~TtfSession() { TTF_Quit(); }
  TtfSession(const TtfSession&) = delete;
  TtfSession& operator=(const TtfSession&) = delete;
};

std::string MissingFontMessage(const std::string& path, const std::string& reason) {
  std::string message = "cannot read the font " + path + " (" + reason + ")";
  // The install hint goes with the default path alone; a font chosen by the player gets just the
  // reason.
  if (path == kVgaFontPath) message += ": install the fonts-pc package, or choose one with --font";
  return message;
}

// Packs the lit pixels into one number per row, the leftmost in bit 8: x = 0 sets 256 and x = 8
// sets 1. A surface smaller than 9x16 fills the top left corner and leaves the rest zero; a larger
// one is cut at the right and the bottom.
GlyphBitmap BitmapOf(SDL_Surface* surface) {
  GlyphBitmap bitmap{};
  // A solid (not anti-aliased) glyph is an 8-bit surface: index 0 is the background.
  const int width = std::min(surface->w, kGlyphWidth);
  const int height = std::min(surface->h, kGlyphHeight);
  for (int y = 0; y < height; ++y) {
    // Rows lie `pitch` bytes apart, which can be more than the width because SDL may pad them.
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

bool Blank(const GlyphBitmap& bitmap) {
  for (const std::uint16_t row : bitmap) {
    if (row != 0) return false;
  }
  return true;
}

// Up to 32 of the characters `codes` names, as UTF-8 between spaces, and " ..." for the rest.
std::string CharacterList(const std::vector<int>& codes) {
  std::string list;
  for (std::size_t i = 0; i < codes.size() && i < 32; ++i) {
    list += i == 0 ? "" : " ";
    list += Cp437ToUtf8(std::string(1, static_cast<char>(codes[i])));
  }
  // With 33 codes, 32 are listed and the dots stand for the last one.
  return list + (codes.size() > 32 ? " ..." : "");
}

std::string Characters(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " character" : " characters");
}

}  // namespace

GlyphAtlas LoadGlyphAtlas(const std::string& path) {
  const DataFileRead file = ReadBoundedFile(path, kFontFileLimit);
  switch (file.outcome) {
    case DataFileRead::Outcome::kRead:
      break;
    case DataFileRead::Outcome::kMissing:
      throw WindowError(MissingFontMessage(path, "No such file or directory"));
    case DataFileRead::Outcome::kNotRegular:
      throw WindowError(
          MissingFontMessage(path, file.reason.empty() ? "not a regular file" : file.reason));
    case DataFileRead::Outcome::kTooLarge:
      throw WindowError("the font " + path + " is larger than " +
                        std::to_string(kFontFileLimit / (1024 * 1024)) +
                        " MiB: not a font of the PC's text mode");
    case DataFileRead::Outcome::kUnreadable:
      throw WindowError(MissingFontMessage(path, file.reason));
  }
  return GlyphAtlasFromBytes(file.bytes, path);
}

GlyphAtlas GlyphAtlasFromBytes(std::string_view bytes, const std::string& name) {
  if (bytes.empty()) throw WindowError("the font " + name + " is empty");
  const TtfSession session;
  SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (memory == nullptr) throw WindowError("cannot read the font " + name + ": " + SDL_GetError());
  // The font closes the memory it reads from.
  const std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(
      TTF_OpenFontRW(memory, 1, kGlyphHeight), &TTF_CloseFont);
  if (!font) throw WindowError("the font " + name + " is not a TrueType font");
  TTF_SetFontHinting(font.get(), TTF_HINTING_MONO);

  std::vector<int> missing;
  for (int code = 1; code < 256; ++code) {
    if (!TTF_GlyphIsProvided32(font.get(), kCp437ToUnicode[static_cast<std::size_t>(code)])) {
      missing.push_back(code);
    }
  }
  if (!missing.empty()) {
    throw WindowError("the font " + name + " lacks " + Characters(missing.size()) +
                      " of code page 437: " + CharacterList(missing));
  }

  // The font's own measures, before anything is drawn: a glyph is drawn on
  // a surface as tall as the font says its lines are and as wide as the
  // glyph's outline, so a damaged font that claims lines or outlines of
  // thousands of pixels would cost gigabytes to draw. A font of the PC's text
  // mode fits its cell; one far beyond it is refused on its measures alone.
  constexpr int kMostWidth = 4 * kGlyphWidth;
  constexpr int kMostHeight = 4 * kGlyphHeight;
  const int lineHeight = TTF_FontHeight(font.get());
  if (lineHeight <= 0 || lineHeight > kMostHeight || TTF_FontAscent(font.get()) > kMostHeight ||
      TTF_FontDescent(font.get()) < -kMostHeight) {
    throw WindowError("the font " + name + " is damaged: its lines are " +
                      std::to_string(lineHeight) + " pixels tall at " +
                      std::to_string(kGlyphHeight) + " pixels a line");
  }
  std::vector<int> oversized;
  for (int code = 1; code < 256; ++code) {
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(font.get(), kCp437ToUnicode[static_cast<std::size_t>(code)], &minX,
                           &maxX, &minY, &maxY, &advance) != 0 ||
        maxX - minX > kMostWidth || maxY - minY > kMostHeight || advance > kMostWidth ||
        advance < 0 || minX < -kMostWidth || maxX > 2 * kMostWidth || minY < -kMostHeight ||
        maxY > kMostHeight) {
      oversized.push_back(code);
    }
  }
  if (!oversized.empty()) {
    throw WindowError(
        "the font " + name + " is damaged: " + Characters(oversized.size()) +
        " of code page 437 are far larger than a character cell: " + CharacterList(oversized));
  }

  GlyphAtlas atlas;
  const SDL_Color white{255, 255, 255, 255};
  // Code 0 has no character of its own: it stays blank, as do the space and
  // the no-break space; every other character draws something, or the font
  // is damaged (cut short, its outlines gone) and the window would stay black.
  std::vector<int> undrawn;
  for (int code = 1; code < 256; ++code) {
    SDL_Surface* surface =
        TTF_RenderGlyph32_Solid(font.get(), kCp437ToUnicode[static_cast<std::size_t>(code)], white);
    GlyphBitmap& bitmap = atlas.glyphs[static_cast<std::size_t>(code)];
    if (surface != nullptr) {
      if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
      bitmap = BitmapOf(surface);
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
      SDL_FreeSurface(surface);
    }
    if (code != ' ' && code != 255 && (surface == nullptr || Blank(bitmap)))
      undrawn.push_back(code);
  }
  if (!undrawn.empty()) {
    throw WindowError("the font " + name + " is damaged: " + Characters(undrawn.size()) +
                      " of code page 437 draw nothing: " + CharacterList(undrawn));
  }
  return atlas;
}

// Draws the README's picture and the game's icon with the window front end
// itself, so that neither is drawn by hand: a match as the window shows it
// (the game played on a clock that never waits, with the game's own fixed
// draws, so the picture is the same on every run), and the icon as the window
// sets it.
//   brawl_window_picture match FILE.bmp [FRAME [SECONDS]]
//       the FRAMEth frame of the match, the random source reseeded from
//       SECONDS past midnight
//   brawl_window_picture card FILE.png [FRAME [SECONDS]]
//       that frame in the middle of a black 1200x630 picture: the link preview
//       card of the web page (og:image)
//   brawl_window_picture icon FILE.bmp [SIZE]
//       the icon, SIZE pixels square (64 by default, as the window sets it):
//       smaller sizes mixed from it as the window scales smoothly, larger ones
//       sharp, as the window scales by whole steps
// A FILE ending in .png is written as PNG (zlib's deflate), any other as BMP.
// The window opens on SDL's offscreen driver; no display is needed.
#include <SDL2/SDL.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/random_source.h"
#include "core/game.h"
#include "platform/system/data_files.h"
#include "platform/window/window.h"
#include "platform/window/window_frame.h"

namespace {

// The frame was taken: the game has nothing more to give.
struct PictureTaken {};

// Keys typed in order, then Esc for as long as the game asks.
class ScriptedKeys final : public KeySource {
 public:
  explicit ScriptedKeys(std::deque<KeyCode> keys) : keys_(std::move(keys)) {}
  std::optional<KeyCode> TakeKey(Nanos) override { return WaitKey(); }
  KeyCode WaitKey() override {
    if (keys_.empty()) return kKeyEsc;
    KeyCode key = keys_.front();
    keys_.pop_front();
    return key;
  }

 private:
  std::deque<KeyCode> keys_;
};

// A clock whose waits end at once, at a fixed time of day.
class InstantClock final : public Clock {
 public:
  explicit InstantClock(double timeOfDay) : timeOfDay_(timeOfDay) {}
  Nanos Now() override { return now_; }
  void SleepUntil(Nanos deadline) override { now_ = std::max(now_, deadline); }
  double SecondsSinceMidnight() override { return timeOfDay_; }
  void HeedSignals() override {}

 private:
  Nanos now_{0};
  double timeOfDay_;
};

class Silence final : public AudioSink {
 public:
  void Play(const Note&) override {}
};

// Shows each frame in the window; from the match's first frame (the ground
// drawn on row 15) it counts, and at `frame` it keeps what the window shows.
class PictureTaker final : public Display {
 public:
  PictureTaker(Window& window, int frame) : window_(window), frame_(frame) {}
  void Present(const TextScreen& screen) override {
    window_.Present(screen);
    if (!inMatch_ && screen.At(15, 1).code == 176 && screen.At(15, 80).code == 176) inMatch_ = true;
    if (!inMatch_ || ++count_ < frame_) return;
    pixels = window_.ReadShownPixels(width, height);
    throw PictureTaken{};
  }
  std::vector<std::uint32_t> pixels;
  int width = 0;
  int height = 0;

 private:
  Window& window_;
  int frame_;
  bool inMatch_ = false;
  int count_ = 0;
};

// A PNG with a palette of the picture's colours (the text mode's sixteen, so a
// byte a pixel), each row filtered with "none", in one IDAT chunk.
void SavePng(const std::vector<std::uint32_t>& pixels, int width, int height,
             const std::string& path) {
  std::vector<std::uint32_t> palette;
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';
    for (int x = 0; x < width; ++x) {
      const std::uint32_t rgb = pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF;
      auto found = std::find(palette.begin(), palette.end(), rgb);
      if (found == palette.end()) {
        if (palette.size() == 256) throw std::runtime_error(path + ": more than 256 colours");
        palette.push_back(rgb);
        found = palette.end() - 1;
      }
      raw += static_cast<char>(found - palette.begin());
    }
  }
  std::string colours;
  for (const std::uint32_t rgb : palette)
    for (const int shift : {16, 8, 0}) colours += static_cast<char>((rgb >> shift) & 0xFF);
  uLongf packedSize = compressBound(raw.size());
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
            reinterpret_cast<const Bytef*>(raw.data()), raw.size(), Z_BEST_COMPRESSION);
  packed.resize(packedSize);
  const auto number = [](std::uint32_t value) {
    return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                       static_cast<char>(value >> 8), static_cast<char>(value)};
  };
  const auto chunk = [&](const std::string& type, const std::string& data) {
    const std::string body = type + data;
    return number(static_cast<std::uint32_t>(data.size())) + body +
           number(static_cast<std::uint32_t>(
               crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
  };
  std::string header = number(width) + number(height);
  header +=
      std::string{8, 3, 0, 0, 0};  // 8 bits, a palette, deflate, no filter choice, no interlace
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
                          chunk("PLTE", colours) + chunk("IDAT", packed) + chunk("IEND", "");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::fwrite(png.data(), 1, png.size(), file) != png.size() ||
      std::fclose(file) != 0)
    throw std::runtime_error("cannot write " + path);
}

void SaveBmp(const std::vector<std::uint32_t>& pixels, int width, int height,
             const std::string& path) {
  if (path.ends_with(".png")) return SavePng(pixels, width, height, path);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.data()), width, height,
                                         32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr || SDL_SaveBMP(surface, path.c_str()) != 0) {
    throw std::runtime_error("cannot write " + path + ": " + SDL_GetError());
  }
  SDL_FreeSurface(surface);
}

// The icon at `size` pixels square, resampled from the 64 px one with the
// window's own resampling: each pixel the mix of those it covers (smaller), or
// the one under its middle (larger).
std::vector<std::uint32_t> ScaledIcon(const std::vector<std::uint32_t>& icon, int size) {
  const Resampling line = Resample(kIconSize, size, size < kIconSize);
  const auto at = [&](int x, int y) {
    return icon[static_cast<std::size_t>(y) * kIconSize + static_cast<std::size_t>(x)];
  };
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) *
                                    static_cast<std::size_t>(size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::uint32_t mixed = 0xFF000000;
      if (size >= kIconSize) {
        mixed = at(line.nearest[static_cast<std::size_t>(x)],
                   line.nearest[static_cast<std::size_t>(y)]);
      } else {
        for (int shift = 0; shift < 24; shift += 8) {
          int sum = 0;
          for (int ty = line.start[static_cast<std::size_t>(y)];
               ty < line.start[static_cast<std::size_t>(y) + 1]; ++ty) {
            for (int tx = line.start[static_cast<std::size_t>(x)];
                 tx < line.start[static_cast<std::size_t>(x) + 1]; ++tx) {
              const int channel = static_cast<int>((at(line.source[static_cast<std::size_t>(tx)],
                                                       line.source[static_cast<std::size_t>(ty)]) >>
                                                    shift) &
                                                   0xFF);
              sum += channel * line.weight[static_cast<std::size_t>(tx)] *
                     line.weight[static_cast<std::size_t>(ty)];
            }
          }
          mixed |= static_cast<std::uint32_t>((sum + 32768) / 65536) << shift;
        }
      }
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
             static_cast<std::size_t>(x)] = mixed;
    }
  }
  return pixels;
}

int Usage() {
  std::fputs(
      "usage: brawl_window_picture match|card FILE.bmp [FRAME [SECONDS]] | icon FILE.bmp "
      "[SIZE]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string what = argv[1];
  const std::string path = argv[2];
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  try {
    Window window(WindowSettings{kVgaFontPath, 1});
    if (what == "icon") {
      const int size = argc > 3 ? std::atoi(argv[3]) : kIconSize;
      if (size < 1 || size > 1024) return Usage();
      SaveBmp(ScaledIcon(PaintIcon(window.Atlas()), size), size, size, path);
      return 0;
    }
    if (what != "match" && what != "card") return Usage();
    const int frame = argc > 3 ? std::atoi(argv[3]) : 60;
    PictureTaker taker(window, frame);
    // "486", then the left fighter two steps up the roster and the right one
    // three steps left, and a match.
    ScriptedKeys keys({"2", kKeyUp, kKeyUp, kKeyLeft, kKeyLeft, kKeyLeft, kKeyEnter});
    InstantClock clock(argc > 4 ? std::atof(argv[4]) : 12 * 3600.0);
    Silence silence;
    SeededRandom random;
    DiskDataFiles files;
    Console con(taker, keys, clock, silence, random, files);
    try {
      RunGame(con, BRAWL_DATA_DIR "/gameplay.dat");
    } catch (const PictureTaken&) {
      if (what == "match") {
        SaveBmp(taker.pixels, taker.width, taker.height, path);
        return 0;
      }
      // The card: the window's picture in the middle, on the game's black.
      constexpr int kCardWidth = 1200;
      constexpr int kCardHeight = 630;
      std::vector<std::uint32_t> card(static_cast<std::size_t>(kCardWidth) * kCardHeight,
                                      0xFF000000);
      const int left = (kCardWidth - taker.width) / 2;
      const int top = (kCardHeight - taker.height) / 2;
      for (int y = 0; y < taker.height && top + y < kCardHeight; ++y)
        for (int x = 0; x < taker.width && left + x < kCardWidth; ++x)
          card[static_cast<std::size_t>(top + y) * kCardWidth + (left + x)] =
              taker.pixels[static_cast<std::size_t>(y) * taker.width + x];
      SaveBmp(card, kCardWidth, kCardHeight, path);
      return 0;
    }
    std::fputs("brawl_window_picture: the match ended before that frame\n", stderr);
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "brawl_window_picture: %s\n", error.what());
    return 1;
  }
}

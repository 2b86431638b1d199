#include "platform/window/window.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/system/quiet_stderr.h"
#include "platform/system/signal_notes.h"
#include "platform/system/signal_wait.h"
#include "platform/system/signals_blocked.h"
#include "platform/system/steady_clock.h"
#include "platform/window/x11_display.h"

namespace {

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The one way SDL is shut down, as the sound does: the window's part, then
// SDL itself once nothing of it is in use (the sound may still be).
void ReleaseSdl() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace

Window::Window(const WindowSettings& settings) {
  // The font first: a file that is no font is named as such, display or not.
  atlas_ = LoadGlyphAtlas(settings.fontPath);
  // A driver named in SDL_VIDEODRIVER (the tests' offscreen one) needs no display.
  if (!EnvSet("SDL_VIDEODRIVER") && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
    throw WindowError(
        "no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set");
  }
  try {
    OpenVideo(settings);
    StartSignalWatch();
  } catch (...) {
    Close();
    throw;
  }
}

Window::~Window() {
  Close();
}

void Window::OpenVideo(const WindowSettings& settings) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's surface as the system's own pixels (X11's shared memory), not
  // a texture of an OpenGL renderer: the game changes a few cells a beat, and
  // only those go to the screen.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  // A window that loses focus in full screen stays as it is.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  {
    const SignalsBlocked blocked;
    // The display libraries tell standard error about every display they
    // cannot reach while SDL looks for one; the game says in one line what it
    // found, so their lines are held and dropped (see QuietStderr).
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      throw WindowError(std::string("cannot open the display: ") + SDL_GetError());
    }
  }
  videoOpen_ = true;
  // Where no display can be opened SDL falls back on its offscreen driver, a
  // window nobody sees: unless that driver was asked for (the tests), there
  // is no display.
  const std::string driver =
      SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  if (!EnvSet("SDL_VIDEODRIVER") &&
      (driver == "offscreen" || driver == "dummy" || driver.empty())) {
    const char* display = std::getenv("DISPLAY");
    throw WindowError(
        std::string("cannot open the display") +
        (display != nullptr && *display != '\0' ? std::string(" ") + display : "") +
        (std::getenv("WAYLAND_DISPLAY") != nullptr ? " (nor the Wayland display)" : ""));
  }

  // The offscreen driver's screen is nobody's: a window there has no screen to fit.
  SDL_Rect usable{};
  if (driver == "offscreen" || SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{};
  const WindowSize size = ChooseWindowSize(settings.scale, usable.w, usable.h);
  if (!size.error.empty()) throw WindowError(size.error);
  {
    const SignalsBlocked blocked;
    window_ =
        SDL_CreateWindow("Brawlomatic", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  }
  if (window_ == nullptr) {
    throw WindowError(std::string("cannot open the window: ") + SDL_GetError());
  }
  SDL_SetWindowMinimumSize(window_, kShownWidth / 4, kShownHeight / 4);

  // The picture goes onto the window's own surface (X11's shared memory),
  // only the cells that changed, which takes next to no processor between beats.
  if (SDL_GetWindowSurface(window_) == nullptr) {
    throw WindowError(std::string("cannot draw in the window: ") + SDL_GetError());
  }

  std::vector<std::uint32_t> icon = PaintIcon(atlas_);
  if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
          icon.data(), kIconSize, kIconSize, 32, kIconSize * 4, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
  }

  wakeEvent_ = SDL_RegisterEvents(1);
  SDL_StartTextInput();
  x11_ = ConnectionOf(window_);
  // Without it (not on X), SDL shows the frames.
  presenter_.Open(window_);
  // Black until the game's first frame.
  Show(true);
}

void Window::Close() {
  StopSignalWatch();
  presenter_.Close();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoOpen_) {
    ReleaseSdl();
  }
  videoOpen_ = false;
}

// Signals come through the notes' pipe, which SDL does not watch. This thread
// does, and wakes the game's wait on SDL's events with an event of its own.
void Window::StartSignalWatch() {
  // On X the game's own wait watches the notes' pipe with the connection.
  if (x11_.fd >= 0) return;
  if (pipe2(stopWatch_, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw WindowError("cannot create the window's signal pipe");
  }
  const int wakeFd = SignalWakeFd();
  const int stopFd = stopWatch_[0];
  const std::uint32_t wakeEvent = wakeEvent_;
  const SignalsBlocked blocked;
  signalWatch_ = std::thread([wakeFd, stopFd, wakeEvent] {
    pollfd watched[2] = {{stopFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    for (;;) {
      if (poll(watched, wakeFd >= 0 ? 2 : 1, -1) < 0) continue;
      if (watched[0].revents != 0) return;
      if (watched[1].revents == 0) continue;
      // The notes themselves stay until the game's thread takes them.
      char drain[64];
      while (read(wakeFd, drain, sizeof drain) > 0) {
      }
      SDL_Event wake{};
      wake.type = wakeEvent;
      SDL_PushEvent(&wake);
    }
  });
}

void Window::StopSignalWatch() {
  if (signalWatch_.joinable()) {
    const char stop = 1;
    [[maybe_unused]] const auto written = write(stopWatch_[1], &stop, 1);
    signalWatch_.join();
  }
  for (int& fd : stopWatch_) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

void Window::Present(const TextScreen& screen) {
  // One pass over the cells: those that changed are painted into the picture
  // and marked to go to the window; where none did and the cursor and colour
  // stand as they were, the window shows it already.
  // A row with the mark of the one shown holds what it held: not compared.
  bool changed = !havePainted_;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (havePainted_ && screen.RowMark(row) == painted_.RowMark(row)) continue;
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      if (havePainted_ && painted_.At(row, column) == cell) continue;
      dirty_[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)] = 1;
      PaintCell(atlas_, cell, row, column, picture_);
      changed = true;
    }
  }
  if (!changed && screen == painted_) return;
  painted_ = screen;
  havePainted_ = true;
  ++framesShown_;
  Show();
}

void Window::Show(bool whole) {
  if (window_ == nullptr) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);  // made anew after a resize
  if (surface == nullptr) return;
  if (surface->w != surfaceWidth_ || surface->h != surfaceHeight_) {
    surfaceWidth_ = surface->w;
    surfaceHeight_ = surface->h;
    place_ = PlacePicture(surface->w, surface->h);
    // Sharp at scale 1 and above; below it, where picture pixels would be
    // dropped, smooth.
    smooth_ = place_.width < kShownWidth;
    columns_ = Resample(kPictureWidth, place_.width, smooth_);
    rows_ = Resample(kPictureHeight, place_.height, smooth_);
    whole = true;
  }
  if (whole) {
    std::fill(dirty_.begin(), dirty_.end(), 1);
  } else if (smooth_) {
    // A window pixel at a cell's edge mixes in the next cell's pixels: it is
    // drawn again when that cell changes too.
    const std::vector<char> changed = dirty_;
    const auto cell = [](int row, int column) {
      return static_cast<std::size_t>(row) * kScreenColumns + static_cast<std::size_t>(column);
    };
    for (int row = 0; row < kScreenRows; ++row) {
      for (int column = 0; column < kScreenColumns; ++column) {
        if (changed[cell(row, column)] == 0) continue;
        for (int r = std::max(0, row - 1); r <= std::min(kScreenRows - 1, row + 1); ++r) {
          for (int c = std::max(0, column - 1); c <= std::min(kScreenColumns - 1, column + 1);
               ++c) {
            dirty_[cell(r, c)] = 1;
          }
        }
      }
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  std::vector<SDL_Rect> shown;
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const std::size_t cell = static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1);
      if (dirty_[cell] == 0) continue;
      dirty_[cell] = 0;
      const SDL_Rect drawn = DrawCellOnSurface(surface, row, column);
      // Cells changed side by side go to the screen as one strip.
      SDL_Rect* last = shown.empty() ? nullptr : &shown.back();
      if (last != nullptr && last->y == drawn.y && last->x + last->w == drawn.x) {
        last->w += drawn.w;
      } else if (drawn.w > 0 && drawn.h > 0) {
        shown.push_back(drawn);
      }
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (!shown.empty() &&
             !presenter_.Put(surface, shown.data(), static_cast<int>(shown.size()))) {
    SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
  }
}

SDL_Rect Window::DrawCellOnSurface(SDL_Surface* surface, int row, int column) {
  // The window pixels whose picture pixel lies in this cell.
  const auto first = [](const std::vector<int>& source, int from) {
    return static_cast<int>(std::lower_bound(source.begin(), source.end(), from) - source.begin());
  };
  const int x0 = first(columns_.nearest, (column - 1) * kGlyphWidth);
  const int x1 = first(columns_.nearest, column * kGlyphWidth);
  const int y0 = first(rows_.nearest, (row - 1) * kGlyphHeight);
  const int y1 = first(rows_.nearest, row * kGlyphHeight);
  const SDL_PixelFormat* format = surface->format;
  const bool sameFormat = format->BytesPerPixel == 4 && format->Rmask == 0x00FF0000 &&
                          format->Gmask == 0x0000FF00 && format->Bmask == 0x000000FF;
  if (sameFormat && !smooth_) {
    // The common case, a sharp picture in the surface's own layout: each
    // window pixel is its picture pixel, copied as it is.
    for (int y = y0; y < y1; ++y) {
      const std::uint32_t* from =
          picture_.pixels.data() +
          static_cast<std::ptrdiff_t>(rows_.nearest[static_cast<std::size_t>(y)]) * kPictureWidth;
      auto* line = static_cast<std::uint8_t*>(surface->pixels) +
                   static_cast<std::ptrdiff_t>(place_.y + y) * surface->pitch +
                   static_cast<std::ptrdiff_t>(place_.x) * 4;
      for (int x = x0; x < x1; ++x) {
        std::memcpy(line + static_cast<std::ptrdiff_t>(x) * 4,
                    from + columns_.nearest[static_cast<std::size_t>(x)], 4);
      }
    }
    return SDL_Rect{place_.x + x0, place_.y + y0, x1 - x0, y1 - y0};
  }
  for (int y = y0; y < y1; ++y) {
    auto* line = static_cast<std::uint8_t*>(surface->pixels) +
                 static_cast<std::ptrdiff_t>(place_.y + y) * surface->pitch;
    for (int x = x0; x < x1; ++x) {
      const std::uint32_t argb = smooth_ ? MixedPixel(x, y) : NearestPixel(x, y);
      std::uint32_t value = argb;
      if (!sameFormat) {
        value = SDL_MapRGB(format, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                           static_cast<Uint8>(argb));
      }
      std::uint8_t* at = line + static_cast<std::ptrdiff_t>(place_.x + x) * format->BytesPerPixel;
      std::memcpy(at, &value, format->BytesPerPixel);
    }
  }
  return SDL_Rect{place_.x + x0, place_.y + y0, x1 - x0, y1 - y0};
}

std::uint32_t Window::NearestPixel(int x, int y) const {
  return picture_.At(columns_.nearest[static_cast<std::size_t>(x)],
                     rows_.nearest[static_cast<std::size_t>(y)]);
}

std::uint32_t Window::MixedPixel(int x, int y) const {
  std::uint32_t red = 0;
  std::uint32_t green = 0;
  std::uint32_t blue = 0;
  const auto ux = static_cast<std::size_t>(x);
  const auto uy = static_cast<std::size_t>(y);
  for (auto j = static_cast<std::size_t>(rows_.start[uy]);
       j < static_cast<std::size_t>(rows_.start[uy + 1]); ++j) {
    for (auto i = static_cast<std::size_t>(columns_.start[ux]);
         i < static_cast<std::size_t>(columns_.start[ux + 1]); ++i) {
      const std::uint32_t argb = picture_.At(columns_.source[i], rows_.source[j]);
      const auto weight = static_cast<std::uint32_t>(rows_.weight[j] * columns_.weight[i]);
      red += ((argb >> 16) & 0xFF) * weight;
      green += ((argb >> 8) & 0xFF) * weight;
      blue += (argb & 0xFF) * weight;
    }
  }
  // The weights add up to 256 * 256; rounded to the nearest.
  constexpr std::uint32_t kHalf = 1u << 15;
  return 0xFF000000u | (((red + kHalf) >> 16) << 16) | (((green + kHalf) >> 16) << 8) |
         ((blue + kHalf) >> 16);
}

void Window::Handle(const SDL_Event& event) {
  if (event.type == wakeEvent_) return;  // the signal notes are read after every wait
  const WindowInput input = keys_.Interpret(event);
  if (!input.keys.empty()) {
    // When the key came, on the monotonic clock: SDL stamped it in its own
    // milliseconds, which may be a little before this wait took it.
    const Uint32 age = std::min<Uint32>(SDL_GetTicks() - event.common.timestamp, 1000);
    const Nanos arrival = Now() - std::chrono::milliseconds(age);
    for (const KeyCode& key : input.keys) waiting_.Keep(key, arrival);
  }
  if (input.toggleFullScreen) ToggleFullScreen();
  if (input.redraw) Show(true);
  if (input.click || input.press) pressedOrClicked_ = true;
  if (input.close) closeAsked_ = true;
}

void Window::ToggleFullScreen() {
  fullScreen_ = !fullScreen_;
  if (WindowManagerRuns(window_)) {
    SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  } else if (fullScreen_) {
    // Without a window manager nobody acts on a request to go full screen:
    // the window itself covers the screen, and goes back where it was.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) == 0) {
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
    }
  } else {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  Show(true);
}

void Window::ActOnSignals() {
  const SignalNotes notes = TakeSignalNotes();
  if (notes.stop != 0) throw SignalStop(notes.stop);
  if (notes.suspend) SuspendSelf();
  if (notes.suspend || notes.resume) Show(true);
}

void Window::WaitForEvents(std::optional<Nanos> deadline, bool closeEnds) {
  SDL_Event event;
  if (x11_.fd >= 0) {
    // On X: one wait on the connection, the signal notes and the deadline
    // together; the connection is read only when it has something, or when the
    // X library already holds events read with a reply.
    bool pump = x11_.Held();
    // The notes' pipe is read only when the wait saw something there, a
    // signal is noted, or the wait did not look: a signal that comes later
    // leaves the pipe readable for the next wait.
    bool notes = true;
    if (!pump && SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) {
      const WaitResult waited = WaitForFileOrSignal(x11_.fd, POLLIN, deadline);
      pump = waited.ready;
      notes = waited.signal || waited.interrupted || SignalNoted();
    }
    if (pump) SDL_PumpEvents();
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      Handle(event);
    }
    if (notes) ActOnSignals();
    if (closeEnds && closeAsked_) throw WindowClosed();
    return;
  }
  int got = 0;
  if (deadline) {
    const Nanos left = std::max(Nanos{0}, *deadline - Now());
    // Rounded up: waking before the deadline would only mean waiting again.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    got = SDL_WaitEventTimeout(&event, static_cast<int>(std::min<long long>(ms, 1 << 30)));
  } else {
    got = SDL_WaitEvent(&event);
  }
  if (got != 0) {
    Handle(event);
    while (SDL_PollEvent(&event) != 0) Handle(event);
  }
  ActOnSignals();
  if (closeEnds && closeAsked_) throw WindowClosed();
}

std::optional<WaitingKey> Window::TakeWaitingKey() {
  return waiting_.Take();
}

std::optional<KeyCode> Window::TakeKey(Nanos maxWait) {
  const Nanos deadline = Now() + maxWait;
  for (bool first = true;; first = false) {
    if (auto key = waiting_.Take()) return key->key;
    if (!first && Now() >= deadline) return std::nullopt;
    WaitForEvents(deadline);
  }
}

KeyCode Window::WaitKey() {
  for (;;) {
    if (auto key = waiting_.Take()) return key->key;
    WaitForEvents(std::nullopt);
  }
}

Nanos Window::Now() {
  return SteadyNow();
}

void Window::SleepUntil(Nanos deadline) {
  if (x11_.fd >= 0) {
    // The machine's own wait ends on time: one wait a wake-up.
    while (Now() < deadline) WaitForEvents(deadline);
    return;
  }
  // SDL's event wait counts whole milliseconds and may end up to 0.1 % of the
  // wait late (poll's slack). It takes the wait to a little before the
  // deadline; the machine's own wait (platform/system/signal_wait.h) takes the rest
  // and ends on time. Events that come in that last stretch wait for the next
  // look, a millisecond or two later.
  for (;;) {
    const Nanos left = deadline - Now();
    if (left <= Nanos{0}) return;
    constexpr Nanos kMillisecond = std::chrono::milliseconds(1);
    const Nanos tail = kMillisecond + left / 500;
    if (left > tail + kMillisecond) {
      WaitForEvents(deadline - tail);
    } else {
      WaitForEvents(Now());
      if (Now() < deadline) WaitForFileOrSignal(-1, 0, deadline);
    }
  }
}

double Window::SecondsSinceMidnight() {
  return LocalSecondsSinceMidnight();
}

void Window::HeedSignals() {
  WaitForEvents(Now());
}

void Window::WhenDisplayGone(std::function<void(const std::string&)> lastWords) {
  OnDisplayGone(window_, std::move(lastWords));
}

void Window::HoldLastFrame() {
  // Keys typed before the line appeared (a second Esc) do not take it away at once.
  WaitForEvents(Now(), false);
  while (waiting_.Take()) {
  }
  pressedOrClicked_ = false;
  while (!pressedOrClicked_ && !closeAsked_) WaitForEvents(std::nullopt, false);
}

std::vector<std::uint32_t> Window::ReadShownPixels(int& width, int& height) {
  std::vector<std::uint32_t> pixels;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  width = surface->w;
  height = surface->h;
  pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                    SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
  return pixels;
}

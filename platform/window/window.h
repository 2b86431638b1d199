// The game in a window, in the PC's own text mode: the text screen as the
// 720x400 picture a VGA card showed, at a 4:3 aspect, scaled with sharp pixels
// and letterboxed; keys from SDL's events with their arrival times; waits on
// SDL's events until the deadline, so they use no processor, while signals and
// the window's own events (expose, resize, full screen, close) are acted on.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "console/ports.h"
#include "console/text_screen.h"
#include "platform/system/waiting_keys.h"
#include "platform/window/window_font.h"
#include "platform/window/window_frame.h"
#include "platform/window/window_keys.h"
#include "platform/window/x11_display.h"

// The player closed the window: the game ends at once.
class WindowClosed : public std::runtime_error {
 public:
  WindowClosed() : std::runtime_error("the window was closed") {}
};

struct WindowSettings {
  std::string fontPath = kVgaFontPath;
  // 0: the largest whole scale that fits the screen, or below 1 the largest
  // size that fits; a scale that does not fit is refused.
  int scale = 0;
};

class Window final : public Display, public KeySource, public Clock {
 public:
  // Opens the window, or throws WindowError with one line for the player: a
  // font that is missing, no font or lacks a glyph of code page 437, no
  // display, or a scale too large for the screen.
  explicit Window(const WindowSettings& settings);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Present(const TextScreen& screen) override;
  std::optional<KeyCode> TakeKey(Nanos maxWait) override;
  KeyCode WaitKey() override;
  // An idle screen sleeps until a key, a signal or a window event: no timer.
  std::optional<KeyCode> TakeKeyWhenIdle(Nanos) override { return WaitKey(); }
  Nanos Now() override;
  void SleepUntil(Nanos deadline) override;
  double SecondsSinceMidnight() override;
  // Takes the signals, the keys and the window's events that came, without waiting.
  void HeedSignals() override;

  // Calls `lastWords` with the cause ("the display :83 went away") if the
  // display goes away under the game, just before the display library ends
  // the program.
  void WhenDisplayGone(std::function<void(const std::string&)> lastWords);

  // Keeps the last frame (the closing line) in the window until a key, a
  // click or the window is closed.
  void HoldLastFrame();

  // The next waiting key with the moment it arrived, without waiting for one.
  std::optional<WaitingKey> TakeWaitingKey();
  // What the window shows now, as ARGB8888 pixels, and its size in pixels.
  std::vector<std::uint32_t> ReadShownPixels(int& width, int& height);
  const GlyphAtlas& Atlas() const { return atlas_; }
  SDL_Window* SdlWindow() const { return window_; }
  // How many presented frames changed the picture (a frame like the last one is not drawn again).
  long FramesShown() const { return framesShown_; }

 private:
  void OpenVideo(const WindowSettings& settings);
  void Close();
  // Waits until an event comes or `deadline` passes (no deadline: until an
  // event comes), handling every waiting event and the signal notes.
  void WaitForEvents(std::optional<Nanos> deadline, bool closeEnds = true);
  void Handle(const SDL_Event& event);
  void ActOnSignals();
  // F11: full screen, or back to the window's size and place before it.
  void ToggleFullScreen();
  // Shows the picture: the cells that changed, or with `whole` all of it and the letterbox.
  void Show(bool whole = false);
  // Draws one cell of the picture, scaled; returns the window pixels it covers.
  SDL_Rect DrawCellOnSurface(SDL_Surface* surface, int row, int column);
  // The colour of window pixel (x, y) of the placed picture, sharp or mixed.
  std::uint32_t NearestPixel(int x, int y) const;
  std::uint32_t MixedPixel(int x, int y) const;
  void StartSignalWatch();
  void StopSignalWatch();

  GlyphAtlas atlas_;
  SDL_Window* window_ = nullptr;
  bool videoOpen_ = false;
  Picture picture_;
  TextScreen painted_;  // what the picture holds, valid while havePainted_
  bool havePainted_ = false;
  // The cells of the picture not yet shown, row after row.
  std::vector<char> dirty_ = std::vector<char>(kScreenRows * kScreenColumns, 1);
  int surfaceWidth_ = 0;  // the size the scaling tables were made for
  int surfaceHeight_ = 0;
  Placement place_;
  bool smooth_ = false;  // the picture below scale 1: its pixels mixed
  Resampling columns_;   // how the picture's columns and rows are shown
  Resampling rows_;
  bool fullScreen_ = false;
  SDL_Rect windowed_{};  // where the window was before it covered the screen
  WindowKeys keys_;
  WaitingKeys waiting_;
  bool closeAsked_ = false;
  bool pressedOrClicked_ = false;
  long framesShown_ = 0;
  X11Connection x11_;            // on X, the wait watches the connection itself
  X11Presenter presenter_;       // on X, frames go out without a round trip
  std::uint32_t wakeEvent_ = 0;  // SDL event type the signal watch sends
  int stopWatch_[2] = {-1, -1};  // a pipe that ends the signal watch
  std::thread signalWatch_;
};

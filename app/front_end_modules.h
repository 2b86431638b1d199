// The sound and the window, each loaded from its module when the game first
// needs it: the sound on its opening thread, the window with --window.
#pragma once

#include <memory>

#include "console/ports.h"
#include "platform/window/window_module.h"

// Opens the sound from the module `moduleFile`: nothing (silence) where there
// is no device, and where the module or a library it needs cannot be loaded,
// after one line on standard error that says why (held with the rest of
// standard error until the terminal is given back).
std::unique_ptr<AudioSink> LoadSound(const char* moduleFile);

// The window from its module. Throws WindowError when the module cannot be
// loaded, as when the window cannot be opened.
class LoadedWindow {
 public:
  explicit LoadedWindow(const WindowSettings& settings);
  ~LoadedWindow();
  LoadedWindow(const LoadedWindow&) = delete;
  LoadedWindow& operator=(const LoadedWindow&) = delete;

  Display& Screen() { return *window_; }
  KeySource& Keys() { return *window_; }
  Clock& Time() { return *window_; }
  void HoldLastFrame() { holdLastFrame_(window_); }
  void WhenDisplayGone(const DisplayGoneWords& lastWords) { whenDisplayGone_(window_, &lastWords); }

 private:
  WindowEntry holdLastFrame_ = nullptr;
  WindowEntry close_ = nullptr;
  WhenDisplayGoneEntry whenDisplayGone_ = nullptr;
  Window* window_ = nullptr;
};

// The window tests run on SDL's offscreen video driver and software renderer,
// so they need no display and read back exactly what the window shows.
#pragma once

#include <cstdlib>
#include <filesystem>

#include "platform/window/window.h"

inline bool UseOffscreenWindow() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return std::filesystem::exists(kVgaFontPath);
}

#define SKIP_WITHOUT_VGA_FONT()                                                              \
  do {                                                                                       \
    if (!UseOffscreenWindow()) GTEST_SKIP() << kVgaFontPath << " missing: install fonts-pc"; \
  } while (false)

/*
 * Exposes a heap-allocated Window through unmangled C entry points that forward to its methods;
 * the caller owns the pointer until brawl_close_window deletes it.
 */
#include "platform/window/window_module.h"

extern "C" Window* brawl_open_window(const WindowSettings* settings) {
  return new Window(*settings);
}

extern "C" void brawl_hold_last_frame(Window* window) {
  window->HoldLastFrame();
}

extern "C" void brawl_close_window(Window* window) {
  delete window;
}

extern "C" void brawl_when_display_gone(Window* window, const DisplayGoneWords* lastWords) {
  window->WhenDisplayGone(*lastWords);
}

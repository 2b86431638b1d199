// What the window needs of the X server beneath SDL, where it runs on one:
// whether a window manager runs there (without one, a window asked to go full
// screen stays as it is), and the last words when the server goes away (the
// X library then ends the program itself, after its own line on standard
// error). The X library is the one SDL already loaded; without X (Wayland)
// neither applies.
#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <string>

// False only where the window is on an X server that no window manager serves.
bool WindowManagerRuns(SDL_Window* window);

// Calls `lastWords` with the cause ("the display :83 went away") when the X
// server of `window` goes away, before the X library's own line and exit.
// Safe to call where the window is not on X: nothing is done.
void OnDisplayGone(SDL_Window* window, std::function<void(const std::string&)> lastWords);

// The X connection's file and whether events are already held in the X
// library's queue (read with a reply, so the file does not show them), for a
// wait that watches the connection itself. -1 and false where the window is
// not on X.
struct X11Connection {
  int fd = -1;
  void* display = nullptr;  // the X library's Display
  bool Held() const;
};
X11Connection ConnectionOf(SDL_Window* window);

// Puts rectangles of the window's surface on the X window as image requests
// that carry the pixels, and flushes them: no reply is waited for, so the
// game's thread does not sleep on a round trip to the server after every
// frame (SDL's own update ends in XSync, since its shared memory must not be
// drawn into again before the server has read it). `Open` is false where the
// window is not on X or the server's visual is not known; the caller then
// shows the rectangles through SDL.
class X11Presenter {
 public:
  X11Presenter() = default;
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;
  ~X11Presenter();
  bool Open(SDL_Window* window);
  bool IsOpen() const { return gc_ != nullptr; }
  // Puts `rects` of `surface` (the window's own, in the window's visual) on
  // the window; false where it could not, with nothing sent.
  bool Put(const SDL_Surface* surface, const SDL_Rect* rects, int count);
  void Close();

 private:
  void* display_ = nullptr;  // the X library's Display
  unsigned long window_ = 0;
  void* visual_ = nullptr;  // the window's Visual
  int depth_ = 0;
  void* gc_ = nullptr;  // the X library's GC
};

// Asks a window to close the way a window manager does when the player clicks
// its close button: a WM_DELETE_WINDOW message. Xvfb runs no window manager,
// so the window test sends it with this. With --destroy it destroys the window
// instead, as another program (a script, a window manager's "kill") may.
//   close_window [--destroy] <window id>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const bool destroy = argc == 3 && std::string(argv[1]) == "--destroy";
  if (argc != 2 && !destroy) {
    std::fputs("usage: close_window [--destroy] <window id>\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("close_window: cannot open the display\n", stderr);
    return 1;
  }
  const auto window = static_cast<::Window>(std::strtoul(argv[argc - 1], nullptr, 0));
  if (destroy) {
    XDestroyWindow(display, window);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
  XCloseDisplay(display);
  return 0;
}

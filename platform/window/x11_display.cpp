#include "platform/window/x11_display.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

namespace {

// The X library as SDL loaded it: nothing is loaded here that is not already.
void* LoadedXlib() {
  static void* const handle = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  return handle;
}

template <typename Function>
Function* XlibFunction(const char* name) {
  void* handle = LoadedXlib();
  return handle == nullptr ? nullptr : reinterpret_cast<Function*>(dlsym(handle, name));
}

bool X11Of(SDL_Window* window, Display*& display, ::Window& x11Window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  display = info.info.x11.display;
  x11Window = info.info.x11.window;
  return display != nullptr;
}

using IoErrorHandler = int(Display*);
IoErrorHandler* previousHandler = nullptr;
std::function<void(const std::string&)>* lastWordsOf = nullptr;
std::string goneCause;

int DisplayGone(Display* display) {
  if (lastWordsOf != nullptr && *lastWordsOf) (*lastWordsOf)(goneCause);
  // The X library's own line ("X connection to :83 broken ..."), and its exit.
  if (previousHandler != nullptr) return previousHandler(display);
  return 0;
}

using ErrorHandler = int(Display*, XErrorEvent*);
ErrorHandler* previousErrorHandler = nullptr;
::Window ownWindow = 0;

// Another program (a window manager's "kill", a script) destroyed the window:
// the game is over as though the player had closed it, and says why.
int OnXError(Display* display, XErrorEvent* error) {
  if (error != nullptr && error->error_code == BadWindow && ownWindow != 0 &&
      error->resourceid == ownWindow) {
    if (lastWordsOf != nullptr && *lastWordsOf)
      (*lastWordsOf)("the window was closed by another program");
    std::fflush(stdout);
    _exit(0);
  }
  if (previousErrorHandler != nullptr) return previousErrorHandler(display, error);
  return 0;
}

}  // namespace

bool WindowManagerRuns(SDL_Window* window) {
  Display* display = nullptr;
  ::Window x11Window = 0;
  if (!X11Of(window, display, x11Window)) return true;
  auto* internAtom = XlibFunction<Atom(Display*, const char*, Bool)>("XInternAtom");
  auto* rootWindow = XlibFunction<::Window(Display*)>("XDefaultRootWindow");
  auto* getProperty =
      XlibFunction<int(Display*, ::Window, Atom, long, long, Bool, Atom, Atom*, int*,
                       unsigned long*, unsigned long*, unsigned char**)>("XGetWindowProperty");
  auto* xFree = XlibFunction<int(void*)>("XFree");
  if (internAtom == nullptr || rootWindow == nullptr || getProperty == nullptr ||
      xFree == nullptr) {
    return true;
  }
  // A window manager that follows the desktop's conventions (every one that
  // takes a window full screen) names its own window on the root window.
  const Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* value = nullptr;
  const int got = getProperty(display, rootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                              &format, &items, &after, &value);
  const bool named = got == Success && type == XA_WINDOW && items == 1;
  if (value != nullptr) xFree(value);
  return named;
}

void OnDisplayGone(SDL_Window* window, std::function<void(const std::string&)> lastWords) {
  Display* display = nullptr;
  ::Window x11Window = 0;
  if (!X11Of(window, display, x11Window)) return;
  auto* setHandler = XlibFunction<IoErrorHandler*(IoErrorHandler*)>("XSetIOErrorHandler");
  auto* displayString = XlibFunction<char*(Display*)>("XDisplayString");
  if (setHandler == nullptr) return;
  const char* name = displayString != nullptr ? displayString(display) : nullptr;
  goneCause = std::string("the display ") + (name != nullptr ? name : "") + " went away";
  static std::function<void(const std::string&)> kept;
  kept = std::move(lastWords);
  lastWordsOf = &kept;
  IoErrorHandler* before = setHandler(&DisplayGone);
  if (before != &DisplayGone) previousHandler = before;
  auto* setErrorHandler = XlibFunction<ErrorHandler*(ErrorHandler*)>("XSetErrorHandler");
  if (setErrorHandler == nullptr) return;
  ownWindow = x11Window;
  ErrorHandler* beforeError = setErrorHandler(&OnXError);
  if (beforeError != &OnXError) previousErrorHandler = beforeError;
}

bool X11Connection::Held() const {
  static auto* const queued = XlibFunction<int(Display*, int)>("XEventsQueued");
  // QueuedAlready: what the library holds, with no system call.
  return queued != nullptr && display != nullptr &&
         queued(static_cast<Display*>(display), QueuedAlready) > 0;
}

X11Connection ConnectionOf(SDL_Window* window) {
  X11Connection connection;
  Display* display = nullptr;
  ::Window x11Window = 0;
  if (!X11Of(window, display, x11Window)) return connection;
  auto* number = XlibFunction<int(Display*)>("XConnectionNumber");
  if (number == nullptr) return connection;
  connection.fd = number(display);
  connection.display = display;
  return connection;
}

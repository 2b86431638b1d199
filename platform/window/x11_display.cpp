/*
 * Calls Xlib through symbols looked up in the copy SDL has already loaded, to look for a window
 * manager, hook the loss of the display or window, watch the connection and put surface pixels on
 * the window. Functions that take an SDL window turn it into an X display and window id through
 * X11Of first, and fall back to a neutral answer when that fails. Xlib's handlers get no context
 * argument, so OnDisplayGone leaves what they need in file-level variables. X11Presenter holds
 * what Open found for Put to use until Close.
 */
#include "platform/window/x11_display.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

namespace {

// The X library as SDL loaded it: nothing is loaded here that is not already.
void* LoadedXlib() {
  // RTLD_NOLOAD gives a handle only if the library is already in the process. The first answer is
  // kept, null included, so the first call must come after SDL has loaded X.
  static void* const handle = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  return handle;
}

// Nothing checks `Function` against the library, so it must match Xlib's own declaration. The
// result is null when the library or the name is missing; with `void` it serves as a mere test of
// presence.
template <typename Function>
Function* XlibFunction(const char* name) {
  void* handle = LoadedXlib();
  return handle == nullptr ? nullptr : reinterpret_cast<Function*>(dlsym(handle, name));
}

bool X11Of(SDL_Window* window, Display*& display, ::Window& x11Window) {
  SDL_SysWMinfo info;
  // SDL reads this version to know the layout of the struct it fills, so it must be set before the
  // call.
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
// Points at the function object kept inside OnDisplayGone; null until that has run.
std::function<void(const std::string&)>* lastWordsOf = nullptr;
// Composed while the display is still there, so that the handler only has to pass it on.
std::string goneCause;

int DisplayGone(Display* display) {
  if (lastWordsOf != nullptr && *lastWordsOf) (*lastWordsOf)(goneCause);
  // The X library's own line ("X connection to :83 broken ..."), and its exit.
  if (previousHandler != nullptr) return previousHandler(display);
  // Returning does not save the program: by default Xlib exits once this handler returns.
  return 0;
}

using ErrorHandler = int(Display*, XErrorEvent*);
ErrorHandler* previousErrorHandler = nullptr;
::Window ownWindow = 0;

// Another program (a window manager's "kill", a script) destroyed the window:
// the game is over as though the player had closed it, and says why.
int OnXError(Display* display, XErrorEvent* error) {
  // Only a BadWindow that names the game's own window ends the game; other errors go on to the
  // handler that was there before.
  if (error != nullptr && error->error_code == BadWindow && ownWindow != 0 &&
      error->resourceid == ownWindow) {
    if (lastWordsOf != nullptr && *lastWordsOf)
      (*lastWordsOf)("the window was closed by another program");
    // _exit flushes no stdio buffers and runs no exit handlers or static destructors, so what is
    // still buffered for stdout must be written here.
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
  // True also stands for "cannot tell": off X, or with an Xlib function missing, the caller is not
  // told that a window manager is absent.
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
  // With only-if-exists set, None means that no client has ever named this atom on the server, so
  // there is no property to read.
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* value = nullptr;
  // Asks for one 32-bit unit from offset 0, enough for a single window id. A missing property
  // still returns Success, with type None and no items, hence the three tests below.
  const int got = getProperty(display, rootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                              &format, &items, &after, &value);
  const bool named = got == Success && type == XA_WINDOW && items == 1;
  // Xlib may hand back a buffer even when the property is not as wanted, so it is freed whatever
  // the answer.
  if (value != nullptr) xFree(value);
  return named;
}

// Xlib's handlers are process-wide, so a later call replaces the words, the cause and the window
// of an earlier one.
void OnDisplayGone(SDL_Window* window, std::function<void(const std::string&)> lastWords) {
  Display* display = nullptr;
  ::Window x11Window = 0;
  if (!X11Of(window, display, x11Window)) return;
  auto* setHandler = XlibFunction<IoErrorHandler*(IoErrorHandler*)>("XSetIOErrorHandler");
  auto* displayString = XlibFunction<char*(Display*)>("XDisplayString");
  if (setHandler == nullptr) return;
  const char* name = displayString != nullptr ? displayString(display) : nullptr;
  goneCause = std::string("the display ") + (name != nullptr ? name : "") + " went away";
  // Static, because the handlers may run at any time until the program ends.
  static std::function<void(const std::string&)> kept;
  kept = std::move(lastWords);
  lastWordsOf = &kept;
  IoErrorHandler* before = setHandler(&DisplayGone);
  // On a second call the handler replaced is DisplayGone itself; keeping it as the previous one
  // would make it call itself without end. The same holds for OnXError below.
  if (before != &DisplayGone) previousHandler = before;
  auto* setErrorHandler = XlibFunction<ErrorHandler*(ErrorHandler*)>("XSetErrorHandler");
  if (setErrorHandler == nullptr) return;
  // Set before OnXError is installed, which matches errors against this id.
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
  // Starts as -1 and null; both fields are set together or not at all.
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

X11Presenter::~X11Presenter() {
  Close();
}

// Closes first, so that opening again does not leak the earlier GC.
bool X11Presenter::Open(SDL_Window* window) {
  Close();
  Display* display = nullptr;
  ::Window x11Window = 0;
  if (!X11Of(window, display, x11Window)) return false;
  auto* attributesOf =
      XlibFunction<Status(Display*, ::Window, XWindowAttributes*)>("XGetWindowAttributes");
  auto* createGc = XlibFunction<GC(Display*, Drawable, unsigned long, XGCValues*)>("XCreateGC");
  // Put calls these three without testing them, so an Open that succeeds must have found them all.
  if (attributesOf == nullptr || createGc == nullptr ||
      XlibFunction<void>("XCreateImage") == nullptr || XlibFunction<void>("XPutImage") == nullptr ||
      XlibFunction<void>("XFlush") == nullptr) {
    return false;
  }
  XWindowAttributes attributes{};
  if (attributesOf(display, x11Window, &attributes) == 0 || attributes.visual == nullptr) {
    return false;
  }
  GC gc = createGc(display, x11Window, 0, nullptr);
  if (gc == nullptr) return false;
  // Stored only once nothing can fail any more: a non-null gc_ means that the other members are
  // valid too, which IsOpen and Put rely on.
  display_ = display;
  window_ = x11Window;
  visual_ = attributes.visual;
  depth_ = attributes.depth;
  gc_ = gc;
  return true;
}

bool X11Presenter::Put(const SDL_Surface* surface, const SDL_Rect* rects, int count) {
  if (gc_ == nullptr || surface == nullptr || surface->pixels == nullptr) return false;
  static auto* const createImage = XlibFunction<XImage*(
      Display*, Visual*, unsigned, int, int, char*, unsigned, unsigned, int, int)>("XCreateImage");
  static auto* const putImage =
      XlibFunction<int(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned)>(
          "XPutImage");
  static auto* const flush = XlibFunction<int(Display*)>("XFlush");
  auto* display = static_cast<Display*>(display_);
  // The surface's own pixels, described to the X library (no copy, no request).
  XImage* image =
      createImage(display, static_cast<Visual*>(visual_), static_cast<unsigned>(depth_), ZPixmap, 0,
                  static_cast<char*>(surface->pixels), static_cast<unsigned>(surface->w),
                  static_cast<unsigned>(surface->h), 32, surface->pitch);
  if (image == nullptr) return false;
  // The pixels lie in this machine's order; the X library converts where the
  // server's differs.
  image->byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
  // Xlib picks the bits per pixel from the depth. A 4-byte surface fits a 32-bit image, while a
  // 2-byte one gives 16 against 32 and is refused before anything is sent.
  const bool fits = image->bits_per_pixel == 8 * surface->format->BytesPerPixel;
  if (fits) {
    for (int i = 0; i < count; ++i) {
      const SDL_Rect& rect = rects[i];
      // A negative size would turn into a huge one in the unsigned casts below.
      if (rect.w <= 0 || rect.h <= 0) continue;
      // XPutImage copies the pixels into the request at once, so the surface
      // may be drawn into again as soon as it returns.
      putImage(display, static_cast<Drawable>(window_), static_cast<GC>(gc_), image, rect.x, rect.y,
               rect.x, rect.y, static_cast<unsigned>(rect.w), static_cast<unsigned>(rect.h));
    }
    // One flush for all the rectangles: requests wait in Xlib's buffer until then.
    flush(display);
  }
  image->data = nullptr;  // the surface's, not the image's to free
  XDestroyImage(image);
  return fits;
}

// May be called repeatedly. XFreeGC uses the display, so an open presenter must be closed before
// SDL closes the connection.
void X11Presenter::Close() {
  if (gc_ != nullptr) {
    static auto* const freeGc = XlibFunction<int(Display*, GC)>("XFreeGC");
    if (freeGc != nullptr) freeGc(static_cast<Display*>(display_), static_cast<GC>(gc_));
  }
  gc_ = nullptr;
  display_ = nullptr;
  window_ = 0;
  visual_ = nullptr;
}

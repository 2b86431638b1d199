// Must not compile: the window is a front end of its own and shares nothing
// with the terminal but the system library below both.
#include "platform/system/signal_wait.h"
#include "platform/window/window_keys.h"
#include "platform/terminal/key_decoder.h"

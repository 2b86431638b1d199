// Must not compile: the system library lies below every front end and sees
// none of them.
#include "platform/system/signal_wait.h"
#include "platform/window/window.h"

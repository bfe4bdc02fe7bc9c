#include "platform/HelperThreads.h"

// The browser build has no threads: every piece of work waits its turn on
// the main thread.
unsigned helperThreadsAllowed(unsigned) { return 0; }

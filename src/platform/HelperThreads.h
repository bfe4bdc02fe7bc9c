#pragma once
// How many threads of its own the program may start beside the main one, for
// work that can go on while the main thread does something else (unpacking
// the pictures, saving a finished game's replay). The desktop starts them as
// the machine's cores allow; a platform without threads (the browser) allows
// none, and that work is then done on the main thread.

// At most `most`, with one core left to the main thread.
unsigned helperThreadsAllowed(unsigned most);

// The browser's C library starts with every permission bit masked (0777), so
// a file the game makes there, given its mode less the mask, could not even
// be read back by the game. The usual mask of a desktop session is set
// before any other start-up code asks for it.
#include <sys/stat.h>

namespace {

struct UsualFileMask {
    UsualFileMask() { umask(022); }
};

__attribute__((init_priority(101))) const UsualFileMask usualFileMask;

}  // namespace

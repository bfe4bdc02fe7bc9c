// Vorn: balls fall from six release columns through a board of sliding tiles.
#include "app/Shell.h"
#include "app/Singletons.h"

int main() {
    constructSingletons();
    startShell();
    runMainLoop();
    removeUnpackedFiles();
    return 0;
}

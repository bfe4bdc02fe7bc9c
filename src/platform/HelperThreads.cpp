#include "platform/HelperThreads.h"

#include <algorithm>
#include <thread>

unsigned helperThreadsAllowed(unsigned most) {
    // A machine that cannot say still gets one helper.
    const unsigned cores = std::thread::hardware_concurrency();
    return std::min(std::max(cores, 2u) - 1, most);
}

/*
 * Sends a whole line to the chosen standard stream and flushes it at once.
 */
#include "platform/Messages.h"

#include <cstdio>

void printMessage(const std::string& line, MessageStream stream) {
    std::FILE* out = stream == MessageStream::Output ? stdout : stderr;
    const std::string whole = MessagePrefix + line + "\n";
    std::fputs(whole.c_str(), out);
    std::fflush(out);
}

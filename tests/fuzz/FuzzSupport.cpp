/*
 * Gives fuzz targets a private working folder, checks that abort the process when they fail, and a
 * count of heap bytes. Inputs are written under names relative to the folder entered at the start,
 * so the working directory must not change in between. Allocation hooks feed two process-wide
 * counters, which each measurement resets before it begins.
 */
#include "FuzzSupport.h"

#include <sanitizer/allocator_interface.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string scratchFolder;

void removeScratchFolder() {
    std::error_code ignored;
    // Step out first, since the process still stands in the folder being removed.
    std::filesystem::current_path("/", ignored);
    std::filesystem::remove_all(scratchFolder, ignored);
}

// Counted from the moment start() was called; frees of older blocks can take
// it below zero, which never raises the peak.
std::atomic<long long> held{0};
std::atomic<long long> highest{0};
std::atomic<bool> hooksInstalled{false};

void countAllocation(const volatile void*, std::size_t size) {
    const long long now = held += static_cast<long long>(size);
    long long seen = highest.load();
    // A failed exchange reloads seen, so the loop ends once this total is stored or another thread
    // has stored one at least as high.
    while (now > seen && !highest.compare_exchange_weak(seen, now)) {}
}

void countFree(const volatile void* block) {
    held -= static_cast<long long>(__sanitizer_get_allocated_size(const_cast<const void*>(block)));
}

}  // namespace

void enterScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    // A relative TMPDIR is passed over: the folder is removed by this path after moving to /,
    // where a relative one would point elsewhere.
    std::string pattern = std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/vorn-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
        std::perror("vorn fuzz: cannot make a scratch folder");
        std::exit(1);
    }
    scratchFolder = pattern;
    std::atexit(removeScratchFolder);
}

void writeScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    require(file != nullptr, "the scratch file can be written");
    require(size == 0 || std::fwrite(data, 1, size, file) == size, "the scratch file is written whole");
    require(std::fclose(file) == 0, "the scratch file is closed");
}

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "vorn fuzz: this does not hold: %s\n", what);
    std::abort();
}

bool printable(const std::string& text) {
    for (const char c : text) {
        // Bytes from 0x80 up fail either way: negative where char is signed, above '~' where it is
        // not. Newlines and tabs fail too.
        if (c < ' ' || c > '~') return false;
    }
    return true;
}

void requireShownMessages(const std::vector<std::string>& messages, std::size_t most, std::size_t longest) {
    require(messages.size() <= most, "no more messages about one file than the game shows");
    for (const std::string& message : messages) {
        if (!printable(message)) std::fprintf(stderr, "vorn fuzz: not printable: %s\n", message.c_str());
        require(printable(message), "every message printable");
        require(message.size() <= longest, "every message one short line");
    }
}

void AllocationPeak::start() {
    // The hooks stay installed for the whole process, so only the first call adds them.
    if (!hooksInstalled.exchange(true)) __sanitizer_install_malloc_and_free_hooks(countAllocation, countFree);
    held = 0;
    highest = 0;
}

std::size_t AllocationPeak::peak() { return static_cast<std::size_t>(highest.load()); }

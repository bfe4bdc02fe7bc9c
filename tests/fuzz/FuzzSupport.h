#pragma once
// What every fuzz target of the file readers shares: a scratch folder to
// put each input in as the file the game reads, the checks that end a run
// with a finding, and a watch on the memory one reading takes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Makes a fresh folder under $TMPDIR (or /tmp) and enters it; it is removed
// when the process ends.
void enterScratchFolder();

// Writes the input whole to name, in the current folder, replacing what was
// there.
void writeScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);

// Ends the run as a finding, naming what did not hold.
void require(bool holds, const char* what);

// Printable ASCII only: what the game prints must never carry a raw control
// byte or a stray byte of another encoding to the player's terminal.
bool printable(const std::string& text);

// Each message printable and at most `longest` characters, and at most
// `most` of them.
void requireShownMessages(const std::vector<std::string>& messages, std::size_t most, std::size_t longest);

// The most heap memory held at once between start() and peak(), counted by
// the sanitizer's allocation hooks.
class AllocationPeak {
public:
    static void start();
    static std::size_t peak();
};

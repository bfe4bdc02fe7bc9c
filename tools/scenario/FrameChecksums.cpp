/*
 * Computes a CRC-32 for each composed frame and either compares it with a list read from a file or
 * keeps it to be written at the end. A run begins with check or write, which choose the mode and
 * clear both lists, then passes each frame to frameComposed and ends with finish. A frame's place
 * in the list of seen checksums is its number, so frames must arrive in order. Problems come back
 * as text, and an empty text means success.
 */
#include "FrameChecksums.h"

#include <zlib.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08" PRIx32, value);
    return text;
}

}  // namespace

std::uint32_t frameChecksum(const SDL_Surface* frame) {
    // With a null buffer zlib returns the starting value of the CRC.
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* row = static_cast<const Bytef*>(frame->pixels);
    const uInt rowBytes = static_cast<uInt>(frame->w * frame->format->BytesPerPixel);
    // The pointer moves by the pitch but only the pixel bytes are summed, so padding cannot change
    // the result.
    for (int y = 0; y < frame->h; ++y, row += frame->pitch) crc = crc32(crc, row, rowBytes);
    return static_cast<std::uint32_t>(crc);
}

// Each line: the frame's number from 1, then its checksum in hexadecimal.
bool FrameChecksums::check(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the frame checksums " + path;
        return false;
    }
    expected_.clear();
    seen_.clear();
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::size_t number = 0;
        std::string checksum;
        // Numbers must run on from 1 without gaps, so a lost or doubled line is refused.
        if (!(words >> number >> checksum) || number != expected_.size() + 1) {
            error = path + ": line " + std::to_string(expected_.size() + 1) + " is not \"FRAME CHECKSUM\"";
            return false;
        }
        expected_.push_back(static_cast<std::uint32_t>(std::stoul(checksum, nullptr, 16)));
    }
    path_ = path;
    writing_ = false;
    return true;
}

void FrameChecksums::write(const std::string& path) {
    path_ = path;
    writing_ = true;
    expected_.clear();
    seen_.clear();
}

std::string FrameChecksums::frameComposed(const SDL_Surface* frame) {
    const std::uint32_t checksum = frameChecksum(frame);
    seen_.push_back(checksum);
    if (writing_) return "";
    // The frame was just appended, so the first one has index 0 and is reported as frame 1.
    const std::size_t index = seen_.size() - 1;
    if (index >= expected_.size()) {
        return "frame " + std::to_string(index + 1) + " is past the last frame of " + path_;
    }
    if (checksum != expected_[index]) {
        return "frame " + std::to_string(index + 1) + " has checksum " + hex(checksum) + ", " + path_ + " has " +
               hex(expected_[index]);
    }
    return "";
}

std::string FrameChecksums::finish() {
    if (!active()) return "";
    if (!writing_) {
        // Extra frames were reported as they came; this also catches a run that ended early.
        if (seen_.size() == expected_.size()) return "";
        return std::to_string(seen_.size()) + " frames were composed, " + path_ + " has " +
               std::to_string(expected_.size());
    }
    std::ofstream out(path_);
    for (std::size_t i = 0; i < seen_.size(); ++i) out << i + 1 << ' ' << hex(seen_[i]) << '\n';
    out.close();
    // Tested after closing, so that a failed flush is noticed too.
    return out ? "" : "cannot write the frame checksums " + path_;
}

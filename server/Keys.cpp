/*
 * Makes the secrets and hashes behind players' keys: random bytes and SHA-256 digests both leave
 * as lower-case hexadecimal, which is the form sameHash() compares.
 */
#include "Keys.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/random.h>

#include <stdexcept>
#include <vector>

namespace {

std::string hex(const unsigned char* data, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        // High half first, so byte 0xa3 becomes "a3" and the text is twice as long as the data.
        text += digits[data[i] >> 4];
        text += digits[data[i] & 0xf];
    }
    return text;
}

}  // namespace

std::string randomHex(std::size_t bytes) {
    std::vector<unsigned char> random(bytes);
    std::size_t filled = 0;
    while (filled < bytes) {
        // getrandom() may give fewer bytes than asked for, so the loop goes on from where it
        // stopped.
        const ssize_t got = getrandom(random.data() + filled, bytes - filled, 0);
        if (got < 0) throw std::runtime_error("the kernel gives no random bytes");
        filled += static_cast<std::size_t>(got);
    }
    return hex(random.data(), random.size());
}

std::string sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return hex(digest, size);
}

bool sameHash(const std::string& a, const std::string& b) {
    // The lengths come first, because CRYPTO_memcmp() reads the same number of bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string keyText(std::int64_t player, const std::string& secret) { return std::to_string(player) + "." + secret; }

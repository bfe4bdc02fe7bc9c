#pragma once
// Players' keys: 256 random bits, shown once, kept only as their SHA-256,
// and compared in constant time. The key a player holds is "ID.SECRET":
// the id finds the player, the secret's hash is compared with the one kept.
#include <cstddef>
#include <cstdint>
#include <string>

// `bytes` random bytes from the kernel, as lower-case hexadecimal.
std::string randomHex(std::size_t bytes);

std::string sha256Hex(const std::string& text);

// Equal hashes of equal length, the comparison taking the same time
// wherever they differ.
bool sameHash(const std::string& a, const std::string& b);

std::string keyText(std::int64_t player, const std::string& secret);

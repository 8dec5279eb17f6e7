#pragma once

#include <cstddef>
#include <string>

namespace overview::server::crypto {

// Hex text of `bytes` bytes from the OS random source (OpenSSL's RAND_bytes).
std::string randomHex(std::size_t bytes);

std::string md5Hex(const std::string &data);

// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>"
std::string hashPassword(const std::string &password);
bool verifyPassword(const std::string &password, const std::string &stored);
// Burns the same time as a real check, so an unknown user name answers no faster.
void dummyPasswordCheck(const std::string &password);

} // namespace overview::server::crypto

/*
 * Hashes and checks passwords with OpenSSL's PBKDF2-HMAC-SHA256, and makes random and MD5 hex
 * strings. hashPassword draws a fresh salt and stores the scheme, iteration count, salt and hash
 * as one $-separated text. verifyPassword splits that text, repeats the derivation with the stored
 * salt and count, and compares the results in constant time. Hex is written and read in lowercase
 * only.
 */
#include "Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace overview::server::crypto {

namespace {

constexpr int kIterations = 600000;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
const char kScheme[] = "pbkdf2-sha256";

std::string toHex(const unsigned char *p, std::size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 0xf];
    }
    return out;
}

// Odd lengths and any character outside 0-9 and a-f are rejected, so uppercase hex fails.
bool fromHex(const std::string &hex, std::vector<unsigned char> &out)
{
    if (hex.size() % 2 != 0)
        return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]);
        const int lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

std::vector<unsigned char> derive(const std::string &password, const std::vector<unsigned char> &salt, int iterations)
{
    std::vector<unsigned char> out(kHashBytes);
    // Any OpenSSL failure becomes an exception rather than a short or zeroed hash.
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(out.size()),
                          out.data()) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

} // namespace

std::string randomHex(std::size_t bytes)
{
    std::vector<unsigned char> buf(bytes);
    if (RAND_bytes(buf.data(), static_cast<int>(buf.size())) != 1)
        throw std::runtime_error("no random bytes");
    return toHex(buf.data(), buf.size());
}

std::string md5Hex(const std::string &data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &len, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 failed");
    return toHex(digest, len);
}

std::string hashPassword(const std::string &password)
{
    std::vector<unsigned char> salt(kSaltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        throw std::runtime_error("no random bytes");
    const auto hash = derive(password, salt, kIterations);
    // With 16 salt bytes and 32 hash bytes, the text is "pbkdf2-sha256$600000$", then 32 hex
    // digits, "$", then 64 hex digits.
    return std::string(kScheme) + "$" + std::to_string(kIterations) + "$" + toHex(salt.data(), salt.size()) + "$"
           + toHex(hash.data(), hash.size());
}

bool verifyPassword(const std::string &password, const std::string &stored)
{
    const auto p1 = stored.find('$');
    const auto p2 = p1 == std::string::npos ? p1 : stored.find('$', p1 + 1);
    const auto p3 = p2 == std::string::npos ? p2 : stored.find('$', p2 + 1);
    // All three separators must exist, and the text before the first must be the scheme name;
    // anything else returns false instead of throwing.
    if (p3 == std::string::npos || stored.compare(0, p1, kScheme) != 0)
        return false;
    int iterations = 0;
    try {
        // The count is taken from the stored text, so hashes made with another iteration count
        // still verify.
        iterations = std::stoi(stored.substr(p1 + 1, p2 - p1 - 1));
    } catch (const std::exception &) {
        return false;
    }
    std::vector<unsigned char> salt, expected;
    // A stored hash of any length other than 32 bytes is refused before deriving.
    if (iterations <= 0 || !fromHex(stored.substr(p2 + 1, p3 - p2 - 1), salt)
        || !fromHex(stored.substr(p3 + 1), expected) || expected.size() != kHashBytes)
        return false;
    const auto actual = derive(password, salt, iterations);
    // CRYPTO_memcmp takes the same time wherever the bytes differ.
    return CRYPTO_memcmp(actual.data(), expected.data(), kHashBytes) == 0;
}

void dummyPasswordCheck(const std::string &password)
{
    derive(password, std::vector<unsigned char>(kSaltBytes, 0), kIterations);
}

} // namespace overview::server::crypto

// SHA-256, HMAC-SHA-256 and PBKDF2-HMAC-SHA-256 for the stored password, and random bytes from the
// system's cryptographic generator for its salt.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

using UtilBytes = std::vector<BYTE>;

UtilBytes UtilSha256(const void* data, size_t size);
UtilBytes UtilHmacSha256(const void* key, size_t keySize, const void* data, size_t size);
// Derives length bytes; an empty result for 0 iterations or 0 length.
UtilBytes UtilPbkdf2Sha256(const void* password, size_t passwordSize, const void* salt, size_t saltSize,
                           unsigned iterations, size_t length);
// FALSE when the system's generator failed; the buffer is then left undefined.
BOOL UtilCryptoRandom(BYTE* buffer, ULONG size);

// Lower-case hex digits, and back (FALSE for an odd length or a non-hex character).
std::string UtilToHex(const UtilBytes& bytes);
BOOL UtilFromHex(const std::string& text, UtilBytes& bytes);
// Compares in a time that depends on the lengths only.
BOOL UtilEqualConstantTime(const UtilBytes& a, const UtilBytes& b);

/*
 * Computes SHA-256 and builds HMAC and PBKDF2 on top of it, with small helpers for random bytes,
 * hex text and comparison. Compress mixes one 64-byte block into a state; Finish feeds it the
 * message and the padding and writes the digest. HmacKey runs the two key blocks once and keeps
 * the resulting states, and Finish works on copies of them. In the PBKDF2 loop each further
 * iteration therefore costs two Compress calls instead of four.
 */
#include "util/UtilPbkdf2.h"

#include <bcrypt.h>

#include <cstring>

namespace
{
const uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

const size_t kBlockSize = 64;
const size_t kDigestSize = 32;

// n must be 1 to 31: for 0 the left shift would be by 32, which is undefined for a 32-bit value.
inline uint32_t Rotr(uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

struct Sha256State
{
    uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                     0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
};

void Compress(Sha256State& state, const BYTE* block)
{
    uint32_t w[64];
    // Bytes are joined most significant first, whatever the machine's byte order: 61 62 63 80 in
    // hex becomes 0x61626380.
    for (int i = 0; i < 16; ++i)
        w[i] = (uint32_t(block[4 * i]) << 24) | (uint32_t(block[4 * i + 1]) << 16) |
               (uint32_t(block[4 * i + 2]) << 8) | uint32_t(block[4 * i + 3]);
    for (int i = 16; i < 64; ++i)
    {
        const uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = state.h[0], b = state.h[1], c = state.h[2], d = state.h[3];
    uint32_t e = state.h[4], f = state.h[5], g = state.h[6], h = state.h[7];
    for (int i = 0; i < 64; ++i)
    {
        // Both sums are taken from the old eight values before any of them moves; below, e needs d
        // before c overwrites it.
        const uint32_t t1 =
            h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRoundConstants[i] + w[i];
        const uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    state.h[0] += a;
    state.h[1] += b;
    state.h[2] += c;
    state.h[3] += d;
    state.h[4] += e;
    state.h[5] += f;
    state.h[6] += g;
    state.h[7] += h;
}

void StoreDigest(const Sha256State& state, BYTE* out)
{
    for (int i = 0; i < 8; ++i)
    {
        out[4 * i] = BYTE(state.h[i] >> 24);
        out[4 * i + 1] = BYTE(state.h[i] >> 16);
        out[4 * i + 2] = BYTE(state.h[i] >> 8);
        out[4 * i + 3] = BYTE(state.h[i]);
    }
}

// Hashes the data after `prefixBlocks` blocks already compressed into the state.
void Finish(Sha256State state, uint64_t prefixBlocks, const BYTE* data, size_t size, BYTE* out)
{
    size_t done = 0;
    for (; size - done >= kBlockSize; done += kBlockSize)
        Compress(state, data + done);
    BYTE tail[2 * kBlockSize] = {};
    const size_t rest = size - done;
    std::memcpy(tail, data + done, rest);
    tail[rest] = 0x80;
    // The padding needs 9 bytes, the 0x80 and an 8-byte length. With 55 bytes left it fits into
    // one block of 64; with 56 it needs a second.
    const size_t tailSize = rest + 9 <= kBlockSize ? kBlockSize : 2 * kBlockSize;
    // The length must include the blocks hashed earlier: 32 bytes after one key block count as (64
    // + 32) * 8 = 768 bits.
    const uint64_t bits = (prefixBlocks * kBlockSize + size) * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 1 - i] = BYTE(bits >> (8 * i));
    for (size_t at = 0; at < tailSize; at += kBlockSize)
        Compress(state, tail + at);
    StoreDigest(state, out);
}

// The inner and outer states of HMAC after their key blocks, computed once per key.
struct HmacKey
{
    Sha256State inner;
    Sha256State outer;

    HmacKey(const void* key, size_t keySize)
    {
        BYTE block[kBlockSize] = {};
        // A key over 64 bytes is replaced by its 32-byte digest; a shorter one is filled up with
        // zeros.
        if (keySize > kBlockSize)
            Finish(Sha256State(), 0, static_cast<const BYTE*>(key), keySize, block);
        else if (keySize > 0)
            std::memcpy(block, key, keySize);
        BYTE pad[kBlockSize];
        for (size_t i = 0; i < kBlockSize; ++i)
            pad[i] = block[i] ^ 0x36;
        Compress(inner, pad);
        for (size_t i = 0; i < kBlockSize; ++i)
            pad[i] = block[i] ^ 0x5c;
        Compress(outer, pad);
        // Unlike a plain memset, this is not dropped by the compiler as a write to dying memory.
        SecureZeroMemory(block, sizeof block);
        SecureZeroMemory(pad, sizeof pad);
    }

    // The data is fully read into innerDigest before out is written, so both may be the same
    // buffer; UtilPbkdf2Sha256 relies on that.
    void Mac(const BYTE* data, size_t size, BYTE* out) const
    {
        BYTE innerDigest[kDigestSize];
        Finish(inner, 1, data, size, innerDigest);
        Finish(outer, 1, innerDigest, kDigestSize, out);
    }
};
} // namespace

UtilBytes UtilSha256(const void* data, size_t size)
{
    UtilBytes digest(kDigestSize);
    Finish(Sha256State(), 0, static_cast<const BYTE*>(data), size, digest.data());
    return digest;
}

UtilBytes UtilHmacSha256(const void* key, size_t keySize, const void* data, size_t size)
{
    UtilBytes mac(kDigestSize);
    HmacKey(key, keySize).Mac(static_cast<const BYTE*>(data), size, mac.data());
    return mac;
}

// Builds the result from 32-byte blocks, each the XOR of a chain of as many MACs as there are
// iterations. A length of 40 takes two blocks: 32 bytes of the first and 8 of the second.
UtilBytes UtilPbkdf2Sha256(const void* password, size_t passwordSize, const void* salt, size_t saltSize,
                           unsigned iterations, size_t length)
{
    UtilBytes result;
    if (iterations == 0 || length == 0)
        return result;
    const HmacKey key(password, passwordSize);
    UtilBytes first(saltSize + 4);
    if (saltSize > 0)
        std::memcpy(first.data(), salt, saltSize);
    for (uint32_t blockIndex = 1; result.size() < length; ++blockIndex)
    {
        // The salt is followed by the block number, big-endian and counted from 1, which gives
        // each block a different input.
        first[saltSize] = BYTE(blockIndex >> 24);
        first[saltSize + 1] = BYTE(blockIndex >> 16);
        first[saltSize + 2] = BYTE(blockIndex >> 8);
        first[saltSize + 3] = BYTE(blockIndex);
        BYTE u[kDigestSize], t[kDigestSize];
        key.Mac(first.data(), first.size(), u);
        std::memcpy(t, u, kDigestSize);
        // Starts at 1 because the MAC over salt and block number was the first iteration.
        for (unsigned i = 1; i < iterations; ++i)
        {
            key.Mac(u, kDigestSize, u);
            for (size_t j = 0; j < kDigestSize; ++j)
                t[j] ^= u[j];
        }
        const size_t take = length - result.size() < kDigestSize ? length - result.size() : kDigestSize;
        result.insert(result.end(), t, t + take);
    }
    return result;
}

BOOL UtilCryptoRandom(BYTE* buffer, ULONG size)
{
    return BCryptGenRandom(nullptr, buffer, size, BCRYPT_USE_SYSTEM_PREFERRED_RNG) == 0;
}

std::string UtilToHex(const UtilBytes& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (BYTE b : bytes)
    {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

// On failure the bytes are left empty, even when earlier pairs were good; an empty text succeeds
// with no bytes. "3F" gives 3 * 16 + 15 = 63.
BOOL UtilFromHex(const std::string& text, UtilBytes& bytes)
{
    bytes.clear();
    if (text.size() % 2 != 0)
        return FALSE;
    auto value = [](char c) -> int
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < text.size(); i += 2)
    {
        const int high = value(text[i]), low = value(text[i + 1]);
        if (high < 0 || low < 0)
        {
            bytes.clear();
            return FALSE;
        }
        bytes.push_back(BYTE(high * 16 + low));
    }
    return TRUE;
}

BOOL UtilEqualConstantTime(const UtilBytes& a, const UtilBytes& b)
{
    if (a.size() != b.size())
        return FALSE;
    // Collects every differing bit instead of stopping at the first; volatile keeps the compiler
    // from adding a shortcut.
    volatile BYTE difference = 0;
    for (size_t i = 0; i < a.size(); ++i)
        difference = difference | (a[i] ^ b[i]);
    return difference == 0;
}

/*
 * Checks the hash, key derivation, random and hex helpers, mostly against published test vectors.
 * Binary results are turned into hex text before comparison, so a failure prints readable digests.
 * The hex conversions used for this are themselves under test further down.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/UtilPbkdf2.h"

namespace
{
std::string Hex(const UtilBytes& bytes)
{
    return UtilToHex(bytes);
}

UtilBytes Bytes(const std::string& hex)
{
    // The result of UtilFromHex is ignored here, so pass only well-formed hex; a bad literal would
    // not be reported at this point.
    UtilBytes bytes;
    UtilFromHex(hex, bytes);
    return bytes;
}

TEST(UtilSha256, KnownDigests)
{
    EXPECT_EQ(Hex(UtilSha256("", 0)), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hex(UtilSha256("abc", 3)), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Two blocks once padded.
    const std::string text = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    // The text has 56 bytes. Padding adds at least one byte and an 8-byte length, 65 in all, which
    // no longer fits one 64-byte block.
    EXPECT_EQ(Hex(UtilSha256(text.data(), text.size())),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// The published HMAC-SHA-256 cases 1, 2, 3, 4, 6 and 7.
TEST(UtilHmacSha256, PublishedVectors)
{
    const struct
    {
        // Key and data are std::string so that their lengths are passed explicitly. The 131-byte
        // keys exceed the 64-byte block and must be hashed first.
        std::string key;
        std::string data;
        const char* mac;
    } cases[] = {
        {std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {std::string(
             "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16"
             "\x17\x18\x19"),
         std::string(50, '\xcd'), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {std::string(131, '\xaa'),
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs "
         "to be "
         "hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(UtilHmacSha256(c.key.data(), c.key.size(), c.data.data(), c.data.size())), c.mac)
            << c.data;
}

// The published PBKDF2-HMAC-SHA-256 vectors, the second with 80,000 iterations.
TEST(UtilPbkdf2Sha256, PublishedVectors)
{
    // 64 bytes are two SHA-256 outputs, so the second derived block is checked as well as the
    // first. One iteration tests the start value alone, without the chaining that the next vector
    // covers.
    EXPECT_EQ(Hex(UtilPbkdf2Sha256("passwd", 6, "salt", 4, 1, 64)),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
              "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    EXPECT_EQ(Hex(UtilPbkdf2Sha256("Password", 8, "NaCl", 4, 80000, 64)),
              "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
              "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
}

TEST(UtilPbkdf2Sha256, NoIterationsOrNoLengthGiveNothing)
{
    EXPECT_TRUE(UtilPbkdf2Sha256("a", 1, "b", 1, 0, 32).empty());
    EXPECT_TRUE(UtilPbkdf2Sha256("a", 1, "b", 1, 1, 0).empty());
}

TEST(UtilCryptoRandom, FillsFromTheSystemGenerator)
{
    // Both buffers start as zeros, so a call that succeeds without writing would leave them equal.
    // Two random 16-byte values match with a chance of 1 in 2^128.
    UtilBytes a(16, 0), b(16, 0);
    ASSERT_TRUE(UtilCryptoRandom(a.data(), 16));
    ASSERT_TRUE(UtilCryptoRandom(b.data(), 16));
    EXPECT_NE(a, b);
}

TEST(UtilFromHex, RejectsOddLengthsAndOtherCharacters)
{
    UtilBytes bytes;
    EXPECT_TRUE(UtilFromHex("00fFa1", bytes));
    EXPECT_EQ(bytes, Bytes("00ffa1"));
    // The buffer still holds three bytes from the successful call, so the final check proves that
    // a rejected input does not leave the old bytes behind.
    EXPECT_FALSE(UtilFromHex("abc", bytes));
    EXPECT_FALSE(UtilFromHex("zz", bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(UtilEqualConstantTime, ComparesLengthAndEveryByte)
{
    EXPECT_TRUE(UtilEqualConstantTime(Bytes("0102"), Bytes("0102")));
    EXPECT_FALSE(UtilEqualConstantTime(Bytes("0102"), Bytes("0103")));
    // The extra byte is zero, so a comparison that padded the shorter value or stopped at its end
    // would wrongly report equality.
    EXPECT_FALSE(UtilEqualConstantTime(Bytes("0102"), Bytes("010200")));
}
} // namespace

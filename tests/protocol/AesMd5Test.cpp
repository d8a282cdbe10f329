/*
 * Checks the AES-ECB and MD5 routines against published vectors and against the size rules their
 * callers depend on. AES runs in both directions with 16, 24 and 32 byte keys, then on inputs that
 * do not end on a block boundary, then on sizes it must refuse. MD5 is computed twice for each
 * input, once in a single call and once through an object fed piecewise, and both results must
 * equal the digest in the table.
 */
#include "protocol/Aes.h"
#include "protocol/Md5.h"

#include <gtest/gtest.h>

using namespace orvia;

namespace {
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }
}

// FIPS-197 Appendix B and the three example vectors of Appendix C.
TEST(Aes, PublishedVectors)
{
    struct Case { const char* key; const char* plain; const char* cipher; };
    const Case cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734", "3925841d02dc09fbdc118597196a0b32"},
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
         "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
         "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncryptAesEcb(hex(c.plain), hex(c.key)).toHex(), QByteArray(c.cipher)) << c.key;
        EXPECT_EQ(DecryptAesEcb(hex(c.cipher), hex(c.key)).toHex(), QByteArray(c.plain)) << c.key;
    }
}

TEST(Aes, BlocksAreEncipheredAloneAndTheLastIsFilledWithZeros)
{
    const QByteArray key = hex("000102030405060708090a0b0c0d0e0f1011121314151617");
    const QByteArray block = hex("00112233445566778899aabbccddeeff");
    const QByteArray one = EncryptAesEcb(block, key);

    // cipherSize is the plain size rounded up to a multiple of 16: 0 stays 0, 1 gives 16, 17 gives
    // 32. An exact multiple gains no extra block.
    struct Case { QByteArray plain; qsizetype cipherSize; };
    const Case cases[] = {
        {QByteArray(), 0}, {block.left(1), 16}, {block, 16}, {block + "\x01", 32}, {block + block + block, 48},
    };
    for (const auto& c : cases) {
        const QByteArray cipher = EncryptAesEcb(c.plain, key);
        ASSERT_EQ(cipher.size(), c.cipherSize);
        QByteArray filled = c.plain;
        // Adds 0 to 15 zeros: a 1-byte plain gets 15, a 16-byte one none. Decryption cannot tell
        // them from data, so a caller must know the real length by other means.
        filled.append(c.cipherSize - c.plain.size(), '\0');
        EXPECT_EQ(DecryptAesEcb(cipher, key), filled); // the filling stays
    }
    // ECB: equal blocks give equal ciphertext, each the single-block result.
    EXPECT_EQ(EncryptAesEcb(QByteArray(block + block), key), QByteArray(one + one));
    // The filled last block is the cipher of the bytes followed by zeros.
    EXPECT_EQ(EncryptAesEcb(QByteArray(block + "\x01"), key).mid(16),
              EncryptAesEcb(QByteArray(QByteArray("\x01", 1) + QByteArray(15, 0)), key));
}

TEST(Aes, WrongSizesAreErrors)
{
    const QByteArray key(24, 'k');
    EXPECT_EQ(DecryptAesEcb(QByteArray(), key), QByteArray());
    try {
        // 33 is two blocks and one byte. The empty input above holds no partial block, so it gives
        // an empty result and no error.
        DecryptAesEcb(QByteArray(33, 'x'), key);
        FAIL() << "no error";
    } catch (const EAESError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid buffer size for decryption"));
    }
    // An empty key and lengths just beside the accepted 16, 24 and 32.
    for (int size : {0, 15, 17, 23, 33})
        EXPECT_THROW(EncryptAesEcb(QByteArray("abc"), QByteArray(size, 'k')), EAESError) << size;
}

// The test suite of RFC 1321, appendix A.5.
TEST(Md5, Rfc1321Suite)
{
    struct Case { const char* input; const char* digest; };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(md5Hex(QByteArray(c.input)), QByteArray(c.digest)) << c.input;
        // Fed in pieces of 7 bytes the digest is the same.
        Md5 md;
        const QByteArray input(c.input);
        // The min shortens the last piece: 80 bytes go in as eleven pieces of 7 and one of 3, and
        // the piece starting at 63 straddles MD5's 64-byte block. For the empty input the loop
        // never runs, so the digest is taken without any update.
        for (qsizetype i = 0; i < input.size(); i += 7) md.update(QByteArrayView(input).sliced(i, std::min<qsizetype>(7, input.size() - i)));
        EXPECT_EQ(md.hexDigest(), QByteArray(c.digest)) << c.input;
    }
}

/*
 * Pins the enciphered text form, the sealed SOAP text, the MD5 digests and the hex conversion.
 * EncryptString writes a length head and then AES blocks as upper-case hex, and DecryptString
 * turns that back and trims it. SealText puts a stamp and a digest behind a body before
 * enciphering, which the test takes apart again after DecryptSoapText. The SOAP clock offset is
 * shared state of the program, so the test that changes it has to put it back.
 */
#include "protocol/Aes.h"
#include "protocol/Md5.h"
#include "protocol/SealStamp.h"
#include "protocol/TextCipher.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"
#include "platform/core/Guid.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvia;

// Eight bytes of length give 16 hex digits, and each AES block of 16 bytes gives 32 more.
TEST(TextCipher, EncipheredTextLayout)
{
    const QString key = QStringLiteral("0123456789abcdef");
    struct Case { QString plain; qsizetype hexSize; };
    // An empty text is the head alone. Sixteen characters fill one block exactly and get no extra
    // padding block, 16 + 32 = 48, while seventeen need two: 16 + 64 = 80.
    const Case cases[] = {
        {QString(), 16}, {QStringLiteral("abc"), 48}, {QString(16, u'x'), 48}, {QString(17, u'x'), 80},
        {QString::fromUtf16(u"中文"), 48},
    };
    for (const auto& c : cases) {
        const QString hex = EncryptString(c.plain, key, 0);
        EXPECT_EQ(hex.size(), c.hexSize) << c.plain.toStdString();
        EXPECT_EQ(hex, hex.toUpper());
        EXPECT_EQ(DecryptString(hex, key, 0), c.plain);
    }
    EXPECT_EQ(EncryptString(QString(), key, 0), QStringLiteral("0000000000000000"));
    // The byte length, little-endian, then the AES-128 block of "abc" and 13 zeros.
    EXPECT_EQ(EncryptString(QStringLiteral("abc"), key, 0),
              QStringLiteral("0300000000000000D78DC68424782137E00C4CFB9025B473"));
    // The length counts GBK bytes.
    EXPECT_TRUE(EncryptString(QString::fromUtf16(u"中文"), key, 0).startsWith(QStringLiteral("0400000000000000")));
}

TEST(TextCipher, KeyTypesAndKeyTexts)
{
    const QString plain = QString::fromUtf16(u"账套口令 secret");
    const QString k16 = QStringLiteral("ABCDEFGHIJKLMNOP");
    // The key "short" has fewer than 16 bytes, and each key type must still give a key that opens
    // its own text.
    for (int type : {0, 1, 2}) {
        const QString key = QStringLiteral("short");
        EXPECT_EQ(DecryptString(EncryptString(plain, key, type), key, type), plain) << type;
    }
    // Key type 0 uses only the first 16 bytes of the key text.
    EXPECT_EQ(EncryptString(plain, k16 + QStringLiteral("tail one"), 0), EncryptString(plain, k16 + QStringLiteral("x"), 0));
    // With key type 1 the text after the 16th byte does count, so two keys that differ only in
    // their tails give different results.
    EXPECT_NE(EncryptString(plain, k16 + QStringLiteral("tail one"), 1), EncryptString(plain, k16 + QStringLiteral("x"), 1));
    EXPECT_NE(EncryptString(plain, QStringLiteral("B") + k16.mid(1), 0), EncryptString(plain, k16, 0));
    // The types run from 0 to 2; another number is refused and does not fall back to one of them.
    EXPECT_THROW(EncryptString(plain, k16, 3), EAESError);

    // A wrong key is not an error: the text is merely meaningless.
    const QString hex = EncryptString(plain, k16, 0);
    QString wrong;
    EXPECT_NO_THROW(wrong = DecryptString(hex, QStringLiteral("another key"), 0));
    EXPECT_NE(wrong, plain);
}

TEST(TextCipher, DecipheringTrimsAndRefusesDamagedText)
{
    const QString key = QStringLiteral("k");
    // Blanks and tabs at both ends are lost, so a text that needs them does not come back
    // unchanged.
    EXPECT_EQ(DecryptString(EncryptString(QStringLiteral("  padded \t "), key, 0), key, 0), QStringLiteral("padded"));
    EXPECT_EQ(DecryptString(QStringLiteral("0000000000000000"), key, 0), QString());
    const QString good = EncryptString(QStringLiteral("abc"), key, 0);
    EXPECT_EQ(DecryptString(good.toLower(), key, 0), QStringLiteral("abc"));

    // The kind of error tells how far reading got: a digit that is not hex and an odd number of
    // digits fail in the hex conversion, two bytes are too few for the head, and a last block one
    // byte short fails in AES.
    EXPECT_THROW(DecryptString(QStringLiteral("0G00000000000000"), key, 0), EConvertError);
    EXPECT_THROW(DecryptString(good.left(good.size() - 1), key, 0), EConvertError);
    EXPECT_THROW(DecryptString(QStringLiteral("0000"), key, 0), EReadError);
    EXPECT_THROW(DecryptString(good.left(good.size() - 2), key, 0), EAESError);
}

TEST(TextCipher, SealedTextCarriesStampAndDigest)
{
    const QString body = QString::fromUtf16(u"<soap:Envelope>账套</soap:Envelope>");
    // The offset is in minutes: -3 should stamp a time three minutes back, which the check further
    // down gets with addSecs(offset * 60).
    for (int64_t offset : {0, -3}) {
        setSoapClockOffset(offset);
        const QDateTime now = QDateTime::currentDateTime();
        const QString opened = DecryptSoapText(SealText(body));
        // The offset goes back to zero before the first ASSERT, because a failed ASSERT leaves the
        // function and would carry the offset into later tests.
        setSoapClockOffset(0);
        // The stamp has 61 characters, 38 of GUID text and 23 of time, and the MD5 digest has 32
        // hex digits.
        ASSERT_EQ(opened.size(), body.size() + 61 + 32);
        EXPECT_EQ(opened.left(body.size()), body);
        const QString stamp = opened.mid(body.size(), 61);
        EXPECT_TRUE(isGuidText(stamp.left(38)));
        const auto time = parseStampTime(stamp.mid(38));
        ASSERT_TRUE(time.has_value());
        // The tolerance of one minute absorbs a slow run but not an ignored offset, which would be
        // 180000 ms out.
        EXPECT_LE(std::abs(time->msecsTo(now.addSecs(offset * 60))), 60000); // seconds of load, minutes of offset
        // The digest covers body and stamp together, so a change in either of them shows.
        EXPECT_EQ(opened.right(32), GetMD5String(body + stamp));
    }
    // The SOAP key is used with 16 bytes only.
    EXPECT_EQ(EncryptSoapText(QStringLiteral("x")),
              EncryptString(QStringLiteral("x"), QStringLiteral("{5C2E90A4-B1F3-4D"), 0));
}

TEST(TextCipher, Digests)
{
    // An empty text has the empty string as its digest, whereas an empty file below gets the MD5
    // of no data. The two functions differ here on purpose of the checks.
    EXPECT_EQ(GetMD5String(QString()), QString());
    EXPECT_EQ(GetMD5String(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(GetMD5String(QString::fromUtf16(u"中文")), QStringLiteral("bcce109775e8e1972e9f5fcda3e12895"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString empty = dir.filePath(QStringLiteral("empty"));
    const QString big = dir.filePath(QStringLiteral("big"));
    QFile(empty).open(QIODevice::WriteOnly);
    // Three megabytes with a pattern that repeats after 251 bytes: a length that fits no power of
    // two, so a block skipped or read twice would change the digest.
    QByteArray content(3 << 20, '\0');
    for (qsizetype i = 0; i < content.size(); ++i) content[i] = char(i * 31 % 251);
    {
        // The inner scope closes the file, so the buffered bytes are written before GetFileMD5
        // opens it.
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const QString none = QStringLiteral("d41d8cd98f00b204e9800998ecf8427e");
    // A missing file is no error and cannot be told from an empty one by its digest.
    EXPECT_EQ(GetFileMD5(dir.filePath(QStringLiteral("missing"))), none);
    EXPECT_EQ(GetFileMD5(empty), none);
    EXPECT_EQ(GetFileMD5(big), QString::fromLatin1(md5Hex(content)));
}

TEST(TextCipher, HexForms)
{
    // The length is given because the first byte is zero. Writing gives upper-case digits, while
    // reading accepts both cases.
    EXPECT_EQ(StrToHex(QByteArray("\x00\x7f\xab", 3)), QStringLiteral("007FAB"));
    EXPECT_EQ(HexToStr(u"007fAB"), QByteArray("\x00\x7f\xab", 3));
    EXPECT_EQ(HexToStr(u""), QByteArray());
    EXPECT_THROW(HexToStr(u"0"), EConvertError);
    EXPECT_THROW(HexToStr(u"zz"), EConvertError);
}

/*
 * Checks the conversions between QString and GBK bytes in both directions, first on fixed samples,
 * then over the whole double-byte range and against iconv. Where a character exists on both sides,
 * toGbk and fromGbk undo each other. Where it doesn't, they throw EConvertError by default, and a
 * Replace argument asks for a substitute instead: "?" in the bytes, U+FFFD in the text. The last
 * test takes iconv as its reference, so it needs an iconv that knows GBK.
 */
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"

#include <gtest/gtest.h>

#include <iconv.h>

using orvia::fromGbk;
using orvia::GbkInvalid;
using orvia::toGbk;

TEST(Gbk, KnownTextsConvertBothWays)
{
    struct Case { const char16_t* text; const char* gbkHex; };
    const Case cases[] = {
        {u"", ""},
        {u"GetDataServerName", "476574446174615365727665724e616d65"},
        {u"中文", "d6d0cec4"},
        {u"账套ABC￥", "d5cbccd7414243a3a4"},
        {u"保存成功！", "b1a3b4e6b3c9b9a6a3a1"},
        {u"€·", "80a1a4"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QByteArray gbk = QByteArray::fromHex(c.gbkHex);
        EXPECT_EQ(toGbk(text), gbk) << c.gbkHex;
        EXPECT_EQ(fromGbk(gbk), text) << c.gbkHex;
    }
    const QString withNul = QStringLiteral("A") + QChar(0) + QStringLiteral("中");
    // The length is passed because a QByteArray made from a bare char pointer stops at the NUL and
    // would hold "A" alone.
    EXPECT_EQ(toGbk(withNul), QByteArray("A\0\xd6\xd0", 4));
    EXPECT_EQ(fromGbk(QByteArray("A\0\xd6\xd0", 4)), withNul);
}

TEST(Gbk, EveryDoubleByteCharacterRoundTrips)
{
    int valid = 0;
    // 126 lead bytes times 190 trail bytes make 23,940 pairs. Refused pairs are skipped, so only
    // the count at the end shows a decoder that refuses too much.
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) continue;
            const char bytes[2] = {char(lead), char(trail)};
            const QByteArray gbk(bytes, 2);
            QString text;
            try {
                text = fromGbk(gbk);
            } catch (const orvia::EConvertError&) {
                continue; // a code point GBK leaves unassigned
            }
            ASSERT_EQ(text.size(), 1) << std::hex << lead << trail;
            ASSERT_EQ(toGbk(text), gbk) << std::hex << lead << trail;
            ++valid;
        }
    }
    EXPECT_GT(valid, 21000); // GBK assigns 21,886 double-byte characters
}

TEST(Gbk, CharactersOutsideGbkFailLoudlyOrAreReplacedOnRequest)
{
    struct Case { QString text; QByteArray replaced; };
    const Case cases[] = {
        {QString::fromUtf16(u"中\U0001F600"), QByteArray("\xd6\xd0?")}, // emoji: a surrogate pair, one "?"
        {QString::fromUtf16(u"\u0E01"), QByteArray("?")},                 // Thai
        {QString::fromUtf16(u"ok\u20A9文"), QByteArray("ok?\xce\xc4")},  // won sign, then GBK again
        {QString::fromUtf16(u"\u0E01\u0E02中"), QByteArray("??\xd6\xd0")}, // two in a row
        {QString(QChar(0xD800)), QByteArray("?")},                        // a lone surrogate at the end
    };
    for (const Case& c : cases) {
        EXPECT_THROW(toGbk(c.text), orvia::EConvertError) << c.text.toStdString();
        EXPECT_EQ(toGbk(c.text, orvia::GbkUnencodable::Replace), c.replaced) << c.text.toStdString();
    }
}

TEST(Gbk, InvalidBytesThrowOrAreReplacedOnRequest)
{
    struct Case { QByteArray bytes; const char16_t* replaced; };
    // One bad byte costs one U+FFFD and decoding resumes at the next byte: after FF, the pair CE
    // C4 is still read as 文.
    const Case cases[] = {
        {QByteArray("\xff", 1), u"\uFFFD"},
        {QByteArray("A\x81", 2), u"A\uFFFD"},             // lead byte cut off at the end
        {QByteArray("\xd6\xd0\xff\xce\xc4", 5), u"中\uFFFD文"},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(fromGbk(c.bytes), orvia::EConvertError);
        EXPECT_EQ(fromGbk(c.bytes, GbkInvalid::Replace), QString::fromUtf16(c.replaced));
    }
}

// The bytes of every character outside the surrogates are those iconv gives for it alone, and a
// character iconv refuses is refused (or replaced) alike.
TEST(Gbk, EachCharactersBytesAreThoseOfIconvForIt)
{
    iconv_t cd = iconv_open("GBK", "UTF-16LE");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    int differ = 0;
    for (int u = 0x80; u <= 0xFFFF; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF) continue;
        char16_t unit = char16_t(u);
        char out[8];
        // iconv reads the unit's own memory as two bytes, which is UTF-16LE on a little-endian
        // machine.
        char* in = reinterpret_cast<char*>(&unit);
        size_t inLeft = 2, outLeft = sizeof out;
        char* dst = out;
        // A call without buffers puts the descriptor back in its initial state, so a character
        // refused before can't affect this one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const bool encodable = iconv(cd, &in, &inLeft, &dst, &outLeft) != size_t(-1);
        const QByteArray expected = encodable ? QByteArray(out, dst - out) : QByteArray("?");
        // The neighbours show whether conversion stays in step: a wrong byte count for the middle
        // character would shift or swallow them.
        const QString text = QStringLiteral("a") + QChar(unit) + QStringLiteral("中");
        const QByteArray got = toGbk(text, orvia::GbkUnencodable::Replace);
        bool thrown = false;
        try {
            toGbk(text);
        } catch (const orvia::EConvertError&) {
            thrown = true;
        }
        // Throwing must be the exact opposite of encodable, so equal flags are a mismatch. Since
        // && stops early, differ grows only on a mismatch; the first nine are printed and the rest
        // just counted.
        if ((got != QByteArray("a") + expected + QByteArray("\xd6\xd0") || thrown == encodable) && ++differ < 10)
            ADD_FAILURE() << std::hex << u << ": " << got.toHex().toStdString() << " against " << expected.toHex().toStdString();
    }
    iconv_close(cd);
    EXPECT_EQ(differ, 0);
}

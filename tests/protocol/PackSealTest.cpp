/*
 * Follows a message through sealing and back, checking each layer on its own and then the whole.
 * Sealing sets the message's total to the new size, appends an identifier, a stamp and a digest,
 * compresses the result if it is large enough, enciphers it and puts a masked length header in
 * front; OpenSealedPack undoes this and reports a numbered refusal when a check fails. In the
 * tests' comments S is the sealed message before compression, C the flagged form that gets
 * enciphered, and E the final bytes. Keys, clock offset and time zone are shared state, so tests
 * that change them restore them for the tests that follow.
 */
#include "protocol/Aes.h"
#include "protocol/Md5.h"
#include "protocol/PackSeal.h"
#include "protocol/SealStamp.h"
#include "protocol/TransportSettings.h"
#include "platform/core/ByteOrder.h"
#include "platform/core/Guid.h"
#include "platform/core/Settings.h"

#include <QDateTime>
#include <bit>
#include <ctime>
#include <gtest/gtest.h>

#include <random>
#include <zlib.h>

using namespace orvia;

namespace {

// The text has 23 bytes; the zero byte brings it to 24, a length AES accepts. Key and Mask must
// equal the default transport settings, since the tests use them to take apart what SealDataPack
// produced.
const QByteArray Key = QByteArray("KRTUVZQ-PLMHYAJ-CDGNXUB") + QByteArray(1, '\0');
constexpr uint32_t Mask = 0x5A3C96E1;

// A message of exactly `size` bytes: one part fills what the fixed fields leave.
TDataPack messageOfSize(qsizetype size, char fill = 'q')
{
    // The 16 bytes are total, count and two lengths, and the command takes 10 more, so size must
    // be at least 26. For 100 the part gets 74 bytes.
    const QString command = QStringLiteral("Query.Open");
    QByteArray part(size - 16 - command.size(), fill);
    for (qsizetype i = 0; i < part.size(); ++i) part[i] = char(fill + i % 7);
    return BuildDataPack(command, {part});
}

// S inside E: deciphered, the compressed form undone.
QByteArray sealedInside(const QByteArray& e, bool* compressed = nullptr)
{
    // The header is not enciphered and has to come off first, or the blocks would not line up.
    const QByteArray c = DecryptAesEcb(QByteArrayView(e).sliced(PackHeaderSize), Key);
    if (compressed) *compressed = c[0] == 1;
    if (c[0] == 1) return DecompressPack(c);
    // Deciphering leaves the zero filling on the end. S starts with its own total length, which
    // says where to cut: 231 of the 239 bytes after the flag in the 100-byte case.
    return c.mid(1, qsizetype(readLe32(c, 1)));
}

} // namespace

TEST(PackSeal, HeaderMasksTheLengthAndCountsItsBits)
{
    // 23 is a header and a single cipher block, 7 + 16; the largest 32-bit value has all 32 bits
    // set.
    for (uint32_t total : {23u, 247u, 1031u, 0xFFFFFFFFu}) {
        const QByteArray h = MakePackHeader(total);
        ASSERT_EQ(h.size(), 7);
        EXPECT_EQ(h.left(2), QByteArray("FF"));
        EXPECT_EQ(readLe32(h, 2), total ^ Mask);
        // The bits are counted on the plain total, not the masked one: 247 is 11110111 in binary,
        // so the byte holds 7.
        EXPECT_EQ(static_cast<unsigned char>(h[6]), std::popcount(total));
        EXPECT_EQ(CheckPackHeader(h), total);
    }
    QByteArray fe = MakePackHeader(247);
    fe[1] = 'E';
    QByteArray bits = MakePackHeader(247);
    bits[6] = char(bits[6] + 1);
    QByteArray masked = MakePackHeader(247);
    // Byte 2 is the lowest byte of the masked length. Flipping its last bit turns 247 into 246,
    // which has six set bits while the header still says seven. CheckPackHeader reports each
    // refusal as 0.
    masked[2] = char(masked[2] ^ 1);
    for (const QByteArray& bad : {fe, bits, masked, MakePackHeader(247).left(6), QByteArray()})
        EXPECT_EQ(CheckPackHeader(bad), 0u) << bad.toHex().constData();
}

TEST(PackSeal, SealedRequestLayout)
{
    const TDataPack p = messageOfSize(100);
    ASSERT_EQ(p.Size(), 100);
    const QByteArray before = p.Data();
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray e = SealDataPack(p);
    EXPECT_EQ(p.Data(), before); // the message itself is untouched

    // 100 + 131 = 231 sealed, 232 with the flag, 15 blocks = 240, and the header.
    ASSERT_EQ(e.size(), 247);
    // The length in the header covers all of E, the 7 header bytes included.
    EXPECT_EQ(CheckPackHeader(e.left(7)), 247u);
    const QByteArray c = DecryptAesEcb(QByteArrayView(e).sliced(7), Key);
    ASSERT_EQ(c.size(), 240);
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(c.mid(232), QByteArray(8, '\0'));

    const QByteArray s = c.mid(1, 231);
    // Sealing replaces the message's total of 100 with 231, so only the bytes from offset 4 on can
    // be compared with the original.
    EXPECT_EQ(readLe32(s, 0), 231u);
    EXPECT_EQ(s.mid(4, 96), before.mid(4));
    // The trailer follows the message: identifier at 100, request GUID at 138, time at 176 and
    // digest at 199, with lengths 38 + 38 + 23 + 32 = 131.
    EXPECT_EQ(s.mid(100, 38), QByteArray("{7E3A9C41-2B8D-4F60-A51E-C9D27B06F384}"));
    EXPECT_TRUE(isGuidText(QString::fromLatin1(s.mid(138, 38))));
    const auto stamp = parseStampTime(QString::fromLatin1(s.mid(176, 23)));
    ASSERT_TRUE(stamp.has_value());
    EXPECT_LE(std::abs(stamp->msecsTo(now)), 60000); // a busy machine may take seconds; the offset is minutes
    // The digest covers the message as it was before sealing, with its total still 100. Whoever
    // verifies it must first put that total back.
    EXPECT_EQ(s.mid(199, 32), md5Hex(before));
    EXPECT_EQ(GetPackDigest(before), md5Hex(before));
}

TEST(PackSeal, CompressionStartsAtThresholdBytes)
{
    // The size that decides is that of S, trailer included: 1023 stays plain and 1024 is
    // compressed.
    struct Case { qsizetype sealedSize; bool compressed; };
    for (const Case c : {Case{1023, false}, Case{1024, true}, Case{200000, true}}) {
        // Directly on S ...
        QByteArray s(c.sealedSize, 'a');
        // S has to start with its own length, because DecompressPack cuts the plain form by that
        // field.
        putLe32(s.data(), uint32_t(c.sealedSize));
        const QByteArray form = CompressPack(s);
        EXPECT_EQ(form[0] == 1, c.compressed) << c.sealedSize;
        if (c.compressed) {
            // The compressed form is a flag byte, a 4-byte length and the zlib stream. The length
            // counts its own 4 bytes but not the flag, hence minus 5 plus 4.
            EXPECT_EQ(int64_t(readLe32(form, 1)), form.size() - 5 + 4);
            // uncompress reads this as the room available and overwrites it with the number of
            // bytes produced.
            uLongf outSize = uLongf(c.sealedSize);
            QByteArray out(c.sealedSize, '\0');
            ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &outSize,
                                 reinterpret_cast<const Bytef*>(form.constData() + 5), uLong(form.size() - 5)), Z_OK);
            EXPECT_EQ(out, s);
        } else {
            EXPECT_EQ(form.mid(1), s);
        }
        EXPECT_EQ(DecompressPack(form), s);

        // ... and through the seal, from a message 131 bytes shorter.
        const TDataPack p = messageOfSize(c.sealedSize - SealTrailerSize);
        bool compressed = false;
        const QByteArray inside = sealedInside(SealDataPack(p), &compressed);
        EXPECT_EQ(compressed, c.compressed) << c.sealedSize;
        EXPECT_EQ(inside.size(), c.sealedSize);
    }
}

// The compressed form is zlib's format, whoever wrote it: zlib's own inflate
// reads it back for texts that compress well, for bytes that do not compress
// at all (stored blocks) and across the sizes of small and large messages.
TEST(PackSeal, CompressedFormIsReadByZlibsInflate)
{
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    const auto randomBytes = [&](qsizetype n) {
        QByteArray b(n, Qt::Uninitialized);
        for (char& c : b) c = char(rng());
        return b;
    };
    const auto recordText = [&](qsizetype n) {
        QByteArray b;
        while (b.size() < n) b += QStringLiteral("TBC001;BL%1;客户%2;12.5000\t").arg(rng() % 100000).arg(rng() % 50).toUtf8();
        b.truncate(n);
        return b;
    };
    struct Case { const char* what; QByteArray body; };
    // Each body is over the 1024-byte threshold, so the compressed flag is expected even for
    // random bytes that gain nothing from it.
    const Case cases[] = {
        {"text, small", recordText(1500)},        {"text, large", recordText(3 << 20)},
        {"random, small", randomBytes(1100)},     {"random, large", randomBytes(300000)},
        {"zeros", QByteArray(1 << 20, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray s = c.body;
        putLe32(s.data(), uint32_t(s.size()));
        const QByteArray form = CompressPack(s);
        ASSERT_EQ(form[0], 1);
        uLongf outSize = uLongf(s.size());
        QByteArray out(s.size(), '\0');
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &outSize,
                             reinterpret_cast<const Bytef*>(form.constData() + 5), uLong(form.size() - 5)), Z_OK);
        EXPECT_EQ(qsizetype(outSize), s.size());
        // A plain boolean check keeps a failure from printing megabytes of both operands.
        EXPECT_TRUE(out == s);
        EXPECT_TRUE(DecompressPack(form) == s);
    }
}

TEST(PackSeal, AnswersAreTakenApartWithinTheirLengths)
{
    // DecompressPack looks only at the flag and the leading length, so a bare message without a
    // trailer will do here.
    const QByteArray message = messageOfSize(50).Data();
    EXPECT_EQ(DecompressPack(QByteArray(QByteArray(1, '\0') + message)), message);
    EXPECT_EQ(DecompressPack(QByteArray(QByteArray(1, '\7') + message)), message); // any flag but 1 is plain
    EXPECT_EQ(CreateDataPack(DecompressPack(CompressPack(messageOfSize(5000).Data()))).Size(), 5000);

    const QByteArray big = CompressPack(messageOfSize(5000).Data());
    QByteArray corrupt = big;
    // Starts at 10 to leave the flag, the length and the two-byte zlib header at offsets 5 and 6
    // intact, so the damage lies in the stream's body.
    for (qsizetype i = 10; i < corrupt.size(); i += 3) corrupt[i] = char(corrupt[i] ^ 0x5a);
    QByteArray lengthPastEnd = QByteArray(1, '\0') + message;
    // One more than the 50 bytes that follow the flag.
    putLe32(lengthPastEnd.data() + 1, 51);
    QByteArray tinyLength = big;
    // The length includes its own 4 bytes, so 3 cannot be valid.
    putLe32(tinyLength.data() + 1, 3);

    struct Case { const char* what; QByteArray block; };
    const Case cases[] = {
        {"nothing", QByteArray()},
        {"flag only", QByteArray(1, '\1')},
        {"length past the block", lengthPastEnd},
        {"length below 4", tinyLength},
        {"negative length", QByteArray::fromHex("00ffffffff")},
        {"zlib stream cut off", big.left(big.size() / 2)},
        {"zlib stream damaged", corrupt},
    };
    for (const auto& c : cases) EXPECT_THROW(DecompressPack(c.block), EFormatError) << c.what;

    // An answer that inflates past the limit is refused, however small it arrives.
    QByteArray zeros(4 << 20, '\0');
    putLe32(zeros.data(), uint32_t(zeros.size()));
    const QByteArray bomb = CompressPack(zeros);
    EXPECT_LT(bomb.size(), 64 << 10);
    // The limit applies to the inflated size and is inclusive: 4 MiB of output is refused at 1
    // MiB, yet accepted below with a limit of exactly 4 MiB.
    EXPECT_THROW(DecompressPack(bomb, 1 << 20), EFormatError);
    EXPECT_EQ(DecompressPack(bomb, 4 << 20).size(), zeros.size());
}

TEST(PackSeal, OpenedRequestsAreTheMessagesSent)
{
    // 892 and 893 seal to 1023 and 1024 bytes, one on each side of the compression threshold. Size
    // 29 is a command without parts (12 + 17), which messageOfSize cannot make because it always
    // adds a part.
    for (qsizetype size : {29, 100, 892, 893, 70000}) {
        const TDataPack p = size == 29 ? BuildDataPack(QStringLiteral("GetDataServerName"), {}) : messageOfSize(size);
        const QDateTime now = QDateTime::currentDateTime();
        const OpenedPack opened = OpenSealedPack(SealDataPack(p));
        // Comparing all the bytes shows that opening removes the trailer and also restores the
        // original total.
        EXPECT_EQ(opened.message.Data(), p.Data()) << size;
        EXPECT_TRUE(isGuidText(opened.requestGuid));
        EXPECT_LE(std::abs(opened.stampClock - stampClockOf(now)), 60000); // a busy machine may take seconds; the offset is minutes
    }
}

TEST(PackSeal, StampCarriesTheClockOffset)
{
    setDataServerClockOffset(-3);
    const QDateTime now = QDateTime::currentDateTime();
    const OpenedPack opened = OpenSealedPack(SealDataPack(messageOfSize(64)));
    // The offset outlives the test, so it returns to zero as soon as the sealed message has been
    // opened. The offset is in minutes: -3 matches the -180 seconds below.
    setDataServerClockOffset(0);
    EXPECT_LE(std::abs(opened.stampClock - stampClockOf(now.addSecs(-180))), 60000);

    const QString stamp = NewPackStamp();
    // A 38-character GUID and a 23-character time with nothing between them.
    ASSERT_EQ(stamp.size(), 61);
    EXPECT_TRUE(isGuidText(stamp.left(38)));
    EXPECT_TRUE(parseStampTime(stamp.mid(38)).has_value());
    // Milliseconds follow a colon, not a point, and are padded to three digits: 45 becomes 045.
    EXPECT_EQ(stampTime(QDateTime(QDate(2024, 3, 5), QTime(8, 7, 6, 45))), QStringLiteral("2024-03-05 08:07:06:045"));
}

// The server compares a stamp with its own local wall clock, field by field:
// in a zone eight hours east of UTC a fresh stamp is near "now", one made with
// an offset of minutes lies those minutes away, and neither is hours off.
TEST(PackSeal, StampsCompareOnTheLocalWallClock)
{
    const QByteArray oldZone = qgetenv("TZ");
    // POSIX counts TZ offsets westward, so "CST-8" means eight hours east of UTC. The C library
    // takes up the change through tzset.
    qputenv("TZ", "CST-8");
    tzset();
    const auto stampClock = [](int64_t offsetMinutes) {
        const auto t = parseStampTime(newStampText(offsetMinutes).mid(38));
        // A failed parse gives 0, which is decades from now and therefore fails the checks below.
        return t ? stampClockOf(*t) : int64_t(0);
    };
    const int64_t now = stampClockNow();
    EXPECT_LE(std::abs(stampClock(0) - now), 60000);
    EXPECT_LE(std::abs(stampClock(-90) - (now - 90 * 60000)), 60000);
    const int64_t utcNow = QDateTime::currentMSecsSinceEpoch();
    // The clock count treats local wall time as if it were UTC, so in this zone it runs 8 *
    // 3600000 = 28800000 ms ahead of the real epoch time.
    EXPECT_LE(std::abs(now - utcNow - 8 * 3600000), 60000);
    // A null value means TZ was not set at all, which differs from set but empty, so it is removed
    // again and not written back as an empty string.
    if (oldZone.isNull()) qunsetenv("TZ");
    else qputenv("TZ", oldZone);
    tzset();
}

// The server reads a stamp's time straight into its clock count: the same count
// the day and time give, and no count for a text that is no stamp time.
TEST(PackSeal, StampClockCountsTheDayAndTimeOfTheText)
{
    struct Case {
        const char* text;
        bool valid;
    };
    // The invalid texts cover days and times that do not exist, year 0, and wrong shapes: a point
    // before the milliseconds, only two millisecond digits, a T between date and time. Validity is
    // carried by the optional and not by a reserved number, so a time before 1970 remains valid.
    const Case cases[] = {
        {"2024-03-05 08:07:06:045", true},  {"1970-01-01 00:00:00:000", true}, {"1969-12-31 23:59:59:999", true},
        {"2024-02-29 23:59:59:999", true},  {"2023-02-29 10:00:00:000", false}, {"2024-13-01 10:00:00:000", false},
        {"2024-03-05 24:00:00:000", false}, {"2024-03-05 08:60:00:000", false}, {"2024-03-05 08:07:06.045", false},
        {"2024-03-05 08:07:06:04", false},  {"2024-03-05T08:07:06:045", false}, {"0000-01-01 00:00:00:000", false},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const auto clock = parseStampClock(text);
        const auto time = parseStampTime(text);
        ASSERT_EQ(clock.has_value(), c.valid) << c.text;
        ASSERT_EQ(time.has_value(), c.valid) << c.text;
        if (c.valid) EXPECT_EQ(*clock, stampClockOf(*time)) << c.text;
    }
}

namespace {

// E of a sealed S that a test has tampered with.
QByteArray encipher(const QByteArray& s) { return EncryptPack(CompressPack(s)); }

QByteArray sealedOf(const TDataPack& p)
{
    return sealedInside(SealDataPack(p));
}

// Returns the refusal code, or -1 if the request opens. It also checks that the error's message is
// the text belonging to its code; an exception of another type escapes and fails the test.
int refusalCode(const QByteArray& e)
{
    try {
        OpenSealedPack(e);
    } catch (const ESealError& err) {
        EXPECT_EQ(err.message(), sealRefusalText(err.code()));
        return err.code();
    }
    return -1;
}

} // namespace

TEST(PackSeal, TamperedRequestsAreRefusedWithTheirCode)
{
    // 100 seals to 231 bytes and stays plain, 3000 to 3131 and is compressed, so each kind of
    // tampering passes through both forms.
    for (qsizetype size : {100, 3000}) {
        const TDataPack p = messageOfSize(size);
        const QByteArray e = SealDataPack(p);
        const QByteArray s = sealedOf(p);
        const qsizetype n = s.size();

        QByteArray header = e;
        // Flips a single bit of the masked length, so the header's bit count no longer fits.
        header[3] = char(header[3] ^ 0x10);
        QByteArray oddCipher = e + "x";
        QByteArray badId = s;
        // The trailer starts at n - 131; within it the identifier is at 0, the GUID at 38, the
        // time at 76 and the digest at 99.
        badId[n - 131 + 5] = 'Z';
        QByteArray badGuid = s;
        badGuid[n - 131 + 38 + 3] = 'g';
        QByteArray badTime = s;
        badTime[n - 131 + 76 + 11] = '7'; // hour 7x
        QByteArray badDigest = s;
        // Picks a digit that differs from the present one, so the digest is sure to change.
        badDigest[n - 1] = badDigest[n - 1] == '0' ? '1' : '0';
        QByteArray badBody = s;
        badBody[20] = char(badBody[20] ^ 1);
        QByteArray badLayout = s;
        putLe32(badLayout.data() + 4, 7); // entry count past the bytes, digest recomputed
        // Rebuilds what the digest covers: the message without its trailer and with its original
        // total. With a matching digest the request gets past that check, and the refusal can only
        // come from the layout.
        QByteArray inner = badLayout.left(n - 131);
        putLe32(inner.data(), uint32_t(n - 131));
        badLayout.replace(n - 32, 32, md5Hex(inner));
        QByteArray badTotal = s;
        putLe32(badTotal.data(), uint32_t(n + 100));

        struct Case { const char* what; QByteArray e; int code; };
        // The damaged parts of S are enciphered afresh, so header and cipher are sound and the
        // inner check is reached. OpenSealedPack is stricter than DecompressPack about the flag: 2
        // is refused here with code 2, not read as plain. In the last case the length 0x0c fits
        // its 4 + 8 bytes, leaving the stream itself as the fault.
        const Case cases[] = {
            {"untouched", e, -1},
            {"header", header, 1},
            {"cipher not whole blocks", oddCipher, 1},
            {"too short", e.left(20), 1},
            {"identifier", encipher(badId), 3},
            {"stamp guid", encipher(badGuid), 5},
            {"stamp time", encipher(badTime), 5},
            {"digest", encipher(badDigest), 7},
            {"body", encipher(badBody), 7},
            {"layout", encipher(badLayout), 9},
            {"sealed length", encipher(badTotal), 2},
            {"unknown flag", EncryptPack(QByteArray(QByteArray(1, '\2') + s)), 2},
            {"damaged zlib", EncryptPack(QByteArray(QByteArray::fromHex("010c000000") + QByteArray(8, 'z'))), 2},
        };
        for (const auto& c : cases) EXPECT_EQ(refusalCode(c.e), c.code) << c.what << " " << size;
    }
}

TEST(PackSeal, KeysComeFromTheSettings)
{
    const QString key = QString::fromUtf16(TransportSettingsKey);
    // Sealed under the default keys and kept, to be refused while other keys are active and
    // accepted again at the end.
    const QByteArray defaultSealed = SealDataPack(messageOfSize(100));

    Settings::instance().setValue(key, u"ClientIdentifier", QStringLiteral("{00000000-1111-2222-3333-444444444444}"));
    Settings::instance().setValue(key, u"HeaderMask", QStringLiteral("0x01020304"));
    Settings::instance().setValue(key, u"DataServerKey", QStringLiteral("another key"));
    // Changed settings are taken up through this call, so it follows each group of edits.
    reloadTransportKeys();
    EXPECT_EQ(transportKeys().headerMask, 0x01020304u);
    const QByteArray e = SealDataPack(messageOfSize(100));
    EXPECT_EQ(readLe32(e, 2), 247u ^ 0x01020304u);
    // Sealing and opening use the same current keys, so a changed set still makes a full round
    // trip.
    EXPECT_EQ(OpenSealedPack(e).message.Size(), 100);
    EXPECT_EQ(refusalCode(defaultSealed), 1); // another mask: the old header is foreign

    Settings::instance().setValue(key, u"ClientIdentifier", QStringLiteral("not a guid"));
    reloadTransportKeys();
    // The malformed identifier is reported when the keys are next asked for; the reload before it
    // is expected to pass.
    EXPECT_THROW(transportKeys(), EConvertError);

    // Removing the values brings the defaults back. Tests that run later rely on them through the
    // fixed Key and Mask.
    for (const char16_t* name : {u"ClientIdentifier", u"HeaderMask", u"DataServerKey"})
        Settings::instance().remove(key, name);
    reloadTransportKeys();
    EXPECT_EQ(transportKeys().clientIdentifier, defaultTransportKeys().clientIdentifier);
    EXPECT_EQ(OpenSealedPack(defaultSealed).message.Size(), 100);
}

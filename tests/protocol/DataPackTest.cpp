/*
 * Pins down the byte layout of a command message and the identifiers that name a connection.
 * Messages are built from a command and its parts, compared with handwritten bytes, then read back
 * through CreateDataPack and Unpack. CreateDataPack has to refuse inconsistent sizes by itself,
 * while the command's text is only decoded, and can only fail, in Unpack. The session key tests
 * check that one GUID serves the whole process and that connection numbers do not repeat.
 */
#include "protocol/DataPack.h"
#include "protocol/SessionKey.h"
#include "platform/core/ByteOrder.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Guid.h"

#include <QSet>
#include <gtest/gtest.h>
#include <thread>

using namespace orvia;

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

QByteArray le32s(std::initializer_list<int64_t> values)
{
    QByteArray out;
    for (int64_t v : values) appendLe32(out, uint32_t(v));
    return out;
}

} // namespace

TEST(DataPack, LayoutsAreExact)
{
    // The bytes hold little-endian 32-bit values: total size, entry count, command length and one
    // length per part. Command and parts follow without separators. The count includes the
    // command, so X with parts of 0, 2 and 0 bytes has count 4 and size 4 + 4 + 4 * 4 + 1 + 2 =
    // 27, or 0x1b. Command length counts GBK bytes: two Chinese characters give 4.
    struct Case { const char16_t* command; std::vector<QByteArray> parts; QByteArray bytes; };
    const Case cases[] = {
        {u"GetDataServerName", {},
         hex("1d000000" "01000000" "11000000") + "GetDataServerName"},
        {u"X", {QByteArray(), QByteArray("ab"), QByteArray()},
         hex("1b000000" "04000000" "01000000" "00000000" "02000000" "00000000") + "Xab"},
        {u"", {QByteArray()}, hex("10000000" "02000000" "00000000" "00000000")},
        {u"查询", {QByteArray("\x00\xff", 2)},
         hex("16000000" "02000000" "04000000" "02000000" "b2e9d1af" "00ff")},
    };
    for (const auto& c : cases) {
        std::vector<QByteArrayView> views(c.parts.begin(), c.parts.end());
        const TDataPack pack = BuildDataPack(QString::fromUtf16(c.command), views);
        EXPECT_EQ(pack.Data().toHex(), c.bytes.toHex());
        EXPECT_EQ(pack.Size(), c.bytes.size());

        const TDataPack received = CreateDataPack(c.bytes);
        std::vector<QByteArrayView> parts;
        QStringList lengths;
        EXPECT_EQ(received.Unpack(&parts, &lengths), QString::fromUtf16(c.command));
        ASSERT_EQ(parts.size(), c.parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i].toByteArray(), c.parts[i]);
            EXPECT_EQ(lengths[qsizetype(i)], QString::number(c.parts[i].size()));
            // Parts are views into the message itself, not copies.
            EXPECT_GE(parts[i].data(), received.Data().constData());
            // The end itself is allowed, because an empty last part, as in the X case, may point
            // just past the final byte.
            EXPECT_LE(parts[i].data() + parts[i].size(), received.Data().constData() + received.Size());
        }
        EXPECT_EQ(received.Unpack(), QString::fromUtf16(c.command)); // lists may be absent
    }
}

TEST(DataPack, DamagedMessagesAreRefusedBeforeReading)
{
    // 16 bytes of fields, 6 of command and 3 of part make 25. The fields lie at offsets 0 (total),
    // 4 (count), 8 (command length) and 12 (part length), which are the offsets passed to
    // withField.
    const QByteArray good = BuildDataPack(QStringLiteral("RETURN"), {QByteArrayView("abc")}).Data();
    auto withField = [&](int offset, int64_t value) {
        QByteArray b = good;
        putLe32(b.data() + offset, uint32_t(value));
        return b;
    };
    struct Case { const char* what; QByteArray bytes; };
    // Most cases break one field and leave the others consistent: a part length of 4 needs 26
    // bytes, one of 2 accounts for only 24. In the overflow case the total of 28 is right (20
    // bytes of fields and 8 of filler), so the lengths themselves must be caught; 0x7fffffff twice
    // already sums to -2 in signed 32-bit arithmetic.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"shorter than the fixed fields", good.left(11)},
        {"cut off", good.left(good.size() - 1)},
        {"trailing bytes", good + "z"},
        {"total too large", withField(0, good.size() + 1)},
        {"total negative", withField(0, -1)},
        {"no entries", withField(4, 0)},
        {"negative count", withField(4, -5)},
        {"absurd count", withField(4, 0x7fffffff)},
        {"count past the table", withField(4, 3)},
        {"negative command length", withField(8, -1)},
        {"command past the end", withField(8, 1000)},
        {"part past the end", withField(12, 4)},
        {"parts short of the end", withField(12, 2)},
        {"lengths that overflow 32 bits",
         le32s({28, 3, 0x7fffffff, 0x7fffffff, -2}) + QByteArray(8, 'x')},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(CreateDataPack(c.bytes), EFormatError) << c.what;
    }
    // A command name that is not GBK text.
    const QByteArray badName = hex("0d000000" "01000000" "01000000" "ff");
    // The sizes agree (12 + 1 = 13), so creation succeeds and the bad byte shows up only when the
    // name is decoded.
    const TDataPack pack = CreateDataPack(badName);
    EXPECT_THROW(pack.Unpack(), EFormatError);
    // A default message is empty and unpacks to an error, not a crash.
    EXPECT_THROW(TDataPack().Unpack(), EFormatError);
}

TEST(DataPack, CommandNamesOutsideGbkAreRefused)
{
    EXPECT_THROW(BuildDataPack(QString::fromUtf16(u"\U0001F600"), {}), EConvertError);
}

TEST(SessionKey, NamesTheConnectionWithinTheProcess)
{
    const QString key = GetSessionKey(QStringLiteral("DBConn"), 7);
    const QStringList fields = key.split(u'*');
    ASSERT_EQ(fields.size(), 3);
    EXPECT_TRUE(isGuidText(fields[0]));
    EXPECT_EQ(fields[1], QStringLiteral("DBConn"));
    EXPECT_EQ(fields[2], QStringLiteral("7"));
    EXPECT_EQ(GetSessionKey(QStringLiteral("VQDBConnGetData"), -3),
              fields[0] + QStringLiteral("*VQDBConnGetData*-3"));

    // One process GUID whichever thread asks first.
    QString fromThread;
    // The thread writes into a local captured by reference, so it must be joined before the value
    // is read.
    std::thread t([&] { fromThread = processGuid(); });
    t.join();
    EXPECT_EQ(fromThread, fields[0]);

    // A set drops duplicates, so a size of 100 proves that the 100 numbers differ.
    QSet<int64_t> numbers;
    for (int i = 0; i < 100; ++i) numbers.insert(newConnectionNumber());
    EXPECT_EQ(numbers.size(), 100);
}

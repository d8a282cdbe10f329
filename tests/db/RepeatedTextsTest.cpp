#include "platform/db/RepeatedTexts.h"

#include <gtest/gtest.h>

using namespace orvia;

// Every text decodes as QString::fromUtf8 does, wherever it comes from.
TEST(RepeatedTexts, DecodesAsFromUtf8AndSharesRepeats)
{
    const QByteArray texts[] = {QByteArray(), QByteArray(""), QByteArray("C17"), QByteArray("备注 42"),
                                QByteArray("a\0b", 3), QByteArray("\xff\xfe broken"),
                                QByteArray(40, 'x'), QByteArray(32, 'y')};
    RepeatedTexts repeated;
    for (int round = 0; round < 2; ++round)
        for (const QByteArray& t : texts) {
            const QString s = repeated.decode(t);
            EXPECT_EQ(s, QString::fromUtf8(t)) << t.toHex().constData();
            EXPECT_EQ(s.isNull(), QString::fromUtf8(t).isNull()) << t.toHex().constData();
        }
    // A short text met again is the same string, not a copy.
    EXPECT_TRUE(repeated.decode("C17").isSharedWith(repeated.decode("C17")));

    // Many different texts take each other's places; none comes back as another.
    for (int i = 0; i < 5000; ++i) {
        const QByteArray t = "K" + QByteArray::number(i % 700);
        ASSERT_EQ(repeated.decode(t), QString::fromUtf8(t));
    }
}

// A column whose first texts never repeat (keys, bill numbers) stops looking
// them up; its texts, repeated or not, still decode right.
TEST(RepeatedTexts, AColumnThatDoesNotRepeatStillDecodesRight)
{
    RepeatedTexts keys;
    for (int i = 0; i < 2000; ++i) {
        const QByteArray t = "BL" + QByteArray::number(i < 1000 ? i : i % 10);
        ASSERT_EQ(keys.decode(t), QString::fromUtf8(t)) << t.constData();
    }
}

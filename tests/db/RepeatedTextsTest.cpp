#include "platform/db/RepeatedTexts.h"

#include <gtest/gtest.h>

using namespace orvia;

// Every text decodes as QString::fromUtf8 does, wherever it comes from.
TEST(RepeatedTexts, DecodesAsFromUtf8AndSharesRepeats)
{
    const QByteArray texts[] = {QByteArray(), QByteArray(""), QByteArray("C17"), QByteArray("备注 42"),
                                QByteArray("a\0b", 3), QByteArray("\xff\xfe broken"),
                                QByteArray(40, 'x'), QByteArray(32, 'y')};
    TextArena arena;
    RepeatedTexts repeated;
    for (int round = 0; round < 2; ++round)
        for (const QByteArray& t : texts) {
            const QString s = arena.text(repeated.place(arena, t));
            EXPECT_EQ(s, QString::fromUtf8(t)) << t.toHex().constData();
            EXPECT_EQ(s.isNull(), QString::fromUtf8(t).isNull()) << t.toHex().constData();
        }
    // Once the column looks its texts up, a short text met again is the same place, not a copy.
    for (int i = 0; i < 20; ++i) repeated.place(arena, "C17");
    const TextArena::Place first = repeated.place(arena, "C17");
    EXPECT_EQ(repeated.place(arena, "C17"), first);

    // Many different texts take each other's places; none comes back as another.
    for (int i = 0; i < 5000; ++i) {
        const QByteArray t = "K" + QByteArray::number(i % 700);
        ASSERT_EQ(arena.view(repeated.place(arena, t)), QString::fromUtf8(t));
    }
}

// A column whose first texts never repeat (keys, bill numbers) stops looking
// them up; its texts, repeated or not, still decode right.
TEST(RepeatedTexts, AColumnThatDoesNotRepeatStillDecodesRight)
{
    TextArena arena;
    RepeatedTexts keys;
    for (int i = 0; i < 2000; ++i) {
        const QByteArray t = "BL" + QByteArray::number(i < 1000 ? i : i % 10);
        ASSERT_EQ(arena.view(keys.place(arena, t)), QString::fromUtf8(t)) << t.constData();
    }
}

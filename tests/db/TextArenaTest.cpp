#include "platform/db/TextArena.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace orvia;

// Every text decodes as QString::fromUtf8 does, and ends in the zero QString keeps.
TEST(TextArena, DecodesAsFromUtf8)
{
    const QByteArray texts[] = {QByteArray(), QByteArray(""), QByteArray("C17"), QByteArray("备注 42"),
                                QByteArray("a\0b", 3), QByteArray("\xff\xfe broken"), QByteArray("ab\xe5\xa4"),
                                QByteArray("\xef\xbb\xbf" "bom"), QByteArray("\xef\xbb\xbf\xef\xbb\xbf" "two"), QByteArray("\xef\xbb\xbf"), QByteArray("x \xef\xbb\xbf y"), QByteArray("😀 smile"),
                                QByteArray(256, 'x'), QByteArray(257, 'y'), QByteArray(3000, 'z')};
    TextArena arena;
    for (int round = 0; round < 40; ++round) // enough to fill several blocks
        for (const QByteArray& t : texts) {
            const QString s = arena.fromUtf8(t);
            const QString expected = QString::fromUtf8(t);
            ASSERT_EQ(s, expected) << t.toHex().constData();
            ASSERT_EQ(s.isNull(), expected.isNull()) << t.toHex().constData();
            ASSERT_EQ(s.utf16()[s.size()], u'\0') << t.toHex().constData();
        }
}

// Texts of one block share it, yet each behaves as a string of its own: changing
// one changes no other, also once the arena is gone, and a text outlives the
// arena and the texts beside it.
TEST(TextArena, TextsShareABlockButChangeAlone)
{
    auto arena = std::make_unique<TextArena>();
    QString a = arena->fromUtf8("abc");
    QString b = arena->fromUtf8("def");
    auto c = std::make_unique<QString>(arena->fromUtf8("ghi"));
    a.append(QStringLiteral("XYZ"));
    EXPECT_EQ(a, QStringLiteral("abcXYZ"));
    EXPECT_EQ(b, QStringLiteral("def"));
    arena.reset();
    b.append(QStringLiteral("UVW"));
    b[0] = u'D';
    EXPECT_EQ(b, QStringLiteral("DefUVW"));
    EXPECT_EQ(*c, QStringLiteral("ghi"));
    c->resize(40, u'-');
    EXPECT_EQ(*c, QStringLiteral("ghi") + QString(37, u'-'));
    EXPECT_EQ(a, QStringLiteral("abcXYZ"));

    std::vector<QString> kept;
    {
        TextArena other;
        for (int i = 0; i < 5000; ++i) kept.push_back(other.fromUtf8(QByteArray("T").append(QByteArray::number(i))));
    }
    for (int i = 0; i < 5000; i += 997) EXPECT_EQ(kept[size_t(i)], QStringLiteral("T%1").arg(i));
    kept[1] += QStringLiteral("!");
    EXPECT_EQ(kept[1], QStringLiteral("T1!"));
    EXPECT_EQ(kept[2], QStringLiteral("T2"));
}

#include "platform/db/TextArena.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace orvia;

// Every text decodes as QString::fromUtf8 does, and ends in the zero QString keeps;
// its view is the same text.
TEST(TextArena, DecodesAsFromUtf8)
{
    const QByteArray texts[] = {QByteArray(), QByteArray(""), QByteArray("C17"), QByteArray("备注 42"),
                                QByteArray("a\0b", 3), QByteArray("\xff\xfe broken"), QByteArray("ab\xe5\xa4"),
                                QByteArray("\xef\xbb\xbf" "bom"), QByteArray("\xef\xbb\xbf\xef\xbb\xbf" "two"), QByteArray("\xef\xbb\xbf"), QByteArray("x \xef\xbb\xbf y"), QByteArray("😀 smile"),
                                QByteArray(256, 'x'), QByteArray(257, 'y'), QByteArray(3000, 'z')};
    TextArena arena;
    std::vector<std::pair<TextArena::Place, QString>> placed;
    for (int round = 0; round < 40; ++round) // enough to fill several blocks
        for (const QByteArray& t : texts) {
            const TextArena::Place p = arena.placeUtf8(t);
            const QString s = arena.text(p);
            const QString expected = QString::fromUtf8(t);
            ASSERT_EQ(s, expected) << t.toHex().constData();
            ASSERT_EQ(s.isNull(), expected.isNull()) << t.toHex().constData();
            ASSERT_EQ(s.utf16()[s.size()], u'\0') << t.toHex().constData();
            ASSERT_EQ(arena.view(p), expected) << t.toHex().constData();
            ASSERT_EQ(arena.view(p).isNull(), expected.isNull()) << t.toHex().constData();
            placed.emplace_back(p, expected);
        }
    // Later texts never write over earlier ones.
    for (const auto& [p, expected] : placed) ASSERT_EQ(arena.view(p), expected);
}

// Texts placed as strings come back as they went in: the null text, the empty
// one, short ones copied into a block and long ones kept whole.
TEST(TextArena, PlacesStringsAsTheyAre)
{
    const QString texts[] = {QString(), QStringLiteral(""), QStringLiteral("C17"), QStringLiteral("备注 42"),
                             QString(QChar(0xD800)), QString(256, u'x'), QString(257, u'y'), QString(5000, u'z')};
    TextArena arena;
    std::vector<TextArena::Place> places;
    for (int round = 0; round < 30; ++round)
        for (const QString& t : texts) places.push_back(arena.place(t));
    for (size_t i = 0; i < places.size(); ++i) {
        const QString& expected = texts[i % std::size(texts)];
        ASSERT_EQ(arena.text(places[i]), expected) << i;
        ASSERT_EQ(arena.text(places[i]).isNull(), expected.isNull()) << i;
        ASSERT_EQ(arena.view(places[i]), expected) << i;
    }
}

// A copy shares the blocks filled so far but adds its texts to blocks of its
// own, so that neither arena writes over the other's texts (the copy of a
// recordset goes on being edited beside its original).
TEST(TextArena, ACopyAndItsOriginalAddTextsApart)
{
    TextArena original;
    std::vector<TextArena::Place> before;
    for (int i = 0; i < 10; ++i) before.push_back(original.placeUtf8(QByteArray("old").append(QByteArray::number(i))));
    TextArena copy = original;
    TextArena assigned;
    assigned.placeUtf8("gone");
    assigned = original;
    std::vector<TextArena::Place> inOriginal, inCopy, inAssigned;
    for (int i = 0; i < 200; ++i) {
        inOriginal.push_back(original.placeUtf8(QByteArray("o").append(QByteArray::number(i))));
        inCopy.push_back(copy.place(QStringLiteral("c%1").arg(i)));
        inAssigned.push_back(assigned.placeUtf8(QByteArray("a").append(QByteArray::number(i))));
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(original.view(before[size_t(i)]), QStringLiteral("old%1").arg(i));
        EXPECT_EQ(copy.view(before[size_t(i)]), QStringLiteral("old%1").arg(i));
        EXPECT_EQ(assigned.view(before[size_t(i)]), QStringLiteral("old%1").arg(i));
    }
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(original.view(inOriginal[size_t(i)]), QStringLiteral("o%1").arg(i));
        ASSERT_EQ(copy.view(inCopy[size_t(i)]), QStringLiteral("c%1").arg(i));
        ASSERT_EQ(assigned.view(inAssigned[size_t(i)]), QStringLiteral("a%1").arg(i));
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

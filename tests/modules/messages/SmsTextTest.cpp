// The short-message text rules and the number texts, as tables of cases.
#include "domain/messages/SmsText.h"
#include "modules/messages/core/TFiltrNumGroup.h"
#include "modules/messages/forms/TSelNodeListForm.h"

#include <gtest/gtest.h>

using namespace orvia::messages;
using orvia::modules::messages::TFiltrNumGroup;

namespace {

// The one sender behind the rows of the options table. Its four parts all differ, so the expected
// text shows which of them the first four positions of the option string chose: "0010…" gives 采购员
// alone, "1111…" gives all four joined in this order with nothing between them.
const SenderSignature Sender{QStringLiteral("华东"), QStringLiteral("采购部"), QStringLiteral("采购员"), QStringLiteral("13500000002")};

TEST(SmsText, TheOptionsChooseSignatureReplyCodeHintAndPriority)
{
    // Texts on either side of 250 characters. With a 1 at position 7 both are cut to their first
    // 50 characters; with a 0 there even the 251 go out whole.
    const QString t250(250, u'字'), t251(251, u'字');
    struct Case {
        const char* inscribe;
        QString infoNo, text;
        int type;
        QString expected;
        int priority;
    };
    // Position 5 asks for the reply code, 7 for the cut and 8 holds the priority. The code is the
    // number without leading zeros and wraps at ten thousand, so "0057" gives 57 and "10000" gives
    // 0; a number that is not numeric gives no code even when asked for. Type 1 puts the signature
    // in front with a colon, type 2 behind in brackets.
    const Case cases[] = {
        {"001011050", "0057", "开会", 1, "57@采购员:开会", 5},
        {"001011050", "0057", "开会", 2, "57@开会(采购员)", 5},
        {"001011050", "10000", "开会", 1, "0@采购员:开会", 5},
        {"001011050", "{GUID}", "开会", 1, "采购员:开会", 5},
        {"111100030", "7", "开会", 1, "华东采购部采购员13500000002:开会", 3},
        // Shorter than nine: the whole text and priority 5, though position 7 asks for a hint.
        {"0010101", "1", t251, 1, "1@采购员:" + t251, 5},
        {"001000150", "1", t250, 1, "采购员:" + t250.left(50), 5},
        {"001000150", "1", t251, 1, "采购员:" + t251.left(50), 5},
        {"001000050", "1", t251, 1, "采购员:" + t251, 5},
    };
    for (const Case& c : cases) {
        const QString inscribe = QString::fromLatin1(c.inscribe);
        EXPECT_EQ(smsText(inscribe, c.infoNo, Sender, c.text, c.type), c.expected) << c.inscribe << " " << c.infoNo.toStdString();
        EXPECT_EQ(smsPriority(inscribe), c.priority) << c.inscribe;
    }
    EXPECT_EQ(completeInscribeSet(QString()), QStringLiteral("001011050"));
    // A short set keeps its own characters and takes the rest from the default: "1" followed by
    // "01011050" gives "101011050".
    EXPECT_EQ(completeInscribeSet(QStringLiteral("1")), QStringLiteral("101011050"));
}

TEST(SmsText, NumberTextsFallIntoBatchesOfAbout7900CharactersAtTheItemThatPassesTheBound)
{
    // Items of 20 characters: the 377th passes 7900 (376 × 21 - 1 = 7895 before it).
    QStringList items;
    // The fixed width carries the arithmetic: 4 digits, "@139" and 12 digits are 20 characters,
    // and a separator makes 21. The person number equals the index, so the order can be checked at
    // the end.
    for (int i = 0; i < 800; ++i) items << QStringLiteral("%1@139%2").arg(i, 4, 10, QChar(u'0')).arg(i, 12, 10, QChar(u'0'));
    const QString text = joinNumberItems(items);
    const QStringList batches = numberBatches(text);
    ASSERT_EQ(batches.size(), 3);
    EXPECT_EQ(batches[0].split(u',').size(), 377);
    EXPECT_TRUE(batches[0].endsWith(items[376]));
    // The mark stands directly behind the item that passed the bound and belongs to neither batch.
    EXPECT_EQ(text.indexOf(u'&'), batches[0].size());
    EXPECT_EQ(batches[0].split(u',').size() + batches[1].split(u',').size() + batches[2].split(u',').size(), 800);
    const auto parsed = numberItems(batches[2]);
    EXPECT_EQ(parsed.back().person, QStringLiteral("0799"));
    EXPECT_EQ(parsed.back().mobile, QStringLiteral("139000000000799"));
    // The last item carrying the "&" leaves no empty batch behind it.
    EXPECT_EQ(numberBatches(QStringLiteral("a@1&")), QStringList{QStringLiteral("a@1")});
    // With a bound of 2 the three characters of "a@1" already pass it, so the mark is set even
    // though no item follows.
    EXPECT_EQ(joinNumberItems({QStringLiteral("a@1")}, 2), QStringLiteral("a@1&"));
}

TEST(SmsText, CandidateLinesPadNameAndNumberByGbkBytes)
{
    using orvia::modules::messages::CandidateLine;
    // 张三 is four bytes: fourteen blanks bring it to 18; the number to 42.
    EXPECT_EQ(CandidateLine(QStringLiteral("张三"), QStringLiteral("13900000031"), QStringLiteral("否")),
              QStringLiteral("张三") + QString(14, u' ') + QStringLiteral("13900000031") + QString(13, u' ') + QStringLiteral("否"));
    // A name past 18 bytes is followed directly by the number.
    const QString longName = QStringLiteral("欧阳长名字的一位同事");
    // Ten characters are 20 bytes in GBK, two past the name column, so no blank is added and
    // nothing is cut off.
    EXPECT_TRUE(CandidateLine(longName, QStringLiteral("139"), QStringLiteral("是")).startsWith(longName + QStringLiteral("139")));
}

TEST(NumberGroups, PrefixAndContainedItemsFilterMobileNumbers)
{
    TFiltrNumGroup group;
    EXPECT_TRUE(group.Matches(QString()));
    // A percent sign at the end alone makes a prefix, one on both sides a contained text; the
    // blank after the last item is dropped.
    group.SetFilter(QStringLiteral("139%,%888% "));
    EXPECT_EQ(group.Prefixes(), QStringList{QStringLiteral("139")});
    EXPECT_EQ(group.Contained(), QStringList{QStringLiteral("888")});
    struct Case {
        const char* number;
        bool matches;
    };
    // One fitting item of either kind is enough: 13688812345 lacks the prefix but contains 888. A
    // blank number fails here, while the group without a filter above let an empty one through.
    for (const Case& c : {Case{"13912345678", true}, Case{"13688812345", true}, Case{"13612345678", false}, Case{"  ", false},
                          Case{"1391", true}, Case{"8881", true}})
        EXPECT_EQ(group.Matches(QString::fromLatin1(c.number)), c.matches) << c.number;
    // A blank filter replaces the former one and switches the group off, so 123 passes although it
    // fitted neither old item.
    group.SetFilter(QStringLiteral("  "));
    EXPECT_FALSE(group.Active());
    EXPECT_TRUE(group.Matches(QStringLiteral("123")));
}

} // namespace

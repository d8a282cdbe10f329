/*
 * Checks that lists survive being written as one line of text and read back, also through GBK
 * bytes and when one list is nested in another. The writer has one exact form for each list, while
 * the reader accepts looser texts too, so the first table is checked in both directions and the
 * second by reading alone.
 */
#include "platform/core/CommaText.h"
#include "platform/core/Gbk.h"

#include <gtest/gtest.h>

using orvia::fromCommaText;
using orvia::toCommaText;

namespace {

QStringList list(std::initializer_list<const char16_t*> items)
{
    QStringList out;
    for (const char16_t* s : items) out.append(QString::fromUtf16(s));
    return out;
}

} // namespace

// Lists whose text form is fixed: written exactly so, and read back unchanged.
TEST(CommaText, WrittenFormsReadBack)
{
    struct Case { QStringList items; const char16_t* text; };
    // An empty list gives an empty text, so a list of one empty item has to be written as "" in
    // quotes. From two items on the comma shows them, and empty items stay bare.
    const Case cases[] = {
        {{}, u""},
        {list({u""}), u"\"\""},
        {list({u"", u""}), u","},
        {list({u"a", u"", u"b"}), u"a,,b"},
        {list({u"@P", u"1", u"1", u"20", u""}), u"@P,1,1,20,"},
        {list({u"A, B"}), u"\"A, B\""},
        {list({u"say \"hi\""}), u"\"say \"\"hi\"\"\""},
        {list({u"a\tb", u"c\nd"}), u"\"a\tb\",\"c\nd\""},
        {list({u"中文", u"账,套"}), u"中文,\"账,套\""},
        {list({u"x\"", u"\""}), u"\"x\"\"\",\"\"\"\""},
        {list({u" lead"}), u"\" lead\""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(toCommaText(c.items), text);
        EXPECT_EQ(fromCommaText(text), c.items) << text.toStdString();
    }
}

// Texts written by other hands: blanks, unquoted quotes, missing separators.
TEST(CommaText, LenientReading)
{
    struct Case { const char16_t* text; QStringList items; };
    // A comma at the very end adds an empty item, but not when blanks follow it. A quote counts as
    // one at the start of an item alone, and after a closing quote the next item may begin without
    // a comma.
    const Case cases[] = {
        {u"   ", {}},
        {u"  a ,  b  ", list({u"a", u"b"})},
        {u"a b", list({u"a", u"b"})},
        {u"a,", list({u"a", u""})},
        {u"a,  ", list({u"a"})},
        {u",a", list({u"", u"a"})},
        {u"a\"b,c", list({u"a\"b", u"c"})},
        {u"\"ab\"cd", list({u"ab", u"cd"})},
        {u"\"unterminated, still one", list({u"unterminated, still one"})},
        {u"\"\"\"\"", list({u"\""})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fromCommaText(QString::fromUtf16(c.text)), c.items) << QString::fromUtf16(c.text).toStdString();

    // A NUL ends the text, so c is lost.
    const QString withNul = QStringLiteral("a,b") + QChar(0) + QStringLiteral(",c");
    EXPECT_EQ(fromCommaText(withNul), list({u"a", u"b"}));
}

// Items travel as GBK bytes; double-byte characters never split an item or end a quote.
TEST(CommaText, SurvivesTheGbkBoundary)
{
    // The second byte of a GBK character is 0x40 or higher, above the comma (0x2C) and the quote
    // (0x22); 丂 is 0x81 0x40, right at that limit.
    const QStringList items = list({u"表,\"号\"", u"“引号”", u"價", u"丂", u"", u"end"});
    const QByteArray wire = orvia::toGbk(toCommaText(items));
    EXPECT_EQ(fromCommaText(orvia::fromGbk(wire)), items);
    // Nested twice, as parameter lists are.
    const QString nested = toCommaText({toCommaText(items), toCommaText(list({u"x"}))});
    // Writing the outer list doubles the quotes of the inner one, and reading it takes off just
    // that layer.
    const QStringList outer = fromCommaText(orvia::fromGbk(orvia::toGbk(nested)));
    ASSERT_EQ(outer.size(), 2);
    EXPECT_EQ(fromCommaText(outer[0]), items);
}

TEST(CommaText, OtherDelimiterAndQuote)
{
    const QStringList items = list({u"a;b", u"c'd", u"e"});
    const QString text = toCommaText(items, u';', u'\'');
    EXPECT_EQ(text, QStringLiteral("'a;b';'c''d';e"));
    EXPECT_EQ(fromCommaText(text, u';', u'\''), items);
}

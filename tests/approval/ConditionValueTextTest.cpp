// The condition value text of the approval definitions read and written back:
// every well-formed text survives a round trip, a character value may hold the
// relation markers, and malformed texts are refused.
#include "domain/approval/ConditionValueText.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::approval;

namespace {

// Feeds each text through parseConditionValue, checks both halves and the relation of the
// resulting ConditionValue, then lets formatConditionValue rebuild the text, so a loss in either
// direction shows up. Bad input must end in EFormatError, not in a half-filled value. Lists of
// field and value rows get the same treatment through fieldValueRowsText and
// fieldValueRowsFromText.
TEST(ConditionValueText, ParsedTextsFormatBackToThemselves)
{
    using R = ConditionValue::Relation;
    struct Case {
        const char* text;
        const char* firstOp;
        const char* firstValue;
        R relation;
        const char* secondOp;
        const char* secondValue;
    };
    // The text 34※2026-01-01＆35※2026-02-01 splits into two conditions, while 53※甲＆乙 must stay one
    // with the value 甲＆乙. Only the first ※ separates, so 51※a※b gives the operator 51 and the
    // value a※b.
    const Case cases[] = {
        {"11※01,0103,02", "11", "01,0103,02", R::None, "", ""},
        {"34※2026-01-01＆35※2026-02-01", "34", "2026-01-01", R::And, "35", "2026-02-01"},
        {"25※100¤23※500.5", "25", "100", R::Or, "23", "500.5"},
        {"41※0", "41", "0", R::None, "", ""},
        {"53※甲＆乙", "53", "甲＆乙", R::None, "", ""},
        {"51※", "51", "", R::None, "", ""},
        {"51※a※b", "51", "a※b", R::None, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const ConditionValue v = parseConditionValue(text);
        // An assertion that stops the test, because the next lines dereference v.first.
        ASSERT_TRUE(v.first.has_value());
        EXPECT_EQ(v.first->op, QString::fromUtf8(c.firstOp));
        EXPECT_EQ(v.first->value, QString::fromUtf8(c.firstValue));
        EXPECT_EQ(v.relation, c.relation);
        EXPECT_EQ(v.second.op, QString::fromUtf8(c.secondOp));
        EXPECT_EQ(v.second.value, QString::fromUtf8(c.secondValue));
        EXPECT_EQ(formatConditionValue(v), text);
    }
    // Blank text is no error: it stands for a value without a condition.
    EXPECT_TRUE(parseConditionValue(QStringLiteral("  ")).isAny());
    EXPECT_EQ(formatConditionValue(parseConditionValue(QString())), QString());
}

TEST(ConditionValueText, MalformedTextsAreRefused)
{
    // The first text has no ※, and the other two have no operator in front of it.
    for (const char* text : {"11", "※01", "＆※01"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parseConditionValue(QString::fromUtf8(text)), EFormatError);
    }
}

TEST(ConditionValueText, FieldValueRowsCarryAnyCharacters)
{
    // The comma, the quotes and the empty value must all survive being written as text.
    const FieldValueRows rows{{QStringLiteral("DeptNo"), QStringLiteral("11※01,02")},
                              {QStringLiteral("Memo"), QStringLiteral("53※\"引号\" 与,逗号")},
                              {QStringLiteral("InvVerifyNo"), QString()}};
    EXPECT_EQ(fieldValueRowsFromText(fieldValueRowsText(rows)), rows);
    EXPECT_TRUE(fieldValueRowsFromText(QString()).empty());
    EXPECT_THROW(fieldValueRowsFromText(QStringLiteral("a,b")), EFormatError);
}

} // namespace

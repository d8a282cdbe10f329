// Formulas as the formula editors and statements use them: checked and turned
// into postfix, computed after the operands became numbers, shown again as infix.

#include "framework/data/formula/TCalculateExpressions.h"

#include <gtest/gtest.h>

#include <string>

using namespace orvia;

namespace {

TEST(CalculateExpressions, FormulasParseToPostfixOrAreRefused)
{
    const struct {
        const char* formula;
        const char* postfix; // null: refused
    } cases[] = {
        {"(1+2)*3", "1,2,+,3,*,@,"},
        {"1+2*3", "1,2,3,*,+,@,"},
        {"1*2+3", "1,2,*,3,+,@,"},
        {"a-b-c", "a,b,-,c,-,@,"},
        {"-12+3", "0,12,-,3,+,@,"},       // a leading sign on a longer text works on 0
        {"-5", "-5,@,"},                  // two characters: one operand
        {"( a + b ) * c", "a,b,+,c,*,@,"}, // blanks anywhere
        {"（甲＋乙）＊丙／2－1", "甲,乙,+,丙,*,2,/,1,-,@,"},
        {"(-a)", "0,a,-,@,"},
        {"1,2", nullptr},
        {"1@2", nullptr},
        {"(1+2", nullptr},
        {"1+2)", nullptr},
        {"1+", nullptr},
        {"*2", nullptr},
        {"2*-3", nullptr}, // a sign after an operator is an operator
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        TCalculateExpressions e;
        EXPECT_EQ(e.Parse(QString::fromUtf8(c.formula)), c.postfix != nullptr);
        EXPECT_EQ(e.PostfixText, c.postfix ? QString::fromUtf8(c.postfix) : QString());
        EXPECT_EQ(e.PostfixItems.isEmpty(), c.postfix == nullptr);
    }
}

TEST(CalculateExpressions, PostfixListsAreComputedAndShownAsInfix)
{
    const struct {
        const char* formula;
        const char* value;
    } values[] = {
        {"(1+2)*3", "9"}, {"6/4", "1.5"}, {"1/0+5", ""}, {"-12+3", "-9"}, {"0.1+0.2", "0.3"}, {"a+1", ""},
    };
    for (const auto& v : values) {
        TCalculateExpressions e;
        ASSERT_TRUE(e.Parse(QString::fromLatin1(v.formula))) << v.formula;
        EXPECT_EQ(e.Calculate(), QString::fromLatin1(v.value)) << v.formula;
        // Only a division by zero says why there is no value.
        EXPECT_EQ(e.ErrorText.isEmpty(), std::string(v.formula) != "1/0+5") << v.formula;
    }
    // Operands replaced by numbers before computing; a stored postfix text computed as it is.
    TCalculateExpressions e;
    ASSERT_TRUE(e.Parse(QStringLiteral("Amount*Rate")));
    e.GetPostfixItems()[0] = QStringLiteral("200");
    e.GetPostfixItems()[1] = QStringLiteral("0.13");
    EXPECT_EQ(e.Calculate(), QStringLiteral("26"));
    e.SetPostfix(QStringLiteral("7,2,-,@,"));
    EXPECT_EQ(e.Calculate(), QStringLiteral("5"));
    e.SetPostfix(QStringLiteral("7,-,@,"));
    EXPECT_EQ(e.Calculate(), QString());

    const struct {
        const char* formula;
        const char* infix;
    } shown[] = {
        {"(a+b)*c", "(a+b)*c"},
        {"a-(b-c)", "(a-(b-c))"},
        {"a/(b*c)", "a/(b*c)"}, // a product or quotient on the right keeps its grouping
        {"a*b/c", "a*b/c"},
        {"a/(b/c)*d", "a/(b/c)*d"},
    };
    for (const auto& s : shown) {
        TCalculateExpressions f;
        ASSERT_TRUE(f.Parse(QString::fromLatin1(s.formula)));
        EXPECT_EQ(f.ToInfix(), QString::fromLatin1(s.infix)) << s.formula;
    }
    TCalculateExpressions broken;
    broken.SetPostfix(QStringLiteral("a,+,@,"));
    EXPECT_EQ(broken.ToInfix(), QString());
}

} // namespace

#include "framework/common/ChineseCapital.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace orvia;

TEST(ChineseCapital, AmountsTable)
{
    struct Case { double amount; const char* text; };
    const Case cases[] = {
        {0, "零分"},
        {0.05, "伍分"},
        {0.5, "伍角零分"},
        {1.05, "壹元零伍分"},
        {1.5, "壹元伍角零分"},
        {10, "壹拾元整"},
        {1001, "壹千零壹元整"},
        {100000, "壹拾万元整"},
        {1000500, "壹百万零伍百元整"},
        {100000001, "壹亿零壹元整"},
        {100010000, "壹亿零壹万元整"},
        {100005000, "壹亿伍千元整"},
        {-5.5, "负伍元伍角零分"},
        // several zeros inside a group give one 零; zeros at a group's end none
        {100000.01, "壹拾万元零壹分"},
        {10000010, "壹千万零壹拾元整"},
        {20304050.67, "贰千零叁拾万肆千零伍拾元陆角柒分"},
        {1230000000, "壹拾贰亿叁千万元整"},
        {0.1, "壹角零分"},
        {12.34, "壹拾贰元叁角肆分"},
        // halves of a fen round away from zero; a negative amount that rounds to 0 keeps its sign
        {0.125, "壹角叁分"},
        {-0.001, "负零分"},
        // the top of the range: fourteen digits of fen
        {999999999999.99, "玖千玖百玖拾玖亿玖千玖百玖拾玖万玖千玖百玖拾玖元玖角玖分"},
        {100000000000, "壹千亿元整"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmountToChineseCapital(c.amount), QString::fromUtf8(c.text)) << c.amount;
}

TEST(ChineseCapital, AmountsBeyondTheGroupsAreRefused)
{
    for (double amount : {1e12, -1e12, 5e15, std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(AmountToChineseCapital(amount), EConvertError) << amount;
}

TEST(ChineseCapital, DigitsAndPlaces)
{
    EXPECT_EQ(GetCapitalDigit(u'0'), QStringLiteral("零"));
    EXPECT_EQ(GetCapitalDigit(u'9'), QStringLiteral("玖"));
    EXPECT_EQ(GetCapitalDigit(u'a'), QString());
    EXPECT_EQ(GetCapitalDigit(u'.'), QString());
    const char* units[] = {"", "", "", "元", "拾", "百", "千", "万", "拾", "百", "千", "亿", "拾", "百", "千", ""};
    for (int place = 0; place <= 15; ++place)
        EXPECT_EQ(GetCapitalUnit(place), QString::fromUtf8(units[place])) << place;
}

// Measured pay formulas from a golden table of texts, values and pays: the
// five kinds, range bounds (a value on an upper bound falls in that range),
// percentages with and without "%", and the text that a formula writes back.
#include "modules/payroll/performance/MeasuredPayFormula.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::modules::payroll;

namespace {

// Reads amounts from decimal text, so values such as 0.3333 do not pass through a double. The text
// must parse, as value() is taken unchecked.
Currency money(const char* text) { return Currency::parse(QString::fromLatin1(text)).value(); }

TEST(MeasuredPayTest, FormulasPayWhatTheirKindSays)
{
    // Kind 2 applies the rate of the range reached to the whole value: 150 × 8% = 12 and 250 × 10%
    // = 25.
    const char* const rangeRate = "2,2,[1,0 - 100,5%],[2,100 - 200,8%],[3,大于200,10%]";
    // Kind 4 pays each slice at its own rate: 250 gives 100 × 5% + 100 × 8% + 50 × 10% = 18.
    const char* const progressive = "4,2,[1,0 - 100,5%],[2,100 - 200,8%],[3,大于200,10%]";
    // Kind 5 adds the fixed amounts of all ranges reached, even partly: 150 gives 10 + 20 = 30.
    const char* const cumulative = "5,[1,0 - 100,10],[2,100 - 200,20],[3,大于200,30]";
    // Kind 3 pays only the amount of the range the value falls in, so 150 gives 20.
    const char* const rangeAmount = "3,[1,0 - 100,10],[2,100 - 200,20],[3,大于200,30]";
    struct Case {
        const char* text;
        const char* x;
        // Pay is rounded to cents: 0.3333 × 12.5% gives 0.04. Unknown kinds or sub-kinds and an
        // empty text pay 0.
        const char* pay;
    } const cases[] = {
        {rangeRate, "100", "5"},   {rangeRate, "150", "12"},  {rangeRate, "250", "25"},  {rangeRate, "0", "0"},   {rangeRate, "-5", "0"},
        {progressive, "100", "5"}, {progressive, "150", "9"}, {progressive, "250", "18"}, {progressive, "0", "0"}, {progressive, "-5", "0"},
        {cumulative, "50", "10"},  {cumulative, "100", "10"}, {cumulative, "150", "30"}, {cumulative, "250", "60"},
        {rangeAmount, "50", "10"}, {rangeAmount, "100", "10"}, {rangeAmount, "150", "20"}, {rangeAmount, "250", "30"}, {rangeAmount, "-1", "0"},
        {"4,2,[1,0 - 100,10],[2,大于100,20]", "150", "20"}, {"2,2,[1,0 - 100,10],[2,大于100,20]", "150", "30"},
        {"4,1,[1,0 - 100,1.5],[2,大于100,2]", "120", "190"},
        {"1,1,2.35", "3", "7.05"}, {"1,2,12.5", "80", "10"}, {"1,2,12.5", "0.3333", "0.04"}, {"1,3,5", "10", "0"},
        {"2,3,[1,0 - 100,5]", "50", "0"}, {"9,[1,0 - 100,5]", "50", "0"}, {"", "50", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(QString::fromUtf8(c.text), QLatin1String(c.x)).toStdString());
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(measuredPay(text.left(1), text, money(c.x)).toString(), QLatin1String(c.pay));
    }
}

TEST(MeasuredPayTest, TextsAndRangesGoBothWays)
{
    MeasuredPayFormula f;
    f.kind = QStringLiteral("1");
    f.subKind = QStringLiteral("2");
    f.rate = money("12.5");
    EXPECT_EQ(f.text(), QStringLiteral("1,2,12.5"));
    // The rate set above stays in place but is not written, since kind 2 writes its ranges
    // instead.
    f.kind = QStringLiteral("2");
    // An upper bound of nullopt marks the open last range, written as 大于100.
    f.ranges = {{Currency(), money("100"), money("12.5")}, {money("100"), std::nullopt, money("15")}};
    EXPECT_EQ(f.text(), QStringLiteral("2,2,[1,0 - 100,12.5%],[2,大于100,15%]"));
    EXPECT_EQ(f.fault(), QString());

    // Each text is already in the form the formula writes, so parsing and writing must return it
    // unchanged.
    for (const char* text : {"4,2,[1,0 - 1000,5%],[2,1000 - 3000,8%],[3,大于3000,10%]", "5,[1,0 - 100,10],[2,大于100,30]",
                             "3,[1,0 - 50,10.25]", "1,1,3.5", "2,1,[1,0 - 10,0.75],[2,10 - 20,1]"}) {
        const QString t = QString::fromUtf8(text);
        EXPECT_EQ(MeasuredPayFormula::parse(t.left(1), t).text(), t);
    }

    // Ranges are numbered from 1, and each lower bound must equal the previous upper one: after 0
    // - 100, a start at 120 is faulted with 100 expected.
    struct Faulty {
        const char* text;
        const char* message;
    } const faults[] = {
        {"2,2,[1,10 - 100,5%]", "第1个区间的下限应为0！"},
        {"2,2,[1,0 - 100,5%],[2,120 - 200,8%]", "第2个区间的下限应为100！"},
        {"2,2,[1,大于0,5%],[2,0 - 200,8%]", "只有最后一个区间可以不设上限！"},
        {"3,[1,0 - 0,5]", "第1个区间的上限应大于下限！"},
        {"4,[1,0 - 10,5]", "请选择单价或比例！"},
        {"5", "请至少设置一个区间！"},
    };
    for (const Faulty& c : faults) {
        const QString t = QString::fromUtf8(c.text);
        // parse accepts faulty texts; the complaint comes from fault(), which is empty for a valid
        // formula.
        EXPECT_EQ(MeasuredPayFormula::parse(t.left(1), t).fault(), QString::fromUtf8(c.message)) << c.text;
    }
}

} // namespace

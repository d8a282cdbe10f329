// The income formula language from a table of formulas and what they give:
// priorities, "<" read as "<=", signs, functions, exact quotients, and the
// errors an operator's typing can make, each with its message.
#include "modules/payroll/formula/IncomeFormulas.h"
#include "modules/payroll/formula/TExpression.h"
#include "modules/payroll/registration/EmployeeIncomeCalculator.h"

#include <gtest/gtest.h>

using namespace orvia::modules::payroll;

namespace {

// A null value marks a formula that must fail, and error is then looked for in its message.
struct Case {
    const char* formula;
    const char* value; // the result text; nullptr when the formula has no value
    const char* error = ""; // a part of the message when it has none
};

// Stands in for the payroll items. An item not listed gives "?", which is no number, so GZ7S fails
// in the calculation and not in the parse. The blank in the key "GZ12S " is meant: in "GZ12S + 2"
// the name reaches this function with the blank that follows it.
QString valueOf(const QString& item)
{
    static const QHash<QString, QString> values = {{QStringLiteral("GZ1S"), QStringLiteral("3000")},
                                                   {QStringLiteral("GZ2S"), QStringLiteral("0.1")},
                                                   {QStringLiteral("GZ12S "), QStringLiteral("5")},
                                                   {QStringLiteral("KQWorkDaysS"), QStringLiteral("20")},
                                                   {QStringLiteral("GZ9S"), QStringLiteral("")}};
    return values.value(item, QStringLiteral("?"));
}

// A comparison binds tighter than "+" and no tighter than "*": in 2+3>4 the part 3>4 gives 0 and
// the sum is 2, while 2*3>5 compares 6 with 5 and gives 1. A leading minus is taken after the
// comparison, so -2>1 is -(1), or -1.
TEST(IncomeFormulaTest, FormulasGiveTheirValuesAndTheirErrors)
{
    // SWITCH takes pairs of condition and result, and the first condition equal to 1 wins: 2 and
    // 0.5 do not count, and with no match the result is 0. AND and OR instead take any number
    // above zero as true, so OR(0,0.5) is 1 and AND(-1,2) is 0. Quotients keep 15 significant
    // digits, as in 333333.333333333. A lone number keeps its text, as 007 does. In the longest
    // formula 3000*0.1 is 300 and 3000/20 is 150, above 100, which makes 450.
    const Case cases[] = {
        {"2+3>4", "2"}, {"(2+3)>4", "1"}, {"2*3>5", "1"},
        {"5<5", "1"}, {"5>5", "0"}, {"5>=5", "1"}, {"MAX(5>=5,0)", "1"}, {"4<=3", "0"}, {"5=5.0", "1"},
        {"-3+5", "2"}, {"-2>1", "-1"}, {"MAX(-1,2)", "2"},
        // A sign after "," or an operator is a sign too.
        {"MAX(1,-2)", "1"}, {"2*-1", "-2"}, {"2--1", "3"}, {"10/-4", "-2.5"},
        {"SWITCH(0,10,1,20)", "20"}, {"SWITCH(0,10,0,20)", "0"}, {"SWITCH(2,10)", "0"}, {"SWITCH(1,10,1,20)", "10"},
        {"SWITCH(0.5,10)", "0"}, {"SWITCH(1,10,1)", "10"},
        {"AND(-1,2)", "0"}, {"AND(2,3)", "1"}, {"OR(-1,0)", "0"}, {"OR(0,0.5)", "1"},
        {"max(3,7)", "7"}, {"MIN(3,7,-1)", "-1"}, {"007", "007"}, {"10/4", "2.5"}, {"1/3", "0.333333333333333"},
        {"2/3", "0.666666666666667"}, {"1000000/3", "333333.333333333"}, {"0.1+0.2", "0.3"}, {"1.5E2+1", "151"},
        {"GZ1S*GZ2S+MAX(GZ1S/KQWorkDaysS,100)", "450"}, {"GZ12S + 2", "7"}, {"GZ1S", "3000"}, {"  (1+2)*3  ", "9"},
        // Errors the parser finds.
        {"MAX()", nullptr, "没有参数"}, {"MAX+1", nullptr, "缺少“(”"}, {"1,2", nullptr, "逗号"}, {"(1+2", nullptr, "缺少“)”"},
        {"1+2)", nullptr, "多余"}, {"1+", nullptr, "缺少运算数"}, {"1+*2", nullptr, "缺少运算数"}, {"MAX (1,2)", nullptr, "不是函数"},
        {"MAX((1,2))", nullptr, "逗号"}, {"2(3)", nullptr, "多余"}, {"5<>3", nullptr, "缺少运算数"}, {"1+MAX", nullptr, "缺少“(”"},
        // Errors of the values.
        {"1/0", nullptr, "除数为零"}, {"GZ1S/(GZ2S-0.1)", nullptr, "除数为零"}, {"GZ9S+1", nullptr, "不是数字"},
        {"GZ7S*2", nullptr, "不是数字"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        // A new calculator for each formula, so no error or value is carried over from the one
        // before.
        TCalculateExpressionsEx calc;
        calc.SetOnGetValue(valueOf);
        const bool parsed = calc.Parse(QString::fromUtf8(c.formula));
        // Calculate is called even after a failed parse and must then hand on the parser's
        // message, since the checks below read only v.error.
        const FormulaValue v = calc.Calculate();
        if (c.value) {
            EXPECT_TRUE(parsed) << calc.LastError().toStdString();
            EXPECT_TRUE(v.ok()) << v.error.toStdString();
            EXPECT_EQ(v.text, QString::fromUtf8(c.value));
        } else {
            EXPECT_FALSE(v.ok());
            EXPECT_TRUE(v.error.contains(QString::fromUtf8(c.error))) << v.error.toStdString();
            const QString error = QString::fromUtf8(c.error);
            // "1/0" parses and fails only when calculated, while "1+" is already refused by Parse.
            // The two sorts are told apart by the words 除数 and 数字, so a new case with an error of
            // its values needs one of them in its text.
            EXPECT_EQ(parsed, error.contains(QStringLiteral("除数")) || error.contains(QStringLiteral("数字"))) << "refused by the parse or by the values";
        }
    }
    // Blanks alone are a third outcome: the parse succeeds, yet there is neither a value nor a
    // message. A caller that looks only at the error would take this for a result.
    TCalculateExpressionsEx empty;
    EXPECT_TRUE(empty.Parse(QStringLiteral("  ")));
    EXPECT_FALSE(empty.Calculate().ok());
    EXPECT_TRUE(empty.Calculate().error.isEmpty()) << "an empty formula is no error";
}

TEST(IncomeFormulaTest, AnAmountRoundsHalfToEvenAndAMonthCountsItsWorkingDays)
{
    // February 2010 is four full weeks, so 20 days from Monday to Friday. March 2027 starts on a
    // Monday and has three days beyond its four weeks, so 23. Public holidays are not taken off,
    // and a null date counts 0.
    EXPECT_EQ(WorkingDaysOf(QDate(2010, 2, 1)), 20);
    EXPECT_EQ(WorkingDaysOf(QDate(2027, 3, 1)), 23);
    EXPECT_EQ(WorkingDaysOf(QDate()), 0);
    // The amount goes from text to Decimal without passing through a double, where 2.345 would not
    // be exact and so no true half. The parse result is used unchecked, so only valid numbers may
    // be given.
    const auto round = [](const char* text) {
        return decimalText(roundHalfEven(*Decimal::fromText(text, int(strlen(text))), 2));
    };
    // An exact half goes to the even digit: 2.345 stays at 2.34 and 2.355 goes up to 2.36. With
    // 2.3451 the rest is more than half, so it goes up to 2.35.
    EXPECT_EQ(round("2.345"), QStringLiteral("2.34"));
    EXPECT_EQ(round("2.355"), QStringLiteral("2.36"));
    EXPECT_EQ(round("-2.345"), QStringLiteral("-2.34"));
    EXPECT_EQ(round("2.3451"), QStringLiteral("2.35"));
    EXPECT_EQ(round("0.333333333333333"), QStringLiteral("0.33"));
}

TEST(IncomeFormulaTest, TheTwoFormsTranslateAndUnknownNamesAreRefusedByName)
{
    TExpression e;
    // Each item pairs its code with its bracketed name. The items come first, because both setters
    // refuse a name that has not been added.
    e.AddItem(QStringLiteral("GZ1S"), QStringLiteral("[基本工资]"));
    e.AddItem(QStringLiteral("GZ2S"), QStringLiteral("[奖金]"));
    e.AddItem(QStringLiteral("KQWorkDaysS"), QStringLiteral("[出勤天数]"));
    ASSERT_TRUE(e.SetExpression(QStringLiteral("GZ1S*0.1+max(GZ2S,100)")));
    EXPECT_EQ(e.DisplayExpression(), QStringLiteral("[基本工资]*0.1+取最大值([奖金],100)"));
    // Only the items the formula uses are listed; KQWorkDaysS was added but is not in it.
    EXPECT_EQ(e.GetReferencedItems(), (QStringList{QStringLiteral("GZ1S"), QStringLiteral("GZ2S")}));
    ASSERT_TRUE(e.SetDisplayExpression(QStringLiteral("取最大值([基本工资],[奖金])/[出勤天数]")));
    // The function's name comes back in capitals, however it was typed in the code form.
    EXPECT_EQ(e.Expression(), QStringLiteral("MAX(GZ1S,GZ2S)/KQWorkDaysS"));
    // Translating needed no values; only Calculate and Substitute do. Here MAX(3000,0.1)/20 is
    // 150, and Substitute gives the same formula with its numbers put in but not worked out.
    e.SetOnGetValue(valueOf);
    EXPECT_EQ(e.Calculate().text, QStringLiteral("150"));
    EXPECT_EQ(e.Substitute(e.Expression()), QStringLiteral("MAX(3000,0.1)/20"));

    // A keyword typed in the display form, an unknown name and an unknown code are refused by name.
    EXPECT_FALSE(e.SetDisplayExpression(QStringLiteral("MAX([基本工资],[奖金])")));
    EXPECT_TRUE(e.LastError().contains(QStringLiteral("MAX"))) << e.LastError().toStdString();
    EXPECT_FALSE(e.SetDisplayExpression(QStringLiteral("[基本工资]+[加班费]")));
    EXPECT_TRUE(e.LastError().contains(QStringLiteral("[加班费]")));
    EXPECT_FALSE(e.SetExpression(QStringLiteral("GZ1S+GZ77S")));
    EXPECT_TRUE(e.LastError().contains(QStringLiteral("GZ77S")));
    // The refused formula can still be asked for its references, and the unknown code is among
    // them.
    EXPECT_EQ(e.AllReferences(), (QStringList{QStringLiteral("GZ1S"), QStringLiteral("GZ77S")}));
    // Typed text never becomes anything but items: SQL in a formula is an unknown item.
    EXPECT_FALSE(e.SetDisplayExpression(QStringLiteral("[基本工资];DROP TABLE TCE002")));
    EXPECT_TRUE(e.LastError().contains(QStringLiteral("DROP")));
}

TEST(IncomeFormulaTest, FormulasExpandDownToEnteredItemsAndACycleNamesItsChain)
{
    // GZ1S and KQWorkDaysS have no formula here, so they are entered items and expansion stops at
    // them.
    FormulaMap formulas = {{QStringLiteral("GZ3S"), QStringLiteral("GZ1S*0.1")},
                           {QStringLiteral("GZ4S"), QStringLiteral("GZ3S+GZ1S/KQWorkDaysS")},
                           {QStringLiteral("GZ5S"), QStringLiteral("MAX(GZ4S,GZ3S)")},
                           {QStringLiteral("GZ13S"), QStringLiteral("GZ1S")}};
    // Each formula put in place of its item gets its own brackets, which keeps the priorities it
    // had when it stood alone.
    EXPECT_EQ(expandFormula(QStringLiteral("GZ5S"), formulas), QStringLiteral("MAX(((GZ1S*0.1)+GZ1S/KQWorkDaysS),(GZ1S*0.1))"));
    // Kind 1's dependents, each after what it reads; GZ13S is not GZ1S's "GZ1" prefix.
    EXPECT_EQ(dependentsInOrder(QStringLiteral("GZ3S"), formulas), (QStringList{QStringLiteral("GZ4S"), QStringLiteral("GZ5S")}));
    // GZ13S reads only GZ1S and may stand anywhere, so just the size and the order along the chain
    // GZ3S, GZ4S, GZ5S are checked.
    const QStringList all = dependentsInOrder(QStringLiteral("GZ1S"), formulas);
    EXPECT_EQ(all.size(), 4);
    EXPECT_LT(all.indexOf(QStringLiteral("GZ3S")), all.indexOf(QStringLiteral("GZ4S")));
    EXPECT_LT(all.indexOf(QStringLiteral("GZ4S")), all.indexOf(QStringLiteral("GZ5S")));

    // GZ1S stops being an entered item and closes a circle, since GZ5S comes back to it through
    // GZ4S and GZ3S.
    formulas.insert(QStringLiteral("GZ1S"), QStringLiteral("GZ5S-1"));
    // expandFormula reports a cycle by throwing a QString, so a normal return is the failure. The
    // chain begins and ends with the item asked for; from GZ5S it goes on to GZ4S, the first item
    // that formula names.
    try {
        expandFormula(QStringLiteral("GZ3S"), formulas);
        FAIL() << "a cycle expands";
    } catch (const QString& why) {
        EXPECT_TRUE(why.contains(QStringLiteral("GZ3S → GZ1S → GZ5S → GZ4S → GZ3S"))) << why.toStdString();
    }
}

} // namespace

// The income kinds window as a user keeps it: the rule's refusals, and
// "设置公式" storing a formula typed by names, refreshing the expanded formula
// of every kind that reads it through any chain, and refusing cycles and
// unknown names with nothing changed.
#include "tests/modules/payroll/PayrollFixture.h"

#include "modules/payroll/kinds/TTAC051Form.h"

using namespace orvia;
using namespace orvia::modules::payroll;
using namespace orvia::testing;

namespace {

class IncomeKindsTest : public PayrollTest {
protected:
    QString formulas(const char* kind)
    {
        return text(QStringLiteral("SELECT CalcExpressions || ' | ' || PrimalExpressions FROM TAC051 WHERE IncomeKindNo = '%1'").arg(QLatin1String(kind)));
    }
    // "设置公式" on the listed kind with the typed display formula: the message shown, empty when none.
    QString setFormula(TTAC051Form& form, const char* kind, const char* typed)
    {
        form.Query(QStringLiteral("1=1"));
        if (!form.datasetResult.Locate(QStringLiteral("IncomeKindNo"), Variant(QString::fromLatin1(kind)))) return QStringLiteral("(no kind)");
        form.EditFormula = [typed](const QString&) { return std::optional<QString>(QString::fromUtf8(typed)); };
        boxes.requests.clear();
        boxes.answers = {IDOK};
        form.ActSetCalc->Execute();
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    }
};

TEST_P(IncomeKindsTest, TheRuleRefusesNamesAndPaymentKindsThatCannotStand)
{
    auto form = make<TTAC051Form>();
    struct Case {
        const char* name;
        const char* plus;
        const char* minus;
        const char* message; // empty: saved
    } const cases[] = {
        {"住房补贴(月)", "1", "", "收入种类名称不能包含\"(\"或\")\"符号!"},
        {"当月工作日天数", "1", "", "收入种类名称不能和计算公式里面的项目名称重复!"},
        {"基本工资", "1", "", "收入种类名称不能和计算公式里面的项目名称重复!"},
        {"住房补贴", "", "", "“增加支付种类”和“冲减支付种类”不能同时为空！"},
        {"住房补贴", "1", "1", "“增加支付种类”和“冲减支付种类”不能相同！"},
        {"住房补贴", "3", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "IncomeKindName", QString::fromUtf8(c.name));
        type(*form, "IncomeKindCode", QStringLiteral("ZFBT"));
        if (*c.plus) type(*form, "PaymentKindNo", QString::fromLatin1(c.plus));
        if (*c.minus) type(*form, "MinusPaymentKindNo", QString::fromLatin1(c.minus));
        const QString shown = post(*form);
        if (*c.message) EXPECT_TRUE(shown.contains(QString::fromUtf8(c.message))) << shown.toStdString();
        else EXPECT_EQ(shown, QString());
    }
    // Saved under the counter's next number, with its place last; not taxable through payment kind 3.
    EXPECT_EQ(text(QStringLiteral("SELECT IncomeKindNo || '/' || Sn || '/' || IfRatepaying FROM TAC051 WHERE IncomeKindName = '住房补贴'")),
              QStringLiteral("101/9/0"));
}

TEST_P(IncomeKindsTest, AFormulaIsStoredAndEveryKindThatReadsItIsExpandedAgain)
{
    auto form = make<TTAC051Form>();
    // 加班费 (7) reads 岗位津贴 (2); 绩效奖金 (4) is made to read 加班费: 4 -> 7 -> 2 -> 1.
    EXPECT_EQ(setFormula(*form, "4", "[加班费]+1"), QString());
    EXPECT_EQ(formulas("4"), QStringLiteral("GZ7S+1 | ((GZ1S*0.1)/KQWorkDaysS*2)+1"));
    EXPECT_EQ(setFormula(*form, "2", "取最大值([基本工资]*0.2,100)"), QString());
    EXPECT_EQ(formulas("2"), QStringLiteral("MAX(GZ1S*0.2,100) | MAX(GZ1S*0.2,100)"));
    EXPECT_EQ(formulas("7"), QStringLiteral("GZ2S/KQWorkDaysS*2 | (MAX(GZ1S*0.2,100))/KQWorkDaysS*2"));
    EXPECT_EQ(formulas("4"), QStringLiteral("GZ7S+1 | ((MAX(GZ1S*0.2,100))/KQWorkDaysS*2)+1")) << "two steps away";

    // A cycle and an unknown name are refused and change nothing.
    const QString cycle = setFormula(*form, "1", "[绩效奖金]*2");
    EXPECT_TRUE(cycle.contains(QStringLiteral("设置失败！")));
    EXPECT_TRUE(cycle.contains(QStringLiteral("不能隐式或显式的循环调用函数：基本工资"))) << cycle.toStdString();
    EXPECT_TRUE(cycle.contains(QStringLiteral("基本工资 → 绩效奖金 → 加班费 → 岗位津贴 → 基本工资"))) << cycle.toStdString();
    const QString unknown = setFormula(*form, "5", "[出差天数]*15");
    EXPECT_TRUE(unknown.contains(QStringLiteral("公式不合法！"))) << unknown.toStdString();
    EXPECT_TRUE(unknown.contains(QStringLiteral("[出差天数]")));
    EXPECT_EQ(formulas("1"), QStringLiteral("|"));
    EXPECT_EQ(formulas("5"), QStringLiteral("KQWorkDaysS*15 | KQWorkDaysS*15"));

    // A kind that a formula reads is not deleted; one nothing uses is.
    form->Query(QStringLiteral("1=1"));
    const QString refused = deleteRow(*form, "IncomeKindNo", "2");
    EXPECT_TRUE(refused.contains(QStringLiteral("岗位津贴 已被公式引用，不能删除！"))) << refused.toStdString();
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "IncomeKindNo", "8"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC051")), 7);
}

} // namespace

ORVIA_BOTH_BACKENDS(IncomeKindsTest);

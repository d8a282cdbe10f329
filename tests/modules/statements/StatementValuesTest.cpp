// A balance sheet and an income statement as an accountant makes them: the
// ledger's vouchers entered and posted, a template of each statement typed
// with its item tree and the items' formulas, and the statement of a month
// valued by the server: balances at the month's end and at the end of the
// year before, the month's and the year's amounts, sums of children by their
// direction, totals over other items' cells; only posted vouchers, only the
// company's, subjects taken with those below them ("/X1/" never "/X12/").
#include "tests/modules/statements/StatementsFixture.h"

#include "modules/statements/items/TTAC028Form.h"
#include "modules/statements/items/TTAC028_2Form.h"

#include "platform/sheet/TWorkbook.h"

#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace orvia;
using namespace orvia::modules::statements;
using namespace orvia::testing;

namespace {

class StatementValuesTest : public StatementsTest {};

TEST_P(StatementValuesTest, TheBalanceSheetTypedInItsWindowIsValuedFromThePostedLedger)
{
    enterTheLedger();
    auto form = make<TTAC028_2Form>(1000, 700);
    ASSERT_EQ(addTemplate(*form, "资产负债表", "2025-01-01"), QString());
    const QString sheet = templateNo("资产负债表");
    ASSERT_TRUE(sheet.startsWith(u'M')) << sheet.toStdString();
    ASSERT_TRUE(form->SetTemplate(sheet));

    ASSERT_EQ(addItem(*form, {}, "资产", {{"TextMark", 1}}), QString());
    ASSERT_EQ(addItem(*form, {}, "流动资产"), QString());
    const QString current = itemNo(*form, "流动资产");
    ASSERT_TRUE(current.startsWith(u"RM")) << current.toStdString();
    ASSERT_EQ(addItem(*form, current, "货币资金"), QString());
    ASSERT_EQ(addItem(*form, {}, "负债", {{"IfColumnbreakStart", 1}}), QString());
    const QString debts = itemNo(*form, "负债");
    ASSERT_EQ(addItem(*form, debts, "应付职工薪酬"), QString());
    ASSERT_EQ(addItem(*form, debts, "其他应付"), QString());
    ASSERT_EQ(addItem(*form, debts, "减：待摊", {{"DataOrientation", -1}}), QString());
    ASSERT_EQ(addItem(*form, {}, "所有者权益"), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath || '|' || NamePath FROM TAC028 WHERE ReportProjName = '货币资金'")),
              QStringLiteral("/%1/%2/|/流动资产/货币资金/").arg(current, itemNo(*form, "货币资金")));

    EXPECT_EQ(setFormula(*form, itemNo(*form, "货币资金"), QStringLiteral("DPN1[SubjectNo=1001,1002]")), QString());
    EXPECT_EQ(setFormula(*form, itemNo(*form, "应付职工薪酬"), QStringLiteral("DPN1[SubjectNo=2201]")), QString());
    EXPECT_EQ(setFormula(*form, itemNo(*form, "其他应付"), QStringLiteral("DPN1('2212')")), QString());
    EXPECT_EQ(setFormula(*form, itemNo(*form, "减：待摊"), QStringLiteral("10")), QString());
    EXPECT_EQ(setFormula(*form, itemNo(*form, "所有者权益"),
                         QStringLiteral("CELL[%1|COL1] － CELL[%2|COL1]").arg(current, debts)),
              QString());
    // The tree says which items carry a formula.
    bool shown = false;
    for (QTreeWidgetItemIterator it(form->TreeView()); *it; ++it) shown |= (*it)->text(0) == QStringLiteral("所有者权益(公式)");
    EXPECT_TRUE(shown);

    // January: cash 1000 + 300 - 500 + 100 - 50 + 200 - 30 and the bank's 500; the
    // wages owed 100, the other payable paid ahead (-50), less the fixed 10.
    EXPECT_EQ(statement(sheet, "C1", "2026-01-31"),
              (QStringList{"1 资产|-|-", "1 流动资产|1520|1300", "2 货币资金|1520|1300", "1 负债|40|-10", "2 应付职工薪酬|100|0",
                           "2 其他应付|-50|0", "2 减：待摊|10|10", "1 所有者权益|1480|1310"}));
    // The other company's statement reads its own vouchers only.
    EXPECT_EQ(statement(sheet, "C2", "2026-01-01").at(1), QStringLiteral("1 流动资产|77|0"));

    // "导出报表模板": the two-half fill-in sheet with the year's beginning and the month's end.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("资产负债表.xlsx"));
    form->ExportStatement(file, QStringLiteral("C1"), QDate(2026, 1, 1));
    const auto rows = TWorkbook::Open(file)->ReadAll(0);
    const auto cell = [&](int row, int col) {
        return row < int(rows.size()) && col < int(rows[size_t(row)].size()) ? rows[size_t(row)][size_t(col)].toString() : QString();
    };
    EXPECT_EQ(cell(1, 3), QStringLiteral("C1"));
    EXPECT_EQ((QStringList{cell(4, 2), cell(4, 4), cell(4, 5), cell(5, 2), cell(5, 5)}),
              (QStringList{"流动资产", "1300", "1520", "货币资金", "1520"}));
    EXPECT_EQ((QStringList{cell(3, 8), cell(3, 12), cell(3, 13), cell(7, 8), cell(7, 13)}), (QStringList{"负债", "-10", "40", "所有者权益", "1480"}));
}

TEST_P(StatementValuesTest, TheIncomeStatementTakesTheMonthsAndTheYearsAmountsOnEachSubjectsSide)
{
    enterTheLedger();
    auto form = make<TTAC028Form>(1000, 700);
    ASSERT_EQ(addTemplate(*form, "利润表", "2025-01-01"), QString());
    const QString income = templateNo("利润表");
    ASSERT_TRUE(form->SetTemplate(income));
    ASSERT_EQ(addItem(*form, {}, "营业收入"), QString());
    ASSERT_EQ(addItem(*form, {}, "管理费用"), QString());
    ASSERT_EQ(addItem(*form, {}, "利润"), QString());
    EXPECT_EQ(setFormula(*form, itemNo(*form, "营业收入"), QStringLiteral("DPN2[SubjectNo=6001]")), QString());
    EXPECT_EQ(setFormula(*form, itemNo(*form, "管理费用"), QStringLiteral("DPN2[SubjectNo=6602]")), QString());
    EXPECT_EQ(setFormula(*form, itemNo(*form, "利润"),
                         QStringLiteral("(CELL[%1|COL1]-CELL[%2|COL1])*100/100").arg(itemNo(*form, "营业收入"), itemNo(*form, "管理费用"))),
              QString());
    const struct {
        const char* month;
        QStringList figures;
    } months[] = {
        {"2025-12-10", {"1 营业收入|300|300", "1 管理费用|0|0", "1 利润|300|300"}},
        // The unposted sale of January stays out; the year starts again.
        {"2026-01-10", {"1 营业收入|200|200", "1 管理费用|30|30", "1 利润|170|170"}},
        {"2026-02-10", {"1 营业收入|0|200", "1 管理费用|0|30", "1 利润|0|170"}},
    };
    for (const auto& m : months) {
        SCOPED_TRACE(m.month);
        EXPECT_EQ(statement(income, "C1", m.month), m.figures);
    }
}

// What the server cannot value it says, naming the item; it never gives a 0 for it.
TEST_P(StatementValuesTest, AFormulaThatCannotBeValuedFailsTheStatementNamingTheItem)
{
    auto form = make<TTAC028_2Form>(1000, 700);
    ASSERT_EQ(addTemplate(*form, "资产负债表", "2025-01-01"), QString());
    const QString sheet = templateNo("资产负债表");
    ASSERT_TRUE(form->SetTemplate(sheet));
    ASSERT_EQ(addItem(*form, {}, "甲"), QString());
    ASSERT_EQ(addItem(*form, {}, "乙"), QString());
    const QString a = itemNo(*form, "甲"), b = itemNo(*form, "乙");
    const struct {
        QString formulaOfA;
        QString formulaOfB;
        QString message;
    } cases[] = {
        {QStringLiteral("CELL[%1|COL1]+1").arg(b), QStringLiteral("CELL[%1|COL1]").arg(a), QStringLiteral("的公式循环引用了它自己")},
        {QStringLiteral("1/CELL[%1|COL1]").arg(b), QStringLiteral("0"), QStringLiteral("报表项目“甲”无法计算：公式中的除数为零")},
        {QStringLiteral("DPN77[SubjectNo=1001]"), QString(), QStringLiteral("报表项目“甲”无法计算：没有找到对应的函数[DPN77]。")},
        {QStringLiteral("DPN1[SubjectNo=9999]"), QString(), QStringLiteral("报表项目“甲”无法计算：科目“9999”不存在。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        ASSERT_EQ(setFormula(*form, a, c.formulaOfA), QString());
        ASSERT_EQ(setFormula(*form, b, c.formulaOfB), QString());
        QString error;
        EXPECT_TRUE(statement(sheet, "C1", "2026-01-31", &error).isEmpty());
        EXPECT_TRUE(error.contains(c.message)) << error.toStdString();
    }
    // A formula the server cannot read is not stored.
    EXPECT_TRUE(setFormula(*form, a, QStringLiteral("1+*2")).contains(QStringLiteral("公式设置错误！公式“1+*2”有误")));
    EXPECT_TRUE(setFormula(*form, a, QStringLiteral("CELL[%1|COL2]").arg(b)).contains(QStringLiteral("报表项目没有列“COL2”")));
    EXPECT_EQ(text(QStringLiteral("SELECT Expressions FROM TAF222 WHERE ReportProjNo = '%1'").arg(a)), QStringLiteral("DPN1[SubjectNo=9999]"));
}

ORVIA_BOTH_BACKENDS(StatementValuesTest);

} // namespace

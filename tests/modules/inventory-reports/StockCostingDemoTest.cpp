// The demo's stock keeper (仓管员) costs a month as he does at his desk: he
// opens "成本计算" from the menu, finds the month after his company's start,
// presses "执行", answers the negative-stock prompt and reads "成本计算完成！";
// every issue of the month then has its cost and the balances hold what the
// month's moves left, to the cent.

#include "tests/modules/DemoOperatorFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/forms/rights/ControlComLeash.h"
#include "modules/inventory-reports/InventoryReportsModule.h"
#include "modules/inventory-reports/adjustments/TTBC041Form.h"
#include "modules/inventory-reports/costing/TdlgOperationCostingOnMonth.h"
#include "modules/inventory-reports/settings/TTBC047Form.h"
#include "platform/ui/Edits.h"

#include <QPushButton>
#include <QSpinBox>

namespace orvia::testing {

namespace {

using modules::inventory_reports::TdlgOperationCostingOnMonth;

class StockCostingDemoTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::inventory_reports::registerInventoryReportsModule();
        seed::seedDemo(*db);
        // Each test logs in afresh: no restriction lists read before it serve it.
        ForgetLeashLists();
    }
    std::unique_ptr<TdlgOperationCostingOnMonth> costingFromMenu()
    {
        // The menu's "成本计算" opens the dialog on the object of its code.
        std::unique_ptr<QWidget> made(CreateObjectForm(GetBillClass(QStringLiteral("P1")), QStringLiteral("P1"), ShowHidden));
        std::unique_ptr<TdlgOperationCostingOnMonth> dialog(qobject_cast<TdlgOperationCostingOnMonth*>(made.get()));
        if (dialog) made.release();
        return dialog;
    }
    double number(const QString& sql) { return scalar(sql).toDoubleOr(0); }
    QStringList shown() const
    {
        QStringList texts;
        for (const auto& r : boxes.requests) texts << r.text;
        return texts;
    }
};

TEST_P(StockCostingDemoTest, TheKeeperCostsHisCompanysOpenMonthFromTheMenu)
{
    logInAs(seed::seeded::StockOperatorLoginId);
    // The head office opened its business in the month of its first stock move (the companies' opening window sets it).
    const DateTime firstMove = scalar(QStringLiteral("SELECT MIN(OperationDt) FROM TBC030 WHERE ComNo = '01' AND LegNo IS NOT NULL")).toDateTime();
    const QDate opened(firstMove.date().year(), firstMove.date().month(), 1);
    direct(QStringLiteral("UPDATE TAF022 SET StartAccountDt = '%1' WHERE ComNo = '01'").arg(storedDay(DateTime::fromQDate(opened))));
    direct(QStringLiteral("UPDATE TAF022 SET StartAccountDt = NULL WHERE ComNo = '02'"));

    boxes.answers = {IDOK};
    auto dialog = costingFromMenu();
    ASSERT_TRUE(dialog) << lastBox().toStdString();
    dialog->show();
    // A company without its business start date cannot be costed.
    boxes.requests.clear();
    dialog->ComBox()->SetValue(QStringLiteral("02"));
    dialog->CompanyChanged();
    EXPECT_EQ(lastBox(), QStringLiteral("该公司没有业务开账日期,请先设置业务开账日期！"));

    // The head office's month is the one after its last closed month.
    dialog->ComBox()->SetValue(QStringLiteral("01"));
    dialog->CompanyChanged();
    const auto closed = bills::openRows(dm->DBConn, QStringLiteral("SELECT YearFen, MonthFen FROM TCC004 WHERE ComNo = '01' AND "
                                                                   "OperationCheckoutState = 1 ORDER BY YearFen DESC, MonthFen DESC"));
    const QDate month = closed->IsEmpty() ? opened
                                          : QDate(closed->Fields(0).AsInteger(), closed->Fields(1).AsInteger(), 1).addMonths(1);
    EXPECT_EQ(dialog->YearEdit()->value(), month.year());
    EXPECT_EQ(dialog->CostMonth, QString::number(month.month()));
    boxes.requests.clear();
    boxes.answers = {IDYES, IDOK};
    dialog->RunButton()->click();
    EXPECT_TRUE(dialog->Succeeded) << shown().join(u'|').toStdString();
    EXPECT_TRUE(shown().contains(QStringLiteral("成本计算完成！"))) << shown().join(u'|').toStdString();

    const QString inMonth = QStringLiteral("ComNo = '01' AND LegNo IS NOT NULL AND OperationDt >= '%1' AND OperationDt < '%2'")
                                .arg(storedDay(DateTime::fromQDate(month)), storedDay(DateTime::fromQDate(month.addMonths(1))));
    const int issues = count(QStringLiteral("SELECT COUNT(*) FROM TBC030 WHERE MIOMark < 0 AND ") + inMonth);
    EXPECT_GT(issues, 0) << month.toString(Qt::ISODate).toStdString();
    // Each issue is costed, or listed as left without cost.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC030 WHERE MIOMark < 0 AND CostState = 1 AND ") + inMonth) +
                  count(QStringLiteral("SELECT COUNT(*) FROM TBC051 WHERE ComNo = '01' AND CostSum = -1")),
              issues);
    // Costed per depot by the moving average: each depot's product ends the month at its last day's balance, and
    // those balances are what the month's moves left.
    const double left = number(QStringLiteral("SELECT SUM(T.MIOMark * T.CostSum) FROM TBC030 T WHERE T.ComNo = '01' AND T.LegNo IS NOT NULL AND "
                                              "T.OperationDt < '%1' AND EXISTS (SELECT 1 FROM TBC043 B WHERE B.ComNo = T.ComNo AND "
                                              "B.DepotNo = T.DepotNo AND B.PrdWithinNo = T.PrdWithinNo)")
                                   .arg(storedDay(DateTime::fromQDate(month.addMonths(1)))));
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM TBC043 WHERE ComNo = '01'")), 0);
    const double balances = number(QStringLiteral("SELECT SUM(B.StCost) FROM TBC043 B WHERE B.ComNo = '01' AND B.OperationDt = (SELECT MAX(L.OperationDt) "
                                                  "FROM TBC043 L WHERE L.ComNo = B.ComNo AND L.DepotNo = B.DepotNo AND L.PrdWithinNo = B.PrdWithinNo)"));
    EXPECT_NEAR(balances, left, 0.001);
}

// A keeper restricted to the head office is offered it alone, and it is chosen for him.
TEST_P(StockCostingDemoTest, TheCostingOffersOnlyTheCompaniesOfTheKeepersRestriction)
{
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList) VALUES (%1, %2, '01')")
               .arg(seed::seeded::StockOperatorLoginId)
               .arg(seed::seeded::StockCostingObject));
    logInAs(seed::seeded::StockOperatorLoginId);
    boxes.answers = {IDOK};
    auto dialog = costingFromMenu();
    ASSERT_TRUE(dialog) << lastBox().toStdString();
    dialog->show();
    EXPECT_EQ(dialog->ComBox()->LimitIDs(), QStringLiteral("01"));
    EXPECT_EQ(dialog->ComBox()->Value(), QStringLiteral("01"));
    EXPECT_FALSE(dialog->ComBox()->IsInLimitIDs(QStringLiteral("02")));
    // A client that sends the other company anyway is refused by the server, for the run and for the rebuild.
    for (const char* procedure : {"Cost_Calcu_OPERATION;1", "Cost_DivStock2"}) {
        SCOPED_TRACE(procedure);
        TADOStoredProc proc;
        proc.SetConnection(&dm->DBConn);
        proc.SetProcedureName(QString::fromLatin1(procedure));
        proc.Parameters().Refresh();
        proc.Parameters().ParamByName(QStringLiteral("@ComNo")).SetValue(QStringLiteral("02"));
        proc.Parameters().ParamByName(QStringLiteral("@Date")).SetValue(Variant(DateTime::fromDate(2026, 2, 1)));
        try {
            proc.ExecProc();
            ADD_FAILURE() << "a company outside the restriction was costed";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("成本计算权限"))) << e.what();
        }
    }
}

// The accountant prices the branch's stock: beside the seeded adjustment of
// each type he enters one of his own, is refused the product the seeded one
// already adjusts that month, takes another, lets the branch's adjustments
// take part in its costing, and the keeper's costing of the month then costs
// that product's issues at his price.
TEST_P(StockCostingDemoTest, TheAccountantsAdjustedPriceCostsTheIssuesOfTheKeepersMonth)
{
    using modules::inventory_reports::TTBC041Form;
    using modules::inventory_reports::TTBC047Form;
    logInAs(seed::seeded::AccountantLoginId);
    auto adjustments = opened<TTBC041Form>("TBC041");
    ASSERT_TRUE(adjustments) << lastBox().toStdString();
    adjustments->Query(QStringLiteral("1=1"));
    QSet<bool> types;
    for (adjustments->datasetResult.First(); !adjustments->datasetResult.Eof(); adjustments->datasetResult.Next())
        types.insert(adjustments->datasetResult.FieldByName(QStringLiteral("AdjPlanCostMark")).AsBoolean());
    EXPECT_EQ(types.size(), 2) << "a seeded bill of each type";

    const DateTime seeded = scalar(QStringLiteral("SELECT OperationDt FROM TBC041 WHERE ComNo = '02'")).toDateTime();
    const QString adjustedBefore = text(QStringLiteral("SELECT P.PrdNm FROM TBC042 L INNER JOIN TBC041 B ON B.BlNo = L.BlNo INNER JOIN TAF068 P ON "
                                                       "P.PrdWithinNo = L.PrdWithinNo WHERE B.ComNo = '02'"));
    ASSERT_TRUE(adjustments->Action(QStringLiteral("actAppend"))->Execute());
    type(*adjustments, "ComNo", QStringLiteral("02"));
    type(*adjustments, "DeptNo", QStringLiteral("030102"));
    type(*adjustments, "EmpNo", QStringLiteral("0006"));
    type(*adjustments, "OperationDt", Variant(seeded));
    TDataSet& lines = adjustments->datasetDetail;
    lines.Append();
    lines.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QStringLiteral("8"));
    lines.FieldByName(QStringLiteral("AdjCostPrice")).SetValue(Variant(12));
    lines.Post();
    const auto save = [&] {
        boxes.requests.clear();
        boxes.answers = {IDOK};
        EXPECT_TRUE(adjustments->Action(QStringLiteral("actPost"))->Execute());
        return adjustments->GetFormState() == FormStates::Browse ? QString() : lastBox();
    };
    EXPECT_TRUE(save().contains(adjustedBefore)) << lastBox().toStdString();
    lines.First();
    lines.Edit();
    lines.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QStringLiteral("7"));
    lines.FieldByName(QStringLiteral("AdjCostPrice")).SetValue(Variant(6));
    lines.Post();
    ASSERT_EQ(save(), QString());

    auto settings = opened<TTBC047Form>("TBC047");
    ASSERT_TRUE(settings) << lastBox().toStdString();
    settings->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*settings, "ComNo", "02"));
    settings->AdjustCalc()->setItemIndex(0);
    ASSERT_EQ(post(*settings), QString());

    ForgetLeashLists();
    logInAs(seed::seeded::StockOperatorLoginId);
    boxes.answers = {IDOK};
    auto dialog = costingFromMenu();
    ASSERT_TRUE(dialog) << lastBox().toStdString();
    dialog->show();
    dialog->ComBox()->SetValue(QStringLiteral("02"));
    dialog->CompanyChanged();
    const QDate month(dialog->YearEdit()->value(), dialog->CostMonth.toInt(), 1);
    ASSERT_EQ(month, QDate(seeded.date().year(), seeded.date().month(), 1)) << "the branch's open month is the adjusted one";
    boxes.requests.clear();
    boxes.answers = {IDYES, IDOK};
    dialog->RunButton()->click();
    ASSERT_TRUE(dialog->Succeeded) << shown().join(u'|').toStdString();
    const QString issued = QStringLiteral(" FROM TBC030 WHERE ComNo = '02' AND PrdWithinNo = '7' AND LegNo IS NOT NULL AND MIOMark < 0 AND "
                                          "OperationDt >= '%1' AND OperationDt < '%2'")
                               .arg(storedDay(seeded), storedDay(DateTime::fromQDate(month.addMonths(1))));
    ASSERT_GT(count(QStringLiteral("SELECT COUNT(*)") + issued), 0);
    EXPECT_NEAR(number(QStringLiteral("SELECT SUM(CostSum)") + issued), 6 * number(QStringLiteral("SELECT SUM(Num)") + issued), 0.001);
}

} // namespace

ORVIA_BOTH_BACKENDS(StockCostingDemoTest);

} // namespace orvia::testing

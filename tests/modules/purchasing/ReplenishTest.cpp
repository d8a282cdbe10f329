// New plans of products picked by a query: stock short of its minimum (with
// what is on its way and, when ticked, what requisitions and plans still wait
// for) and a supplier's catalogue; the quantity bought is whole and never
// negative, and a dialog closed without OK leaves no new plan.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "platform/ui/ProgressWindow.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/purchasing/picking/TTBA013_DepotImportForm.h"
#include "modules/purchasing/picking/TTBA013_SplQueryForm.h"
#include "modules/purchasing/plans/TTBA013Form.h"

#include <QCheckBox>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

// Checks how plan lines are made from a picking dialog, from the dialog's query to the new plan's
// detail rows. Each dialog test puts its own function into runPickDialog before it calls
// AppendFromStock or AppendFromSupplier; that function works the dialog in the user's place, and
// the plan is examined once the call returns. The stock tests replace the stored plans with the
// figures of shortfallOf9001, while the supplier and cancel tests rely on the stored plans.
// Rounding is tested apart from any form, on two datasets in memory.
class ReplenishTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // These plans are the ground for the supplier test, which counts their open quantity, and
        // for the cancel test, which returns to JH2.
        storedPlans();
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华南八公司', 1)"));
    }
    // Company C9 holds 5 of 9001 (minimum 10), 3 on their way, 2 requested for no plan and 4 planned and not ordered;
    // 9003's minimum is 5 but C9 never had it; C8 is short of 9002.
    void shortfallOf9001()
    {
        // The stored plans hold open quantities of 9001 as well, so they have to go before JH5's 4
        // can be the only planned amount.
        direct(QStringLiteral("DELETE FROM TBA014"));
        direct(QStringLiteral("DELETE FROM TBA013"));
        direct(QStringLiteral("UPDATE TAF068 SET MinStock = 10 WHERE PrdWithinNo = '9001'"));
        direct(QStringLiteral("UPDATE TAF068 SET MinStock = 5 WHERE PrdWithinNo IN ('9002', '9003')"));
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum) VALUES ('C9', 'K1', '9001', 5), "
                              "('C8', 'K1', '9002', 1)"));
        storedOrder(QStringLiteral("DD1"), QStringLiteral("REA"), "9001", 1200);
        // Sets the order to 3 with nothing turned over yet, so the whole 3 count as on their way.
        direct(QStringLiteral("UPDATE TBA002 SET Num = 3, AddupTurnNum = 0 WHERE BlNo = 'DD1'"));
        direct(QStringLiteral("INSERT INTO TBA010 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, OperationEmpNo, OperationTypeNo, "
                              "BlProcStateNo, BlActStateNo) VALUES ('TBA010', 'QG1', '2026-12-01', 'C9', 'D9', 'E9', 'TBA010_9', 'REA', "
                              "'Active')"));
        direct(QStringLiteral("INSERT INTO TBA011 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num) VALUES "
                              "('TBA010', 'QG1', 1, 1, '9001', '71', 2), ('TBA010', 'QG1', 2, 2, '9001', '71', 5)"));
        // The second requisition line is planned already: it waits in the plan, not for one.
        direct(QStringLiteral("INSERT INTO TBA019 (BlKindNo, BlNo, TBA010RowMark, ShiftOutBlKindNo, ShiftOutBlNo, ShiftOutBlRowMark, "
                              "RelevancyNum) VALUES ('TBA010', 'QG1', 2, 'TBA013', 'JH5', 1, 5)"));
        // JH5 holds 4 while the link names 5, which keeps the two sources apart. Were the linked
        // line counted as still requested, the first ticked shortfall would be -9 instead of -4.
        direct(QStringLiteral("INSERT INTO TBA013 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, OperationEmpNo, OperationTypeNo, "
                              "BlProcStateNo, BlActStateNo) VALUES ('TBA013', 'JH5', '2026-12-01', 'C9', 'D9', 'E9', 'TBA013_9', 'REA', "
                              "'Active')"));
        direct(QStringLiteral("INSERT INTO TBA014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, AddupTurnNum) "
                              "VALUES ('TBA013', 'JH5', 1, 1, '9001', '71', 4, 0)"));
    }
    // The company is not typed here, because a plan made from stock already has it from the
    // dialog.
    static void typePlan(TTBA013Form& form)
    {
        type(form.datasetMaster, "DeptNo", QStringLiteral("D9"));
        type(form.datasetMaster, "OperationEmpNo", QStringLiteral("E9"));
        type(form.datasetMaster, "RecManNo", QStringLiteral("E9"));
        type(form.datasetMaster, "OperationTypeNo", QStringLiteral("TBA013_9"));
    }
};

TEST_P(ReplenishTest, TheShortfallCountsWhatIsWaitingAsTickedAndBuysItsWholeSize)
{
    shortfallOf9001();
    auto plan = make<TTBA013Form>(1000, 700);
    QStringList shortfalls;
    bool okBeforeTick = true;
    // The function runs inside AppendFromStock, so it only collects what it sees in the captured
    // variables; the comparisons follow after the call.
    plan->runPickDialog = asUser<TTBA013_DepotImportForm>([&](TTBA013_DepotImportForm& dlg) {
        // Opened empty.
        EXPECT_TRUE(dlg.Rows.IsEmpty());
        dlg.ComBox->SetValue(QStringLiteral("C9"));
        const struct {
            bool planning, buying;
        } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
        // One dialog is queried four times, so each query must replace the rows of the one before.
        // The last round has both boxes ticked, and its -8 is the quantity that goes into the
        // plan.
        for (const auto& c : cases) {
            dlg.JHCheckbox->setChecked(c.planning);
            dlg.CGCheckBox->setChecked(c.buying);
            dlg.Query();
            // All listed rows are joined into one text, so a stray 9002 or 9003 would show up
            // beside 9001 and fail the comparison.
            shortfalls << listOf(dlg.Rows, {"prdwithinno", "DifferenNum"}).join(u' ');
            EXPECT_EQ(dlg.Rows.FieldByName(QStringLiteral("QGNum")).Visible(), c.planning);
            EXPECT_EQ(dlg.Rows.FieldByName(QStringLiteral("JHNotNum")).Visible(), c.buying);
        }
        // Read after a query that found a row, so it shows that a found row alone does not enable
        // OK; ticking it does.
        okBeforeTick = dlg.ActionOK->isEnabled();
        dlg.ToggleTick();
        EXPECT_TRUE(dlg.ActionOK->isEnabled());
        dlg.ActionOK->trigger();
    });
    plan->AppendFromStock();
    // Stock 5 − minimum 10 + on the way 3, less 2 requested and 4 planned as ticked; 9003 and C8's 9002 are not C9's.
    EXPECT_EQ(shortfalls, (QStringList{"9001/-2", "9001/-4", "9001/-6", "9001/-8"}));
    EXPECT_FALSE(okBeforeTick);
    ASSERT_EQ(plan->GetFormState(), FormStates::Append);
    EXPECT_EQ(plan->datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString(), QStringLiteral("C9"));
    EXPECT_EQ(listOf(plan->datasetDetail, {"PrdWithinNo", "Num"}), QStringList{"9001/8"});
    typePlan(*plan);
    EXPECT_EQ(save(*plan), QString());
}

TEST_P(ReplenishTest, APickedQuantityIsBoughtWholeWithoutItsSign)
{
    TDataSet picked, lines;
    picked.FieldDefs().Add(QStringLiteral("MARK"), ftBoolean);
    picked.FieldDefs().Add(QStringLiteral("PrdWithinNo"), ftWideString, 20);
    picked.FieldDefs().Add(QStringLiteral("DifferenNum"), ftFloat);
    picked.CreateDataSet();
    lines.FieldDefs().Add(QStringLiteral("PrdWithinNo"), ftWideString, 20);
    lines.FieldDefs().Add(QStringLiteral("Num"), ftFloat);
    lines.CreateDataSet();
    // The signs are mixed on purpose: -4 and 2.6 must both give positive quantities. The unticked
    // row has the largest amount, so it would stand out if it came through.
    const struct {
        double shortfall;
        bool ticked;
    } cases[] = {{-2.5, true}, {-3.5, true}, {-4, true}, {2.6, true}, {-9, false}};
    int n = 0;
    for (const auto& c : cases) {
        picked.Append();
        picked.FieldByName(QStringLiteral("MARK")).SetValue(c.ticked);
        picked.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QStringLiteral("P%1").arg(++n));
        picked.FieldByName(QStringLiteral("DifferenNum")).SetValue(c.shortfall);
        picked.Post();
    }
    // The two field lists pair up by position: PrdWithinNo fills PrdWithinNo and DifferenNum fills
    // Num.
    AppendPickedLines(picked, lines, QStringLiteral("PrdWithinNo,Num"), QStringLiteral("PrdWithinNo,DifferenNum"));
    // Halves to the even whole; an unticked row gives no line.
    EXPECT_EQ(listOf(lines, {"PrdWithinNo", "Num"}), (QStringList{"P1/2", "P2/4", "P3/4", "P4/3"}));
}

TEST_P(ReplenishTest, ASuppliersProductsComeWithThePlannedSoFarAndTheQuantityTyped)
{
    auto plan = make<TTBA013Form>(1000, 700);
    QStringList offered;
    QString refusal;
    plan->runPickDialog = asUser<TTBA013_SplQueryForm>([&](TTBA013_SplQueryForm& dlg) {
        EXPECT_TRUE(dlg.Rows.IsEmpty());
        dlg.SplNo->SetValue(QStringLiteral("S1"));
        dlg.Query();
        offered = listOf(dlg.Rows, {"PrdWithinNo", "Prc", "NNum", "PlanNum"});
        // Nothing ticked: refused.
        boxes.requests.clear();
        dlg.ActionOK->trigger();
        // mrNone means the dialog is still open after the refusal, so the same run can go on to
        // type a quantity and tick the row.
        EXPECT_EQ(dlg.ModalResult(), mrNone);
        refusal = boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
        dlg.Rows.Edit();
        // A negative quantity is typed to show that this dialog drops the sign too: -4 becomes a
        // line of 4.
        dlg.Rows.FieldByName(QStringLiteral("PlanNum")).SetValue(-4);
        dlg.ToggleTick();
        dlg.ActionOK->trigger();
    });
    plan->AppendFromSupplier();
    // S1 offers 9001 at 12.50, of which both plans hold 20 not yet ordered.
    EXPECT_EQ(offered, QStringList{"9001/12.5/20/1"});
    EXPECT_EQ(refusal, QStringLiteral("勾选的明细记录为空，不能执行新增操作！"));
    ASSERT_EQ(plan->GetFormState(), FormStates::Append);
    // The amount follows from the typed quantity and the offered price, 4 × 12.5 = 50, and the
    // supplier chosen in the dialog lands in the line.
    EXPECT_EQ(listOf(plan->datasetDetail, {"PrdWithinNo", "SquareManNo", "Num", "Price", "TxSum"}), QStringList{"9001/S1/4/12.5/50"});
}

TEST_P(ReplenishTest, ADialogClosedWithoutOkLeavesNoNewPlan)
{
    auto plan = make<TTBA013Form>(1000, 700);
    plan->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(plan->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("JH2"))));
    // Loads JH2 into the master dataset, so that there is a shown bill for the cancelled dialog to
    // come back to.
    plan->ReloadCurrentBill();
    plan->runPickDialog = asUser<TTBA013_SplQueryForm>([](TTBA013_SplQueryForm& dlg) { dlg.setModalResult(mrCancel); });
    plan->AppendFromSupplier();
    EXPECT_EQ(plan->GetFormState(), FormStates::Browse);
    EXPECT_EQ(plan->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("JH2"));
    // The two stored plans and no third: cancelling wrote nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA013")), 2);
}

TEST_P(ReplenishTest, TheDialogsKeepTheOperatorsGridLayoutAcrossQueriesAndTheListStaysStillMeanwhile)
{
    shortfallOf9001();
    auto plan = make<TTBA013Form>(1000, 700);
    plan->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(plan->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("JH5"))));
    int widthAfter = 0;
    QString waiting;
    plan->runPickDialog = asUser<TTBA013_DepotImportForm>([&](TTBA013_DepotImportForm& dlg) {
        dlg.ComBox->SetValue(QStringLiteral("C9"));
        dlg.Query();
        TColumn* product = dlg.gridResult->Columns().FindColumnByField(QStringLiteral("PrdWithinNo"));
        // Inside the lambda ASSERT leaves only the lambda; the test goes on and then fails at the
        // width check.
        ASSERT_NE(product, nullptr);
        product->SetWidth(333);
        // Connected after the first query, so it catches the text of the wait box while the second
        // one opens its rows. Without a wait box at that moment the text stays empty.
        auto seen = dlg.Rows.AfterOpen.connect([&](TDataSet&) { waiting = currentWaitBox() ? currentWaitBox()->text() : QString(); });
        dlg.Query();
        // The column is looked up again because the second query may have rebuilt the columns,
        // which would make the earlier pointer useless.
        widthAfter = dlg.gridResult->Columns().FindColumnByField(QStringLiteral("PrdWithinNo"))->Width();
        // A move in the plan list while the dialog is open loads no bill over the new one.
        plan->datasetResult.Last();
        plan->datasetResult.First();
        dlg.ToggleTick();
        dlg.ActionOK->trigger();
    });
    plan->AppendFromStock();
    EXPECT_EQ(widthAfter, 333);
    EXPECT_EQ(waiting, QStringLiteral("正在查询数据,请稍侯......"));
    ASSERT_EQ(plan->GetFormState(), FormStates::Append);
    EXPECT_EQ(listOf(plan->datasetDetail, {"PrdWithinNo", "Num"}), QStringList{"9001/8"});
    // JH5 is the bill the list stood on before; finding its number here would mean that the list
    // had loaded it over the new plan.
    EXPECT_NE(plan->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("JH5"));
}

} // namespace

ORVIA_BOTH_BACKENDS(ReplenishTest);

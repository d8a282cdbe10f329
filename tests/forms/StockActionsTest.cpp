// The stock actions of a bill input form over the sample bill: stock bills
// made from the lines left to move, taken back again, the chooser of related
// stock bills, affirmed stock bills and serial numbers refusing a taking back,
// and stock in and out at once.

#include "tests/forms/FormsFixture.h"
#include "tests/forms/samples/TSampleBillForm.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/forms/input/TOutInDepotForm.h"
#include "framework/forms/input/TStockActions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/GridSelect.h"

#include <QTest>

using namespace orvia;
using namespace orvia::samples;
using namespace orvia::testing;

namespace {

// Makes stock-in and stock-out bills from the lines of a sample bill and takes them back, judging
// the outcome by rows in the tables. TBC013 with its lines in TBC014 holds the stock-ins, TBC015
// with TBC016 the stock-outs, and ShiftToBN leads from either to the source bill. The views built
// in SetUp subtract what such lines already moved, so a repeated action finds nothing left. A test
// calls bill before make, because the form's first Query has to find the bill. Questions take the
// queued answers first and IDOK after that.
class StockActionsTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Ties the bill kind TST001 to the object number the forms below are opened with.
        direct(QStringLiteral("UPDATE TAS030 SET ObjectNo = %1 WHERE BlKindNo = 'TST001'").arg(seed::seeded::PurchaseReceiptObject));
        // The helper bill fills this column, so it has to exist before a test inserts its first
        // bill.
        direct(QStringLiteral("ALTER TABLE TestBill ADD BlActStateNo VARCHAR(10)"));
        pendingViews("TST001");
        affirmation(false);
        boxes.fallback = IDOK;
    }
    // The sample bill's lines, as bills of the kind, are what its stock bills take in and give out.
    void pendingViews(const char* kind)
    {
        // One view text serves both directions; view name, line table and name of the remaining
        // quantity change together, so a stock-in lowers UnInNum and leaves UnOutNum alone.
        for (const auto& [view, lines, left] : {std::tuple{"VBC013_05", "TBC014", "UnInNum"}, std::tuple{"VBC015_05", "TBC016", "UnOutNum"}}) {
            direct(QStringLiteral("DROP VIEW %1").arg(QLatin1String(view)));
            // The remainder is Qty minus what stock lines of this kind, bill and row already
            // carry. For a row with Qty 5 and stock lines adding up to 5 it is 0. Without such
            // lines SUM gives NULL, which COALESCE turns into 0, so the full 5 is left.
            direct(QStringLiteral("CREATE VIEW %1 AS SELECT '%4' AS BlKindNo, r.BlNo, 'C1' AS ComNo, 'D1' AS DepotNo, r.RowNo, "
                                  "r.RowNo AS RowMark, r.ProdNo AS PrdWithinNo, r.Qty AS Num, r.Qty - COALESCE((SELECT SUM(s.Num) "
                                  "FROM %2 s WHERE s.ShiftToBlKindNo = '%4' AND s.ShiftToBN = r.BlNo AND s.ShiftToBlRowMark = "
                                  "r.RowNo), 0) AS %3 FROM TestBillRow r")
                       .arg(QLatin1String(view), QLatin1String(lines), QLatin1String(left), QLatin1String(kind)));
        }
    }
    void affirmation(bool inUse)
    {
        // Deleting first lets a test switch back and forth without a second row for the same
        // function.
        direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '55'"));
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, StopUseState) VALUES ('55', %1)").arg(inUse ? 1 : 0));
    }
    std::unique_ptr<TSampleBillForm> make()
    {
        auto form = std::make_unique<TSampleBillForm>();
        form->setDataModule(dm.get());
        // The object number is set first, because the rights taken below are those on this object.
        form->ObjectNo = seed::seeded::PurchaseReceiptObject;
        form->Initialize();
        form->Permission = dm->Permission;
        form->TakeRights(dm->Permission->RightsOn(form->ObjectNo));
        form->SetPope();
        form->ShowAsWindow();
        // Comes last so that the list has a current bill for the stock actions to work on.
        form->Query();
        return form;
    }
    void bill(const char* no)
    {
        direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, BlActStateNo) VALUES ('%1', 'REA', 'Active')")
                   .arg(QLatin1String(no)));
        // The lines add up to 5 + 7 = 12, the total expected wherever a stock bill takes the whole
        // bill.
        direct(QStringLiteral("INSERT INTO TestBillRow (BlNo, RowNo, ProdNo, Qty) VALUES ('%1', 1, 'P1', 5), ('%1', 2, 'P2', 7)")
                   .arg(QLatin1String(no)));
    }
    // The stock bills of a table made from a source, "number:line quantities".
    QStringList made(const char* master, const char* lines, const char* source)
    {
        QStringList out;
        const QString bills = scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ShiftToBN = '%2'")
                                         .arg(QLatin1String(master), QLatin1String(source)))
                                  .toString();
        const QString qty = scalar(QStringLiteral("SELECT SUM(Num) FROM %1 WHERE ShiftToBN = '%2'").arg(QLatin1String(lines), QLatin1String(source)))
                                .toString();
        // The number of bills comes first and the summed quantity second, so one full stock bill
        // for TS0001 gives "1" and "12". Once the lines are gone SUM is NULL, so tests after a
        // taking back compare the first entry alone.
        out << bills << qty;
        return out;
    }
    QString firstStockBill(const char* master, const char* source)
    {
        return scalar(QStringLiteral("SELECT MIN(BlNo) FROM %1 WHERE ShiftToBN = '%2'").arg(QLatin1String(master), QLatin1String(source)))
            .toString();
    }
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
};

TEST_P(StockActionsTest, StockInTakesTheLinesLeftAndItsCancelDeletesTheStockBill)
{
    bill("TS0001");
    auto form = make();
    // Makes sure that the bill's state offers a stock-in, so a failure below is not caused by the
    // state.
    ASSERT_TRUE(DepotActionsFor(form->DepotBillState()).inDepot);
    boxes.answers = {IDYES};
    form->ActInDepotExecute();
    EXPECT_TRUE(lastBox().startsWith(QStringLiteral("是否直接生成入库单？"))) << lastBox().toStdString();
    EXPECT_EQ(made("TBC013", "TBC014", "TS0001"), (QStringList{"1", "12"}));
    // Nothing is left to take in: no question, no second bill.
    const qsizetype asked = boxes.requests.size();
    form->ActInDepotExecute();
    EXPECT_EQ(boxes.requests.size(), asked);
    EXPECT_EQ(made("TBC013", "TBC014", "TS0001"), (QStringList{"1", "12"}));
    // Cancel: asked, then the one stock bill goes without the chooser.
    form->StockActions().RunChooser = [](TOutInDepotForm&) -> int { ADD_FAILURE() << "one bill needs no choice"; return mrCancel; };
    // The queued IDYES is used up, so the fallback IDOK confirms this question.
    form->ActCancelInDepotExecute();
    EXPECT_TRUE(lastBox().startsWith(QStringLiteral("取消入库将删除本单据转出的入库单"))) << lastBox().toStdString();
    EXPECT_EQ(made("TBC013", "TBC014", "TS0001").first(), QStringLiteral("0"));
    // Counts without a condition, so a line left behind without its header would be found too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBC014")).toInt(), 0);
    form->hide();
}

// A form whose bills stand for transfers between depots.
class TransferForm : public TSampleBillForm {
public:
    // Lets the base class fill both values and swaps the kind afterwards. An empty kind stays
    // empty, so the case without a bill is not turned into a transfer.
    void GetDepotBill(int direction, QString& kind, QString& no) override
    {
        TSampleBillForm::GetDepotBill(direction, kind, no);
        if (!kind.isEmpty()) kind = QStringLiteral("TBC007");
    }
};

TEST_P(StockActionsTest, ATransferIsStockedInAndOutWithoutAQuestion)
{
    bill("TS0001");
    // The views carry the bill kind, so they are rebuilt to offer the lines under the kind the
    // form now reports.
    pendingViews("TBC007");
    TransferForm form;
    form.setDataModule(dm.get());
    form.ObjectNo = seed::seeded::PurchaseReceiptObject;
    form.Initialize();
    form.Query();
    // Drops what opening the form may have shown, so the check below covers just the two stock
    // actions.
    boxes.requests.clear();
    form.ActInDepotExecute();
    form.ActOutDepotExecute();
    EXPECT_TRUE(boxes.requests.isEmpty()) << lastBox().toStdString();
    // The stock bill records the transfer kind and not TST001, which proves that the overridden
    // GetDepotBill was used.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ShiftToBlKindNo FROM TBC013 WHERE ShiftToBN = 'TS0001'")).toString(), QStringLiteral("TBC007"));
    EXPECT_EQ(made("TBC015", "TBC016", "TS0001"), (QStringList{"1", "12"}));
}

TEST_P(StockActionsTest, WithSeveralStockBillsOnlyTheTickedOnesAreDeleted)
{
    bill("TS0001");
    // Two stock-outs made from the bill, one line each.
    for (const char* no : {"O1", "O2"}) {
        direct(QStringLiteral("INSERT INTO TBC015 (BlKindNo, BlNo, ShiftToBlKindNo, ShiftToBN, BlProcStateNo) VALUES "
                              "('TBC015', '%1', 'TST001', 'TS0001', 'REA')").arg(QLatin1String(no)));
        // Both stock-outs move quantity 1 of the same source row, so they differ in their number
        // alone.
        direct(QStringLiteral("INSERT INTO TBC016 (BlKindNo, BlNo, RowMark, Num, ShiftToBlKindNo, ShiftToBN, ShiftToBlRowMark) "
                              "VALUES ('TBC015', '%1', 1, 1, 'TST001', 'TS0001', 1)").arg(QLatin1String(no)));
    }
    auto form = make();
    QString title;
    // Plays the user in place of the modal dialog and works on the real chooser with its loaded
    // rows.
    form->StockActions().RunChooser = [&](TOutInDepotForm& chooser) {
        title = chooser.windowTitle();
        EXPECT_EQ(chooser.datasetOutInDepot.RecordCount(), 2);
        // OK without a tick is refused and the chooser stays.
        chooser.Confirm();
        EXPECT_EQ(lastBox(), QStringLiteral("请选择需要取消入库的单据！"));
        // A result of 0 means that the chooser has not been closed by the refused OK.
        EXPECT_EQ(chooser.ModalResult(), 0);
        // The tick is set by key value, here the number of the stock bill, so the row order does
        // not matter.
        chooser.Choice()->Select(Variant(QStringLiteral("O2")));
        return mrOk;
    };
    form->ActCancelOutDepotExecute();
    EXPECT_EQ(title, QStringLiteral("关联出库单据"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBC015 WHERE BlNo = 'O2'")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBC016 WHERE BlNo = 'O2'")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBC015 WHERE BlNo = 'O1'")).toInt(), 1);
    form->hide();
}

TEST_P(StockActionsTest, AffirmedStockBillsAndSerialNumbersRefuseTheTakingBack)
{
    bill("TS0001");
    auto form = make();
    boxes.answers = {IDYES};
    form->ActInDepotExecute();
    const QString in = firstStockBill("TBC013", "TS0001");
    ASSERT_FALSE(in.isEmpty());
    // With affirmation in use an affirmed stock-in cannot be taken back.
    affirmation(true);
    direct(QStringLiteral("UPDATE TBC013 SET AffirmManNo = 'E1', BlProcStateNo = 'END' WHERE BlNo = '%1'").arg(in));
    form->ActCancelInDepotExecute();
    EXPECT_EQ(lastBox(), QStringLiteral("从本单据转出的入库单：%1已经确认，无法取消入库！").arg(in));
    EXPECT_EQ(made("TBC013", "TBC014", "TS0001").first(), QStringLiteral("1"));
    // Without affirmation in use the affirmation is taken back with the bill.
    affirmation(false);
    // The form was not reopened after the switch, so the setting has to be read when the action
    // runs.
    form->ActCancelInDepotExecute();
    EXPECT_EQ(made("TBC013", "TBC014", "TS0001").first(), QStringLiteral("0")) << lastBox().toStdString();

    // A serial number on a line of a stock bill blocks every taking back.
    boxes.answers = {IDYES};
    form->ActInDepotExecute();
    // The first stock bill is deleted by now, so the number is read again for the new one.
    const QString again = firstStockBill("TBC013", "TS0001");
    direct(QStringLiteral("INSERT INTO TBC025 (BlKindNo, BlNo, RowMark, PrdWithinNo, ListNo) VALUES ('TBC013', '%1', 1, 'P1', 'SN-1')")
               .arg(again));
    const QString refusal = QStringLiteral("不允许取消！\r\r    原因：  单号\"%1\"中已有商品关联了\"序列号\"。\r\r    处理方法：可由库管直接删除该单。").arg(again);
    // The two actions are called through member pointers on one form, so the single and the
    // combined taking back must refuse with the same text.
    for (auto action : {&TvqInputForm::ActCancelInDepotExecute, &TvqInputForm::ActCancelOutInDepotExecute}) {
        boxes.requests.clear();
        ((*form).*action)();
        ASSERT_EQ(boxes.requests.size(), 1) << "refused before any question";
        EXPECT_EQ(lastBox(), refusal);
    }
    EXPECT_EQ(made("TBC013", "TBC014", "TS0001").first(), QStringLiteral("1"));
    form->hide();
}

TEST_P(StockActionsTest, StockInAndOutAtOnceAndItsTakingBack)
{
    bill("TS0001");
    auto form = make();
    // The dataset is closed before a field is added to it and queried again afterwards.
    form->datasetResult.Close();
    // Calculated, because the tick exists in the list alone and TestBill has no such column.
    form->datasetResult.CreateField(QStringLiteral("Mark"), ftBoolean, 0, fkCalculated);
    form->Query();
    TGridSelect ticks(form->ResultGrid(), QStringLiteral("Mark"), QStringLiteral("BlNo"));
    form->GridSelect = &ticks;
    // The key comes back in single quotes, in the form an SQL list needs.
    EXPECT_EQ(form->GetCheckedKeyList(), QStringLiteral("'TS0001'")) << "the current bill without ticks";
    form->ActOutInDepotExecute();
    EXPECT_EQ(made("TBC013", "TBC014", "TS0001"), (QStringList{"1", "12"}));
    EXPECT_EQ(made("TBC015", "TBC016", "TS0001"), (QStringList{"1", "12"}));
    // Nothing left either way: refused with the procedure's text, nothing made.
    form->ActOutInDepotExecute();
    EXPECT_EQ(lastBox(), QStringLiteral("单据TS0001没有需要出入库的商品。"));
    EXPECT_EQ(made("TBC015", "TBC016", "TS0001").first(), QStringLiteral("1"));
    // An affirmed stock-out is named and nothing is deleted.
    const QString out = firstStockBill("TBC015", "TS0001");
    direct(QStringLiteral("UPDATE TBC015 SET AffirmManNo = 'E1' WHERE BlNo = '%1'").arg(out));
    // Affirmation is not in use here, yet the combined taking back refuses on the name in
    // AffirmManNo, unlike the single one in the test above.
    form->ActCancelOutInDepotExecute();
    EXPECT_EQ(lastBox(), QStringLiteral("从本单据转出的出库单：%1已经确认，无法取消出入库！").arg(out));
    // The stock-in was not affirmed and still has to stay: the stock-out is checked before either
    // side is deleted.
    EXPECT_EQ(made("TBC013", "TBC014", "TS0001").first(), QStringLiteral("1"));
    direct(QStringLiteral("UPDATE TBC015 SET AffirmManNo = NULL"));
    form->ActCancelOutInDepotExecute();
    EXPECT_EQ(made("TBC013", "TBC014", "TS0001").first(), QStringLiteral("0"));
    EXPECT_EQ(made("TBC015", "TBC016", "TS0001").first(), QStringLiteral("0"));
    // The ticks object is declared after the form and therefore destroyed first, so the form's
    // pointer is cleared before that.
    form->GridSelect = nullptr;
    form->hide();
}

} // namespace

ORVIA_BOTH_BACKENDS(StockActionsTest);

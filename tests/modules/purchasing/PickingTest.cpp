// New plans and orders of picked source lines: requisition lines into a plan
// (one line per product, a link per requisition line, lines with only a
// temporary name never picked, picked lines no longer offered) or into an
// order; open plan lines of one supplier into an order with what is left of
// them; a dialog closed without OK leaves no new bill.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/purchasing/orders/TTBA001Form.h"
#include "modules/purchasing/picking/TTBA013ImportDialog.h"
#include "modules/purchasing/picking/TTBA014ImportDlg.h"
#include "modules/purchasing/plans/TTBA013Form.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLineEdit>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

// A picking dialog run as the user would, its conditions set and "查询"
// (a dialog shown before opens empty) before the user's steps.
template <class Dialog>
std::function<int(TvqDialog&)> picking(std::function<void(Dialog&)> conditions, std::function<void(Dialog&)> steps)
{
    return PurchasingTest::asUser<Dialog>([conditions, steps](Dialog& dlg) {
        dlg.Conditions.from->setDate(QDate(2026, 1, 1));
        dlg.Conditions.to->setDate(QDate::currentDate());
        dlg.Conditions.number->clear();
        if (conditions) conditions(dlg);
        PurchasingTest::confirmPopup(dlg);
        dlg.ActionQuery->trigger();
        steps(dlg);
    });
}

// Every requisition of the company (none: of all), of either kind.
std::function<void(TTBA013ImportDialog&)> ofCompany(const char* company)
{
    return [company](TTBA013ImportDialog& dlg) {
        dlg.Conditions.company->SetValue(QString::fromLatin1(company));
        dlg.QBlKindNo->SetValue(QString());
    };
}

// Marks exactly the listed bills ("kind:number" or "number:supplier" of the two link fields).
void markOnly(TvqImportMoreDialog& dlg, const char* firstField, const char* secondField, const QStringList& bills)
{
    dlg.MarkTitleClick();
    dlg.MarkTitleClick();
    for (const QString& bill : bills) {
        const QStringList key = bill.split(u':');
        ASSERT_TRUE(dlg.ImportMasterEx.Locate(QString::fromLatin1(firstField) + u';' + QString::fromLatin1(secondField),
                                              std::vector<Variant>{Variant(key[0]), Variant(key[1])}))
            << bill.toStdString();
        dlg.ToggleCurrentMark();
    }
}

class PickingTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华南八公司', 1)"));
        // Approved requisitions: QG1 (a line with only a temporary name), QG2 of another company, a finished-goods
        // request of the number QG1; QG3 is not approved yet.
        const char* heads[][4] = {{"TBA010", "QG1", "C9", "REA"}, {"TBA010", "QG2", "C8", "REA"}, {"TBA010_1", "QG1", "C9", "REA"},
                                  {"TBA010", "QG3", "C9", "STA"}};
        const QString today = storedDay(BusinessClock::today());
        for (const auto& h : heads)
            direct(QStringLiteral("INSERT INTO TBA010 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, OperationEmpNo, RecManNo, RecDt, "
                                  "OperationTypeNo, BlProcStateNo, BlActStateNo) VALUES ('%1', '%2', '%5', '%3', 'D9', 'E9', 'E9', '%5', "
                                  "'TBA010_9', '%4', 'Active')")
                       .arg(QString::fromLatin1(h[0]), QString::fromLatin1(h[1]), QString::fromLatin1(h[2]), QString::fromLatin1(h[3]), today));
        direct(QStringLiteral("INSERT INTO TBA011 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, PrdTempName) VALUES "
                              "('TBA010', 'QG1', 1, 1, '9001', '71', 6, NULL), ('TBA010', 'QG1', 2, 2, NULL, '71', 2, '蓝色文件夹'), "
                              "('TBA010', 'QG1', 3, 3, '9003', '71', 2, NULL), ('TBA010', 'QG2', 1, 1, '9001', '71', 3, NULL), "
                              "('TBA010_1', 'QG1', 1, 1, '9002', '71', 5, NULL), ('TBA010', 'QG3', 1, 1, '9001', '71', 7, NULL)"));
    }
    static void typePlan(TTBA013Form& form)
    {
        type(form.datasetMaster, "DeptNo", QStringLiteral("D9"));
        type(form.datasetMaster, "OperationEmpNo", QStringLiteral("E9"));
        type(form.datasetMaster, "RecManNo", QStringLiteral("E9"));
        type(form.datasetMaster, "OperationTypeNo", QStringLiteral("TBA013_9"));
    }
    // The requisitions offered, "kind:number".
    static QStringList offered(TTBA013ImportDialog& dlg)
    {
        QStringList bills = listOf(dlg.ImportMasterEx, {"BlKindNo", "BlNo"});
        bills.sort();
        return bills;
    }
};

TEST_P(PickingTest, RequisitionLinesGoIntoAPlanOneLinePerProductAndAreNotOfferedOnceThePlanIsSaved)
{
    auto plan = make<TTBA013Form>(1000, 700);
    QStringList listed;
    QString firstTickedCompany;
    plan->runPickDialog = picking<TTBA013ImportDialog>(
        ofCompany(""),
        [&](TTBA013ImportDialog& dlg) {
            listed = offered(dlg);
            markOnly(dlg, "BlKindNo", "BlNo", {QStringLiteral("TBA010:QG1"), QStringLiteral("TBA010:QG2")});
            // The temporary-name line is seen but neither ticked with its requisition nor by a click.
            EXPECT_EQ(listOf(dlg.ImportDetailEx, {"BlNo", "RowMark", "check"}).size(), 4);
            ASSERT_TRUE(dlg.ImportDetailEx.Locate(QStringLiteral("BlNo;RowMark"), {Variant(QStringLiteral("QG1")), Variant(2)}));
            EXPECT_FALSE(dlg.ImportDetailEx.FieldByName(QStringLiteral("check")).AsBoolean());
            boxes.requests.clear();
            dlg.DBGridEh2->OnCellClick(*dlg.DBGridEh2->Columns().FindColumnByField(QStringLiteral("check")));
            EXPECT_FALSE(dlg.ImportDetailEx.FieldByName(QStringLiteral("check")).AsBoolean());
            ASSERT_FALSE(boxes.requests.isEmpty());
            EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该记录有商品临时名称，商品内部编码未确定，不能导入！"));
            dlg.ActionSelectAll->trigger();
            EXPECT_EQ(dlg.SelectedCount(), 3);
            for (dlg.ImportDetailEx.First(); !dlg.ImportDetailEx.Eof(); dlg.ImportDetailEx.Next())
                if (dlg.ImportDetailEx.FieldByName(QStringLiteral("check")).AsBoolean()) {
                    firstTickedCompany = dlg.ImportDetailEx.FieldByName(QStringLiteral("BlNo")).AsString() == u"QG1" ? "C9" : "C8";
                    break;
                }
            dlg.btnActionImport->click();
        });
    plan->AppendFromRequisitions();
    // Approved requisitions with lines left; QG3 waits for its approval.
    EXPECT_EQ(listed, (QStringList{"TBA010/QG1", "TBA010/QG2", "TBA010_1/QG1"}));
    ASSERT_EQ(plan->GetFormState(), FormStates::Append);
    EXPECT_TRUE(plan->FromRequisitions());
    // The plan takes the company of the first ticked line's requisition; 9001 of both requisitions is one line.
    EXPECT_EQ(plan->datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString(), firstTickedCompany);
    plan->datasetDetail.SetSort(QStringLiteral("PrdWithinNo"));
    EXPECT_EQ(listOf(plan->datasetDetail, {"PrdWithinNo", "Num", "ApplyStockNum"}), (QStringList{"9001/9/9", "9003/2/2"}));
    // The lines are the requisitions': none added or removed before the save.
    EXPECT_TRUE(plan->IsGridLocked(*plan->DetailGrid()));
    EXPECT_FALSE(plan->Action(QStringLiteral("actAppendDetail"))->isEnabled());
    // A link per picked requisition line, on the plan line it went into.
    TDataSet& links = plan->TBA019DataSet;
    QStringList expected;
    for (plan->datasetDetail.First(); !plan->datasetDetail.Eof(); plan->datasetDetail.Next()) {
        const QString mark = plan->datasetDetail.FieldByName(QStringLiteral("RowMark")).AsString();
        if (plan->datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).AsString() == u"9001")
            expected << QStringLiteral("TBA010/QG1/1/TBA013/1/%1/6").arg(mark) << QStringLiteral("TBA010/QG2/1/TBA013/1/%1/3").arg(mark);
        else
            expected << QStringLiteral("TBA010/QG1/3/TBA013/1/%1/2").arg(mark);
    }
    links.SetSort(QStringLiteral("BlNo,TBA010RowMark"));
    QStringList got = listOf(links, {"BlKindNo", "BlNo", "TBA010RowMark", "ShiftOutBlKindNo", "ShiftOutBlNo", "ShiftOutBlRowMark", "RelevancyNum"});
    got.sort();
    expected.sort();
    EXPECT_EQ(got, expected);

    typePlan(*plan);
    type(plan->datasetMaster, "ComNo", QStringLiteral("C9"));
    ASSERT_EQ(save(*plan), QString());
    const QString no = text(QStringLiteral("SELECT BlNo FROM TBA013"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA019 WHERE ShiftOutBlKindNo = 'TBA013' AND ShiftOutBlNo = '%1'").arg(no)), 3);

    // The picked lines are gone from the dialog, QG2 with all of them; the request of the number QG1 stays whole.
    QStringList linesLeft;
    plan->runPickDialog = picking<TTBA013ImportDialog>(
        ofCompany(""),
        [&](TTBA013ImportDialog& dlg) {
            listed = offered(dlg);
            dlg.MarkTitleClick();
            linesLeft = listOf(dlg.ImportDetailEx, {"BlKindNo", "BlNo", "RowMark"});
            linesLeft.sort();
            dlg.setModalResult(mrCancel);
        });
    plan->AppendFromRequisitions();
    EXPECT_EQ(listed, (QStringList{"TBA010/QG1", "TBA010_1/QG1"}));
    EXPECT_EQ(linesLeft, (QStringList{"TBA010/QG1/2", "TBA010_1/QG1/1"}));
    // Closed without OK: no new plan, the saved one shown again.
    EXPECT_EQ(plan->GetFormState(), FormStates::Browse);
    EXPECT_FALSE(plan->FromRequisitions());
    EXPECT_EQ(plan->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString(), no);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA013")), 1);
}

TEST_P(PickingTest, ATypedRequisitionNumberIsTheWholeConditionAndItsLinesGoIntoAnOrder)
{
    auto order = make<TTBA001Form>(1000, 700);
    QStringList listed;
    order->runPickDialog = picking<TTBA013ImportDialog>(
        [](TTBA013ImportDialog& dlg) {
            // The company chosen is C9's; the number is of C8's requisition.
            dlg.Conditions.company->SetValue(QStringLiteral("C9"));
            dlg.Conditions.number->setText(QStringLiteral("QG2"));
        },
        [&](TTBA013ImportDialog& dlg) {
            listed = offered(dlg);
            dlg.btnActionImport->click();
        });
    order->AppendFromRequisitions();
    EXPECT_EQ(listed, QStringList{"TBA010/QG2"});
    ASSERT_EQ(order->GetFormState(), FormStates::Append);
    EXPECT_EQ(order->datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString(), QStringLiteral("C8"));
    EXPECT_EQ(order->datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString(), QStringLiteral("TBA010"));
    EXPECT_EQ(listOf(order->datasetDetail, {"PrdWithinNo", "Num"}), QStringList{"9001/3"});
    EXPECT_EQ(listOf(order->TBA019DataSet, {"BlKindNo", "BlNo", "TBA010RowMark", "ShiftOutBlKindNo", "RelevancyNum"}),
              QStringList{"TBA010/QG2/1/TBA001/3"});
    // Without a number the company holds: C9 has the requisition QG1 of each kind.
    order->runPickDialog = picking<TTBA013ImportDialog>(
        ofCompany("C9"),
        [&](TTBA013ImportDialog& dlg) {
            listed = offered(dlg);
            dlg.setModalResult(mrCancel);
        });
    boxes.answers = {IDOK, IDYES};
    order->Action(QStringLiteral("actCancel"))->Execute();
    order->AppendFromRequisitions();
    EXPECT_EQ(listed, (QStringList{"TBA010/QG1", "TBA010_1/QG1"}));
}

class PlanPickingTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        storedPlans();
        // Dated today, so that the list the dialog opens with (the last 30 days) holds them whatever the day.
        direct(QStringLiteral("UPDATE TBA013 SET OperationDt = '%1' WHERE BlNo IN ('JH1', 'JH2')")
                   .arg(storedDay(BusinessClock::today())));
        // JH2's 9001 is half ordered (10 planned, 4 ordered; 100 of which 40 ordered); JH1 also buys 9002 from S2;
        // JH2's lines without a price or without a supplier are not to be ordered.
        direct(QStringLiteral("UPDATE TBA014 SET Price = 10, TxSum = 100, AddupTurnNum = 4, AddupTurnTxSum = 40 WHERE BlNo = 'JH2'"));
        direct(QStringLiteral("INSERT INTO TBA014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, "
                              "SquareManNo, SquareManTypeNo, AddupTurnNum, AddupTurnTxSum) VALUES "
                              "('TBA013', 'JH1', 3, 3, '9002', '71', 3, 7, 21, 'S2', 3, 0, 0), "
                              "('TBA013', 'JH2', 2, 2, '9003', '71', 2, NULL, NULL, 'S1', 2, 0, 0), "
                              "('TBA013', 'JH2', 3, 3, '9002', '71', 2, 7, 14, NULL, NULL, 0, 0)"));
    }
};

TEST_P(PlanPickingTest, OpenLinesOfOneSuppliersPlansComeInWithWhatIsLeftOfThem)
{
    auto order = make<TTBA001Form>(1000, 700);
    QStringList listed, marked, offeredLines;
    QString refusal;
    int linesAfterSecondPick = -1;
    order->runPickDialog = picking<TTBA014ImportDlg>(
        [](TTBA014ImportDlg& dlg) { dlg.Conditions.company->SetValue(QStringLiteral("C9")); },
        [&](TTBA014ImportDlg& dlg) {
            listed = listOf(dlg.ImportMasterEx, {"BlNo", "SquareManNo"});
            listed.sort();
            markOnly(dlg, "BlNo", "SquareManNo", {QStringLiteral("JH1:S1")});
            // A plan of the other supplier cannot join.
            boxes.requests.clear();
            ASSERT_TRUE(dlg.ImportMasterEx.Locate(QStringLiteral("BlNo;SquareManNo"), {Variant(QStringLiteral("JH1")), Variant(QStringLiteral("S2"))}));
            dlg.ToggleCurrentMark();
            refusal = boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
            EXPECT_FALSE(dlg.ImportMasterEx.FieldByName(QStringLiteral("MasterMark")).AsBoolean());
            ASSERT_TRUE(dlg.ImportMasterEx.Locate(QStringLiteral("BlNo;SquareManNo"), {Variant(QStringLiteral("JH2")), Variant(QStringLiteral("S1"))}));
            dlg.ToggleCurrentMark();
            EXPECT_EQ(dlg.MarkedCount(), 2);
            EXPECT_EQ(dlg.MarkedSupplier(), QStringLiteral("S1"));
            offeredLines = listOf(dlg.ImportDetailEx, {"BlNo", "RowMark", "RealNum", "TxSum1", "Price"});
            offeredLines.sort();
            dlg.btnActionImport->click();
            // The same plan lines a second time add nothing.
            dlg.Import();
            linesAfterSecondPick = order->datasetDetail.RecordCount();
        });
    order->AppendFromPlans();
    // A plan is listed once per supplier of its open, priced lines.
    EXPECT_EQ(listed, (QStringList{"JH1/S1", "JH1/S2", "JH2/S1"}));
    EXPECT_EQ(refusal, QStringLiteral("必须选择相同的供应商！"));
    EXPECT_EQ(offeredLines, (QStringList{"JH1/1/10/120/12", "JH1/2/4/20/5", "JH2/1/6/60/10"}));
    ASSERT_EQ(order->GetFormState(), FormStates::Append);
    EXPECT_EQ(linesAfterSecondPick, 3);
    EXPECT_EQ(order->datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString(), QStringLiteral("S1"));
    EXPECT_EQ(order->datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString(), QStringLiteral("C9"));
    EXPECT_EQ(order->datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString(), QStringLiteral("TBA013"));
    QStringList lines = listOf(order->datasetDetail, {"ShiftToBlNo", "ShiftToBlRowMark", "PrdWithinNo", "Num", "Price", "TxSum", "PlanNum"});
    lines.sort();
    // "计划数量": what was open of the plan line when it was picked.
    EXPECT_EQ(lines, (QStringList{"JH1/1/9001/10/12/120/10", "JH1/2/9003/4/5/20/4", "JH2/1/9001/6/10/60/6"}));

    // Saved, the plans have given what the order took.
    typeOrder(*order);
    ASSERT_EQ(save(*order), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT AddupTurnNum FROM TBA014 WHERE BlNo = 'JH2' AND RowMark = 1")), QStringLiteral("10"));
    EXPECT_EQ(text(QStringLiteral("SELECT AddupTurnNum FROM TBA014 WHERE BlNo = 'JH1' AND RowMark = 2")), QStringLiteral("4"));
}

TEST_P(PlanPickingTest, PlansAreReadPerCompanyUnlessANumberIsTyped)
{
    TTBA014ImportDlg dlg;
    dlg.setDataModule(dm.get());
    dlg.Initialize();
    dlg.Conditions.company->SetValue(QString());
    try {
        dlg.GetWhereParams();
        ADD_FAILURE() << "a query without company ran";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("请选择需要查询的公司！"));
    }
    dlg.Conditions.number->setText(QStringLiteral("JH1"));
    EXPECT_NO_THROW(dlg.GetWhereParams());
}

} // namespace

ORVIA_BOTH_BACKENDS(PickingTest);
ORVIA_BOTH_BACKENDS(PlanPickingTest);

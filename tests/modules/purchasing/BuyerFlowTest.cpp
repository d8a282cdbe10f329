// The demo's purchasing operator finishes his own flow through the forms, with
// his rights and the demo's rows only: an order entered, checked and approved,
// a goods receipt pulled from it and approved at both its levels, an invoice
// made on the receipt's invoice tab, and the verification window showing the
// receipt and its invoice in one settled group.
#include "tests/modules/DemoOperatorFixture.h"
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/input/TAffirmNotion.h"
#include "modules/purchasing/invoices/TTBA004DetailForm.h"
#include "modules/purchasing/invoices/TTBA004Form.h"
#include "modules/purchasing/orders/TTBA001Form.h"
#include "modules/purchasing/verification/TTBA003_3Frm.h"
#include "modules/stock-receipts/receipts/TReceiptBillTabs.h"
#include "modules/stock-receipts/receipts/TTBC001Form.h"
#include "modules/stock-receipts/receipts/TTBC001ImportDlg.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

class BuyerFlowTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        seed::seedDemo(*db);
        logInAs(seed::seeded::OperatorLoginId);
    }
    // Runs the operator's action on the listed bill: whether it was his to run.
    bool run(TvqBaseInputForm& form, const char* action, const QString& no)
    {
        TAction* a = form.Action(QString::fromLatin1(action));
        if (!a || !a->isVisible() || !a->isEnabled()) return false;
        EXPECT_TRUE(form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        boxes.requests.clear();
        boxes.answers = {IDOK, IDYES, IDOK};
        a->Execute();
        return true;
    }
    QString stateOf(const char* table, const QString& no)
    {
        return text(QStringLiteral("SELECT BlProcStateNo FROM %1 WHERE BlNo = '%2'").arg(QString::fromLatin1(table), no));
    }
    // The bill's approval steps run by the operator until it is in effect; the steps he ran.
    QStringList approve(TvqBaseInputForm& form, const char* table, const QString& no)
    {
        QStringList ran;
        for (const char* step : {"actDyCheck", "actDyAudit", "actDyAudit2", "actDyAudit3"}) {
            if (stateOf(table, no) == QStringLiteral("REA")) break;
            form.Query(QStringLiteral("1=1"));
            if (!run(form, step, no)) continue;
            ran << QString::fromLatin1(step);
            EXPECT_EQ(lastBox(), QString()) << step;
        }
        // A bill in an approval flow: each level he approves through "正向审批", agreeing in the opinion window.
        form.runChildDialog = [](TForm& dialog) {
            auto& notion = dynamic_cast<TAffirmNotion&>(dialog);
            notion.NotionEdit()->setPlainText(QStringLiteral("同意"));
            notion.Answer(true);
            return int(mrOk);
        };
        for (int level = 0; level < 4 && stateOf(table, no) != QStringLiteral("REA"); ++level) {
            form.Query(QStringLiteral("1=1"));
            if (!form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(no))) break;
            form.UpdateApprovalDirectionActions();
            TAction* ahead = form.Action(QStringLiteral("VQ_2_actSPAhead"));
            if (!ahead->isVisible() || !ahead->isEnabled()) break;
            boxes.requests.clear();
            boxes.answers = {IDOK, IDYES, IDOK};
            EXPECT_TRUE(ahead->Execute()) << "level " << ahead->Tag() << " is his";
            ran << QString::number(ahead->Tag());
            EXPECT_EQ(lastBox(), QString()) << ahead->text().toStdString();
        }
        form.runChildDialog = nullptr;
        return ran;
    }
};

TEST_P(BuyerFlowTest, ThePurchasingOperatorOrdersReceivesInvoicesAndVerifiesWithHisOwnRights)
{
    // The order: his supplier 山河 (0012) and its office supplies (7) at the supplier's price.
    auto orders = opened<TTBA001Form>("TBA001");
    ASSERT_TRUE(orders);
    ASSERT_TRUE(orders->Action(QStringLiteral("actAppend"))->Execute()) << lastBox().toStdString();
    ASSERT_EQ(orders->GetFormState(), FormStates::Append);
    type(*orders, "ComNo", QStringLiteral("01"));
    type(*orders, "DeptNo", QStringLiteral("030101"));
    type(*orders, "EmpNo", QString::fromLatin1(seed::seeded::OperatorEmpNo));
    type(*orders, "CAUnitNo", QStringLiteral("0012"));
    orders->datasetDetail.Append();
    orders->datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QStringLiteral("7"));
    orders->datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(20));
    orders->datasetDetail.Post();
    boxes.requests.clear();
    ASSERT_TRUE(orders->Action(QStringLiteral("actPost"))->Execute());
    ASSERT_EQ(orders->GetFormState(), FormStates::Browse) << lastBox().toStdString();
    const QString order = text(QStringLiteral("SELECT MAX(BlNo) FROM TBA001 WHERE CAUnitNo = '0012'"));
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(TxSum AS VARCHAR(30)) FROM VBA001 WHERE BlNo = '%1'").arg(order)).toDouble(), 250.0);
    approve(*orders, "TBA001", order);
    ASSERT_EQ(stateOf("TBA001", order), QStringLiteral("REA")) << lastBox().toStdString();

    // The receipt pulled from the order: its open lines come over; he names the depot and saves.
    auto receipts = opened<TTBC001Form>("TBC001");
    ASSERT_TRUE(receipts);
    QStringList offered;
    receipts->runPickDialog = PurchasingTest::asUser<TTBC001ImportDlg>([&](TTBC001ImportDlg& dlg) {
        PurchasingTest::confirmPopup(dlg);
        dlg.ActionQuery->trigger();
        offered = PurchasingTest::listOf(dlg.ImportMaster, {"BlNo"});
        if (!dlg.ImportMaster.Locate(QStringLiteral("BlNo"), Variant(order))) return dlg.btnActionCancel->click();
        dlg.btnActionImport->click();
    });
    ASSERT_TRUE(receipts->AppendFromSource(QStringLiteral("TBA001"))) << offered.join(u',').toStdString() << lastBox().toStdString();
    EXPECT_TRUE(offered.contains(order));
    EXPECT_EQ(PurchasingTest::listOf(receipts->datasetDetail, {"PrdWithinNo", "Num", "ShiftToBN"}), QStringList{QStringLiteral("7/20/") + order});
    if (receipts->datasetMaster.FieldByName(QStringLiteral("DepotNo")).IsNull()) type(*receipts, "DepotNo", QStringLiteral("1"));
    boxes.requests.clear();
    ASSERT_TRUE(receipts->Action(QStringLiteral("actPost"))->Execute());
    ASSERT_EQ(receipts->GetFormState(), FormStates::Browse) << lastBox().toStdString();
    const QString receipt = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC001 WHERE ShiftToBN = '%1'").arg(order));
    ASSERT_TRUE(receipt.startsWith(QStringLiteral("JD"))) << receipt.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT AddupTurnNum FROM TBA002 WHERE BlNo = '%1'").arg(order)).toDouble(), 20.0);
    const QStringList steps = approve(*receipts, "TBC001", receipt);
    EXPECT_GE(steps.size(), 2) << "both approval levels are his: " << steps.join(u',').toStdString();
    ASSERT_EQ(stateOf("TBC001", receipt), QStringLiteral("REA")) << steps.join(u',').toStdString() << lastBox().toStdString();

    // The invoice on the receipt's invoice tab, for all of it.
    receipts->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(receipts->datasetResult.Locate(QStringLiteral("BlNo"), Variant(receipt)));
    TReceiptBillTabs& tabs = receipts->BillTabs();
    ASSERT_TRUE(tabs.Invoices());
    tabs.ShowListed(QStringLiteral("REA"), QStringLiteral("Active"));
    tabs.Invoices()->ShowBillDetail(receipt);
    double invoiced = 0;
    tabs.Invoices()->runInvoiceForm = [&](TTBA004Form& form) {
        invoiced = form.datasetMaster.FieldByName(QStringLiteral("InvSum")).AsFloat();
        type(form, "InvNo", QStringLiteral("No.00099001"));
        type(form, "InvTypeNo", QStringLiteral("01"));
        type(form, "MakeOutDt", Variant(DateTime::fromQDate(BusinessClock::currentDate())));
        boxes.requests.clear();
        EXPECT_TRUE(form.Action(QStringLiteral("actPost"))->Execute());
        EXPECT_EQ(form.GetFormState(), FormStates::Browse) << lastBox().toStdString();
        return 1;
    };
    boxes.requests.clear();
    tabs.InvoiceButton()->click();
    EXPECT_DOUBLE_EQ(invoiced, 250.0) << lastBox().toStdString();
    EXPECT_EQ(tabs.Invoices()->datasetResult.RecordCount(), 1);
    const QString group = text(QStringLiteral("SELECT CAST(InvVerifyNo AS VARCHAR(20)) FROM TBC001 WHERE BlNo = '%1'").arg(receipt));
    ASSERT_FALSE(group.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(InvVerifyNo AS VARCHAR(20)) FROM TBA004 WHERE InvNo = 'No.00099001'")), group);
    const QString invoice = text(QStringLiteral("SELECT BlNo FROM TBA004 WHERE InvNo = 'No.00099001'"));

    // The verification window: his supplier's open group, the receipt and its invoice ticked and verified.
    auto verification = opened<TTBA003_3Frm>("TBA003");
    ASSERT_TRUE(verification);
    // His company chosen in the query, as the window opens on another.
    verification->runQueryDialog = [&](TvqDialog&) {
        verification->QueryCompany()->SetValue(QStringLiteral("01"));
        verification->actQuery->Execute();
        return int(mrOk);
    };
    verification->ActQueryDlg->Execute();
    ASSERT_TRUE(verification->SquareDt.Active());
    ASSERT_TRUE(verification->SquareDt.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("0012"))))
        << verification->GetFilterCondition().toStdString();
    verification->LoadVerifyGroups();
    verification->TickGroup(group, true);
    verification->TickBill(QStringLiteral("TBC001"), receipt, true);
    verification->TickBill(QStringLiteral("TBA004"), invoice, true);
    EXPECT_EQ(verification->TickedSums()->text(), QStringLiteral("勾选合计: 进货:250.00元  发票:250.00元 差额:0.00元"));
    boxes.requests.clear();
    boxes.answers = {IDYES, IDOK};
    verification->SaveVerification();
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(BlStateMark AS VARCHAR(5)) FROM TBA003 WHERE InvVerifyNo = %1").arg(group)), QStringLiteral("1"))
        << lastBox().toStdString();
    // Opened on that group, it shows it settled, with the receipt and its invoice.
    auto settled = opened<TTBA003_3Frm>("TBA003");
    settled->ShowBill(group);
    EXPECT_EQ(settled->Masterdataset.RecordCount(), 1);
    EXPECT_EQ(settled->Masterdataset.FieldByName(QStringLiteral("InvVerifyMarkName")).AsString(), QStringLiteral("已完结"));
    EXPECT_EQ(settled->Detaildataset.RecordCount(), 2) << "the receipt and its invoice";
}

} // namespace

ORVIA_BOTH_BACKENDS(BuyerFlowTest);

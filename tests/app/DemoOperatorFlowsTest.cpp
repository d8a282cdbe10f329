// The demo's sales and stock operators and its cashier finish their own flows
// through the forms, each logged in with his own rights on the data server's
// path, over the demo rows only: the seller enters an order, delivers it,
// invoices the delivery and takes its payment; the stock keeper issues a
// delivery's goods and confirms what he issued; the cashier receives what two
// deliveries are owed, in cash and by bank, and confirms the receipts.
#include "tests/modules/purchasing/PurchasingFixture.h"
#include "tests/modules/DemoOperatorFixture.h"

#include "app/Registration.h"
#include "database/seed/AccountSetSeed.h"
#include "database/seed/DemoFiles.h"
#include "database/schema/DemoCalendar.h"
#include "framework/forms/TBillAttachDialog.h"
#include "framework/forms/TBillRemarkDialog.h"
#include "framework/forms/TObjectSourceFrom.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/cash/query/TTCB001Form.h"
#include "modules/cash/reconciliation/TBankReconciliation.h"
#include "modules/cash/reconciliation/TTCB014Form_2.h"
#include "modules/cash/reconciliation/TTCB014Unit_3Form.h"
#include "modules/cash/receipts/TReceiptEntries.h"
#include "modules/cash/receipts/TTCB001_CashForm.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "modules/cash/tab/TTCB001DetailForm.h"
#include "modules/sales-deliveries/deliveries/TTBC003Form.h"
#include "modules/sales-deliveries/deliveries/TTBC003ImportDlg.h"
#include "modules/sales/invoices/TTBB006Frm.h"
#include "modules/sales/invoices/TTBB006_2NewDialog.h"
#include "modules/sales/orders/TTBB001FormEx.h"
#include "modules/sales/reports/TTBB001_4ReportForm.h"
#include "modules/stock-out/stockout/TTBC015Form.h"
#include "modules/stock-out/stockout/TTBC015ImportDlg.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/GridSelect.h"

#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QApplication>

using namespace orvia;
using namespace orvia::testing;

namespace {

class DemoOperatorFlowsTest : public ProgramPath<DemoOperatorTest> {
protected:
    void SetUp() override
    {
        ProgramPath<DemoOperatorTest>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app::registerAll();
        seed::seedDemo(*db);
    }
    QString column(const char* table, const QString& no, const char* expression)
    {
        return text(QStringLiteral("SELECT %1 FROM %2 WHERE BlNo = '%3'").arg(QLatin1String(expression), QLatin1String(table), no));
    }
    // The seller's sale of five of product 1 at 113.00 to customer 0001: his order entered with "新增" and its
    // delivery pulled from it, both saved in force.
    void deliverANewOrder(QString& orderNo, QString& deliveryNo)
    {
        const QString me = dm->LoginInfo.HandlerNo;

        // The order: 新增, his company, department and customer 0001, one product at its price, saved.
        auto order = opened<modules::sales::TTBB001FormEx>("TBB001");
        ASSERT_TRUE(order);
        ASSERT_TRUE(his(*order, "actAppend"));
        ASSERT_TRUE(order->Action(QStringLiteral("actAppend"))->Execute()) << lastBox().toStdString();
        ASSERT_EQ(order->GetFormState(), FormStates::Append) << lastBox().toStdString();
        for (const auto& [f, v] : {std::pair{"ComNo", "01"}, {"DeptNo", "030102"}, {"CAUnitNo", "0001"}, {"OperationTypeNo", "XS01"}})
            type(*order, f, Variant(QString::fromLatin1(v)));
        type(*order, "EmpNo", me);
        type(*order, "RecManNo", me);
        TDataSet& lines = order->datasetDetail;
        TAction* append = order->Action(QStringLiteral("actAppendDetail"));
        order->AppendDetailUpdate(append);
        ASSERT_TRUE(append->Execute());
        lines.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(Variant(QStringLiteral("1")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return lines.State() == dsBrowse; }, 5000));
        type(lines, "MainNum", Variant(5));
        type(lines, "Price", Variant(Currency::fromInt(113)));
        type(lines, "TxSum", Variant(Currency::fromInt(565)));
        lines.Post();
        ASSERT_EQ(post(*order), QString());
        orderNo = order->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        ASSERT_TRUE(orderNo.startsWith(QStringLiteral("XD"))) << orderNo.toStdString();
        ASSERT_EQ(column("TBB001", orderNo, "BlProcStateNo"), QStringLiteral("REA")) << "the demo's orders are in force as saved";

        // The delivery: 销售订单转入, his order found by its number and its lines taken, the depot chosen, saved.
        auto delivery = opened<modules::sales_deliveries::TTBC003Form>("TBC003");
        ASSERT_TRUE(delivery);
        QStringList offered;
        delivery->runPickDialog = PurchasingTest::asUser<modules::sales_deliveries::TTBC003ImportDlg>(
            [&](modules::sales_deliveries::TTBC003ImportDlg& dlg) {
                dlg.Conditions.number->setText(orderNo);
                PurchasingTest::confirmPopup(dlg);
                dlg.ActionQuery->trigger();
                offered = PurchasingTest::listOf(dlg.ImportMaster, {"BlNo"});
                dlg.ActionSelectAll->trigger();
                dlg.btnActionImport->click();
            });
        ASSERT_TRUE(delivery->AppendFromOrder()) << offered.join(u',').toStdString() << lastBox().toStdString();
        EXPECT_EQ(offered, QStringList{orderNo});
        type(*delivery, "DepotNo", QStringLiteral("1"));
        ASSERT_EQ(post(*delivery), QString());
        deliveryNo = delivery->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        ASSERT_FALSE(deliveryNo.isEmpty());
        EXPECT_EQ(column("TBC003", deliveryNo, "BlProcStateNo"), QStringLiteral("REA"));
        EXPECT_EQ(column("TBB002", orderNo, "CAST(AddupTurnNum AS INT)"), QStringLiteral("5"));
    }
};

TEST_P(DemoOperatorFlowsTest, TheSalesOperatorOrdersDeliversInvoicesAndIsPaidWithHisOwnRights)
{
    logInAs(seed::seeded::SalesOperatorLoginId);
    QString orderNo, deliveryNo;
    ASSERT_NO_FATAL_FAILURE(deliverANewOrder(orderNo, deliveryNo));

    // The invoice: in the verification window his customer's delivery ticked and an unused invoice of the book chosen.
    auto verification = opened<modules::sales::TTBB006Frm>("TBB006");
    ASSERT_TRUE(verification);
    verification->QComNo()->SetValue(QStringLiteral("01"));
    verification->RunQuery();
    ASSERT_TRUE(verification->SquareDt.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("0001")))) << lastBox().toStdString();
    verification->LoadVerifications();
    verification->TickSale(QStringLiteral("TBC003"), deliveryNo, true);
    const Currency owed = Currency::fromInt(565);
    ASSERT_EQ(verification->TickedSalesTotal(), owed);
    int invoiceNo = 0;
    verification->runChoice = [&](modules::sales::TTBB006_2NewDialog& w) {
        w.DataSetUnSel.First();
        if (w.DataSetUnSel.Eof()) return int(mrCancel);
        invoiceNo = w.DataSetUnSel.FieldByName(QStringLiteral("InvNo")).AsInteger();
        w.SelectOne();
        return w.CheckChoice() ? int(mrOk) : int(mrCancel);
    };
    boxes.requests.clear();
    verification->actAppend->Execute();
    ASSERT_NE(invoiceNo, 0) << "the company has an unused invoice; " << lastBox().toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT ReceiveTicktStateName FROM VBC003 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(deliveryNo)),
              QStringLiteral("已开票"))
        << lastBox().toStdString();

    // The payment: "收款" on the delivery's receipts tab, a cash receipt of what is open, saved.
    auto deliveries = opened<modules::sales_deliveries::TTBC003Form>("TBC003");
    deliveries->Query(QStringLiteral("BlNo = '%1'").arg(deliveryNo));
    ASSERT_TRUE(deliveries->datasetResult.Locate(QStringLiteral("BlNo"), Variant(deliveryNo)));
    auto* tab = deliveries->findChild<modules::cash::TTCB001DetailForm*>();
    ASSERT_NE(tab, nullptr);
    tab->runKindDialog = [](TvqDialog& d) {
        d.findChild<QRadioButton*>(QStringLiteral("rbCash"))->setChecked(true);
        return mrOk;
    };
    tab->ShowBillDetail(deliveryNo);
    ASSERT_TRUE(tab->ActGath->isVisible() && tab->ActGath->isEnabled()) << "收款 is his";
    boxes.requests.clear();
    tab->ActGath->Execute();
    modules::cash::TTCB001_CashForm* receipt = tab->ReceiptForm();
    ASSERT_NE(receipt, nullptr) << lastBox().toStdString();
    ASSERT_EQ(receipt->GetFormState(), FormStates::Append) << lastBox().toStdString();
    EXPECT_EQ(receipt->datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).AsCurrency(), owed) << "what is open";
    type(*receipt, "MoneyGathPayTypeNo", QStringLiteral("01")); // 销售收款
    ASSERT_EQ(post(*receipt), QString());
    const QString receiptNo = text(QStringLiteral("SELECT GathBN FROM TCB001 WHERE RelevancyBlNo = '%1'").arg(deliveryNo));
    ASSERT_FALSE(receiptNo.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(PayBN, '') FROM TCC010 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(deliveryNo)),
              receiptNo)
        << "the receivable is settled";
}

TEST_P(DemoOperatorFlowsTest, TheStockOperatorIssuesADeliverysGoodsAndConfirmsThemWithHisOwnRights)
{
    logInAs(seed::seeded::StockOperatorLoginId);
    using modules::stock_out::TTBC015Form;
    using modules::stock_out::TTBC015ImportDlg;

    // 出库单: the deliveries waiting for their goods offered, the first one's lines taken, its kind of issue chosen, saved.
    auto issue = opened<TTBC015Form>("TBC015");
    ASSERT_TRUE(issue);
    ASSERT_TRUE(his(*issue, "actAppend"));
    QStringList waiting;
    QString source;
    // The pick's condition opens on this month; he reaches back a quarter for the demo's deliveries.
    const QDate since = BusinessClock::currentDate().addMonths(-3);
    issue->runImportDialog = [&](TvqDialog& shown) {
        auto& dlg = dynamic_cast<TTBC015ImportDlg&>(shown);
        QTimer asked;
        asked.setInterval(20);
        QObject::connect(&asked, &QTimer::timeout, &dlg, [&dlg, since] {
            TvqDialog* popup = dlg.ConditionPopup();
            if (!popup || QApplication::activeModalWidget() != popup) return;
            dlg.Conditions.from->setDate(since);
            popup->setModalResult(mrOk);
        });
        asked.start();
        dlg.setModalResult(mrNone);
        dlg.show();
        QApplication::processEvents();
        waiting = PurchasingTest::listOf(dlg.ImportMaster, {"BlKindNo", "BlNo"});
        for (dlg.ImportMaster.First(); !dlg.ImportMaster.Eof(); dlg.ImportMaster.Next())
            if (dlg.ImportMaster.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed() == u"TBC003") break;
        if (dlg.ImportMaster.Eof()) {
            dlg.btnActionCancel->click();
        } else {
            source = dlg.ImportMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
            dlg.ActionSelectAll->trigger();
            dlg.btnActionImport->click();
        }
        const int result = dlg.ModalResult();
        dlg.hide();
        return result;
    };
    ASSERT_TRUE(issue->AppendFromPendingLines()) << waiting.join(u',').toStdString() << lastBox().toStdString();
    ASSERT_FALSE(source.isEmpty()) << "a demo delivery waits for its goods: " << waiting.join(u',').toStdString();
    const double pending = scalar(QStringLiteral("SELECT SUM(Num - COALESCE(AddupOutInNum, 0)) FROM TBC004 WHERE BlNo = '%1'").arg(source)).toDouble();
    ASSERT_GT(pending, 0);
    if (issue->datasetMaster.FieldByName(QStringLiteral("OperationTypeNo")).IsNull()) type(*issue, "OperationTypeNo", QStringLiteral("TBC015_1"));
    ASSERT_EQ(post(*issue), QString());
    const QString issued = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC015 WHERE ShiftToBN = '%1'").arg(source));
    ASSERT_TRUE(issued.startsWith(QStringLiteral("CKD"))) << issued.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(Num - COALESCE(AddupOutInNum, 0)) FROM TBC004 WHERE BlNo = '%1'").arg(source)).toDouble(), 0.0)
        << "the delivery's goods are issued";

    // The keeper's confirmation of what he issued, where the demo waits for it.
    issue->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(issue->datasetResult.Locate(QStringLiteral("BlNo"), Variant(issued)));
    if (column("TBC015", issued, "BlProcStateNo") != u"END") {
        // The row's lines come up below the list as it settles on it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return his(*issue, "ActOutInDepotAffirm"); }, 5000)) << "出库确认 is his";
        issue->Marks().Select()->Select(Variant(issued));
        boxes.requests.clear();
        boxes.answers = {IDYES, IDOK};
        const QString answer = issue->AffirmBills(true);
        EXPECT_EQ(answer, QString()) << lastBox().toStdString();
    }
    EXPECT_EQ(column("TBC015", issued, "BlProcStateNo"), QStringLiteral("END")) << lastBox().toStdString();
    EXPECT_EQ(column("TBC015", issued, "AffirmManNo"), dm->LoginInfo.HandlerNo);
}

// The demo's cashier, holding the fund receipts only, takes the money of two
// of a customer's deliveries: in the cash receipt form and then the bank one,
// the customer's open entries show below the new receipt, the delivery's
// ticked makes the amount, the save settles it and "收款确认" puts the
// receipt in force on the account he keeps; "收款查询" finds both.
TEST_P(DemoOperatorFlowsTest, TheCashierReceivesTwoDeliveriesInCashAndByBankConfirmsThemAndFindsThemInTheQuery)
{
    using modules::cash::TReceiptEntries;
    using modules::cash::TTCB001_CashForm;
    logInAs(seed::seeded::SalesOperatorLoginId);
    QString orderNo, firstDelivery, secondDelivery;
    ASSERT_NO_FATAL_FAILURE(deliverANewOrder(orderNo, firstDelivery));
    ASSERT_NO_FATAL_FAILURE(deliverANewOrder(orderNo, secondDelivery));

    logInAs(seed::seeded::CashierLoginId);
    const QString me = dm->LoginInfo.HandlerNo;
    {
        auto orders = opened<modules::sales::TTBB001FormEx>("TBB001");
        EXPECT_TRUE(!orders || !his(*orders, "actAppend")) << "the sales orders are not his";
    }
    const auto receive = [&](TTCB001_CashForm& form, const char* account, const QString& delivery) {
        ASSERT_TRUE(his(form, "actAppend"));
        ASSERT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute()) << lastBox().toStdString();
        ASSERT_EQ(form.GetFormState(), FormStates::Append) << lastBox().toStdString();
        for (const auto& [f, v] : {std::pair{"ComNo", "01"}, {"AccountNo", account}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "0001"}})
            type(form, f, QString::fromLatin1(v));
        TReceiptEntries& entries = *form.Entries();
        ASSERT_TRUE(entries.datasetWL.Locate(QStringLiteral("BlNo"), Variant(delivery))) << "the delivery's entry is open";
        TColumn* check = entries.GridWL()->Columns().FindColumnByField(QStringLiteral("SelectMark"));
        ASSERT_NE(check, nullptr);
        entries.GridWL()->OnCellClick(*check);
        EXPECT_EQ(form.datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).AsCurrency(), Currency::fromInt(565));
        type(form, "MoneyGathPayTypeNo", QStringLiteral("01")); // 销售收款
        ASSERT_EQ(post(form), QString());
    };
    const auto confirm = [&](TTCB001_CashForm& form, const QString& no) {
        form.runConfirmDialog = [&form](TForm&) {
            type(form, "BankSquareNo", QStringLiteral("DEMO-1"));
            form.Action(QStringLiteral("actPost"))->Execute();
            return int(mrOk);
        };
        boxes.requests.clear();
        EXPECT_TRUE(form.ConfirmBillByNumber(no, true)) << lastBox().toStdString();
    };
    struct Way {
        const char* code;
        const char* account;
        QString delivery;
        std::unique_ptr<TTCB001_CashForm> form;
    };
    Way ways[] = {{"TCB001_1", "GSXJ01", firstDelivery, opened<TTCB001_CashForm>("TCB001_1")},
                  {"TCB001_2", "GSYH01", secondDelivery, opened<modules::cash::TTCB001_BankForm>("TCB001_2")}};
    QStringList received;
    for (Way& way : ways) {
        SCOPED_TRACE(way.code);
        TTCB001_CashForm* form = way.form.get();
        ASSERT_TRUE(form);
        ASSERT_NO_FATAL_FAILURE(receive(*form, way.account, way.delivery));
        const QString no = text(QStringLiteral("SELECT GathBN FROM TCB001 WHERE RelevancyBlNo = '%1'").arg(way.delivery));
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(text(QStringLiteral("SELECT BlKindNo || '/' || AccountNo || '/' || RecManNo FROM TCB001 WHERE GathBN = '%1'").arg(no)),
                  QStringLiteral("%1/%2/%3").arg(QLatin1String(way.code), QLatin1String(way.account), me));
        EXPECT_EQ(text(QStringLiteral("SELECT PayBN FROM TCC010 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(way.delivery)), no)
            << "the delivery's entry is settled";
        ASSERT_TRUE(his(*form, "ActOk")) << "收款确认 is his";
        confirm(*form, no);
        EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || AffirmManNo || '/' || BankSquareNo FROM TCB001 WHERE GathBN = '%1'").arg(no)),
                  QStringLiteral("END/%1/DEMO-1").arg(me));
        received << no;
    }

    // "收款查询": his company and the customer, today's receipts.
    auto query = opened<modules::cash::TTCB001Form>("TCB001");
    ASSERT_TRUE(query);
    query->runQueryTemplateDialog = [&](TVQQueryTemplateDlg&) {
        query->QComNo()->SetValue(QStringLiteral("01"));
        query->QCAUnitNo()->SetValue(QStringLiteral("0001"));
        query->DtFrom()->setDate(BusinessClock::currentDate());
        query->DtTo()->setDate(BusinessClock::currentDate());
        query->Action(QStringLiteral("actPost"))->Execute();
        return int(mrOk);
    };
    boxes.requests.clear();
    query->QueryExecute(query->Action(QStringLiteral("actQuery")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return query->GetFormState() != FormStates::QueryInput; }, 30000)) << lastBox().toStdString();
    QStringList found;
    for (query->datasetResult.First(); !query->datasetResult.Eof(); query->datasetResult.Next())
        found << query->datasetResult.FieldByName(QStringLiteral("GathBN")).AsString().trimmed();
    found.sort();
    received.sort();
    EXPECT_EQ(found, received) << lastBox().toStdString();
}

// The demo's first bank month (November on the head office's main account) was reconciled and saved:
// the cashier finds it in the list and opens it with every record and movement matched.
TEST_P(DemoOperatorFlowsTest, TheCashierFindsTheFirstBankMonthReconciledWithEveryRowMatched)
{
    using modules::cash::TTCB014Form_2;
    logInAs(seed::seeded::CashierLoginId);
    const QDate month = QDate(2026, 11, 1).addMonths(schema::DemoCalendar::madeOn(BusinessClock::currentDate()).months());
    auto list = opened<modules::cash::TTCB014Unit_3Form>("TCB014");
    ASSERT_TRUE(list);
    QApplication::processEvents();
    list->TreeView->SetValue(QStringLiteral("01"));
    emit list->TreeView->VQOnChange();
    list->FAccount->SetValue(QStringLiteral("GSYH01"));
    emit list->FAccount->VQOnChange();
    list->FYear->setValue(month.year());
    ASSERT_EQ(list->datasetResult.RecordCount(), 1) << lastBox().toStdString();
    EXPECT_EQ(list->datasetResult.FieldByName(QStringLiteral("YearMonth")).AsString().trimmed(),
              QStringLiteral("%1-%2").arg(month.year()).arg(month.month()));
    int bankMarks = -1, systemMarks = -1, bankRows = -1, systemRows = -1;
    Currency bankClosing;
    list->runReconciliation = [&](TTCB014Form_2& form) {
        form.show();
        form.FMonth->setValue(month.month());
        bankRows = form.Reconciliation().BankRows().RecordCount();
        systemRows = form.Reconciliation().SystemRows().RecordCount();
        bankMarks = int(form.Reconciliation().BankMarks().size());
        systemMarks = int(form.Reconciliation().SystemMarks().size());
        bankClosing = form.Reconciliation().BankFigures().closing;
        form.close();
        return 0;
    };
    list->ActBalance->Execute();
    // The bank's nine records, the second 100.00 among them; the two receipts, the payment, the merged
    // payments' one result and the split one's two pieces (not what they were made of), the withdrawal
    // and the deposit; the unconfirmed payment is not the bank's yet.
    EXPECT_EQ(bankRows, 9) << lastBox().toStdString();
    EXPECT_EQ(systemRows, 8);
    EXPECT_EQ(bankMarks, 9);
    EXPECT_EQ(systemMarks, 8);
    EXPECT_EQ(bankClosing, Currency::fromInt(1030));
}

// The demo's December sales chain carries files and remarks, and its sales
// order report files of its own: the seller finds them in the windows that
// store them, over the data server, and opens a file as it was kept.
TEST_P(DemoOperatorFlowsTest, TheSellerFindsTheDemosFilesAndRemarksInTheirWindows)
{
    logInAs(seed::seeded::SalesOperatorLoginId);
    namespace files = seed::demofiles;
    const schema::DemoCalendar calendar = schema::DemoCalendar::madeOn(BusinessClock::currentDate());
    const QString order = calendar.moved(Variant(files::Order)).toString();
    const QString delivery = calendar.moved(Variant(files::Delivery)).toString();
    const auto listed = [](TTAF310Form& window) {
        QStringList names;
        for (int i = 0; i < window.GridAttach()->count(); ++i) names << window.GridAttach()->item(i)->text();
        return names;
    };
    struct Files {
        const char* kind;
        QString no;
        QStringList names;
    };
    const Files cases[] = {
        {files::OrderKind, order, {QStringLiteral("客户确认函.txt")}},
        {files::OrderKind, QString(), {QStringLiteral("销售订单填写说明.txt")}},
        {files::DeliveryKind, delivery, {QStringLiteral("签收单.csv")}},
    };
    for (const Files& c : cases) {
        TTAF310Form window(dm->DBConn, QString::fromLatin1(c.kind), c.no);
        EXPECT_EQ(listed(window), c.names) << c.kind << " " << c.no.toStdString();
    }
    // A stored file opens as its bytes.
    TTAF310Form window(dm->DBConn, QString::fromLatin1(files::DeliveryKind), delivery);
    QString copyPath;
    window.OpenFile = [&copyPath](const QString& path) { copyPath = path; };
    ASSERT_EQ(window.GridAttach()->count(), 1);
    window.GridAttach()->setCurrentRow(0);
    window.OpenAttachment();
    QFile copy(copyPath);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << copyPath.toStdString();
    EXPECT_EQ(QString::fromUtf8(copy.readAll()), QStringLiteral("商品,数量,签收人\n商品3,2,客户0002\n"));

    // Two remarks on each bill, by the seller and by the stock keeper; one keeps its apostrophes as typed.
    const auto remarks = [this](const char* kind, const QString& no) {
        TBillRemarkFrm dialog(dm->DBConn);
        dialog.ShowRemarks(no, QString::fromLatin1(kind), true, QStringLiteral("单据"));
        QStringList out;
        TADODataSet& rows = dialog.Remarks();
        for (rows.First(); !rows.Eof(); rows.Next())
            out << rows.FieldByName(QStringLiteral("EmpNm")).AsString() + u':' + rows.FieldByName(QStringLiteral("BlMemo")).AsString();
        out.sort();
        return out;
    };
    EXPECT_EQ(remarks(files::OrderKind, order),
              (QStringList{QStringLiteral("仓管员:主仓库存够，可以一次发完。"), QStringLiteral("销售员:客户要求月中前送货。")}));
    EXPECT_EQ(remarks(files::DeliveryKind, delivery),
              (QStringList{QStringLiteral("仓管员:已出库，出库单随货。"), QStringLiteral("销售员:客户要求按'急件'当天送到，已电话确认。")}));

    // The sales order report's attachment window, from the report's own action.
    auto report = opened<modules::sales::TTBB001_4ReportForm>("TBB001_01Report");
    ASSERT_TRUE(report);
    TObjectSourceFrom* objectFiles = nullptr;
    report->RunObjectSourceWindow = [&objectFiles](TObjectSourceFrom& w) {
        objectFiles = &w;
        return 0;
    };
    report->ActOjbectSourceExecute();
    ASSERT_NE(objectFiles, nullptr);
    QStringList names;
    for (objectFiles->Rows.First(); !objectFiles->Rows.Eof(); objectFiles->Rows.Next())
        names << objectFiles->Rows.FieldByName(QStringLiteral("FileName")).AsString();
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("月度销售目标.csv"), QStringLiteral("销售订单统计表说明.txt")}));
}

} // namespace

ORVIA_BOTH_BACKENDS(DemoOperatorFlowsTest);

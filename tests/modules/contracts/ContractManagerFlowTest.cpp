// The demo's contract manager works a sales contract through its windows over
// the data server with his own rights: he registers it with goods lines (its
// sum is theirs), the materials it uses and a receipt plan within that sum,
// receives on an audited plan row, changes its goods through an edition that
// he audits, and delivers against it, and the delivery is listed below the
// contract. The goods lines' checks, a cancelled change and service lines
// follow on a second contract.
#include "tests/modules/DemoOperatorFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "framework/forms/TvqDialog.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/receipts/TTCB001_CashForm.h"
#include "modules/contracts/ContractsModule.h"
#include "modules/contracts/forms/TTBC046_1Form.h"
#include "modules/contracts/forms/TTBC046_3Form.h"
#include "modules/contracts/lines/TContractBillsTab.h"
#include "modules/contracts/lines/TTBC046_BGDialog.h"
#include "modules/contracts/lines/TTBC046_RelateForm.h"
#include "modules/contracts/lines/TTBC048DetailForm.h"
#include "modules/contracts/lines/TTBC048_2DetailForm.h"
#include "modules/contracts/lines/TTBC049DetailForm.h"
#include "modules/contracts/lines/TPlanAuditDialog.h"
#include "modules/contracts/lines/TTBF001_1DetailForm.h"
#include "modules/sales-deliveries/SalesDeliveriesModule.h"
#include "modules/stock-receipts/StockReceiptsModule.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/core/Currency.h"

#include <QApplication>
#include <QDate>
#include <functional>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTabBar>
#include <QTimer>

using namespace orvia;
using namespace orvia::modules::contracts;
using namespace orvia::testing;

namespace {

// Fixture for the long flows through the contract windows. The helpers list a contract, register
// one, enter goods lines and read rows back; the tests replace each modal window with a run...
// hook that does the user's work and returns the dialog's result. Messages are collected in boxes,
// so a test clears boxes.requests before the step it asks lastBox() about.
class ContractManagerFlowTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        // Only the base SetUp returns on its own skip or fatal failure; this one has to check for
        // it before it uses the database.
        if (IsSkipped() || HasFatalFailure()) return;
        // The contract windows open receipts, deliveries and goods receipts that belong to the
        // other modules, so those are registered along with the contracts.
        modules::cash::registerCashModule();
        registerContractsModule();
        modules::sales_deliveries::registerSalesDeliveriesModule();
        modules::stock_receipts::registerStockReceiptsModule();
        seed::seedDemo(*db);
        // Comes after the seeding, since the login and its rights are part of the demo set.
        logInAs(seed::seeded::ContractsOperatorLoginId);
    }
    // The contract listed and its tabs loaded, as after the user chose its row.
    template <class Form>
    void list(Form& form, const QString& no)
    {
        form.Query(QStringLiteral("BlNo = '%1'").arg(no));
        // A failed ASSERT leaves this helper but not the test that called it, which then runs on
        // with the form as it stands.
        ASSERT_TRUE(form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        // The tabs load when the refresh timer fires, and that needs an event loop. The loop below
        // pumps events until the timer has stopped, for at most 2 seconds, and reports nothing if
        // the time runs out.
        form.TimerRefresh()->start();
        QElapsedTimer waited;
        waited.start();
        while (form.TimerRefresh()->isActive() && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // A new sales contract of the goods-line class, saved through the window; its number.
    QString registered(TTBC046_3Form& form, const char* contractNo)
    {
        // Failure gives an empty number here and after the post, so callers must assert that the
        // result is not empty.
        if (!form.Action(QStringLiteral("actAppend"))->Execute()) return {};
        // The first element alone spells out std::pair; it settles the type of the list, and the
        // plain braces after it follow.
        for (const auto& [f, v] : {std::pair{"ContractNo", contractNo}, {"ContractName", "办公家具销售"}, {"ContractClsNo", "XS03"},
                                   {"ContractTypeNo", "01"}, {"ComNo", "01"}, {"ExteriorUnitNo", "0001"}})
            type(form, f, QString::fromUtf8(v));
        if (!post(form).isEmpty()) return {};
        // Finds the new contract by the number typed above, so each call in a test needs a
        // contractNo of its own.
        return text(QStringLiteral("SELECT BlNo FROM TBC046 WHERE ContractNo = '%1'").arg(QString::fromLatin1(contractNo)));
    }
    // The lines entered in the goods tab's edit window and saved: what the save said.
    QString entered(TTBC048DetailForm& goods, const std::function<void(TDataSet&)>& fill)
    {
        QString said;
        // Captures said and fill by reference, so this hook is good for this call alone; set
        // another one before the goods tab's editor is opened again.
        goods.runEditor = [&](TForm&) {
            fill(goods.datasetDetail);
            boxes.requests.clear();
            goods.ActPostExecute();
            said = lastBox();
            // After a refused save the editor is still open. It is cancelled with the question
            // answered in advance, so the next call starts with an empty window.
            if (goods.OpenEditor()) {
                boxes.answers = {IDOK};
                goods.ActCancelExecute();
            }
            return int(mrOk);
        };
        // The hook runs inside Execute(), so said is filled by the time it is returned.
        goods.Action(QStringLiteral("ActNew"))->Execute();
        return said;
    }
    // Each row of the query as its values joined by " | ".
    QStringList rows(const QString& query)
    {
        QStringList out;
        auto read = bills::openRows(dm->DBConn, query);
        for (read->First(); !read->Eof(); read->Next()) {
            QStringList values;
            // Trimmed, so that padding from fixed-width columns cannot make equal values differ.
            for (int i = 0; i < read->FieldCount(); ++i) values << read->Fields(i).AsString().trimmed();
            out << values.join(QStringLiteral(" | "));
        }
        return out;
    }
    // Adds one goods line to the dataset; nothing reaches the table until the editor's
    // ActPostExecute. Price and sum must be valid amounts, as the parsed results are dereferenced
    // unchecked. The sum is the caller's and is not worked out here; it is typed last, so it
    // stands whatever the fields before it filled in.
    static void line(TDataSet& rows, const char* product, int num, const char* price, const char* sum)
    {
        rows.Append();
        type(rows, "PrdWithinNo", QString::fromLatin1(product));
        type(rows, "Num", Variant(double(num)));
        type(rows, "Price", Variant(*Currency::parse(QString::fromLatin1(price))));
        type(rows, "TxSum", Variant(*Currency::parse(QString::fromLatin1(sum))));
        rows.Post();
    }
    // The same for one row of a receipt plan: the fund's name, its sum and the day it is due.
    static void plan(TDataSet& rows, const char* name, const char* sum, const QDate& day)
    {
        rows.Append();
        type(rows, "GathPayFundType", QString::fromUtf8(name));
        type(rows, "Sum", Variant(*Currency::parse(QString::fromLatin1(sum))));
        type(rows, "GathPayFundDt", Variant(DateTime::fromQDate(day)));
        rows.Post();
    }
    // The column is put into the SQL unquoted, so it may also be an expression such as a CAST. The
    // kind is fixed to sales contracts; a purchase contract's number finds nothing here.
    QString contract(const QString& no, const char* column)
    {
        return text(QStringLiteral("SELECT %1 FROM TBC046 WHERE BlKindNo = 'TBC046_3' AND BlNo = '%2'").arg(QLatin1String(column), no));
    }
};

// One contract goes through all the stages, and each stage builds on the rows and sums the one
// before left behind, so they cannot be reordered or run alone. The contract is listed again after
// steps that change it, to bring the tabs up to date.
TEST_P(ContractManagerFlowTest, TheContractManagerRegistersChangesThroughAnAuditedEditionAndSeesTheDeliveryMadeAgainstIt)
{
    auto form = opened<TTBC046_3Form>("TBC046_3");
    ASSERT_TRUE(form);
    ASSERT_TRUE(his(*form, "actAppend"));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute()) << lastBox().toStdString();
    for (const auto& [f, v] : {std::pair{"ContractNo", "XS-2027-100"}, {"ContractName", "办公家具销售"}, {"ContractClsNo", "XS03"},
                               {"ContractTypeNo", "01"}, {"ComNo", "01"}, {"ExteriorUnitNo", "0001"}})
        type(*form, f, QString::fromUtf8(v));
    EXPECT_FALSE(form->MasterControl(QStringLiteral("ContractSum"))->isEnabled()) << "the sum of a contract with goods lines is theirs";
    ASSERT_EQ(post(*form), QString());
    const QString no = text(QStringLiteral("SELECT BlNo FROM TBC046 WHERE ContractNo = 'XS-2027-100'"));
    ASSERT_FALSE(no.isEmpty());
    // No field for this was typed; the number comes from the login.
    EXPECT_EQ(contract(no, "RecManNo"), QStringLiteral("0025"));
    EXPECT_EQ(contract(no, "BlProcStateNo"), QStringLiteral("REA")) << "the demo's contracts take no approval";

    // 销货明细: two lines on the contract nobody approved or changed yet.
    list(*form, no);
    for (const char* page : {"XHMX", "CLMX", "FWSRMX", "SKJH", "XHD", "SKD"})
        EXPECT_TRUE(form->DetailPageCodes().split(u',').contains(QString::fromLatin1(page))) << page << " among the pages the tab rights grant";
    EXPECT_EQ(form->ContractDescrText()->toPlainText(), QString());
    EXPECT_NE(form->PageControl1()->currentWidget(), form->ContractDescrText()->parentWidget()) << "no description: the next page shows";
    TTBC048DetailForm* goods = form->GoodsLines();
    ASSERT_NE(goods, nullptr);
    ASSERT_TRUE(goods->Action(QStringLiteral("ActNew"))->isVisible()) << "his page right";
    // The two lines amount to 1130 + 200 = 1330, which is the contract sum checked below and the
    // limit of the receipt plan later on.
    goods->runEditor = [&](TForm&) {
        line(goods->datasetDetail, "2", 10, "113", "1130");
        line(goods->datasetDetail, "7", 4, "50", "200");
        boxes.requests.clear();
        goods->ActPostExecute();
        EXPECT_EQ(lastBox(), QString());
        return int(mrOk);
    };
    // Cleared outside the hook as well, so the check after Execute() also covers what is said
    // before and after the editor.
    boxes.requests.clear();
    goods->Action(QStringLiteral("ActNew"))->Execute();
    EXPECT_EQ(lastBox(), QString());
    EXPECT_EQ(contract(no, "CAST(ContractSum AS INTEGER)"), QStringLiteral("1330")) << "the server made the sum of the lines";
    // Reads the lowest and highest line number and the tax in one string and keeps five
    // characters, "1-2/1". Of the tax just the first digit is compared, so its decimals do not
    // matter.
    EXPECT_EQ(text(QStringLiteral("SELECT MIN(RowMark) || '-' || MAX(RowMark) || '/' || CAST(SUM(Tax) AS VARCHAR(20)) FROM TBC048 WHERE BlNo = '%1'").arg(no))
                  .left(5),
              QStringLiteral("1-2/1")) << "numbered by the server, with their tax";

    // 材料明细: what the contract uses, numbered after the goods and outside the sum, with its estimated cost.
    TTBC048_2DetailForm* materials = form->MaterialLines();
    ASSERT_NE(materials, nullptr);
    list(*form, no);
    // Product and quantity are all that is typed; the unit and the line number checked below are
    // filled in by the program.
    materials->runEditor = [&](TForm&) {
        materials->datasetDetail.Append();
        type(materials->datasetDetail, "PrdWithinNo", QStringLiteral("7"));
        type(materials->datasetDetail, "Num", Variant(3.0));
        materials->datasetDetail.Post();
        boxes.requests.clear();
        materials->ActPostExecute();
        EXPECT_EQ(lastBox(), QString());
        return int(mrOk);
    };
    materials->Action(QStringLiteral("ActNew"))->Execute();
    ASSERT_EQ(materials->datasetResult.RecordCount(), 1);
    // The cost is set on the line through its own dialog after the line has been saved, not in the
    // editor.
    materials->runCostDialog = [&](TTBC048DetailForm_SetCost&) {
        type(materials->datasetDetail, "FutureCostPrice", Variant(*Currency::parse(QStringLiteral("42.5"))));
        return int(mrOk);
    };
    materials->ActSetFutureCost->Execute();
    EXPECT_EQ(text(QStringLiteral("SELECT RowMark || '/' || MainMeasUnitNo || '/' || CAST(FutureCostPrice * 10 AS INTEGER) FROM TBC048 WHERE BlNo = '%1' "
                                  "AND MaterialMark = 1")
                       .arg(no)),
              QStringLiteral("3/2/425")) << "numbered after the goods, its unit from the product";
    EXPECT_EQ(contract(no, "CAST(ContractSum AS INTEGER)"), QStringLiteral("1330"));

    // 收款计划: the plan may reach the contract's sum, not pass it by a cent.
    TTBF001_1DetailForm* receipts = form->ReceiptPlan();
    ASSERT_NE(receipts, nullptr);
    list(*form, no);
    const QDate day = QDate::currentDate().addMonths(1);
    // 330 + 1000.01 is 1330.01, one cent above the contract's 1330, and is refused. With the
    // second row at 1000 the plan is exactly 1330 and is saved, so the limit itself is allowed.
    receipts->runEditor = [&](TForm&) {
        plan(receipts->datasetDetail, "首付款", "330", day);
        plan(receipts->datasetDetail, "尾款", "1000.01", day.addMonths(1));
        boxes.requests.clear();
        receipts->ActPostExecute();
        EXPECT_TRUE(lastBox().contains(QStringLiteral("不能大于合同金额"))) << lastBox().toStdString();
        // The cursor is still on the row appended last, the 尾款, so that is the row corrected.
        receipts->datasetDetail.Edit();
        type(receipts->datasetDetail, "Sum", Variant(*Currency::parse(QStringLiteral("1000"))));
        receipts->datasetDetail.Post();
        boxes.requests.clear();
        receipts->ActPostExecute();
        EXPECT_EQ(lastBox(), QString());
        return int(mrOk);
    };
    receipts->Action(QStringLiteral("ActNew"))->Execute();
    // Both rows are saved and neither is audited yet.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBF001 WHERE BlNo = '%1' AND PlanState = 1 AND AuditState = 0").arg(no)), 2);
    // The first row audited, its receipt made from it: the row shows what it received.
    list(*form, no);
    ASSERT_TRUE(receipts->datasetResult.Locate(QStringLiteral("GathPayFundType"), Variant(QStringLiteral("首付款"))));
    receipts->runAuditDialog = [](TPlanAuditDialog&) { return int(QDialog::Accepted); };
    boxes.requests.clear();
    receipts->ActAudit->Execute();
    EXPECT_EQ(lastBox(), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT AuditManNo FROM TBF001 WHERE BlNo = '%1' AND GathPayFundType = '首付款'").arg(no)), QStringLiteral("0025"));
    // Located again, so that the receipt is made from this row wherever the audit left the cursor.
    ASSERT_TRUE(receipts->datasetResult.Locate(QStringLiteral("GathPayFundType"), Variant(QStringLiteral("首付款"))));
    receipts->runKindDialog = [](TvqDialog& d) {
        // Chooses the cash receipt by its button, as the user would in the dialog.
        d.findChild<QRadioButton*>(QStringLiteral("rbCash"))->setChecked(true);
        return int(mrOk);
    };
    // Nothing has been received on the row yet, so its full 330 is open; the receipt below starts
    // from this amount.
    EXPECT_EQ(receipts->datasetResult.FieldByName(QStringLiteral("UnGathSum")).AsCurrency(), Currency::fromInt(330));
    // Without the right to enter cash receipts he is told so and sees no empty receipt.
    db->execute(QStringLiteral("UPDATE TAQ001 SET ObjectNo = -ObjectNo WHERE LoginID = %1 AND ObjectNo = 2980 AND HandleNo = '201'")
                    .arg(seed::seeded::ContractsOperatorLoginId));
    // Turning the object number negative takes the right away without losing the row. He logs in
    // again after each such change so that his rights are read anew.
    logInAs(seed::seeded::ContractsOperatorLoginId);
    boxes.requests.clear();
    receipts->ActGath->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("您没有新增收款单的权限！"));
    // The right is checked before the window is made, so a refusal leaves no form behind.
    EXPECT_EQ(receipts->ReceiptForm(), nullptr);
    db->execute(QStringLiteral("UPDATE TAQ001 SET ObjectNo = -ObjectNo WHERE LoginID = %1 AND ObjectNo = -2980").arg(seed::seeded::ContractsOperatorLoginId));
    logInAs(seed::seeded::ContractsOperatorLoginId);
    boxes.requests.clear();
    receipts->ActGath->Execute();
    ASSERT_NE(receipts->ReceiptForm(), nullptr) << lastBox().toStdString();
    EXPECT_EQ(lastBox(), QString());
    EXPECT_EQ(receipts->ReceiptForm()->GetFormState(), FormStates::Append);
    // The amount is brought over from the plan row; the test adds just the date and the payment
    // type before it posts.
    EXPECT_EQ(receipts->ReceiptForm()->datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).AsCurrency(), Currency::fromInt(330));
    type(*receipts->ReceiptForm(), "SquareDt", Variant(DateTime::fromQDate(QDate::currentDate())));
    type(*receipts->ReceiptForm(), "MoneyGathPayTypeNo", QStringLiteral("01"));
    ASSERT_EQ(post(*receipts->ReceiptForm()), QString());
    // Read from the view, which shows what has been received on each plan row.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(GathSum AS INTEGER) FROM VBF001_2 WHERE BlNo = '%1' AND GathPayFundType = '首付款'").arg(no)),
              QStringLiteral("330"));
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(GathSum AS INTEGER) FROM VBF001_2 WHERE BlNo = '%1' AND GathPayFundType = '尾款'").arg(no)),
              QStringLiteral("0")) << "a receipt counts on its own plan row only";

    // From now on the goods change only through a change: the first line grows to 12.
    list(*form, no);
    goods = form->GoodsLines();
    EXPECT_FALSE(goods->Action(QStringLiteral("ActEdit"))->isEnabled());
    ASSERT_TRUE(goods->ActChange->isEnabled());
    goods->runChangeDialog = [&](TTBC046_BGDialog& dialog) {
        // The dialog compares goods lines with goods lines: the material line saved above is not
        // among the two.
        EXPECT_EQ(dialog.OldLines.RecordCount(), 2);
        TADODataSet& lines = *dialog.NewLines();
        EXPECT_TRUE(lines.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("2"))));
        lines.Edit();
        type(lines, "Num", Variant(12.0));
        // 12 pieces at 113 make 1356. With the untouched second line the contract comes to 1356 +
        // 200 = 1556.
        type(lines, "TxSum", Variant(*Currency::parse(QStringLiteral("1356"))));
        lines.Post();
        dialog.EditionExp->setText(QStringLiteral("客户追加两套"));
        dialog.ActPost->Execute();
        return int(mrOk);
    };
    goods->ActChange->Execute();
    EXPECT_EQ(contract(no, "CAST(ContractSum AS INTEGER)"), QStringLiteral("1556"));
    // The first edition holds the reason, who submitted it, and 0 as its audit state; COALESCE
    // lets an unset state count as 0 too.
    EXPECT_EQ(text(QStringLiteral("SELECT EditionSn || '/' || EditionExp || '/' || PutInManNo || '/' || COALESCE(AuditState, 0) FROM TAS097 "
                                  "WHERE BlNo = '%1' AND ParticularTableMark = 'TBC048'")
                       .arg(no)),
              QStringLiteral("1/客户追加两套/0025/0"));
    // The edition stores old values by field name and row. Row 1 must still give 10, the quantity
    // before the change to 12; reading it as a number accepts any count of decimals.
    EXPECT_EQ(text(QStringLiteral("SELECT FieldValue FROM TAS098 WHERE FieldName = 'Num' AND RowNo = 1 AND ImprintNo = (SELECT ImprintNo FROM "
                                  "TAS097 WHERE BlNo = '%1')")
                       .arg(no))
                  .toDouble(),
              10.0)
        << "the edition keeps the line as it was";
    // One tab for the lines before the change and one for the lines now, in that order.
    EXPECT_EQ(goods->EditionTabs()->count(), 2);
    EXPECT_FALSE(goods->ActChange->isEnabled()) << "the next change waits for this one's audit";
    EXPECT_FALSE(goods->ActAppendTBC003->isEnabled());
    ASSERT_TRUE(goods->ActAudit->isEnabled());

    // The earlier tab shows the lines before the change.
    goods->EditionTabs()->setCurrentIndex(0);
    EXPECT_FALSE(goods->ActAudit->isEnabled()) << "an earlier edition is read only";
    // Back to the current lines, because the audit is refused on the earlier tab.
    goods->EditionTabs()->setCurrentIndex(1);

    boxes.requests.clear();
    goods->ActAudit->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("审定成功！"));
    EXPECT_EQ(text(QStringLiteral("SELECT AuditState || '/' || AuditManNo FROM TAS097 WHERE BlNo = '%1'").arg(no)), QStringLiteral("1/0025"));
    // A second audit of the same edition changes nothing and says so.
    boxes.requests.clear();
    // Calls the method directly and not through its action, so it is the method's own check that
    // has to answer.
    goods->AuditChange(true);
    EXPECT_EQ(lastBox(), QStringLiteral("该变更已审定！"));
    // The change in words: why, by whom and when, and its audit.
    const QString info = goods->ChangeInfo(1);
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd");
    // The names and the time of day are left open; the fixed words, the reason and today's date
    // are compared.
    EXPECT_TRUE(info.startsWith(QStringLiteral("变更原因：客户追加两套\n\n提交人：")) && info.contains(QStringLiteral("\n提交时间：") + today))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("\n\n审定状态：已审定\n审定人：")) && info.contains(QStringLiteral("\n审定时间：") + today)) << info.toStdString();
    EXPECT_EQ(goods->ChangeInfo(2), QString()) << "no second change yet";

    // 销货: a delivery of what is not delivered yet, finished in the delivery window.
    ASSERT_TRUE(goods->ActAppendTBC003->isEnabled());
    goods->ActAppendTBC003->Execute();
    TvqBaseInputForm* delivery = goods->DeliveryForm();
    ASSERT_NE(delivery, nullptr);
    // The delivery is filled in but not saved; the Append state shows it is waiting for him to
    // finish it.
    ASSERT_EQ(delivery->GetFormState(), FormStates::Append) << lastBox().toStdString();
    EXPECT_EQ(delivery->datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed(), no);
    // The two goods lines are taken over, the material line is not.
    EXPECT_EQ(delivery->datasetDetail.RecordCount(), 2);
    type(*delivery, "DepotNo", QStringLiteral("1"));
    ASSERT_EQ(post(*delivery), QString());
    list(*form, no);
    TContractBillsTab* deliveries = form->ExecutedBills(QStringLiteral("XHD"));
    ASSERT_NE(deliveries, nullptr);
    EXPECT_EQ(deliveries->datasetResult.RecordCount(), 1) << "the delivery is listed below the contract";
    // The 12 and the 4 pieces are all delivered, so nothing is left open on the goods lines.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(SUM(UnShiftNum) AS INTEGER) FROM VBC048 WHERE BlNo = '%1' AND MaterialMark = 0").arg(no)), QStringLiteral("0"));

    // "取消销货" deletes the delivery through its own form: not without the right to delete deliveries; with it, the
    // delivery's own question is asked and his "no" keeps it.
    const auto deliveryDelete = [&](const char* sign) {
        // ABS finds the right whichever sign it has at the moment, so passing "-1" switches it:
        // the first call takes the right away, the second gives it back.
        db->execute(QStringLiteral("UPDATE TAQ001 SET ObjectNo = %1 * ObjectNo WHERE LoginID = %2 AND ABS(ObjectNo) = %3 AND HandleNo = '204'")
                        .arg(QString::fromLatin1(sign))
                        .arg(seed::seeded::ContractsOperatorLoginId)
                        .arg(seed::seeded::SalesDeliveryObject));
        logInAs(seed::seeded::ContractsOperatorLoginId);
    };
    TAction* cancelDelivery = deliveries->Action(QStringLiteral("ActDelete"));
    ASSERT_TRUE(cancelDelivery->isVisible()) << "his page right";
    EXPECT_EQ(cancelDelivery->text(), QStringLiteral("取消销货"));
    deliveryDelete("-1");
    boxes.requests.clear();
    cancelDelivery->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("您没有删除该单据的权限！"));
    // The same call as above, which now turns the negative object number positive again.
    deliveryDelete("-1");
    boxes.requests.clear();
    boxes.answers = {IDCANCEL};
    cancelDelivery->Execute();
    // Exactly one question: the delivery asks for itself and the contract's tab adds none of its
    // own.
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE ShiftToBN = '%1'").arg(no)), 1);
    EXPECT_EQ(deliveries->datasetResult.RecordCount(), 1);
}


// "进货" on the partly received purchase contract opens a goods receipt of the contract with the lines and
// quantities not received yet, for him to finish in the receipt's window.
TEST_P(ContractManagerFlowTest, APurchaseContractReceivesWhatItsLinesHaveNotReceivedYet)
{
    // A contract of the demo set; the test does not create it and relies on its lines being open
    // in part.
    const QString no = QStringLiteral("CGHT2612010001");
    auto form = opened<TTBC046_1Form>("TBC046_1");
    ASSERT_TRUE(form);
    list(*form, no);
    TTBC048DetailForm* goods = form->GoodsLines();
    ASSERT_NE(goods, nullptr);
    ASSERT_TRUE(goods->ActAppendTBC001->isVisible()) << "his page right";
    EXPECT_FALSE(goods->ActAppendTBC003->isVisible()) << "a purchase contract delivers nothing";
    // The action is enabled even though he lacks the right to enter receipts; the refusal comes
    // when it is executed.
    ASSERT_TRUE(goods->ActAppendTBC001->isEnabled());
    // Not without the right to enter goods receipts.
    boxes.requests.clear();
    goods->ActAppendTBC001->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("您没有新增进货单的权限！"));
    EXPECT_EQ(goods->ReceiptForm(), nullptr);
    // Gives him each handle listed for the receipt object by copying the rows of TAS053. It takes
    // effect with the next login.
    db->execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) SELECT %1, ObjectNo, HandleNo FROM TAS053 WHERE ObjectNo = %2")
                    .arg(seed::seeded::ContractsOperatorLoginId)
                    .arg(seed::seeded::PurchaseReceiptObject));
    logInAs(seed::seeded::ContractsOperatorLoginId);
    boxes.requests.clear();
    goods->ActAppendTBC001->Execute();
    TvqBaseInputForm* receipt = goods->ReceiptForm();
    ASSERT_NE(receipt, nullptr) << lastBox().toStdString();
    ASSERT_EQ(receipt->GetFormState(), FormStates::Append) << lastBox().toStdString();
    // Number and contract number both come over from the contract, so the receipt can be traced
    // back to it.
    EXPECT_EQ(receipt->datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed(), no);
    EXPECT_EQ(receipt->datasetMaster.FieldByName(QStringLiteral("ContractNo")).AsString().trimmed(),
              text(QStringLiteral("SELECT ContractNo FROM TBC046 WHERE BlNo = '%1'").arg(no)));
    // Gathered in the order of the receipt's lines and compared as a list with the open
    // quantities, so a swapped line fails as well as a wrong quantity.
    QStringList taken;
    for (receipt->datasetDetail.First(); !receipt->datasetDetail.Eof(); receipt->datasetDetail.Next())
        taken << QString::number(receipt->datasetDetail.FieldByName(QStringLiteral("Num")).Value().toDoubleOr(0.0));
    QStringList open;
    // Materials and lines already received in full are left out, which is what the receipt has to
    // do too.
    auto lines = bills::openRows(dm->DBConn, QStringLiteral("SELECT UnShiftNum FROM VBC048 WHERE BlNo = '%1' AND COALESCE(MaterialMark, 0) = 0 "
                                                            "AND UnShiftNum > 0 ORDER BY RowNo")
                                                 .arg(no));
    for (lines->First(); !lines->Eof(); lines->Next()) open << QString::number(lines->Fields(0).Value().toDoubleOr(0.0));
    // Without this, two empty lists would be equal and the test would pass on nothing.
    ASSERT_FALSE(open.isEmpty());
    EXPECT_EQ(taken, open) << "what each line has not received";
}

// Works on a contract of its own, first with lines that must be refused, then with good ones. A
// change is made and cancelled, and the lines are compared with a snapshot taken before it; a
// service line comes last.
TEST_P(ContractManagerFlowTest, LinesAreCheckedAsEnteredAndACancelledChangeBringsBackEveryLineAsItWas)
{
    auto form = opened<TTBC046_3Form>("TBC046_3");
    ASSERT_TRUE(form);
    const QString no = registered(*form, "XS-2027-200");
    ASSERT_FALSE(no.isEmpty()) << lastBox().toStdString();
    list(*form, no);
    TTBC048DetailForm* goods = form->GoodsLines();
    // Each case breaks one rule: neither product nor name, a quantity of 0, a price below 0, and a
    // temporary name without a unit. An empty string means the field is not typed at all.
    const struct {
        const char *product, *name, *unit;
        double num;
        const char *price, *said;
    } refused[] = {{"", "", "2", 1, "10", "商品编码和商品临时名称不能同时为空！"},
                   {"2", "", "", 0, "113", "商品数量必须大于0！"},
                   {"2", "", "", 1, "-1", "商品单价不能小于0！"},
                   {"", "定制柜", "", 1, "500", "没有填写"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.said);
        const QString said = entered(*goods, [&](TDataSet& rows) {
            rows.Append();
            if (*c.product) type(rows, "PrdWithinNo", QString::fromLatin1(c.product));
            if (*c.name) type(rows, "PrdName", QString::fromUtf8(c.name));
            if (*c.unit) type(rows, "MainMeasUnitNo", QString::fromLatin1(c.unit));
            type(rows, "Num", Variant(c.num));
            type(rows, "Price", Variant(*Currency::parse(QString::fromLatin1(c.price))));
            // The sum is price times quantity, so the quantity or price under test is the one
            // thing wrong with the line. The quantity is cut to an int here, so cases need whole
            // numbers.
            type(rows, "TxSum", Variant(*Currency::parse(QString::fromLatin1(c.price)) * Currency::fromInt(int(c.num))));
            rows.Post();
        });
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC048 WHERE BlNo = '%1'").arg(no)), 0) << "a refused save writes no line";
    // A product at a price of 0 is a gift the contract may carry; a temporary name needs its unit.
    EXPECT_EQ(entered(*goods,
                      [&](TDataSet& rows) {
                          // 1130 for the product, 0 for the gift and 500 for the temporary name
                          // make the 1630 checked below.
                          line(rows, "2", 10, "113", "1130");
                          line(rows, "7", 1, "0", "0");
                          rows.Append();
                          type(rows, "PrdName", QStringLiteral("定制柜"));
                          type(rows, "MainMeasUnitNo", QStringLiteral("2"));
                          type(rows, "Num", Variant(1.0));
                          type(rows, "Price", Variant(Currency::fromInt(500)));
                          type(rows, "TxSum", Variant(Currency::fromInt(500)));
                          rows.Post();
                      }),
              QString());
    EXPECT_EQ(contract(no, "CAST(ContractSum AS INTEGER)"), QStringLiteral("1630"));
    // Takes a snapshot of the lines in line-number order. The ID stands first so that it can be
    // cut off in the comparison, and a missing product or name shows as "-".
    const auto lines = [&] {
        return rows(QStringLiteral("SELECT ID, RowMark, COALESCE(PrdWithinNo, '-') AS P, COALESCE(PrdName, '-') AS N, CAST(Num AS INTEGER) AS Q, CAST(TxSum AS INTEGER) AS S "
                                   "FROM TBC048 WHERE BlNo = '%1' ORDER BY RowMark")
                        .arg(no));
    };
    const QStringList before = lines();

    // The change: the temporary line grows, the gift goes, a product comes.
    list(*form, no);
    // Touches each kind of change at once: one line altered, one deleted, one added and the first
    // left alone, so the cancel has to undo all of them.
    goods->runChangeDialog = [&](TTBC046_BGDialog& dialog) {
        TADODataSet& rows = *dialog.NewLines();
        EXPECT_TRUE(rows.Locate(QStringLiteral("PrdName"), Variant(QStringLiteral("定制柜"))));
        rows.Edit();
        type(rows, "PrdName", QStringLiteral("定制柜（加高）"));
        type(rows, "Price", Variant(Currency::fromInt(600)));
        type(rows, "TxSum", Variant(Currency::fromInt(600)));
        rows.Post();
        EXPECT_TRUE(rows.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("7"))));
        // A gift is no line of a change: its price must be above 0.
        dialog.ActPost->Execute();
        // The editor took the same gift at 0 without complaint; the check here is stricter. The
        // refusal leaves the dialog usable, and the cursor is still on the gift for the Delete
        // below.
        EXPECT_EQ(lastBox(), QStringLiteral("商品单价必须大于0！"));
        rows.Delete();
        line(rows, "4", 2, "113", "226");
        dialog.EditionExp->setText(QStringLiteral("改型"));
        dialog.ActPost->Execute();
        return int(mrOk);
    };
    goods->ActChange->Execute();
    // 1130 unchanged, 600 for the altered line and 226 for the new one give 1956; the gift took
    // nothing with it.
    EXPECT_EQ(contract(no, "CAST(ContractSum AS INTEGER)"), QStringLiteral("1956"));
    // The gift's number 2 is free after its deletion but is not used again: the new line follows
    // the highest, 3.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC048 WHERE BlNo = '%1' AND PrdWithinNo = '4' AND RowMark = 4").arg(no)), 1)
        << "the new line takes the next line number";

    // Cancelled, the lines are those before the change, the kept ones under their own IDs, and the edition is gone.
    ASSERT_TRUE(goods->ActCancelChange->isEnabled());
    // The answer is laid ready before the action, which asks before it cancels the change.
    boxes.answers = {IDYES};
    goods->ActCancelChange->Execute();
    const QStringList after = lines();
    // Fatal, because the loop and the checks after it index both lists by the same positions.
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        // Leaves out the ID: the deleted gift has to come back with its number, quantity and sum,
        // but is not held to its old ID. The first and third lines, which the change kept, are
        // compared with theirs below.
        const QString kept = before[i].section(QStringLiteral(" | "), 1), back = after[i].section(QStringLiteral(" | "), 1);
        EXPECT_EQ(back, kept);
    }
    EXPECT_EQ(after[0], before[0]) << "a line the change kept keeps its ID";
    EXPECT_EQ(after[2], before[2]) << "the temporary name comes back with its ID";
    EXPECT_EQ(contract(no, "CAST(ContractSum AS INTEGER)"), QStringLiteral("1630"));
    // Both counts must be 0 for the sum to be 0. The second covers the whole table, so it also
    // relies on no other contract having an edition.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS097 WHERE BlNo = '%1'").arg(no)) + count(QStringLiteral("SELECT COUNT(*) FROM TAS098")), 0);
    EXPECT_EQ(goods->EditionTabs()->count(), 1);
    EXPECT_FALSE(goods->EditionTabs()->isVisible());

    // 服务收入明细: a service line adds its amount to the sum; one naming no service is refused.
    list(*form, no);
    TTBC049DetailForm* services = form->ServiceLines();
    ASSERT_NE(services, nullptr);
    QStringList said;
    // The first save names neither a service nor a temporary name and is refused; the same row is
    // then given a service and new amounts and saved.
    services->runEditor = [&](TForm&) {
        TDataSet& rows = services->datasetDetail;
        rows.Append();
        type(rows, "MeasUnitNo", QStringLiteral("1"));
        type(rows, "Num", Variant(1.0));
        type(rows, "Price", Variant(Currency::fromInt(100)));
        type(rows, "TxSum", Variant(Currency::fromInt(100)));
        rows.Post();
        boxes.requests.clear();
        services->ActPostExecute();
        said << lastBox();
        rows.Edit();
        type(rows, "ServiceChargeNo", QStringLiteral("5"));
        type(rows, "Num", Variant(2.0));
        type(rows, "Price", Variant(Currency::fromInt(150)));
        type(rows, "TxSum", Variant(Currency::fromInt(300)));
        rows.Post();
        boxes.requests.clear();
        services->ActPostExecute();
        said << lastBox();
        return int(mrOk);
    };
    services->Action(QStringLiteral("ActNew"))->Execute();
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(said[0].contains(QStringLiteral("服务费编码和服务费临时名称不能同时为空！"))) << said[0].toStdString();
    EXPECT_EQ(said[1], QString());
    // The service's 300 is added to the goods' 1630.
    EXPECT_EQ(contract(no, "CAST(ContractSum AS INTEGER)"), QStringLiteral("1930"));
    // The tax is 16.98, which is 6 % contained in 300 (300 × 6 / 106); multiplied by 100 it
    // compares as a whole number.
    EXPECT_EQ(text(QStringLiteral("SELECT RowMark || '/' || MeasUnitNo || '/' || CAST(Tax * 100 AS INTEGER) FROM TBC049 WHERE BlNo = '%1'").arg(no)),
              QStringLiteral("1/1/1698")) << "the item's unit and tax rate";
}

// A relation is stored on the serving contract, as the kind and number of the sales contract. The
// test relates two, sees that another sales contract is no longer offered them, and releases one.
TEST_P(ContractManagerFlowTest, TheContractsServingASalesContractAreRelatedOnceAndLetGo)
{
    auto form = opened<TTBC046_3Form>("TBC046_3");
    ASSERT_TRUE(form);
    const QString sales = QStringLiteral("HT2612150001");
    list(*form, sales);
    TTBC046_RelateForm* related = form->RelatedContracts();
    ASSERT_NE(related, nullptr);
    ASSERT_TRUE(related->ActRelate->isVisible()) << "his page right";
    ASSERT_TRUE(related->ActRelate->isEnabled());
    // He picks the office lease and the purchase of office supplies among the company's contracts.
    const QStringList picked{QStringLiteral("CGHT2612010001"), QStringLiteral("ZCHT2612050001")};
    // Filled by the hooks through a reference and checked after the action, so it has to be
    // cleared between the two pickers.
    QStringList offered;
    related->runPicker = [&](TTBC046_RelateSelectForm& picker) {
        TDataSet rows;
        // Walks a clone, so that the picker's own dataset keeps its current row while the grid
        // rows are selected.
        rows.Clone(picker.Candidates);
        // Counts along with the clone and serves as the grid's row number, which holds as long as
        // the grid shows the candidates in the dataset's order.
        int row = 0;
        for (rows.First(); !rows.Eof(); rows.Next(), ++row) {
            const QString no = rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
            offered << no;
            if (picked.contains(no)) picker.Grid()->selectRow(row);
        }
        picker.ActionOK->Execute();
        return int(mrOk);
    };
    boxes.requests.clear();
    related->ActRelate->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("关联合同成功！"));
    for (const QString& no : picked) EXPECT_TRUE(offered.contains(no)) << no.toStdString();
    EXPECT_FALSE(offered.contains(sales)) << "only purchase and expense contracts";
    // Counted in the table by kind and number together, so both halves of the link must have been
    // written.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC046 WHERE ShiftToBlKindNo = 'TBC046_3' AND ShiftToBlNo = '%1'").arg(sales)), 2);
    EXPECT_EQ(related->datasetResult.RecordCount(), 2);

    // Related, they are offered to no other sales contract.
    list(*form, QStringLiteral("HT2612150002"));
    offered.clear();
    // This picker just notes what is offered and returns mrCancel, so the second sales contract
    // gets no relation.
    related->runPicker = [&](TTBC046_RelateSelectForm& picker) {
        TDataSet rows;
        rows.Clone(picker.Candidates);
        for (rows.First(); !rows.Eof(); rows.Next()) offered << rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        return int(mrCancel);
    };
    related->ActRelate->Execute();
    for (const QString& no : picked) EXPECT_FALSE(offered.contains(no)) << no.toStdString();

    // Let go, the lease serves none again.
    list(*form, sales);
    // The release works on the current row, so the lease is located first; it is the second of the
    // picked numbers.
    ASSERT_TRUE(related->datasetResult.Locate(QStringLiteral("BlNo"), Variant(picked[1])));
    boxes.answers = {IDOK};
    related->ActCancelRelate->Execute();
    // "-" appears only when the link is NULL; a number left in place would show here.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(ShiftToBlNo, '-') FROM TBC046 WHERE BlNo = '%1'").arg(picked[1])), QStringLiteral("-"));
    // The purchase contract is still related, so the release let go of one contract and not of
    // both.
    EXPECT_EQ(related->datasetResult.RecordCount(), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(ContractManagerFlowTest);

// The demo's cashier pays through the bank with his own rights and the demo's
// rows: he sets the bank link's address, batches the two payments waiting on
// the head office's card account, writes the batch's ".bpt" file, submits the
// batch to the bank stand-in once and reads its states back, imports the
// day's transactions of the account into the bank records (twice: the second
// run adds nothing), names their payee by its account number, gives the
// account its opening, deletes the earliest
// record with the balances run again from the opening,
// and fetches the accounts' balances into the online ledger. The records form
// and the ledger go to build/screens/.
#include "tests/modules/DemoOperatorFixture.h"

#include "database/schema/declarations/BankDeclaration.h"
#include "database/schema/DemoCalendar.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/bank/BankModule.h"
#include "modules/bank/batches/TPayBatchForm.h"
#include "modules/bank/ledger/TTCB033Form.h"
#include "modules/bank/pickers/TPayBillPicker.h"
#include "modules/bank/records/TBankOpeningsDialog.h"
#include "modules/bank/records/TTCB013Form_Bank.h"
#include "modules/bank/records/TTCB013ImportForms.h"
#include "modules/cash/CashModule.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Gbk.h"
#include "platform/net/ServiceThread.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/grid/GridColumns.h"
#include "services/bankcom/BankComService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace orvia;
using namespace orvia::modules::bank;
using namespace orvia::testing;

namespace {

// The cashier confirms the picker's conditions as they stand each time it asks them.
void confirmConditions(orvia::modules::bank::TPayBillPicker& picker)
{
    picker.RunConditionPopup = [](orvia::TvqDialog& popup) {
        popup.findChild<QPushButton*>(QStringLiteral("btnYes"))->click();
        return popup.ModalResult();
    };
}


const QString CardAccount = QStringLiteral("6222020200012345678");
const QString PlainAccount = QStringLiteral("1001234509000012345");

class BankCashierFlowTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::cash::registerCashModule();
        registerBankModule();
        seed::seedDemo(*db);
        logInAs(seed::seeded::CashierLoginId);
        bank->ledger().addAccounts(QStringLiteral("%1,总公司工行结算户,1000000\n%2,总公司工行上海户,250000\n").arg(CardAccount, PlainAccount));
    }
    static TAction* action(TPayBatchForm& form, const char* name) { return form.BatchActions->findAction(QString::fromLatin1(name)); }
    static bool his(const TAction* a) { return a && a->isVisible() && a->isEnabled(); }

    BankComService* bank = nullptr;
    ServiceThread service{[this] {
        auto s = std::make_unique<BankComService>();
        bank = s.get();
        return s;
    }};
};

TEST_P(BankCashierFlowTest, TheCashierBatchesSubmitsImportsTheDayAndFetchesTheBalances)
{
    // The demo's bank link names the stand-in beside the demo; without a host the import is refused.
    EXPECT_EQ(text(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'TCB013_HOST'")), QString::fromLatin1(schema::declarations::DemoBankComHost));
    EXPECT_EQ(text(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'TCB013_PORT'")), QString::number(schema::declarations::DemoBankComPort));
    direct(QStringLiteral("UPDATE TAS007 SET CfgText = '' WHERE CfgNo = 'TCB013_HOST'"));
    // "银行收付管理" → "从工行互联系统导入" → "设置": the service's address as he types it.
    auto records = opened<TTCB013Form_Bank>("TCB013");
    ASSERT_TRUE(records);
    ASSERT_TRUE(his(records->ActImportFromBank));
    QString refusal;
    records->RunImportBank = [&](TTCB013ImportBankForm& d) {
        d.Initialize();
        d.show();
        d.btnImport->click();
        refusal = lastBox();
        d.RunSettings = [&](TTCB013ImportSetForm& s) {
            s.Initialize();
            s.Host->setText(QStringLiteral("127.0.0.1"));
            s.Port->setText(QString::number(service.port()));
            s.btnOK->click();
        };
        d.btnSet->click();
    };
    records->ActImportFromBank->Execute();
    EXPECT_EQ(refusal, QStringLiteral("没有设置服务器IP地址！"));
    EXPECT_EQ(text(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'TCB013_PORT'")), QString::number(service.port()));

    // "批量付款文件管理" → "新增": the two payments waiting on the card account.
    auto batches = opened<TTCB011Form>("TCB011");
    ASSERT_TRUE(batches);
    for (const char* a : {"actAppend", "ActCreatePayFile", "ActPaySubmit"}) EXPECT_TRUE(action(*batches, a)->isVisible()) << a;
    batches->RunPicker = [&](TPayBillPicker& picker) {
        confirmConditions(picker);
        picker.Initialize();
        picker.show();
        picker.FromDt->setDate(QDate(2000, 1, 1));
        picker.Com->setCurrentIndex(picker.Com->findData(QStringLiteral("01")));
        picker.AccountNo->setCurrentIndex(picker.AccountNo->findData(QStringLiteral("GSGH01")));
        EXPECT_EQ(picker.ChosenAccount(), QStringLiteral("GSGH01"));
        picker.Query();
        int found = 0;
        for (int i = 0; i < picker.gridResult->count(); ++i) {
            const QString no = picker.gridResult->item(i)->data(Qt::UserRole).toString();
            if (no == u"YFK2612220001" || no == u"YFK2612220002") {
                picker.gridResult->item(i)->setCheckState(Qt::Checked);
                ++found;
            }
        }
        EXPECT_EQ(found, 2);
        return int(mrOk);
    };
    ASSERT_TRUE(action(*batches, "actAppend")->Execute());
    const QString batch = batches->CurrentBatch();
    ASSERT_FALSE(batch.isEmpty()) << lastBox().toStdString();
    EXPECT_EQ(batches->Details.RecordCount(), 2);

    // "生成支付文件": the payee's card number and its area's place, the total of both.
    QTemporaryDir dir;
    batches->ChooseSavePath = [&](const QString& suggested, const QString&) { return dir.filePath(suggested); };
    ASSERT_TRUE(action(*batches, "ActCreatePayFile")->Execute());
    QFile file(dir.filePath(QStringLiteral("总公司工行结算户(汇款)%1.bpt").arg(batch)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << lastBox().toStdString();
    const QString content = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(content.contains(u"|6222020000000001|")) << content.toStdString();
    EXPECT_TRUE(content.contains(u"|206050|2|")) << content.toStdString();

    // "支付指令提交" once, then only "支付指令查询", which reads the bank's "7".
    boxes.answers = {IDYES};
    ASSERT_TRUE(action(*batches, "ActPaySubmit")->Execute());
    EXPECT_EQ(lastBox(), QStringLiteral("付款成功！"));
    EXPECT_EQ(bank->ledger().balance(CardAccount), 1000000 - 206050);
    EXPECT_FALSE(action(*batches, "ActPaySubmit")->isEnabled());
    ASSERT_TRUE(action(*batches, "ActPayQuery")->Execute());
    EXPECT_EQ(lastBox(), QStringLiteral("刷新状态成功！"));
    EXPECT_EQ(text(QStringLiteral("SELECT MIN(PaymentState) || MAX(PaymentState) FROM TCB012 WHERE BlKindNo = 'TCB011' AND PayBatch = '%1'").arg(batch)),
              QStringLiteral("77"));

    // The demo's expense batch of November: its file pays employee 0003's two payments merged into its payment.
    auto expenses = opened<TTCB011_2Form>("TCB011_2");
    ASSERT_TRUE(expenses);
    expenses->QPayBatch->setText(QStringLiteral("PLBX2611250001"));
    expenses->RefreshBatches(QStringLiteral("PLBX2611250001"));
    ASSERT_EQ(expenses->CurrentBatch(), QStringLiteral("PLBX2611250001"));
    expenses->ChooseSavePath = [&](const QString& suggested, const QString&) { return dir.filePath(suggested); };
    ASSERT_TRUE(action(*expenses, "ActCreatePayFile")->Execute());
    QFile expenseFile(dir.filePath(QStringLiteral("总公司工行结算户(企业财务室)PLBX2611250001.bxt")));
    ASSERT_TRUE(expenseFile.open(QIODevice::ReadOnly)) << lastBox().toStdString();
    const QString expenseContent = fromGbk(expenseFile.readAll());
    for (const char* line : {"|6222020000001003|张伟|50000|报销|十一月差旅费|", "|6222020000001003|张伟|22050|报销|十一月通讯费|"})
        EXPECT_TRUE(expenseContent.contains(QString::fromUtf8(line))) << line << "\n" << expenseContent.toStdString();

    // The day's transactions of the card account into the bank records; a second import adds none.
    records->FCom->SetValue(QStringLiteral("01"));
    emit records->FCom->VQOnChange();
    records->FAccount->SetValue(QStringLiteral("GSGH01"));
    emit records->FAccount->VQOnChange();
    records->RunImportBank = [&](TTCB013ImportBankForm& d) {
        d.Initialize();
        d.show();
        for (int i = 0; i < d.gridResult->count(); ++i)
            if (d.gridResult->item(i)->data(Qt::UserRole).toString() == u"GSGH01") d.gridResult->item(i)->setCheckState(Qt::Checked);
        d.btnImport->click();
        refusal = lastBox();
    };
    for (int run = 0; run < 2; ++run) {
        records->ActImportFromBank->Execute();
        EXPECT_EQ(refusal, QStringLiteral("导入数据成功！")) << run;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB013 WHERE AccountNo = 'GSGH01'")), 2) << run;
    }

    // The demo's Shanghai account: its records already hold the bank's transactions of those days as imported,
    // so an import of the days adds only the one taken away.
    namespace decl = schema::declarations;
    const schema::DemoCalendar calendar(text(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'DemoMonths'")).toInt());
    QDate firstDay, lastDay;
    for (const decl::DemoBankTransaction& t : decl::DemoBankTransactions) {
        const QDateTime when = QDateTime::fromString(calendar.moved(Variant(QString::fromLatin1(t.time))).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        bank->ledger().addTransaction(PlainAccount, QString::fromLatin1(t.drcrf), QString::fromLatin1(t.voucher), t.fen, QString::fromLatin1(t.otherAccounts),
                                      QString::fromUtf8(t.otherName), QString::fromUtf8(t.summary), when);
        if (!firstDay.isValid()) firstDay = when.date();
        lastDay = when.date();
    }
    const QString heldOnThem = QStringLiteral("SELECT COUNT(*) FROM TCB013 WHERE AccountNo = '%1'").arg(QLatin1String(decl::DemoBankTransactionAccount));
    EXPECT_EQ(count(heldOnThem), int(std::size(decl::DemoBankTransactions)));
    direct(QStringLiteral("DELETE FROM TCB013 WHERE BankSquareNo = '%1'").arg(QLatin1String(decl::DemoBankTransactions[2].voucher)));
    records->RunImportBank = [&](TTCB013ImportBankForm& d) {
        d.Initialize();
        d.show();
        d.StartDt->setDate(firstDay);
        d.EndDt->setDate(lastDay);
        for (int i = 0; i < d.gridResult->count(); ++i)
            if (d.gridResult->item(i)->data(Qt::UserRole).toString() == QLatin1String(decl::DemoBankTransactionAccount))
                d.gridResult->item(i)->setCheckState(Qt::Checked);
        d.btnImport->click();
        refusal = lastBox();
    };
    records->ActImportFromBank->Execute();
    EXPECT_EQ(refusal, QStringLiteral("导入数据成功！"));
    EXPECT_EQ(count(heldOnThem), int(std::size(decl::DemoBankTransactions)));
    EXPECT_EQ(count(heldOnThem + QStringLiteral(" AND BankSquareNo = '%1' AND GathPayKindNo = '贷'").arg(QLatin1String(decl::DemoBankTransactions[2].voucher))), 1);

    ASSERT_EQ(records->datasetResult.RecordCount(), 2);
    EXPECT_TRUE(records->TotalsText().contains(u"贷方金额合计:2,060.50")) << records->TotalsText().toStdString();
    EXPECT_EQ(records->FBalance->text(), QStringLiteral("7,939.50"));
    EXPECT_FALSE(saveScreenshot(records.get(), QStringLiteral("bank-records-form")).isEmpty());

    // "匹配结算人": the payee's account number names customer 0001's account.
    ASSERT_TRUE(his(records->ActMatchSquareMan));
    records->ActMatchSquareMan->Execute();
    EXPECT_EQ(text(QStringLiteral("SELECT MIN(SquareManTypeNo || '/' || SquareManNo || '/' || SquareManAccountNo) || ',' || COUNT(*) FROM TCB013 "
                                  "WHERE AccountNo = 'GSGH01'")),
              QStringLiteral("WLDW/0001/WLDW1,2"));

    // "期初维护": the account opened yesterday with 10,000.00 (a day without its balance is refused); the balances follow it.
    const QDate yesterday = BusinessClock::currentDate().addDays(-1);
    records->RunOpenings = [&](TBankOpeningsDialog& d) {
        d.Initialize();
        d.show();
        for (int r = 0; r < d.Openings->rowCount(); ++r)
            if (d.Openings->item(r, 0)->text() == u"GSGH01") {
                d.Openings->item(r, 2)->setText(yesterday.toString(QStringLiteral("yyyy-MM-dd")));
                EXPECT_FALSE(d.Save());
                EXPECT_EQ(lastBox(), QStringLiteral("账户“总公司工行结算户”的期初余额不能为空！"));
                d.Openings->item(r, 3)->setText(QStringLiteral("10,000.00"));
            }
        EXPECT_TRUE(d.Save()) << lastBox().toStdString();
    };
    ASSERT_TRUE(his(records->ActGuideStartData));
    records->ActGuideStartData->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB013 WHERE ComNo = '01' AND GathPayKindNo IS NULL")), 1);
    EXPECT_TRUE(records->TotalsText().contains(u"期初金额:10,000.00")) << records->TotalsText().toStdString();
    EXPECT_EQ(records->FBalance->text(), QStringLiteral("7,939.50"));

    // Deleting the earliest record runs the balance after it again from the opening.
    records->datasetResult.First();
    records->Confirm = [](const QString&) { return true; };
    ASSERT_TRUE(records->ActDelete->Execute());
    ASSERT_EQ(records->datasetResult.RecordCount(), 1);
    EXPECT_EQ(records->datasetResult.FieldByName(QStringLiteral("Balance")).AsCurrency(),
              Currency::fromInt(10000) - records->datasetResult.FieldByName(QStringLiteral("BankSquareSum")).AsCurrency());

    // "网银台账" → "查询余额": both accounts at the bank of kind 1, one company total.
    auto ledger = opened<TTCB033Form>("WYTZ");
    ASSERT_TRUE(ledger);
    ASSERT_TRUE(his(ledger->ActRefreshBalance));
    ledger->QComNo->SetValue(QStringLiteral("01"));
    emit ledger->QComNo->VQOnChange();
    ledger->QBankKind->setCurrentIndex(ledger->QBankKind->findData(QStringLiteral("1")));
    // Of a type neither account has, nothing is shown; of theirs, both.
    ledger->AccountType->setCurrentIndex(ledger->AccountType->findData(QStringLiteral("1")));
    EXPECT_TRUE(ledger->GetShownAccounts().isEmpty());
    ledger->AccountType->setCurrentIndex(ledger->AccountType->findData(QStringLiteral("2")));
    QStringList shown = ledger->GetShownAccounts();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{PlainAccount, CardAccount})) << "the head office's accounts at that bank";
    boxes.answers = {IDYES, IDOK};
    ASSERT_TRUE(ledger->ActRefreshBalance->Execute());
    EXPECT_EQ(lastBox(), QStringLiteral("查询账户余额成功！"));
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(Balance * 100 AS INTEGER) FROM TCB033 WHERE AccountNo = '%1'").arg(CardAccount)),
              QString::number(1000000 - 206050));
    QStringList totals;
    for (ledger->ClientDataSet.First(); !ledger->ClientDataSet.Eof(); ledger->ClientDataSet.Next())
        if (ledger->ClientDataSet.FieldByName(QStringLiteral("Accounts")).AsString().isEmpty())
            totals << ledger->ClientDataSet.FieldByName(QStringLiteral("Balance")).AsCurrency().toString();
    // The Shanghai account holds the demo's payments besides its opening.
    EXPECT_EQ(totals, (QStringList{QStringLiteral("8689"), QStringLiteral("8689")})) << "the bank's subtotal and the company's";
    // The company's name and its bank's stand once over their rows.
    const auto column = [&](const char* field) {
        QStringList cells;
        for (int row = 0; row < ledger->ClientDataSet.RecordCount(); ++row) {
            TCellParams p;
            p.column = ledger->wwDBGrid->Columns().FindColumnByField(QString::fromLatin1(field));
            p.row = row;
            p.text = QStringLiteral("x");
            ledger->wwDBGrid->applyCellParams(p);
            cells << p.text + (p.BottomLine ? QStringLiteral("_") : QString());
        }
        return cells.join(u',');
    };
    EXPECT_EQ(column("ComNm"), QStringLiteral("x,,,_"));
    EXPECT_EQ(column("OpenAccountBankKindName"), QStringLiteral("x,,_,x_"));
    EXPECT_FALSE(saveScreenshot(ledger.get(), QStringLiteral("online-bank-ledger")).isEmpty());
}

} // namespace

ORVIA_BOTH_BACKENDS(BankCashierFlowTest);

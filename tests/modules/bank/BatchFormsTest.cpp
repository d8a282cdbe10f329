// The batch forms from "资金管理": every batch kind's entry opens its form; the
// supplier form lists a batch with its bills, writes its ".bpt" file through
// the save dialog, submits it to the bank stand-in once (then offers only the
// state query) and keeps it from being deleted. The form's picture goes to
// build/screens/.
#include "tests/modules/bank/PayBatchesFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/bank/BankModule.h"
#include "modules/bank/batches/TPayBatchForm.h"
#include "modules/bank/pickers/TMergePayeeDialog.h"
#include "modules/bank/pickers/TPayBillPicker.h"
#include "platform/core/Gbk.h"
#include "platform/db/Field.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridEhLink.h"
#include "platform/ui/Edits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace orvia;
using namespace orvia::modules::bank;
using namespace orvia::testing;

namespace {

// The cashier confirms the picker's conditions as they stand each time it asks them.
void confirmConditions(orvia::modules::bank::TPayBillPicker& picker)
{
    // This hook takes the place of the popup's modal loop: the click on btnYes sets the popup's
    // own result, which is handed back as if a user had closed it. It has to be installed before
    // Initialize() and show(), because opening the picker already asks for the conditions, as the
    // cancelling case further down shows.
    picker.RunConditionPopup = [](orvia::TvqDialog& popup) {
        popup.findChild<QPushButton*>(QStringLiteral("btnYes"))->click();
        return popup.ModalResult();
    };
}


const QString Payer = QStringLiteral("0200001234567890123");
// Used in two ways: typed straight onto a bill, and stored as the number behind account code S1-1.
// The supplier file must therefore hold it twice.
const char* const PayeeAccount = "6222020000000009";

class BatchFormsTest : public BankLinkTest {
protected:
    void SetUp() override
    {
        BankLinkTest::SetUp();
        // A skip or fatal failure in the base SetUp() merely returns from that function, so
        // without this check the lines below would go on with a fixture that may not be set up.
        if (IsSkipped() || HasFatalFailure()) return;
        registerBankModule();
        // The ledger counts in hundredths: 1000000 is 10,000.00, and a batch of 100.50 takes off
        // 10050.
        bank->ledger().addAccount(Payer, QStringLiteral("九公司工行"), 1000000);
        // Bank kind 1 is what lets YH9 pay through the file; the supplier test sets it to 0 for a
        // moment to see the file refused.
        direct(QStringLiteral("UPDATE TAC009 SET Accounts = '%1', OpenAccountBank = '中国工商银行北京分行', OpenAccountBankKindNo = 1 WHERE AccountNo = 'YH9'")
                   .arg(Payer));
        direct(QStringLiteral("INSERT INTO TAC012 (AccountNo, CAUnitNo, OpenAccountBankName, Accounts, OpenAccountBankKindNo, StopUseState) "
                              "VALUES ('S1-1', 'S1', '工商银行', '%1', 1, 1)").arg(PayeeAccount));
    }
    template <class Form>
    std::unique_ptr<Form> opened(const char* code)
    {
        // The plain widget pointer owns the form until its type is confirmed. On a wrong type the
        // function returns null and the widget is destroyed on the way out.
        std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, QString::fromLatin1(code), -1));
        auto* form = qobject_cast<Form*>(widget.get());
        EXPECT_NE(form, nullptr) << code;
        if (!form) return {};
        // Ownership passes to the typed pointer returned below. Releasing only after the cast
        // succeeded keeps exactly one owner at every moment.
        widget.release();
        form->resize(1100, 700);
        form->show();
        return std::unique_ptr<Form>(form);
    }
};

// Takes one batch through its whole life, so the order of the steps matters: the file written
// halfway is still in the temporary folder when the file management is later asked to write over
// it, and the actions' enabled states follow from what was sent before.
TEST_P(BatchFormsTest, TheSupplierFormWritesTheFileSubmitsOnceAndKeepsASubmittedBatch)
{
    const QString catalog = text(QStringLiteral("SELECT CatalogNo FROM TAF226 WHERE CatalogName = '资金管理'"));
    // Comparing the count with 1 catches a missing entry as well as one registered twice.
    for (const char* object : {"3850", "3851", "3852"})
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAF227 WHERE CatalogNo = '%1' AND SysObjectMark = '%2'").arg(catalog, QLatin1String(object))),
                  QStringLiteral("1"))
            << object;
    // The form lives only until the end of this statement; what is tested is that the code opens a
    // form of this class.
    EXPECT_NE(opened<TTCB011_2Form>("TCB011_2"), nullptr);
    EXPECT_NE(opened<TTCB011_2WageForm>("TCB011_2Wage"), nullptr);

    // The three bills differ on purpose: a carries a typed payee account, b has none yet, which
    // first blocks the file, and other is confirmed at once so that the picker shows two of the
    // three. Together a and b make 100.50.
    const BatchBill a = paid("100", "WLDW", "S1", PayeeAccount), b = paid("0.50"), other = paid("3");
    ASSERT_TRUE(confirm(other.no)) << "a paid bill is not offered";
    auto form = opened<TTCB011Form>("TCB011");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->CurrentBatch(), QString());

    // "新增": the picker offers the waiting payments of the days chosen; the two ticked become the batch.
    form->RunPicker = [&](TPayBillPicker& picker) {
        confirmConditions(picker);
        picker.Initialize();
        picker.show();
        EXPECT_EQ(picker.gridResult->count(), 2);
        // Only the company and account with bills waiting are offered; "全选" and "全不选" tick all and none.
        EXPECT_EQ(picker.Com->count(), 1);
        EXPECT_EQ(picker.ChosenAccount(), QStringLiteral("YH9"));
        picker.btnAllSelect->click();
        EXPECT_EQ(picker.Chosen().size(), 2u);
        picker.btnUnAllSelect->click();
        EXPECT_TRUE(picker.Chosen().empty());
        for (int i = 0; i < picker.gridResult->count(); ++i) picker.gridResult->item(i)->setCheckState(Qt::Checked);
        // A day range before today offers nothing; today's whole day is in range.
        picker.ToDt->setDate(BusinessClock::currentDate().addDays(-1));
        // The query goes through the confirmed popup again and rebuilds the list, so the ticks set
        // before it are gone.
        picker.Query();
        EXPECT_EQ(picker.gridResult->count(), 0);
        picker.ToDt->setDate(BusinessClock::currentDate());
        picker.Query();
        // The ticks are set anew on the rebuilt rows; without them the form would get no bills for
        // the batch.
        for (int i = 0; i < picker.gridResult->count(); ++i) picker.gridResult->item(i)->setCheckState(Qt::Checked);
        // The result is returned without going through Accept(), so the form works from the ticks
        // as they stand.
        return int(mrOk);
    };
    // Execute() runs the whole path: the action calls RunPicker, and on mrOk the form saves the
    // ticked bills as a batch and makes it the current one.
    ASSERT_TRUE(form->BatchActions->findAction(QStringLiteral("actAppend"))->Execute());
    const QString batch = form->CurrentBatch();
    // On failure the first message box tells why. value(0) gives an empty request when no box was
    // shown, so building this message cannot itself go out of range.
    ASSERT_FALSE(batch.isEmpty()) << boxes.requests.value(0).text.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCB012 WHERE BlKindNo = 'TCB011' AND PayBatch = '%1'").arg(batch)), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("SELECT AccountNo FROM TCB011 WHERE PayBatch = '%1'").arg(batch)), QStringLiteral("YH9"));
    EXPECT_EQ(form->Details.RecordCount(), 2);
    // The bills' count and sum under them; a bill number opens its bill.
    EXPECT_EQ(form->DetailCount->text(), QStringLiteral("付款明细记录: 2 条"));
    TColumn* sum = form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("SquareSum"));
    ASSERT_NE(sum, nullptr);
    // Thousands separators are taken out so that the comparison rests on the digits alone: 100 +
    // 0.50 gives 100.50.
    EXPECT_EQ(form->DetailGrid()->FooterText(*sum).remove(u','), QStringLiteral("100.50"));
    // From here on this list hides the fixture's opened<>() template, so that name can no longer
    // be used unqualified to open a form in this test.
    QStringList opened;
    // Records the kind and number that would be opened instead of showing the bill's form.
    form->OpenDetailBill = [&](const QString& kind, const QString& no) { opened << kind + u':' + no; };
    form->Details.First();
    TColumn* no = form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("PayBN"));
    ASSERT_NE(no, nullptr);
    form->DetailLinks()->OnLinkClick(0, 0, *no);
    EXPECT_EQ(opened, QStringList{QStringLiteral("TCB002_2:") + form->Details.FieldByName(QStringLiteral("PayBN")).AsString().trimmed()});
    // The batches' conditions: a batch number alone, else the days of the batch.
    struct Condition {
        const char* batchNo;
        int daysBack; // the last day chosen, before today; -1: none
        int batches;
    };
    // The batch was made today. With yesterday as last day it drops out, with today it is listed,
    // an unknown number finds nothing, and with neither number nor last day it is listed again.
    for (const Condition& c : {Condition{"", 1, 0}, Condition{"", 0, 1}, Condition{"nobatch", -1, 0}, Condition{"", -1, 1}}) {
        form->QPayBatch->setText(QString::fromLatin1(c.batchNo));
        // The date box's minimum stands for "no last day": the last case still finds the batch
        // with it.
        if (c.daysBack < 0) form->qDateTo->setDate(form->qDateTo->minimumDate());
        else form->qDateTo->setDate(BusinessClock::currentDate().addDays(-c.daysBack));
        form->RefreshBatches();
        EXPECT_EQ(form->Batches.RecordCount(), c.batches) << c.batchNo << " " << c.daysBack;
    }
    // The last day is set to yesterday, which alone hid the batch in the first case above. Finding
    // it now shows that a given number overrides the days.
    form->QPayBatch->setText(batch);
    form->qDateTo->setDate(BusinessClock::currentDate().addDays(-1));
    form->RefreshBatches();
    EXPECT_EQ(form->Batches.RecordCount(), 1) << "the batch number alone";
    form->QPayBatch->clear();
    form->qDateTo->setDate(form->qDateTo->minimumDate());
    form->RefreshBatches(batch);
    TAction* submit = form->BatchActions->findAction(QStringLiteral("ActPaySubmit"));
    TAction* query = form->BatchActions->findAction(QStringLiteral("ActPayQuery"));
    TAction* remove = form->BatchActions->findAction(QStringLiteral("actDelete"));
    // Not yet sent, the batch can be submitted but has no state to ask for. Both flags turn round
    // after the submission below.
    EXPECT_TRUE(submit->isEnabled());
    EXPECT_FALSE(query->isEnabled());

    QTemporaryDir dir;
    QString proposed;
    // Notes the proposed name and answers with a path in the temporary folder. When the file is
    // refused this is not called, so proposed stays empty.
    form->ChooseSavePath = [&](const QString& suggested, const QString&) {
        proposed = suggested;
        return dir.filePath(suggested);
    };
    // A payee account of no known bank keeps the file from being written; the paying account at another bank too.
    ASSERT_TRUE(form->BatchActions->findAction(QStringLiteral("ActCreatePayFile"))->Execute());
    // Still empty, which shows that the payees are checked before the user is asked for a path.
    EXPECT_TRUE(proposed.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("有收款账户未设置银行种类，\r\n不能生成支付文件。"));
    // Bill b now names its payee account by code. S1-1 has bank kind 1 and the number
    // PayeeAccount, so both bills pass the payee check and the next refusal can come only from the
    // paying account.
    direct(QStringLiteral("UPDATE TCB002 SET SquareManAccountNo = 'S1-1' WHERE PayBN = '%1'").arg(b.no));
    direct(QStringLiteral("UPDATE TAC009 SET OpenAccountBankKindNo = 0 WHERE AccountNo = 'YH9'"));
    ASSERT_TRUE(form->BatchActions->findAction(QStringLiteral("ActCreatePayFile"))->Execute());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("付款账户不是工商银行账户，\r\n不能生成支付文件。"));
    // With the payer's bank kind back at 1, the third attempt gets as far as the save dialog.
    direct(QStringLiteral("UPDATE TAC009 SET OpenAccountBankKindNo = 1 WHERE AccountNo = 'YH9'"));
    ASSERT_TRUE(form->BatchActions->findAction(QStringLiteral("ActCreatePayFile"))->Execute());
    EXPECT_EQ(proposed, QStringLiteral("九公司工行(汇款)%1.bpt").arg(batch));
    QFile file(dir.filePath(proposed));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << boxes.requests.value(0).text.toStdString();
    const QByteArray bytes = file.readAll();
    // The file's total is in hundredths: 100.00 + 0.50 = 100.50 is written as 10050, followed by
    // the number of payments, 2.
    EXPECT_TRUE(bytes.contains("|1|10050|2|\r\n")) << bytes.toStdString();
    EXPECT_EQ(bytes.count(PayeeAccount), 2) << "the payee's number, typed or by its account's code";
    // The closing row of 81 asterisks must be the very last bytes; even a line break after it
    // would fail here.
    EXPECT_TRUE(bytes.endsWith(QByteArray(81, '*')));

    // "支付指令提交" asks first; No sends nothing.
    boxes.answers = {IDNO};
    // Execute() returns true even when the user answers No, as it tells that the action ran. The
    // unchanged balance is what proves that nothing was sent.
    ASSERT_TRUE(submit->Execute());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("您确定要使用网银支付当前选中记录吗？"));
    EXPECT_EQ(bank->ledger().balance(Payer), 1000000);
    boxes.answers = {IDYES};
    ASSERT_TRUE(submit->Execute());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("付款成功！"));
    // Leaves 989950, so the batch was booked in full and once.
    EXPECT_EQ(bank->ledger().balance(Payer), 1000000 - 10050);
    EXPECT_FALSE(submit->isEnabled()) << "sent once";
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(query->isEnabled());
    ASSERT_TRUE(query->Execute());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("刷新状态成功！"));
    // The query refreshed the details, so the cursor is put on a known row before its state is
    // read.
    form->Details.First();
    EXPECT_EQ(form->Details.FieldByName(QStringLiteral("PaymentState")).AsString(), QStringLiteral("7"));
    // Paid in full, there is nothing left to ask the bank.
    ASSERT_TRUE(query->Execute());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("没有可刷新的付款明细记录！"));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("supplier-batch-form")).isEmpty());

    // "文件管理" opens the file management of the supplier batches.
    ASSERT_TRUE(form->BatchActions->findAction(QStringLiteral("ActFileManage"))->Execute());
    // Asserted before the dereference below, since a missing window would otherwise crash the test
    // instead of failing it.
    ASSERT_FALSE(form->Manage.isNull());
    EXPECT_EQ(form->Manage->CurrentBatch(), batch);
    EXPECT_EQ(form->Manage->Batches.RecordCount(), 1);
    TTCB011Form_CreatePayFileManage& manage = *form->Manage;
    EXPECT_EQ(manage.Totals->text(), QStringLiteral("记录数：2    合计金额：100.50"));

    // A batch whose file was never written shows under "未生成"; written over a file of the same name only when the user
    // says so (else he chooses again), it notes the file's time and shows under "已生成".
    direct(QStringLiteral("UPDATE TCB011 SET PBatchFileTime = NULL WHERE BlKindNo = 'TCB011' AND PayBatch = '%1'").arg(batch));
    struct Shown {
        QRadioButton* button;
        int batches;
    };
    // Clicking a radio button has to refill the list by itself; no refresh is called here.
    const auto listed = [&](std::initializer_list<Shown> cases) {
        for (const Shown& c : cases) {
            c.button->click();
            EXPECT_EQ(manage.Batches.RecordCount(), c.batches) << c.button->text().toStdString();
        }
    };
    // The file written earlier had left its time on the batch. With PBatchFileTime cleared, the
    // batch moves to the unwritten ones although the file itself still exists.
    listed({{manage.NotWritten, 1}, {manage.Written, 0}, {manage.AllBatches, 1}});
    QStringList chosen;
    // The first answer is the file that already exists, to bring up the question about
    // overwriting; each later answer is a free name. The name is appended before the test, so
    // size() is 1 during the first call.
    manage.ChooseSavePath = [&](const QString& suggested, const QString&) {
        chosen << suggested;
        return chosen.size() == 1 ? dir.filePath(proposed) : dir.filePath(QStringLiteral("again.bpt"));
    };
    // The number of boxes so far is also the index of the next one, which must be the overwrite
    // question.
    const qsizetype before = boxes.requests.size();
    boxes.answers = {IDNO};
    ASSERT_TRUE(manage.BatchActions->findAction(QStringLiteral("ActCreatePayFile"))->Execute());
    EXPECT_EQ(chosen, (QStringList{proposed, proposed})) << "No: the save dialog again, with the name it proposed";
    ASSERT_GT(boxes.requests.size(), before);
    EXPECT_EQ(boxes.requests[before].text, QStringLiteral("该文件夹已经存在同名的文件，是否要覆盖？"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("again.bpt"))));
    // Writing the file must not lose the user's place: the same batch is still the current one.
    EXPECT_EQ(manage.CurrentBatch(), batch);
    // The reverse of the counts above, as the new file has set the batch's file time again.
    listed({{manage.NotWritten, 0}, {manage.Written, 1}});
}

// Follows two employee payments from the picker through the merge into one payment for an outside
// unit, then into a file that still pays each of them separately. A second run of the picker
// relies on the batch saved by the first, whose payee it proposes.
TEST_P(BatchFormsTest, TheExpenseFormMergesThePickedBillsForThePayeeChosen)
{
    // The expense form offers the employees' payments only.
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('Y9', 'Y9', '报销员工', 1)"));
    // Y8 gets no bill at all, so narrowing the picker to this payee must empty the list.
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('Y8', 'Y8', '另一员工', 1)"));
    direct(QStringLiteral("INSERT INTO TAC013 (AccountNo, EmpNo, OpenAccountUnitName, Accounts, StopUseState, OpenAccountBankKindNo, AccountType) "
                          "VALUES ('YGY9', 'Y9', '工商银行', '6222020000000009', 1, 1, 1)"));
    // A supplier's payment, there to be left out: the picker must count two bills, not three.
    paid("7");
    // Only a has a payee account. The missing one on b makes the first Accept() fail.
    const BatchBill a = paid("100", "YG", "Y9", "YGY9"), b = paid("200.50", "YG", "Y9");
    auto form = opened<TTCB011_2Form>("TCB011_2");
    QString predicted;
    ASSERT_NE(form, nullptr);
    form->RunPicker = [&](TPayBillPicker& picker) {
        confirmConditions(picker);
        picker.Initialize();
        picker.show();
        EXPECT_EQ(picker.gridResult->count(), 2);
        // Only the company and account with bills waiting are offered; the payee and the maker narrow them; CheckAll ticks all.
        EXPECT_EQ(picker.Com->count(), 1);
        EXPECT_EQ(picker.ChosenAccount(), QStringLiteral("YH9"));
        struct Case {
            const char *payee, *maker;
            int bills;
        };
        // Y9 is the payee of both bills but the maker of neither, which tells the two filters
        // apart: 2 bills for the one, 0 for the other. Empty values lift both.
        for (const Case& c : {Case{"Y8", "", 0}, Case{"Y9", "", 2}, Case{"", "Y9", 0}, Case{"", "", 2}}) {
            picker.QSquareManNo->SetValue(QString::fromLatin1(c.payee));
            picker.RecMan->SetValue(QString::fromLatin1(c.maker));
            picker.Query();
            EXPECT_EQ(picker.gridResult->count(), c.bills) << c.payee << "/" << c.maker;
        }
        picker.CheckAll->click();
        EXPECT_EQ(picker.Chosen().size(), 2u);
        // Paid from the bank of the files, each payee's bank must be known.
        EXPECT_FALSE(picker.Accept());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("勾选记录中存在未设置收款账户银行种类，\r\n不能导出文件。"));
        direct(QStringLiteral("UPDATE TCB002 SET SquareManAccountNo = 'YGY9' WHERE PayBN = '%1'").arg(b.no));
        // The account was changed in the database behind the open picker, so the list is read
        // again and its fresh rows are ticked again.
        picker.Query();
        picker.CheckAll->click();
        // "确定" asks for the outside unit the two are merged into one payment to, with its amount.
        int asked = 0;
        // Stands in for the dialog's modal loop. The first OK has no payee and is turned down with
        // a message; the second, with S1 set, closes the dialog and gives the result returned
        // here.
        picker.RunMergeDialog = [&](TMergePayeeDialog& dialog) {
            ++asked;
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("选择合并结算人"));
            EXPECT_EQ(dialog.FSum->text(), QStringLiteral("300.50")) << "the merged payment's amount";
            EXPECT_EQ(dialog.Payee(), QString()) << "no expense batch yet to propose a payee";
            dialog.btnOK->click();
            EXPECT_EQ(boxes.requests.last().text, QStringLiteral("未选择结算人"));
            dialog.FSquareManNo->SetValue(QStringLiteral("S1"));
            dialog.btnOK->click();
            return dialog.ModalResult();
        };
        // The button leads through the picker's checks to RunMergeDialog; asked counts that the
        // dialog came up exactly once.
        picker.btnOK->click();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(picker.ModalResult(), int(mrOk));
        EXPECT_EQ(picker.MergePayee(), QStringLiteral("S1"));
        // Copied out while the picker is at hand, to be compared with the number of the batch once
        // it is saved.
        predicted = picker.NextBatchNo;
        return int(mrOk);
    };
    ASSERT_TRUE(form->BatchActions->findAction(QStringLiteral("actAppend"))->Execute());
    ASSERT_FALSE(form->CurrentBatch().isEmpty()) << boxes.requests.value(0).text.toStdString();
    EXPECT_EQ(form->CurrentBatch(), predicted) << "the picker foretold the batch's number";
    // Its lines are the two payments merged into its one payment, each opening from its number.
    ASSERT_EQ(form->Details.RecordCount(), 2) << "the payments merged";
    EXPECT_EQ(form->DetailGrid()->FooterText(*form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("SquareSum"))).remove(u','),
              QStringLiteral("300.50"));
    form->Details.First();
    // In these lines PayBN is the merged payment, the same for the whole batch, while OriBlNo
    // names the employee's payment the line came from.
    const QString merged = form->Details.FieldByName(QStringLiteral("PayBN")).AsString().trimmed();
    EXPECT_EQ(text(QStringLiteral("SELECT SquareSum FROM TCB002 WHERE PayBN = '%1'").arg(merged)), QStringLiteral("300.5")) << "the merged payment";
    QStringList openedBills;
    form->OpenDetailBill = [&](const QString& kind, const QString& no) { openedBills << kind + u':' + no; };
    TColumn* source = form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("OriBlNo"));
    ASSERT_NE(source, nullptr);
    form->DetailLinks()->OnLinkClick(0, 0, *source);
    EXPECT_EQ(openedBills, QStringList{QStringLiteral("TCB002_2:") + form->Details.FieldByName(QStringLiteral("OriBlNo")).AsString().trimmed()});
    // Either bill may come first, as the order of the lines is not what is tested.
    EXPECT_TRUE(QStringList({a.no, b.no}).contains(form->Details.FieldByName(QStringLiteral("OriBlNo")).AsString().trimmed()));
    // Emptied so that the next comparison sees just the click on the batch list.
    openedBills.clear();
    // The batch list names that payment, which opens from its number, and what it comes to.
    EXPECT_EQ(form->Batches.FieldByName(QStringLiteral("PayBN")).AsString().trimmed(), merged);
    EXPECT_EQ(form->Batches.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), *Currency::parse(QStringLiteral("300.50")));
    TColumn* payment = form->BatchGrid()->Columns().FindColumnByField(QStringLiteral("PayBN"));
    ASSERT_NE(payment, nullptr);
    ASSERT_NE(form->BatchLinks(), nullptr);
    form->BatchLinks()->OnLinkClick(0, 0, *payment);
    EXPECT_EQ(openedBills, QStringList{QStringLiteral("TCB002_2:") + merged});
    // Both source payments must be ended by the merge, since the merged payment now stands for
    // their money.
    for (const BatchBill& child : {a, b})
        EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TCB002 WHERE PayBN = '%1'").arg(child.no)), QStringLiteral("END"));

    // Its file pays the employees' payments merged, each to the employee's account, as expenses.
    QTemporaryDir dir;
    QString proposed;
    form->ChooseSavePath = [&](const QString& suggested, const QString&) {
        proposed = suggested;
        return dir.filePath(suggested);
    };
    ASSERT_TRUE(form->BatchActions->findAction(QStringLiteral("ActCreatePayFile"))->Execute());
    // Stops here when no file was proposed, showing the last message box, which then holds the
    // reason.
    ASSERT_TRUE(proposed.endsWith(u".bxt")) << boxes.requests.last().text.toStdString();
    QFile file(dir.filePath(proposed));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is in GBK, so it is decoded before the Chinese names and remarks are compared.
    const QString written = fromGbk(file.readAll());
    // The heading carries today's date, the total in hundredths and the number of lines: 100 +
    // 200.50 = 300.50 becomes 30050, on 2 lines.
    EXPECT_TRUE(written.startsWith(QStringLiteral("RMB|%1|1|30050|2|").arg(BusinessClock::currentDate().toString(QStringLiteral("yyyyMMdd")))))
        << written.toStdString();
    // One line for each source payment, not one for the merged payment: 10000 + 20050 = 30050, the
    // total in the heading. Both go to the same account because bill b was given YGY9 as well.
    for (const char* line : {"|6222020000000009|报销员工|10000|报销|", "|6222020000000009|报销员工|20050|报销|"})
        EXPECT_TRUE(written.contains(QString::fromUtf8(line))) << line << "\n" << written.toStdString();

    // The next batch proposes that payee; "确定" without a bill ticked, or with the payee taken away, keeps the picker open.
    paid("20", "YG", "Y9", "YGY9");
    form->RunPicker = [&](TPayBillPicker& picker) {
        confirmConditions(picker);
        picker.Initialize();
        picker.show();
        EXPECT_FALSE(picker.Accept());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("未选择付款记录"));
        picker.gridResult->item(0)->setCheckState(Qt::Checked);
        QString proposedPayee;
        picker.RunMergeDialog = [&](TMergePayeeDialog& dialog) {
            // Read before the dialog is cancelled, as this is the value it opened with.
            proposedPayee = dialog.Payee();
            dialog.btnCancel()->click();
            return dialog.ModalResult();
        };
        EXPECT_FALSE(picker.Accept()) << "cancelled payee choice keeps the picker open";
        EXPECT_EQ(proposedPayee, QStringLiteral("S1"));
        return int(mrCancel);
    };
    // The action counts as executed although the picker was cancelled and made no batch.
    ASSERT_TRUE(form->BatchActions->findAction(QStringLiteral("actAppend"))->Execute());
}

// Runs the picker three times on one form. The first two runs need a database without waiting
// bills, so the bills are created only before the third.
TEST_P(BatchFormsTest, TheSupplierPickerNarrowsByKindAndRefusesWhatItCannotQuery)
{
    auto form = opened<TTCB011Form>("TCB011");
    ASSERT_NE(form, nullptr);
    // With no bill waiting there is no company to choose: the query is refused.
    form->RunPicker = [&](TPayBillPicker& picker) {
        confirmConditions(picker);
        picker.Initialize();
        picker.show();
        EXPECT_EQ(picker.ConditionPopup->windowTitle(), QStringLiteral("银行付款查询"));
        EXPECT_EQ(picker.Com->count(), 0);
        EXPECT_FALSE(picker.Query());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请选择公司！"));
        return int(mrCancel);
    };
    ASSERT_TRUE(form->BatchActions->findAction(QStringLiteral("actAppend"))->Execute());
    // The conditions cancelled as the picker opens cancel the picker.
    form->RunPicker = [&](TPayBillPicker& picker) {
        // confirmConditions() is left out here, since this hook must be the one that answers while
        // the picker opens.
        picker.RunConditionPopup = [](TvqDialog& popup) {
            popup.findChild<QPushButton*>(QStringLiteral("btnNo"))->click();
            return popup.ModalResult();
        };
        picker.Initialize();
        picker.show();
        // Lets the event loop run for a moment, so that a cancel delivered through it after show()
        // has taken effect before the result is read.
        QTest::qWait(20);
        EXPECT_EQ(picker.ModalResult(), int(mrCancel));
        return picker.ModalResult();
    };
    ASSERT_TRUE(form->BatchActions->findAction(QStringLiteral("actAppend"))->Execute());
    paid("100");
    paid("20");
    form->RunPicker = [&](TPayBillPicker& picker) {
        confirmConditions(picker);
        picker.Initialize();
        picker.show();
        struct Case {
            const char* kind;
            int bills;
        };
        // Both bills are of kind TCB002_2, so the other kind finds none and the empty kind, which
        // sets no limit, finds both. Ending on 2 matters: the refusals below check that this list
        // is kept.
        for (const Case& c : {Case{"TCB007_2", 0}, Case{"TCB002_2", 2}, Case{"", 2}}) {
            // The entry is looked up by its stored code, not by the text shown. An unknown code
            // would give index -1 and leave the box without a choice.
            picker.QBlKindNo->setCurrentIndex(picker.QBlKindNo->findData(QString::fromLatin1(c.kind)));
            EXPECT_TRUE(picker.Query());
            EXPECT_EQ(picker.gridResult->count(), c.bills) << c.kind;
            EXPECT_EQ(picker.RecordCount->text(), QStringLiteral("单据记录数：%1").arg(c.bills));
        }
        // Reversed days, or a company without a bank account, leave the list as it was.
        picker.FromDt->setDate(picker.ToDt->date().addDays(1));
        EXPECT_FALSE(picker.Query());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("开始日期不能大于结束日期"));
        EXPECT_EQ(picker.gridResult->count(), 2);
        // Equal days are a valid range. They are restored first so that the next refusal can come
        // only from the missing account.
        picker.FromDt->setDate(picker.ToDt->date());
        picker.AccountNo->clear();
        EXPECT_FALSE(picker.Query());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请选择账户！"));
        EXPECT_EQ(picker.gridResult->count(), 2);
        // Cancelled once the picker is open, the conditions leave the list and the picker as they were.
        picker.RefreshCompanies();
        // Company and account were just filled again, so it is the cancelled popup that makes
        // Query() return false.
        picker.RunConditionPopup = [](TvqDialog&) { return int(mrCancel); };
        EXPECT_FALSE(picker.Query());
        EXPECT_EQ(picker.gridResult->count(), 2);
        // Waits as long as the earlier case did, so that a cancel arriving late would be noticed
        // and not missed.
        QTest::qWait(20);
        EXPECT_EQ(picker.ModalResult(), int(mrNone));
        return int(mrCancel);
    };
    ASSERT_TRUE(form->BatchActions->findAction(QStringLiteral("actAppend"))->Execute());
}

// Here one bank payment stands for several employees, so the checks and the file have to go
// through the wage payment's own lines, not through the payee on the bill.
TEST_P(BatchFormsTest, TheWagePickerRefusesAnEmployeeWithoutAWageAccountAndTheFilePaysEachEmployee)
{
    // A wage payment's bank payment, paying two employees of whom only the first has a bank account.
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('W1', 'W1', '工资员工一', 1), ('W2', 'W2', '工资员工二', 1)"));
    // W2's account is of type 2 and so does not count as a wage account; changing it to 1 later is
    // all it takes for the picker to accept the bill.
    direct(QStringLiteral("INSERT INTO TAC013 (AccountNo, EmpNo, OpenAccountUnitName, Accounts, StopUseState, OpenAccountBankKindNo, AccountType) "
                          "VALUES ('YGW1', 'W1', '工商银行', '6222020000000001', 1, 1, 1), ('YGW2', 'W2', '工商银行', '6222020000000002', 1, 1, 2)"));
    // The bill is inserted directly because it needs TCE007 as its origin. Its 3000 must equal the
    // employees' lines below, 1000 + 2000.
    direct(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, CashBankMark, ComNo, AccountNo, SquareManTypeNo, SquareManNo, RecManNo, RecDt, SquareSum, "
                          "ExteriorMoneySum, MoneyKindNo, BlProcStateNo, BlActStateNo, OriginBlKindNo) VALUES ('GZFK1', 'TCB002_2', 1, 'C9', 'YH9', 'YG', "
                          "'W1', 'W1', '%1', 3000, 3000, 'RMB', 'REA', 'Active', 'TCE007')")
               .arg(BusinessClock::currentDate().toString(Qt::ISODate)));
    // RelevancyBN ties the wage payment to bank payment GZFK1, and BlNo GZ1 ties it to its
    // employee lines in TCE008. Without this row there would be no way from the bill to the
    // employees.
    direct(QStringLiteral("INSERT INTO TCE007 (BlKindNo, BlNo, PaymentComNo, PayType, RelevancyBN, AffirmState) VALUES ('TCE006_1', 'GZ1', 'C9', 2, 'GZFK1', 0)"));
    direct(QStringLiteral("INSERT INTO TCE008 (BlKindNo, BlNo, RowNo, RowMark, GathManNo, Sum, AffirmState) "
                          "VALUES ('TCE006_1', 'GZ1', 1, 1, 'W1', 1000, 0), ('TCE006_1', 'GZ1', 2, 2, 'W2', 2000, 0)"));
    auto form = opened<TTCB011_2WageForm>("TCB011_2Wage");
    ASSERT_NE(form, nullptr);
    form->RunPicker = [&](TPayBillPicker& picker) {
        confirmConditions(picker);
        picker.Initialize();
        picker.show();
        EXPECT_EQ(picker.ChosenAccount(), QStringLiteral("YH9"));
        EXPECT_EQ(picker.gridResult->count(), 1);
        // The check above lets the code go on, and a fatal assertion cannot be used in a lambda
        // that returns a value. This return keeps item(0) from being used on an empty list.
        if (picker.gridResult->count() != 1) return int(mrCancel);
        picker.gridResult->item(0)->setCheckState(Qt::Checked);
        // The second employee's only account is not a bank account.
        EXPECT_FALSE(picker.Accept());
        // Only the second employee is named: the first has an account that counts.
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("以下员工未设置工资账户：\r\n工资员工二\r\n不能导出文件。"));
        direct(QStringLiteral("UPDATE TAC013 SET AccountType = 1 WHERE AccountNo = 'YGW2'"));
        // Accepted without a new query, unlike the expense case, so the wage accounts are read at
        // the moment of accepting and not taken from the list.
        EXPECT_TRUE(picker.Accept());
        return int(mrOk);
    };
    ASSERT_TRUE(form->BatchActions->findAction(QStringLiteral("actAppend"))->Execute());
    const QString batch = form->CurrentBatch();
    ASSERT_FALSE(batch.isEmpty()) << boxes.requests.value(0).text.toStdString();

    // Its file pays each employee of the wage payment into his wage account, as wages.
    QTemporaryDir dir;
    QString proposed;
    form->ChooseSavePath = [&](const QString& suggested, const QString&) {
        proposed = suggested;
        return dir.filePath(suggested);
    };
    ASSERT_TRUE(form->BatchActions->findAction(QStringLiteral("ActCreatePayFile"))->Execute());
    ASSERT_TRUE(proposed.endsWith(u".bxt")) << boxes.requests.last().text.toStdString();
    QFile file(dir.filePath(proposed));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = fromGbk(file.readAll());
    // One bill, yet 2 lines: the count is that of the employees, and 3000.00 is written in
    // hundredths as 300000.
    EXPECT_TRUE(written.startsWith(QStringLiteral("RMB|%1|1|300000|2|").arg(BusinessClock::currentDate().toString(QStringLiteral("yyyyMMdd")))))
        << written.toStdString();
    // Each employee gets the sum of his own line, 1000 and 2000, adding up to the total in the
    // heading.
    for (const char* line : {"|6222020000000001|工资员工一|100000|工资|", "|6222020000000002|工资员工二|200000|工资|"})
        EXPECT_TRUE(written.contains(QString::fromUtf8(line))) << line << "\n" << written.toStdString();
}

} // namespace

// Cases written with TEST_P run only once their suite is instantiated with parameters, so the
// suite needs this line to run at all.
ORVIA_BOTH_BACKENDS(BatchFormsTest);

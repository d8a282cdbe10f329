// What the data server holds of a receipt whatever the client let through: a
// receipt saved past its form on an account the operator does not keep, a
// stopped account, an account of the other medium or company, or dated in a
// closed fund month is refused by the save's batch and nothing is stored; of
// two clients confirming one receipt one is refused; a confirmation is not
// taken back once its verification is finished or it went to the accounts; a
// batch adjustment leaves a posted receipt as it is; a receipt made from a
// bank record keeps the record's payer, amount and settlement number when
// changed, frees the record when it is deleted, and keeps it when the
// delete is refused; the confirmation of a receipt that settles pool entries
// opens their verification, a refused one none.
#include "tests/modules/sales-deliveries/DeliveriesFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TvqDialog.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/receipts/TTCB001_CashForm.h"
#include "modules/cash/receipts/TReceiptEntries.h"
#include "modules/cash/receipts/TTCB001_CashRule.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"

#include <QApplication>
#include <QPushButton>
#include <QToolButton>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

class ReceiptChecksTest : public DeliveriesTest {
protected:
    void SetUp() override
    {
        DeliveriesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState, TotalAccountMark) VALUES "
                              "('XJ9', 'XJ9', '九公司现金', 'C9', 0, 1, 0), ('YH9', 'YH9', '九公司工行', 'C9', 1, 1, 0), "
                              "('YT9', 'YT9', '九公司旧户', 'C9', 1, 0, 0), ('ZZ9', 'ZZ9', '九公司总户', 'C9', 1, 1, 1), "
                              "('YH7', 'YH7', '七公司工行', 'C7', 1, 1, 0)"));
        direct(QStringLiteral("DELETE FROM TAS025 WHERE GathPayKindNo = '1'"));
        direct(QStringLiteral("INSERT INTO TAS025 (GathPayKindNo, GathPayKindCode, GathPayKindName, CAMark, ListSn) VALUES ('1', 'WL', '往来', 1, 1)"));
    }
    void TearDown() override
    {
        other.reset();
        if (dm && dm->LoginInfo.LoginID != 1) {
            logIn(dm->DBConn, 1, seededPassword(1));
            dm->LoginInfo.LoginID = 1;
        }
        DeliveriesTest::TearDown();
    }
    // A bank receipt of 100.00 from S1 to C9 typed into the form, on the account.
    void typeReceipt(TTCB001_CashForm& form, const char* account, const Variant& sum = Variant(Currency::fromInt(100)))
    {
        ASSERT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        ASSERT_EQ(form.GetFormState(), FormStates::Append);
        for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "S1"}, {"GathPayTypeNo", "1"}})
            type(form, f, QString::fromLatin1(v));
        type(form, "AccountNo", *account ? Variant(QString::fromLatin1(account)) : Variant::null());
        type(form, "ExteriorMoneySum", sum);
        type(form, "SquareSum", sum);
    }
    // The typed receipt saved through its rule alone, as a client past the form would: the refusal, empty when saved.
    static QString saveThroughRule(TTCB001_CashForm& form, int mode = SaveModes::Append)
    {
        try {
            form.ReceiptRule()->SaveBill(mode);
            return {};
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    }
    QString saved(TTCB001_CashForm& form, const char* account)
    {
        typeReceipt(form, account);
        const QString refusal = post(form);
        EXPECT_EQ(refusal, QString());
        return text(QStringLiteral("SELECT MAX(GathBN) FROM TCB001"));
    }
    // The receipt confirmed through its form's "收款确认" on the account.
    static bool confirm(TTCB001_CashForm& form, const QString& no, const char* account = "YH9")
    {
        form.runConfirmDialog = [&form, account](TForm&) {
            form.datasetMaster.FieldByName(QStringLiteral("AccountNo")).SetValue(QString::fromLatin1(account));
            form.Action(QStringLiteral("actPost"))->Execute();
            return mrOk;
        };
        return form.ConfirmBillByNumber(no, true);
    }
    void asOperator2()
    {
        for (const char* handle : {"201", "203", "204", "210", "211"})
            direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2981, '%1')").arg(QString::fromLatin1(handle)));
        ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
        dm->LoginInfo.LoginID = 2;
        dm->LoginInfo.HandlerNo = text(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = 2"));
    }
    std::unique_ptr<TDM> other;
};

TEST_P(ReceiptChecksTest, TheServerRefusesAReceiptSavedPastItsFormAndStoresNothing)
{
    const QString today = storedDay(BusinessClock::today());
    struct Case {
        const char* why;
        const char* account;
        std::function<void()> arrange;
        QString refusal; // part of it, empty: saved
        Variant sum = Variant(Currency::fromInt(100));
    };
    const std::vector<Case> cases{
        {"an account of its own company and medium", "YH9", {}, {}},
        {"a stopped account", "YT9", {}, QStringLiteral("已停用")},
        {"a cash account", "XJ9", {}, QStringLiteral("不是银行账户")},
        {"another company's account", "YH7", {}, QStringLiteral("不属于收款公司")},
        {"the total account", "ZZ9", {}, QStringLiteral("不能直接新增总账户收款单！")},
        {"no amount", "YH9", {}, QStringLiteral("请输入收款金额！"), Variant::null()},
        {"a zero amount", "YH9", {}, QStringLiteral("结算金额不能为0！"), Variant(Currency())},
        {"a closed fund month", "YH9",
         [&] {
             direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, MoneyCheckoutState) VALUES ('C9', %1, %2, 1)")
                        .arg(today.left(4).toInt())
                        .arg(today.mid(5, 2).toInt()));
         },
         QStringLiteral("已结账")},
        {"an account the operator does not keep", "YH9",
         [&] {
             direct(QStringLiteral("DELETE FROM TCC004"));
             direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '36'"));
             direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState) VALUES ('36', '账户权限控制', 1)"));
             direct(QStringLiteral("INSERT INTO TAC010 (AccountNo, EmpNo, ContlMark) VALUES ('YH9', 'E9', 1)"));
             asOperator2();
         },
         QStringLiteral("您没有该收款账户的使用权限！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.arrange) c.arrange();
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM TCB001"));
        const int shares = count(QStringLiteral("SELECT COUNT(*) FROM TCB028"));
        auto form = make<TTCB001_BankForm>(1000, 700);
        typeReceipt(*form, c.account, c.sum);
        const QString refusal = saveThroughRule(*form);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(refusal, QString());
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001")), before + 1);
            continue;
        }
        EXPECT_TRUE(refusal.contains(c.refusal)) << refusal.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001")), before);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB028")), shares) << "no share of a refused receipt";
    }
    // Kept by the operator, the account takes his receipts again.
    direct(QStringLiteral("UPDATE TAC010 SET EmpNo = '%1'").arg(dm->LoginInfo.HandlerNo));
    auto form = make<TTCB001_BankForm>(1000, 700);
    typeReceipt(*form, "YH9");
    EXPECT_EQ(saveThroughRule(*form), QString());
}

TEST_P(ReceiptChecksTest, OfTwoClientsConfirmingOneReceiptOneIsRefusedAndThePoolHoldsItOnce)
{
    auto form = make<TTCB001_BankForm>(1000, 700);
    const QString no = saved(*form, "");
    ASSERT_FALSE(no.isEmpty());

    // The second client, on its own connection to the data server.
    other = std::make_unique<TDM>();
    other->DBConn.SetConnectionString(connectionString());
    other->DBConn.Open();
    ASSERT_EQ(logIn(other->DBConn, 1, seededPassword(1)), 0);
    other->LoginInfo = dm->LoginInfo;
    other->Phrases = dm->Phrases;
    auto second = std::make_unique<TTCB001_BankForm>();
    second->setDataModule(other.get());
    second->resize(1000, 700);
    second->Initialize();
    second->show();

    // While the second client's confirmation waits to be sent, the first confirms.
    bool firstDone = false;
    second->ReceiptRule()->OnBeforeCommit = [&](const QString&) {
        if (std::exchange(firstDone, true)) return;
        EXPECT_TRUE(confirm(*form, no));
    };
    boxes.requests.clear();
    EXPECT_FALSE(confirm(*second, no));
    EXPECT_TRUE(firstDone);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("该过程状态不是待执行，不能确认。"))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || AccountNo FROM TCB001 WHERE GathBN = '%1'").arg(no)), QStringLiteral("END/YH9"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCB001_2' AND BlNo = '%1'").arg(no)), 1);
    second.reset();
}

// "收款确认" and "取消收款", and the bar's button that carries them, are offered
// to the operator who holds their rights on the kind, and to no one else.
TEST_P(ReceiptChecksTest, TheConfirmationAndItsCancellationAreOfferedOnlyWithTheirRights)
{
    QString waiting, confirmed;
    {
        auto form = make<TTCB001_BankForm>(1000, 700);
        waiting = saved(*form, "");
        confirmed = saved(*form, "");
        ASSERT_TRUE(confirm(*form, confirmed));
    }
    ASSERT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TCB001 WHERE GathBN = '%1'").arg(confirmed)), QStringLiteral("END"));
    struct Case {
        const char* why;
        QStringList handles;
        bool confirms, cancels;
    };
    const std::vector<Case> cases{
        {"viewing only", {QStringLiteral("201")}, false, false},
        {"confirming", {QStringLiteral("201"), QStringLiteral("210")}, true, false},
        {"cancelling", {QStringLiteral("201"), QStringLiteral("211")}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo = 2981"));
        for (const QString& h : c.handles)
            direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2981, '%1')").arg(h));
        ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
        dm->LoginInfo.LoginID = 2;
        // Made as the menu makes it: with the operator's rights on its object.
        std::unique_ptr<TTCB001_CashForm> form(
            qobject_cast<TTCB001_CashForm*>(CreateObjectForm(&TTCB001_BankForm::staticMetaObject, QStringLiteral("TCB001_2"), ShowHidden)));
        ASSERT_NE(form, nullptr);
        form->resize(1000, 700);
        form->show();
        const auto offered = [](TAction* a) { return a->isVisible() && a->isEnabled(); };
        const auto barShows = [&] {
            QApplication::processEvents(); // the tool bar lays its buttons out
            return form->ConfirmButton()->isVisibleTo(form.get());
        };
        ASSERT_TRUE(form->LoadBillByNumber(waiting));
        EXPECT_EQ(offered(form->ActOk), c.confirms);
        EXPECT_FALSE(offered(form->ActCancelOk)) << "not confirmed yet";
        EXPECT_EQ(barShows(), c.confirms);
        ASSERT_TRUE(form->LoadBillByNumber(confirmed));
        EXPECT_EQ(offered(form->ActCancelOk), c.cancels);
        EXPECT_FALSE(offered(form->ActOk)) << "confirmed once";
        EXPECT_EQ(barShows(), c.cancels);
        if (c.cancels) {
            EXPECT_EQ(form->ConfirmButton()->text(), QStringLiteral("取消收款"));
        }
        // The journals' way in runs behind the same rights.
        if (!c.confirms) {
            EXPECT_FALSE(form->ConfirmBillByNumber(waiting, true));
        }
        EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TCB001 WHERE GathBN = '%1'").arg(waiting)), QStringLiteral("REA"));
    }
}

TEST_P(ReceiptChecksTest, AConfirmationBuiltOnStaysAndAPostedReceiptKeepsItsKinds)
{
    auto form = make<TTCB001_BankForm>(1000, 700);
    const QString no = saved(*form, "");
    ASSERT_TRUE(confirm(*form, no));
    const QString entry = QStringLiteral("BlKindNo = 'TCB001_2' AND BlNo = '%1'").arg(no);
    struct Case {
        const char* why;
        QString arrange, undo, refusal;
    };
    const std::vector<Case> cases{
        {"a finished verification",
         QStringLiteral("INSERT INTO TCC009 (MoneyVerifyNo, FinishState, BlStateMark) VALUES ('HX9', 1, 1); UPDATE TCC010 SET MoneyVerifyNo = 'HX9' WHERE ") + entry,
         QStringLiteral("UPDATE TCC010 SET MoneyVerifyNo = NULL WHERE ") + entry + QStringLiteral("; DELETE FROM TCC009"),
         QStringLiteral("该收款单已被单据“HX9”核销，不能取消收款！")},
        {"a posting", QStringLiteral("INSERT INTO TCC013 (BlKindNo, BlNo, OutAccountNo) VALUES ('TCB001_2', '%1', 'PZ9')").arg(no),
         QStringLiteral("DELETE FROM TCC013"), QStringLiteral("该收款单已生成凭证“PZ9”，不能取消收款！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (const QString& s : c.arrange.split(u';')) direct(s);
        ASSERT_TRUE(form->LoadBillByNumber(no));
        const QString refusal = saveThroughRule(*form, ReceiptModes::CancelConfirm);
        EXPECT_TRUE(refusal.endsWith(c.refusal)) << refusal.toStdString();
        EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TCB001 WHERE GathBN = '%1'").arg(no)), QStringLiteral("END"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE ") + entry), 1) << "still in the pool";
        if (c.refusal.contains(u"凭证")) break; // the posting stays for the adjustment below
        for (const QString& s : c.undo.split(u';')) direct(s);
    }

    // Posted, the receipt keeps its fund type whatever the client shows.
    direct(QStringLiteral("INSERT INTO TCB016 (TypeNo, TypeCode, TypeName, StopUseState) VALUES ('T2', 'T2', '其他收款', 1)"));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("GathBN"), Variant(no)));
    form->RowSelect()->Select(form->datasetResult.FieldByName(form->RowSelect()->KeyField()).Value());
    form->runAdjustDialog = [](TvqDialog& d) {
        d.ClientArea()->findChildren<TvqLookUpComboBox2*>().first()->SetValue(QStringLiteral("T2"));
        d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return d.ModalResult();
    };
    boxes.requests.clear();
    form->ActCheckMoneyPayTypeNo->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("已生成凭证，不能调整"))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(MoneyGathPayTypeNo, '-') FROM TCB001 WHERE GathBN = '%1'").arg(no)), QStringLiteral("-"));
}

TEST_P(ReceiptChecksTest, AReceiptOfABankRecordFreesItWhenDeletedAndKeepsItWhenTheDeleteIsRefused)
{
    // A bank record of money in that became a receipt (as the bank records' conversion leaves them).
    const QString today = storedDay(BusinessClock::today());
    direct(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, BankCashMark, BankShiftToMark, ComNo, AccountNo, SquareManTypeNo, SquareManNo, "
                          "GathPayTypeNo, SquareSum, ExteriorMoneySum, RecManNo, RecDt, SquareDt, BankSquareNo, BlProcStateNo, BlActStateNo) VALUES "
                          "('YSK9', 'TCB001_2', 1, 1, 'C9', 'YH9', 'WLDW', 'S1', '1', 300, 300, 'E9', '%1', '%1', 'JS9', 'REA', 'Active')")
               .arg(today));
    direct(QStringLiteral("INSERT INTO TCB013 (GathPayKindNo, ComNo, AccountNo, BankSquareDt, BankSquareSum, BankSquareNo, BlKindNo, BlNo) VALUES "
                          "('借', 'C9', 'YH9', '%1', 300, 'JS9', 'TCB001_2', 'YSK9')")
               .arg(today));
    const auto record = [&] { return text(QStringLiteral("SELECT COALESCE(BlKindNo, '-') || '/' || COALESCE(BlNo, '-') FROM TCB013")); };
    auto form = make<TTCB001_BankForm>(1000, 700);
    form->Query(QStringLiteral("1=1"));

    // Opened for a change, it keeps the record's payer, amount and settlement number.
    ASSERT_TRUE(editRow(*form, "GathBN", "YSK9"));
    ASSERT_EQ(form->GetFormState(), FormStates::Edit);
    for (const char* f : {"SquareManTypeNo", "SquareManNo", "SquareSum", "ExteriorMoneySum", "BankSquareNo"}) {
        QWidget* w = form->MasterControl(QString::fromLatin1(f));
        ASSERT_NE(w, nullptr) << f;
        EXPECT_FALSE(w->isEnabled()) << f;
    }
    for (const char* f : {"AccountNo", "Memo"}) EXPECT_TRUE(form->MasterControl(QString::fromLatin1(f))->isEnabled()) << f;
    form->Action(QStringLiteral("actCancel"))->Execute();

    // In a closed fund month the delete is refused, and the record stays the receipt's.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, MoneyCheckoutState) VALUES ('C9', %1, %2, 1)")
               .arg(today.left(4).toInt())
               .arg(today.mid(5, 2).toInt()));
    ASSERT_TRUE(form->LoadBillByNumber(QStringLiteral("YSK9")));
    EXPECT_TRUE(saveThroughRule(*form, SaveModes::Delete).contains(QStringLiteral("已结账")));
    EXPECT_EQ(record(), QStringLiteral("TCB001_2/YSK9"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001")), 1);

    direct(QStringLiteral("DELETE FROM TCC004"));
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "GathBN", "YSK9"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001")), 0);
    EXPECT_EQ(record(), QStringLiteral("-/-"));
}

TEST_P(ReceiptChecksTest, AConfirmedReceiptOfPoolEntriesOpensTheirVerificationAndARefusedOneNone)
{
    direct(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, Orientation, Sum, "
                          "NoVerifySum, OperationDt) VALUES ('TBC003', 'XH9', 'CA9', 'C9', 'WLDW', 'S1', '1', 1, 100, 100, '2026-12-01')"));
    // An ordinary operator of the bank receipts, whose confirmation the server lets write the verification.
    asOperator2();
    const auto verifications = [&] {
        return rows(QStringLiteral("SELECT ComNo || '/' || SquareManTypeNo || '/' || SquareManNo || '/' || COALESCE(Memo, '-') || '/' || "
                                   "CAST(BlStateMark AS INTEGER) FROM TCC009 ORDER BY MoneyVerifyNo"))
            .join(u',');
    };
    auto form = make<TTCB001_BankForm>(1000, 700);
    typeReceipt(*form, "");
    type(*form, "Memo", QStringLiteral("九号货款"));
    TReceiptEntries& panel = *form->Entries();
    ASSERT_TRUE(panel.datasetWL.Locate(QStringLiteral("CANo"), Variant(QStringLiteral("CA9"))));
    TColumn* check = panel.GridWL()->Columns().FindColumnByField(QStringLiteral("SelectMark"));
    ASSERT_NE(check, nullptr);
    panel.GridWL()->OnCellClick(*check);
    ASSERT_EQ(post(*form), QString());
    const QString settling = text(QStringLiteral("SELECT MAX(GathBN) FROM TCB001"));
    ASSERT_EQ(text(QStringLiteral("SELECT PayBN FROM TCC010 WHERE CANo = 'CA9'")), settling);

    // Confirmed onto a stopped account, the server refuses it: no verification.
    EXPECT_FALSE(confirm(*form, settling, "YT9"));
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TCB001 WHERE GathBN = '%1'").arg(settling)), QStringLiteral("REA"));
    EXPECT_EQ(verifications(), QString());
    // Confirmed onto its own account: one verification of the receipt's party and memo.
    ASSERT_TRUE(confirm(*form, settling));
    EXPECT_EQ(verifications(), QStringLiteral("C9/WLDW/S1/九号货款/1"));
    // A receipt that settles nothing opens none.
    const QString plain = saved(*form, "");
    ASSERT_TRUE(confirm(*form, plain));
    EXPECT_EQ(verifications(), QStringLiteral("C9/WLDW/S1/九号货款/1"));
}

} // namespace

ORVIA_BOTH_BACKENDS(ReceiptChecksTest);

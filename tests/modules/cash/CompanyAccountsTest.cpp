// The company accounts and their types as a cashier keeps them from "资金管理":
// a new account is numbered "GS…" and counted within its company; one bank
// account of the whole set is the total account, also when a client saves
// past the form; an account a bill names keeps its company, medium and
// currency and is not deleted, though only a transfer's receiving side names
// it; a changed bank account number or bank is logged once, a remark not at
// all; an account with keepers or with money on it is neither deleted nor
// stopped; account types keep unique names and let uncoded types stand side
// by side; the keepers of ticked accounts are replaced on the server in one
// transaction, only for an operator who may set keepers; the accounts of
// outside units and employees are numbered and counted within their owner,
// keep their bank account numbers unique also on an edit, and log a change
// only when there is one. The pictures of the
// account form and of the keepers' window go to build/screens/.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/accounts/TTAC009Form.h"
#include "modules/cash/accounts/TTAC011Form.h"
#include "modules/cash/accounts/TTAC010_1Form.h"
#include "modules/cash/accounts/TOwnerAccountForms.h"
#include "modules/cash/accounts/TAccountKeeperDialogs.h"
#include "platform/ui/grid/GridSelect.h"
#include "tests/support/LogIn.h"
#include "framework/controls/TNavigateTreeView.h"
#include "platform/ui/tree/DBTreeView.h"
#include "modules/system/config/TvqViewHistoryForm.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QStringListModel>
#include <QTest>

#include <deque>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

// The tests act through the account windows and check the tables TAC009 (accounts), TAC010
// (keepers), TAC011 (types), TAC012 and TAC013 (owners' accounts) and the change log TAS061. They
// begin as login 1; two of them change to login 2, which TearDown undoes. Helpers that save or
// delete return the refusal's text, so an empty string means it was done.
class CompanyAccountsTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // The parent's skip or fatal failure does not end this function by itself, and the lines
        // below need its database.
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        RegisterPickers();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    // Opens a window by its code and hands it over as its real type. The unique_ptr holds the
    // widget until the cast has succeeded, so a window of another class is destroyed and an empty
    // pointer returned; callers must check it. The form is shown because a QWidget that is not on
    // screen reports its controls as invisible.
    template <class Form>
    std::unique_ptr<Form> opened(const char* code)
    {
        std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, QString::fromLatin1(code), -1));
        auto* form = qobject_cast<Form*>(widget.get());
        EXPECT_NE(form, nullptr) << code;
        if (!form) return {};
        widget.release();
        form->resize(1100, 700);
        form->show();
        return std::unique_ptr<Form>(form);
    }
    // The outside units' ("TAC012") or the employees' ("TAC013") accounts.
    std::unique_ptr<TOwnerAccountForm> ownerAccounts(const char* code)
    {
        // Any code other than TAC012 opens the employees' window, so a caller has to pass one of
        // the two. Both forms are returned as their common base, which has what the shared tests
        // use.
        if (QLatin1String(code) == QLatin1String("TAC012")) return opened<TTAC012Form>(code);
        return opened<TTAC013Form>(code);
    }
    // A new account typed into the form: its company, name and code, bank or cash.
    void typeAccount(TTAC009Form& form, const char* company, const char* name, bool bank)
    {
        // Leaves the form in Append with nothing saved; the caller posts it. The name is used as
        // the code too, so repeating a name clashes on both. The bank number is the same for each
        // bank account typed here, and the tests save several of them, so company accounts may
        // share a number, unlike the owners' accounts.
        ASSERT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "ComNo", QString::fromLatin1(company));
        type(form, "AccountName", QString::fromUtf8(name));
        type(form, "AccountCode", QString::fromUtf8(name));
        if (bank) {
            type(form, "OpenAccountBank", QStringLiteral("建设银行"));
            type(form, "Accounts", QStringLiteral("6217000011112222"));
        } else {
            form.CashBox()->click();
        }
    }
    // The login is restored before the parent's tear-down, so that it finds login 1 on the
    // connection as it did at set-up. The check on dm covers a set-up that ended early.
    void TearDown() override
    {
        if (dm && dm->LoginInfo.LoginID != 1) {
            logIn(dm->DBConn, 1, seededPassword(1));
            dm->LoginInfo.LoginID = 1;
        }
        ModuleFormsTest::TearDown();
    }
    // Takes a ready SQL list with its quotes, such as 'GSYH01','GSYH02', and gives back sorted
    // pairs like GSYH01/0004,GSYH02/0005. An account without keepers adds nothing, so with no
    // keepers at all the result is empty.
    QString keepers(const char* accounts)
    {
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT AccountNo, EmpNo FROM TAC010 WHERE AccountNo IN (%1) ORDER BY AccountNo, EmpNo")
                                                    .arg(QString::fromLatin1(accounts)));
        QStringList out;
        for (; !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString().trimmed() + u'/' + rows->Fields(1).AsString().trimmed();
        return out.join(u',');
    }
    // Returns the latest box since boxes.requests was last cleared. A test that wants the message
    // of one step has to clear the list before that step, or an older message may answer.
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
    // Numbers are given on saving, so tests find their accounts again by name; each name typed
    // must therefore be new to the seeded rows.
    QString account(const char* name)
    {
        return text(QStringLiteral("SELECT AccountNo FROM TAC009 WHERE AccountName = '%1'").arg(QString::fromUtf8(name)));
    }
};

TEST_P(CompanyAccountsTest, TheMenuOpensTheAccountsAndTheirTypes)
{
    // The menu is followed as it is stored, from the catalogue's name to its number and from there
    // to its entries. The loop below asks only that the named objects are among them, so further
    // entries do not break the test.
    const QString catalog = text(QStringLiteral("SELECT CatalogNo FROM TAF226 WHERE CatalogName = '资金管理'"));
    auto entries = bills::openRows(dm->DBConn, QStringLiteral("SELECT SysObjectMark FROM TAF227 WHERE CatalogNo = :Cat ORDER BY ListSn"),
                                   {{QStringLiteral("Cat"), Variant(catalog)}});
    QStringList objects;
    for (; !entries->Eof(); entries->Next()) objects << entries->Fields(0).AsString().trimmed();
    for (const char* object : {"3860", "3861", "3862", "3864", "3865", "3866", "3870", "3871", "3872", "3873"})
        EXPECT_TRUE(objects.contains(QLatin1String(object))) << object;
    // Every window of the accounts, their keepers, types and transfers opens by its code, the pickers' keys too.
    for (const char* code : {"TAC009", "TAC011", "TAC010", "TAC010_1", "TAC012", "JSRAccountWLDW1", "TAC013", "JSRAccountYG1", "TCB016", "TCB016_1", "TCB007_1",
                             "TCB007_2", "TCB007_3", "TCB007_4"}) {
        // A cast to the common table form is enough here, as the only question is whether the code
        // leads to a window of that family. Each window is destroyed at the end of its turn.
        std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, QString::fromLatin1(code), -1));
        EXPECT_NE(qobject_cast<TvqBaseCustomizeTableForm*>(widget.get()), nullptr) << code;
    }

    auto accounts = opened<TTAC009Form>("TAC009");
    ASSERT_NE(accounts, nullptr);
    EXPECT_EQ(accounts->datasetResult.RecordCount(), 12) << "with the branch's settlement account that may go negative";
    // Each filter lists anew as soon as it is set, and the filters add up: the cash choice leaves
    // 3 of the 12 accounts, and company 02 on top of it leaves 1.
    accounts->QBankCash()->setCurrentIndex(2);
    EXPECT_EQ(accounts->datasetResult.RecordCount(), 3) << "the three cash boxes";
    accounts->QComNo()->SetValue(QStringLiteral("02"));
    EXPECT_EQ(accounts->datasetResult.RecordCount(), 1);
    // The first two filters are taken off before the keeper's is tried; left in place they would
    // still narrow the list and the 2 expected would not be his accounts in all companies.
    accounts->QBankCash()->setCurrentIndex(0);
    accounts->QComNo()->SetValue(QString());
    accounts->QEmpNm()->SetValue(QStringLiteral("0003"));
    EXPECT_EQ(accounts->datasetResult.RecordCount(), 2) << "the accounts the demo operator keeps";
    // The keepers are stored by employee number but shown by name, so the expected text is read
    // from the employees' table.
    EXPECT_EQ(accounts->KeeperNames(QStringLiteral("GSYH01")), text(QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = '0003'")));
    accounts->QEmpNm()->SetValue(QString());
    EXPECT_FALSE(saveScreenshot(accounts.get(), QStringLiteral("company-accounts")).isEmpty());
    EXPECT_NE(opened<TTAC011Form>("TAC011"), nullptr);
    for (const char* code : {"FuKAccountAffirm", "StandardAccountNoYH"}) EXPECT_NE(opened<TTAC009Form>(code), nullptr) << code;
}

// The number of an account and its count within the company are separate things: the first begins
// with GS for each account, the second, AccountSn, runs on its own in each company.
TEST_P(CompanyAccountsTest, NewAccountsAreNumberedAndCountedWithinTheirCompany)
{
    auto form = opened<TTAC009Form>("TAC009");
    ASSERT_NE(form, nullptr);
    typeAccount(*form, "03", "华南工行", true);
    EXPECT_EQ(post(*form), QString());
    typeAccount(*form, "03", "华南现金", false);
    // Read before saving, so it is the form that clears the bank when the cash box is chosen; the
    // joined text further down shows that it also stays empty in the table.
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("OpenAccountBank")).IsNull()) << "a cash box keeps no bank";
    EXPECT_EQ(post(*form), QString());
    typeAccount(*form, "01", "总公司建行", true);
    EXPECT_EQ(post(*form), QString());
    // Company 03 has no account at the start, so its two get 1 and 2, a bank account and a cash
    // box in one sequence. The head office's new account gets 6 although it was saved after them,
    // because its company's own count goes on.
    EXPECT_EQ(text(QStringLiteral("SELECT AccountSn FROM TAC009 WHERE AccountName = '华南工行'")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT AccountSn FROM TAC009 WHERE AccountName = '华南现金'")), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("SELECT AccountSn FROM TAC009 WHERE AccountName = '总公司建行'")), QStringLiteral("6"));
    for (const char* name : {"华南工行", "华南现金", "总公司建行"}) {
        EXPECT_TRUE(account(name).startsWith(u"GS")) << name;
        // The prefix must be put on once only; a number built from one that already has it would
        // begin with GSGS.
        EXPECT_FALSE(account(name).startsWith(u"GSGS")) << name;
    }
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(OpenAccountBank, '-') || '/' || COALESCE(Accounts, '-') FROM TAC009 WHERE AccountName = '华南现金'")),
              QStringLiteral("-/-"));
    // A name or code taken by another account.
    typeAccount(*form, "03", "华南工行", true);
    EXPECT_TRUE(post(*form).contains(u"不允许重复")) << "the name is taken";
}

// The rule is tested at three depths: the form is bypassed by calling its rule object, the rule is
// bypassed by a plain UPDATE, and after each the table must still hold exactly one total account.
TEST_P(CompanyAccountsTest, OneBankAccountIsTheTotalAccountEvenPastTheForm)
{
    auto form = opened<TTAC009Form>("TAC009");
    ASSERT_NE(form, nullptr);
    // Types the marks and calls SaveBill on the rule directly, so checks made by the form's own
    // posting have no part in the result. The refusal comes as an exception whose text is
    // returned; an empty text means saved. The cancel at the end takes the form out of editing, so
    // that the next call can open another row.
    const auto savedPastTheForm = [&](const char* no, bool bank) {
        EXPECT_TRUE(editRow(*form, "AccountNo", no));
        type(*form, "TotalAccountMark", Variant(true));
        type(*form, "BankCashMark", Variant(bank ? 1 : 0));
        QString refusal;
        try {
            form->GetRule()->SaveBill(SaveModes::Modify);
        } catch (const std::exception& e) {
            refusal = QString::fromUtf8(e.what());
        }
        // Leaving an edit may ask whether to drop the changes, so answers are ready before the
        // cancel.
        boxes.answers = {IDOK, IDYES};
        form->Action(QStringLiteral("actCancel"))->Execute();
        return refusal;
    };
    // GSZH01 already is the total account, so GSYH02 is refused with its name. Saving GSZH01
    // itself must pass, which means the search for another total account leaves out the row being
    // saved. GSXJ01 is refused for being a cash box, its BankCashMark sent as 0.
    EXPECT_TRUE(savedPastTheForm("GSYH02", true).contains(u"已经设置\"GSZH01\"为总账户!"));
    EXPECT_TRUE(savedPastTheForm("GSZH01", true).isEmpty()) << "the total account itself saves again";
    EXPECT_TRUE(savedPastTheForm("GSXJ01", false).contains(u"现金账户不能设置为总账户"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC009 WHERE TotalAccountMark = 1")), 1);
    // Past the rule too: the data refuses a second one.
    EXPECT_THROW(bills::execute(dm->DBConn, QStringLiteral("UPDATE TAC009 SET TotalAccountMark = 1 WHERE AccountNo = 'GSYH02'")), std::exception);
    // The count is taken again because the exception alone would not show that the row stayed
    // unchanged.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC009 WHERE TotalAccountMark = 1")), 1);
}

// One account is edited four times. The three fields that bills depend on are refused and the
// remark is accepted, which shows that the account is not locked as a whole.
TEST_P(CompanyAccountsTest, AnAccountABillNamesKeepsItsCompanyMediumAndCurrencyAndStays)
{
    auto form = opened<TTAC009Form>("TAC009");
    ASSERT_NE(form, nullptr);
    // The cash box of the East China branch is named only as the receiving side of a withdrawal.
    struct Case {
        const char* why;
        const char* field;
        Variant value;
        bool refused;
    };
    // Each case differs from what the account has now: RMB, company 02 and a cash box, as the last
    // comparison and the test's first lines show. A case with the present value would prove
    // nothing.
    const std::vector<Case> cases{{"another currency", "MoneyKindNo", Variant(QStringLiteral("USD")), true},
                                  {"another company", "ComNo", Variant(QStringLiteral("01")), true},
                                  {"a bank account", "BankCashMark", Variant(1), true},
                                  {"a new remark", "Used", Variant(QStringLiteral("柜台备用金")), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(editRow(*form, "AccountNo", "GSXJ02"));
        type(*form, c.field, c.value);
        const QString refusal = post(*form);
        EXPECT_EQ(!refusal.isEmpty(), c.refused) << refusal.toStdString();
    }
    // One text covers both halves: RMB and 02 show that the refused edits left no trace, and the
    // remark shows that the accepted one was written.
    EXPECT_EQ(text(QStringLiteral("SELECT MoneyKindNo || '/' || ComNo || '/' || Used FROM TAC009 WHERE AccountNo = 'GSXJ02'")),
              QStringLiteral("RMB/02/柜台备用金"));
    // Lists all accounts again, so that the row to be deleted can be found whatever the edits left
    // in the list.
    form->Query(QStringLiteral("1=1"));
    // The refusal has to name the kind of bill that holds the account, here the transfer, so the
    // reason can be told from the others that forbid a deletion.
    EXPECT_TRUE(deleteRow(*form, "AccountNo", "GSXJ02").contains(u"转账单"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC009 WHERE AccountNo = 'GSXJ02'")), 1);
}

// First the change log, then what keeps an account from being deleted or stopped. The edits run in
// a fixed order, because each count of log entries includes those of the edits before it.
TEST_P(CompanyAccountsTest, ABankOrAccountNumberChangeIsLoggedOnceAndKeepersAndMoneyHoldTheAccount)
{
    auto form = opened<TTAC009Form>("TAC009");
    ASSERT_NE(form, nullptr);
    // Counts the log entries of GSYH02 of one type. In this test type 7 follows a change of the
    // account number and type 5 a change of the bank.
    const auto logged = [&](const char* kind) {
        return count(QStringLiteral("SELECT COUNT(*) FROM TAS061 WHERE No = 'GSYH02' AND NoType = '%1'").arg(QLatin1String(kind)));
    };
    const auto edited = [&](const char* field, const char* value) {
        EXPECT_TRUE(editRow(*form, "AccountNo", "GSYH02"));
        type(*form, field, QString::fromUtf8(value));
        EXPECT_EQ(post(*form), QString());
    };
    edited("Used", "只改备注");
    EXPECT_EQ(logged("7") + logged("5"), 0);
    edited("Accounts", "9558800001");
    EXPECT_EQ(logged("7"), 1);
    // PrimaryName keeps the value from before the change. The account had no number until now, so
    // it is empty here, whereas the change of bank below leaves the former bank's name.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(PrimaryName, '') FROM TAS061 WHERE No = 'GSYH02' AND NoType = '7'")), QString());
    edited("OpenAccountBank", "农业银行");
    EXPECT_EQ(logged("5"), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT PrimaryName FROM TAS061 WHERE No = 'GSYH02' AND NoType = '5'")), QStringLiteral("工商银行"));
    // Still one: the bank's change wrote its own entry and did not log the unchanged number again.
    EXPECT_EQ(logged("7"), 1);

    // The demo operator keeps the head office's bank account: it is not deleted.
    form->Query(QStringLiteral("1=1"));
    deleteRow(*form, "AccountNo", "GSYH01");
    // The text returned by deleteRow is not used; the refusal is recognised by its caption, and
    // all boxes are searched because it need not be the last one shown.
    EXPECT_TRUE(std::any_of(boxes.requests.begin(), boxes.requests.end(), [](const auto& r) { return r.caption.endsWith(u"(7242)"); }));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC009 WHERE AccountNo = 'GSYH01'")), 1);
    // It holds the demo's confirmed receipt of 5,000.00: it is not stopped.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("AccountNo"), Variant(QStringLiteral("GSYH01"))));
    boxes.requests.clear();
    boxes.answers = {IDOK};
    form->Action(QStringLiteral("actSetStop"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(u"5,000.00")) << boxes.requests.last().text.toStdString();
    // In StopUseState a 1 stands for an account in use, so the row found here proves that it was
    // not stopped. The message before it must show the balance that prevents it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC009 WHERE AccountNo = 'GSYH01' AND StopUseState = 1")), 1);
    // An unused account without keepers goes.
    typeAccount(*form, "03", "华南临时户", true);
    ASSERT_EQ(post(*form), QString());
    const QString fresh = account("华南临时户");
    // The byte array made by toLatin1 is a temporary, which lives until the end of the full
    // expression, so its pointer is good for this call but must not be stored.
    EXPECT_EQ(deleteRow(*form, "AccountNo", fresh.toLatin1().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC009 WHERE AccountNo = '%1'").arg(fresh)), 0);
}

// Names and codes are each unique among the types, except that a type may have no code. A type
// that an account uses cannot be deleted.
TEST_P(CompanyAccountsTest, AccountTypesKeepUniqueNamesAndUncodedTypesStandSideBySide)
{
    auto form = opened<TTAC011Form>("TAC011");
    ASSERT_NE(form, nullptr);
    struct Case {
        const char* name;
        const char* code;
        bool saved;
    };
    // The first two leave the code blank and both pass. The third has a new code but a name that
    // exists, the fourth a new name but the code XJ that is taken, so each refusal has a single
    // cause.
    for (const Case& c : {Case{"专用存款账户", "", true}, {"临时存款账户", "", true}, {"现金", "XJ2", false}, {"外币账户", "XJ", false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "AccountTypeName", QString::fromUtf8(c.name));
        type(*form, "AccountTypeCode", QString::fromUtf8(c.code));
        const QString refusal = post(*form);
        EXPECT_EQ(refusal.isEmpty(), c.saved) << refusal.toStdString();
    }
    // Both blank codes are stored as null, not as empty text. That is how two uncoded types can
    // stand beside each other under a rule of unique codes.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC011 WHERE AccountTypeCode IS NULL")), 2);
    // A type an account names stays.
    {
        // The block closes the accounts window before the deletions begin. Its edit gives GSYH01
        // the type 1, so that type has an account naming it.
        auto accounts = opened<TTAC009Form>("TAC009");
        ASSERT_NE(accounts, nullptr);
        ASSERT_TRUE(editRow(*accounts, "AccountNo", "GSYH01"));
        type(*accounts, "AccountTypeNo", QStringLiteral("1"));
        ASSERT_EQ(post(*accounts), QString());
    }
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "AccountTypeNo", "1").contains(u"公司账户"));
    EXPECT_TRUE(deleteRow(*form, "AccountTypeNo", "2").contains(u"公司账户")) << "the bank accounts of the batch files are of this type";
    const QString unused = text(QStringLiteral("SELECT AccountTypeNo FROM TAC011 WHERE AccountTypeName = '专用存款账户'"));
    EXPECT_EQ(deleteRow(*form, "AccountTypeNo", unused.toLatin1().constData()), QString());
    // Two of the three types asked for are left: 1 and 2, which accounts use, while the unused one
    // is gone.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC011 WHERE AccountTypeNo IN ('1', '2', '%1')").arg(unused)), 2);
}

// The same keepers are set in four ways: for ticked accounts, for chosen employees, for one
// employee in the keepers' window, and by calling the server procedure. Each part starts from the
// keepers the part before it left, so the expected lists change if a part is moved.
TEST_P(CompanyAccountsTest, KeepersOfTickedAccountsAreReplacedOnTheServerInOneTransaction)
{
    auto form = opened<TTAC009Form>("TAC009");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->Action(QStringLiteral("actSetAccEmpNm"))->isVisible()) << "keepers are in use";
    EXPECT_TRUE(form->Action(QStringLiteral("actSet"))->isVisible()) << "the settings' menu offers them";
    // The dialogs answered in turn, as the user answers them; each answer says how the dialog closed.
    std::deque<std::function<int(TPickDialog&)>> answers;
    // The runner is shared beyond this test, and the lambda put into it refers to this test's
    // locals. The guard takes it out however the test ends, also when an ASSERT returns early;
    // otherwise a later dialog would call into variables that no longer exist.
    const auto forget = qScopeGuard([] { KeeperDialogRunner() = {}; });
    // Stands in for showing a keepers' dialog. One that no answer was prepared for fails the test
    // and is rejected, so the flow goes on instead of waiting for a user.
    KeeperDialogRunner() = [&](TPickDialog& d) {
        if (answers.empty()) {
            ADD_FAILURE() << "an unexpected dialog: " << d.windowTitle().toStdString();
            return int(QDialog::Rejected);
        }
        // The answer is taken off the queue before it runs, not after. An answer may open another
        // dialog and put that one's answer at the front, as the accounts' choice below does;
        // removing the front afterwards would throw away the wrong one.
        auto answer = std::move(answers.front());
        answers.pop_front();
        return answer(d);
    };
    const auto accepted = [](TPickDialog& d) { return d.AcceptSelection() ? int(QDialog::Accepted) : int(QDialog::Rejected); };
    // Builds the answer for a choice of employees. An empty list stands for Cancel. If a second
    // argument is given, it receives what the dialog had chosen when it opened, read before the
    // new choice overwrites it; that list must outlive the dialog.
    const auto employees = [&](QStringList picked, QStringList* preselected = nullptr) {
        return [&accepted, picked, preselected](TPickDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("选择账户管理员"));
            if (preselected) *preselected = d.ChosenIds();
            if (picked.isEmpty()) return int(QDialog::Rejected);
            d.SetChosenIds(picked);
            return accepted(d);
        };
    };

    // "设置账户管理员" on two ticked accounts: the question for keepers is cancelled (the ticks stay),
    // then a keeper's accounts are taken and changed by hand, and the keepers chosen for them.
    QStringList offered;
    // The dialogs come in the order keepers, accounts, keepers. The first is cancelled, the second
    // corrects the accounts, and the third gives the new keepers and notes those it found already
    // chosen.
    answers = {employees({}), [&](TPickDialog& d) {
                   // A cast to a reference throws if the dialog is of another class, so a wrong
                   // order of dialogs ends the test here instead of being read as the right one.
                   auto& choice = dynamic_cast<TTAC010_1RecyFormEx&>(d);
                   EXPECT_EQ(choice.ChosenIds(), (QStringList{"GSYH01", "GSYH02"}));
                   boxes.requests.clear();
                   EXPECT_FALSE(choice.AcceptSelection());
                   EXPECT_EQ(lastBox(), QStringLiteral("请选择账户管理员！"));
                   // The click on HandlerNo opens a choice of employees inside this dialog. Its
                   // answer goes to the front, ahead of the one waiting for the last step.
                   answers.push_front(employees({"0003"}));
                   choice.HandlerNo->click();
                   EXPECT_EQ(choice.OperationEmpNo->text(), QStringLiteral("张伟"));
                   // Taking a keeper replaces the ticked accounts with his: GSYH01 and GSYH02
                   // become GSXJ01 and GSYH01. The two lines below remove GSXJ01 and put GSYH02
                   // back, so the result is again the two ticked accounts, now reached by hand.
                   EXPECT_EQ(choice.ChosenIds(), (QStringList{"GSXJ01", "GSYH01"})) << "the keeper's accounts, also one he does not control";
                   choice.RemoveChosenId(QStringLiteral("GSXJ01"));
                   choice.SetChosenIds(choice.ChosenIds() << QStringLiteral("GSYH02"));
                   return accepted(d);
               },
               employees({"0004", "0005", "0006"}, &offered)};
    form->RowSelect()->Select(Variant(QStringLiteral("GSYH01")));
    form->RowSelect()->Select(Variant(QStringLiteral("GSYH02")));
    boxes.requests.clear();
    // The status bar's button runs it.
    auto* button = form->findChild<QToolButton*>(QStringLiteral("SetAccEmpNmBtn"));
    ASSERT_TRUE(button && button->isVisibleTo(form.get()));
    button->click();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(offered, QStringList{"0003"}) << "the present keeper is chosen beforehand";
    // Two accounts with three keepers each make six pairs, and 0003 is gone from GSYH01 because
    // the keepers are replaced, not added to. He still has GSXJ01, which was taken off the choice
    // before it was accepted.
    EXPECT_EQ(keepers("'GSYH01','GSYH02','GSXJ01'"),
              QStringLiteral("GSXJ01/0003,GSYH01/0004,GSYH01/0005,GSYH01/0006,GSYH02/0004,GSYH02/0005,GSYH02/0006"));
    EXPECT_EQ(form->KeeperNames(QStringLiteral("GSYH02")), QStringLiteral("王芳;李娜;刘强"));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("company-accounts-keepers")).isEmpty());

    // An employee who is not there refuses the whole write.
    try {
        // The employee 0007 could be written and 9999 could not. If the write stopped halfway, the
        // old keepers would be lost or 0007 would be left behind.
        form->ReplaceAdministrators({"GSYH01", "GSYH02"}, {"0007", "9999"});
        ADD_FAILURE() << "written";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(u"设置失败"));
    }
    // Still the six pairs from before, so the removal of the old keepers was undone together with
    // the failed insertion.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC010 WHERE AccountNo IN ('GSYH01', 'GSYH02')")), 6);

    // "设置管理员账户": two employees who keep nothing are given an account; OK wants one.
    answers = {employees({"0007", "0008"}), [&](TPickDialog& d) {
                   // The two employees have no accounts in common to begin with, so the choice
                   // opens empty, and accepting it like that is refused with a message.
                   EXPECT_TRUE(d.ChosenIds().isEmpty());
                   boxes.requests.clear();
                   EXPECT_FALSE(d.AcceptSelection());
                   EXPECT_EQ(lastBox(), QStringLiteral("请选择账户！"));
                   d.SetChosenIds({QStringLiteral("GSBY01")});
                   return accepted(d);
               }};
    form->Action(QStringLiteral("actSetEmpAcc"))->Execute();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(keepers("'GSBY01'"), QStringLiteral("GSBY01/0007,GSBY01/0008"));

    // The keepers' window: an employee keeps exactly the accounts chosen for him.
    auto window = opened<TTAC010_1Form>("TAC010");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->ChooseAdministrator(QStringLiteral("0005"))) << "in the keepers' list";
    for (window->datasetResult.First(); !window->datasetResult.Eof(); window->datasetResult.Next())
        EXPECT_EQ(window->datasetResult.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed(), QStringLiteral("0005")) << "his accounts only";
    // Here the choice belongs to one employee and starts with the accounts he has. It drops GSYH01
    // and adds GSMY01, so he ends with GSYH02 and GSMY01.
    answers = {[&](TPickDialog& d) {
        auto& choice = dynamic_cast<TTAC010_1RecyForm&>(d);
        EXPECT_EQ(choice.Employee(), QStringLiteral("0005"));
        EXPECT_EQ(choice.ChosenIds(), (QStringList{"GSYH01", "GSYH02"}));
        choice.RemoveChosenId(QStringLiteral("GSYH01"));
        choice.SetChosenIds(choice.ChosenIds() << QStringLiteral("GSMY01"));
        return accepted(d);
    }};
    window->Action(QStringLiteral("actRelation"))->Execute();
    EXPECT_TRUE(answers.empty());
    // Only the pairs of 0005 have changed: 0004 and 0006 still keep GSYH01, although he has given
    // it up.
    EXPECT_EQ(keepers("'GSYH01','GSYH02','GSMY01'"),
              QStringLiteral("GSMY01/0005,GSYH01/0004,GSYH01/0006,GSYH02/0004,GSYH02/0005,GSYH02/0006"));
    // The window must still show the same employee after the change, so the list was read again
    // without losing the one chosen.
    EXPECT_EQ(window->datasetResult.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed(), QStringLiteral("0005"));
    EXPECT_EQ(window->CurrentAdministrator(), QStringLiteral("0005"));
    EXPECT_FALSE(saveScreenshot(window.get(), QStringLiteral("account-keepers")).isEmpty());
    // A company lists the keepers of its accounts; the list, their accounts of that company.
    TSigleNaviTreeView* companies = window->CompanyTree();
    // Nodes are matched by the id in their record, and a node without a record is passed over.
    // Choosing the node is what refills the list of keepers.
    for (int n = 0; n < companies->Nodes().Count(); ++n)
        if (companies->Record(n) && companies->Record(n)->ID == u"01") companies->setCurrentIndex(companies->treeModel()->indexOf(n));
    QStringList keepersOf01;
    for (int i = 0; i < window->AdministratorList()->count(); ++i) keepersOf01 << window->AdministratorList()->item(i)->data(Qt::UserRole).toString();
    // Sorted here because the test is about who is listed, not about the order on the screen.
    keepersOf01.sort();
    EXPECT_EQ(keepersOf01, (QStringList{"0003", "0004", "0005", "0006", "0007", "0008"})) << "also those given the petty cash";
    ASSERT_TRUE(window->ChooseAdministrator(QStringLiteral("0005")));
    QStringList listed;
    for (window->datasetResult.First(); !window->datasetResult.Eof(); window->datasetResult.Next())
        listed << window->datasetResult.FieldByName(QStringLiteral("AccountNo")).AsString().trimmed();
    // He keeps GSYH02 as well, but that account is not the head office's, so with company 01
    // chosen a single row is left.
    EXPECT_EQ(listed, QStringList{"GSMY01"}) << "his account of the head office";
    // Without a keeper chosen no account moves.
    {
        // Opened directly with an empty employee, a state in which the choice has nobody to give
        // the accounts to. Adding all of them must leave the choice empty and say why.
        TTAC010_1RecyForm choice(dm->DBConn, window.get());
        choice.Open(QString());
        boxes.requests.clear();
        choice.AddAll();
        EXPECT_TRUE(choice.ChosenIds().isEmpty());
        EXPECT_EQ(lastBox(), QStringLiteral("请选择需要设置的账户管理员！"));
    }

    // An operator who may not set keepers is refused by the server, whatever his client does.
    const auto setByOperator2 = [&] {
        try {
            // The procedure is called on the connection itself, past all windows and their hidden
            // actions, so a refusal can come only from the server.
            bills::callProcedure(dm->DBConn, QStringLiteral("SetAccountKeepers;1"),
                                 {{QStringLiteral("@AccountList"), Variant(QStringLiteral("GSXJ02"))},
                                  {QStringLiteral("@EmpList"), Variant(QStringLiteral("0008"))}, {QStringLiteral("@Replace"), Variant(1)}});
            return QString();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    };
    // The login on the connection and the id in dm are set together. TearDown looks at that id to
    // decide whether login 1 has to be brought back, so changing the connection alone would leave
    // login 2 behind.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    EXPECT_FALSE(setByOperator2().isEmpty());
    EXPECT_EQ(keepers("'GSXJ02'"), QString());
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 3862, '203')"));
    // The same call passes once the row in TAQ001 is there, with no new login in between, so the
    // right is read at the time of the call.
    EXPECT_EQ(setByOperator2(), QString());
    EXPECT_EQ(keepers("'GSXJ02'"), QStringLiteral("GSXJ02/0008"));
}

// Units' and employees' accounts follow the same rules in two tables, so one body runs for both
// and the struct carries what differs: the names of the fields, the number's prefix, the type
// under which a changed number is logged, and the first count expected.
TEST_P(CompanyAccountsTest, UnitAndEmployeeAccountsAreCountedWithinTheirOwnerAndLogOnlyRealChanges)
{
    struct Kind {
        const char* code;
        const char* owner;
        const char* ownerField;
        const char* bankField;
        const char* prefix;
        const char* numberLog;
        int firstSn;
    };
    // The counts begin at 3 for unit 0001 and at 2 for employee 0003, so neither owner's first new
    // account starts the count at 1.
    for (const Kind& k : {Kind{"TAC012", "0001", "CAUnitNo", "OpenAccountBankName", "WLDW", "3", 3}, {"TAC013", "0003", "EmpNo", "OpenAccountUnitName", "YG", "4", 2}}) {
        SCOPED_TRACE(k.code);
        std::unique_ptr<TOwnerAccountForm> form = ownerAccounts(k.code);
        ASSERT_NE(form, nullptr);
        const QString table = QString::fromLatin1(k.code);
        // Saves one account and returns the refusal, or an empty text when saved.
        const auto typed = [&](const char* accounts, const char* bank) {
            EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
            type(*form, k.ownerField, QString::fromLatin1(k.owner));
            type(*form, k.bankField, QString::fromUtf8(bank));
            type(*form, "Accounts", QString::fromLatin1(accounts));
            type(*form, "OpenAccountBankKindNo", Variant(0));
            return post(*form);
        };
        EXPECT_EQ(typed("9001", "招商银行"), QString());
        EXPECT_EQ(typed("9002", "招商银行"), QString());
        // The bank differs from that of the first account with 9001 and it is refused all the
        // same, so the number alone has to be unique.
        EXPECT_TRUE(typed("9001", "中信银行").endsWith(u"账号'9001'已经存在！"));
        const QString first = text(QStringLiteral("SELECT AccountNo FROM %1 WHERE Accounts = '9001'").arg(table));
        EXPECT_TRUE(first.startsWith(QLatin1String(k.prefix))) << first.toStdString();
        // The helper count simply reads a whole number, here a stored value and not a number of
        // rows.
        EXPECT_EQ(count(QStringLiteral("SELECT AccountSn FROM %1 WHERE Accounts = '9001'").arg(table)), k.firstSn);
        EXPECT_EQ(count(QStringLiteral("SELECT AccountSn FROM %1 WHERE Accounts = '9002'").arg(table)), k.firstSn + 1);

        const auto edited = [&](const char* f, const char* value) {
            EXPECT_TRUE(editRow(*form, "AccountNo", first.toLatin1().constData()));
            type(*form, f, QString::fromUtf8(value));
            return post(*form);
        };
        const auto logs = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM TAS061 WHERE No = '%1'").arg(first)); };
        EXPECT_EQ(edited("Used", "只改备注"), QString());
        // Saving the number it already has must neither collide with itself nor be taken for a
        // change; the count of log entries after it is still 0.
        EXPECT_EQ(edited("Accounts", "9001"), QString()) << "its own number again";
        EXPECT_EQ(logs(), 0);
        EXPECT_TRUE(edited("Accounts", "9002").endsWith(u"账号'9002'已经存在！")) << "another account's number on an edit";
        EXPECT_EQ(edited("Accounts", "9003"), QString());
        EXPECT_EQ(edited(k.bankField, "中信银行"), QString());
        // The entry holds the number before the change. The attempt with 9002 in between was
        // refused and is not logged, so the number goes from 9001 straight to 9003.
        EXPECT_EQ(text(QStringLiteral("SELECT NoType || ':' || PrimaryName FROM TAS061 WHERE No = '%1' AND NoType = '%2'").arg(first, QLatin1String(k.numberLog))),
                  QStringLiteral("%1:9001").arg(QLatin1String(k.numberLog)));
        EXPECT_EQ(text(QStringLiteral("SELECT PrimaryName FROM TAS061 WHERE No = '%1' AND NoType = '5'").arg(first)), QStringLiteral("招商银行"));
        // Five edits leave two entries: one for 9001 becoming 9003 and one for the bank. The
        // remark, the unchanged number and the refused one add none.
        EXPECT_EQ(logs(), 2);
        // The query finds the owner by a name with a per cent sign as the sign itself.
        form->QName()->setText(QStringLiteral("%"));
        EXPECT_TRUE(form->QueryAccounts());
        EXPECT_EQ(form->datasetResult.RecordCount(), 0);
    }
}

// An account whose outside unit or employee has been stopped or deleted is not opened for
// change: the window says why and stays as it was; while the owner is in use the edit opens.
TEST_P(CompanyAccountsTest, AnAccountWhoseOwnerIsStoppedOrGoneIsNotChanged)
{
    struct Kind {
        const char* code;
        const char* ownerTable;
        const char* ownerField;
        const char* bankField;
        const char* stopped;
        const char* gone;
    };
    for (const Kind& k : {Kind{"TAC012", "TAF071", "CAUnitNo", "OpenAccountBankName", "该外部单位已被停用,不能修改。", "该外部单位已被删除,不能修改。"},
                          {"TAC013", "TAF074", "EmpNo", "OpenAccountUnitName", "该员工已被停用,不能修改。", "该员工已被删除,不能修改。"}}) {
        // The three stages build on each other within one turn: the edit opens while the owner is
        // in use, is refused once he is stopped, and is refused with a different message once his
        // row is deleted.
        SCOPED_TRACE(k.code);
        std::unique_ptr<TOwnerAccountForm> form = ownerAccounts(k.code);
        ASSERT_NE(form, nullptr);
        // A 1 in StopUseState marks an owner in use. The test picks one from the data rather than
        // naming him, since he is stopped and deleted further down.
        const QString owner = text(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE StopUseState = 1").arg(QLatin1String(k.ownerField), QLatin1String(k.ownerTable)));
        ASSERT_FALSE(owner.isEmpty());
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, k.ownerField, owner);
        type(*form, k.bankField, QStringLiteral("招商银行"));
        type(*form, "Accounts", QStringLiteral("7001"));
        type(*form, "OpenAccountBankKindNo", Variant(0));
        ASSERT_EQ(post(*form), QString());
        // Kept as a byte array because editOpens passes a pointer into it on each call; a
        // temporary would be gone by then.
        const QByteArray no = text(QStringLiteral("SELECT AccountNo FROM %1 WHERE Accounts = '7001'").arg(QLatin1String(k.code))).toLatin1();

        // Tells by the form's state whether the edit opened, since a refused one leaves the window
        // as it was. An edit that did open is cancelled again, so the next attempt starts from the
        // list. The boxes are cleared first, so that said() finds messages of this attempt only.
        const auto editOpens = [&] {
            boxes.requests.clear();
            boxes.answers = {IDOK};
            form->Query(QStringLiteral("1=1"));
            editRow(*form, "AccountNo", no.constData());
            const bool opened = form->GetFormState() == FormStates::Edit;
            if (opened) form->Action(QStringLiteral("actCancel"))->Execute();
            return opened;
        };
        const auto said = [&](const char* message) {
            return std::any_of(boxes.requests.begin(), boxes.requests.end(), [&](const auto& r) { return r.text == QString::fromUtf8(message); });
        };
        EXPECT_TRUE(editOpens());
        direct(QStringLiteral("UPDATE %1 SET StopUseState = 0 WHERE %2 = '%3'").arg(QLatin1String(k.ownerTable), QLatin1String(k.ownerField), owner));
        EXPECT_FALSE(editOpens());
        EXPECT_TRUE(said(k.stopped));
        direct(QStringLiteral("DELETE FROM %1 WHERE %2 = '%3'").arg(QLatin1String(k.ownerTable), QLatin1String(k.ownerField), owner));
        EXPECT_FALSE(editOpens());
        EXPECT_TRUE(said(k.gone));
    }
}

// The employees' accounts beside their departments: a department lists the accounts of the
// employees in service in it, "全部" every account; while an account is typed the departments wait.
TEST_P(CompanyAccountsTest, ADepartmentListsTheAccountsOfItsEmployees)
{
    auto form = opened<TTAC013Form>("TAC013");
    ASSERT_NE(form, nullptr);
    // Two departments, each with an employee in service.
    const QString firstDept = text(QStringLiteral("SELECT MIN(DeptNo) FROM TAF183 WHERE StopUseState = 1"));
    // The lowest and the highest department number are taken from rows in service, so the test
    // needs no fixed department, only that there are two.
    const QString secondDept = text(QStringLiteral("SELECT MAX(DeptNo) FROM TAF183 WHERE StopUseState = 1"));
    ASSERT_NE(firstDept, secondDept) << "the fixture has two departments with employees";
    // Picks the lowest employee number in the department. The two must turn out different, or each
    // department would list both accounts and the narrowing could not be seen.
    const auto employeeOf = [&](const QString& dept) {
        return text(QStringLiteral("SELECT MIN(EmpNo) FROM TAF183 WHERE DeptNo = '%1' AND StopUseState = 1").arg(dept));
    };
    const QString first = employeeOf(firstDept), second = employeeOf(secondDept);
    ASSERT_NE(first, second);
    // The tree is checked between opening the new account and saving it, the time in which
    // choosing a department would change the list under the edit. It must be enabled again after
    // saving.
    const auto typed = [&](const QString& employee, const char* accounts) {
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_FALSE(form->DeptTree()->isEnabled()) << "the departments wait while an account is typed";
        type(*form, "EmpNo", employee);
        type(*form, "OpenAccountUnitName", QStringLiteral("招商银行"));
        type(*form, "Accounts", QString::fromLatin1(accounts));
        ASSERT_EQ(post(*form), QString());
    };
    typed(first, "8101");
    typed(second, "8102");
    EXPECT_TRUE(form->DeptTree()->isEnabled());

    // Chooses a node of the tree and returns the bank numbers then listed. An empty department
    // stands for the root, which is recognised by its Root mark and not by an id. No query is run
    // here, so the list has to follow the choice of the node by itself.
    const auto listedFor = [&](const QString& dept) {
        TSigleNaviTreeView& tree = *form->DeptTree();
        for (int n = 0; n < int(tree.Nodes().Count()); ++n) {
            const TNaTreeNodeEx* r = tree.Record(n);
            if (r && (dept.isEmpty() ? r->Root : r->ID.trimmed() == dept)) tree.setCurrentIndex(tree.treeModel()->indexOf(n));
        }
        QStringList accounts;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            accounts << form->datasetResult.FieldByName(QStringLiteral("Accounts")).AsString().trimmed();
        return accounts;
    };
    const QStringList all = listedFor(QString());
    EXPECT_TRUE(all.contains(u"8101") && all.contains(u"8102"));
    const QStringList inFirst = listedFor(firstDept);
    EXPECT_TRUE(inFirst.contains(u"8101"));
    EXPECT_FALSE(inFirst.contains(u"8102"));
    const QStringList inSecond = listedFor(secondDept);
    EXPECT_FALSE(inSecond.contains(u"8101"));
    EXPECT_TRUE(inSecond.contains(u"8102"));
    // The list after two departments must equal the one at the start, rows and order alike, so
    // going back to the root leaves no narrowing behind.
    EXPECT_EQ(listedFor(QString()), all) << "back to every account";
}

// Each accounts window shows the change log of its account numbers and of its banks: a number's
// log lists the number it had, the banks' log only the banks of the window's own accounts.
TEST_P(CompanyAccountsTest, EachAccountsWindowShowsTheLogOfItsNumbersAndOfItsOwnAccountsBanks)
{
    struct Kind {
        const char* code;
        const char* countAction;
        const char* bankAction;
        const char* ownerField; // none: the company's account the fixture has
        const char* owner;
        const char* bankField;
    };
    QStringList changed;
    for (const Kind& k : {Kind{"TAC009", "actViewCountHistory", "actViewBankHistory", nullptr, nullptr, "OpenAccountBank"},
                          {"TAC012", "ActViewCountHistory", "ActViewBankHistory", "CAUnitNo", "0001", "OpenAccountBankName"},
                          {"TAC013", "ActViewCountHistory", "ActViewBankHistory", "EmpNo", "0003", "OpenAccountUnitName"}}) {
        SCOPED_TRACE(k.code);
        // The three windows have different classes, so the form is kept as their common base.
        // LogViewers is not part of that base, so its address is taken while the real type is
        // known; it stays valid after the move, because moving a unique_ptr does not move the
        // window.
        std::unique_ptr<TvqBaseCustomizeTableForm> form;
        TAccountLogViewers* viewers = nullptr;
        if (!k.ownerField) {
            auto accounts = opened<TTAC009Form>(k.code);
            ASSERT_NE(accounts, nullptr);
            viewers = &accounts->LogViewers();
            form = std::move(accounts);
        } else {
            auto accounts = ownerAccounts(k.code);
            ASSERT_NE(accounts, nullptr);
            viewers = &accounts->LogViewers();
            form = std::move(accounts);
            ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
            type(*form, k.ownerField, QString::fromLatin1(k.owner));
            type(*form, k.bankField, QStringLiteral("招商银行"));
            type(*form, "Accounts", QStringLiteral("6601"));
            type(*form, "OpenAccountBankKindNo", Variant(0));
            ASSERT_EQ(post(*form), QString());
        }
        const QString table = QString::fromLatin1(k.code);
        // The company's window works on the fixture's GSYH02, the other two on the account just
        // added to them.
        const QString no = k.ownerField ? text(QStringLiteral("SELECT AccountNo FROM %1 WHERE Accounts = '6601'").arg(table)) : QStringLiteral("GSYH02");
        // The old values are read before the edits, since they are what the logs must show
        // afterwards.
        const QString oldNumber = text(QStringLiteral("SELECT Accounts FROM %1 WHERE AccountNo = '%2'").arg(table, no));
        const QString oldBank = text(QStringLiteral("SELECT %1 FROM %2 WHERE AccountNo = '%3'").arg(QLatin1String(k.bankField), table, no));
        form->Query(QStringLiteral("1=1"));
        // Two separate edits, one field each, so that the number and the bank are logged by
        // changes of their own.
        for (const auto& [f, value] : {std::pair{"Accounts", "6602"}, std::pair{k.bankField, "中信银行"}}) {
            ASSERT_TRUE(editRow(*form, "AccountNo", no.toLatin1().constData()));
            type(*form, f, QString::fromUtf8(value));
            ASSERT_EQ(post(*form), QString());
        }
        changed << no;
        const auto shown = [&](const char* action) {
            QStringList rows;
            // Instead of showing the log, the hook reads its rows as pairs of account and former
            // value. It is set anew for each call because it writes into a list local to that
            // call.
            viewers->runViewer = [&](modules::system::TvqViewHistoryForm& v) {
                for (v.Rows().First(); !v.Rows().Eof(); v.Rows().Next())
                    rows << v.Rows().FieldByName(QStringLiteral("No")).AsString().trimmed() + u':' + v.Rows().FieldByName(QStringLiteral("PrimaryName")).AsString().trimmed();
            };
            EXPECT_TRUE(form->Action(QString::fromLatin1(action))->Execute());
            return rows;
        };
        EXPECT_TRUE(shown(k.countAction).contains(no + u':' + oldNumber));
        const QStringList banks = shown(k.bankAction);
        EXPECT_TRUE(banks.contains(no + u':' + oldBank));
        // The list of changed accounts grows from window to window. The first turn has nothing to
        // compare; the second must not show GSYH02 among the units' banks, and the third neither
        // that nor the unit's account.
        for (const QString& other : changed) {
            if (other == no) continue;
            EXPECT_FALSE(std::any_of(banks.begin(), banks.end(), [&](const QString& r) { return r.startsWith(other + u':'); })) << other.toStdString();
        }
    }
}

// "帐户管理员设置" by account: a pair typed there controls from the start and wants both its halves;
// the company tree narrows the list and the account tree to the company's accounts, the account
// tree the list to one account, and the roots take their narrowing off.
TEST_P(CompanyAccountsTest, TheKeepersByAccountAreTypedPairByPairAndNarrowedByCompanyAndAccount)
{
    // The test takes the window as login 1 first and then closes it to open it again as login 2,
    // who has been given the right to add.
    auto form = opened<TTAC010Form>("TAC010_1");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("ContlMark")).AsBoolean());
    type(*form, "EmpNo", QStringLiteral("0004"));
    EXPECT_TRUE(post(*form).contains(u"没有填写")) << "the account is wanted";
    // The refused pair is given up and a new one begun, so both halves are typed again.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "EmpNo", QStringLiteral("0004"));
    type(*form, "AccountNo", QStringLiteral("GSXJ02"));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(keepers("'GSXJ02'"), QStringLiteral("GSXJ02/0004"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC010 WHERE AccountNo = 'GSXJ02' AND ContlMark = 1")), 1);

    // Returns false when the tree has no node with that id, so a missing company or account fails
    // the ASSERT instead of leaving the former choice in force. The roots of both trees have the
    // id -1.
    const auto choose = [](TSigleNaviTreeView* tree, const char* id) {
        for (int n = 0; n < tree->Nodes().Count(); ++n)
            if (tree->Record(n) && tree->Record(n)->ID == QLatin1String(id)) {
                tree->setCurrentIndex(tree->treeModel()->indexOf(n));
                return true;
            }
        return false;
    };
    // Lists the ids of all nodes in the account tree, its root included; comparisons have to leave
    // out the -1.
    const auto offered = [&] {
        QStringList ids;
        for (int n = 0; n < form->AccountTree()->Nodes().Count(); ++n) ids << form->AccountTree()->Record(n)->ID;
        return ids;
    };
    const auto listed = [&] {
        QStringList accounts;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            accounts << form->datasetResult.FieldByName(QStringLiteral("AccountNo")).AsString().trimmed();
        // An account has one row for each of its keepers, so duplicates are removed to compare
        // accounts and not pairs.
        accounts.removeDuplicates();
        accounts.sort();
        return accounts;
    };
    const QString all = text(QStringLiteral("SELECT COUNT(*) FROM TAC009"));
    ASSERT_TRUE(choose(form->CompanyTree(), "-1"));
    // The root itself is one of the nodes, hence the 1 taken off before comparing with the number
    // of accounts in the table.
    EXPECT_EQ(QString::number(offered().size() - 1), all) << "every account under 全部公司";
    EXPECT_TRUE(listed().contains(QStringLiteral("GSYH01")) && listed().contains(QStringLiteral("GSXJ02")));
    // This choice narrows two things at once, the rows of the list and the accounts offered in the
    // second tree; the loops below look up each account's company for both.
    ASSERT_TRUE(choose(form->CompanyTree(), "02"));
    for (const QString& account : offered())
        if (account != u"-1") EXPECT_EQ(text(QStringLiteral("SELECT ComNo FROM TAC009 WHERE AccountNo = '%1'").arg(account)), QStringLiteral("02")) << account.toStdString();
    for (const QString& account : listed())
        EXPECT_EQ(text(QStringLiteral("SELECT ComNo FROM TAC009 WHERE AccountNo = '%1'").arg(account)), QStringLiteral("02")) << account.toStdString();
    EXPECT_TRUE(listed().contains(QStringLiteral("GSXJ02")));
    ASSERT_TRUE(choose(form->AccountTree(), "GSXJ02"));
    EXPECT_EQ(listed(), QStringList{"GSXJ02"});
    ASSERT_TRUE(choose(form->AccountTree(), "-1"));
    // The account tree's root takes off only the choice of one account. Company 02 is still chosen
    // in the other tree, so GSYH01 must stay out.
    EXPECT_TRUE(listed().size() >= 1 && !listed().contains(QStringLiteral("GSYH01")));
    // The first window is closed before the login changes, so none opened under login 1 is left
    // when login 2 works.
    form.reset();

    // An operator with the window's right to add writes his pair through the server.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 3863, '201')"));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 3863, '104')"));
    // Logs in after both rights are written and before the window is opened, so that the window
    // comes up under login 2 with them.
    ASSERT_EQ(dm->Permission->Login(2, seededPassword(2)), 0);
    auto theirs = opened<TTAC010Form>("TAC010_1");
    ASSERT_NE(theirs, nullptr);
    ASSERT_TRUE(theirs->Action(QStringLiteral("actAppend"))->Execute());
    type(*theirs, "EmpNo", QStringLiteral("0005"));
    type(*theirs, "AccountNo", QStringLiteral("GSYH02"));
    EXPECT_EQ(post(*theirs), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC010 WHERE AccountNo = 'GSYH02' AND EmpNo = '0005'")), 1);
}

// "查看修改日志" lists the account numbers' changes with their owner and the number before and after,
// narrowed by operator and day; the outside units' window opens on the current unit's changes and
// says so when the unit has none.
TEST_P(CompanyAccountsTest, TheChangeLogDialogListsNumberChangesByOwnerOperatorAndDay)
{
    const QString me = text(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = 1"));
    // Chosen so that it differs from the operator making the changes, whichever of the two numbers
    // that one has.
    const QString someoneElse = me == u"0007" ? QStringLiteral("0008") : QStringLiteral("0007");
    struct Kind {
        const char* code;
        const char* ownerField;
        const char* owner;
        const char* ownerName;
        const char* bankField;
    };
    for (const Kind& k : {Kind{"TAC012", "CAUnitNo", "0001", "SELECT CAUnitNm FROM TAF071 WHERE CAUnitNo = '0001'", "OpenAccountBankName"},
                          {"TAC013", "EmpNo", "0003", "SELECT EmpNm FROM TAF074 WHERE EmpNo = '0003'", "OpenAccountUnitName"}}) {
        SCOPED_TRACE(k.code);
        auto form = ownerAccounts(k.code);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, k.ownerField, QString::fromLatin1(k.owner));
        type(*form, k.bankField, QStringLiteral("招商银行"));
        type(*form, "Accounts", QStringLiteral("7701"));
        type(*form, "OpenAccountBankKindNo", Variant(0));
        ASSERT_EQ(post(*form), QString());
        const QString no = text(QStringLiteral("SELECT AccountNo FROM %1 WHERE Accounts = '7701'").arg(QLatin1String(k.code)));
        // Two changes of one number give a chain, 7701 to 7702 to 7703, so each row of the log can
        // be checked for both its before and its after value.
        for (const char* number : {"7702", "7703"}) {
            form->Query(QStringLiteral("1=1"));
            ASSERT_TRUE(editRow(*form, "AccountNo", no.toLatin1().constData()));
            type(*form, "Accounts", QString::fromLatin1(number));
            ASSERT_EQ(post(*form), QString());
        }
        const QString owner = text(QString::fromLatin1(k.ownerName));
        form->Query(QStringLiteral("1=1"));
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("AccountNo"), Variant(no)));
        // The checks sit inside a hook that would pass unnoticed if it never ran, so this flag is
        // tested after the action.
        bool shown = false;
        form->runChangeLog = [&](TAccountChangeLogDialog& d) {
            shown = true;
            EXPECT_EQ(d.windowTitle(), QStringLiteral("账号修改日志查询窗"));
            // Rows of other accounts are passed over, as the log is not limited to this one. Each
            // row becomes a text of owner, former number and new number, such as the owner's name
            // followed by :7701>7702. Rows are read anew on each call, after whatever filter was
            // set last.
            const auto listed = [&] {
                QStringList rows;
                for (d.Rows().First(); !d.Rows().Eof(); d.Rows().Next())
                    if (d.Rows().FieldByName(QStringLiteral("No")).AsString().trimmed() == no)
                        rows << d.Rows().FieldByName(QStringLiteral("CAUnitNm")).AsString().trimmed() + u':' +
                                    d.Rows().FieldByName(QStringLiteral("PrimaryName")).AsString().trimmed() + u'>' +
                                    d.Rows().FieldByName(QStringLiteral("PrdWithinNm")).AsString().trimmed();
                return rows;
            };
            EXPECT_EQ(listed(), (QStringList{owner + QStringLiteral(":7701>7702"), owner + QStringLiteral(":7702>7703")}));
            EXPECT_EQ(d.Rows().FieldByName(QStringLiteral("PrimaryName")).DisplayLabel(), QStringLiteral("原账号"));
            d.QEmpNo->SetValue(someoneElse);
            EXPECT_TRUE(listed().isEmpty()) << "changed by another operator";
            d.QEmpNo->SetValue(me);
            EXPECT_EQ(listed().size(), 2);
            // With tomorrow as the first day, today's changes fall outside the range. The date is
            // cleared before the last day is tried, otherwise both limits would apply and the list
            // would stay empty.
            d.QDtFrom->setValue(Variant(DateTime::fromQDate(BusinessClock::currentDate().addDays(1))));
            EXPECT_TRUE(listed().isEmpty()) << "changed before the first day";
            d.QDtFrom->clearDate();
            d.QDtTo->setValue(Variant(BusinessClock::today()));
            EXPECT_EQ(listed().size(), 2) << "today belongs to a range ending today";
            // The field for the owner may be absent, so its value is compared only where the
            // dialog has one.
            if (d.QOwner) EXPECT_EQ(d.QOwner->Value().trimmed(), QString::fromLatin1(k.owner)) << "the current unit's changes";
        };
        boxes.requests.clear();
        EXPECT_TRUE(form->Action(QStringLiteral("ActViewAlterLog"))->Execute());
        EXPECT_TRUE(shown);
        EXPECT_TRUE(boxes.requests.isEmpty());
        // What follows concerns the units' window only: it opens on the current unit, so a unit
        // without changes has something to report.
        if (QLatin1String(k.code) != QLatin1String("TAC012")) continue;
        // A unit whose accounts never changed number.
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "CAUnitNo", QStringLiteral("0002"));
        type(*form, "OpenAccountBankName", QStringLiteral("招商银行"));
        type(*form, "Accounts", QStringLiteral("7801"));
        type(*form, "OpenAccountBankKindNo", Variant(0));
        ASSERT_EQ(post(*form), QString());
        form->Query(QStringLiteral("1=1"));
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("Accounts"), Variant(QStringLiteral("7801"))));
        // Replaces the hook of the first part, whose checks are about another account, and keeps
        // the dialog from waiting for a user.
        form->runChangeLog = [](TAccountChangeLogDialog&) {};
        boxes.requests.clear();
        form->Action(QStringLiteral("ActViewAlterLog"))->Execute();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text,
                  QStringLiteral("外部单位'%1'没有修改日志！").arg(text(QStringLiteral("SELECT CAUnitNm FROM TAF071 WHERE CAUnitNo = '0002'"))));
    }
}

// The employees' accounts are found by one account type or several.
TEST_P(CompanyAccountsTest, EmployeeAccountsAreFoundByTheAccountTypesChosen)
{
    auto form = opened<TTAC013Form>("TAC013");
    ASSERT_NE(form, nullptr);
    for (const auto& [type, accounts] : {std::pair{1, "8201"}, std::pair{2, "8202"}, std::pair{3, "8203"}}) {
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        // The loop variable named type hides the fixture's method of that name, so the method has
        // to be called through this.
        this->type(*form, "EmpNo", QStringLiteral("0003"));
        this->type(*form, "OpenAccountUnitName", QStringLiteral("招商银行"));
        this->type(*form, "AccountType", Variant(type));
        this->type(*form, "Accounts", QString::fromLatin1(accounts));
        ASSERT_EQ(post(*form), QString());
    }
    // An empty choice means no narrowing by type, so all three accounts are found. One type finds
    // 8202, and the list 2,3 finds 8202 and 8203 together.
    for (const auto& [chosen, found] : {std::pair{"", "8201,8202,8203"}, std::pair{"2", "8202"}, std::pair{"2,3", "8202,8203"}}) {
        SCOPED_TRACE(chosen);
        form->QAccountType()->SetValues(QString::fromLatin1(chosen));
        ASSERT_TRUE(form->QueryAccounts());
        QStringList listed;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            if (const QString no = form->datasetResult.FieldByName(QStringLiteral("Accounts")).AsString().trimmed(); no.startsWith(u"82")) listed << no;
        listed.sort();
        EXPECT_EQ(listed.join(u','), QString::fromLatin1(found));
    }
}

// An employee account's bank is typed in capitals, the banks other accounts name offered.
TEST_P(CompanyAccountsTest, AnEmployeeAccountsBankIsTypedInCapitalsWithTheBanksNamedOffered)
{
    auto form = opened<TTAC013Form>("TAC013");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "EmpNo", QStringLiteral("0003"));
    auto* bank = qobject_cast<QLineEdit*>(form->MasterControl(QStringLiteral("OpenAccountUnitName")));
    ASSERT_NE(bank, nullptr);
    bank->setFocus();
    // The keys are sent one by one, as a user presses them, because the capitals are made while
    // typing; setting the finished text could pass that by.
    QTest::keyClicks(bank, QStringLiteral("cmb"));
    EXPECT_EQ(bank->text(), QStringLiteral("CMB"));
    type(*form, "OpenAccountUnitName", QStringLiteral("CMB招商"));
    type(*form, "Accounts", QStringLiteral("8301"));
    ASSERT_EQ(post(*form), QString());
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // The bank saved with the account before must be among those offered for the next new one, so
    // the list is brought up to date no later than the start of the new account.
    EXPECT_TRUE(form->OfferedBanks()->stringList().contains(QStringLiteral("CMB招商")));
    form->Action(QStringLiteral("actCancel"))->Execute();
}

} // namespace

// Without this the parameterized tests above would be compiled but not run. Each is run on the two
// backends, so the SQL in the checks has to be understood by both.
ORVIA_BOTH_BACKENDS(CompanyAccountsTest);

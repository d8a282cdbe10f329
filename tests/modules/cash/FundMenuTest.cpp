// The "资金管理" menu of the demo account set: its entries open the cash and
// bank receipt forms, "收款查询" and the cash and bank payments; the bank receipts list the demo's
// receipts, and a confirmation leaves only the account, the arrival day and
// the settlement number open; "收款查询" asks for its company and payer, and
// lists the receipts of its amounts or the bank's credit records. The
// pictures of the bank receipt form, the confirmation and the query go to
// build/screens/.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "modules/cash/pickers/TTCB001_SelDialog.h"
#include "modules/cash/pickers/TTCB002_SelDialog.h"
#include "modules/cash/query/TTCB001Form.h"
#include "modules/cash/receipts/TTCB001_CashForm.h"
#include "modules/cash/routines/FundBillMakers.h"
#include "modules/cash/routines/FundRoutines.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/GridSelect.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"

#include <QTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

// Opens the cash forms by their codes, works them as a user would and compares grids, lists,
// message boxes and stored rows with the demo data. The forms and pickers take callbacks in place
// of their modal dialogs: a callback fills the fields, runs the action and returns the modal
// result, so a test never waits for a person. Refusals are read from boxes.requests, which has to
// be cleared before the step whose message matters. SetUp has to register the module and install
// its declared rows before opened() can find a form by its code.
class FundMenuTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // GoogleTest's skip and fatal failure leave just the function that raised them, so the
        // base's outcome has to be asked for here; going on would use db without a finished setup.
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    // The widget stays owned as a plain QWidget until the cast has succeeded. A form of another
    // class is therefore destroyed here and the caller gets null with a recorded failure. After
    // the cast, release() comes before the new owner takes the form, so it never has two. The cast
    // also accepts classes derived from Form.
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
};

TEST_P(FundMenuTest, TheMenuOpensTheReceiptAndPaymentFormsAndTheQuery)
{
    const QString catalog = text(QStringLiteral("SELECT CatalogNo FROM TAF226 WHERE CatalogName = '资金管理'"));
    // Fatal, because with an empty catalogue number the next query would look for entries of no
    // menu and the failures below would hide the cause.
    ASSERT_FALSE(catalog.isEmpty()) << "the menu is declared";
    auto entries = bills::openRows(dm->DBConn, QStringLiteral("SELECT SysObjectMark FROM TAF227 WHERE CatalogNo = :Cat ORDER BY ListSn"),
                                   {{QStringLiteral("Cat"), Variant(catalog)}});
    QStringList objects;
    for (; !entries->Eof(); entries->Next()) objects << entries->Fields(0).AsString().trimmed();
    // The receipts and payments come first; the books of the accounts follow them.
    EXPECT_EQ(objects.mid(0, 5), (QStringList{"2980", "2981", "2982", "2983", "2984"}));
    // Membership is enough for the books, so entries may be added or moved after the fifth place.
    // The first five, in contrast, are fixed in content and order; a shorter list fails that
    // comparison without reading out of range, as mid() returns what there is.
    for (const char* book : {"2991", "2992", "2993", "2994", "2996"}) EXPECT_TRUE(objects.contains(QString::fromLatin1(book))) << book;
    // The bank form derives from the cash form, so this check by itself would also accept a bank
    // form under the cash code. Each form here is a temporary and is gone at the end of its
    // statement.
    EXPECT_NE(opened<TTCB001_CashForm>("TCB001_1"), nullptr);
    EXPECT_NE(opened<TTCB001_BankForm>("TCB001_2"), nullptr);
    EXPECT_NE(opened<TTCB001Form>("TCB001"), nullptr);
    EXPECT_NE(opened<TTCB002Form_1>("TCB002_2"), nullptr);
    EXPECT_NE(opened<TTCB002Form>("TCB002_1"), nullptr);
}

TEST_P(FundMenuTest, TheDemoBankReceiptsAreListedAndAConfirmationOpensOnlyItsThreeFields)
{
    auto form = opened<TTCB001_BankForm>("TCB001_2");
    ASSERT_NE(form, nullptr);
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 6);
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("bank-receipt-form")).isEmpty());

    const QString no = QStringLiteral("YSK2612160001");
    QStringList open;
    // Runs while the confirmation is up, which is when the fields are locked; collecting them
    // after ConfirmBillByNumber returns would say nothing about the confirmation. The fields
    // belong to the form's own panel, so typing and posting go through the form, while the dialog
    // passed in serves for the picture. The post has to come before mrOk is returned.
    form->runConfirmDialog = [&](TForm& dialog) {
        for (QWidget* w : form->panSingleTable()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!qobject_cast<QLabel*>(w) && w->isEnabled() && w->isVisible()) open << w->objectName();
        EXPECT_FALSE(saveScreenshot(&dialog, QStringLiteral("receipt-confirm-dialog")).isEmpty());
        type(*form, "BankSquareNo", QStringLiteral("JS-DEMO-1"));
        form->Action(QStringLiteral("actPost"))->Execute();
        return mrOk;
    };
    ASSERT_TRUE(form->ConfirmBillByNumber(no, true));
    open.sort();
    ASSERT_EQ(open.size(), 3) << open.join(u',').toStdString();
    // Names are compared by their ending, so whatever a control's name carries before the field
    // name does not matter. No name can end in two of these, so three open controls and three
    // endings found leave no room for a fourth open field.
    for (const char* f : {"AccountNo", "BankSquareNo", "SquareDt"})
        EXPECT_TRUE(std::any_of(open.begin(), open.end(), [f](const QString& n) { return n.endsWith(QLatin1String(f)); })) << f;
    // Read from the table and not from the form: the state and the typed number must both have
    // been stored by the confirmation.
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || BankSquareNo FROM TCB001 WHERE GathBN = '%1'").arg(no)),
              QStringLiteral("END/JS-DEMO-1"));
}

TEST_P(FundMenuTest, TheQueryAsksForItsCompanyAndPayerAndListsReceiptsOrBankRecords)
{
    auto form = opened<TTCB001Form>("TCB001");
    ASSERT_NE(form, nullptr);
    // Runs one query and returns the caption of the last message box, or an empty string when none
    // came up. The callback returns mrOk even after a refusal, so callers have to judge by that
    // caption. The lower amount is left empty, which makes a "to" of 1500 mean everything up to
    // 1,500.00.
    const auto run = [&](const char* company, const char* unit, const char* to, bool bank) {
        QString message;
        form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg&) {
            form->QComNo()->SetValue(QString::fromLatin1(company));
            form->QBankCashMark()->setChecked(bank);
            form->QCAUnitNo()->SetValue(QString::fromLatin1(unit));
            form->FMoney()->clear();
            form->TMoney()->setText(QString::fromLatin1(to));
            // The demo's days lie before the default range.
            form->DtFrom()->clearDate();
            // Cleared right before the post, so a message left by an earlier run cannot be taken
            // for this one's answer.
            boxes.requests.clear();
            form->Action(QStringLiteral("actPost"))->Execute();
            if (!boxes.requests.isEmpty()) message = boxes.requests.last().caption;
            return int(mrOk);
        };
        // The result set is read as soon as run() returns, hence the wait of up to 30 seconds for
        // the form to leave its query input state.
        form->QueryExecute(form->Action(QStringLiteral("actQuery")));
        (void)QTest::qWaitFor([&] { return form->GetFormState() != FormStates::QueryInput; }, 30000);
        return message;
    };
    // Sorted before joining, so the expected strings do not depend on the order of the grid. The
    // key differs with the kind of list: GathBN for receipts, BankSquareNo for the bank's records.
    const auto listed = [&](const char* key) {
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QString::fromLatin1(key)).AsString().trimmed();
        out.sort();
        return out.join(u',');
    };
    // With company and payer both missing the answer is 7212, and with the company given it is
    // 7213, so the company is checked first.
    EXPECT_TRUE(run("", "", "", false).endsWith(u"(7212)"));
    EXPECT_TRUE(run("01", "", "", false).endsWith(u"(7213)"));
    EXPECT_EQ(run("01", "0001", "1500", false), QString());
    EXPECT_EQ(listed("GathBN"), QStringLiteral("XSK2612170001,YSK2612160002,YSK2612190001")) << "from 0 up to 1,500.00";
    EXPECT_FALSE(form->ShowsBankRecords());
    // The bank's records of money in need no payer.
    EXPECT_EQ(run("01", "", "", true), QString());
    EXPECT_TRUE(form->ShowsBankRecords());
    EXPECT_EQ(listed("BankSquareNo"), QStringLiteral("JS20261219001,JS20261220001,JS20261221001"));
    EXPECT_EQ(form->LabCount()->text(), QStringLiteral("共3条记录"));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("receipts-query")).isEmpty());
    // The input is complete here, since bank records need no payer. 7214 is thus the answer of a
    // search that found nothing, not a complaint about a field.
    EXPECT_TRUE(run("02", "", "", true).endsWith(u"(7214)")) << "none of the other company";
}

TEST_P(FundMenuTest, TheReceiptPickerHandsOverTheChosenReceiptsWithinTheLimit)
{
    struct Case {
        const char* why;
        const char* number;
        QStringList ticked;
        int64_t max;
        QString result; // empty: refused
        QString message = {};
    };
    // The limit applies to the sum: at 1000 the first receipt passes alone but not together with
    // the second, and the same pair passes at 0, so 0 means no limit and not "nothing allowed".
    // "2612170001" finds XSK2612170001 as a part of its number. Were the per cent sign a wildcard,
    // "2612%" would match several receipts instead of ending in 7012, and a bare quote would break
    // the SQL text.
    const std::vector<Case> cases{
        {"one receipt within the limit", "", {"YSK2612190001"}, 1000, "'YSK2612190001'"},
        {"two above the limit", "", {"YSK2612190001", "YSK2612160002"}, 1000, {}, "收款金额合计不能大于未收款金额！"},
        {"no limit", "", {"YSK2612190001", "YSK2612160002"}, 0, "'YSK2612190001','YSK2612160002'"},
        {"none ticked: the current one", "2612170001", {}, 0, "'XSK2612170001'"},
        {"a per cent sign is a character", "2612%", {}, 0, {}, "(7012)"},
        {"a quote is a character", "O'Brien", {}, 0, {}, "(7012)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        boxes.requests.clear();
        // The callback stands in for the modal dialog and keeps the user's order: search, tick,
        // import. Import() decides the outcome; when it refuses, the dialog is cancelled and the
        // result must be empty. Otherwise the numbers come back quoted and separated by commas,
        // the form an SQL IN list takes.
        const QString result = SelectReceiptBills(*dm, nullptr, TSqlCondition(), QStringLiteral("01"), QStringLiteral("0001"), Currency::fromInt(c.max),
                                                  [&](TTCB001_SelDialog& d) {
                                                      EXPECT_FALSE(d.QComNo()->isEnabled()) << "the opener's company stays";
                                                      // Both days are emptied so that the result depends
                                                      // on the number and the ticks alone, not on the day
                                                      // the test runs.
                                                      d.RecDtFrom()->clearDate();
                                                      d.RecDtTo()->clearDate();
                                                      d.BillNo()->setText(QString::fromUtf8(c.number));
                                                      d.Query();
                                                      for (const QString& no : c.ticked) d.Choice()->Select(Variant(no));
                                                      return d.Import() ? int(mrOk) : int(mrCancel);
                                                  });
        EXPECT_EQ(result, c.result);
        if (!c.message.isEmpty()) {
            ASSERT_FALSE(boxes.requests.isEmpty());
            // Both parts of the box are looked at because the refusals differ: the limit is
            // explained in a sentence, while an empty search is known by its code in brackets.
            EXPECT_TRUE(boxes.requests.last().text.endsWith(c.message) || boxes.requests.last().caption.endsWith(c.message))
                << boxes.requests.last().text.toStdString();
        }
    }
}

// The current-account kinds a fund bill may take follow the areas in use;
// the leaf departments below a department are found by whole path segments.
TEST_P(FundMenuTest, TheKindsAFundBillTakesAndTheLeafDepartmentsBelowADepartment)
{
    // Kind 4 is there even with nothing in use. '3111' adds kind 1, but the last case gets kind 1
    // without '3111', so more than one object can bring it in. The kinds follow in the order 1, 2,
    // 3 whatever the order of the objects, and the text is compared exactly, blanks included.
    const std::pair<const char*, const char*> kinds[] = {
        {"", "(GathPayTypeNo = '4') "},
        {"'3111'", "(GathPayTypeNo = '4')  OR (GathPayTypeNo = '1') "},
        {"'3205','3201','2102'", "(GathPayTypeNo = '4')  OR (GathPayTypeNo = '1')  OR (GathPayTypeNo = '2')  OR (GathPayTypeNo = '3') "},
    };
    for (const auto& [enabled, filter] : kinds) {
        // EnabledObjects is shared state of the data module, a list of quoted object numbers, so
        // it has to be set anew for each case before the filter is built.
        dm->EnabledObjects = QString::fromLatin1(enabled);
        EXPECT_EQ(GetPayTypeFilter(), QString::fromLatin1(filter)) << enabled;
    }
    // Starts with the opposite of what the first call must report. Department 03 has departments
    // below it and turns the flag to false; 030101 has none, turns it back to true and yields just
    // itself. Both values are thus shown to be written by the call.
    bool leaf = true;
    const QString below = GetLeafDeptFilter(dm->DBConn, QStringLiteral("03"), leaf);
    EXPECT_FALSE(leaf);
    EXPECT_TRUE(below.contains(QStringLiteral("ID='030101'")) && below.contains(QStringLiteral("ID='030102'"))) << below.toStdString();
    EXPECT_FALSE(below.contains(QStringLiteral("ID='01'"))) << below.toStdString();
    EXPECT_EQ(GetLeafDeptFilter(dm->DBConn, QStringLiteral("030101"), leaf), QStringLiteral("ID='030101'"));
    EXPECT_TRUE(leaf);
    EXPECT_EQ(GetLeafDeptFilter(dm->DBConn, QStringLiteral("0"), leaf), QString()) << "not a segment of 03";
    EXPECT_EQ(GetLeafDeptFilter(dm->DBConn, QStringLiteral("%"), leaf), QString()) << "a per cent sign is a character";
}

// A receipt being typed offers the receiving company's accounts of its own
// kind, cash or bank, and never a total account; and the payers of its
// payer type chosen on its radio, no company paying itself.
TEST_P(FundMenuTest, AReceiptOffersTheAccountsOfItsCompanyAndKind)
{
    // Returns the sorted keys a lookup field offers, or an empty list after a recorded failure
    // when the field is no such combo. EnsureItems() has to come before Items(), so that the list
    // is filled for what is typed at that moment.
    const auto offeredIn = [](TTCB001_CashForm& form, const char* f) {
        auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(form.MasterControl(QString::fromLatin1(f)));
        EXPECT_NE(combo, nullptr) << f;
        if (!combo) return QStringList();
        combo->EnsureItems();
        // An item is its code and name, and after a tab its key.
        QStringList keys;
        // Takes what follows the last tab, so an item "code name", tab, "GSXJ01" gives GSXJ01. The
        // empty item is skipped, as it is no choice of an account or payer.
        for (const QString& item : combo->Items())
            if (!item.isEmpty()) keys << item.section(u'\t', -1);
        keys.sort();
        return keys;
    };
    // The company is typed first because the accounts depend on it. It stays in the receipt
    // afterwards, which the payer checks further down rely on.
    const auto offered = [&](TTCB001_CashForm& form, const char* company) {
        type(form, "ComNo", QString::fromLatin1(company));
        return offeredIn(form, "AccountNo");
    };
    // A unit no longer dealt with and an employee who left.
    direct(QStringLiteral("UPDATE TAF071 SET StopUseState = 0 WHERE CAUnitNo = '0001'"));
    // Both changes are made before the forms open, so no list can have been filled with the old
    // state. They have different effects below: the stopped unit 0001 disappears from the payers,
    // while employee 0003 must still be offered.
    direct(QStringLiteral("UPDATE TAF074 SET StopUseState = 0 WHERE EmpNo = '0003'"));
    auto cash = opened<TTCB001_CashForm>("TCB001_1");
    auto bank = opened<TTCB001_BankForm>("TCB001_2");
    ASSERT_TRUE(cash && bank);
    // Accounts are checked on a receipt being typed, so both forms are first brought into the
    // Append state. The cast gives the two pointers one type for the list.
    for (TTCB001_CashForm* form : {cash.get(), static_cast<TTCB001_CashForm*>(bank.get())}) {
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        ASSERT_EQ(form->GetFormState(), FormStates::Append);
    }
    EXPECT_EQ(offered(*cash, "01"), (QStringList{"GSBY01", "GSXJ01"}));
    EXPECT_EQ(offered(*bank, "01"), (QStringList{"GSGH01", "GSGS01", "GSMY01", "GSYH01"})) << "not the total account GSZH01";
    // The company changes on the same unsaved receipt, so the accounts of 01 must give way to
    // those of 02 without a new receipt.
    EXPECT_EQ(offered(*cash, "02"), (QStringList{"GSXJ02"}));
    // A bank receipt shows the bank and the number of the account it goes to; a cash receipt has neither.
    type(*bank, "ComNo", QStringLiteral("01"));
    type(*bank, "AccountNo", QStringLiteral("GSGH01"));
    auto* bankName = bank->panSingleTable()->findChild<QLineEdit*>(QStringLiteral("DBAccountBank"));
    auto* accountNumber = bank->panSingleTable()->findChild<QLineEdit*>(QStringLiteral("DBAccounts"));
    ASSERT_TRUE(bankName && accountNumber);
    EXPECT_FALSE(bankName->isEnabled() || accountNumber->isEnabled());
    EXPECT_EQ(bankName->text() + u'/' + accountNumber->text(),
              text(QStringLiteral("SELECT OpenAccountBank || '/' || Accounts FROM TAC009 WHERE AccountNo = 'GSGH01'")));
    // Rules out that the comparison above held just because the account has no bank stored.
    EXPECT_FALSE(bankName->text().isEmpty());
    EXPECT_EQ(cash->panSingleTable()->findChild<QLineEdit*>(QStringLiteral("DBAccountBank")), nullptr);

    // The payers are of the payer type chosen on its radio; a company pays from elsewhere, not to itself.
    const auto payers = [&](const char* payerType) {
        QWidget* radio = cash->MasterControl(QStringLiteral("SquareManTypeNo"));
        EXPECT_NE(radio, nullptr);
        if (!radio) return QStringList();
        for (QRadioButton* b : radio->findChildren<QRadioButton*>())
            if (b->text() == QString::fromUtf8(payerType)) b->click();
        return offeredIn(*cash, "SquareManNo");
    };
    const QStringList units = payers("外部单位");
    EXPECT_EQ(cash->datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).AsString().trimmed(), QStringLiteral("WLDW"));
    EXPECT_FALSE(units.isEmpty());
    EXPECT_TRUE(!units.contains(QStringLiteral("0001")) && !units.contains(QStringLiteral("02"))) << "the units in use: " << units.join(u',').toStdString();
    const QStringList staff = payers("员工");
    EXPECT_EQ(cash->datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).AsString().trimmed(), QStringLiteral("YG"));
    // Being different from the units shows that the list was rebuilt for the new type and not left
    // as it was.
    EXPECT_TRUE(staff.contains(QStringLiteral("0003")) && staff != units) << "every employee: " << staff.join(u',').toStdString();
    // The receipt still has company 02 from the account check above, which is why 02 is missing
    // here and 01 is offered.
    const QStringList companies = payers("公司");
    EXPECT_EQ(cash->datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).AsString().trimmed(), QStringLiteral("GS"));
    EXPECT_TRUE(companies.contains(QStringLiteral("01")) && !companies.contains(QStringLiteral("02")) && !companies.contains(QStringLiteral("0001")))
        << companies.join(u',').toStdString();
    // The head office paying, the branch takes the money: the head office is no longer a receiving company.
    EXPECT_TRUE(offeredIn(*cash, "ComNo").contains(QStringLiteral("01")));
    type(*cash, "SquareManNo", QStringLiteral("01"));
    // The exclusion works in both directions: with 01 as the payer, 01 leaves the receiving
    // companies, though it was offered just before.
    const QStringList receiving = offeredIn(*cash, "ComNo");
    EXPECT_TRUE(receiving.contains(QStringLiteral("02")) && !receiving.contains(QStringLiteral("01"))) << receiving.join(u',').toStdString();
}

// Payments typed in the bank payment form, two on the head office's bank
// account and one without an account, are offered by "付款单选择窗": a
// company's payments without an account are the company's, "<空账户>" lists
// those alone, a part of a number finds its payment whatever the days, and
// the chosen ones may not add up to more than the opener allows.
TEST_P(FundMenuTest, ThePaymentPickerHandsOverTheChosenPaymentsWithinTheLimit)
{
    auto form = opened<TTCB002Form_1>("TCB002_2");
    ASSERT_NE(form, nullptr);
    QStringList paid;
    // Gives three saved payments of 600 each: paid[0] and paid[1] on GSYH01, paid[2] without an
    // account. The cases below use them by these positions.
    for (const char* account : {"GSYH01", "GSYH01", ""}) {
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        for (const auto& [f, v] : {std::pair{"ComNo", "01"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "0001"}, {"GathPayTypeNo", "1"}})
            type(*form, f, QString::fromLatin1(v));
        // For the third payment the field is not touched at all, so it is saved without an
        // account.
        if (*account) type(*form, "AccountNo", QString::fromLatin1(account));
        for (const char* amount : {"ExteriorMoneySum", "SquareSum"}) type(*form, amount, Variant(Currency::fromInt(600)));
        ASSERT_EQ(post(*form), QString());
        paid << form->datasetMaster.FieldByName(QStringLiteral("PayBN")).AsString().trimmed();
    }
    // Builds the expected text in the same form the picker returns, as the numbers are known only
    // after saving.
    const auto quoted = [](const QStringList& nos) {
        QStringList out;
        for (const QString& no : nos) out << u'\'' + no + u'\'';
        return out.join(u',');
    };
    struct Case {
        const char* why;
        const char* account;
        QString number;
        bool pastDays;
        QStringList ticked;
        int64_t max;
        QStringList listed;
        QString result; // empty: refused
        QString message = {};
    };
    // Account "-1" lists all three payments and "-2" just paid[2]. A limit of 600 still allows one
    // payment of 600, so reaching it is permitted, while 600 + 600 = 1200 exceeds 1000 and is
    // refused. In the last case paid[1] is found although it has an account and "-2" is chosen, so
    // a given number overrides the account as well as the days. The listed numbers are not sorted
    // here, so the picker has to show them in the order they were saved.
    const std::vector<Case> cases{
        {"the company's, with those of no account", "-1", {}, false, {paid[0], paid[2]}, 0, paid, quoted({paid[0], paid[2]})},
        {"no account alone", "-2", {}, false, {}, 0, {paid[2]}, quoted({paid[2]})},
        {"one account", "GSYH01", {}, false, {paid[1]}, 600, {paid[0], paid[1]}, quoted({paid[1]})},
        {"two above the limit", "-1", {}, false, {paid[0], paid[1]}, 1000, paid, {}, QStringLiteral("付款金额合计不能大于未付款金额！")},
        {"a part of the number, whatever the days", "-2", paid[1].right(6), true, {}, 0, {paid[1]}, quoted({paid[1]})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        boxes.requests.clear();
        QStringList listed;
        const QString result = SelectPaymentBills(*dm, nullptr, TSqlCondition(), QStringLiteral("01"), QStringLiteral("0001"), Currency::fromInt(c.max),
                                                  [&](TTCB002_SelDialog& d) {
                                                      EXPECT_FALSE(d.QComNo()->isEnabled()) << "the opener's company stays";
                                                      EXPECT_FALSE(d.QSquareManNo()->isEnabled()) << "and its payees";
                                                      d.QAccountNo()->SetValue(QString::fromLatin1(c.account));
                                                      // A first day after the last day makes an empty
                                                      // range, so the payment could not be found if the
                                                      // days still counted.
                                                      if (c.pastDays) d.RecDtFrom()->setDate(d.RecDtTo()->date().addDays(1));
                                                      d.BillNo()->setText(c.number);
                                                      d.Query();
                                                      // A refused search leaves the dataset closed, and
                                                      // there is nothing to walk through. The message is
                                                      // recorded and the dialog cancelled; a fatal
                                                      // assertion cannot be used because the callback has
                                                      // to return a value.
                                                      if (!d.ImportMaster.Active()) {
                                                          ADD_FAILURE() << (boxes.requests.isEmpty() ? QString() : boxes.requests.last().text).toStdString();
                                                          return int(mrCancel);
                                                      }
                                                      // A visible column whose label equals its field name
                                                      // would show the user a raw database name, so each
                                                      // visible one needs a caption of its own.
                                                      for (int i = 0; i < d.ImportMaster.FieldCount(); ++i) {
                                                          const TField& f = d.ImportMaster.Fields(i);
                                                          EXPECT_TRUE(!f.Visible() || f.DisplayLabel() != f.FieldName()) << f.FieldName().toStdString();
                                                      }
                                                      for (d.ImportMaster.First(); !d.ImportMaster.Eof(); d.ImportMaster.Next())
                                                          listed << d.ImportMaster.FieldByName(QStringLiteral("PayBN")).AsString().trimmed();
                                                      // Without ticks Import() takes the current row. The
                                                      // walk above has moved the cursor, which does no
                                                      // harm because the cases without ticks list a single
                                                      // payment.
                                                      for (const QString& no : c.ticked) d.Choice()->Select(Variant(no));
                                                      return d.Import() ? int(mrOk) : int(mrCancel);
                                                  });
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(result, c.result);
        if (!c.message.isEmpty()) {
            ASSERT_FALSE(boxes.requests.isEmpty());
            EXPECT_EQ(boxes.requests.last().text, c.message);
        }
    }
}

// A receipt another bill asks for is cash while bank receipts are not in
// use, the one in use when only one is, and the user's choice when both
// are; its form opens filled from the bill, and once the user saves the
// receipt the form ends and the bill hears of it.
TEST_P(FundMenuTest, AReceiptAnotherBillAsksForTakesItsMediumAndEndsWithItsSave)
{
    struct Case {
        const char* why;
        const char* enabled;
        FundMedium asked;
        int answer; // the choice: 0 cash, 1 bank, -1 cancelled, -2 not asked
        const char* kind; // empty: no receipt
    };
    // The bill's wish yields to what is in use: the first case asks for Bank, but without '2225'
    // it gets cash. Ask brings up the choice only when '2225' and '2980' are both there; with
    // '2225' alone the bank form opens unasked. In the last case both are in use and the bill's
    // own Cash settles it without a question.
    const Case cases[] = {
        {"no bank bills: cash", "'2980','2981'", FundMedium::Bank, -2, "TCB001_1"},
        {"only bank receipts", "'2225','2981'", FundMedium::Ask, -2, "TCB001_2"},
        {"both: asked, bank", "'2225','2980','2981'", FundMedium::Ask, 1, "TCB001_2"},
        {"both: asked, cancelled", "'2225','2980','2981'", FundMedium::Ask, -1, ""},
        {"both: cash as the bill says", "'2225','2980','2981'", FundMedium::Cash, -2, "TCB001_1"},
    };
    TFundBillSource source;
    source.company = QStringLiteral("01");
    source.party = QStringLiteral("0001");
    source.sum = Currency::fromInt(300);
    source.memo = QStringLiteral("合同首期款");
    // The bill the receipts are made for counts what it hears.
    struct Caller : QWidget {
        int saved = 0;
        // Counts the notice and still passes it on, so the widget handles its events as usual.
        bool event(QEvent* e) override
        {
            if (e->type() == TBillSavedEvent::EventType) ++saved;
            return QWidget::event(e);
        }
    } caller;
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        dm->EnabledObjects = QString::fromLatin1(c.enabled);
        bool asked = false;
        // The callback runs only if the medium has to be chosen, so the flag it sets tells whether
        // the user was asked. A cancelled choice must give no receipt.
        IFundBillForm* receipt = CreateCashBankBillFromSource(FundBillKind::Receipt, c.asked, source, &caller, [&](TvqDialog& d) {
            asked = true;
            if (c.answer < 0) return int(mrCancel);
            d.findChild<QRadioButton*>(c.answer == 1 ? QStringLiteral("rbBank") : QStringLiteral("rbCash"))->setChecked(true);
            return int(mrOk);
        });
        EXPECT_EQ(asked, c.answer != -2);
        auto* form = dynamic_cast<TTCB001_CashForm*>(receipt);
        ASSERT_EQ(form != nullptr, *c.kind != 0);
        if (!form) continue;
        EXPECT_EQ(form->Descriptor().BillKind, QString::fromLatin1(c.kind));
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), Currency::fromInt(300));
        // The test does not own this form, which deletes itself after the save. The guarded
        // pointer turns null at that moment and can be asked without touching freed memory.
        QPointer<TTCB001_CashForm> alive(form);
        // The account has to fit the form's medium: GSXJ01 is among the cash accounts of company
        // 01 and GSYH01 among its bank accounts.
        type(*form, "AccountNo", QString::fromLatin1(*c.kind && QLatin1String(c.kind) == QLatin1String("TCB001_2") ? "GSYH01" : "GSXJ01"));
        type(*form, "MoneyGathPayTypeNo", QStringLiteral("01"));
        ASSERT_EQ(post(*form), QString());
        // Has to stand before the waits below: the receipt number is read from the form, which is
        // gone once the event loop has run.
        EXPECT_EQ(text(QStringLiteral("SELECT BlKindNo || '/' || Memo FROM TCB001 WHERE GathBN = '%1'")
                           .arg(form->datasetMaster.FieldByName(QStringLiteral("GathBN")).AsString().trimmed())),
                  QString::fromLatin1(c.kind) + QStringLiteral("/合同首期款"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 5000)) << "the form ends with the save";
        // saved keeps counting over all cases, so one more than made means this receipt reported
        // once. The cancelled case never gets here and leaves both numbers alone.
        EXPECT_TRUE(QTest::qWaitFor([&] { return caller.saved == made + 1; }, 5000)) << "the bill hears of it";
        made = caller.saved;
    }
}

} // namespace

// Tests written with TEST_P run only when the suite is instantiated with parameters, so without
// this line none of the above would run.
ORVIA_BOTH_BACKENDS(FundMenuTest);

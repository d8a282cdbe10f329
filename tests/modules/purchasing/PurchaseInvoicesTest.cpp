// Purchase invoices: the checks of every save (tax defaulting to 0, required
// fields, an amount above zero, an invoice number used once); an invoice
// made for a receipt or a contract joining that bill's verification group on
// the server, the group's mark following its balance, a contract's amount
// never exceeded; an invoice in a group neither changed nor deleted, also
// with the form's guard bypassed; the entry form's party lookups and sums and
// its query.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/purchasing/invoices/TTBA004Form.h"
#include "modules/purchasing/invoices/TTBA004InputRule.h"
#include "modules/purchasing/invoices/TTBA004DetailForm.h"
#include "modules/purchasing/invoices/TTBA005Form.h"
#include "modules/purchasing/common/TSettlementPartyLookups.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

// The invoice form without its own refusals of verified invoices: what the server refuses shows.
class UnguardedInvoiceForm : public TTBA004Form {
public:
    // The qualified call steps over TTBA004Form's own override but keeps the checks of the general
    // table form.
    bool FormEditBefore() override { return TvqBaseCustomizeTableForm::FormEditBefore(); }
    bool FormDeleteBefore() override { return TvqBaseCustomizeTableForm::FormDeleteBefore(); }
};

// The same bypass for opening invoices: without it the form would stop the deletion of a grouped
// row, and the refusal at the write would never be reached.
class UnguardedOpeningForm : public TTBA005Form {
public:
    bool FormEditBefore() override { return TvqBaseCustomizeTableForm::FormEditBefore(); }
    bool FormDeleteBefore() override { return TvqBaseCustomizeTableForm::FormDeleteBefore(); }
};

// SetUp stores bills that have no group yet: the receipts RK1 and RK2 and the contract HT1. A
// group is a TBA003 row whose InvVerifyNo is repeated on the source bill and on its invoices.
// Tests type and save through the forms, then follow that number through the tables with
// groupOf(), markOf() and invoiceNo().
class PurchaseInvoicesTest : public PurchasingTest {
protected:
    // Whether a box showed the text since the last clear.
    bool shown(const QString& text) const
    {
        // The whole text has to be equal, not just a part of it. The list grows over the test, so
        // callers clear it before the step they want to judge.
        for (const auto& r : boxes.requests)
            if (r.text == text) return true;
        return false;
    }
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // The base SetUp may have skipped or failed, in which case there may be no database to
        // store the rows in.
        if (IsSkipped() || HasFatalFailure()) return;
        // Whatever types were there go first, so ZP is the only invoice type and its insert cannot
        // meet an existing one.
        direct(QStringLiteral("DELETE FROM TAS022"));
        direct(QStringLiteral("INSERT INTO TAS022 (InvTypeNo, InvTypeName, StopUseState) VALUES ('ZP', '增值税专用发票', 1)"));
        // A second company beside C9, needed to show that an invoice number may not repeat across
        // companies and that the query can tell companies apart.
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华东八公司', 1)"));
        // RK1: an approved receipt of S1 worth 113; RK2 waits for its approval.
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, SquareManTypeNo, CAUnitNo, BlProcStateNo, BlActStateNo, OperationDt) "
                              "VALUES ('TBC001', 'RK1', 'C9', 'WLDW', 'S1', 'REA', 'Active', '2026-12-01T00:00:00'), "
                              "('TBC001', 'RK2', 'C9', 'WLDW', 'S1', 'STA', 'Active', '2026-12-01T00:00:00')"));
        // RK1's worth is spread over two rows, 100 + 13 = 113, so a balance taken from a single
        // row would not match.
        direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, TxSum) VALUES "
                              "('TBC001', 'RK1', 1, 1, '9001', 1, 100), ('TBC001', 'RK1', 2, 2, '9003', 1, 13), "
                              "('TBC001', 'RK2', 1, 1, '9001', 1, 50)"));
        // HT1: a contract of S1 for 100.
        // The settlement party types the lookups offer.
        direct(QStringLiteral("DELETE FROM TAS021 WHERE SquareManTypeNo IN ('WLDW', 'GS')"));
        direct(QStringLiteral("INSERT INTO TAS021 (SquareManTypeNo, SquareManTypeName) VALUES ('WLDW', '往来单位'), ('GS', '公司')"));
        // A contract names its party in ExteriorUnitNo and carries no party type here, yet the
        // group made from it has to show WLDW/S1. Its bill kind, TBC046_1, also differs from the
        // table name TBC046 by which the tests name the source.
        direct(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ComNo, ExteriorUnitNo, ContractSum, BlProcStateNo, BlActStateNo) "
                              "VALUES ('TBC046_1', 'HT1', 'C9', 'S1', 100, 'REA', 'Active')"));
    }
    // A new invoice of S1 typed: net amount and tax (a null tax stays empty).
    static void typeInvoice(TTBA004Form& form, const char* invNo, const Variant& untaxed, const Variant& tax)
    {
        // A failed ASSERT only leaves this helper, which has to return void for it; the calling
        // test goes on.
        ASSERT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "ComNo", QStringLiteral("C9"));
        type(form, "CAUnitNo", QStringLiteral("S1"));
        type(form, "InvNo", QString::fromLatin1(invNo));
        type(form, "InvTypeNo", QStringLiteral("ZP"));
        type(form, "MakeOutDt", Variant(DateTime::fromQDate(QDate(2026, 12, 5))));
        type(form, "UnTxSum", untaxed);
        type(form, "Tax", tax);
    }
    static Variant money(double value) { return Variant(Currency::fromDouble(value)); }
    // An invoice made for the bill (its table and number), saved: empty when saved, else the message.
    QString invoiceFor(TTBA004Form& form, const char* table, const char* source, const char* invNo, double amount)
    {
        // With a tax of 0 the invoice total equals the amount given, so tests can set it directly
        // against the worth of the source bill.
        typeInvoice(form, invNo, money(amount), money(0));
        // The source is not a field of the invoice: it is handed to the form's rule object, and
        // has to be there before post(), because the save is what joins the invoice to the bill's
        // group.
        form.InvoiceRule()->SourceTable = QString::fromLatin1(table);
        form.InvoiceRule()->SourceBlNo = QString::fromLatin1(source);
        return post(form);
    }
    QString groupOf(const char* table, const char* no)
    {
        // Receipts, contracts and invoices all keep the number in a column of the same name, so
        // one helper serves every table. An empty text means the bill is in no group.
        return text(QStringLiteral("SELECT CAST(InvVerifyNo AS VARCHAR(20)) FROM %1 WHERE BlNo = '%2'")
                        .arg(QString::fromLatin1(table), QString::fromLatin1(no)));
    }
    QString markOf(const QString& group)
    {
        // The number goes into the statement unquoted, so an empty group would give broken SQL.
        // Get a group from groupOf() first.
        return text(QStringLiteral("SELECT CAST(BlStateMark AS VARCHAR(5)) FROM TBA003 WHERE InvVerifyNo = %1").arg(group));
    }
    // Empty when no invoice has that number, which is how a test sees that a refused save left
    // nothing behind.
    QString invoiceNo(const char* invNo) { return text(QStringLiteral("SELECT BlNo FROM TBA004 WHERE InvNo = '%1'").arg(QString::fromLatin1(invNo))); }
};

TEST_P(PurchaseInvoicesTest, EverySaveDefaultsTheTaxAndWantsItsFieldsAPositiveAmountAndANumberOfItsOwn)
{
    auto form = make<TTBA004Form>();
    // One form and one database serve all rows, so the order matters: the last row collides with
    // the F1 saved by the first.
    const struct {
        const char* name;
        const char* invNo;
        Variant untaxed, tax;
        // Runs after the fields are typed and before the save, so a row can overwrite one of them:
        // F3 empties its type, and the last row moves the invoice to company C8.
        std::function<void()> more;
        const char* refusal; // empty: saved
    } cases[] = {
        {"net amount and tax", "F1", money(100), money(13), [] {}, ""},
        {"no tax: saved with 0", "F2", money(80), Variant::null(), [] {}, ""},
        {"no invoice type", "F3", money(80), money(0), [&] { type(*form, "InvTypeNo", Variant::null()); }, "发票类型"},
        {"an amount of 0", "F4", money(0), money(0), [] {}, "属性“发票金额”，必须大于零。"},
        {"a negative amount", "F5", money(-10), money(0), [] {}, "必须大于零"},
        {"another company's invoice of that number", "F1", money(10), money(0), [&] { type(*form, "ComNo", QStringLiteral("C8")); },
         "“发票号”不能重复"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        typeInvoice(*form, c.invNo, c.untaxed, c.tax);
        c.more();
        const QString shown = post(*form);
        // An empty refusal demands a save without any message; otherwise the message only has to
        // contain the given text.
        if (!*c.refusal) EXPECT_EQ(shown, QString());
        else EXPECT_TRUE(shown.contains(QString::fromUtf8(c.refusal))) << shown.toStdString();
    }
    // The total was never typed: it comes from 100 net and 13 tax.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT InvSum FROM TBA004 WHERE InvNo = 'F1'")).toDouble(), 113.0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Tax FROM TBA004 WHERE InvNo = 'F2'")).toDouble(), 0.0);
    // Of the six tries only F1 and F2 were to be saved, so the four refusals must have left no
    // row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA004")), 2);
    // Two invoices of one number written at once: the index keeps one.
    EXPECT_THROW(direct(QStringLiteral("INSERT INTO TBA004 (BlNo, InvNo, InvSum) VALUES ('FPX', 'F1', 1)")), std::exception);
}

TEST_P(PurchaseInvoicesTest, InvoicesOfAReceiptShareOneNewGroupWhoseMarkFollowsItsBalance)
{
    auto form = make<TTBA004Form>();
    // The first invoice has to create the group, as neither the receipt nor TBA003 has one yet.
    ASSERT_EQ(invoiceFor(*form, "TBC001", "RK1", "F1", 100), QString());
    const QString group = groupOf("TBC001", "RK1");
    ASSERT_FALSE(group.isEmpty());
    // The character pointer comes from a temporary that lives to the end of this statement; it may
    // be passed on like this but not kept in a variable.
    EXPECT_EQ(groupOf("TBA004", invoiceNo("F1").toLatin1().constData()), group);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA003")), 1);
    // The header takes its company and party from the receipt.
    EXPECT_EQ(text(QStringLiteral("SELECT ComNo || '/' || SquareManTypeNo || '/' || CAUnitNo FROM TBA003")), QStringLiteral("C9/WLDW/S1"));
    EXPECT_EQ(markOf(group), QStringLiteral("0")) << "113 received, 100 invoiced";
    const struct {
        const char* invNo;
        double amount;
        const char* mark;
    } more[] = {{"F2", 13, "1"}, {"F3", 1, "0"}};
    // The mark shows equality, not "enough": 100 + 13 = 113 sets it to 1, and one more makes 114
    // against 113 and takes it back to 0. That third invoice is still saved, since a receipt,
    // unlike a contract, does not cap its invoices.
    for (const auto& m : more) {
        SCOPED_TRACE(m.invNo);
        ASSERT_EQ(invoiceFor(*form, "TBC001", "RK1", m.invNo, m.amount), QString());
        EXPECT_EQ(groupOf("TBA004", invoiceNo(m.invNo).toLatin1().constData()), group) << "the receipt's group, no second header";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA003")), 1);
        EXPECT_EQ(markOf(group), QString::fromLatin1(m.mark));
    }
    // A source that is not there fails the save: no invoice without its group.
    EXPECT_TRUE(invoiceFor(*form, "TBC001", "RK9", "F4", 5).contains(QStringLiteral("RK9")));
    // The invoice and its link stand or fall together, so the failed link must not leave F4 stored
    // without a group.
    EXPECT_EQ(invoiceNo("F4"), QString());
}

TEST_P(PurchaseInvoicesTest, AContractsInvoicesNeverExceedItsAmountAlsoWhenTheServerAloneChecks)
{
    auto form = make<TTBA004Form>();
    ASSERT_EQ(invoiceFor(*form, "TBC046", "HT1", "F1", 60), QString());
    const QString group = groupOf("TBC046", "HT1");
    ASSERT_FALSE(group.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT SquareManTypeNo || '/' || CAUnitNo FROM TBA003")), QStringLiteral("WLDW/S1"));
    EXPECT_EQ(markOf(group), QStringLiteral("0"));
    // With 60 invoiced, 40.01 more would make 100.01 against 100. The refused F2 must not stay
    // stored either, or the next save would fail on its repeated number.
    EXPECT_TRUE(invoiceFor(*form, "TBC046", "HT1", "F2", 40.01).contains(QStringLiteral("发票金额超出了合同金额！")));
    ASSERT_EQ(invoiceFor(*form, "TBC046", "HT1", "F2", 40), QString()) << "equal amounts pass";
    // 60 + 40 meets the contract's 100 exactly, which closes the balance.
    EXPECT_EQ(markOf(group), QStringLiteral("1"));
    // A save that read the contract before another took the rest: the server refuses its link, and the invoice.
    direct(QStringLiteral("INSERT INTO TBA004 (BlNo, ComNo, SquareManTypeNo, CAUnitNo, InvNo, InvSum) VALUES "
                          "('FPX', 'C9', 'WLDW', 'S1', 'F3', 5)"));
    // Calling the procedure directly leaves out the form and its own check of the amount. FPX
    // brings 5 to a contract that has nothing left, so only the server can refuse it. A try block
    // is used because the message is checked, not just the throw.
    try {
        bills::callProcedure(dm->DBConn, QStringLiteral("LinkPurchaseInvoice;1"),
                             {{QStringLiteral("@BlNo"), QStringLiteral("FPX")}, {QStringLiteral("@SourceTable"), QStringLiteral("TBC046")},
                              {QStringLiteral("@SourceBlNo"), QStringLiteral("HT1")}});
        ADD_FAILURE() << "linked beyond the contract";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("发票金额超出了合同金额！"))) << e.message().toStdString();
    }
    // Only the allowed bills take invoices.
    EXPECT_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("LinkPurchaseInvoice;1"),
                                      {{QStringLiteral("@BlNo"), QStringLiteral("FPX")}, {QStringLiteral("@SourceTable"), QStringLiteral("TAS001")},
                                       {QStringLiteral("@SourceBlNo"), QStringLiteral("HT1")}}),
                 Exception);
}

TEST_P(PurchaseInvoicesTest, AnInvoiceInAGroupIsNeitherChangedNorDeletedEvenPastTheFormsGuard)
{
    const ScopedTestClock clock(billsMonthDay());
    // Group 7 has no TBA003 header here: the number on the invoice alone is enough to protect FP1.
    // FP2 differs in having none, and is the counterpart that may be changed and deleted.
    direct(QStringLiteral("INSERT INTO TBA004 (BlNo, ComNo, SquareManTypeNo, CAUnitNo, InvNo, InvSum, Tax, UnTxSum, InvTypeNo, MakeOutDt, "
                          "InvVerifyNo) VALUES ('FP1', 'C9', 'WLDW', 'S1', 'F1', 10, 0, 10, 'ZP', '2026-12-05T00:00:00', 7), "
                          "('FP2', 'C9', 'WLDW', 'S1', 'F2', 10, 0, 10, 'ZP', '2026-12-05T00:00:00', NULL)"));
    {
        auto form = make<TTBA004Form>();
        form->Query(QStringLiteral("1=1"));
        boxes.requests.clear();
        // The result is not asserted because the edit is meant to fail; the form's state and the
        // box shown afterwards prove the refusal.
        editRow(*form, "BlNo", "FP1");
        EXPECT_NE(form->GetFormState(), FormStates::Edit);
        EXPECT_TRUE(shown(QStringLiteral("不能修改！\n\r当前发票已被核销！(核销号：7)")));
        // OK is ready for several boxes, so the deletion cannot fail merely because a question was
        // declined.
        deleteRow(*form, "BlNo", "FP1", {IDOK, IDOK, IDOK});
        EXPECT_TRUE(shown(QStringLiteral("不能删除！\n\r当前发票已被核销！(核销号：7)")));
    }
    auto form = make<UnguardedInvoiceForm>();
    form->Query(QStringLiteral("1=1"));
    // This edit has to open, which shows that the form's guard is really out of the way; the
    // refusal then comes only with the save.
    ASSERT_TRUE(editRow(*form, "BlNo", "FP1"));
    type(*form, "Memo", QStringLiteral("改"));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("当前发票已被核销")));
    deleteRow(*form, "BlNo", "FP1");
    // One count checks both refusals: the row is still there, and its memo was not changed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA004 WHERE BlNo = 'FP1' AND Memo IS NULL")), 1);
    // One in no group changes and goes.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "BlNo", "FP2"));
    type(*form, "Memo", QStringLiteral("改"));
    EXPECT_EQ(post(*form), QString());
    deleteRow(*form, "BlNo", "FP2");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA004 WHERE BlNo = 'FP2'")), 0);
}

TEST_P(PurchaseInvoicesTest, TheEntryPanelSumsTheAmountAndSwitchesThePartyLookupWithItsType)
{
    auto form = make<TTBA004Form>();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    TDataSet& bill = form->datasetMaster;
    // A new invoice starts with a party type and a received date already filled in, before
    // anything is typed.
    EXPECT_EQ(bill.FieldByName(QStringLiteral("SquareManTypeNo")).AsString(), QStringLiteral("WLDW"));
    EXPECT_FALSE(bill.FieldByName(QStringLiteral("RecDt")).IsNull());
    type(bill, "UnTxSum", money(100));
    type(bill, "Tax", money(13));
    // The total follows the typing at once, 100 + 13 = 113, without a save.
    EXPECT_DOUBLE_EQ(bill.FieldByName(QStringLiteral("InvSum")).AsFloat(), 113.0);
    type(bill, "UnTxSum", Variant::null());
    type(bill, "Tax", Variant::null());
    // Emptied parts count as nothing, so the total falls back to 0 instead of keeping the 113.
    EXPECT_DOUBLE_EQ(bill.FieldByName(QStringLiteral("InvSum")).AsFloat(), 0.0);
    type(bill, "ComNo", QStringLiteral("C9"));
    type(bill, "CAUnitNo", QStringLiteral("S1"));
    EXPECT_TRUE(form->Party().Unit()->isVisible());
    EXPECT_FALSE(form->Party().Company()->isVisible());
    // S1 is a unit, which means nothing among companies, so the change of type has to empty the
    // party as well as swap the lookup shown.
    type(bill, "SquareManTypeNo", QStringLiteral("GS"));
    EXPECT_TRUE(bill.FieldByName(QStringLiteral("CAUnitNo")).IsNull());
    EXPECT_TRUE(form->Party().Company()->isVisible());
    EXPECT_FALSE(form->Party().Unit()->isVisible());
    // The company lookup offers the companies other than the invoice's own.
    form->Party().Company()->OnDropDown();
    // The filter is set up when the list drops down, so it follows the company on the invoice at
    // that moment, here the C9 typed above.
    EXPECT_TRUE(form->Party().Company()->Filtered());
    EXPECT_EQ(form->Party().Company()->Filter(), QStringLiteral("ID <> 'C9'"));
    // The appended row was only a means to try the panel and is given up unsaved.
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(PurchaseInvoicesTest, TheQueryTakesANumberAloneLikeMatchesTheGroupAndWantsItWhole)
{
    // The group numbers are picked so that "12" occurs in 12, 112 and 120 but not in 3, which
    // tells a like match from an equal one. FP1 and FP2 differ from FP3 and FP4 in company, party
    // type and month, so each of those conditions should list one pair.
    direct(QStringLiteral("INSERT INTO TBA004 (BlNo, ComNo, SquareManTypeNo, CAUnitNo, InvNo, InvSum, Tax, UnTxSum, InvTypeNo, MakeOutDt, "
                          "InvVerifyNo) VALUES "
                          "('FP1', 'C9', 'WLDW', 'S1', 'O''Brien', 113, 13, 100, 'ZP', '2026-12-05T00:00:00', 12), "
                          "('FP2', 'C9', 'WLDW', 'S1', 'B-2', 50, 0, 50, 'ZP', '2026-12-05T00:00:00', 112), "
                          "('FP3', 'C8', 'GS', 'C9', 'C-3', 60, 0, 60, 'ZP', '2026-11-05T00:00:00', 120), "
                          "('FP4', 'C8', 'GS', 'C9', '50%', 70, 0, 70, 'ZP', '2026-11-05T00:00:00', 3)"));
    auto form = make<TTBA004Form>();
    // All cases share one form, so each has to start from empty conditions, or the entries of the
    // one before would narrow its list.
    const auto cleared = [&] {
        for (QLineEdit* e : {form->QueryBlNo(), form->QueryInvNo(), form->QueryVerifyNo(), form->QueryInvSum(), form->QueryUnTxSum(),
                             form->QueryTax()})
            e->clear();
        for (TvqLookUpComboBox2* c : {form->QueryCompany(), form->QueryPartyType(), form->QueryParty(), form->QueryInvType(), form->QueryMaker()})
            c->SetValue(QString());
        form->QueryAccountState()->setCurrentIndex(0);
        form->ByMakeOutDay()->click();
        form->MakeOutFrom()->clearDate();
        form->MakeOutTo()->clearDate();
    };
    // Takes the way of the form's own query: condition, query, then a walk through the result
    // list. The numbers are sorted, so a case does not depend on the order in which the list shows
    // them.
    const auto listed = [&] {
        form->Query(form->GetQueryCondition().LiteralText());
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString();
        out.sort();
        return out.join(u',');
    };
    const struct {
        const char* name;
        std::function<void()> fill;
        const char* expected;
    } cases[] = {
        {"nothing", [] {}, "FP1,FP2,FP3,FP4"},
        {"a group number like-matched", [&] { form->QueryVerifyNo()->setText(QStringLiteral("12")); }, "FP1,FP2,FP3"},
        {"a number alone decides", [&] {
             // FP4 belongs to C8, so if the company C9 counted too, nothing would be listed.
             // Finding FP4 shows that a bill number sets the other conditions aside.
             form->QueryBlNo()->setText(QStringLiteral("FP4"));
             form->QueryCompany()->SetValue(QStringLiteral("C9"));
         }, "FP4"},
        {"an invoice number as itself", [&] { form->QueryInvNo()->setText(QStringLiteral("O'Brien")); }, "FP1"},
        {"a percent sign as itself", [&] { form->QueryInvNo()->setText(QStringLiteral("50%")); }, "FP4"},
        {"company", [&] { form->QueryCompany()->SetValue(QStringLiteral("C8")); }, "FP3,FP4"},
        {"party type", [&] { form->QueryPartyType()->SetValue(QStringLiteral("WLDW")); }, "FP1,FP2"},
        {"an amount", [&] { form->QueryInvSum()->setText(QStringLiteral("113")); }, "FP1"},
        {"a tax", [&] { form->QueryTax()->setText(QStringLiteral("13")); }, "FP1"},
        {"invoice days", [&] {
             // Both expected invoices are dated on the closing day, 5 November, so the end of the
             // range has to be included.
             form->MakeOutFrom()->setDate(QDate(2026, 11, 1));
             form->MakeOutTo()->setDate(QDate(2026, 11, 5));
         }, "FP3,FP4"},
        {"not posted out", [&] { form->QueryAccountState()->setCurrentIndex(1); }, "FP1,FP2,FP3,FP4"},
        {"posted out", [&] { form->QueryAccountState()->setCurrentIndex(2); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cleared();
        form->QueryAccountState()->setCurrentIndex(0);
        c.fill();
        EXPECT_EQ(listed(), QString::fromLatin1(c.expected));
    }
    cleared();
    // The condition is refused while it is built, before any query runs, so GetQueryCondition() is
    // called without listed().
    form->QueryVerifyNo()->setText(QStringLiteral("1a"));
    try {
        form->GetQueryCondition();
        ADD_FAILURE() << "a group number with a letter";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("发票核销号 必须为整数。"));
    }
    // The list names the group's state.
    form->QueryVerifyNo()->clear();
    // Called only to fill the result list again; the returned numbers are not needed.
    listed();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("FP1"))));
    // No header is stored for group 12 in this test, and its state still has to read as not
    // finished.
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("VerifyStateName")).AsString(), QStringLiteral("未完结"));
}

TEST_P(PurchaseInvoicesTest, OpeningInvoicesWantTheirBillAndAmountAndStayWhileInAGroup)
{
    auto form = make<TTBA005Form>();
    form->Query(QStringLiteral("1=1"));
    // Appends, fills and saves one opening invoice and returns the message, empty when it was
    // saved. An empty bill number is typed as null.
    const auto typed = [&](const char* blNo, const Variant& sum) {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda has to
        // return a text.
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).AsString(), QStringLiteral("WLDW"));
        type(*form, "ComNo", QStringLiteral("C9"));
        type(*form, "CAUnitNo", QStringLiteral("S1"));
        type(*form, "BlNo", *blNo ? Variant(QString::fromLatin1(blNo)) : Variant::null());
        type(*form, "Sum", sum);
        return post(*form);
    };
    const struct {
        const char* name;
        const char* blNo;
        Variant sum;
        const char* refusal;
    } cases[] = {
        {"a bill and its amount", "QC-1", money(300), ""},
        {"an amount of 0", "QC-2", money(0), ""},
        {"no bill number", "", money(5), "单据号"},
        {"no amount", "QC-3", Variant::null(), "金额"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = typed(c.blNo, c.sum);
        if (!*c.refusal) EXPECT_EQ(shown, QString());
        else EXPECT_TRUE(shown.contains(QString::fromUtf8(c.refusal))) << shown.toStdString();
    }
    // Nothing here types StartNo, so the two saved rows must have got it from the save. The count
    // also shows that the refused rows were not given a number and stored.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA005 WHERE StartNo IS NOT NULL AND StartNo <> ''")), 2);
    // Another party type empties the party and shows the companies.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // The party is typed first under the default type, so that the change of type has something to
    // empty.
    type(*form, "CAUnitNo", QStringLiteral("S1"));
    type(*form, "SquareManTypeNo", QStringLiteral("GS"));
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).IsNull());
    EXPECT_TRUE(form->Party().Company()->isVisible());
    form->Action(QStringLiteral("actCancel"))->Execute();

    // QC-1 joins a group with an invoice of 100 of its 300: 100 received, 200 not.
    const QString start = text(QStringLiteral("SELECT StartNo FROM TBA005 WHERE BlNo = 'QC-1'"));
    // The group is made by writing the same number 9 on both rows, without a header; the sums
    // below come from the invoices sharing that number: 100 received, 300 - 100 = 200 open.
    direct(QStringLiteral("UPDATE TBA005 SET InvVerifyNo = 9 WHERE BlNo = 'QC-1'"));
    direct(QStringLiteral("INSERT INTO TBA004 (BlNo, ComNo, SquareManTypeNo, CAUnitNo, InvNo, InvSum, InvTypeNo, InvVerifyNo) VALUES "
                          "('FP1', 'C9', 'WLDW', 'S1', 'F1', 100, 'ZP', 9)"));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("StartNo"), Variant(start)));
    EXPECT_DOUBLE_EQ(form->datasetResult.FieldByName(QStringLiteral("ReceiveSum")).AsFloat(), 100.0);
    EXPECT_DOUBLE_EQ(form->datasetResult.FieldByName(QStringLiteral("UnReceiveSum")).AsFloat(), 200.0);
    boxes.requests.clear();
    editRow(*form, "StartNo", start.toLatin1().constData());
    // The form's own guard stops the edit before it opens, and tells the operator so in a box.
    EXPECT_NE(form->GetFormState(), FormStates::Edit);
    EXPECT_TRUE(shown(QStringLiteral("当前记录不能被编辑！")));
    auto unguarded = make<UnguardedOpeningForm>();
    unguarded->Query(QStringLiteral("1=1"));
    deleteRow(*unguarded, "StartNo", start.toLatin1().constData());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA005 WHERE BlNo = 'QC-1'")), 1) << "refused in the batch";
    // An opening number alone decides the query.
    form->QueryStartNo()->setText(start);
    // The two conditions name different rows, since the opening number is that of QC-1. If both
    // counted, the list would be empty; one row, QC-1, shows that the opening number wins.
    form->QueryBlNo()->setText(QStringLiteral("QC-2"));
    form->Query(form->GetQueryCondition().LiteralText());
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("QC-1"));
}

TEST_P(PurchaseInvoicesTest, TheTabOfAReceiptMakesItsInvoicesForWhatIsLeftAndDeletesThemWithTheirPlaceInTheGroup)
{
    const ScopedTestClock clock(billsMonthDay());
    QWidget host;
    host.resize(800, 300);
    auto* tab = new TTBA004DetailForm;
    tab->InitDetail(dm.get(), QStringLiteral("TBC001"), QStringLiteral("CGFP"), 3, &host);
    host.show();
    const struct {
        const char* name;
        const char* process;
        const char* action;
        const char* refusal;
    } refused[] = {
        {"a closed receipt", "REA", "Pause", "单据已关闭，不能新增发票！"},
        {"a receipt not in effect", "STA", "Active", "单据未生效，不能新增发票！"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        // The states are only told to the tab; the stored receipt stays REA and Active throughout.
        // The refusals therefore rest on what SetOwnerBill() was given.
        tab->SetOwnerBill(QStringLiteral("TBC001"), QString::fromLatin1(r.process), QString::fromLatin1(r.action));
        tab->ShowBillDetail(QStringLiteral("RK1"));
        boxes.requests.clear();
        tab->AppendInvoice();
        // ASSERT, because the next line reads the last box and needs one to be there. Exactly one
        // box also means that nothing else was asked before the refusal.
        ASSERT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(r.refusal));
        EXPECT_FALSE(tab->ActDeleteCGFP->isEnabled());
    }
    // Back to a receipt in effect and open, or the tab would go on refusing new invoices.
    tab->SetOwnerBill(QStringLiteral("TBC001"), QStringLiteral("REA"), QStringLiteral("Active"));
    tab->ShowBillDetail(QStringLiteral("RK1"));
    // Each new invoice starts at what the receipt has not had invoices for, and joins its group when saved.
    double offered = 0;
    tab->runInvoiceForm = [&](TTBA004Form& form) {
        // The offer is read before anything is typed, as typing a net amount changes the total. It
        // also names the invoice, so the two become T113 and T13 and can be found apart later.
        offered = form.datasetMaster.FieldByName(QStringLiteral("InvSum")).AsFloat();
        type(form, "InvNo", QStringLiteral("T%1").arg(form.datasetMaster.FieldByName(QStringLiteral("InvSum")).AsInteger()));
        type(form, "InvTypeNo", QStringLiteral("ZP"));
        type(form, "MakeOutDt", Variant(DateTime::fromQDate(QDate(2026, 12, 6))));
        // Only the first offer, 113, is cut to 100, which leaves 13; the second is taken as
        // offered and uses up the receipt.
        if (offered > 100) type(form, "UnTxSum", money(100));
        EXPECT_TRUE(form.Action(QStringLiteral("actPost"))->Execute());
        return 1;
    };
    tab->AppendInvoice();
    EXPECT_DOUBLE_EQ(offered, 113.0);
    tab->AppendInvoice();
    EXPECT_DOUBLE_EQ(offered, 13.0);
    EXPECT_EQ(tab->datasetResult.RecordCount(), 2);
    const QString group = groupOf("TBC001", "RK1");
    // 100 + 13 meets the receipt's 113, so the group is balanced.
    EXPECT_EQ(markOf(group), QStringLiteral("1"));
    // One of two goes: the group stays, weighed again; the last takes the group with it.
    boxes.answers = {IDOK};
    // DeleteInvoice() works on the current row, so the list is first put on T13.
    ASSERT_TRUE(tab->datasetResult.Locate(QStringLiteral("InvNo"), Variant(QStringLiteral("T13"))));
    tab->DeleteInvoice();
    EXPECT_EQ(tab->datasetResult.RecordCount(), 1);
    // Only 100 of 113 is left invoiced, so the mark has to go back to 0, while the receipt keeps
    // its group number.
    EXPECT_EQ(markOf(group), QStringLiteral("0"));
    EXPECT_EQ(groupOf("TBC001", "RK1"), group);
    boxes.answers = {IDOK};
    // No Locate is needed now: T113 is the only row left.
    tab->DeleteInvoice();
    EXPECT_EQ(tab->datasetResult.RecordCount(), 0);
    EXPECT_EQ(groupOf("TBC001", "RK1"), QString());
    // The header must go with the last invoice, and the receipt must lose its number as well, or
    // it would point to a group that no longer exists.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA003")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA004")), 0);
    EXPECT_FALSE(tab->ActDeleteCGFP->isEnabled()) << "an empty tab";
}

} // namespace

ORVIA_BOTH_BACKENDS(PurchaseInvoicesTest);

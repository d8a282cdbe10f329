// The receipts below a sales delivery, a service income bill and a purchase
// return: "收款" makes a cash or bank receipt of what the bill's pool entry
// has open, for the bill's customer, company, department and employee, which
// settles the entry when it is saved; a settled bill offers to take its
// receipt back, which a confirmed receipt refuses; "收款确认" and "取消确认"
// confirm a receipt or take the confirmation back through the receipt's own
// form; a bill not in effect makes no receipt; an ordinary operator needs the
// receipt kind's right, and the tab's operations follow his page rights.
#include "tests/modules/sales-deliveries/DeliveriesFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "framework/forms/TvqDialog.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/receipts/TTCB001_CashForm.h"
#include "modules/cash/receipts/TTCB001_CashRule.h"
#include "modules/cash/tab/TTCB001DetailForm.h"
#include "modules/sales-returns/SalesReturnsModule.h"
#include "modules/sales-returns/service/TTBC003_ChargeForm.h"
#include "modules/stock-receipts/StockReceiptsModule.h"
#include "modules/stock-receipts/returns/TTBC001_2Form.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TDataTableElement.h"
#include "platform/ui/Action.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

// Each test starts from one delivery already in force, owing 226, with its number in m_delivery.
// listed() opens a bill's form with the receipts tab's dialogs answered by hooks, gatherAndSave()
// runs "收款" and saves, and receipt() and settledBy() read the outcome straight from the tables.
// The hooks read m_bank and m_account when they run, so a test can change either after the host is
// open.
class ReceiptsTabTest : public DeliveriesTest {
protected:
    void SetUp() override
    {
        DeliveriesTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so
        // without this check the lines below would go on without a prepared database.
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        modules::sales_returns::registerSalesReturnsModule();
        modules::stock_receipts::registerStockReceiptsModule();
        deliver();
        // The account belongs to C9, the company of the delivery, and is the one m_account names
        // by default, so a confirmation has a receiving account to write.
        direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState) VALUES "
                              "('A9', 'A9', '九公司现金', 'C9', 0, 1)"));
        // Receipts of current-account kind 1 go into the pool once confirmed.
        direct(QStringLiteral("DELETE FROM TAS025 WHERE GathPayKindNo = '1'"));
        // The delete before this insert clears a kind 1 that may already be there, so the row
        // cannot collide with it and its CAMark is known to be 1.
        direct(QStringLiteral("INSERT INTO TAS025 (GathPayKindNo, GathPayKindCode, GathPayKindName, CAMark, ListSn) VALUES ('1', 'WL', '往来', 1, 1)"));
    }
    void TearDown() override
    {
        // A test may end with operator 2 logged in, so operator 1 is restored both on the
        // connection and in LoginInfo before the base clears up. The check on dm covers a SetUp
        // that ended before dm existed.
        if (dm) {
            logIn(dm->DBConn, 1, seededPassword(1));
            dm->LoginInfo.LoginID = 1;
        }
        DeliveriesTest::TearDown();
    }
    // A delivery of 2 of 9001 at 113 to S1 out of K9, entered through its form: its kind has no check step
    // here, so the save puts it in force into the receivables, owing 226.
    void deliver()
    {
        direct(QStringLiteral("UPDATE TAS033 SET IFNeedCheck = 0 WHERE BlKindNo = 'TBC003'"));
        auto form = appendDelivery();
        line(*form, "9001", {{"Num", Variant(2)}, {"Price", Variant(Currency::fromInt(113))}});
        ASSERT_EQ(save(*form), QString());
        m_delivery = deliveryNo();
        // A fatal failure here leaves deliver() alone and SetUp runs on, but googletest then skips
        // the test body, so no test works with a delivery that is not in force.
        ASSERT_TRUE(state(m_delivery).startsWith(u"REA"));
    }
    // The host listing the one bill, its receipts tab loaded for it.
    template <class Host = DeliveryForm>
    std::unique_ptr<Host> listed(QString no = {})
    {
        // An empty number means the delivery made in SetUp; tests of other bill kinds pass their
        // own number together with the matching Host type.
        if (no.isEmpty()) no = m_delivery;
        auto host = make<Host>(1000, 700);
        host->Query(QStringLiteral("BlNo = '%1'").arg(no));
        TTCB001DetailForm* tab = receipts(*host);
        // An ASSERT cannot be used in a function that returns a value, so the missing tab is
        // recorded as a failure and the host is returned without hooks. Callers that dereference
        // receipts() rely on the tab being there.
        EXPECT_NE(tab, nullptr);
        if (!tab) return host;
        // Takes the place of the dialog that asks for a cash or bank receipt: it checks the radio
        // button m_bank selects and answers OK. As m_bank is read at the call, setting it later
        // changes the next receipt.
        tab->runKindDialog = [this](TvqDialog& d) {
            d.findChild<QRadioButton*>(m_bank ? QStringLiteral("rbBank") : QStringLiteral("rbCash"))->setChecked(true);
            return mrOk;
        };
        // Gives each receipt form the tab prepares a replacement for its confirmation dialog: fill
        // in the account, post, answer OK. An empty m_account leaves AccountNo as it was, which is
        // how a test confirms without an account. The result is mrOk whether or not the post went
        // through, so tests must look at the messages and the stored row.
        tab->prepareReceiptForm = [this](TTCB001_CashForm& f) {
            f.runConfirmDialog = [this, &f](TForm&) {
                if (!m_account.isEmpty()) f.datasetMaster.FieldByName(QStringLiteral("AccountNo")).SetValue(m_account);
                f.Action(QStringLiteral("actPost"))->Execute();
                return mrOk;
            };
        };
        tab->ShowBillDetail(no);
        return host;
    }
    // The tab is looked up by its type among the host's children, and the result is null when the
    // host has none.
    static TTCB001DetailForm* receipts(QWidget& host) { return host.findChild<TTCB001DetailForm*>(); }
    // "收款" on the tab, the new receipt saved as the tab filled it.
    QString gatherAndSave(TTCB001DetailForm& tab)
    {
        // Returns an empty text when the receipt was saved and the shown message when it was not.
        // The form's state is checked as well as its existence, because a form left from an
        // earlier receipt may still be there when "收款" was refused; "(no receipt)" then fails a
        // caller that expects the empty text.
        boxes.requests.clear();
        tab.ActGath->Execute();
        TTCB001_CashForm* form = tab.ReceiptForm();
        if (!form || form->GetFormState() != FormStates::Append) return QStringLiteral("(no receipt)");
        return post(*form);
    }
    // The columns are SQL text put into the query as they stand. There is no WHERE, so the answer
    // is definite only while TCB001 holds a single receipt, which the tests keep to when they call
    // it.
    QString receipt(const char* columns) { return text(QStringLiteral("SELECT %1 FROM TCB001").arg(QString::fromLatin1(columns))); }
    // Reads which receipt settles the delivery's pool entry. COALESCE turns a null PayBN into an
    // empty text, so an open entry reads as empty. The kind in the filter keeps it to the delivery
    // of SetUp.
    QString settledBy() { return text(QStringLiteral("SELECT COALESCE(PayBN, '') FROM TCC010 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(m_delivery)); }
    QString m_delivery;
    bool m_bank = false;
    QString m_account = QStringLiteral("A9");
};

// Follows one pool entry through a full round: open, settled by a cash receipt, opened again by
// taking that receipt back, and settled by a bank receipt. The order matters, since "收款" makes a
// receipt while the entry is open and asks about taking it back once it is settled.
TEST_P(ReceiptsTabTest, GatheringMakesAReceiptOfWhatTheBillOwesThatSettlesItsEntryAndTakesItBack)
{
    auto host = listed();
    TTCB001DetailForm& tab = *receipts(*host);
    EXPECT_EQ(host->findChild<QPushButton*>(QStringLiteral("BtnActGath"))->text(), QStringLiteral("收款"));
    EXPECT_TRUE(tab.ActGath->isEnabled());

    // Run step by step instead of through gatherAndSave(), because the values the tab filled in
    // have to be read before the post.
    tab.ActGath->Execute();
    TTCB001_CashForm* form = tab.ReceiptForm();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    const auto shown = [&](const char* f) { return form->datasetMaster.FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
    // Five fields are joined and compared at once: company C9, payer type WLDW, payer S1,
    // department D9 and employee E9 give C9WLDWS1D9E9.
    EXPECT_EQ(shown("ComNo") + shown("SquareManTypeNo") + shown("SquareManNo") + shown("OperationDeptNo") + shown("OperationEmpNo"),
              QStringLiteral("C9WLDWS1D9E9"));
    EXPECT_EQ(shown("OriginBlKindNo") + u'/' + shown("RelevancyBlNo") + u'/' + shown("GathPayTypeNo"), QStringLiteral("TBC003/%1/1").arg(m_delivery));
    // The amount is what the entry has open: 2 pieces at 113 make 226, with nothing settled yet.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).AsCurrency(), Currency::fromInt(226));
    EXPECT_FALSE(form->MasterControl(QStringLiteral("SquareManNo"))->isEnabled()) << "the source bill fixed the payer";
    EXPECT_EQ(post(*form), QString());

    // The joined text reads kind TCB001_1, cash mark 0, process state REA, activity state Active
    // and relevancy mark 1. The bank receipt at the end of the test differs in the first two:
    // TCB001_2 and 1.
    EXPECT_EQ(receipt("BlKindNo || '/' || CAST(BankCashMark AS VARCHAR(1)) || '/' || BlProcStateNo || '/' || BlActStateNo || '/' || "
                      "CAST(RelevancyMark AS VARCHAR(1))"),
              QStringLiteral("TCB001_1/0/REA/Active/1"));
    const QString no = receipt("GathBN");
    EXPECT_TRUE(no.startsWith(u"XSK")) << no.toStdString();
    EXPECT_EQ(settledBy(), no) << "the receipt settles the delivery's entry";
    ASSERT_EQ(tab.datasetResult.RecordCount(), 1) << "the tab lists it at once";
    EXPECT_EQ(tab.datasetResult.FieldByName(QStringLiteral("BlKindName")).AsString(), QStringLiteral("现金收款单"));
    QStringList columns;
    // Collects the captions of the visible columns in field order, so a column that is moved,
    // added or hidden fails the comparison too. VQResultMark is left out because it is not part of
    // the expected captions.
    for (int i = 0; i < tab.datasetResult.FieldCount(); ++i)
        if (tab.datasetResult.Fields(i).Visible() && tab.datasetResult.Fields(i).FieldName() != u"VQResultMark")
            columns << tab.datasetResult.Fields(i).DisplayLabel();
    EXPECT_EQ(columns.join(u','), QStringLiteral("单据类型,单据编号,收款金额,制单人,制单日期,到账日期,状态,确认人,确认日期,备注"));

    // Settled: "收款" offers to take the receipt back; No keeps it, Yes deletes it through its form (its own question answered).
    boxes.requests.clear();
    boxes.answers = {IDNO};
    tab.ActGath->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("当前单据已收款，是否取消收款？"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001")), 1);
    // The answers are given in the order of the questions: IDYES to the tab's question about
    // taking the receipt back, IDOK to the one the receipt's form asks before it deletes.
    boxes.answers = {IDYES, IDOK};
    tab.ActGath->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001")), 0);
    EXPECT_EQ(settledBy(), QString()) << "the entry is open again";
    EXPECT_EQ(tab.datasetResult.RecordCount(), 0);

    // The bank receipt the user chooses instead is a bank row of the same table.
    m_bank = true;
    // The host opened at the start is used again: its kind hook now picks the bank button, and
    // because the deletion opened the entry, "收款" makes a new receipt instead of asking.
    EXPECT_EQ(gatherAndSave(tab), QString());
    EXPECT_EQ(receipt("BlKindNo || '/' || CAST(BankCashMark AS VARCHAR(1))"), QStringLiteral("TCB001_2/1"));
    EXPECT_TRUE(receipt("GathBN").startsWith(u"YSK"));
    EXPECT_EQ(tab.datasetResult.RecordCount(), 1);
}

// Takes one cash receipt from REA to END and back. Each stage checks the stored state together
// with the tab's actions: confirming and deleting belong to the unconfirmed receipt, taking the
// confirmation back to the confirmed one.
TEST_P(ReceiptsTabTest, ConfirmingThroughTheReceiptsFormFixesItAndAConfirmedReceiptIsNotTakenBack)
{
    auto host = listed();
    TTCB001DetailForm& tab = *receipts(*host);
    ASSERT_EQ(gatherAndSave(tab), QString());
    tab.ShowBillDetail(m_delivery);
    EXPECT_TRUE(tab.actOK->isEnabled());
    EXPECT_FALSE(tab.actCancelOK->isEnabled());

    // Without a receiving account the confirmation stays open and changes nothing.
    m_account.clear();
    // With m_account empty the hook posts the confirmation without an account. The form refuses
    // with its message, and the state read afterwards must still be REA although the hook answered
    // OK.
    boxes.requests.clear();
    tab.actOK->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("收款账户不能为空！"));
    EXPECT_EQ(receipt("BlProcStateNo"), QStringLiteral("REA"));

    m_account = QStringLiteral("A9");
    boxes.requests.clear();
    tab.actOK->Execute();
    EXPECT_TRUE(boxes.requests.isEmpty());
    EXPECT_EQ(receipt("BlProcStateNo || '/' || AccountNo"), QStringLiteral("END/A9"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001 WHERE AffirmDt IS NOT NULL")), 1);
    EXPECT_TRUE(tab.actCancelOK->isEnabled());
    EXPECT_FALSE(tab.ActDelete->isEnabled());

    // A confirmed receipt is not taken back: "收款" asks, and then says why.
    boxes.requests.clear();
    boxes.answers = {IDYES};
    tab.ActGath->Execute();
    // Two boxes at least are expected, the question answered with Yes and then the refusal, so the
    // last one holds the reason.
    ASSERT_GE(boxes.requests.size(), 2);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该单据已收款确认，不能取消收款!"));
    EXPECT_EQ(boxes.requests.last().caption, QStringLiteral("错误"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001")), 1);

    // A confirmation another bill built on stays; a free one is taken back.
    direct(QStringLiteral("UPDATE TCC010 SET PayBN = 'HX1' WHERE BlKindNo = 'TCB001_1'"));
    // An update that meets no row changes nothing, so the count proves the receipt has a pool
    // entry. Otherwise the refusal below could not be put down to the PayBN just written.
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCB001_1'")), 1) << "the confirmed receipt is in the pool";
    {
        boxes.requests.clear();
        tab.actCancelOK->Execute();
        EXPECT_EQ(receipt("BlProcStateNo"), QStringLiteral("END"));
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_TRUE(boxes.requests.last().caption.endsWith(u"(7262)")) << boxes.requests.last().caption.toStdString();
        // Clearing PayBN frees the entry again, which lets the same action succeed right after
        // this block.
        direct(QStringLiteral("UPDATE TCC010 SET PayBN = NULL WHERE BlKindNo = 'TCB001_1'"));
    }
    tab.actCancelOK->Execute();
    // Joining a null with || gives null in standard SQL, so COALESCE shows the cleared confirmer
    // as "-" and the state stays readable: REA/-.
    EXPECT_EQ(receipt("BlProcStateNo || '/' || COALESCE(AffirmManNo, '-')"), QStringLiteral("REA/-"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCB001_1'")), 0) << "out of the pool again";
    EXPECT_TRUE(tab.ActDelete->isEnabled());
}

// What the journals do with a receipt they know by number: open it for a change, show it with the actions
// they name, print it; a number that is not there says so for each of them.
TEST_P(ReceiptsTabTest, AReceiptKnownByItsNumberIsChangedShownAndPrintedOrSaidToBeMissing)
{
    auto host = listed();
    ASSERT_EQ(gatherAndSave(*receipts(*host)), QString());
    const QString no = receipt("GathBN");
    auto form = make<TTCB001_CashForm>(1000, 700);
    // Each row pairs a call for a number that does not exist with the message it must give. The
    // last argument of PrintBillByNumber decides the wording: 1 leads to the print message, 3 to
    // the preview message.
    const struct {
        const char* name;
        std::function<void()> run;
        const char* said;
    } missing[] = {{"change", [&] { form->EditBillByNumber(QStringLiteral("NONE")); }, "记录不存在，不能执行修改操作！"},
                   {"show", [&] { form->BrowseBillWithActions(QStringLiteral("NONE"), QStringLiteral(",actEdit,")); }, "记录不存在，不能浏览单据！"},
                   {"print", [&] { form->PrintBillByNumber(QStringLiteral("NONE"), 1); }, "记录不存在，不能执行打印操作！"},
                   {"preview", [&] { form->PrintBillByNumber(QStringLiteral("NONE"), 3); }, "记录不存在，不能执行预览操作！"}};
    for (const auto& c : missing) {
        SCOPED_TRACE(c.name);
        boxes.requests.clear();
        c.run();
        ASSERT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests.first().text, QString::fromUtf8(c.said));
        EXPECT_NE(form->GetFormState(), FormStates::Edit);
    }

    // Shown with the change and the print only: no new receipt, no delete, no design.
    form->BrowseBillWithActions(no, QStringLiteral(",actEdit,actPrinter,"));
    const auto visible = [&](const char* name) { return form->Action(QString::fromLatin1(name))->isVisible(); };
    // Six visibilities are written as digits in the order append, edit, delete, print, preview,
    // design. 010110 therefore means that preview is shown along with print, although the list
    // named only actEdit and actPrinter.
    EXPECT_EQ(QStringLiteral("%1%2%3%4%5%6").arg(visible("actAppend")).arg(visible("actEdit")).arg(visible("actDelete")).arg(visible("actPrinter"))
                  .arg(visible("actPreview")).arg(visible("actPrintDesign")),
              QStringLiteral("010110"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("GathBN")).AsString().trimmed(), no);
    // Without the commas around it a name shows nothing.
    form->BrowseBillWithActions(no, QStringLiteral("actDelete"));
    // The list is matched with the commas as part of the name: "actDelete" on its own does not
    // contain ",actDelete,", so the action stays hidden. Callers have to write a comma before the
    // first name and after the last.
    EXPECT_FALSE(visible("actDelete"));

    // The journals open a form of their own for a change.
    auto editing = make<TTCB001_CashForm>(1000, 700);
    editing->EditBillByNumber(no);
    EXPECT_EQ(editing->GetFormState(), FormStates::Edit);
    EXPECT_EQ(editing->datasetMaster.FieldByName(QStringLiteral("GathBN")).AsString().trimmed(), no);
    // Cancelled so that the form is not destroyed in the middle of an edit.
    editing->Action(QStringLiteral("actCancel"))->Execute();
}

// The same state is refused at two points with different words. Gather() called directly reaches
// the check of the bill and names the reason, while the title button finds the operation closed
// and gives the general message.
TEST_P(ReceiptsTabTest, ABillNotInEffectMakesNoReceiptAndAnOperationNotOpenIsRefusedByTheTitleButton)
{
    const struct {
        const char* name;
        const char* state;
        bool byTitle;
        const char* refusal;
    } cases[] = {
        {"a delivery waiting for its check", "STA", false, "当前单据未生效，不能收款！"},
        {"the same by the title button", "STA", true, "您暂时不能执行收款操作！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is written straight to the table, and before listed(), so that the host and
        // its tab load the bill as one waiting for its check. The pool entry made in SetUp is left
        // as it was.
        direct(QStringLiteral("UPDATE TBC003 SET BlProcStateNo = '%1' WHERE BlNo = '%2'").arg(QString::fromLatin1(c.state), m_delivery));
        auto host = listed();
        boxes.requests.clear();
        if (c.byTitle) host->findChild<QPushButton*>(QStringLiteral("BtnActGath"))->click();
        else receipts(*host)->Gather();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(receipts(*host)->ReceiptForm(), nullptr);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001")), 0);
}

TEST_P(ReceiptsTabTest, AReceiptNeedsItsPayerAndItsKindsAndAConfirmedOneIsNeitherChangedNorDeleted)
{
    auto form = make<TTCB001_CashForm>(900, 600);
    // Where the account set keeps fund types, a receipt typed in names one.
    direct(QStringLiteral("INSERT INTO TCB016 (TypeNo, TypeCode, TypeName, StopUseState) VALUES ('01', 'XS', '销售收款', 1)"));
    // The first five rows each lack one thing and must be refused; the sixth has a temporary name
    // in place of a payer number and must be saved. For party, "" types nothing, "-" types the
    // temporary name, and other text is a payer's number.
    const struct {
        const char* name;
        const char* party;
        const char* fundType;
        const char* received; // empty: none typed
        bool arrived;
        const char* message;  // the end of the message shown; empty: saved
    } cases[] = {
        {"no payer", "", "01", "50", true, "付款单位及临时名称不能同时为空。"},
        {"no fund type", "S1", nullptr, "50", true, "收付类型:\" 没有填写！"},
        {"no day of arrival", "S1", "01", "50", false, "到账日期不能为空！"},
        {"nothing received", "S1", "01", "0", true, "结算金额不能为0！"},
        {"no amount typed", "S1", "01", "", true, "请输入收款金额！"},
        {"a payer named only", "-", "01", "50", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).AsString(), QStringLiteral("WLDW"));
        type(*form, "ComNo", QStringLiteral("C9"));
        type(*form, "GathPayTypeNo", QStringLiteral("1"));
        // An empty amount is not typed at all, which also keeps the parse result from being
        // dereferenced for a text that is no number. That is a different case from a typed 0, and
        // the two have different messages.
        if (*c.received) type(*form, "ExteriorMoneySum", Variant(*Currency::parse(QString::fromLatin1(c.received))));
        // The day of arrival is cleared explicitly because the new receipt brings one along: the
        // last case types none and is still saved.
        if (!c.arrived) type(*form, "SquareDt", Variant::null());
        // The QByteArray makes this a comparison of text; two const char pointers compared with ==
        // would compare addresses. The name is typed with spaces around it and is expected back
        // trimmed further down.
        if (QByteArray(c.party) == "-") type(*form, "SquareManTempName", QStringLiteral("  过路客户 "));
        else if (*c.party) type(*form, "SquareManNo", QString::fromLatin1(c.party));
        if (c.fundType) type(*form, "MoneyGathPayTypeNo", QString::fromLatin1(c.fundType));
        const QString message = post(*form);
        if (*c.message) EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.message))) << message.toStdString();
        else EXPECT_EQ(message, QString());
    }
    // Of the six cases one was saved, so TCB001 holds a single row. Only ExteriorMoneySum was
    // typed, as 50, and SquareSum has to show the same 50.
    EXPECT_EQ(receipt("CAST(SquareSum AS VARCHAR(20))").toDouble(), 50.0) << "the base amount follows the amount received";

    // The current-account type: a kind is stored as its number alone, a class of kind 3 with its kind; shown back the same way.
    direct(QStringLiteral("INSERT INTO TAS025 (GathPayKindNo, GathPayKindCode, GathPayKindName, CAMark, ListSn) VALUES ('3', 'QT', '其它应收应付', 1, 3), "
                          "('4', 'FW', '非往来收付', 0, 4)"));
    direct(QStringLiteral("INSERT INTO TAC008 (GathPayTypeNo, GathPayTypeCode, GathPayTypeName, NoPath, ListSn) VALUES ('X1', 'YJ', '押金', '/X1/', 1)"));
    // The rows above were written past the application, so the cached code table is refreshed
    // before the combo is asked to resolve F4 and X1.
    dm->CodeTableDispatch.RefreshCodeDataSet(QStringLiteral("TAS025_TAC008"));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // One combo value is split over two fields, shown as kind/class. F4 is kind 4 itself and gives
    // "4/"; X1 is a class from TAC008 and gives "3/X1"; an empty choice clears both and gives "/".
    for (const auto& [chosen, stored] : {std::pair{"F4", "4/"}, std::pair{"X1", "3/X1"}, std::pair{"", "/"}}) {
        SCOPED_TRACE(chosen);
        form->TypeCombo()->SetValue(QString::fromLatin1(chosen));
        // The change signal is emitted by hand, as for a choice made by the user, so that the
        // form's handler writes the two fields.
        Q_EMIT form->TypeCombo()->VQOnChange();
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("GathPayTypeNo")).AsString().trimmed() + u'/' +
                      form->datasetMaster.FieldByName(QStringLiteral("OtherGathPayClsNo")).AsString().trimmed(),
                  QString::fromLatin1(stored));
    }
    // The opposite direction: the loop ended with both fields empty, and setting the class alone
    // must bring the combo to X1.
    type(*form, "OtherGathPayClsNo", QStringLiteral("X1"));
    EXPECT_EQ(form->TypeCombo()->Value(), QStringLiteral("X1"));
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    EXPECT_EQ(receipt("SquareManTempName || '/' || BlProcStateNo"), QStringLiteral("过路客户/REA"));

    // Confirmed: neither changed nor deleted.
    direct(QStringLiteral("UPDATE TCB001 SET BlProcStateNo = 'END'"));
    // Queried again so that the form works on the row with its new END state and not on values it
    // loaded earlier.
    form->Query(QStringLiteral("1=1"));
    boxes.requests.clear();
    form->datasetResult.First();
    form->Action(QStringLiteral("actEdit"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.first().caption.endsWith(u"(7253)")) << boxes.requests.first().caption.toStdString();
    EXPECT_NE(form->GetFormState(), FormStates::Edit);
    // An empty result does not tell whether the row went, since a refused deletion can end the
    // same way; the count on the next line proves that the receipt stayed.
    EXPECT_EQ(deleteRow(*form, "GathBN", receipt("GathBN").toLatin1().constData()).isEmpty(), true);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001")), 1);
}

// Repeats the round for the two other bill kinds that carry the tab, from bills entered through
// their own forms. The amounts differ, 106 and 50, so a receipt made from the wrong entry would
// show in SquareSum.
TEST_P(ReceiptsTabTest, TheServiceIncomeBillAndThePurchaseReturnShowTheirReceiptsToo)
{
    // A service income bill of 106 for a repair (its tax inside) and a return of 5 of 9001 at 10, each entered
    // through its form; their kinds have no check step, so each save puts its bill in force into the receivables.
    direct(QStringLiteral("INSERT INTO TAF070 (ServiceChargeNo, ServiceChargeCode, ServiceChargeName, MainMeasUnitNo, Taxrate, "
                          "ValueaddedTaxMark, IfPrcFixup, FixupPrc, StopUseState) VALUES ('V1', 'V1', '维修费', '71', 0.06, 1, 0, 0, 1)"));
    direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                          "VALUES ('TBC001_29', 'TH', '普通退货', 'TBC001_2', 1)"));
    auto charge = make<modules::sales_returns::TTBC003_ChargeForm>(1000, 700);
    ASSERT_TRUE(charge->Action(QStringLiteral("actAppend"))->Execute());
    typeOrder(*charge);
    charge->datasetDetail.Append();
    charge->datasetDetail.FieldByName(QStringLiteral("ServiceChargeNo")).SetValue(QStringLiteral("V1"));
    for (const char* f : {"Price", "TxSum"}) charge->datasetDetail.FieldByName(QString::fromLatin1(f)).SetValue(Variant(Currency::fromInt(106)));
    charge->datasetDetail.Post();
    ASSERT_EQ(save(*charge), QString());
    // TBC003 also holds the delivery made in SetUp, so the highest number is taken within kind
    // TBC003_4 only.
    const QString serviceNo = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC003 WHERE BlKindNo = 'TBC003_4'"));
    auto returned = make<modules::stock_receipts::TTBC001_2Form>(1000, 700);
    ASSERT_TRUE(returned->Action(QStringLiteral("actAppend"))->Execute());
    typeOrder(*returned);
    type(*returned, "DepotNo", QStringLiteral("K9"));
    type(*returned, "OperationTypeNo", QStringLiteral("TBC001_29"));
    // 5 pieces at 10 give the 50 expected of the return's receipt below.
    line(*returned, "9001", {{"Num", Variant(5)}, {"Price", Variant(Currency::fromInt(10))}});
    ASSERT_EQ(save(*returned), QString());
    const QString returnNo = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC001 WHERE BlKindNo = 'TBC001_2'"));
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlNo IN ('%1', '%2')").arg(serviceNo, returnNo)), 2);

    auto service = listed<modules::sales_returns::TTBC003_ChargeForm>(serviceNo);
    ASSERT_NE(receipts(*service), nullptr);
    EXPECT_EQ(receipts(*service)->BillKind(), QStringLiteral("TBC003_4"));
    EXPECT_EQ(gatherAndSave(*receipts(*service)), QString());
    auto back = listed<modules::stock_receipts::TTBC001_2Form>(returnNo);
    ASSERT_NE(receipts(*back), nullptr);
    EXPECT_EQ(gatherAndSave(*receipts(*back)), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001 WHERE OriginBlKindNo = 'TBC003_4' AND RelevancyBlNo = '%1' AND SquareSum = 106")
                        .arg(serviceNo)),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001 WHERE OriginBlKindNo = 'TBC001_2' AND RelevancyBlNo = '%1' AND SquareSum = 50")
                        .arg(returnNo)),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE PayBN IS NOT NULL AND BlNo IN ('%1', '%2')").arg(serviceNo, returnNo)), 2);
    EXPECT_EQ(receipts(*back)->datasetResult.RecordCount(), 1);
    // The printed return carries its receipts below its lines.
    auto laidOut = back->CreatePrintTemplate();
    back->FillPrintTemplate(*laidOut);
    QStringList tables;
    print::TDesignSwitchElement* area = laidOut->GetDetailArea();
    ASSERT_NE(area, nullptr);
    // The detail area can hold elements of other types, which the dynamic_cast passes over. Each
    // table found is noted as view/key, so the check covers both the receipts' view and the field
    // that ties it to the bill.
    for (int i = 0; i < area->ChildCount(); ++i)
        if (auto* table = dynamic_cast<print::TDataTableElement*>(area->Child(i))) tables << table->ViewName + u'/' + table->FKName;
    EXPECT_TRUE(tables.contains(QStringLiteral("VCB001_4/SHIFTTOBN"))) << tables.join(u' ').toStdString();
}

// Adds the rights one at a time: first the delivery right alone, then the page right for "收款",
// then the rights on receipts. The tab's page right decides what is shown, while writing the
// receipt needs its own right as well.
TEST_P(ReceiptsTabTest, AnOrdinaryOperatorNeedsTheReceiptRightAndThePageRights)
{
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) SELECT 2, ObjectNo, '104' FROM TAS030 WHERE BlKindNo = 'TBC003'"));
    // The object number is looked up in TAS030 by bill kind, so the right lands on the object the
    // delivery form belongs to without naming its number here.
    const auto pageRight = [this](int handle) {
        direct(QStringLiteral("INSERT INTO TAQ016 (LoginID, ObjectNo, SepPagesNo, HandleNo) SELECT 2, ObjectNo, 'SKD', '%1' FROM TAS030 "
                              "WHERE BlKindNo = 'TBC003'")
                   .arg(handle));
    };
    // The delivery was already entered in SetUp by the operator logged in then. From here both the
    // connection and LoginInfo must name operator 2, or the client and the server would judge
    // different users.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    {
        auto host = listed();
        EXPECT_FALSE(receipts(*host)->ActGath->isVisible()) << "no page right";
        boxes.requests.clear();
        host->findChild<QPushButton*>(QStringLiteral("BtnActGath"))->click();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("您暂时不能执行收款操作！"));
    }
    pageRight(TTCB001DetailForm::GathHandle);
    auto host = listed();
    TTCB001DetailForm& tab = *receipts(*host);
    EXPECT_TRUE(tab.ActGath->isVisible());
    // The page right was given for GathHandle alone, so confirming stays hidden while "收款" is
    // shown.
    EXPECT_FALSE(tab.actOK->isVisible());
    // Without the right to add cash receipts the server writes none.
    boxes.requests.clear();
    tab.ActGath->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().caption, QStringLiteral("错误"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001")), 0);
    EXPECT_EQ(settledBy(), QString());
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2980, '201'), (2, 2980, '104')"));
    // Logged in again after the new rights, and the host is opened afresh. LoginInfo still names
    // operator 2 and needs no change.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    auto again = listed();
    EXPECT_EQ(gatherAndSave(*receipts(*again)), QString());
    EXPECT_FALSE(settledBy().isEmpty()) << "the receipt's save marks the entry it settles";
}

// The demo's approved delivery of customer 0001 shows the cash receipt made for it, which settles its entry.
class ReceiptsDemoTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        modules::sales_deliveries::registerSalesDeliveriesModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
};

TEST_P(ReceiptsDemoTest, TheDemoDeliveryShowsItsReceiptAndOffersToTakeItBack)
{
    auto host = make<modules::sales_deliveries::TTBC003Form>(1000, 700);
    // The numbers are those of the demo data, so this test depends on that delivery and its
    // receipt XSK2612230001 staying there. No dialog hooks are set, because answering No ends "收款"
    // before a receipt form is needed.
    host->Query(QStringLiteral("BlNo = 'XH2612220001'"));
    TTCB001DetailForm* tab = host->findChild<TTCB001DetailForm*>();
    ASSERT_NE(tab, nullptr);
    tab->ShowBillDetail(QStringLiteral("XH2612220001"));
    ASSERT_EQ(tab->datasetResult.RecordCount(), 1);
    EXPECT_EQ(tab->datasetResult.FieldByName(QStringLiteral("GathBN")).AsString().trimmed(), QStringLiteral("XSK2612230001"));
    boxes.requests.clear();
    boxes.answers = {IDNO};
    tab->ActGath->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("当前单据已收款，是否取消收款？"));
}

} // namespace

// Bodies written with TEST_P run only once their suite is instantiated, so each of the two
// fixtures needs a line of its own here.
ORVIA_BOTH_BACKENDS(ReceiptsTabTest);
ORVIA_BOTH_BACKENDS(ReceiptsDemoTest);

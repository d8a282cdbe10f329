// The price-limit approval of purchase orders: an approval of a waiting
// order records who and when and moves it on as a save would (REA without a
// check step, else STA), a cancel takes it back to waiting; the server
// refuses an order no longer waiting, the cancel of an order a receipt was
// made from and an operator without the operation, each writing nothing.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/forms/prices/TTBC001PriceForm.h"
#include "framework/forms/prices/TTBC001ViewPriceFrm.h"
#include "modules/purchasing/orders/TTBA001Form.h"

#include <QLineEdit>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

// Each test works on the one order DD1, which SetUp stores and lists anew. The approval is driven
// either through the form, with submit(), or through a price dialog opened straight on the order.
// What came of it is read back from the database with state() and records(), so a form that merely
// looks right does not pass, while lastBox() gives the message the operator saw.
class PriceLimitTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here. Going on would store the order and build a form on a fixture that is not
        // ready.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("UPDATE TAS115 SET StopUseState = 1 WHERE FunctionNo = '7'"));
        storedOrder(QStringLiteral("DD1"), QStringLiteral("MAK"), "9001", 1500);
        form = make<TTBA001Form>(1000, 700);
        form->QueryWithRights();
        // LimitPrice() and ViewPrice() take no order number, so the list has to stand on DD1
        // before a test calls them.
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("DD1"))));
    }
    void TearDown() override
    {
        // The form goes while everything the base fixture set up is still there. Left to the
        // member's destructor, it would outlive the base TearDown.
        form.reset();
        PurchasingTest::TearDown();
    }
    // The switch sits on the bill kind, not on the order, so it has to be set before the approval
    // whose next state it should decide.
    void needsCheck(bool on) { direct(QStringLiteral("UPDATE TAS033 SET IFNeedCheck = %1 WHERE BlKindNo = 'TBA001'").arg(on ? 1 : 0)); }
    // Runs the approval (or its cancel) with the memo; the dialog's result, 0 when it was not shown.
    int submit(bool approve, const QString& memo)
    {
        // Cleared so that lastBox() afterwards can only show a message of this try.
        boxes.requests.clear();
        // Stays 0 unless the hook below runs, which is how a test tells a refusal before the
        // dialog from a dialog that was confirmed or failed.
        int result = 0;
        // Stands in for running the dialog modally, which would wait for an operator. It refers to
        // this call's memo and result, so it holds only until submit() returns; each submit()
        // installs its own before calling LimitPrice().
        form->runPriceDialog = [&](TTBC001PriceForm& dialog) {
            dialog.Memo()->setText(memo);
            dialog.Confirm();
            return result = dialog.ModalResult();
        };
        form->LimitPrice(approve);
        return result;
    }
    QString state() { return text(QStringLiteral("SELECT BlProcStateNo FROM TBA001 WHERE BlNo = 'DD1'")); }
    // "state:man:memo" of the order's records, oldest first.
    QString records()
    {
        auto c = db->query(QStringLiteral("SELECT TiptopPrcExamineState, TiptopPrcExamineMan, Memo FROM TBA020 WHERE BlKindNo = 'TBA001' "
                                          "AND BlNo = 'DD1' ORDER BY ID"));
        QStringList out;
        while (c->next()) out << QStringLiteral("%1:%2:%3").arg(c->getInt64(0)).arg(c->getString(1).trimmed(), c->getString(2));
        // An approval with memo "a" followed by a cancel with memo "b" reads "1:<man>:a
        // 0:<man>:b"; an order without records gives an empty string.
        return out.join(u' ');
    }
    // Empty when no box was shown, so a check on the text fails in the ordinary way instead of
    // reading the last element of an empty list.
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
    std::unique_ptr<TTBA001Form> form;
};

TEST_P(PriceLimitTest, AnApprovalWithoutCheckStepMakesTheOrderApprovedWithOneRecord)
{
    needsCheck(false);
    // The quote in the memo would end an SQL literal if the text were pasted into a statement, and
    // the Chinese part would suffer from a narrow encoding; the record has to hold both unchanged.
    EXPECT_EQ(submit(true, QStringLiteral("O'Brien 同意")), mrOk);
    EXPECT_EQ(state(), QStringLiteral("REA"));
    // The record names the operator by handler number, not by login, so the expected value is
    // looked up for login 1. It is trimmed as records() trims its column.
    const QString man = text(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = 1")).trimmed();
    EXPECT_EQ(records(), QStringLiteral("1:%1:O'Brien 同意").arg(man));
    // The list shows the new state; the viewer lists the record.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("DD1"))));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed(), QStringLiteral("REA"));
    // An empty hook keeps the viewer from waiting for an operator. It has to remain a child of the
    // form after ViewPrice() returns, because findChild() fetches it from there.
    form->runPriceView = [](TTBC001ViewPriceFrm&) {};
    form->ViewPrice();
    auto* view = form->findChild<TTBC001ViewPriceFrm*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->BlKindNoEdit()->text(), text(QStringLiteral("SELECT BlKindName FROM TAS030 WHERE BlKindNo = 'TBA001'")).trimmed());
    ASSERT_EQ(view->DataSet.RecordCount(), 1);
    EXPECT_EQ(view->DataSet.FieldByName(QStringLiteral("StateNm")).AsString(), QStringLiteral("限价审批"));

    // Approved again: the order no longer waits; the server's refusal is shown and nothing is written.
    EXPECT_EQ(submit(true, QString()), 0);
    EXPECT_EQ(lastBox(), QStringLiteral("单据过程状态不是待提交，无法进行限价审批！"));
    EXPECT_EQ(records(), QStringLiteral("1:%1:O'Brien 同意").arg(man));
}

TEST_P(PriceLimitTest, WithACheckStepTheApprovedOrderIsSubmittedAndItsCancelTakesItBackToWaiting)
{
    needsCheck(true);
    EXPECT_EQ(submit(true, QStringLiteral("a")), mrOk);
    EXPECT_EQ(state(), QStringLiteral("STA"));
    EXPECT_EQ(submit(false, QStringLiteral("b")), mrOk);
    EXPECT_EQ(state(), QStringLiteral("MAK"));
    // The approval's record must survive the cancel, giving "1:<man>:a 0:<man>:b". The space in "
    // 0:" is the separator of records(), so it matches only where a further record begins.
    EXPECT_TRUE(records().startsWith(QStringLiteral("1:"))) << records().toStdString();
    EXPECT_TRUE(records().endsWith(QStringLiteral(":b"))) << records().toStdString();
    EXPECT_TRUE(records().contains(QStringLiteral(" 0:"))) << records().toStdString();
}

TEST_P(PriceLimitTest, TheServerRefusesAWaitingOrderChangedSinceTheCancelOfAReceivedOrderAndAnOperatorWithoutTheOperation)
{
    needsCheck(false);
    struct Case {
        const char* name;
        bool approve;
        const char* setUp; // statements before the try
        bool ordinary;     // as the ordinary operator
        const char* refusal;
    };
    // The rows run in this order on the same order DD1 and nothing is undone between them. The
    // last row therefore puts the state back to MAK, so that the state gives no reason to refuse
    // and the missing right has to.
    const Case cases[] = {
        {"the order went on since the list was read", true, "UPDATE TBA001 SET BlProcStateNo = 'STA' WHERE BlNo = 'DD1'", false,
         "单据过程状态不是待提交，无法进行限价审批！"},
        {"a receipt was made from the approved order", false,
         "UPDATE TBA001 SET BlProcStateNo = 'REA' WHERE BlNo = 'DD1';"
         "INSERT INTO TBC001 (BlKindNo, BlNo, ShiftToBlKindNo, ShiftToBN) VALUES ('TBC001', 'JH9', 'TBA001', 'DD1')",
         false, "不符合条件，无法进行取消限价审批！"},
        {"an operator without the operation", true, "UPDATE TBA001 SET BlProcStateNo = 'MAK' WHERE BlNo = 'DD1'", true, "权限"},
    };
    // Login 2 loses all its rights and gets back a single one, handle '104', on the object of the
    // order's bill kind. The operator is thus not without rights altogether, only without the one
    // the approval asks for.
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2"));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) SELECT 2, ObjectNo, '104' FROM TAS030 WHERE BlKindNo = 'TBA001'"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The set-up text is cut at each semicolon and run piece by piece, so no literal in it may
        // contain one.
        for (const QString& statement : QString::fromUtf8(c.setUp).split(u';', Qt::SkipEmptyParts)) direct(statement);
        // Read after the set-up statements, so the comparison below covers only what Confirm()
        // did: STA, REA and MAK must stay as they are in the three rows.
        const QString before = state();
        if (c.ordinary) ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
        // The dialog itself, as a client that skips the form's own reading of the state.
        TTBC001PriceForm dialog(dm->DBConn);
        dialog.SetBill(QStringLiteral("TBA001"), QStringLiteral("DD1"), c.approve);
        boxes.requests.clear();
        dialog.Confirm();
        // Login 1 comes back right after the try and before the checks, since the connection is
        // shared with the form and the rows that follow.
        if (c.ordinary) ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
        EXPECT_NE(dialog.ModalResult(), mrOk);
        // The message has two parts: an opening that tells which of the two actions failed, and
        // the server's reason, which the next check looks for.
        EXPECT_TRUE(lastBox().startsWith(c.approve ? QStringLiteral("限价审批失败。") : QStringLiteral("取消限价审批失败。")))
            << lastBox().toStdString();
        EXPECT_TRUE(lastBox().contains(QString::fromUtf8(c.refusal))) << lastBox().toStdString();
        EXPECT_EQ(state(), before);
        // No row ends in a successful approval, so the order has no record at all after any of
        // them.
        EXPECT_EQ(records(), QString());
    }
}

TEST_P(PriceLimitTest, ThePriceButtonCarriesTheApprovalOrItsCancelAsTheListedOrderStands)
{
    struct Case {
        const char* name;
        const char* state;
        const char* records; // "1" an approval, "0" a cancel, oldest first
        bool checkStep, received;
        const char* button; // "approve/1": its caption's action and whether it runs
    };
    // The cancel is offered when the latest record is an approval, no receipt was made, and the
    // order still stands where that approval put it: STA with a check step, REA without. So "101"
    // in STA gives the cancel but "10" does not. The approval can run only for MAK; all other rows
    // show it disabled.
    const Case cases[] = {
        {"waiting", "MAK", "", false, false, "approve/1"},
        {"approved, submitted", "STA", "1", true, false, "cancel/1"},
        {"approved, then checked", "REA", "1", true, false, "approve/0"},
        {"approved without check step", "REA", "1", false, false, "cancel/1"},
        {"approved without check step, received", "REA", "1", false, true, "approve/0"},
        {"never held for its price", "REA", "", false, false, "approve/0"},
        {"cancelled since", "STA", "10", true, false, "approve/0"},
        {"cancelled and approved again", "STA", "101", true, false, "cancel/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        needsCheck(c.checkStep);
        direct(QStringLiteral("UPDATE TBA001 SET BlProcStateNo = '%1' WHERE BlNo = 'DD1'").arg(QString::fromLatin1(c.state)));
        direct(QStringLiteral("DELETE FROM TBA020"));
        // Without this the receipt of the fifth row would stay and wrongly disable the cancel
        // expected in the last one.
        direct(QStringLiteral("DELETE FROM TBC001"));
        // One row is stored per character, in order: "101" writes an approval, a cancel and an
        // approval, and an empty string writes nothing.
        for (const char* r = c.records; *r; ++r)
            direct(QStringLiteral("INSERT INTO TBA020 (BlKindNo, BlNo, TiptopPrcExamineState, TiptopPrcExamineMan, TiptopPrcExamineTime) "
                                  "VALUES ('TBA001', 'DD1', %1, 'E9', '2026-12-01')").arg(*r == '1' ? 1 : 0));
        if (c.received)
            direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ShiftToBlKindNo, ShiftToBN) VALUES ('TBC001', 'JH9', 'TBA001', 'DD1')"));
        // The button follows the listed row, not the table, so the list is read again after the
        // direct changes and put back on DD1.
        form->QueryWithRights();
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("DD1"))));
        QPushButton* button = form->PriceButton();
        ASSERT_NE(button, nullptr);
        // A caption other than the approval's counts as the cancel, and the enabled flag prints as
        // 1 or 0, which gives texts such as "cancel/1".
        EXPECT_EQ(QStringLiteral("%1/%2")
                      .arg(button->text() == QStringLiteral("限价审批") ? QStringLiteral("approve") : QStringLiteral("cancel"))
                      .arg(button->isEnabled()),
                  QString::fromLatin1(c.button));
    }
}

} // namespace

// TEST_P bodies are only patterns; they run through an instantiation of the suite.
ORVIA_BOTH_BACKENDS(PriceLimitTest);

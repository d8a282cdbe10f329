// Purchase invoice hand-overs: the invoices of a hand-over linked on the
// server in its save (only free ones of its company), changed and freed with
// it; received by anyone but who handed them over, on the server's day, and
// neither changed nor deleted while received.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/purchasing/handover/TTBA018Form.h"
#include "modules/purchasing/handover/TTBA018InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Edits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include "platform/ui/Action.h"

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

// Fixture with five invoices, one for each situation that matters to a hand-over: three free ones
// of C9, one already taken by JJX and one of company C8. handedIn() reads the links from the
// invoices in the database, so the tests see what the save did and not what the form shows.
class InvoiceHandoverTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A, B and C of C9 in no hand-over, D of C9 in hand-over JJX, E of another company.
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华东八公司', 1)"));
        direct(QStringLiteral("INSERT INTO TBA018 (BlKindNo, HandInBN, ComNo, HandoverManNo) VALUES ('TBA018', 'JJX', 'C9', 'E9')"));
        // The invoices are dated today, so they fall in the current month, from which the picker
        // offers free invoices; a fixed date would make the tests fail in later months.
        const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T08:00:00");
        direct(QStringLiteral("INSERT INTO TBA004 (BlNo, ComNo, SquareManTypeNo, CAUnitNo, InvNo, InvSum, MakeOutDt, RecDt, HandInBN) VALUES "
                              "('A', 'C9', 'WLDW', 'S1', 'FA', 1, '%1', '%1', NULL), ('B', 'C9', 'WLDW', 'S1', 'FB', 2, '%1', '%1', NULL), "
                              "('C', 'C9', 'WLDW', 'S1', 'FC', 3, '%1', '%1', NULL), ('D', 'C9', 'WLDW', 'S1', 'FD', 4, '%1', '%1', 'JJX'), "
                              "('E', 'C8', 'WLDW', 'S1', 'FE', 5, '%1', '%1', NULL)")
                   .arg(day));
    }
    // The link is kept on the invoice, in HandInBN, so a hand-over's invoices are found by
    // searching for its number. A hand-over without any gives an empty string.
    QString handedIn(const char* bill)
    {
        QStringList out;
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT BlNo FROM TBA004 WHERE HandInBN = :B ORDER BY BlNo"),
                                    {{QStringLiteral("B"), QString::fromLatin1(bill)}});
        for (rows->First(); !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString().trimmed();
        return out.join(u',');
    }
};

TEST_P(InvoiceHandoverTest, AHandoverLinksItsCompanysFreeInvoicesChangesThemAndFreesThemWhenDeleted)
{
    auto form = make<TTBA018Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // "筛选" wants the company; no ticked invoice saves nothing.
    boxes.requests.clear();
    form->Filter();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请先选择公司！"));
    type(*form, "ComNo", QStringLiteral("C9"));
    form->Filter();
    EXPECT_EQ(form->Picker.RecordCount(), 3) << "A, B and C: D is handed over already, E is another company's";
    EXPECT_TRUE(post(*form).contains(QStringLiteral("请勾选要交接的发票！")));
    // After the refused save the entry is begun afresh, so the company has to be typed and the
    // list filtered again before an invoice can be ticked.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ComNo", QStringLiteral("C9"));
    form->Filter();
    for (const char* no : {"A", "B"}) form->TickInvoice(QString::fromLatin1(no), true);
    ASSERT_EQ(post(*form), QString());
    // The number is not known beforehand, so it is read back as the one that is not JJX.
    const QString bill = text(QStringLiteral("SELECT HandInBN FROM TBA018 WHERE HandInBN <> 'JJX'"));
    ASSERT_FALSE(bill.isEmpty());
    EXPECT_EQ(handedIn(bill.toLatin1().constData()), QStringLiteral("A,B"));
    // Changed to B and C: A is free again.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "HandInBN", bill.toLatin1().constData()));
    // The change offers its own invoices ticked with this month's free ones of its company; "筛选" offers them again.
    EXPECT_FALSE(form->AppendPanel()->isHidden());
    // A and B are offered as the hand-over's own although they are no longer free, and C because
    // it still is. D belongs to JJX and E to another company.
    EXPECT_EQ(listOf(form->Picker, {"BlNo"}), QStringList({"A", "B", "C"}));
    EXPECT_EQ(form->TickedInvoices(), QStringList({"A", "B"}));
    form->Filter();
    // Filtering again rebuilds the offer but must not lose the ticks, or a save after it would
    // free A and B.
    EXPECT_EQ(form->TickedInvoices(), QStringList({"A", "B"}));
    // One invoice is dropped, one added and B left alone, so a single save has to free, link and
    // keep.
    form->TickInvoice(QStringLiteral("A"), false);
    form->TickInvoice(QStringLiteral("C"), true);
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(handedIn(bill.toLatin1().constData()), QStringLiteral("B,C"));
    EXPECT_EQ(handedIn("JJX"), QStringLiteral("D"));
    // An invoice of another hand-over is never taken, even when the picker is bypassed.
    try {
        bills::callProcedure(dm->DBConn, QStringLiteral("SetHandoverInvoices;1"),
                             {{QStringLiteral("@HandInBN"), bill}, {QStringLiteral("@BlNos"), QStringLiteral("B,D")}});
        // Reached only if the call went through, which would mean an invoice had changed hands.
        ADD_FAILURE() << "D taken from JJX";
    } catch (const Exception& e) {
        // The text is checked as well, since an error of some other origin would also arrive as an
        // Exception.
        EXPECT_TRUE(e.message().contains(QStringLiteral("已被其他交接单交接"))) << e.message().toStdString();
    }
    EXPECT_EQ(handedIn("JJX"), QStringLiteral("D"));
    // The call fails as a whole: C is still linked although it was missing from the list passed,
    // so nothing was freed before D was refused.
    EXPECT_EQ(handedIn(bill.toLatin1().constData()), QStringLiteral("B,C"));
    // Deleted: its invoices are free.
    deleteRow(*form, "HandInBN", bill.toLatin1().constData());
    // The one left is JJX.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA018")), 1);
    EXPECT_EQ(handedIn(bill.toLatin1().constData()), QString());
}

TEST_P(InvoiceHandoverTest, ItIsReceivedByAnyoneButWhoHandedItOverAndStaysWhileReceived)
{
    // Trimmed, because the number is compared with stored values and put into the SQL below.
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    direct(QStringLiteral("INSERT INTO TBA018 (BlKindNo, HandInBN, ComNo, HandoverManNo) VALUES ('TBA018', 'JJM', 'C9', '%1')").arg(me));
    auto form = make<TTBA018Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    // The rule is given the form's connection and datasets but called directly, so its own checks
    // are tried without whatever the form's button would prevent.
    TTBA018InputRule rule(dm->DBConn, TTBA018Form::Describe(), &form->datasetMaster, &form->datasetResult);
    // Who handed it over cannot receive it, also past the form.
    if (!me.isEmpty()) EXPECT_THROW(rule.Receive(QStringLiteral("JJM"), true), Exception);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ReceiveManNo FROM TBA018 WHERE HandInBN = 'JJM'")).isNull());
    // Another's hand-over: received today by who is logged in, not twice; then taken back, not twice.
    rule.Receive(QStringLiteral("JJX"), true);
    // This needs a login other than E9, who handed JJX over; otherwise the receipt would be
    // refused as for JJM.
    EXPECT_EQ(text(QStringLiteral("SELECT ReceiveManNo FROM TBA018 WHERE HandInBN = 'JJX'")), me);
    EXPECT_FALSE(scalar(QStringLiteral("SELECT ReceiveDt FROM TBA018 WHERE HandInBN = 'JJX'")).isNull());
    EXPECT_THROW(rule.Receive(QStringLiteral("JJX"), true), Exception);
    // Received, it is neither changed nor deleted, in the form and in the batch.
    form->Query(QStringLiteral("1=1"));
    // The refusal of an edit shows in the form state, so the result of editRow is not looked at.
    boxes.requests.clear();
    editRow(*form, "HandInBN", "JJX");
    EXPECT_NE(form->GetFormState(), FormStates::Edit);
    deleteRow(*form, "HandInBN", "JJX");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA018 WHERE HandInBN = 'JJX'")), 1);
    // With false the receipt is taken back, and the hand-over is open again.
    rule.Receive(QStringLiteral("JJX"), false);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ReceiveManNo FROM TBA018 WHERE HandInBN = 'JJX'")).isNull());
    // There is no longer a receipt to take back, so a second cancel is an error and not silently
    // accepted.
    EXPECT_THROW(rule.Receive(QStringLiteral("JJX"), false), Exception);
    EXPECT_EQ(handedIn("JJX"), QStringLiteral("D")) << "the invoices stay through receipt and its cancel";
}

TEST_P(InvoiceHandoverTest, TheQueryAsksForTheEmployeesDaysAndStateAndThePickerTicksAllAndShowsTheTickedFirst)
{
    departmentStaff();
    // JJX of E9 today, open; JJY of E8 handed over five days ago and received by E7 today.
    const QDate today = BusinessClock::currentDate();
    // JJX was inserted without a day, so it gets one here; the day comes from the business clock,
    // which the queries below use as well.
    direct(QStringLiteral("UPDATE TBA018 SET HandoverDt = '%1' WHERE HandInBN = 'JJX'").arg(today.toString(QStringLiteral("yyyy-MM-ddT00:00:00"))));
    direct(QStringLiteral("INSERT INTO TBA018 (BlKindNo, HandInBN, ComNo, HandoverManNo, HandoverDt, ReceiveManNo, ReceiveDt) VALUES "
                          "('TBA018', 'JJY', 'C9', 'E8', '%1', 'E7', '%2')")
               .arg(today.addDays(-5).toString(QStringLiteral("yyyy-MM-ddT00:00:00")), today.toString(QStringLiteral("yyyy-MM-ddT09:00:00"))));
    auto form = make<TTBA018Form>(1000, 700);
    // Turns the query fields into a condition and runs it as text, without the dialog, so each
    // case tests what the fields contribute. The numbers are sorted to be independent of the
    // list's order.
    const auto listed = [&] {
        form->Query(form->GetStartCondition().LiteralText());
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("HandInBN")).AsString().trimmed();
        out.sort();
        return out.join(u',');
    };
    const auto cleared = [&] {
        // The first pair of days is selected before it is cleared, because choosing the second
        // pair disables it. The second pair keeps its days: switching back has to be enough to end
        // their effect, or the "not received" case, which follows "received today", would miss
        // JJX.
        form->QueryDays().first->click();
        form->QueryDays().firstDays.from->clearDate();
        form->QueryDays().firstDays.to->clearDate();
        for (TvqLookUpComboBox2* c : {form->QueryCompany(), form->QueryHandoverMan(), form->QueryReceiveMan()}) c->SetValue(QString());
        form->QueryReceiveState()->setCurrentIndex(0);
    };
    // Each case fills in one condition by a function, run right after cleared(), so nothing
    // carries over from the case before. JJX and JJY differ in every field asked for except the
    // company.
    const struct {
        const char* name;
        std::function<void()> fill;
        const char* expected;
    } cases[] = {
        {"nothing asked", [] {}, "JJX,JJY"},
        {"who handed over", [&] { form->QueryHandoverMan()->SetValue(QStringLiteral("E8")); }, "JJY"},
        {"who received", [&] { form->QueryReceiveMan()->SetValue(QStringLiteral("E7")); }, "JJY"},
        {"handed over today", [&] {
             form->QueryDays().firstDays.from->setDate(today);
             form->QueryDays().firstDays.to->setDate(today);
         }, "JJX"},
        {"received today, the hand-over days cleared", [&] {
             // The second pair asks for the day of receipt. JJY was handed over five days ago but
             // received today, so it is found by this pair and not by the first.
             form->QueryDays().second->click();
             form->QueryDays().secondDays.from->setDate(today);
             form->QueryDays().secondDays.to->setDate(today);
         }, "JJY"},
        {"not received", [&] { form->QueryReceiveState()->setCurrentIndex(1); }, "JJX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cleared();
        c.fill();
        EXPECT_EQ(listed(), QString::fromLatin1(c.expected));
    }
    form->QueryDays().second->click();
    EXPECT_FALSE(form->QueryDays().firstDays.from->isEnabled());
    EXPECT_TRUE(form->QueryDays().firstDays.from->isEmpty());

    // Through the query window: the bar over the list takes the query's company, days and state, and its button
    // offers what the listed hand-over allows.
    int asked = 0;
    // Replaces the query window by filling the fields and posting. The counter shows that the
    // window was opened exactly once.
    form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg&) {
        ++asked;
        cleared();
        form->QueryCompany()->SetValue(QStringLiteral("C9"));
        form->QueryReceiveState()->setCurrentIndex(2);
        form->Action(QStringLiteral("actPost"))->Execute();
        return int(mrOk);
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actQuery"))->Execute());
    // The query may finish after the action has returned, so events are processed until the form
    // has left query input, for 30 seconds at the most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked == 1 && form->GetFormState() != FormStates::QueryInput; }, 30000));
    EXPECT_EQ(listOf(form->datasetResult, {"HandInBN"}), QStringList{"JJY"});
    EXPECT_EQ(form->TopCompany()->Value(), QStringLiteral("C9"));
    EXPECT_EQ(form->TopReceiveState()->currentIndex(), 2);
    EXPECT_TRUE(form->TopDayFrom()->isEmpty());
    // JJY is listed and already received, so the button offers to cancel the receipt.
    EXPECT_EQ(form->ReceiveButton()->text(), QStringLiteral("取消接收"));
    // The hook refers to locals of this test and would answer later query windows too, so it is
    // taken off again.
    form->runQueryTemplateDialog = nullptr;
    cleared();

    // The picker: all ticked and none; the ticked first.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ComNo", QStringLiteral("C9"));
    form->Filter();
    // The same box ticks all on the first click and none on the second.
    form->SelectBox()->click();
    EXPECT_EQ(form->TickedInvoices(), QStringList({"A", "B", "C"}));
    form->SelectBox()->click();
    EXPECT_TRUE(form->TickedInvoices().isEmpty());
    form->TickInvoice(QStringLiteral("C"), true);
    // C comes last by number, so finding it first shows that the tick decided the order.
    form->SortPickerBy(QStringLiteral("SelectMark"));
    form->Picker.First();
    EXPECT_EQ(form->Picker.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), QStringLiteral("C"));
    form->SortPickerBy(QStringLiteral("BlNo"));
    // Sorting by the column already in use turns the direction round. The first call gives A, B, C
    // and this one C, B, A.
    form->SortPickerBy(QStringLiteral("BlNo"));
    form->Picker.First();
    EXPECT_EQ(form->Picker.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), QStringLiteral("C")) << "descending";
    // An invoice's number opens it in its own form, from the picker and from the listed hand-over's invoices.
    QStringList opened;
    // The hook records kind and number in place of opening a form, so the order of calls can be
    // checked at the end.
    form->OpenInvoice = [&opened](const QString& kind, const QString& no) { opened << kind + u' ' + no; };
    // Opens the picker's current row, which is C after the move to the first row above. It has to
    // come before the cancel, which ends the entry.
    form->OpenPickedInvoice();
    ASSERT_TRUE(form->Action(QStringLiteral("actCancel"))->Execute());
    EXPECT_TRUE(form->AppendPanel()->isHidden()) << "the picker shows only while a hand-over is entered";
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("HandInBN"), Variant(QStringLiteral("JJX"))));
    // Loads the details of the row just located, so the list below shows JJX's invoices and not
    // those of another hand-over.
    form->ReloadCurrentBill();
    EXPECT_EQ(listOf(form->dataSetResultDetail, {"BlNo"}), QStringList{"D"}) << "below the list, the listed hand-over's invoices";
    for (TDataSet* invoices : {static_cast<TDataSet*>(&form->dataSetResultDetail), static_cast<TDataSet*>(&form->Picker)}) {
        // The picker may be closed after the cancel, and then it has no fields to ask for.
        if (!invoices->Active()) continue;
        EXPECT_TRUE(invoices->FieldByName(QStringLiteral("InvSum")).Visible());
        EXPECT_FALSE(invoices->FieldByName(QStringLiteral("ID")).Visible());
    }
    form->OpenListedInvoice();
    EXPECT_EQ(opened, QStringList({"TBA004 C", "TBA004 D"}));
}

} // namespace

// As TEST_P needs an instantiated suite, this line is what makes the tests above run.
ORVIA_BOTH_BACKENDS(InvoiceHandoverTest);

// The credit standing of a delivery: what a standing does not cover, in its
// numbered order; the standings offered for a customer under credit control
// (valid, audited, of the bill's company, a temporary one not spent), a single
// one taken with its credit days; a delivery outside its standing saved
// waiting for its credit approval, which releases it.
#include "tests/modules/sales-deliveries/DeliveriesFixture.h"

#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/forms/input/TVQBlExpState.h"
#include "platform/ui/Action.h"
#include "modules/sales-deliveries/deliveries/TCreditApprovalDialog.h"
#include "modules/sales-deliveries/deliveries/TCreditStandingDialog.h"
#include "platform/ui/Screenshot.h"

#include "modules/sales-deliveries/deliveries/DeliveryRelease.h"
#include "modules/sales-deliveries/deliveries/TCustomerCreditPanel.h"

#include <QCheckBox>
#include <QToolButton>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::sales_deliveries;
using namespace orvia::testing;

namespace {

// Tests credit control on deliveries at two levels: first the bare rule, CreditProblems, from
// plain facts with no database, then the delivery form over seeded standings. In the form tests
// SetUp puts customer S1 under control, a new delivery gets a standing, and saving it outside that
// standing records an unapproved charge in TAF218. Approvals and views of a stored delivery work
// on the current row of datasetResult, so the bill is located there first. Windows and questions
// are answered through the form's run hooks and boxes.answers, which must be set before the call
// that opens them.
TEST(CreditProblems, AreListedInTheirOrderAndAmountsCountToTheCent)
{
    const QDate day(2026, 12, 20);
    using Facts = TTBC003InputRule::CreditFacts;
    // The base facts sit exactly on the limits: the last valid day, 30 of 30 days, 100 of 100
    // unused. One step past a limit is therefore enough to bring up its number.
    const auto facts = [&](auto change) {
        Facts f{.hasValidity = true, .validUntil = day, .businessDay = day, .today = day, .accountDays = 30, .periodLimit = 30,
                .unused = 100, .added = 100, .overdue = false};
        change(f);
        return TTBC003InputRule::CreditProblems(f);
    };
    EXPECT_EQ(facts([](Facts&) {}), QList<int>{}) << "used up to the cent, on its last valid day";
    // Valid until the day before the business day is already expired; the day itself still counts.
    EXPECT_EQ(facts([&](Facts& f) { f.validUntil = day.addDays(-1); }), QList<int>{8014});
    // Today is 31 days after the business day, one more than the 30 account days. validUntil is
    // then past as well, yet 8014 is not expected: validity goes by businessDay, not by today.
    EXPECT_EQ(facts([&](Facts& f) { f.today = day.addDays(31); }), QList<int>{8015});
    // One cent over the 100 counts, while the 100.004 of the next case rounds to 100.00 and still
    // fits.
    EXPECT_EQ(facts([](Facts& f) { f.added = 100.01; }), QList<int>{8016});
    EXPECT_EQ(facts([](Facts& f) { f.added = 100.004; }), QList<int>{});
    EXPECT_EQ(facts([](Facts& f) { f.overdue = true; }), QList<int>{8017});
    // The 30 account days are one more than the 29 the standing allows.
    EXPECT_EQ(facts([](Facts& f) { f.periodLimit = 29; }), QList<int>{8176});
    EXPECT_EQ(facts([](Facts& f) { f.hasValidity = false; }), QList<int>{}) << "no validity date, no expiry";
    // Four limits broken at once come out together in ascending order, none hiding another. 8015
    // stays out because today is still the business day.
    EXPECT_EQ(facts([&](Facts& f) {
                  f.validUntil = day.addDays(-1);
                  f.added = 200;
                  f.overdue = true;
                  f.periodLimit = 10;
              }),
              (QList<int>{8014, 8016, 8017, 8176}));
}

// Deliveries of customer S1 with credit control switched on. Of the four standings only XY1 is
// usable, so a new delivery takes it without a choice; a test that needs a choice adds a standing
// of its own.
class CreditStandingsTest : public DeliveriesTest {
protected:
    void SetUp() override
    {
        DeliveriesTest::SetUp();
        // A skip or fatal failure in the base SetUp does not end this one by itself, so it returns
        // before writing to a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '19'"));
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType, UserIfStart) VALUES "
                              "('19', '信誉金控制', 1, 0, 1)"));
        // Control also depends on the customer. Only S1 gets the flag here, which lets S2 serve
        // later as a customer without it.
        direct(QStringLiteral("UPDATE TAF071 SET IfCredStandingContl = 1 WHERE CAUnitNo = 'S1'"));
        // Counted from the current day, so that the standings stay valid or expired whenever the
        // tests run.
        const QString valid = QDate::currentDate().addDays(60).toString(QStringLiteral("yyyy-MM-dd"));
        const QString expired = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        // XY1 fixed, 100 of credit over 15 days; XY2 temporary and spent; XY3 expired; XY4 of another company.
        for (const auto& [no, fixed, sum, until, company] : {std::tuple{"XY1", 1, 100, valid, ""}, std::tuple{"XY2", 0, 50, valid, ""},
                                                             std::tuple{"XY3", 1, 500, expired, ""}, std::tuple{"XY4", 1, 500, valid, "C8"}})
            direct(QStringLiteral("INSERT INTO TAF217 (CredStandingNo, CredStandingTypeMark, CustNo, CredStandingSum, CredStandingPeriodLimit, "
                                  "VolidPeriod, StopUseState, OperationCom, AuditState) VALUES ('%1', %2, 'S1', %3, 15, '%4', 1, %5, 1)")
                       .arg(QLatin1String(no))
                       .arg(fixed)
                       .arg(sum)
                       .arg(until, *company ? QStringLiteral("'%1'").arg(QLatin1String(company)) : QStringLiteral("NULL")));
        // This charge uses up all 50 of XY2. It has no row in TBC003, so deliveryNo and the counts
        // of deliveries do not see XHOLD.
        direct(QStringLiteral("INSERT INTO TAF218 (BlKindNo, BlNo, CredStandingNo, Sum, CredStandingExamineState) VALUES "
                              "('TBC003', 'XHOLD', 'XY2', 50, 1)"));
    }
};

TEST_P(CreditStandingsTest, ADeliveryOutsideItsStandingWaitsForItsCreditApprovalWhichReleasesIt)
{
    auto form = appendDelivery();
    EXPECT_EQ(form->OfferedStandings(), QStringList{QStringLiteral("XY1")}) << "spent, expired and other-company standings are not offered";
    EXPECT_EQ(form->ChosenStanding(), QStringLiteral("XY1"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("AccountDt")).AsInteger(), 15) << "with its credit days";
    // The customer's position beside it: the standing's limit and term, nothing owed yet.
    TCustomerCreditPanel* panel = form->CreditPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(QStringList({panel->CreditLimit->text(), panel->CreditTerm->text(), panel->Receivables->text()}),
              (QStringList{"100", "15", "0"}));
    EXPECT_TRUE(panel->Normal->isChecked());
    EXPECT_FALSE(panel->OverLimit->isChecked() || panel->Overdue->isChecked());
    // The mirror must follow each later ShowCustomerCreditStatus of the first panel, which is why
    // the figures below are read on it.
    TCustomerCreditPanel mirror;
    panel->MirrorInto(mirror);
    panel->ShowCustomerCreditStatus(dm->DBConn, QStringLiteral("S1"), QString(), true);
    EXPECT_EQ(mirror.CreditLimit->text(), QStringLiteral("0")) << "without a standing the limit reads 0, on both panels";
    // Brings the standing's 15 days back first. The term could otherwise be 0 already from the
    // call before, and the check without a customer would prove nothing.
    panel->ShowCustomerCreditStatus(dm->DBConn, QStringLiteral("S1"), QStringLiteral("XY1"), true);
    panel->ShowCustomerCreditStatus(dm->DBConn, QString(), QStringLiteral("XY1"), true);
    EXPECT_EQ(mirror.CreditTerm->text(), QStringLiteral("0")) << "no customer keeps no figures of the last one";

    // 6 at 20.00: 120 of a standing of 100.
    line(*form, "9001", {{"Num", Variant(6)}, {"Price", Variant(Currency::fromInt(20))}});
    // Answers the question that save asks; with IDOK the delivery is stored although its 120
    // exceeds the 100.
    boxes.answers = {IDOK};
    EXPECT_EQ(save(*form), QString());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("该单据信誉检查未通过，保存后需要失信审批：\r\n1、信誉金余额不足"));
    const QString no = deliveryNo();
    EXPECT_EQ(state(no), QStringLiteral("MAK/0"));
    EXPECT_EQ(stock(), 10.0) << "waiting, it moves nothing";
    // The charge is stored along with the bill: standing XY1, state 0 for not yet approved, and 6
    // x 20 = 120.
    EXPECT_EQ(text(QStringLiteral("SELECT CredStandingNo || '/' || CAST(CredStandingExamineState AS VARCHAR(2)) || '/' || "
                                  "CAST(CAST(Sum AS INT) AS VARCHAR(10)) FROM TAF218 WHERE BlNo = '%1'").arg(no)),
              QStringLiteral("XY1/0/120"));

    // ApproveListed acts on the current row of the list. The approval takes the bill from MAK to
    // STA, and only then do the six leave the stock: 10 - 6 = 4.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    EXPECT_TRUE(form->ApproveListed(DeliveryHandles::CreditApproval));
    EXPECT_EQ(state(no), QStringLiteral("STA/0"));
    EXPECT_EQ(stock(), 4.0);

    // Given up at the question (the standing is spent now): nothing is saved.
    auto refused = appendDelivery();
    // 40 more on top of the 120 already charged against XY1's 100 brings the question again. After
    // IDCANCEL the form stays in Append, and the count remains at the one delivery stored before.
    line(*refused, "9001", {{"Num", Variant(2)}, {"Price", Variant(Currency::fromInt(20))}});
    boxes.answers = {IDCANCEL};
    save(*refused);
    EXPECT_EQ(refused->GetFormState(), FormStates::Append);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlKindNo = 'TBC003'")), 1);
}

// Two standings offered: the user takes one in the standings' window, with its credit days; the delivery then
// waits for its credit approval, given in its own window under the remark typed there, by the session's operator.
TEST_P(CreditStandingsTest, AStandingIsTakenInItsWindowAndTheCreditApprovalIsGivenInItsOwnWithTheRemarkTyped)
{
    // The tripled quotes store the department with quotes of its own, as 'D9'; the window shows it
    // by its name.
    direct(QStringLiteral("INSERT INTO TAF217 (CredStandingNo, CredStandingTypeMark, CustNo, CredStandingSum, CredStandingPeriodLimit, "
                          "VolidPeriod, StopUseState, OperationCom, AuditState, OperationDeptList) VALUES ('XY5', 1, 'S1', 60, 20, '%1', 1, "
                          "NULL, 1, '''D9''')")
               .arg(QDate::currentDate().addDays(30).toString(QStringLiteral("yyyy-MM-dd"))));
    auto form = appendDelivery();
    EXPECT_EQ(form->OfferedStandings(), (QStringList{"XY1", "XY5"}));
    EXPECT_EQ(form->ChosenStanding(), QString()) << "two offered: none taken by itself";
    QStringList listed;
    // The hook plays the user: the row it leaves current in Standings is the one taken when it
    // returns mrOk.
    form->runStandingDialog = [&](TCreditStandingDialog& window) {
        listed = PurchasingTest::listOf(window.Standings, {"CredStandingNo", "DeptList"});
        EXPECT_TRUE(window.Standings.Locate(QStringLiteral("CredStandingNo"), Variant(QStringLiteral("XY5"))));
        // The panel must follow the located row and show XY5's 60 and 20, not the 100 and 15 of
        // XY1.
        EXPECT_EQ(window.Panel()->CreditLimit->text() + u'/' + window.Panel()->CreditTerm->text(), QStringLiteral("60/20"));
        window.show();
        EXPECT_FALSE(saveScreenshot(&window, QStringLiteral("sales-deliveries-credit-standings")).isEmpty());
        window.hide();
        return int(mrOk);
    };
    form->SelectStanding();
    EXPECT_EQ(listed, (QStringList{"XY1/", "XY5/采购九部"}));
    EXPECT_EQ(form->ChosenStanding(), QStringLiteral("XY5"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("AccountDt")).AsInteger(), 20);
    EXPECT_TRUE(form->CreditSumText()->text().contains(u"60")) << form->CreditSumText()->text().toStdString();

    // 4 at 20.00 is 80 of a standing of 60: saved waiting.
    line(*form, "9001", {{"Num", Variant(4)}, {"Price", Variant(Currency::fromInt(20))}});
    boxes.answers = {IDOK};
    ASSERT_EQ(save(*form), QString());
    const QString no = deliveryNo();
    ASSERT_EQ(state(no), QStringLiteral("MAK/0"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));

    // The listed delivery's standing, and the deliveries charged to it.
    QStringList charged;
    // ViewBillStandings goes through the same hook as SelectStanding, so the hook is replaced
    // here. The window now lists only the standing this bill is charged to, and the nested
    // runDeliveries answers for the window that ShowDeliveries opens.
    form->runStandingDialog = [&](TCreditStandingDialog& window) {
        listed = PurchasingTest::listOf(window.Standings, {"CredStandingNo"});
        window.runDeliveries = [&](TvqDialog&) {
            charged = PurchasingTest::listOf(window.Deliveries, {"BlNo"});
            return int(mrOk);
        };
        window.ShowDeliveries();
        return int(mrCancel);
    };
    form->ViewBillStandings();
    EXPECT_EQ(listed, QStringList{QStringLiteral("XY5")});
    EXPECT_EQ(charged, QStringList{no});

    // The approver comes from the login and cannot be edited. The remark is typed with blanks at
    // both ends to show that it is stored trimmed.
    form->runApprovalDialog = [&](TCreditApprovalDialog& window) {
        EXPECT_EQ(window.ApproverEdit()->text(), dm->LoginInfo.HandlerNo);
        EXPECT_TRUE(window.ApproverEdit()->isReadOnly());
        window.MemoEdit()->setText(QStringLiteral("  老客户  "));
        return int(mrOk);
    };
    EXPECT_TRUE(form->ApproveCredit());
    EXPECT_EQ(state(no), QStringLiteral("STA/0"));
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(CredStandingExamineState AS VARCHAR(2)) || '/' || CredStandingExamineManNo || '/' || Memo FROM "
                                  "TAF218 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(no)),
              QStringLiteral("1/%1/老客户").arg(dm->LoginInfo.HandlerNo));
    // Given, it shows as stored and is not given again.
    form->runApprovalDialog = [&](TCreditApprovalDialog& window) {
        EXPECT_EQ(window.MemoEdit()->text(), QStringLiteral("老客户"));
        EXPECT_TRUE(window.MemoEdit()->isReadOnly());
        return int(mrOk);
    };
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    EXPECT_FALSE(form->ApproveCredit());

    // A customer not under credit control is offered to be put under it; declined, nothing changes.
    auto other = appendDelivery();
    type(*other, "CAUnitNo", QStringLiteral("S2"));
    // Earlier messages are dropped so that the last request can only come from this delivery's
    // SelectStanding.
    boxes.requests.clear();
    boxes.answers = {IDNO};
    other->SelectStanding();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, GetPhraseText(Variant(8181)));
    other->Cancel();
}

// Listed deliveries of S1 on standing XY1 (a term of 15 days) in each state the approvals and the submission
// start from: each offers only what may run from there, on the buttons beside the title, and the list tells
// what a waiting one waits for.
TEST_P(CreditStandingsTest, EachListedDeliveryOffersOnlyTheApprovalsAndTheSubmissionItsStateAllows)
{
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '5'"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType, UserIfStart) VALUES ('5', '限价', 1, 2, 1)"));
    // The new TAS115 rows went straight to the database; closing the dataset keeps it from serving
    // rows it read before.
    dm->DataSetTAS115.Close();
    const QString today = storedDay(BusinessClock::today());
    // A case is a stored delivery together with what the form must show for it. XW1 runs 20 days
    // against XY1's 15 and has price mark 1, so it waits for both approvals and offers both,
    // 101000. XW2 has 15 of 15 days and price mark 0, so only the submission is open, 000010.
    const struct {
        const char* no;
        const char* state;
        // In these cases priceMark 1 goes with a price approval still to be given, and 2 with one
        // given, which also has its TBB027 record.
        int putIn, priceMark, days, approved; // approved: -1 no standing
        bool priceRecord;
        // "失信审批", "取消失信审批", "限价审批", "取消限价审批", "提交出货", "取消提交出货", and what the list tells
        const char* offered;
        // One button serves both credit actions. It carries the cancelling one once the approval
        // is given (XW3, XW4) and the approving one otherwise, even where that is disabled, as for
        // XW2.
        const char* credButton;
        const char* waits;
    } cases[] = {
        {"XW1", "MAK", 0, 1, 20, 0, false, "101000", "ActDisCred", "待限价审批，待失信审批"},
        {"XW2", "MAK", 1, 0, 15, 0, false, "000010", "ActDisCred", ""},
        {"XW3", "MAK", 2, 0, 20, 1, false, "000000", "ActCancelDisCred", ""},
        {"XW4", "STA", 0, 2, 20, 1, true, "010100", "ActCancelDisCred", ""},
        {"XW5", "STA", 2, 0, 15, 0, false, "000001", "ActDisCred", ""},
        {"XW6", "MAK", 1, 1, 0, -1, false, "001000", "ActDisCred", "待限价审批"},
        {"XW7", "MAK", 1, 2, 20, 0, true, "100100", "ActDisCred", "待失信审批"},
    };
    for (const auto& c : cases) {
        direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, SquareManTypeNo, "
                              "BlProcStateNo, BlActStateNo, AccountDt, SquareDtStartDt, PutInMark, LimitPrcExamineMark) VALUES ('TBC003', '%1', "
                              "'%2', '%2', 'C9', 'D9', 'E9', 'S1', 'K9', 'WLDW', '%3', 'Active', %4, '%2', %5, %6)")
                   .arg(QLatin1String(c.no), today, QLatin1String(c.state))
                   .arg(c.days)
                   .arg(c.putIn)
                   .arg(c.priceMark));
        // The six charges of 10 come to 60 of XY1's 100, so the amount raises no credit problem
        // and the term alone decides. XW6, at -1, gets no charge.
        if (c.approved >= 0)
            direct(QStringLiteral("INSERT INTO TAF218 (BlKindNo, BlNo, CredStandingNo, Sum, CredStandingExamineState) VALUES "
                                  "('TBC003', '%1', 'XY1', 10, %2)")
                       .arg(QLatin1String(c.no))
                       .arg(c.approved));
        if (c.priceRecord)
            direct(QStringLiteral("INSERT INTO TBB027 (BlKindNo, BlNo, LimitPrcExamineState) VALUES ('TBC003', '%1', 1)").arg(QLatin1String(c.no)));
    }
    auto form = make<DeliveryForm>(1000, 700);
    form->Query(QStringLiteral("BlNo LIKE 'XW%'"));
    ASSERT_NE(form->ExpState(), nullptr);
    for (const auto& c : cases) {
        // The actions are enabled for the current row, so the row must be located before they are
        // read.
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(c.no)))) << c.no;
        QString offered;
        // The names stand in the order of the digits in offered; a change to one needs the same
        // change to the other.
        for (const char* name : {"ActDisCred", "ActCancelDisCred", "ActLimitPrice", "ActUnLimitPrice", "ActRefer", "ActUnRefer"})
            offered += form->Action(QString::fromLatin1(name))->isEnabled() ? u'1' : u'0';
        EXPECT_EQ(offered, QString::fromLatin1(c.offered)) << c.no;
        EXPECT_EQ(form->CreditButton()->defaultAction()->objectName(), QString::fromLatin1(c.credButton)) << c.no;
        EXPECT_EQ(form->ExpState()->GetState(QString::fromLatin1(c.no)), QString::fromUtf8(c.waits)) << c.no;
    }
    // The button shows what the row offers; "查看" shows while its menu has something to show.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("XW5"))));
    // On XW5 the submission can only be withdrawn, so the shared button carries ActUnRefer.
    EXPECT_EQ(form->SubmitButton()->defaultAction()->objectName(), QStringLiteral("ActUnRefer"));
    EXPECT_TRUE(form->SubmitButton()->isEnabled());
    // isHidden tells of the button's own setting, where isVisible would also be false whenever the
    // window above it is not shown.
    EXPECT_FALSE(form->ViewButton()->isHidden());
    EXPECT_TRUE(form->Action(QStringLiteral("ActQueryCred"))->isEnabled()) << "S1 is under credit control";
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("sales-deliveries-waiting-work")).isEmpty());
}

} // namespace

// CreditProblems is a plain TEST and needs no backend; the TEST_P cases run only through an
// instantiation such as this.
ORVIA_BOTH_BACKENDS(CreditStandingsTest);

// The demo's contract manager keeps the payout lines of the expense contracts
// through their window over the data server: lines are checked as entered
// and make the contract's sum; a claimed line no longer changes; a contract in
// force changes its lines only through an edition that he audits, a change
// the server refuses leaves no edition, and a cancelled change brings back
// every line under its own ID.
#include "tests/modules/DemoOperatorFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/common/ChineseCapital.h"
#include "framework/data/bills/BillSql.h"
#include "modules/contracts/ContractsModule.h"
#include "modules/contracts/forms/TTBC046_2Form.h"
#include "modules/contracts/lines/TTBC046_BGDialog.h"
#include "modules/contracts/lines/TTBC050DetailForm.h"
#include "platform/core/Currency.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>

using namespace orvia;
using namespace orvia::modules::contracts;
using namespace orvia::testing;

namespace {

// Three lines make 36,000.00, which is 6,000.00 above the plans. Taking one line away leaves
// 24,000.00 and breaks the plans' limit, while shifting money between lines does not; the change
// tests rest on this margin.
const QString Lease = QStringLiteral("ZCHT2612050001");    // in force, three rent lines of 12,000.00, plans of 30,000.00
const QString Cleaning = QStringLiteral("ZCHT2612200001"); // not yet approved

// Tests enter lines through the form's own windows, with runEditor and runChangeDialog doing what
// a user would do in them, and then compare what the database holds. The helpers sum and lines
// read it back, and list brings the form to a contract and waits for its details. Amounts are
// compared in cents.
class PayoutLinesTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerContractsModule();
        // The seed has to come before the update, which would otherwise find no contract to
        // change, and before the login as one of the demo's operators.
        seed::seedDemo(*db);
        // The cleaning contract, still being approved, pays by payout lines.
        db->execute(QStringLiteral("UPDATE TBC046 SET ContractClsNo = 'ZC01' WHERE BlNo = '%1'").arg(Cleaning));
        logInAs(seed::seeded::ContractsOperatorLoginId);
    }
    // Shows one contract and waits for its detail tabs. The refresh runs from a timer, so events
    // are pumped until the timer has fired, for two seconds at most. Call it again after any write
    // made directly to the database, or the form still shows the old rows.
    void list(TTBC046_2Form& form, const QString& no)
    {
        form.Query(QStringLiteral("BlNo = '%1'").arg(no));
        ASSERT_TRUE(form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        form.TimerRefresh()->start();
        QElapsedTimer waited;
        waited.start();
        while (form.TimerRefresh()->isActive() && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // Appends and posts one line. An empty subject is not typed at all, so the field stays unset,
    // as when a user skips it. The sum must be text that Currency can parse, since the result is
    // used unchecked.
    static void payout(TDataSet& rows, const char* subject, const char* sum)
    {
        rows.Append();
        if (*subject) type(rows, "PayoutSubjectNo", QString::fromLatin1(subject));
        type(rows, "Sum", Variant(*Currency::parse(QString::fromLatin1(sum))));
        rows.Post();
    }
    // The lines entered in the tab's edit window and saved: what the save said.
    QString entered(TTBC050DetailForm& tab, const std::function<void(TDataSet&)>& fill)
    {
        // Filled inside the editor callback, which has run by the time the action's Execute
        // returns.
        QString said;
        tab.runEditor = [&](TForm&) {
            fill(tab.datasetDetail);
            // Cleared after the filling, so that the message read next can only come from the
            // save.
            boxes.requests.clear();
            tab.ActPostExecute();
            said = lastBox();
            // A refused save leaves the editor open. It is cancelled here, with IDOK ready for the
            // question that may come, so the next entry starts fresh; the save's message was taken
            // before that.
            if (tab.OpenEditor()) {
                boxes.answers = {IDOK};
                tab.ActCancelExecute();
            }
            return int(mrOk);
        };
        tab.Action(QStringLiteral("ActNew"))->Execute();
        return said;
    }
    // The contract's sum in whole cents as text, for example "123450" for 1,234.50, so that the
    // way a backend prints decimals does not matter.
    QString sum(const QString& no) { return text(QStringLiteral("SELECT CAST(ContractSum * 100 AS INTEGER) FROM TBC046 WHERE BlNo = '%1'").arg(no)); }
    // One text per line in RowMark order: ID|RowMark|subject|cents|memo. With the ID in front, two
    // equal lists mean the same rows and not merely equal copies; tests that cannot know the ID
    // cut it off with section.
    QStringList lines(const QString& no)
    {
        QStringList out;
        auto read = bills::openRows(dm->DBConn, QStringLiteral("SELECT ID, RowMark, PayoutSubjectNo, CAST(Sum * 100 AS INTEGER), Memo FROM TBC050 "
                                                               "WHERE BlNo = '%1' ORDER BY RowMark")
                                                    .arg(no));
        for (read->First(); !read->Eof(); read->Next()) {
            QStringList values;
            for (int i = 0; i < read->FieldCount(); ++i) values << read->Fields(i).AsString().trimmed();
            out << values.join(u'|');
        }
        return out;
    }
};

TEST_P(PayoutLinesTest, LinesAreCheckedAsEnteredMakeTheSumAndStayOnceClaimed)
{
    auto form = opened<TTBC046_2Form>("TBC046_2");
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->DetailPageCodes().split(u',').contains(QStringLiteral("ZCMX")));
    list(*form, Cleaning);
    TTBC050DetailForm* payouts = form->PayoutLines();
    ASSERT_NE(payouts, nullptr);
    ASSERT_TRUE(payouts->Action(QStringLiteral("ActNew"))->isVisible()) << "his page right";
    EXPECT_FALSE(payouts->ActAppendTCA004->isVisible()) << "no claims where the claims are not installed";
    const struct {
        // Each case breaks one rule only: the first has a good sum without a subject, the other
        // two a good subject with a sum of zero or below.
        const char *subject, *sum, *said;
    } refused[] = {{"", "100", "没有填写"}, {"FY0101", "0", "支出金额必须大于0！"}, {"FY0101", "-5", "支出金额必须大于0！"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.said);
        const QString said = entered(*payouts, [&](TDataSet& rows) { payout(rows, c.subject, c.sum); });
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
    }
    EXPECT_TRUE(lines(Cleaning).isEmpty()) << "a refused save writes no line";
    EXPECT_EQ(entered(*payouts,
                      [&](TDataSet& rows) {
                          payout(rows, "FY0101", "1000");
                          payout(rows, "FY0103", "234.5");
                      }),
              QString());
    EXPECT_EQ(sum(Cleaning), QStringLiteral("123450")) << "the server made the sum of the lines";
    const QStringList saved = lines(Cleaning);
    ASSERT_EQ(saved.size(), 2);
    // Sections 1 to 3 are number, subject and cents; the ID is left out because the server gives
    // it.
    EXPECT_EQ(saved[0].section(u'|', 1, 3), QStringLiteral("1|FY0101|100000")) << "numbered by the server";
    EXPECT_EQ(saved[1].section(u'|', 1, 3), QStringLiteral("2|FY0103|23450"));
    list(*form, Cleaning);
    EXPECT_EQ(form->ChsContractSum()->text(), AmountToChineseCapital(1234.5));
    EXPECT_TRUE(payouts->Action(QStringLiteral("ActEdit"))->isEnabled());

    // A line a claim was made of (the claim writes its number): the lines stay as they are.
    db->execute(QStringLiteral("UPDATE TBC050 SET RelevancyExpenseNo = 'BX2701010001' WHERE BlNo = '%1' AND RowMark = 1").arg(Cleaning));
    // The claim number was written past the form, so the contract is listed again before the
    // actions are asked for their state.
    list(*form, Cleaning);
    ASSERT_TRUE(payouts->datasetResult.Locate(QStringLiteral("RowMark"), Variant(1)));
    EXPECT_EQ(payouts->datasetResult.FieldByName(QStringLiteral("ChargeStateStr")).AsString().trimmed(), QStringLiteral("已报销"));
    EXPECT_FALSE(payouts->Action(QStringLiteral("ActEdit"))->isEnabled());
    EXPECT_FALSE(payouts->Action(QStringLiteral("ActDelete"))->isEnabled());
}

TEST_P(PayoutLinesTest, AContractInForceChangesItsLinesOnlyThroughAnAuditedEdition)
{
    auto form = opened<TTBC046_2Form>("TBC046_2");
    ASSERT_TRUE(form);
    list(*form, Lease);
    TTBC050DetailForm* payouts = form->PayoutLines();
    ASSERT_NE(payouts, nullptr);
    EXPECT_EQ(payouts->datasetResult.RecordCount(), 3);
    boxes.requests.clear();
    payouts->Action(QStringLiteral("ActNew"))->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("合同已生效，不能新增支出明细！"));
    EXPECT_FALSE(payouts->Action(QStringLiteral("ActEdit"))->isEnabled());
    ASSERT_TRUE(payouts->ActChange->isEnabled());
    // Kept with the IDs for both comparisons below: after the refused change and after the
    // cancelled one.
    const QStringList before = lines(Lease);

    // A change that leaves the sum below the plans of 30,000.00 is refused in its batch: no edition stays.
    boxes.requests.clear();
    payouts->runChangeDialog = [&](TTBC046_BGDialog& dialog) {
        TADODataSet& rows = *dialog.NewLines();
        EXPECT_EQ(dialog.OldLines.RecordCount(), 3);
        EXPECT_TRUE(rows.Locate(QStringLiteral("RowMark"), Variant(3)));
        // Two lines of 12,000.00 remain, 24,000.00 against plans of 30,000.00.
        rows.Delete();
        dialog.EditionExp->setText(QStringLiteral("减租"));
        dialog.ActPost->Execute();
        return int(mrOk);
    };
    payouts->ActChange->Execute();
    // The box was cleared before the dialog opened, so this is the answer to its post.
    EXPECT_TRUE(lastBox().contains(QStringLiteral("不能大于合同金额"))) << lastBox().toStdString();
    EXPECT_EQ(lines(Lease), before);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS097 WHERE BlNo = '%1'").arg(Lease)), 0);

    // The first rent falls to 10,000.00 and a fee of 2,000.00 comes: a line of 0 is refused in the window first.
    payouts->runChangeDialog = [&](TTBC046_BGDialog& dialog) {
        TADODataSet& rows = *dialog.NewLines();
        EXPECT_TRUE(rows.Locate(QStringLiteral("RowMark"), Variant(1)));
        rows.Edit();
        type(rows, "Sum", Variant(Currency::fromInt(10000)));
        rows.Post();
        payout(rows, "FY0103", "0");
        boxes.requests.clear();
        dialog.ActPost->Execute();
        EXPECT_EQ(lastBox(), QStringLiteral("支出金额必须大于0！"));
        // The refused post leaves the fee line current, so it is corrected in place from 0 to
        // 2,000.00; appending again would leave the line of 0 behind.
        rows.Edit();
        type(rows, "Sum", Variant(Currency::fromInt(2000)));
        type(rows, "Memo", QStringLiteral("物业费"));
        rows.Post();
        dialog.EditionExp->setText(QStringLiteral("租金调整"));
        dialog.ActPost->Execute();
        return int(mrOk);
    };
    boxes.requests.clear();
    payouts->ActChange->Execute();
    EXPECT_FALSE(lastBox().contains(QStringLiteral("失败"))) << lastBox().toStdString();
    // 10,000 + 12,000 + 12,000 + 2,000 makes 36,000 again, so the change keeps the contract's sum
    // and stays above the plans.
    EXPECT_EQ(sum(Lease), QStringLiteral("3600000"));
    const QStringList changed = lines(Lease);
    ASSERT_EQ(changed.size(), 4);
    // The expected text is the old line with only its cents replaced, so ID, number, subject and
    // memo must all have survived the change.
    EXPECT_EQ(changed[0], before[0].section(u'|', 0, 2) + QStringLiteral("|1000000|") + before[0].section(u'|', 4)) << "changed in place";
    EXPECT_EQ(changed[3].section(u'|', 1), QStringLiteral("4|FY0103|200000|物业费")) << "the new line takes the next number";
    // An edition not yet audited may hold null or 0 as its state; COALESCE reads both as 0.
    EXPECT_EQ(text(QStringLiteral("SELECT EditionSn || '/' || EditionExp || '/' || COALESCE(AuditState, 0) FROM TAS097 WHERE BlNo = '%1' "
                                  "AND ParticularTableMark = 'TBC050'")
                       .arg(Lease)),
              QStringLiteral("1/租金调整/0"));
    EXPECT_EQ(payouts->EditionTabs()->count(), 2);
    EXPECT_FALSE(payouts->ActChange->isEnabled()) << "the next change waits for this one's audit";
    ASSERT_TRUE(payouts->ActCancelChange->isEnabled());

    // Listed again, the contract still shows its unaudited change.
    list(*form, Cleaning);
    // Going to another contract and back makes the tab load its state anew, so the checks do not
    // rest on what the change left on screen.
    list(*form, Lease);
    EXPECT_EQ(payouts->EditionTabs()->count(), 2);
    EXPECT_FALSE(payouts->ActChange->isEnabled());
    ASSERT_TRUE(payouts->ActCancelChange->isEnabled());

    // Cancelled: every line as it was, under its own ID; the edition is gone.
    boxes.answers = {IDYES};
    payouts->ActCancelChange->Execute();
    // The comparison covers the reduced rent, the added fee and the IDs at once: three lines
    // again, the first back at 12,000.00.
    EXPECT_EQ(lines(Lease), before);
    EXPECT_EQ(sum(Lease), QStringLiteral("3600000"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS097 WHERE BlNo = '%1'").arg(Lease)), 0);

    // Changed again and audited: the next change is open.
    payouts->runChangeDialog = [&](TTBC046_BGDialog& dialog) {
        TADODataSet& rows = *dialog.NewLines();
        // One more fee of 500.00 takes the sum from 36,000.00 to 36,500.00, the 3650000 cents
        // expected below.
        payout(rows, "FY0103", "500");
        dialog.EditionExp->setText(QStringLiteral("加收物业费"));
        dialog.ActPost->Execute();
        return int(mrOk);
    };
    payouts->ActChange->Execute();
    EXPECT_EQ(sum(Lease), QStringLiteral("3650000"));
    ASSERT_TRUE(payouts->ActAudit->isEnabled());
    boxes.requests.clear();
    payouts->ActAudit->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("审定成功！"));
    // Selecting by contract alone is enough, because the cancelled edition was removed and only
    // this one is left.
    EXPECT_EQ(text(QStringLiteral("SELECT AuditState || '/' || AuditManNo FROM TAS097 WHERE BlNo = '%1'").arg(Lease)), QStringLiteral("1/0025"));
    EXPECT_TRUE(payouts->ActChange->isEnabled());
}

} // namespace

// TEST_P cases run only once their suite is instantiated, so without this line none of the above
// would be executed.
ORVIA_BOTH_BACKENDS(PayoutLinesTest);

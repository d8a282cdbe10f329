// The demo's contract manager keeps the payout lines and clauses of the
// expense contracts through their window over the data server: lines are
// checked as entered and make the contract's sum; a claimed line no longer
// changes; a contract in force changes its lines only through an edition that
// he audits, a change the server refuses leaves no edition, and a cancelled
// change brings back every line under its own ID. Clauses are set from the
// class's items, keep long texts through a change and its cancel, and go with
// the contract when it is deleted. The payment plan stays within the sum to
// the cent, and an audited plan row is kept as it is. Progress stages keep
// apart in time, as edited, and within the whole; a confirmed one stays.
#include "tests/modules/DemoOperatorFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/common/ChineseCapital.h"
#include "framework/data/bills/BillSql.h"
#include "modules/contracts/ContractsModule.h"
#include "modules/contracts/forms/TTBC046_2Form.h"
#include "modules/contracts/lines/TTBB024DetailForm.h"
#include "modules/contracts/lines/TTBC046_BGDialog.h"
#include "modules/contracts/lines/TTBC050DetailForm.h"
#include "modules/contracts/lines/TPlanAuditDialog.h"
#include "modules/contracts/lines/TTBF001DetailForm.h"
#include "framework/forms/import/TVQDetailImportDialog.h"
#include "modules/contracts/progress/TTAF315DetailForm.h"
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

// The lease's lines come to 36,000.00 and its plans to 30,000.00, so 6,000.00 is left to plan; the
// limits tried below are worked out from these two sums.
const QString Lease = QStringLiteral("ZCHT2612050001");    // in force, three rent lines of 12,000.00, plans of 30,000.00
const QString Cleaning = QStringLiteral("ZCHT2612200001"); // not yet approved

// Each test drives the real contract window as the operator does, with hooks such as runEditor and
// runChangeDialog standing in for its modal windows, and then reads the tables with SQL. The tests
// are parameterised, and each begins with a newly run SetUp.
class ExpenseContractTabsTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        registerContractsModule();
        seed::seedDemo(*db);
        // The cleaning contract, still being approved, pays by payout lines.
        db->execute(QStringLiteral("UPDATE TBC046 SET ContractClsNo = 'ZC01' WHERE BlNo = '%1'").arg(Cleaning));
        // Audits, confirmations and registrations made by the tests are expected to carry this
        // operator's number, 0025.
        logInAs(seed::seeded::ContractsOperatorLoginId);
    }
    // Brings one contract up in the form with its tabs. Tests call it again after a save or a
    // direct UPDATE, so that the tabs and their actions are judged on what the tables now hold.
    void list(TTBC046_2Form& form, const QString& no)
    {
        form.Query(QStringLiteral("BlNo = '%1'").arg(no));
        ASSERT_TRUE(form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        // The timer can only fire while events are processed, so the loop below pumps them until
        // it stops. The wait ends after 2 seconds at the latest and does not itself fail the test.
        form.TimerRefresh()->start();
        QElapsedTimer waited;
        waited.start();
        while (form.TimerRefresh()->isActive() && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // Adds one payout line and leaves it as the current row, which lets a caller correct it with
    // Edit afterwards. The sum is given as text and parsed, so "234.5" becomes exactly 234.50; the
    // text has to be a valid number, as the parse result is dereferenced unchecked.
    static void payout(TDataSet& rows, const char* subject, const char* sum)
    {
        rows.Append();
        // An empty subject leaves the field untouched, which is how the case of a missing entry is
        // made.
        if (*subject) type(rows, "PayoutSubjectNo", QString::fromLatin1(subject));
        type(rows, "Sum", Variant(*Currency::parse(QString::fromLatin1(sum))));
        rows.Post();
    }
    // The lines entered in the tab's edit window and saved: what the save said.
    QString entered(TVQDetailForm& tab, const std::function<void(TDataSet&)>& fill, const char* action = "ActNew")
    {
        QString said;
        // The hook runs in place of the modal edit window while the action executes: it fills the
        // rows, saves, and notes the last message before anything else can raise one.
        tab.runEditor = [&](TForm&) {
            fill(tab.datasetDetail);
            // Messages raised while the rows were filled are dropped, so lastBox can only tell
            // what the save said.
            boxes.requests.clear();
            tab.ActPostExecute();
            said = lastBox();
            // After a refused save the window is still open. It is cancelled, with the question
            // answered by OK, so that the next call starts from a new window without the refused
            // rows.
            if (tab.OpenEditor()) {
                boxes.answers = {IDOK};
                tab.ActCancelExecute();
            }
            return int(mrOk);
        };
        // Execute returns after the hook has run, so the message is already in place. An empty
        // result means no box was shown, which callers read as a save that went through.
        tab.Action(QString::fromLatin1(action))->Execute();
        return said;
    }
    // The sum is read in whole cents as text: 1,234.50 gives "123450". Cents are thus compared
    // exactly, and the way a database writes decimals plays no part.
    QString sum(const QString& no) { return text(QStringLiteral("SELECT CAST(ContractSum * 100 AS INTEGER) FROM TBC046 WHERE BlNo = '%1'").arg(no)); }
    // Gives one string per line in the order of RowMark, as ID|RowMark|PayoutSubjectNo|cents|Memo.
    // The tests pick parts by position with section, counting from 0, so a change in the column
    // order has to be followed there. With the ID in front, two equal lists also prove that the
    // rows kept their IDs.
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

TEST_P(ExpenseContractTabsTest, LinesAreCheckedAsEnteredMakeTheSumAndStayOnceClaimed)
{
    auto form = opened<TTBC046_2Form>("TBC046_2");
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->DetailPageCodes().split(u',').contains(QStringLiteral("ZCMX")));
    list(*form, Cleaning);
    TTBC050DetailForm* payouts = form->PayoutLines();
    ASSERT_NE(payouts, nullptr);
    ASSERT_TRUE(payouts->Action(QStringLiteral("ActNew"))->isVisible()) << "his page right";
    EXPECT_FALSE(payouts->ActAppendTCA004->isVisible()) << "no claims where the claims are not installed";
    // The first case has a good sum and no subject, so only the missing entry can be refused; the
    // other two have a subject and a sum at and below the limit. Zero is refused just as a
    // negative sum is.
    const struct {
        const char *subject, *sum, *said;
    } refused[] = {{"", "100", "没有填写"}, {"FY0101", "0", "支出金额必须大于0！"}, {"FY0101", "-5", "支出金额必须大于0！"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.said);
        const QString said = entered(*payouts, [&](TDataSet& rows) { payout(rows, c.subject, c.sum); });
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
    }
    EXPECT_TRUE(lines(Cleaning).isEmpty()) << "a refused save writes no line";
    // Both lines are saved in one go: 1,000.00 + 234.50 = 1,234.50, which is 123450 in cents.
    EXPECT_EQ(entered(*payouts,
                      [&](TDataSet& rows) {
                          payout(rows, "FY0101", "1000");
                          payout(rows, "FY0103", "234.5");
                      }),
              QString());
    EXPECT_EQ(sum(Cleaning), QStringLiteral("123450")) << "the server made the sum of the lines";
    const QStringList saved = lines(Cleaning);
    ASSERT_EQ(saved.size(), 2);
    // Parts 1 to 3 leave out the ID, which is not known beforehand, and the memo, which was not
    // entered.
    EXPECT_EQ(saved[0].section(u'|', 1, 3), QStringLiteral("1|FY0101|100000")) << "numbered by the server";
    EXPECT_EQ(saved[1].section(u'|', 1, 3), QStringLiteral("2|FY0103|23450"));
    // Listing again makes the form read the sum the server wrote, before its text in Chinese
    // capitals is compared.
    list(*form, Cleaning);
    EXPECT_EQ(form->ChsContractSum()->text(), AmountToChineseCapital(1234.5));
    // Editing is still open at this point, so the claim written next is what closes it.
    EXPECT_TRUE(payouts->Action(QStringLiteral("ActEdit"))->isEnabled());

    // A line a claim was made of (the claim writes its number): the lines stay as they are.
    db->execute(QStringLiteral("UPDATE TBC050 SET RelevancyExpenseNo = 'BX2701010001' WHERE BlNo = '%1' AND RowMark = 1").arg(Cleaning));
    list(*form, Cleaning);
    ASSERT_TRUE(payouts->datasetResult.Locate(QStringLiteral("RowMark"), Variant(1)));
    EXPECT_EQ(payouts->datasetResult.FieldByName(QStringLiteral("ChargeStateStr")).AsString().trimmed(), QStringLiteral("已报销"));
    EXPECT_FALSE(payouts->Action(QStringLiteral("ActEdit"))->isEnabled());
    EXPECT_FALSE(payouts->Action(QStringLiteral("ActDelete"))->isEnabled());
}

// The steps build on one another: a refused change, one that is saved and then cancelled, and one
// that is saved and audited. Each relies on the lines and editions the step before it left, so
// they cannot be reordered freely.
TEST_P(ExpenseContractTabsTest, AContractInForceChangesItsLinesOnlyThroughAnAuditedEdition)
{
    auto form = opened<TTBC046_2Form>("TBC046_2");
    ASSERT_TRUE(form);
    list(*form, Lease);
    TTBC050DetailForm* payouts = form->PayoutLines();
    ASSERT_NE(payouts, nullptr);
    EXPECT_EQ(payouts->datasetResult.RecordCount(), 3);
    boxes.requests.clear();
    // ActNew can still be run on a contract in force and answers with a message, while ActEdit is
    // disabled outright; the two are therefore checked in different ways.
    payouts->Action(QStringLiteral("ActNew"))->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("合同已生效，不能新增支出明细！"));
    EXPECT_FALSE(payouts->Action(QStringLiteral("ActEdit"))->isEnabled());
    ASSERT_TRUE(payouts->ActChange->isEnabled());
    // This snapshot, IDs included, is what the refused change and the cancelled change are both
    // measured against.
    const QStringList before = lines(Lease);

    // A change that leaves the sum below the plans of 30,000.00 is refused in its batch: no edition stays.
    boxes.requests.clear();
    payouts->runChangeDialog = [&](TTBC046_BGDialog& dialog) {
        // The dialog holds two sets: OldLines shows the lines as they stand and NewLines is the
        // one to edit. Nothing reaches the contract until ActPost is executed.
        TADODataSet& rows = *dialog.NewLines();
        EXPECT_EQ(dialog.OldLines.RecordCount(), 3);
        EXPECT_TRUE(rows.Locate(QStringLiteral("RowMark"), Variant(3)));
        // Without the third line the sum would be 24,000.00, below the 30,000.00 already planned.
        rows.Delete();
        dialog.EditionExp->setText(QStringLiteral("减租"));
        dialog.ActPost->Execute();
        return int(mrOk);
    };
    payouts->ActChange->Execute();
    EXPECT_TRUE(lastBox().contains(QStringLiteral("不能大于合同金额"))) << lastBox().toStdString();
    // Both the lines and the edition table are looked at, because a batch that failed halfway
    // could leave an edition without its change.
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
        // The box list is emptied just before the save, so the message read next comes from the
        // check of the zero line.
        boxes.requests.clear();
        dialog.ActPost->Execute();
        EXPECT_EQ(lastBox(), QStringLiteral("支出金额必须大于0！"));
        // The refused line is still the current row, so it is corrected where it stands and no
        // second line is added.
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
    // 10,000 + 12,000 + 12,000 + 2,000 = 36,000.00: the change moves money between lines but keeps
    // the sum, and so stays above the plans.
    EXPECT_EQ(sum(Lease), QStringLiteral("3600000"));
    const QStringList changed = lines(Lease);
    ASSERT_EQ(changed.size(), 4);
    // The expected text is put together from the old line: ID, number and subject from parts 0 to
    // 2, the new 1000000 cents, then the memo from part 4. Only the sum may differ.
    EXPECT_EQ(changed[0], before[0].section(u'|', 0, 2) + QStringLiteral("|1000000|") + before[0].section(u'|', 4)) << "changed in place";
    EXPECT_EQ(changed[3].section(u'|', 1), QStringLiteral("4|FY0103|200000|物业费")) << "the new line takes the next number";
    // COALESCE reads an AuditState that is still null as 0, so an edition not yet audited gives 0
    // either way.
    EXPECT_EQ(text(QStringLiteral("SELECT EditionSn || '/' || EditionExp || '/' || COALESCE(AuditState, 0) FROM TAS097 WHERE BlNo = '%1' "
                                  "AND ParticularTableMark = 'TBC050'")
                       .arg(Lease)),
              QStringLiteral("1/租金调整/0"));
    EXPECT_EQ(payouts->EditionTabs()->count(), 2);
    EXPECT_FALSE(payouts->ActChange->isEnabled()) << "the next change waits for this one's audit";
    ASSERT_TRUE(payouts->ActCancelChange->isEnabled());

    // Listed again, the contract still shows its unaudited change.
    list(*form, Cleaning);
    // Going to another contract and back makes the tab work out its editions and actions anew,
    // instead of showing what it kept from the save.
    list(*form, Lease);
    EXPECT_EQ(payouts->EditionTabs()->count(), 2);
    EXPECT_FALSE(payouts->ActChange->isEnabled());
    ASSERT_TRUE(payouts->ActCancelChange->isEnabled());

    // Cancelled: every line as it was, under its own ID; the edition is gone.
    boxes.answers = {IDYES};
    payouts->ActCancelChange->Execute();
    // Equality with the snapshot covers three things at once: the first rent is back at 12,000.00,
    // the fee line is gone, and the IDs are the same.
    EXPECT_EQ(lines(Lease), before);
    EXPECT_EQ(sum(Lease), QStringLiteral("3600000"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS097 WHERE BlNo = '%1'").arg(Lease)), 0);

    // Changed again and audited: the next change is open.
    payouts->runChangeDialog = [&](TTBC046_BGDialog& dialog) {
        TADODataSet& rows = *dialog.NewLines();
        // 36,000.00 + 500.00 = 36,500.00, the 3650000 cents expected below.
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
    // The state and the auditor's number are read together, so an audit that set the state without
    // naming the operator would fail here.
    EXPECT_EQ(text(QStringLiteral("SELECT AuditState || '/' || AuditManNo FROM TAS097 WHERE BlNo = '%1'").arg(Lease)), QStringLiteral("1/0025"));
    EXPECT_TRUE(payouts->ActChange->isEnabled());
}

TEST_P(ExpenseContractTabsTest, ClausesAreSetFromTheClassAndKeepTheirLongTextsThroughAChangeAndItsCancel)
{
    auto form = opened<TTBC046_2Form>("TBC046_2");
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->DetailPageCodes().split(u',').contains(QStringLiteral("HTTK")));
    list(*form, Lease);
    TTBB024DetailForm* clauses = form->Clauses();
    ASSERT_NE(clauses, nullptr);
    TAction* set = clauses->Action(QStringLiteral("ActApportion"));
    ASSERT_TRUE(set->isVisible()) << "his page right";
    // Both texts are 3000 characters long, and the second ends in a character of its own, so a
    // text cut short anywhere along the way no longer compares equal.
    const QString first = QString(3000, QChar(u'甲')), second = QString(2999, QChar(u'乙')) + u'。';

    // "设置条款" starts from every clause item of the class; a row without its item is dropped.
    clauses->runEditor = [&](TForm&) {
        TDataSet& rows = clauses->datasetDetail;
        // The window opens with a row already there for the class's one clause item, number 3;
        // only its text has to be entered.
        EXPECT_EQ(rows.RecordCount(), 1);
        EXPECT_EQ(rows.FieldByName(QStringLiteral("ContractItemNo")).AsString().trimmed(), QStringLiteral("3"));
        rows.Edit();
        type(rows, "ItemText", first);
        rows.Post();
        // This row has a text but no ContractItemNo. The save drops it without a message, and the
        // change dialog later finds a single clause.
        rows.Append();
        type(rows, "ItemText", QStringLiteral("无条款项目"));
        rows.Post();
        boxes.requests.clear();
        clauses->ActPostExecute();
        EXPECT_EQ(lastBox(), QString());
        return int(mrOk);
    };
    set->Execute();
    EXPECT_EQ(text(QStringLiteral("SELECT RowMark || '/' || ContractItemNo FROM TBF008 WHERE BlNo = '%1'").arg(Lease)), QStringLiteral("1/3"));
    EXPECT_EQ(text(QStringLiteral("SELECT ItemText FROM TBF008 WHERE BlNo = '%1'").arg(Lease)), first);
    // The ID is kept to show after the cancel that the clause is still the same row.
    const QString id = text(QStringLiteral("SELECT ID FROM TBF008 WHERE BlNo = '%1'").arg(Lease));

    // Changed: the edition keeps the whole text as it was.
    list(*form, Lease);
    ASSERT_TRUE(clauses->ActChange->isEnabled());
    clauses->runChangeDialog = [&](TTBC046_BGDialog& dialog) {
        TADODataSet& rows = *dialog.NewLines();
        EXPECT_EQ(rows.RecordCount(), 1);
        rows.Edit();
        type(rows, "ItemText", second);
        rows.Post();
        dialog.EditionExp->setText(QStringLiteral("租金支付方式调整"));
        dialog.ActPost->Execute();
        return int(mrOk);
    };
    clauses->ActChange->Execute();
    EXPECT_EQ(text(QStringLiteral("SELECT ItemText FROM TBF008 WHERE BlNo = '%1'").arg(Lease)), second);
    // The edition keeps values field by field in TAS098, tied to its TAS097 row by ImprintNo. What
    // it holds is the text before the change, which is what a cancel needs to put back.
    EXPECT_EQ(text(QStringLiteral("SELECT FieldValue FROM TAS098 WHERE FieldName = 'ItemText' AND ImprintNo = (SELECT ImprintNo FROM TAS097 "
                                  "WHERE BlNo = '%1' AND ParticularTableMark = 'TBF008')")
                       .arg(Lease)),
              first);
    boxes.requests.clear();
    // The same action went through earlier on this contract, before it had clauses and an edition;
    // now it is refused with a message.
    set->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("合同已生效，不能设置条款！")) << "once changed, only through a change";

    // Cancelled: the text as it was, under its ID; the edition is gone.
    ASSERT_TRUE(clauses->ActCancelChange->isEnabled());
    boxes.answers = {IDYES};
    clauses->ActCancelChange->Execute();
    EXPECT_EQ(text(QStringLiteral("SELECT ID FROM TBF008 WHERE BlNo = '%1'").arg(Lease)), id);
    EXPECT_EQ(text(QStringLiteral("SELECT ItemText FROM TBF008 WHERE BlNo = '%1'").arg(Lease)), first);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS097 WHERE BlNo = '%1'").arg(Lease)), 0);

    // A class without clause items in use has none to set.
    db->execute(QStringLiteral("UPDATE TBF007 SET StopUseState = 0 WHERE ContractClsNo = 'ZC01'"));
    // SetUp gave the cleaning contract the class ZC01, and it is not in force. The refusal can
    // therefore only come from the missing clause items, not from the check met above.
    list(*form, Cleaning);
    boxes.requests.clear();
    set->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("当前合同类别没有合同条款，请先设置合同条款！"));
}

// In the clause window "清除内容" empties the current clause, "加入标准项" puts its class's standard text back and
// "删除条款" takes the clause out.
TEST_P(ExpenseContractTabsTest, AClauseIsClearedGivenItsStandardTextAgainAndTakenOut)
{
    // The standard text is written before the form is opened, so the window finds it when it sets
    // up the clause.
    db->execute(QStringLiteral("UPDATE TBF007 SET StandardProj = '租金按季预付' WHERE ContractClsNo = 'ZC01' AND ContractItemNo = '3'"));
    auto form = opened<TTBC046_2Form>("TBC046_2");
    ASSERT_TRUE(form);
    list(*form, Lease);
    TTBB024DetailForm* clauses = form->Clauses();
    ASSERT_NE(clauses, nullptr);
    QStringList seen;
    clauses->runEditor = [&](TForm&) {
        TDataSet& rows = clauses->datasetDetail;
        rows.First();
        // The order matters: clearing leaves a row with an empty text, the standard text then goes
        // into that row, and the delete takes the row away.
        for (TAction* a : {clauses->ActClearText, clauses->Action(QStringLiteral("actAppendDetail")), clauses->Action(QStringLiteral("actDeleteDetail"))}) {
            a->Execute();
            // A dash stands for no row at all, so a cleared clause ("清除内容/") can be told from a
            // deleted one ("删除条款/-"). The action's caption is recorded with it and is thus checked
            // too.
            seen << a->text() + u'/' + (rows.IsEmpty() ? QStringLiteral("-") : rows.FieldByName(QStringLiteral("ItemText")).AsString());
        }
        // The window is cancelled with OK, so these edits are not posted; only what happens inside
        // the window is looked at.
        boxes.answers = {IDOK};
        clauses->ActCancelExecute();
        return int(mrOk);
    };
    clauses->Action(QStringLiteral("ActApportion"))->Execute();
    EXPECT_EQ(seen, QStringList({"清除内容/", "加入标准项/租金按季预付", "删除条款/-"}));
}

TEST_P(ExpenseContractTabsTest, ThePaymentPlanReachesTheSumToTheCentAndAnAuditedRowStays)
{
    auto form = opened<TTBC046_2Form>("TBC046_2");
    ASSERT_TRUE(form);
    list(*form, Lease);
    TTBF001DetailForm* plan = form->PaymentPlan();
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->datasetResult.RecordCount(), 2) << "the lease's two plan rows of 30,000.00";
    ASSERT_TRUE(plan->Action(QStringLiteral("ActNew"))->isVisible()) << "his page right";
    QStringList said;
    plan->runEditor = [&](TForm&) {
        TDataSet& rows = plan->datasetDetail;
        rows.Append();
        type(rows, "GathPayFundType", QStringLiteral("三期租金"));
        // 30,000.00 + 6,000.01 = 36,000.01, one cent over the contract's sum, so the save has to
        // be refused.
        type(rows, "Sum", Variant(*Currency::parse(QStringLiteral("6000.01"))));
        type(rows, "GathPayFundDt", Variant(DateTime::fromQDate(QDate(2027, 10, 20))));
        rows.Post();
        boxes.requests.clear();
        plan->ActPostExecute();
        said << lastBox();
        // The refused row stays current in the open window. Lowered to 6,000.00 it brings the
        // plans to exactly 36,000.00, which shows that reaching the sum is allowed.
        rows.Edit();
        type(rows, "Sum", Variant(Currency::fromInt(6000)));
        rows.Post();
        boxes.requests.clear();
        plan->ActPostExecute();
        said << lastBox();
        return int(mrOk);
    };
    plan->Action(QStringLiteral("ActNew"))->Execute();
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(said[0].contains(QStringLiteral("不能大于合同金额"))) << said[0].toStdString();
    EXPECT_EQ(said[1], QString());
    EXPECT_EQ(text(QStringLiteral("SELECT RowMark || '/' || CAST(Sum AS INTEGER) FROM TBF001 WHERE BlNo = '%1' AND GathPayFundType = '三期租金'").arg(Lease)),
              QStringLiteral("3/6000")) << "numbered by the server";

    // Audited on the server in his name, the row is no longer edited.
    list(*form, Lease);
    // The audit works on the current row, so row 1 is located first; rows 2 and 3 are not meant to
    // be touched.
    ASSERT_TRUE(plan->datasetResult.Locate(QStringLiteral("RowMark"), Variant(1)));
    ASSERT_TRUE(plan->ActAudit->isEnabled());
    // The audit dialog is accepted as it opens, with none of its values changed.
    plan->runAuditDialog = [](TPlanAuditDialog&) { return int(QDialog::Accepted); };
    boxes.requests.clear();
    plan->ActAudit->Execute();
    EXPECT_EQ(lastBox(), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT AuditState || '/' || AuditManNo FROM TBF001 WHERE BlNo = '%1' AND RowMark = 1").arg(Lease)), QStringLiteral("1/0025"));
    // The row is located once more after the audit, so that the edit is tried on the audited row
    // and not on another one.
    ASSERT_TRUE(plan->datasetResult.Locate(QStringLiteral("RowMark"), Variant(1)));
    boxes.requests.clear();
    plan->Action(QStringLiteral("ActEdit"))->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("已审定的付款计划不能修改！"));
    EXPECT_EQ(plan->datasetResult.FieldByName(QStringLiteral("UnPaySum")).AsCurrency(), Currency::fromInt(10000));

    // Deleting the row he is on takes that row alone.
    ASSERT_TRUE(plan->datasetResult.Locate(QStringLiteral("RowMark"), Variant(3)));
    boxes.answers = {IDOK};
    plan->Action(QStringLiteral("ActDelete"))->Execute();
    // Row 3 held the 6,000.00 added above. Two rows with 30,000 in all are what the seed had, so
    // nothing else was deleted.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) || '/' || CAST(SUM(Sum) AS INTEGER) FROM TBF001 WHERE BlNo = '%1'").arg(Lease)), QStringLiteral("2/30000"));
}

// "选择收付款条件" makes a progress stage of the lease's progress-payment condition at the condition's share and
// amount, which the stage then keeps; a second time there is nothing left to choose.
TEST_P(ExpenseContractTabsTest, AProgressStageIsMadeOfAProgressPaymentConditionOnce)
{
    // Row 3 of the lease's conditions is turned into a progress-payment condition before the form
    // opens, which gives the dialog exactly one to offer. The stage later points back to it
    // through PayCondRowMark 3.
    db->execute(QStringLiteral("UPDATE TBF002 SET CondNo = '-3', CondName = '进度款' WHERE BlNo = '%1' AND RowMark = 3").arg(Lease));
    auto form = opened<TTBC046_2Form>("TBC046_2");
    ASSERT_TRUE(form);
    list(*form, Lease);
    TTAF315DetailForm* progress = form->Progress();
    ASSERT_NE(progress, nullptr);
    int offered = 0;
    progress->runConditionDialog = [&](TVQDetailImportDialog& d) {
        // The rows are counted before ChooseAll, so this is the number offered.
        offered = d.GetChosenRows()->RecordCount();
        d.ChooseAll(true);
        d.Post();
        return int(mrOk);
    };
    bool keptShare = false;
    EXPECT_EQ(entered(*progress,
                      [&](TDataSet& rows) {
                          progress->ActSelTBF002->Execute();
                          // Whether the share can be changed is read inside the window, right
                          // after the condition was chosen, because that is when the stage row
                          // exists and is current.
                          keptShare = rows.FieldByName(QStringLiteral("Scale")).ReadOnly();
                          // The condition brings the name, share and amount but the dates are
                          // entered here, before the stage is saved.
                          rows.Edit();
                          type(rows, "StartDt", Variant(DateTime::fromQDate(QDate(2027, 5, 1))));
                          type(rows, "EndDt", Variant(DateTime::fromQDate(QDate(2027, 5, 31))));
                          rows.Post();
                      }),
              QString());
    EXPECT_EQ(offered, 1) << "the one progress-payment condition";
    EXPECT_TRUE(keptShare) << "the share is the condition's";
    // 30 percent of 36,000.00 gives the 10,800.
    EXPECT_EQ(text(QStringLiteral("SELECT RateName || '/' || CAST(Scale AS INTEGER) || '/' || CAST(RateSum AS INTEGER) || '/' || PayCondRowMark "
                                  "FROM TAF315 WHERE BlNo = '%1'")
                       .arg(Lease)),
              QStringLiteral("付款进度/30/10800/3"));
    list(*form, Lease);
    QString said;
    // The message is caught inside the fill step because entered empties the box list before it
    // saves; its own result would only tell about the save.
    entered(*progress, [&](TDataSet&) {
        boxes.requests.clear();
        progress->ActSelTBF002->Execute();
        said = lastBox();
    });
    EXPECT_EQ(said, QStringLiteral("没有可选择的进度款条件！"));
}

TEST_P(ExpenseContractTabsTest, ProgressStagesKeepApartAsEditedAndWithinTheWhole)
{
    auto form = opened<TTBC046_2Form>("TBC046_2");
    ASSERT_TRUE(form);
    list(*form, Lease);
    TTAF315DetailForm* progress = form->Progress();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(progress->Action(QStringLiteral("ActNew"))->isVisible()) << "his page right";
    // Adds one stage within a single month, March 2027 unless another is given, so the cases below
    // differ only in days and shares.
    const auto stage = [](TDataSet& rows, const char* name, double scale, int fromDay, int toDay, int month = 3) {
        rows.Append();
        type(rows, "RateName", QString::fromUtf8(name));
        type(rows, "Scale", Variant(scale));
        type(rows, "StartDt", Variant(DateTime::fromQDate(QDate(2027, month, fromDay))));
        type(rows, "EndDt", Variant(DateTime::fromQDate(QDate(2027, month, toDay))));
        rows.Post();
    };
    // The second stage starts on day 10. A first stage ending on day 10 shares that day and is
    // refused; one ending on day 9 passes. The order of the cases matters, as the accepted one
    // comes last and leaves the two stages the rest of the test uses.
    const struct {
        int endOfFirst;
        const char* said;
    } cases[] = {{10, "“签约”与“交付”时间交叉！"}, {9, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endOfFirst);
        const QString said = entered(*progress, [&](TDataSet& rows) {
            stage(rows, "签约", 60, 1, c.endOfFirst);
            stage(rows, "交付", 30, 10, 20);
        });
        // Only the last line of the message is compared, whatever lines come before it; for an
        // accepted save the message is empty and so is this part.
        EXPECT_EQ(said.section(u'\n', -1), QString::fromUtf8(c.said));
    }
    // 60 percent of 36,000.00 is 21,600.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(RateSum AS INTEGER) || '/' || RegManNo || '/' || RowMark FROM TAF315 WHERE BlNo = '%1' AND RateName = '签约'")
                       .arg(Lease)),
              QStringLiteral("21600/0025/1")) << "the amount follows the share of the contract's sum";
    list(*form, Lease);
    // The saved stages take 60 + 30 = 90 percent, so 10 are left and 15 are too many. The dates,
    // 21 to 31 March, touch neither stage, so only the share can be refused.
    EXPECT_EQ(entered(*progress, [&](TDataSet& rows) { stage(rows, "验收", 15, 21, 31); }).section(u'\n', -1), QStringLiteral("比重合计不能大于10%"));

    // Both stages moved at once are compared as edited: the signing after the delivery.
    list(*form, Lease);
    EXPECT_EQ(entered(
                  *progress,
                  [&](TDataSet& rows) {
                      for (rows.First(); !rows.Eof(); rows.Next()) {
                          // The dates are chosen by the stage's name, so the order of the rows
                          // does not matter. Delivery moves to 1 to 20 March, which crosses the
                          // signing's saved dates of 1 to 9 March but not its new ones in April; a
                          // check against the saved rows would refuse this.
                          const bool signing = rows.FieldByName(QStringLiteral("RateName")).AsString() == QStringLiteral("签约");
                          rows.Edit();
                          type(rows, "StartDt", Variant(DateTime::fromQDate(signing ? QDate(2027, 4, 1) : QDate(2027, 3, 1))));
                          type(rows, "EndDt", Variant(DateTime::fromQDate(signing ? QDate(2027, 4, 9) : QDate(2027, 3, 20))));
                          rows.Post();
                      }
                  },
                  "ActEdit"),
              QString());
    // The table is joined to itself so that the database compares the two dates, 1 April after 20
    // March. The result is a plain count, and no date has to be read as text.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF315 S INNER JOIN TAF315 D ON D.BlNo = S.BlNo AND D.RateName = '交付' "
                                   "WHERE S.BlNo = '%1' AND S.RateName = '签约' AND S.StartDt > D.EndDt")
                        .arg(Lease)),
              1);

    // Confirmed in his name, the stage stays as it is.
    list(*form, Lease);
    // The confirmation works on the current row, so the delivery is located first, and again
    // before the edit is tried.
    ASSERT_TRUE(progress->datasetResult.Locate(QStringLiteral("RateName"), Variant(QStringLiteral("交付"))));
    ASSERT_TRUE(progress->ActAffirm->isEnabled());
    boxes.requests.clear();
    progress->ActAffirm->Execute();
    EXPECT_EQ(lastBox(), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT AffirmManNo FROM TAF315 WHERE BlNo = '%1' AND RateName = '交付'").arg(Lease)), QStringLiteral("0025"));
    ASSERT_TRUE(progress->datasetResult.Locate(QStringLiteral("RateName"), Variant(QStringLiteral("交付"))));
    boxes.requests.clear();
    progress->Action(QStringLiteral("ActEdit"))->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("已确认的记录不能修改!"));
}

TEST_P(ExpenseContractTabsTest, ADeletedContractLeavesNoLineClauseOrEditionBehind)
{
    auto form = opened<TTBC046_2Form>("TBC046_2");
    ASSERT_TRUE(form);
    list(*form, Lease);
    // A change of the lines and a clause: an edition and a clause row hang on the contract.
    form->PayoutLines()->runChangeDialog = [&](TTBC046_BGDialog& dialog) {
        // One more payout line is enough to make an edition; here it is posted without a note.
        payout(*dialog.NewLines(), "FY0103", "500");
        dialog.ActPost->Execute();
        return int(mrOk);
    };
    form->PayoutLines()->ActChange->Execute();
    db->execute(QStringLiteral("INSERT INTO TBF008 (BlKindNo, BlNo, RowNo, RowMark, ContractItemNo, ItemText) VALUES ('TBC046_2', '%1', 1, 1, '3', '按季支付')")
                    .arg(Lease));
    // The stage carries the contract's number in both RegNo and BlNo; the count after the delete
    // goes by BlNo.
    db->execute(QStringLiteral("INSERT INTO TAF315 (DataType, ObjectKindNo, RegNo, BlKindNo, BlNo, RowMark, RateName, Scale, ListSn) "
                               "VALUES (0, 'TBC046_2', '%1', 'TBC046_2', '%1', 1, '交付', 100, 1)")
                    .arg(Lease));
    // A link left by an application since deleted.
    db->execute(QStringLiteral("INSERT INTO TCB019 (ContractNo, RowMark, PayApplyNo, RowTableName) VALUES ('ZC-2026-001', 1, 'SQ2701010009', 'TBF002')"));
    // Without this edition the zero counts at the end would prove nothing about editions, so the
    // test stops here if it is not there.
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS097 WHERE BlNo = '%1'").arg(Lease)), 1);
    EXPECT_EQ(deleteRow(*form, "BlNo", Lease.toLatin1().constData()), QString());
    // The link is found by ContractNo, a different number from the BlNo the other tables go by, so
    // it is counted on its own.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB019 WHERE ContractNo = 'ZC-2026-001'")), 0);
    int left = 0;
    // The counts of all these tables are added up, which is enough because none can be negative: a
    // total of 0 means each one is empty for this contract.
    for (const char* table : {"TBC046", "TBC050", "TBF001", "TBF002", "TBF008", "TAF315", "TAS097"})
        left += count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BlNo = '%2'").arg(QLatin1String(table), Lease));
    EXPECT_EQ(left, 0);
    // The kept field values are reached through their edition's ImprintNo, so leftovers are looked
    // for as rows whose edition no longer exists.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS098 WHERE ImprintNo NOT IN (SELECT ImprintNo FROM TAS097)")), 0);
}

} // namespace

// Bodies written with TEST_P run only once the suite is instantiated with parameters.
ORVIA_BOTH_BACKENDS(ExpenseContractTabsTest);

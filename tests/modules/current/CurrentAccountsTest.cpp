// Current-account entries as the pool writes them from saved bills: each kind
// gives its company, party, type, direction and amount, all of it open; an
// entry that is verified keeps what its bill may no longer change, while the
// bill's other edits pass. Verification groups are made, rebuilt, emptied and
// released on the server in one call each, the groups an entry leaves
// settled anew, and a call that fails changes nothing. The query list shows
// an employee's entries with their signed open amounts and running balance.

#include "tests/modules/ModuleFormsFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TSwitchToPool.h"
#include "modules/current/CurrentModule.h"
#include "modules/current/adjustments/TTCB005AppendQueryForm.h"
#include "modules/current/common/TEntryGridLook.h"
#include "modules/current/adjustments/TTCB005Form.h"
#include "modules/current/adjustments/TTCB005_1Form.h"
#include "modules/current/entries/TTCC010_1Form.h"
#include "modules/current/openings/TOpeningAccountImport.h"
#include "modules/current/openings/TTCC020Form.h"
#include "platform/sheet/TXlsxWriter.h"
#include "modules/current/query/TTCC010_5Form.h"
#include "modules/current/types/TTAC033Form.h"
#include "modules/current/reports/TReportTCC010_4Form.h"
#include "modules/current/reports/TTCC010_BalanceReportForm.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/current/unfinished/TCAUnfinishedForm.h"
#include "modules/current/verification/TTCC010ExtendForm.h"
#include "modules/current/verification/TTCC010_ExForm.h"
#include "modules/current/verification/TTCC010_ExRule.h"
#include "database/procedures/current/VerificationProcedures.h"
#include "platform/core/Exceptions.h"
#include "framework/forms/TvqDialog.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"
#include "framework/forms/TVQTogetherPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTabWidget>

#include <functional>

using namespace orvia;
using namespace orvia::modules::current;
using namespace orvia::testing;

namespace {

// Drives the current-account forms, rules and server procedures against a seeded database, and
// judges them by what stands in the tables afterwards. Tests write a bill row straight into its
// table, hand it to the pool, and follow the resulting TCC010 entry by its bill number through
// verification groups in TCC009, adjustment bills, matching windows and reports. The helpers share
// one day counter, so the order in which a test creates its bills fixes their dates and with them
// running balances, ages and apportionment. Refusals are read as text, either from a caught
// exception or from the recorded message boxes. The login is shared state too: a test may change
// operator, and the teardown puts the first one back.
class CurrentAccountsTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // The base set-up may have skipped the test or failed fatally. Its return does not stop
        // this override, so without the check the inserts below would run against a database that
        // is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        registerCurrentModule();
        // Kept so that TearDown can give back the handler after a test that logs in as another
        // operator.
        m_handler = dm->LoginInfo.HandlerNo;
        // Two companies, so that a test can tell a company filter from no filter. Bills go to
        // company 01 unless the caller of sale or fund names another.
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, ChsCode, StopUseState) VALUES ('01', 'ZGS', '总公司', '总', 1), "
                              "('02', 'HD', '华东分公司', '华东', 1)"));
        // The party types that the tests refer to by number: GS, WLDW and YG. Bills made by sale
        // and fund use WLDW, and the opening-bill test also enters a YG party.
        direct(QStringLiteral("INSERT INTO TAS021 (SQUAREMANTYPENO, SQUAREMANTYPENAME) VALUES ('GS', '公司'), ('WLDW', '往来单位'), ('YG', '员工')"));
    }
    // The bill handed to the pool, as its save does.
    void pool(const char* kind, const QString& no, bool update = false)
    {
        // The bill row must already be in its table when this runs, since the pool object is given
        // just the kind and the number. A refusal leaves as an exception, so a caller that expects
        // one wraps the call in refusal. With update set, an entry made earlier is brought into
        // line with the changed bill. Otherwise a first entry is made.
        TSwitchToPool p(&dm->DBConn);
        p.BlKindNo = QString::fromLatin1(kind);
        p.BlNo = no;
        update ? p.UpdatePool() : p.EnterPool();
    }
    // A sales bill (or return) of one goods line of that amount, handed to the pool.
    void sale(const char* kind, const QString& no, const char* party, int amount, const char* com = "01")
    {
        // The date comes from the shared counter: 1 + m_day % 9 gives 1 to 9 December 2026, and
        // the counter moves on by one. A first sale falls on the 1st. After one sale and one
        // receipt, the next sale falls on the 3rd. Tests that check order or age depend on this,
        // so an extra bill put before the others shifts their dates.
        direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, SquareManTypeNo, CAUnitNo, "
                              "BlProcStateNo, BlActStateNo) VALUES ('%1', '%2', '2026-12-0%3', '%4', '030101', '0003', 'WLDW', '%5', 'REA', 'Active')")
                   .arg(QLatin1String(kind), no).arg(1 + m_day++ % 9).arg(QLatin1String(com), QLatin1String(party)));
        // The amount is on the goods line, not on the bill's head, so this row has to exist before
        // the pool is called.
        direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, TxSum) VALUES ('%1', '%2', 1, 1, '3', 1, %3)")
                   .arg(QLatin1String(kind), no)
                   .arg(amount));
        pool(kind, no);
    }
    // A cash receipt (TCB001_1) or payment (TCB002_1) of that amount, handed to the pool.
    void fund(const char* kind, const QString& no, const char* party, const QString& amount, const char* com = "01")
    {
        // Receipts and payments are kept in different tables with different column names (GathBN
        // or PayBN, OperationDeptNo or DeptNo), so the kind's prefix picks the statement. Both
        // statements number their placeholders alike, and one chain of arguments fills either. The
        // amount is text so that a test can pass cents, such as 49.99.
        const bool receipt = QLatin1String(kind).startsWith(QLatin1String("TCB001"));
        // The digit follows a fixed 1, so m_day % 9 gives the 10th to the 18th of December.
        // Receipts and payments are therefore dated after the sales of the same test, which run
        // from the 1st to the 9th, whatever order they were created in.
        direct((receipt ? QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, ComNo, OperationDeptNo, OperationEmpNo, SquareDt, "
                                        "SquareManTypeNo, SquareManNo, SquareSum, BlProcStateNo) VALUES ('%1', '%2', '%3', '030101', "
                                        "'0003', '2026-12-1%4', 'WLDW', '%5', %6, 'REA')")
                       : QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, ComNo, DeptNo, EmpNo, SquareDt, SquareManTypeNo, SquareManNo, "
                                        "SquareSum, BlProcStateNo) VALUES ('%1', '%2', '%3', '030101', '0003', '2026-12-1%4', 'WLDW', '%5', "
                                        "%6, 'REA')"))
                                  .arg(no, QLatin1String(kind), QLatin1String(com))
                                  .arg(m_day++ % 9)
                                  .arg(QLatin1String(party), amount));
        pool(kind, no);
    }
    // BlKindNo|BlNo|ComNo|SquareManTypeNo|SquareManNo|GathPayTypeNo|Orientation|Sum|NoVerifySum|BlState, by bill.
    QStringList entries(const QString& where = QStringLiteral("1=1"))
    {
        // The rows are ordered by bill number and not by kind or date, so the expected lists have
        // K1 before P1 before S1. The separator is tightened afterwards to keep the expected
        // strings short.
        QStringList out = rows(QStringLiteral("SELECT BlKindNo, BlNo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, Orientation, Sum, "
                                              "NoVerifySum, BlState FROM VCC010 WHERE %1 ORDER BY BlNo")
                                   .arg(where));
        for (QString& row : out) row.replace(QStringLiteral(" | "), QStringLiteral("|"));
        return out;
    }
    // Looks by bill number alone, without the kind. It suits bills whose number occurs once in
    // TCC010. Where several entries carry one number, as the parts of an adjustment bill do, the
    // tests select by kind and party instead.
    qint64 id(const char* blNo) { return scalar(QStringLiteral("SELECT ID FROM TCC010 WHERE BlNo = '%1'").arg(QLatin1String(blNo))).toInt64(); }
    QString open(const char* blNo)
    {
        // Going through Currency gives the amount without trailing zeros, so the tests compare
        // with 0, 40 or 49.99 whatever scale the column returns.
        return scalar(QStringLiteral("SELECT NoVerifySum FROM TCC010 WHERE BlNo = '%1'").arg(QLatin1String(blNo))).toCurrency().toString();
    }
    QString groupOf(const char* blNo)
    {
        // An entry in no group has NULL here and comes back as an empty string. In the joined
        // expectations below, that shows as two spaces in a row or as a space at an end.
        return scalar(QStringLiteral("SELECT MoneyVerifyNo FROM TCC010 WHERE BlNo = '%1'").arg(QLatin1String(blNo))).toStringOr(QString());
    }
    QString mark(const QString& group)
    {
        // Reads the state of the group's record: the tests expect 1 for a balanced group and 0 for
        // one still open. A dash stands for a group whose record is gone, so one string can prove
        // both that a group was dissolved and what became of its entries.
        return scalar(QStringLiteral("SELECT BlStateMark FROM TCC009 WHERE MoneyVerifyNo = '%1'").arg(group)).toStringOr(QStringLiteral("-"));
    }
    // Runs the call and turns a thrown standard exception into its message, so that an empty
    // string means the call went through. Tests compare or search the text rather than the
    // exception's type. The message is read as UTF-8 because the refusals are in Chinese.
    template <class F>
    QString refusal(F&& f)
    {
        try {
            f();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    void TearDown() override
    {
        // There may be no data module if the set-up was skipped. Otherwise operator 1 is logged in
        // again and LoginInfo is set to match, both before the base class tears down, because one
        // test ends logged in as operator 2.
        if (dm) {
            logIn(dm->DBConn, 1, seededPassword(1));
            dm->LoginInfo.LoginID = 1;
            dm->LoginInfo.HandlerNo = m_handler;
        }
        ModuleFormsTest::TearDown();
    }
    // Asks the server to reserve entries for the payment bill payBn, and gives its refusal or an
    // empty string. The tests show two properties: the numbers may come quoted or bare, and an
    // empty list gives up what the bill had claimed.
    QString claim(const char* payBn, const QString& caNos)
    {
        return refusal([&] {
            bills::callProcedure(dm->DBConn, QStringLiteral("CA_ClaimEntries;1"),
                                 {{QStringLiteral("@PayBN"), Variant(QString::fromLatin1(payBn))}, {QStringLiteral("@CANos"), Variant(caNos)}});
        });
    }
    // Counts the bills made by sale and fund together. After nine of them the days repeat, so a
    // test that needs distinct dates in order has to stay below that.
    int m_day = 0;
    // Filled in SetUp and used in TearDown.
    QString m_handler;
};

// Follows four kinds of bill into the pool, then one receipt through its life there: open, it
// follows changes of its bill; verified, its amount is held; released, it follows again and can be
// deleted.
TEST_P(CurrentAccountsTest, EveryPooledKindGivesItsEntryAndAVerifiedEntryKeepsItsAmount)
{
    sale("TBC003", QStringLiteral("S1"), "0001", 1000);
    sale("TBC003_2", QStringLiteral("S2"), "0001", 200);
    fund("TCB001_1", QStringLiteral("K1"), "0001", QStringLiteral("300"));
    fund("TCB002_1", QStringLiteral("P1"), "0002", QStringLiteral("80"));
    // The direction comes from the kind and the amount stays positive: a sale is 1 and its return
    // -1, a receipt is -1 and a payment 1. The payment is of type 2, the other three of type 1.
    // The last two figures say that the whole amount is open and the state is 1.
    EXPECT_EQ(entries(QStringLiteral("BlNo IN ('S1', 'S2', 'K1', 'P1')")),
              (QStringList{"TCB001_1|K1|01|WLDW|0001|1|-1|300|300|1", "TCB002_1|P1|01|WLDW|0002|2|1|80|80|1",
                           "TBC003|S1|01|WLDW|0001|1|1|1000|1000|1", "TBC003_2|S2|01|WLDW|0001|1|-1|200|200|1"}));
    // CANo is the number by which windows and refusals name an entry, so the four must differ, and
    // the loop below requires digits and nothing else.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT CANo) FROM TCC010 WHERE BlNo IN ('S1', 'S2', 'K1', 'P1')")), 4);
    for (const QString& caNo : rows(QStringLiteral("SELECT CANo FROM TCC010 WHERE BlNo IN ('S1', 'S2', 'K1', 'P1')")))
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+$")).match(caNo).hasMatch()) << caNo.toStdString();

    // An open entry follows its bill.
    direct(QStringLiteral("UPDATE TCB001 SET SquareSum = 350 WHERE GathBN = 'K1'"));
    // Changing the bill row does nothing to its entry by itself. The pool has to be told, as the
    // update flag does here, before 350 shows up in the entry.
    pool("TCB001_1", QStringLiteral("K1"), true);
    EXPECT_EQ(entries(QStringLiteral("BlNo = 'K1'")), QStringList{"TCB001_1|K1|01|WLDW|0001|1|-1|350|350|1"});

    // The receipt settles 350 of the sale: the sale has 650 open and both are partly verified.
    TTCC010_ExRule rule(dm->DBConn);
    // An empty group number asks for a new group, and the number given to it is returned. The rule
    // takes the ID of an entry, not its bill number or CANo.
    const QString group = rule.SaveVerify({}, {id("S1"), id("K1")});
    ASSERT_FALSE(group.isEmpty());
    // The smaller side is settled whole and the larger keeps the difference: 1000 - 350 = 650. K1
    // has nothing left open and still has state 2, because the group as a whole does not balance.
    EXPECT_EQ(entries(QStringLiteral("BlNo IN ('S1', 'K1')")),
              (QStringList{"TCB001_1|K1|01|WLDW|0001|1|-1|350|0|2", "TBC003|S1|01|WLDW|0001|1|1|1000|650|2"}));

    // Its amount may no longer change, nor may it leave the pool; its remark may change.
    const QString caNo = scalar(QStringLiteral("SELECT CANo FROM TCC010 WHERE BlNo = 'K1'")).toString();
    // The bill row itself now says 400 while its entry is worth 350. It is the hand-over to the
    // pool that refuses, and the message must name the entry so that the user can find it. The
    // open amount stays 0, so the refused call left the entry alone.
    direct(QStringLiteral("UPDATE TCB001 SET SquareSum = 400 WHERE GathBN = 'K1'"));
    const QString refused = refusal([&] { pool("TCB001_1", QStringLiteral("K1"), true); });
    EXPECT_TRUE(refused.contains(caNo) && refused.contains(QStringLiteral("已核销"))) << refused.toStdString();
    EXPECT_EQ(open("K1"), QStringLiteral("0"));
    // The amount goes back to 350 in the same statement as the new remark. With 400 still in the
    // row, the hand-over would be refused for the amount, and the test could not show that a
    // remark alone gets through.
    direct(QStringLiteral("UPDATE TCB001 SET SquareSum = 350, Memo = '改了备注' WHERE GathBN = 'K1'"));
    pool("TCB001_1", QStringLiteral("K1"), true);
    EXPECT_EQ(text(QStringLiteral("SELECT Memo FROM TCC010 WHERE BlNo = 'K1'")), QStringLiteral("改了备注"));
    // Built once and used twice: the deletion is refused here while K1 is verified, and the same
    // call succeeds at the end, after the release.
    TSwitchToPool out(&dm->DBConn);
    out.BlKindNo = QStringLiteral("TCB001_1");
    out.BlNo = QStringLiteral("K1");
    EXPECT_TRUE(refusal([&] { out.DeletePool(); }).contains(caNo));

    // Released, both are open by their own amounts and the receipt follows its bill again.
    rule.ReleaseVerify({group});
    EXPECT_EQ(mark(group), QStringLiteral("-"));
    EXPECT_EQ(entries(QStringLiteral("BlNo IN ('S1', 'K1')")),
              (QStringList{"TCB001_1|K1|01|WLDW|0001|1|-1|350|350|1", "TBC003|S1|01|WLDW|0001|1|1|1000|1000|1"}));
    direct(QStringLiteral("UPDATE TCB001 SET SquareSum = 400 WHERE GathBN = 'K1'"));
    pool("TCB001_1", QStringLiteral("K1"), true);
    EXPECT_EQ(open("K1"), QStringLiteral("400"));
    out.DeletePool();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlNo = 'K1'")), 0);
}

// Moves seven entries between groups and checks after each step both the group touched and the one
// left behind. A, D, E and X are debits of 100, 60, 50 and 10. B, C and F are credits of 60, 40
// and 49.99. X belongs to another party.
TEST_P(CurrentAccountsTest, GroupsAreMadeRebuiltEmptiedAndReleasedWholeOnTheServer)
{
    sale("TBC003", QStringLiteral("A"), "0001", 100);
    fund("TCB001_1", QStringLiteral("B"), "0001", QStringLiteral("60"));
    fund("TCB001_1", QStringLiteral("C"), "0001", QStringLiteral("40"));
    sale("TBC003", QStringLiteral("D"), "0001", 60);
    sale("TBC003", QStringLiteral("E"), "0001", 50);
    fund("TCB001_1", QStringLiteral("F"), "0001", QStringLiteral("49.99"));
    sale("TBC003", QStringLiteral("X"), "0002", 10);
    TTCC010_ExRule rule(dm->DBConn);

    // Three that cancel make a balanced group.
    const QString g = rule.SaveVerify({}, {id("A"), id("B"), id("C")});
    EXPECT_EQ(mark(g), QStringLiteral("1"));
    EXPECT_EQ(QStringList({open("A"), open("B"), open("C")}).join(u' '), QStringLiteral("0 0 0"));
    // Rebuilt without C: C is open again, A keeps 40 open.
    EXPECT_EQ(rule.SaveVerify(g, {id("A"), id("B")}), g);
    EXPECT_EQ(QStringList({mark(g), open("A"), open("B"), open("C"), groupOf("C")}).join(u' '), QStringLiteral("0 40 0 40 "));
    // B moves to a new group with D: the group it leaves is settled anew.
    const QString h = rule.SaveVerify({}, {id("B"), id("D")});
    EXPECT_EQ(QStringList({mark(h), open("B"), open("D"), mark(g), open("A")}).join(u' '), QStringLiteral("1 0 0 0 100"));
    // Nothing checked for a new group, and parties mixed, are refused and change nothing.
    EXPECT_EQ(refusal([&] { rule.SaveVerify({}, {}); }), QStringLiteral("在新增核销记录时,至少勾选一条细表记录"));
    EXPECT_FALSE(refusal([&] { rule.SaveVerify(g, {id("A"), id("X")}); }).isEmpty());
    EXPECT_EQ(QStringList({groupOf("X"), open("X"), open("A")}).join(u' '), QStringLiteral(" 10 100"));
    // A group 0.01 short does not balance: the smaller side is settled, 0.01 stays open.
    const QString k = rule.SaveVerify({}, {id("E"), id("F")});
    EXPECT_EQ(QStringList({mark(k), open("E"), open("F")}).join(u' '), QStringLiteral("0 0.01 0"));
    // Emptied, the group goes.
    EXPECT_EQ(rule.SaveVerify(g, {}), QString());
    EXPECT_EQ(QStringList({mark(g), groupOf("A"), open("A")}).join(u' '), QStringLiteral("-  100"));
    // A release that fails on one group leaves every group as it was.
    direct(QStringLiteral("UPDATE TCC009 SET FinishState = 1 WHERE MoneyVerifyNo = '%1'").arg(k));
    EXPECT_TRUE(refusal([&] { rule.ReleaseVerify({h, k}); }).contains(k));
    EXPECT_EQ(QStringList({mark(h), groupOf("B"), open("E")}).join(u' '), QStringLiteral("1 %1 0.01").arg(h));
    // Two released in one call.
    direct(QStringLiteral("UPDATE TCC009 SET FinishState = 0 WHERE MoneyVerifyNo = '%1'").arg(k));
    rule.ReleaseVerify({h, k});
    EXPECT_EQ(QStringList({mark(h), mark(k), open("B"), open("D"), open("E"), open("F")}).join(u' '),
              QStringLiteral("- - 60 60 50 49.99"));
}

// The dates decide the order here: Q1 falls on the 1st, Q2 as a receipt on the 11th, Q3 on the 3rd
// and Q4 on the 4th. Q4 belongs to company 02 and must not appear.
TEST_P(CurrentAccountsTest, TheQueryListShowsTheHandledEntriesWithTheirRunningBalance)
{
    sale("TBC003", QStringLiteral("Q1"), "0001", 100);
    fund("TCB001_1", QStringLiteral("Q2"), "0001", QStringLiteral("30"));
    sale("TBC003", QStringLiteral("Q3"), "0001", 5);
    sale("TBC003", QStringLiteral("Q4"), "0001", 7, "02");
    auto form = make<TTCC010_5Form>(1200, 700);
    // The pooled bills carry employee 0003. No query is run by hand before the rows are read, so
    // setting the employee and the query type must itself fill the list.
    form->QEmpNo->setText(QStringLiteral("0003"));
    form->QSelQueryType->setCurrentIndex(1);
    // A lambda called on the spot, so that the walk through the rows ends in a constant. Each row
    // gives the bill, its signed open amount and the balance so far.
    const QString shown = [&] {
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() + u':' +
                       form->datasetResult.FieldByName(QStringLiteral("NoVerifySum")).AsCurrency().toString() + u':' +
                       form->datasetResult.FieldByName(QStringLiteral("AddUpSum")).AsCurrency().toString();
        return out.join(u' ');
    }();
    // Company 01 only, by date: debit 100, credit 30, debit 5.
    EXPECT_EQ(shown, QStringLiteral("Q1:100:100 Q3:5:105 Q2:-30:75"));
    // The last running value must agree with the form's own total, with the sum label and with the
    // amount shown behind the party in the choice list. The party is read at index 1, so the list
    // must have at least two items.
    EXPECT_EQ(form->Balance, Currency::fromInt(75));
    EXPECT_TRUE(form->LabelSums->text().contains(QStringLiteral("余额 75.00"))) << form->LabelSums->text().toStdString();
    ASSERT_GE(form->QSquareManNo->count(), 2);
    EXPECT_TRUE(form->QSquareManNo->itemText(1).endsWith(QStringLiteral("(75.00)"))) << form->QSquareManNo->itemText(1).toStdString();
    // Fully verified entries are left out until "含已核完" is checked; a partly verified one stays.
    sale("TBC003", QStringLiteral("Q5"), "0001", 30);
    TTCC010_ExRule rule(dm->DBConn);
    rule.SaveVerify({}, {id("Q2"), id("Q5")});
    rule.SaveVerify({}, {id("Q1"), id("Q3")});
    form->RunQuery();
    EXPECT_EQ(form->datasetResult.RecordCount(), 2) << "Q1 and Q3 stay";
    // The click is enough to reload the list: the settled pair Q2 and Q5 joins Q1 and Q3, which
    // makes four. Q4 stays out as an entry of the other company.
    form->HX->click();
    EXPECT_FALSE(form->UnHX->isChecked());
    EXPECT_EQ(form->datasetResult.RecordCount(), 4);
    // The verification sort puts the newest group first.
    form->ActSortByVerifyExecute();
    EXPECT_EQ(form->BtnSort->text(), QStringLiteral("取消核销排序"));
    form->datasetResult.First();
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("MoneyVerifyNo")).AsString().trimmed(), groupOf("Q1"));
    // Sorted so, the first group is shaded and the next one not; the numbers open their bill and their group.
    const auto colourOf = [&](const char* blNo) {
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(blNo))));
        return form->GridLook().RowColour(form->datasetResult.RecNo() - 1);
    };
    for (const char* blNo : {"Q1", "Q3"}) EXPECT_EQ(colourOf(blNo), QColor(0xC4, 0xD5, 0xEE)) << blNo;
    for (const char* blNo : {"Q2", "Q5"}) EXPECT_FALSE(colourOf(blNo).isValid()) << blNo;
    QStringList opened;
    // Both callbacks are replaced so that a click records what it would open instead of opening a
    // window.
    form->GridLook().openBill = [&](const QString& kind, const QString& no) { opened << kind + u'/' + no; };
    form->GridLook().openVerification = [&](const QString& number) { opened << number; };
    // The click handlers take their values from the current record, so Q2 has to be located before
    // the columns are clicked. The loop clicks the bill number first and the group second, which
    // is the order in the expected list.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("Q2"))));
    for (const char* field : {"BlNo", "MoneyVerifyNo"}) {
        TColumn* column = form->gridResult->Columns().FindColumnByField(QString::fromLatin1(field));
        ASSERT_NE(column, nullptr) << field;
        form->gridResult->OnCellClick(*column);
    }
    EXPECT_EQ(opened, (QStringList{QStringLiteral("TCB001_1/Q2"), groupOf("Q2")}));
}

// Covers an entry typed by hand rather than made from a bill: what it must contain, the defaults
// it hands to the next one, and what remains editable once it is matched.
TEST_P(CurrentAccountsTest, AHandEntryIsOpenByItsAmountAndOnceVerifiedOnlyItsRemarkChanges)
{
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, StopUseState) VALUES ('D1', 'D1', '销售部', 1)"));
    auto form = make<TTCC010_1Form>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ComNo", QStringLiteral("01"));
    type(*form, "SquareManNo", QStringLiteral("0001"));
    type(*form, "DeptNo", QStringLiteral("D1"));
    type(*form, "OperationEmpNo", QStringLiteral("0003"));
    type(*form, "GathPayTypeNo", QStringLiteral("3"));
    type(*form, "Sum", Currency::fromInt(500));
    // The first attempt has every field it needs except the class that type 3 asks for. After the
    // refusal the test starts a new entry and takes type 1, which gets through without a class.
    EXPECT_TRUE(post(*form).contains(QStringLiteral("没有填写！"))) << "type 3 needs its class";
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).AsString(), QStringLiteral("WLDW"));
    // The first element is written as a pair so that the compiler can deduce the type of the list,
    // and the plain braces after it then follow that type. The values go through fromUtf8 because
    // the remark is not ASCII.
    for (const auto& [field, value] : {std::pair{"ComNo", "01"}, {"SquareManNo", "0001"}, {"DeptNo", "D1"}, {"OperationEmpNo", "0003"},
                                        {"GathPayTypeNo", "1"}, {"Memo", "手工应收"}})
        type(*form, field, QString::fromUtf8(value));
    type(*form, "Sum", Currency::fromInt(500));
    ASSERT_EQ(post(*form), QString());
    // Shows what the form adds to the typed fields: direction 1, the whole 500 open, and the duty
    // department and employee taken from the department and employee typed.
    EXPECT_EQ(rows(QStringLiteral("SELECT BlKindNo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, Orientation, Sum, NoVerifySum, "
                                  "PayMark, StartMark, DutyDeptNo, DutyManNo FROM TCC010 WHERE BlKindNo = 'TCC010'")),
              QStringList{QStringLiteral("TCC010 | 01 | WLDW | 0001 | 1 | 1 | 500 | 500 | 1 | 0 | D1 | 0003")});
    const QString caNo = text(QStringLiteral("SELECT CANo FROM TCC010 WHERE BlKindNo = 'TCC010'"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+$")).match(caNo).hasMatch()) << caNo.toStdString();
    // The next new entry starts as this one.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed(), QStringLiteral("0001"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("OperationEmpNo")).AsString().trimmed(), QStringLiteral("0003"));
    form->Action(QStringLiteral("actCancel"))->Execute();

    // Verified against a receipt, its amount stays even when the form's locked box is bypassed; its
    // remark may change; it is not deleted.
    fund("TCB001_1", QStringLiteral("H1"), "0001", QStringLiteral("200"));
    // The form numbers the entry itself, so the number has to be read back. Below it is passed as
    // toUtf8().constData(), which points into a temporary that lasts until the end of the full
    // expression. That is long enough for the call, but the pointer must not be stored.
    const QString blNo = text(QStringLiteral("SELECT BlNo FROM TCC010 WHERE BlKindNo = 'TCC010'"));
    TTCC010_ExRule(dm->DBConn).SaveVerify({}, {id(blNo.toUtf8().constData()), id("H1")});
    // 500 against the receipt of 200 leaves 300.
    EXPECT_EQ(open(blNo.toUtf8().constData()), QStringLiteral("300"));
    form->Query(QStringLiteral("BlKindNo = 'TCC010'"));
    // The value is set in the dataset and not through the edit box, so the refusal has to come
    // from the posting. It must name the entry and say that the contract number and the remark are
    // what may change.
    ASSERT_TRUE(editRow(*form, "BlNo", blNo.toUtf8().constData()));
    type(*form, "Sum", Currency::fromInt(600));
    const QString refused = post(*form);
    EXPECT_TRUE(refused.contains(caNo) && refused.contains(QStringLiteral("只能修改合同号和备注"))) << refused.toStdString();
    // The row is queried again before the second attempt, so that this edit changes the remark and
    // nothing else. The check after it shows that 500 and the open 300 survived both attempts.
    form->Query(QStringLiteral("BlKindNo = 'TCC010'"));
    ASSERT_TRUE(editRow(*form, "BlNo", blNo.toUtf8().constData()));
    type(*form, "Memo", QStringLiteral("改过的备注"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(Sum AS INT) || '/' || CAST(NoVerifySum AS INT) || '/' || Memo FROM TCC010 WHERE BlKindNo = 'TCC010'")),
              QStringLiteral("500/300/改过的备注"));
    // The deletion is tried twice: once through the form, whose message must mention the
    // verification, and once by calling the server's check directly. The second shows that the
    // rule holds for a caller that does not use the form. The entry is still there at the end.
    deleteRow(*form, "BlNo", blNo.toUtf8().constData());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.first().text.contains(QStringLiteral("往来核销"))) << boxes.requests.first().text.toStdString();
    EXPECT_TRUE(refusal([&] {
                    bills::callProcedure(dm->DBConn, QStringLiteral("CheckCurrentAccountBill;1"),
                                         {{QStringLiteral("@Kind"), Variant(QStringLiteral("TCC010"))}, {QStringLiteral("@Key"), Variant(blNo)},
                                          {QStringLiteral("@Mode"), Variant(QStringLiteral("DELETE"))}});
                }).contains(caNo));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCC010'")), 1);
}

// Uses one window again and again on the same three entries: a debit of 100, a credit of 100 and a
// credit of 0.01. The group grows, shrinks and finally goes.
TEST_P(CurrentAccountsTest, TheVerificationWindowMakesRebuildsAndDissolvesTheGroupItConfirms)
{
    sale("TBC003", QStringLiteral("V1"), "0001", 100);
    fund("TCB001_1", QStringLiteral("V2"), "0001", QStringLiteral("100"));
    fund("TCB001_1", QStringLiteral("V3"), "0001", QStringLiteral("0.01"));
    const auto caNo = [&](const char* blNo) { return text(QStringLiteral("SELECT CANo FROM TCC010 WHERE BlNo = '%1'").arg(QLatin1String(blNo))); };
    // Built on the stack and not by the fixture's make, so it has to be given the data module here
    // before it is shown and used.
    TTCC010_ExForm form;
    form.setDataModule(dm.get());
    form.show();
    // Confirms the window opened on the group and the entries, with those unticked that are named.
    const auto confirm = [&](const QString& group, const QStringList& entries, const QStringList& untick = {}) {
        // The window is reused, so the result of the previous confirmation has to be cleared
        // first. Otherwise an earlier mrOk would make a refused one look accepted. Entries start
        // out ticked when the window opens, which is why the caller names just those to untick.
        form.setModalResult(mrNone);
        form.OpenEntries(group, entries);
        for (const QString& e : untick) form.TickEntry(e, false);
        form.btnPost->click();
        return form.ModalResult() == mrOk;
    };
    // Two entries that cancel: a new group, balanced.
    ASSERT_TRUE(confirm({}, {caNo("V1"), caNo("V2")})) << (boxes.requests.isEmpty() ? "" : boxes.requests.last().text.toStdString());
    EXPECT_EQ(form.TCC010DataSet.RecordCount(), 2);
    const QString group = form.SavedGroup();
    ASSERT_FALSE(group.isEmpty());
    EXPECT_EQ(groupOf("V1") + u'/' + groupOf("V2") + u'/' + mark(group), group + u'/' + group + QStringLiteral("/1"));
    // A third entry joins the group, listed with its members: 0.01 off, unbalanced.
    ASSERT_TRUE(confirm(group, {caNo("V3")}));
    EXPECT_EQ(form.TCC010DataSet.RecordCount(), 3);
    EXPECT_EQ(form.SavedGroup(), group);
    EXPECT_EQ(groupOf("V3") + u'/' + mark(group), group + QStringLiteral("/0"));
    // Left unticked, a member leaves the group open by its own amount; the rest balance again.
    ASSERT_TRUE(confirm(group, {}, {caNo("V3")}));
    EXPECT_EQ(groupOf("V3") + u'/' + open("V3") + u'/' + mark(group), QStringLiteral("/0.01/1"));
    EXPECT_EQ(open("V1") + u'/' + open("V2"), QStringLiteral("0/0"));
    // Nothing ticked of a group: dissolved, its record gone.
    ASSERT_TRUE(confirm(group, {}, {caNo("V1"), caNo("V2")}));
    EXPECT_EQ(form.SavedGroup(), QString());
    EXPECT_EQ(groupOf("V1") + u'/' + groupOf("V2") + u'/' + open("V1") + u'/' + open("V2") + u'/' + mark(group), QStringLiteral("//100/100/-"));
    // Nothing ticked and no group: refused, the window stays and nothing changes.
    boxes.requests.clear();
    EXPECT_FALSE(confirm({}, {caNo("V1"), caNo("V2")}, {caNo("V1"), caNo("V2")}));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("在新增核销记录时,至少勾选一条细表记录"))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE MoneyVerifyNo IS NOT NULL")), 0);
}

// The two forms fix the type that the general form lets the user choose: one enters type 2, the
// other type 1. The third entry, of type 3, is written directly and serves as the one that both
// must leave out.
TEST_P(CurrentAccountsTest, EachSidesEntryFormEntersAndListsOnlyItsOwnType)
{
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, StopUseState) VALUES ('D1', 'D1', '销售部', 1)"));
    // An entry of the other kind, entered in "往来录入", belongs to neither side.
    direct(QStringLiteral("INSERT INTO TCC010 (CANo, BlKindNo, BlNo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, OtherGathPayClsNo, "
                          "OperationDt, Orientation, Sum, NoVerifySum) VALUES ('99000001', 'TCC010', 'QT1', '01', 'WLDW', '0001', '3', '01', "
                          "'2026-12-01', 1, 10, 10)"));
    const struct {
        const char* caption;
        const char* directionCaption;
        const char* credit; // the second direction, clicked by the user
        const char* type;
        const char* party;
        int amount;
    } sides[] = {{"付款录入", "付款类型:", "退进货款", "2", "0002", 80}, {"收款录入", "收款类型:", "收销货款", "1", "0001", 40}};
    // The forms share a base class, so one loop can run the same steps on both. They are kept for
    // the second loop, which queries them once both entries exist and each form has something of
    // the other side to leave out.
    std::vector<std::unique_ptr<TTCC010_1Form>> forms;
    forms.push_back(make<TTCC010_6Form>(1000, 700));
    forms.push_back(make<TTCC010_7Form>(1000, 700));
    for (std::size_t i = 0; i < std::size(sides); ++i) {
        const auto& side = sides[i];
        TTCC010_1Form& form = *forms[i];
        SCOPED_TRACE(side.caption);
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(side.caption));
        EXPECT_EQ(form.panSingleTable()->findChild<QLabel*>(QStringLiteral("labOrientation"))->text(), QString::fromUtf8(side.directionCaption));
        ASSERT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        // Both fields are hidden, so the user cannot change the type. The value must still be in
        // the record, which the next lines check.
        EXPECT_FALSE(form.MasterControl(QStringLiteral("GathPayTypeNo"))->isVisible()) << "the side is the type";
        EXPECT_FALSE(form.MasterControl(QStringLiteral("OtherGathPayClsNo"))->isVisible());
        EXPECT_EQ(form.datasetMaster.FieldByName(QStringLiteral("GathPayTypeNo")).AsString(), QString::fromLatin1(side.type));
        EXPECT_EQ(form.datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).AsString(), QStringLiteral("WLDW"));
        // The first direction is preset. The loop below finds the second one by its caption, since
        // the buttons have no fixed name to look up here. It clicks the button as a user would, so
        // that the record receives -1.
        EXPECT_EQ(form.Orientation->Value(), QStringLiteral("1"));
        for (const auto& [field, value] : {std::pair{"ComNo", "01"}, {"SquareManNo", side.party}, {"DeptNo", "D1"}, {"OperationEmpNo", "0003"}})
            type(form, field, QString::fromUtf8(value));
        type(form, "Sum", Currency::fromInt(side.amount));
        QRadioButton* credit = nullptr;
        for (QRadioButton* b : form.Orientation->findChildren<QRadioButton*>())
            if (b->text() == QString::fromUtf8(side.credit)) credit = b;
        ASSERT_NE(credit, nullptr);
        credit->click();
        ASSERT_EQ(post(form), QString());
    }
    // Both typed entries have direction -1 with a positive open amount. The one of type 3 keeps
    // direction 1 and is listed second, because the order is by party and then by type.
    EXPECT_EQ(rows(QStringLiteral("SELECT SquareManNo, GathPayTypeNo, Orientation, Sum, NoVerifySum FROM TCC010 WHERE BlKindNo = 'TCC010' "
                                  "ORDER BY SquareManNo, GathPayTypeNo")),
              (QStringList{"0001 | 1 | -1 | 40 | 40", "0001 | 3 | 1 | 10 | 10", "0002 | 2 | -1 | 80 | 80"}));
    // Each side lists its own entries, whatever the condition asks.
    for (std::size_t i = 0; i < std::size(sides); ++i) {
        TTCC010_1Form& form = *forms[i];
        // The condition by itself matches three entries, those typed in both forms and the one of
        // type 3. The list shows one, so the form adds its own type to what it is asked.
        form.Query(QStringLiteral("BlKindNo = 'TCC010'"));
        QStringList listed;
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            listed << form.datasetResult.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed();
        EXPECT_EQ(listed, QStringList{QString::fromLatin1(sides[i].party)}) << sides[i].caption;
    }
}

// Covers two ways in which work on entries is kept apart: payments that want the same entry, and
// operators who may match in some companies and not in others. The pair N1 and N2 in company 02
// would cancel as exactly as M1 and M2 in company 01.
TEST_P(CurrentAccountsTest, OnePaymentSettlesAnEntryAndMatchingKeepsToTheOperatorsCompanies)
{
    sale("TBC003", QStringLiteral("M1"), "0001", 100);
    fund("TCB001_1", QStringLiteral("M2"), "0001", QStringLiteral("100"));
    sale("TBC003", QStringLiteral("N1"), "0001", 50, "02");
    fund("TCB001_1", QStringLiteral("N2"), "0001", QStringLiteral("50"), "02");
    const QString entry = text(QStringLiteral("SELECT CANo FROM TCC010 WHERE BlNo = 'N1'"));
    // Two payments for one entry: the second is told, and takes it once the first lets it go.
    EXPECT_EQ(claim("FK1", u'\'' + entry + u'\''), QString());
    EXPECT_TRUE(claim("FK2", entry).contains(entry));
    EXPECT_EQ(text(QStringLiteral("SELECT PayBN FROM TCC010 WHERE BlNo = 'N1'")), QStringLiteral("FK1"));
    EXPECT_EQ(claim("FK1", QString()), QString());
    EXPECT_EQ(claim("FK2", entry), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT PayBN FROM TCC010 WHERE BlNo = 'N1'")), QStringLiteral("FK2"));
    EXPECT_EQ(claim("FK2", QString()), QString());

    // An operator who matches in company 01 only leaves company 02 alone, and may not group its entries.
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList) VALUES (2, %1, '01')").arg(procedures::CurrentAccountMatchingObject));
    // A result of 0 means that the login succeeded. LoginInfo on the data module is set separately
    // to the same operator, because code on the client reads the operator from there.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    dm->LoginInfo.HandlerNo = text(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = 2"));
    TTCC010_ExRule rule(dm->DBConn);
    // One group is made, from M1 and M2. N1 and N2 are equal too but belong to company 02, so they
    // have no group and N1 keeps its 50. Grouping them by hand is refused with the company named
    // in the message.
    EXPECT_EQ(rule.AutoVerify(2), 1);
    EXPECT_EQ(QStringList({open("M1"), open("M2"), groupOf("N1"), groupOf("N2"), open("N1")}).join(u' '), QStringLiteral("0 0   50"));
    EXPECT_TRUE(refusal([&] { rule.SaveVerify({}, {id("N1"), id("N2")}); }).contains(QStringLiteral("02")));
    EXPECT_EQ(groupOf("N1"), QString());
}

// Works through one party in the matching window: ticking, matching, listing, the refusals,
// closing and dissolving. Its six entries are debits of 100, 30 and 70 (A, D, E) and credits of
// 60, 40 and 70 (B, C, F). Z belongs to another party and keeps a second line in the party list.
TEST_P(CurrentAccountsTest, AUserMatchesAPartysEntriesByHandInTheMatchingWindow)
{
    sale("TBC003", QStringLiteral("A"), "0001", 100);
    fund("TCB001_1", QStringLiteral("B"), "0001", QStringLiteral("60"));
    fund("TCB001_1", QStringLiteral("C"), "0001", QStringLiteral("40"));
    sale("TBC003", QStringLiteral("D"), "0001", 30);
    sale("TBC003", QStringLiteral("E"), "0001", 70);
    fund("TCB001_1", QStringLiteral("F"), "0001", QStringLiteral("70"));
    sale("TBC003", QStringLiteral("Z"), "0002", 10);
    const auto caNo = [&](const char* blNo) { return text(QStringLiteral("SELECT CANo FROM TCC010 WHERE BlNo = '%1'").arg(QLatin1String(blNo))); };
    // Reserves the sale E for the receipt F before the window opens. From then on the two belong
    // together, which the ticking below relies on.
    ASSERT_EQ(claim("F", caNo("E")), QString()) << "the receipt F settles the sale E";
    auto form = make<TTCC010ExtendForm>(1200, 700);
    form->QComNo()->SetValue(QStringLiteral("01"));
    form->RunQuery();
    // Walks a clone, so that reading the list does not move the form's own current record. The
    // window works from the current party, and moving it would change what the next step acts on.
    const auto listed = [](TDataSet& rows, const char* key) {
        QStringList out;
        TDataSet copy;
        copy.Clone(rows);
        for (copy.First(); !copy.Eof(); copy.Next()) out << copy.FieldByName(QString::fromLatin1(key)).AsString().trimmed();
        return out;
    };
    // Turns entry numbers into sorted bill numbers, so that an expectation such as E,F does not
    // depend on generated numbers or on the order of ticking.
    const auto bills = [&](const QStringList& caNos) {
        QStringList out;
        for (const QString& c : caNos) out << text(QStringLiteral("SELECT BlNo FROM TCC010 WHERE CANo = '%1'").arg(c));
        out.sort();
        return out.join(u',');
    };
    const auto lastBox = [&] { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; };
    // The party has to be made current before OpenGroups, which loads the groups of the party the
    // list stands on. The list is then read through a clone, so 0001 remains the current one.
    ASSERT_TRUE(form->SquareDt.Locate(QStringLiteral("SquareManNo"), Variant(QStringLiteral("0001")))) << lastBox().toStdString();
    EXPECT_EQ(listed(form->SquareDt, "SquareManNo"), (QStringList{"0001", "0002"}));
    form->OpenGroups();

    // The entries of none come first, ticked, and show unticked.
    EXPECT_EQ(listed(form->MoneyVerifyNoMaster, "MoneyVerifyNoSelf"), QStringList{"0"});
    EXPECT_EQ(form->TickedGroups(), QStringList{"0"});
    EXPECT_EQ(form->MoneyVerifyNoDetail.RecordCount(), 6);
    EXPECT_EQ(form->TickedEntries(), QStringList());
    // The sale paid by F brings F with it, and leaves with it.
    form->TickEntry(caNo("E"), true);
    EXPECT_EQ(bills(form->TickedEntries()), QStringLiteral("E,F"));
    form->TickEntry(caNo("E"), false);
    EXPECT_EQ(form->TickedEntries(), QStringList());

    // A, B and C ticked: the sums show them; "核销" makes them a balanced group, which leaves the list of open groups.
    for (const char* b : {"A", "B", "C"}) form->TickEntry(caNo(b), true);
    // The label adds up the ticked entries and not the listed ones: 100 of debit against 60 + 40
    // of credit.
    EXPECT_EQ(form->SumLabel()->text(), QStringLiteral("勾选合计：借方: 100.00元 贷方: 100.00元 借贷差额: 0.00元"));
    boxes.requests.clear();
    form->actAppend->Execute();
    const QString g = groupOf("A");
    ASSERT_FALSE(g.isEmpty()) << lastBox().toStdString();
    EXPECT_EQ(QStringList({groupOf("B"), groupOf("C"), mark(g), open("A"), open("B")}).join(u' '), QStringLiteral("%1 %1 1 0 0").arg(g));
    // The group just made is balanced and falls out of the default list, which goes back to the
    // line for entries without a group.
    EXPECT_EQ(listed(form->MoneyVerifyNoMaster, "MoneyVerifyNoSelf"), QStringList{"0"});
    // D alone makes an open group; with "已核完" shown both are listed.
    form->TickEntry(caNo("D"), true);
    form->SaveAction->Execute();
    const QString h = groupOf("D");
    ASSERT_FALSE(h.isEmpty()) << lastBox().toStdString();
    form->MasterStateBox(2)->click();
    EXPECT_EQ(listed(form->MoneyVerifyNoMaster, "MoneyVerifyNoSelf"), (QStringList{"0", g, h}));
    EXPECT_EQ(listed(form->MoneyVerifyNoMaster, "BlStateMarkName"), (QStringList{"未核销", "已核完", "未核完"}));

    // Refusals, each before anything is written: two real groups; closing an open group; reopening one not closed.
    const struct {
        // Each case names the groups to tick, the action to run and the text that must appear. g
        // is balanced and not closed, h is unbalanced, and 0 is no real group.
        QStringList groups;
        TAction* action;
        const char* told;
    } refused[] = {{{g, h}, form->actAppend, "一次只能核销一个核销号的单据"},
                   {{h}, form->ActFinish, "只有已核完的记录，才能进行完结！"},
                   {{g}, form->ActCancelFinish, "只有已结案的记录，才能取消完结！"},
                   {{QStringLiteral("0")}, form->ActDelete, "请先勾选要处理的核销记录！"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.told);
        // Every case reopens the window's list with exactly its own groups ticked, and the check
        // after it makes sure of that. A refusal would mean little if the action had run on
        // another choice. Afterwards A and D must be in the groups they were in and both marks
        // unchanged.
        form->OpenGroups(r.groups);
        ASSERT_EQ(form->TickedGroups(), r.groups);
        boxes.requests.clear();
        r.action->Execute();
        EXPECT_TRUE(lastBox().contains(QString::fromUtf8(r.told))) << lastBox().toStdString();
        EXPECT_EQ(QStringList({groupOf("A"), groupOf("D"), mark(g), mark(h)}).join(u' '), QStringLiteral("%1 %2 1 0").arg(g, h));
    }
    // Ticking one group with its entries adds them; the group of D ticked beside the entries of none takes C from g.
    form->OpenGroups({QStringLiteral("0")});
    form->TickGroup(g, true);
    EXPECT_EQ(bills(form->TickedEntries()), QStringLiteral("A,B,C"));
    form->TickGroup(g, false);
    EXPECT_EQ(form->TickedEntries(), QStringList());

    // Closed, g refuses matching and dissolving; reopened, it dissolves.
    form->OpenGroups({g});
    // Closing works on g because it is balanced. It just sets the group's closing state: the
    // members stay in the group.
    form->ActFinish->Execute();
    EXPECT_EQ(text(QStringLiteral("SELECT FinishState FROM TCC009 WHERE MoneyVerifyNo = '%1'").arg(g)), QStringLiteral("1"));
    // Closed groups are listed once "已结案" is checked on the state row.
    EXPECT_FALSE(listed(form->MoneyVerifyNoMaster, "MoneyVerifyNoSelf").contains(g));
    form->MasterFinishBox(0)->click();
    EXPECT_EQ(listed(form->MoneyVerifyNoMaster, "FinishStateName"), (QStringList{"未结案", "已结案", "未结案"}));
    // g becomes the sole ticked group, so that both actions in the loop meet a closed group and
    // nothing else. The boxes are cleared each time, so the text belongs to the action just run.
    form->TickGroup(QStringLiteral("0"), false);
    form->TickGroup(g, true);
    for (TAction* a : {form->actAppend, form->ActDelete}) {
        boxes.requests.clear();
        a->Execute();
        EXPECT_TRUE(lastBox().startsWith(QStringLiteral("存在已完结记录"))) << lastBox().toStdString();
    }
    // Reopening leaves g ticked, which the deletion below depends on. That action asks first, so
    // the answer is put in before it runs. Dissolved, the group has no record and A and C have 100
    // and 40 open again.
    form->ActCancelFinish->Execute();
    EXPECT_EQ(text(QStringLiteral("SELECT FinishState FROM TCC009 WHERE MoneyVerifyNo = '%1'").arg(g)), QStringLiteral("0"));
    ASSERT_EQ(form->TickedGroups(), QStringList{g});
    boxes.requests.clear();
    boxes.answers = {IDYES};
    form->ActDelete->Execute();
    EXPECT_EQ(QStringList({groupOf("A"), mark(g), open("A"), open("C")}).join(u' '), QStringLiteral(" - 100 40"));

    // A verification number must be a number.
    form->VerifyNoEdit()->setText(QStringLiteral("12a"));
    boxes.requests.clear();
    form->RunQuery();
    EXPECT_EQ(lastBox(), QStringLiteral("核销号应为数字！"));
    // The entries the pool made have no maker of another employee.
    form->VerifyNoEdit()->clear();
    form->QMaker()->SetValue(QStringLiteral("0002"));
    form->RunQuery();
    EXPECT_EQ(form->SquareDt.RecordCount(), 0);
}

// Compares three windows on the same data. The receipt R starts as type 1 and is moved to type 3
// through its bill and a second hand-over to the pool, so there is one party's sale and receipt of
// type 1, one payment of type 2 and one receipt of type 3.
TEST_P(CurrentAccountsTest, EachFundWindowMatchesItsOwnTypeAndMatchesAutomaticallyByTheMethodChosen)
{
    sale("TBC003", QStringLiteral("A"), "0001", 100);
    fund("TCB001_1", QStringLiteral("K"), "0001", QStringLiteral("100"));
    fund("TCB002_1", QStringLiteral("P"), "0002", QStringLiteral("80"));
    fund("TCB001_1", QStringLiteral("R"), "0001", QStringLiteral("20"));
    direct(QStringLiteral("UPDATE TCB001 SET GathPayTypeNo = '3' WHERE GathBN = 'R'"));
    pool("TCB001_1", QStringLiteral("R"), true);
    // Every bill the window lists, party by party.
    const auto listed = [](TTCC010ExtendForm& form) {
        QStringList out;
        for (form.SquareDt.First(); !form.SquareDt.Eof(); form.SquareDt.Next()) {
            form.OpenGroups();
            TDataSet copy;
            copy.Clone(form.MoneyVerifyNoDetail);
            for (copy.First(); !copy.Eof(); copy.Next())
                out << copy.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed() + u':' +
                           copy.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        }
        out.sort();
        return out.join(u' ');
    };
    // Takes over the form, queries company 01 and hands the form back. The result can be used on
    // the spot, since the temporary lives until the end of the statement.
    const auto opened = [&](auto form) {
        form->QComNo()->SetValue(QStringLiteral("01"));
        form->RunQuery();
        return form;
    };
    // The type chosen in the query is the whole window's only.
    auto sales = opened(make<TDistriButionTCC010Form>(1200, 700));
    // The type is chosen first and the query run again, since opened had already queried without
    // it. R belongs to the same party but is of type 3, so it is missing here and appears in the
    // last of the three windows.
    sales->TypeChoice(1)->setChecked(true);
    sales->RunQuery();
    EXPECT_EQ(listed(*sales), QStringLiteral("0001:A 0001:K"));
    EXPECT_EQ(listed(*opened(make<TStockTCC010Form>(1200, 700))), QStringLiteral("0002:P"));
    EXPECT_EQ(listed(*opened(make<TTCC010_BXForm>(1200, 700))), QStringLiteral("0001:R"));
    EXPECT_FALSE(sales->PartyKind(2)->isVisibleTo(sales.get())) << "no employees among the sales funds' parties";
    // A party chosen is the only one listed.
    sales->QParty()->SetValue(QStringLiteral("0001"));
    EXPECT_EQ(sales->QParty()->Value(), QStringLiteral("0001"));
    sales->RunQuery();
    EXPECT_EQ(sales->SquareDt.RecordCount(), 1);
    sales->QParty()->SetValue(QString());
    // The salesman keeps the parties with entries of his.
    sales->QSalesman()->SetValue(QStringLiteral("0002"));
    sales->RunQuery();
    EXPECT_EQ(sales->SquareDt.RecordCount(), 0);
    sales->QSalesman()->SetValue(QStringLiteral("0003"));
    sales->RunQuery();
    EXPECT_EQ(sales->SquareDt.RecordCount(), 1);

    // "自动核销" by equal amounts only: the sale and the receipt of 100 become one group; the receipt of type 3 stays.
    sales->runMethodDialog = [](TvqDialog& d) {
        d.findChild<QCheckBox*>(QStringLiteral("CheckBoxZero"))->setChecked(false);
        EXPECT_TRUE(d.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->isEnabled());
        d.findChild<QCheckBox*>(QStringLiteral("CheckBoxEqu"))->setChecked(false);
        EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->isEnabled()) << "a method must be chosen";
        d.findChild<QCheckBox*>(QStringLiteral("CheckBoxEqu"))->setChecked(true);
        return int(mrOk);
    };
    boxes.requests.clear();
    // A and K share a group with nothing open. R has none, although it belongs to the same party:
    // it is of type 3 and differs in amount. The window's area must also be usable again once the
    // run is over.
    sales->AutoLinkAction->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("自动核销完成！"));
    EXPECT_TRUE(sales->ClientArea()->isEnabled());
    EXPECT_FALSE(groupOf("A").isEmpty());
    EXPECT_EQ(QStringList({groupOf("K"), open("A"), groupOf("R")}).join(u' '), groupOf("A") + QStringLiteral(" 0 "));
}

// Starts the calculation from two windows whose scope differs. Dates and amounts are U1 100 and U2
// 50 as debits, U3 120 as a later credit, and U4 80 as a debit of type 2.
TEST_P(CurrentAccountsTest, TheMatchingWindowsRecomputeTheApportionedOpenAmountsOfTheirTypes)
{
    sale("TBC003", QStringLiteral("U1"), "0001", 100);
    sale("TBC003", QStringLiteral("U2"), "0001", 50);
    fund("TCB001_1", QStringLiteral("U3"), "0001", QStringLiteral("120"));
    fund("TCB002_1", QStringLiteral("U4"), "0001", QStringLiteral("80"));
    const auto apportioned = [&] {
        return rows(QStringLiteral("SELECT BlNo, ApportNoVerifySum FROM TCC010 WHERE BlNo LIKE 'U%' ORDER BY BlNo")).join(u' ');
    };
    // The purchase funds' window: payables only, the types fixed.
    auto purchases = make<TStockTCC010Form>(1200, 700);
    EXPECT_EQ(purchases->ActSumUnfinished->text(), QStringLiteral("计算应付分摊未结"));
    QString sent;
    // The calculation form is driven in the callback instead of being shown. The parameter is kept
    // in a variable outside, so that it can be compared after the form has gone.
    purchases->runUnfinished = [&](TCAUnfinishedForm& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("计算应付分摊未结"));
        EXPECT_FALSE(f.wALL->isEnabled());
        sent = f.TypesParameter();
        boxes.requests.clear();
        f.ExeAction->click();
        EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests.last().text, QStringLiteral("操作成功！！！"));
    };
    // The window fixes type 2, which reaches the server as a comma followed by the number. U4 has
    // no credit of its type to set against it and keeps 80. The three of type 1 still have NULL,
    // so entries outside the scope are not written.
    purchases->ActSumUnfinished->Execute();
    EXPECT_EQ(sent, QStringLiteral(",2"));
    EXPECT_EQ(apportioned(), QStringLiteral("U1 | NULL U2 | NULL U3 | NULL U4 | 80"));

    // The whole matching window: "全部" unchecked means each of the three.
    auto matching = make<TTCC010ExtendForm>(1200, 700);
    matching->runUnfinished = [&](TCAUnfinishedForm& f) {
        // Clearing the box for all ticks the three single ones, and the parameter is read at that
        // moment. Clearing these three sets the box for all again, so the calculation itself runs
        // over every type.
        f.wALL->click();
        EXPECT_TRUE(f.wYS->isChecked() && f.wYF->isChecked() && f.wQT->isChecked());
        sent = f.TypesParameter();
        f.wYF->click();
        f.wYS->click();
        f.wQT->click();
        EXPECT_TRUE(f.wALL->isChecked()) << "none of the three is all of them";
        f.ExeAction->click();
    };
    matching->ActSumUnfinished->Execute();
    EXPECT_EQ(sent, QStringLiteral(",1,2,3"));
    // The credit of 120 covers U1's 100, and the remaining 20 reduces U2 from 50 to 30. U3 is then
    // used up and shows 0. U4 keeps 80, since a credit of type 1 does not pay a debit of type 2.
    EXPECT_EQ(apportioned(), QStringLiteral("U1 | 0 U2 | 30 U3 | 0 U4 | 80"));
}

// Uses two windows on the same data: a working one, where ticks can be given up, and one opened on
// a group, where nothing can be changed.
TEST_P(CurrentAccountsTest, OpenedOnAVerificationNumberTheWindowOnlyShowsThatGroup)
{
    sale("TBC003", QStringLiteral("V1"), "0001", 100);
    fund("TCB001_1", QStringLiteral("V2"), "0001", QStringLiteral("100"));
    sale("TBC003", QStringLiteral("V3"), "0002", 10);
    const QString g = TTCC010_ExRule(dm->DBConn).SaveVerify({}, {id("V1"), id("V2")});
    // "取消" gives up the ticks not saved.
    auto working = make<TTCC010ExtendForm>(1200, 700);
    working->QComNo()->SetValue(QStringLiteral("01"));
    working->RunQuery();
    ASSERT_TRUE(working->SquareDt.Locate(QStringLiteral("SquareManNo"), Variant(QStringLiteral("0002"))));
    working->OpenGroups();
    working->TickEntry(text(QStringLiteral("SELECT CANo FROM TCC010 WHERE BlNo = 'V3'")), true);
    ASSERT_EQ(working->TickedEntries().size(), 1);
    // Giving up the ticks asks for confirmation, so the answer is provided before the action runs.
    // Nothing had been saved, so an empty list of ticks is all there is to check.
    boxes.answers = {IDOK};
    working->CancleAction->Execute();
    EXPECT_EQ(working->TickedEntries(), QStringList());

    auto form = make<TTCC010ExtendForm>(1200, 700);
    // No company is chosen and no query is run: the number alone is enough to load the group. V3
    // is in no group and does not appear.
    form->ShowBill(g);
    EXPECT_TRUE(form->ViewOnly());
    QStringList shown;
    for (form->MoneyVerifyNoDetail.First(); !form->MoneyVerifyNoDetail.Eof(); form->MoneyVerifyNoDetail.Next())
        shown << form->MoneyVerifyNoDetail.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    EXPECT_EQ(shown, (QStringList{"V1", "V2"}));
    EXPECT_EQ(form->TickedGroups(), QStringList{g});
    // Viewing takes away what would change the group or lead elsewhere: the matching action and
    // the page with the parties are hidden, while the entry page shows its count of two.
    EXPECT_FALSE(form->actAppend->isVisible());
    EXPECT_FALSE(form->PartyPage()->isVisibleTo(form.get()));
    EXPECT_EQ(form->EntryPage()->PageControlTable1()->tabText(0), QStringLiteral("记录数 : 2"));
}

// Takes one adjustment bill through its whole life. While the bill exists it holds the entry R1 by
// its number in AdjustBN. Confirming sets the entry off and makes the parts entries of their own,
// and taking it back reverses that.
TEST_P(CurrentAccountsTest, AnAdjustmentReStatesAnEntryInPartsThatBecomeEntriesOnceConfirmed)
{
    sale("TBC003_2", QStringLiteral("R1"), "0001", 100); // a return: a credit of 100
    sale("TBC003", QStringLiteral("R2"), "0001", 50);
    const QString caNo = text(QStringLiteral("SELECT CANo FROM TCC010 WHERE BlNo = 'R1'"));
    auto form = make<TTCB005Form>(1100, 700);
    // "新增": the customer's open entries listed in the choice window, the return chosen.
    QStringList offered;
    // Stands in for the choice window. The filters are filled in as a user would, and what the
    // query offers is collected for the check further down.
    form->runChoice = [&](TTCB005AppendQueryForm& choice) {
        choice.ComNo->SetValue(QStringLiteral("01"));
        choice.SquareManTypeNo->SetValue(QStringLiteral("WLDW"));
        choice.SquareManNo->SetValue(QStringLiteral("0001"));
        choice.Query();
        // If the query was refused, the dataset is not open and must not be walked. The last
        // message is put into the failure, because it says why, and the choice is cancelled.
        if (!choice.Entries.Active()) {
            ADD_FAILURE() << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
            return int(mrCancel);
        }
        for (choice.Entries.First(); !choice.Entries.Eof(); choice.Entries.Next())
            offered << choice.Entries.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        // The form takes the entry on which the choice window stands, so locating R1 is the choice
        // itself. If it is not there, the window is cancelled and the assertion on the form's
        // state below fails.
        return choice.Entries.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("R1"))) ? int(mrOk) : int(mrCancel);
    };
    form->Action(QStringLiteral("actAppend"))->Execute();
    EXPECT_EQ(offered, (QStringList{"R1", "R2"}));
    ASSERT_EQ(form->GetFormState(), FormStates::Append) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    TDataSet& parts = form->datasetDetail;
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), Currency::fromInt(100));
    ASSERT_EQ(parts.RecordCount(), 1);
    EXPECT_EQ(parts.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), Currency::fromInt(100)) << "one part of the whole amount";
    EXPECT_EQ(parts.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed(), QStringLiteral("0001"));
    // 100 -> 60 leaves 40 to the next part, of the same kind and type and no party yet.
    type(parts, "SquareSum", Variant(Currency::fromInt(60)));
    parts.Post();
    parts.Append();
    EXPECT_EQ(parts.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), Currency::fromInt(40));
    EXPECT_EQ(parts.FieldByName(QStringLiteral("GathPayTypeNo")).AsString().trimmed(), QStringLiteral("1"));
    EXPECT_TRUE(parts.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed().isEmpty());
    type(parts, "SquareManNo", QStringLiteral("0002"));
    parts.Post();
    // The description is worked out from how the parts differ from the entry. Here the amount was
    // divided and one part went to party 0002, so it names both.
    EXPECT_EQ(form->AdjustContent(), QStringLiteral("拆分金额、结算人"));
    ASSERT_EQ(post(*form), QString());
    const QString bill = text(QStringLiteral("SELECT AdjustBlNo FROM TCB005"));
    // From the save on, the entry carries the bill's number, although its amount is still open
    // until the bill is confirmed.
    EXPECT_EQ(text(QStringLiteral("SELECT AdjustBN FROM TCC010 WHERE CANo = '%1'").arg(caNo)), bill) << "the bill holds the entry";
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TCB005")), QStringLiteral("REA"));

    // Parts that miss the amount are refused by the server, the form's check aside.
    const QString refused = refusal([&] {
        bills::execute(dm->DBConn, QStringLiteral("UPDATE TCB006 SET SquareSum = 40.01 WHERE SquareManNo = '0002'"));
        bills::callProcedure(dm->DBConn, QStringLiteral("CheckCurrentAccountBill;1"),
                             {{QStringLiteral("@Kind"), Variant(QStringLiteral("TCB005"))}, {QStringLiteral("@Key"), Variant(bill)},
                              {QStringLiteral("@Mode"), Variant(QStringLiteral("SAVED"))}});
    });
    EXPECT_TRUE(refused.contains(QStringLiteral("100.01"))) << refused.toStdString();
    // Put back by hand, since the confirmation below needs parts that add up to 100.
    bills::execute(dm->DBConn, QStringLiteral("UPDATE TCB006 SET SquareSum = 40 WHERE SquareManNo = '0002'"));
    // The entry is no longer offered; its number typed tells which bill holds it.
    auto second = make<TTCB005Form>(1100, 700);
    // Typing the bill number finds nothing to offer, and the message names the adjustment bill
    // that holds the entry. AppendFor, which skips the choice window, must turn the same entry
    // down.
    second->runChoice = [&](TTCB005AppendQueryForm& choice) {
        choice.BlNo->setText(QStringLiteral("R1"));
        boxes.requests.clear();
        choice.Query();
        EXPECT_TRUE(choice.Entries.IsEmpty());
        EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests.last().text, QStringLiteral("该单据已被调账，调账单号：%1。").arg(bill));
        return int(mrCancel);
    };
    second->Action(QStringLiteral("actAppend"))->Execute();
    EXPECT_FALSE(second->AppendFor(caNo));

    // Confirmed: the entry is set off and each part is an open credit of its party.
    ASSERT_TRUE(form->Confirm(true)) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_EQ(entries(QStringLiteral("BlKindNo = 'TCB005' AND AdjustBN IS NULL")),
              (QStringList{"TCB005|" + bill + "|01|WLDW|0001|1|-1|60|60|1", "TCB005|" + bill + "|01|WLDW|0002|1|-1|40|40|1"}));
    EXPECT_EQ(open("R1"), QStringLiteral("0"));
    EXPECT_EQ(mark(groupOf("R1")), QStringLiteral("1"));
    // A second confirmation must fail, or the parts would become entries twice. Editing is refused
    // with a message for the same reason: the entries already made would no longer match the bill.
    EXPECT_FALSE(form->Confirm(true)) << "confirmed once";
    boxes.requests.clear();
    form->Action(QStringLiteral("actEdit"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该单据已经审定，不能修改。"));
    // A part matched meanwhile holds the confirmation.
    TTCC010_ExRule rule(dm->DBConn);
    // The part is selected by kind and party, because both parts carry the bill's number and id
    // would not tell them apart. The credit of 60 is matched with the sale R2 of 50.
    const QString g = rule.SaveVerify({}, {scalar(QStringLiteral("SELECT ID FROM TCC010 WHERE BlKindNo = 'TCB005' AND SquareManNo = '0001' "
                                                                 "AND AdjustBN IS NULL")).toInt64(), id("R2")});
    boxes.requests.clear();
    // Taking the confirmation back would remove entries that are in use, so it is refused with the
    // group's number. The group that sets off R1 cannot be released by hand either: its refusal
    // names the bill. Once g is released, the way back is free.
    EXPECT_FALSE(form->Confirm(false));
    EXPECT_TRUE(!boxes.requests.isEmpty() && boxes.requests.last().text.contains(QStringLiteral("该单据已被核销,核销号:") + g));
    EXPECT_TRUE(refusal([&] { rule.ReleaseVerify({groupOf("R1")}); }).contains(bill)) << "the entry's set-off is the bill's";
    rule.ReleaseVerify({g});
    // Taken back, the parts go and the entry is open again, still held by the bill; deleted, the bill lets it go.
    ASSERT_TRUE(form->Confirm(false));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCB005'")), 0);
    // The entry has its 100 open again and no group, which is the gap of two spaces, but still
    // carries the bill's number. The hold ends with the deletion of the bill and not with the end
    // of its confirmation.
    EXPECT_EQ(QStringList({open("R1"), groupOf("R1"), text(QStringLiteral("SELECT AdjustBN FROM TCC010 WHERE BlNo = 'R1'"))}).join(u' '),
              QStringLiteral("100  ") + bill);
    EXPECT_EQ(deleteRow(*form, "AdjustBlNo", bill.toUtf8().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB005")), 0);
    // The fallback text tells a NULL from an empty string, so this proves that the column was
    // really cleared.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AdjustBN FROM TCC010 WHERE BlNo = 'R1'")).toStringOr(QStringLiteral("(none)")), QStringLiteral("(none)"));
}

// The split bill: the parts keep the entry's party and type, need two at
// least, and confirmed become entries of the split kind; each kind lists its own bills.
TEST_P(CurrentAccountsTest, ASplitBillDividesAnEntryOverOtherTypesOfItsOneParty)
{
    // The two classes give the parts something to differ in, since a split may not change the
    // party.
    direct(QStringLiteral("INSERT INTO TAC008 (GathPayTypeNo, GathPayTypeCode, GathPayTypeName, NoPath) VALUES ('301', '301', '押金', '/301/'), "
                          "('302', '302', '保证金', '/302/')"));
    sale("TBC003_2", QStringLiteral("R1"), "0001", 100);
    const QString caNo = text(QStringLiteral("SELECT CANo FROM TCC010 WHERE BlNo = 'R1'"));
    auto form = make<TTCB005_1Form>(1100, 700);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("往来拆分单"));
    // Opens a new bill on R1 through the choice window. It is used twice, because the first bill
    // is refused on saving and the test begins again.
    const auto start = [&] {
        form->runChoice = [&](TTCB005AppendQueryForm& choice) {
            choice.BlNo->setText(QStringLiteral("R1"));
            choice.Query();
            return choice.Entries.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("R1"))) ? int(mrOk) : int(mrCancel);
        };
        form->Action(QStringLiteral("actAppend"))->Execute();
    };
    start();
    ASSERT_EQ(form->GetFormState(), FormStates::Append) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    // The bill opens with a single part of the whole 100, and saving it as it stands is refused.
    // Nothing may be left in the table, and R1 must still be free for the second start.
    EXPECT_EQ(post(*form), QStringLiteral("您还未拆分单据。")) << "one part is no split";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB005")), 0);

    start();
    TDataSet& parts = form->datasetDetail;
    type(parts, "SquareSum", Variant(Currency::fromInt(70)));
    type(parts, "OtherGathPayClsNo", QStringLiteral("301"));
    parts.Post();
    // The new part takes the rest, 100 - 70 = 30, and also the party of the row before. That
    // differs from the adjustment bill, where the party of a new part starts out empty.
    parts.Append();
    EXPECT_EQ(parts.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed(), QStringLiteral("0001")) << "the party of the part before";
    EXPECT_EQ(parts.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), Currency::fromInt(30));
    type(parts, "OtherGathPayClsNo", QStringLiteral("302"));
    parts.Post();
    ASSERT_EQ(post(*form), QString());
    const QString bill = text(QStringLiteral("SELECT AdjustBlNo FROM TCB005 WHERE BlKindNo = 'TCB005_1'"));
    EXPECT_TRUE(bill.startsWith(QStringLiteral("WLCF"))) << bill.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT AdjustBN FROM TCC010 WHERE CANo = '%1'").arg(caNo)), bill) << "the bill holds the entry";
    // Both kinds of bill are kept in TCB005, so the adjustment form has to restrict its list by
    // kind. The split's number must not be found there.
    auto adjustments = make<TTCB005Form>(1100, 700);
    adjustments->QueryWithRights();
    EXPECT_FALSE(adjustments->datasetResult.Locate(QStringLiteral("AdjustBlNo"), Variant(bill))) << "the adjustment list keeps to its kind";

    // The server holds the split to the entry's party, the form aside.
    const auto check = [&] {
        return refusal([&] {
            bills::callProcedure(dm->DBConn, QStringLiteral("CheckCurrentAccountBill;1"),
                                 {{QStringLiteral("@Kind"), Variant(QStringLiteral("TCB005_1"))}, {QStringLiteral("@Key"), Variant(bill)},
                                  {QStringLiteral("@Mode"), Variant(QStringLiteral("SAVED"))}});
        });
    };
    // The second part is given to another party directly in the table. The message must name row
    // 2, so that the user knows which part is meant. With the party put back, the same check
    // passes, so the party was the sole cause.
    direct(QStringLiteral("UPDATE TCB006 SET SquareManNo = '0002' WHERE AdjustBlNo = '%1' AND RowNo = 2").arg(bill));
    EXPECT_TRUE(check().contains(QStringLiteral("拆分明细记录2"))) << check().toStdString();
    direct(QStringLiteral("UPDATE TCB006 SET SquareManNo = '0001' WHERE AdjustBlNo = '%1' AND RowNo = 2").arg(bill));
    EXPECT_EQ(check(), QString());

    // Confirmed: the entry is set off and each part is an open credit of the same party in its own type.
    ASSERT_TRUE(form->Confirm(true)) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    // The two credits keep party 0001 and add up to the entry's 100, now under classes 301 and
    // 302.
    EXPECT_EQ(rows(QStringLiteral("SELECT SquareManNo, OtherGathPayClsNo, Sum, NoVerifySum FROM TCC010 WHERE BlKindNo = 'TCB005_1' AND BlNo = '%1' "
                                  "AND AdjustBN IS NULL ORDER BY OtherGathPayClsNo").arg(bill)),
              (QStringList{"0001 | 301 | 70 | 70", "0001 | 302 | 30 | 30"}));
    EXPECT_EQ(open("R1"), QStringLiteral("0"));
    // Confirmed, it is locked as the adjustment bill is.
    boxes.requests.clear();
    form->Action(QStringLiteral("actEdit"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该单据已经审定，不能修改。"));
    // Taken back, its entries go and the entry is held again; deleted, it lets the entry go.
    ASSERT_TRUE(form->Confirm(false)) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCB005_1'")), 0);
    EXPECT_EQ(open("R1"), QStringLiteral("100"));
    EXPECT_EQ(deleteRow(*form, "AdjustBlNo", bill.toUtf8().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB005")), 0);
    EXPECT_TRUE(text(QStringLiteral("SELECT AdjustBN FROM TCC010 WHERE BlNo = 'R1'")).isEmpty());
}

// An entry in a verification not yet settled may be split: saved, the split
// takes its bill out of the group, which is settled anew without it; an
// entry of a settled group is not offered.
TEST_P(CurrentAccountsTest, ASplitTakesItsEntryOutOfAVerificationNotYetSettled)
{
    sale("TBC003", QStringLiteral("R3"), "0001", 100);
    sale("TBC003_2", QStringLiteral("R4"), "0001", 40); // a return: a credit of 40
    TTCC010_ExRule rule(dm->DBConn);
    // The smaller credit of 40 is settled and R3 keeps 60 open. The group is therefore unbalanced,
    // which is the condition for splitting one of its entries.
    const QString group = rule.SaveVerify({}, {id("R3"), id("R4")});
    ASSERT_EQ(mark(group), QStringLiteral("0")) << "100 against 40 leaves the group open";
    auto form = make<TTCB005_1Form>(1100, 700);
    // Opens the bill on a given entry by its CANo, without the choice window, and says whether the
    // entry was accepted.
    ASSERT_TRUE(form->AppendFor(text(QStringLiteral("SELECT CANo FROM TCC010 WHERE BlNo = 'R3'")))) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    TDataSet& parts = form->datasetDetail;
    type(parts, "SquareSum", Variant(Currency::fromInt(70)));
    parts.Post();
    // The second part is posted untouched. It comes with the remaining 30 and the party of the
    // first, so the split has its two parts.
    parts.Append();
    parts.Post();
    ASSERT_EQ(post(*form), QString());
    // The save alone takes R3 out of the group, with no confirmation yet. Its 100 is the full
    // amount again, since the 40 set off against it went with the group. R4 stays behind in that
    // group, and R3 now carries the split bill's number.
    EXPECT_EQ(groupOf("R3"), QString()) << "the split bill's entry left the group";
    EXPECT_EQ(open("R3"), QStringLiteral("100"));
    EXPECT_EQ(groupOf("R4"), group);
    EXPECT_EQ(text(QStringLiteral("SELECT AdjustBN FROM TCC010 WHERE BlNo = 'R3'")), text(QStringLiteral("SELECT AdjustBlNo FROM TCB005")));
    // A settled group's entry is not taken.
    sale("TBC003", QStringLiteral("R5"), "0001", 30);
    sale("TBC003_2", QStringLiteral("R6"), "0001", 30);
    const QString settled = rule.SaveVerify({}, {id("R5"), id("R6")});
    ASSERT_EQ(mark(settled), QStringLiteral("1"));
    auto second = make<TTCB005_1Form>(1100, 700);
    EXPECT_FALSE(second->AppendFor(text(QStringLiteral("SELECT CANo FROM TCC010 WHERE BlNo = 'R5'"))));
    // The choice window offers the open group's entry and not the settled group's.
    sale("TBC003", QStringLiteral("R7"), "0001", 80);
    sale("TBC003_2", QStringLiteral("R8"), "0001", 20);
    rule.SaveVerify({}, {id("R7"), id("R8")});
    QStringList offered;
    second->runChoice = [&](TTCB005AppendQueryForm& choice) {
        choice.ComNo->SetValue(QStringLiteral("01"));
        choice.SquareManTypeNo->SetValue(QStringLiteral("WLDW"));
        choice.SquareManNo->SetValue(QStringLiteral("0001"));
        choice.Query();
        // The loop also asks whether the dataset is active, so a refused query ends it at once and
        // the comparison below fails with an empty list.
        for (choice.Entries.First(); choice.Entries.Active() && !choice.Entries.Eof(); choice.Entries.Next())
            offered << choice.Entries.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        return int(mrCancel);
    };
    second->Action(QStringLiteral("actAppend"))->Execute();
    offered.sort();
    // R4 is offered although it is in a group, because that group is open since R3 left. The list
    // is sorted first, as the window's own order is not the point here.
    EXPECT_EQ(offered, (QStringList{"R4", "R7", "R8"})) << "R3 is split, R5 and R6 settled";
}

// Enters an opening bill twice, first without a class and then with one, confirms it, and takes
// the confirmation back. The entries have a kind of their own, TCC020Int, and share the bill's
// number.
TEST_P(CurrentAccountsTest, AnOpeningBillConfirmsOnceToOneOpeningEntryPerRow)
{
    direct(QStringLiteral("INSERT INTO TAC008 (GathPayTypeNo, GathPayTypeCode, GathPayTypeName, NoPath) VALUES ('301', '301', '押金', '/301/')"));
    auto form = make<TTCC020Form>(1100, 700);
    TDataSet& lines = form->datasetDetail;
    // A bill of other receivables of company 01: debits of 300 and 200, a credit of 50.
    const auto enter = [&](const char* cls) {
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "ComNo", QStringLiteral("01"));
        type(*form, "GathPayTypeNo", QStringLiteral("3"));
        if (cls) type(*form, "OtherGathPayClsNo", QString::fromLatin1(cls));
        const auto row = [&](const char* kind, const char* party, int orientation, int amount) {
            // Appends a row unless the dataset already stands in a new one, so a row that is
            // waiting for input is used first.
            if (lines.State() != dsInsert) lines.Append();
            type(lines, "SquareManTypeNo", QString::fromLatin1(kind));
            type(lines, "SquareManNo", QString::fromLatin1(party));
            // A direction of 0 means that none is typed. The second row uses this to show that it
            // takes over the 1 of the first.
            if (orientation) type(lines, "Orientation", Variant(orientation));
            type(lines, "Sum", Variant(Currency::fromInt(amount)));
            lines.Post();
        };
        row("WLDW", "0001", 1, 300);
        row("WLDW", "0002", 0, 200);
        EXPECT_EQ(lines.FieldByName(QStringLiteral("Orientation")).AsInteger(), 1) << "a new row takes the direction of the row before";
        row("YG", "0003", -1, 50);
        // The form adds up the two sides apart: 300 + 200 of debit and 50 of credit.
        EXPECT_EQ(form->DebitSum(), Currency::fromInt(500));
        EXPECT_EQ(form->CreditSum(), Currency::fromInt(50));
    };
    // Type 3 needs its class.
    enter(nullptr);
    const QString refusedClass = post(*form);
    EXPECT_TRUE(refusedClass.contains(QStringLiteral("其它往来类型必须填写"))) << refusedClass.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC020")), 0);
    enter("301");
    ASSERT_EQ(post(*form), QString());
    const QString bill = text(QStringLiteral("SELECT BlNo FROM TCC020"));
    EXPECT_TRUE(bill.startsWith(QStringLiteral("WLQC"))) << bill.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCC020Int'")), 0) << "nothing before it is confirmed";

    // Confirmed: three opening entries of the bill's company, type and class, payable and all open; once only.
    ASSERT_TRUE(form->Confirm(true)) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    // Company, type and class come from the head of the bill, while party, direction and amount
    // come from the rows. StartMark 1 sets them apart from the hand entry tested earlier, which
    // has 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT SquareManTypeNo, SquareManNo, ComNo, GathPayTypeNo, OtherGathPayClsNo, Orientation, Sum, NoVerifySum, "
                                  "StartMark, PayMark FROM TCC010 WHERE BlKindNo = 'TCC020Int' ORDER BY SquareManNo")),
              (QStringList{"WLDW | 0001 | 01 | 3 | 301 | 1 | 300 | 300 | 1 | 1", "WLDW | 0002 | 01 | 3 | 301 | 1 | 200 | 200 | 1 | 1",
                           "YG | 0003 | 01 | 3 | 301 | -1 | 50 | 50 | 1 | 1"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT CANo) FROM TCC010 WHERE BlKindNo = 'TCC020Int'")), 3);
    // The second confirmation fails and the count stays at three, so no row became a second entry.
    EXPECT_FALSE(form->Confirm(true));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCC020Int'")), 3);
    // The action may run or not. What counts is that it does not end with the form in its edit
    // state.
    EXPECT_FALSE(form->Action(QStringLiteral("actEdit"))->Execute() && form->GetFormState() == FormStates::Edit);
    // A verified entry holds the confirmation; released, it is taken back and the entries go.
    direct(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, Orientation, Sum, "
                          "NoVerifySum) VALUES ('TCC010', '%1', '99990001', '01', 'WLDW', '0009', '1', 1, 5, 5)").arg(bill));
    TTCC010_ExRule rule(dm->DBConn);
    // A group of one entry is enough to hold the confirmation. The entry is selected by kind and
    // party, since the bill's number now occurs four times.
    const QString g = rule.SaveVerify({}, {scalar(QStringLiteral("SELECT ID FROM TCC010 WHERE BlKindNo = 'TCC020Int' AND SquareManNo = '0002'")).toInt64()});
    boxes.requests.clear();
    EXPECT_FALSE(form->Confirm(false));
    EXPECT_TRUE(!boxes.requests.isEmpty() && boxes.requests.last().text.contains(bill));
    rule.ReleaseVerify({g});
    ASSERT_TRUE(form->Confirm(false));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCC020Int'")), 0);
    // The count of 1 is the foreign entry. The last line shows that the bill no longer has an
    // auditor, so it stands as it did before it was confirmed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlNo = '%1'").arg(bill)), 1) << "another kind's entry of that number stays";
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(AuditEmpNo, '') FROM TCC020")), QString());
}

// Imports four bills from a workbook, of which one is complete. The other three have one fault
// each, so the question to the user can be checked fault by fault.
TEST_P(CurrentAccountsTest, OpeningBillsImportFromAWorkbookOnceEachWithTheirNamesTranslated)
{
    // The names that the workbook uses and the numbers they stand for. Two employees share one
    // name on purpose, so that it cannot be translated to a single number.
    direct(QStringLiteral("INSERT INTO TAS025 (GathPayKindNo, GathPayKindCode, GathPayKindName, CAMark, ListSn) VALUES ('1', 'WL', '应收预收', 1, 1)"));
    direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, StopUseState) VALUES ('U1', 'U1', '东方商贸', 1)"));
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E1', 'E1', '王一', 1), ('E2', 'E2', '王二', 1), "
                          "('E3', 'E3', '王二', 1)"));
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, StopUseState) VALUES ('D1', 'D1', '销售一部', 1)"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("opening.xlsx"));
    // The text named type hides the fixture's helper of that name for the rest of this test, so no
    // field can be typed through the helper here.
    const QString company = QStringLiteral("总公司"), unit = QStringLiteral("东方商贸"), type = QStringLiteral("应收预收");
    const QString emp = QStringLiteral("王一"), dept = QStringLiteral("销售一部");
    {
        TOpeningAccountImport::WriteFormatWorkbook(dir.filePath(QStringLiteral("format.xlsx")));
        TXlsxWriter book(file);
        // Writes one sheet: the titles in row 0 and the data from row 1 on, with every value as
        // text. The titles are taken from the import's own column lists, so the sheets keep step
        // with what it expects.
        const auto sheet = [&](const QString& name, const QStringList& titles, const std::vector<QStringList>& data) {
            book.AddSheet(name);
            for (int c = 0; c < titles.size(); ++c) book.WriteText(0, c, titles[c]);
            for (size_t r = 0; r < data.size(); ++r)
                for (int c = 0; c < data[r].size(); ++c) book.WriteText(int(r) + 1, c, data[r][c]);
        };
        sheet(QStringLiteral("往来期初主表"), TOpeningAccountImport::BillColumns(),
              {{"QC-1", company, type, "", emp}, {"QC-2", company, type, "", emp}, {"QC-3", company, type, "", emp},
               {"QC-4", company, type, "", emp}});
        sheet(QStringLiteral("往来期初从表"), TOpeningAccountImport::RowColumns(),
              {{"QC-1", "往来单位", unit, dept, emp, "2026-11-30", "借", "1200", "上年结转"},
               {"QC-1", "往来单位", unit, dept, emp, "2026-11-30", "贷", "200", ""},
               {"QC-2", "往来单位", unit, dept, emp, "2026-11-30", "左", "5", ""},
               {"QC-3", "往来单位", unit, dept, "王二", "2026-11-30", "借", "5", ""}});
        // The workbook is closed, and the writer goes out of scope with this block, before the
        // import reads the file.
        book.Close();
    }
    auto form = make<TTCC020Form>(1100, 700);
    // Replaces the file dialog. The path is returned when the import asks for it, so a later
    // assignment can point the same form at another file.
    form->chooseImportFile = [&] { return file; };
    // QC-2's direction, QC-3's salesman of two employees' name and QC-4's missing rows leave them out, listed; asked first,
    // the user goes on.
    boxes.requests.clear();
    // Two boxes are expected: the question whether to go on without the faulty bills, answered
    // with yes, and a closing message.
    boxes.answers = {IDYES, IDOK};
    ASSERT_TRUE(form->ImportWorkbook()) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    ASSERT_GE(boxes.requests.size(), 2);
    const QString question = boxes.requests.first().text;
    // The question must name the bill for a fault, the unknown direction and the ambiguous name,
    // and must not mention QC-1, which has no fault.
    EXPECT_TRUE(question.contains(QStringLiteral("单据号码：QC-2")) && question.contains(QStringLiteral("左")) &&
                question.contains(QStringLiteral("王二(同名)")) && question.contains(QStringLiteral("单据号码：QC-4")) &&
                !question.contains(QStringLiteral("QC-1")))
        << question.toStdString();
    // The join lists what was written: the two rows of QC-1, with company, type, party, department
    // and employee as numbers and the directions as 1 and -1. The dash says that the bill is not
    // yet confirmed.
    EXPECT_EQ(rows(QStringLiteral("SELECT M.BlNo, M.ComNo, M.GathPayTypeNo, M.RecEmpNo, R.SquareManTypeNo, R.SquareManNo, R.DeptNo, R.Orientation, "
                                  "R.Sum, COALESCE(M.AuditEmpNo, '-') FROM TCC020 M JOIN TCC021 R ON R.BlNo = M.BlNo ORDER BY R.RowNo")),
              (QStringList{"QC-1 | 01 | 1 | E1 | WLDW | U1 | D1 | 1 | 1200 | -", "QC-1 | 01 | 1 | E1 | WLDW | U1 | D1 | -1 | 200 | -"}));
    // A second import writes nothing again.
    boxes.answers = {IDYES, IDOK};
    EXPECT_FALSE(form->ImportWorkbook());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC020")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC040 WHERE BlKindNo = 'TCC020Int' AND ExteriorBlNo = 'QC-1'")), 1);
    // The format written imports back: its sheets and titles are the import's.
    form->chooseImportFile = [&] { return dir.filePath(QStringLiteral("format.xlsx")); };
    boxes.requests.clear();
    EXPECT_FALSE(form->ImportWorkbook());
    EXPECT_TRUE(boxes.requests.isEmpty() || !boxes.requests.last().text.contains(QStringLiteral("缺少字段")));
}

// Builds a tree three levels deep beside a second branch, then moves the middle type and watches
// the path of the type below it.
TEST_P(CurrentAccountsTest, CurrentAccountTypesFormATreeOfUniqueNamesWhosePathsFollowEveryMove)
{
    auto form = make<TTAC033Form>(1000, 700);
    // The selected node becomes the parent of the new type, so it has to be chosen before the
    // append. The result is the refusal on posting, or empty.
    const auto add = [&](const QString& node, const char* name, const char* code) {
        EXPECT_TRUE(form->SelectNode(node));
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "CATypeName", Variant(QString::fromUtf8(name)));
        type(*form, "CATypeCode", Variant(QString::fromUtf8(code)));
        return post(*form);
    };
    // The form gives the numbers itself, so the tests look them up by name. That works because a
    // name occurs once in the whole tree.
    const auto no = [&](const char* name) { return text(QStringLiteral("SELECT CATypeNo FROM TAC033 WHERE CATypeName = '%1'").arg(QString::fromUtf8(name))); };
    const auto path = [&](const char* name) { return text(QStringLiteral("SELECT NamePath FROM TAC033 WHERE CATypeName = '%1'").arg(QString::fromUtf8(name))); };
    ASSERT_EQ(add(TvqBaseCustomizeTreeForm::TopKey, "客户往来", "KH"), QString());
    ASSERT_EQ(add(no("客户往来"), "重点客户", "ZD"), QString());
    ASSERT_EQ(add(no("重点客户"), "华东重点", "HD"), QString());
    ASSERT_EQ(add(TvqBaseCustomizeTreeForm::TopKey, "员工往来", "YG"), QString());
    EXPECT_EQ(path("华东重点"), QStringLiteral("/客户往来/重点客户/华东重点/"));
    // The code is new and the parent is another one, so the name is the sole thing repeated. It is
    // refused all the same.
    EXPECT_TRUE(add(no("员工往来"), "客户往来", "KH2").contains(QStringLiteral("字段值不允许重复"))) << "names are unique across parents";
    // A type with types below it is not deleted.
    boxes.answers = {IDYES, IDOK};
    ASSERT_TRUE(form->SelectNode(no("客户往来")));
    form->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_FALSE(no("客户往来").isEmpty());
    // Moved under another, the type's whole subtree follows; never under itself.
    ASSERT_TRUE(form->SelectNode(no("重点客户")));
    // The target lies below the type being moved, and moving it there would cut the branch off
    // from the tree. The drop on the other branch then rewrites the path of the child, which was
    // not itself moved.
    EXPECT_FALSE(form->CanDropOn(no("华东重点")));
    form->DropOn(no("员工往来"));
    EXPECT_EQ(path("华东重点"), QStringLiteral("/员工往来/重点客户/华东重点/"));
    ASSERT_TRUE(form->SelectNode(no("重点客户")));
    form->DropOn(TvqBaseCustomizeTreeForm::TopKey);
    // At the top a type has no parent, which is stored as NULL and shown here as a dash. The
    // child's path has lost its first part accordingly.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(ParentCATypeNo, '-') FROM TAC033 WHERE CATypeName = '重点客户'")), QStringLiteral("-"));
    EXPECT_EQ(path("华东重点"), QStringLiteral("/重点客户/华东重点/"));
}

// The same four bills as in the test of the matching windows, but with the procedure called
// directly, so the forms of its type list can be tried one by one.
TEST_P(CurrentAccountsTest, OpenCreditsAreApportionedOverTheOldestOpenDebits)
{
    sale("TBC003", QStringLiteral("U1"), "0001", 100);
    sale("TBC003", QStringLiteral("U2"), "0001", 50);
    fund("TCB001_1", QStringLiteral("U3"), "0001", QStringLiteral("120"));
    fund("TCB002_1", QStringLiteral("U4"), "0001", QStringLiteral("80"));
    const auto apportioned = [&] {
        return rows(QStringLiteral("SELECT BlNo, ApportNoVerifySum FROM TCC010 WHERE BlNo LIKE 'U%' ORDER BY BlNo")).join(u' ');
    };
    // Runs the calculation for company 01 with a percent sign for party type and party, so those
    // two do not narrow it. Only the types change between calls.
    const auto run = [&](const char* types) {
        bills::callProcedure(dm->DBConn, QStringLiteral("CAUnfinishedCalculate_Ex;1"),
                             {{QStringLiteral("@ComNos"), Variant(QStringLiteral("'01'"))}, {QStringLiteral("@SquareManTypeNo"), Variant(QStringLiteral("%"))},
                              {QStringLiteral("@SquareManNos"), Variant(QStringLiteral("%"))}, {QStringLiteral("@Types"), Variant(QString::fromLatin1(types))}});
    };
    run("1,2,3");
    const QString all = apportioned();
    // 120 of credit goes to the oldest debit first: 100 to U1 and 20 to U2, which leaves 30. U4 is
    // of type 2 and keeps its 80.
    EXPECT_EQ(all, QStringLiteral("U1 | 0 U2 | 30 U3 | 0 U4 | 80"));
    // Cleared so that the next run shows what it writes itself, and not what the first one left
    // behind.
    direct(QStringLiteral("UPDATE TCC010 SET ApportNoVerifySum = NULL"));
    run(",1");
    EXPECT_EQ(apportioned(), QStringLiteral("U1 | 0 U2 | 30 U3 | 0 U4 | NULL")) << "a type outside the scope is not touched";
    // Adds type 2 without a reset. The figures of type 1 stay as they were, so running the types
    // one after another gives the same result as running them together.
    run(",2");
    EXPECT_EQ(apportioned(), QStringLiteral("U1 | 0 U2 | 30 U3 | 0 U4 | 80")) << "types ,2 and 1,2,3 agree";
}

TEST_P(CurrentAccountsTest, TheAgeingReportPutsEachOpenItemInTheColumnOfItsAge)
{
    sale("TBC003", QStringLiteral("G1"), "0001", 100); // on 1 December
    auto form = make<TReportTCC010_4Form>(1200, 700);
    EXPECT_EQ(form->AgeLabels(), (QStringList{"0-30天", "30-90天", "90-180天", "180-360天", "360天以上"}));
    // Sets the end date, runs the report, and lists the age columns that are filled for G1
    // together with its age in days. Those columns are recognised by a field name that begins with
    // F. If the entry is not in the result, the text says so.
    const auto column = [&](const QDate& end) -> QString {
        form->QEndDate->setDate(end);
        form->BtnQuery->click();
        QStringList filled;
        if (!form->ResultDataset.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("G1")))) return QStringLiteral("(none)");
        for (int i = 0; i < form->ResultDataset.FieldCount(); ++i)
            if (const TField& f = form->ResultDataset.Fields(i); f.FieldName().startsWith(u'F') && !f.IsNull())
                filled << f.DisplayLabel() + u'=' + f.AsCurrency().toString();
        return filled.join(u' ') + QStringLiteral(" age ") + form->ResultDataset.FieldByName(QStringLiteral("AccAge")).AsString();
    };
    // From 1 to 31 December is 30 days, which still counts in the first column. One day more is 31
    // and moves to the next. 1 January 2028 is 365 + 31 = 396 days on, beyond the last boundary. A
    // date before the sale leaves the entry out.
    EXPECT_EQ(column(QDate(2026, 12, 31)), QStringLiteral("0-30天=100 age 30"));
    EXPECT_EQ(column(QDate(2027, 1, 1)), QStringLiteral("30-90天=100 age 31"));
    EXPECT_EQ(column(QDate(2028, 1, 1)), QStringLiteral("360天以上=100 age 396"));
    EXPECT_EQ(column(QDate(2026, 11, 30)), QStringLiteral("(none)")) << "not yet there";
    // No boundaries: refused.
    form->QEndDate->setDate(QDate(2026, 12, 31));
    form->BtnQuery->click();
    // The boundaries are typed as text, and without them there are no columns to sort the amounts
    // into.
    form->AgeDays->setText(QString());
    boxes.requests.clear();
    form->BtnQuery->click();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("账龄区间不能为空")));
}

// Checks the figures of one report page by page. B3 is moved to type 2 through its bill and a
// second hand-over, so there is one receivable party and one payable.
TEST_P(CurrentAccountsTest, TheBalanceReportShowsEachPageOnceTurned)
{
    sale("TBC003", QStringLiteral("B1"), "0001", 100);             // 1 December
    fund("TCB001_1", QStringLiteral("B2"), "0001", QStringLiteral("30")); // 11 December
    fund("TCB001_1", QStringLiteral("B3"), "0002", QStringLiteral("70")); // 12 December, a payable
    direct(QStringLiteral("UPDATE TCB001 SET GathPayTypeNo = '2' WHERE GathBN = 'B3'"));
    pool("TCB001_1", QStringLiteral("B3"), true);
    auto form = make<TTCC010_BalanceReportForm>(1200, 700);
    // The range starts after the sale and before the receipts. B1 therefore counts in the opening
    // balance, and B2 and B3 count as movements.
    form->QStartDate->setDate(QDate(2026, 12, 5));
    form->QEndDate->setDate(QDate(2026, 12, 31));
    // Gives party, balance type, opening balance, debit, credit and closing balance of every row
    // on the page shown, sorted so that the order of the rows does not matter.
    const auto shown = [&] {
        QStringList out;
        for (form->ResultDataset.First(); !form->ResultDataset.Eof(); form->ResultDataset.Next()) {
            QStringList cells;
            for (const char* f : {"SquareManNo", "BlTypeNo", "BeginSum", "LendSum", "LoadSum", "EndSum"})
                cells << form->ResultDataset.FieldByName(QString::fromLatin1(f)).AsString().trimmed();
            out << cells.join(u'/');
        }
        out.sort();
        return out.join(u' ');
    };
    form->BtnQuery->click();
    // Party 0001 opens with 100, has 30 of credit and closes at 70. Party 0002 opens with nothing,
    // has 70 of credit and closes at -70. This page leaves the credit balance negative.
    EXPECT_EQ(shown(), QStringLiteral("0001/1/100/0/30/70 0002/4/0/0/70/-70"));
    form->Pages->setCurrentIndex(1);
    EXPECT_EQ(shown(), QStringLiteral("0001/1/100/0/30/70"));
    // The payables read as what is owed, however often the pages are switched.
    for (int round = 0; round < 2; ++round) {
        form->Pages->setCurrentIndex(4);
        EXPECT_EQ(shown(), QStringLiteral("0002/4/0/0/-70/70"));
        form->Pages->setCurrentIndex(0);
    }
    // A reversed range is refused.
    form->QStartDate->setDate(QDate(2027, 1, 5));
    boxes.requests.clear();
    form->BtnQuery->click();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("结束日期不能小于起始日期")));
}

// Runs four reports of one family on the same three bills, then uses single reports to try the
// filters for state, zero balances, closing and party kind.
TEST_P(CurrentAccountsTest, TheBalanceReportsOfOneFamilyShowOnlyItsTypesAndStates)
{
    sale("TBC003", QStringLiteral("B1"), "0001", 100);                    // 1 December
    fund("TCB001_1", QStringLiteral("B2"), "0001", QStringLiteral("30")); // 11 December
    fund("TCB001_1", QStringLiteral("B3"), "0002", QStringLiteral("70")); // 12 December, a payable
    direct(QStringLiteral("UPDATE TCB001 SET GathPayTypeNo = '2' WHERE GathBN = 'B3'"));
    pool("TCB001_1", QStringLiteral("B3"), true);
    // Takes the form as an argument because several reports are compared here. It gives the party,
    // the balance type and the closing balance.
    const auto shown = [](TTCC010_BalanceReportForm& form) {
        QStringList out;
        for (form.ResultDataset.First(); !form.ResultDataset.Eof(); form.ResultDataset.Next()) {
            QStringList cells;
            for (const char* f : {"SquareManNo", "BlTypeNo", "EndSum"})
                cells << form.ResultDataset.FieldByName(QString::fromLatin1(f)).AsString().trimmed();
            out << cells.join(u'/');
        }
        out.sort();
        return out.join(u' ');
    };
    const auto tabs = [](TTCC010_BalanceReportForm& form) {
        QStringList out;
        for (int i = 0; i < form.Pages->count(); ++i) out << form.Pages->tabText(i);
        return out.join(u',');
    };
    const struct {
        // A function returning the base type, so the table can hold four different reports. A form
        // is created when its turn comes, not when the table is built.
        std::function<std::unique_ptr<TTCC010_BalanceReportForm>()> make;
        const char* caption;
        const char* tabs;
        const char* states;
        // What each page shows, in tab order.
        std::vector<const char*> pages;
    } families[] = {
        {[&] { return std::unique_ptr<TTCC010_BalanceReportForm>(make<TTCC010_BalanceReportForm>(1200, 700)); }, "往来余额表",
         "全部,应收,预收,预付,应付,其它应收,其它应付", "未核销,未核完,已核完",
         {"0001/1/70 0002/4/-70", "0001/1/70", "", "", "0002/4/70", "", ""}},
        {[&] { return std::unique_ptr<TTCC010_BalanceReportForm>(make<TTCC010_12ReportForm>(1200, 700)); }, "应收余额表", "全部,应收,预收",
         "未收,未收完,已收", {"0001/1/70", "0001/1/70", ""}},
        {[&] { return std::unique_ptr<TTCC010_BalanceReportForm>(make<TTCC010_10ReportForm>(1200, 700)); }, "应付余额表", "全部,应付,预付",
         "未付,未付完,已付", {"0002/4/-70", "0002/4/70", ""}},
        {[&] { return std::unique_ptr<TTCC010_BalanceReportForm>(make<TReportTCC010_BXForm>(1200, 700)); }, "其它应付往来余额表",
         "全部,其它应收,其它应付", "未核销,未核完,已核完", {"", "", ""}},
    };
    for (const auto& family : families) {
        SCOPED_TRACE(family.caption);
        auto form = family.make();
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(family.caption));
        EXPECT_EQ(tabs(*form), QString::fromUtf8(family.tabs));
        EXPECT_EQ(QStringList({form->ChkUnVerify->text(), form->ChkPartVerify->text(), form->ChkVerified->text()}).join(u','),
                  QString::fromUtf8(family.states));
        // The defaults: open and partly matched entries are read, settled ones are not. The steps
        // further down start from this and click a box just once to change it.
        EXPECT_TRUE(form->ChkUnVerify->isChecked() && form->ChkPartVerify->isChecked() && !form->ChkVerified->isChecked());
        form->QStartDate->setDate(QDate(2026, 12, 5));
        form->QEndDate->setDate(QDate(2026, 12, 31));
        form->BtnQuery->click();
        // Twice round the pages: a credit page is turned once, whenever it is shown.
        for (int round = 0; round < 2; ++round)
            for (int page = 0; page < form->Pages->count(); ++page) {
                form->Pages->setCurrentIndex(page);
                EXPECT_EQ(shown(*form), QString::fromUtf8(family.pages[std::size_t(page)])) << form->Pages->tabText(page).toStdString();
            }
    }
    // The states ticked are the ones read: once matched in part, the receivables leave "未收" alone.
    TTCC010_ExRule(dm->DBConn).SaveVerify({}, {id("B1"), id("B2")});
    auto receivables = make<TTCC010_12ReportForm>(1200, 700);
    receivables->QStartDate->setDate(QDate(2026, 12, 5));
    receivables->QEndDate->setDate(QDate(2026, 12, 31));
    // The click clears the box, so entries without a group alone are asked for, and there are none
    // among the receivables. The opposite choice below finds the 70.
    receivables->ChkPartVerify->click();
    receivables->BtnQuery->click();
    EXPECT_EQ(shown(*receivables), QString());
    receivables->ChkPartVerify->click();
    receivables->ChkUnVerify->click();
    receivables->BtnQuery->click();
    EXPECT_EQ(shown(*receivables), QStringLiteral("0001/1/70"));
    // A party settled to nothing is listed until "含余额为零" is cleared.
    fund("TCB001_1", QStringLiteral("B4"), "0001", QStringLiteral("70"));
    auto all = make<TTCC010_BalanceReportForm>(1200, 700);
    all->QStartDate->setDate(QDate(2026, 12, 5));
    all->QEndDate->setDate(QDate(2026, 12, 31));
    all->BtnQuery->click();
    EXPECT_EQ(shown(*all), QStringLiteral("0001/1/0 0002/4/-70"));
    all->WithZero->click();
    EXPECT_EQ(shown(*all), QStringLiteral("0002/4/-70"));
    // Matched whole and closed, the customer's entries leave the open groups; "已结案" alone reads them, wholly verified.
    TTCC010_ExRule rule(dm->DBConn);
    // The existing group is saved again with three members, 100 against 30 + 70, which balances
    // it. Then it is closed.
    const QString group = rule.SaveVerify(groupOf("B1"), {id("B1"), id("B2"), id("B4")});
    rule.SetFinished({group}, true);
    // Zero balances are shown again, yet the customer is missing, because its group is now settled
    // and closed. The click must read the data anew, since the earlier result would still give the
    // line with 0.
    all->WithZero->click();
    EXPECT_EQ(shown(*all), QStringLiteral("0002/4/-70"));
    // One box is set and the other cleared, which leaves closed groups alone. Since a closed group
    // is settled, the state boxes are fixed at fully matched and cannot be changed.
    all->Finished->click();
    all->Unfinished->click();
    EXPECT_TRUE(all->Finished->isChecked() && !all->Unfinished->isChecked());
    EXPECT_TRUE(!all->ChkUnVerify->isEnabled() && !all->ChkUnVerify->isChecked() && all->ChkVerified->isChecked());
    all->BtnQuery->click();
    EXPECT_EQ(shown(*all), QStringLiteral("0001/1/0"));
    // Clearing the last closing state sets the other one, so the report is not left with neither.
    // The state boxes become usable again with it.
    all->Finished->click();
    EXPECT_TRUE(all->Unfinished->isChecked()) << "one closing state stays";
    EXPECT_TRUE(all->ChkUnVerify->isEnabled());

    // The party kinds: customers and suppliers are outside units of their kind.
    direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES "
                          "('0001', 'C1', '客户一', 1, 1), ('0002', 'S2', '供应商二', 2, 1)"));
    // A fresh debit of 50, because the customer's earlier entries are closed and would not show.
    sale("TBC003", QStringLiteral("B5"), "0001", 50);
    auto kinds = make<TTCC010_BalanceReportForm>(1200, 700);
    kinds->QStartDate->setDate(QDate(2026, 12, 5));
    kinds->QEndDate->setDate(QDate(2026, 12, 31));
    kinds->PartyKinds.Customer->click();
    EXPECT_FALSE(kinds->PartyKinds.All->isChecked());
    kinds->BtnQuery->click();
    EXPECT_EQ(shown(*kinds), QStringLiteral("0001/1/50"));
    // A second click on the one kind chosen leaves none, and the form goes back to all. That is
    // also the starting point for choosing the supplier next.
    kinds->PartyKinds.Customer->click();
    EXPECT_TRUE(kinds->PartyKinds.All->isChecked()) << "no kind left: all of them";
    kinds->PartyKinds.Supplier->click();
    kinds->BtnQuery->click();
    EXPECT_EQ(shown(*kinds), QStringLiteral("0002/4/-70"));
    // Companies are chosen before suppliers are cleared, so a kind is chosen throughout and the
    // form does not fall back to all. None of the entries belongs to a company, so the report is
    // empty.
    kinds->PartyKinds.Company->click();
    kinds->PartyKinds.Supplier->click();
    kinds->BtnQuery->click();
    EXPECT_EQ(shown(*kinds), QString());
    // Choosing all clears the single kind, and both parties are back with 50 and -70.
    kinds->PartyKinds.All->click();
    EXPECT_FALSE(kinds->PartyKinds.Company->isChecked());
    kinds->BtnQuery->click();
    EXPECT_EQ(shown(*kinds), QStringLiteral("0001/1/50 0002/4/-70"));
    auto payables = make<TTCC010_10ReportForm>(1200, 700);
    // Which kinds are offered depends on the report: the one on payables hides the employees, the
    // general one shows them.
    EXPECT_FALSE(payables->PartyKinds.Employee->isVisibleTo(payables.get())) << "no employee owes the payables";
    EXPECT_TRUE(kinds->PartyKinds.Employee->isVisibleTo(kinds.get()));
}

} // namespace

// Tests written with TEST_P run just for the parameters that the suite is instantiated with. This
// line supplies them, so that the same expectations are held against both database backends.
ORVIA_BOTH_BACKENDS(CurrentAccountsTest);

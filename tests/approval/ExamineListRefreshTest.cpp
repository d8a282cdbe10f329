// The state refresh of bill lists after approval, with the kind's state-change
// procedures and the cancel filter, on both backends.

#include "ApprovalFixture.h"
#include "database/procedures/approval/ExamineListRefresh.h"

namespace orvia::testing {
namespace {

using namespace orvia::approval;

// Runs approvals on lists of bills and checks the state that the refresh writes back to TestBills.
// The refresh derives the new state from the approval steps and compares it with the old one, and
// entering or leaving the ready state REA calls the procedure that TAW023 names for the kind.
// Recorders stand in for these procedures and leave a line in StateChangeLog, so the tests see
// which one ran, for which bill and in what order. Column and table names reach the refresh from
// arguments and from TAS003, and both sources are tested with unusable names.
const QString kKind = QStringLiteral("TBC001");
const QString kSuper = QStringLiteral("0001");

// Records each call as "kind/bill" in StateChangeLog.
void registerRecorder(const char* name)
{
    // The stored line also starts with the procedure name, for example TestEntersReady:TBC001/A,
    // so one table can serve both recorders. The name is copied into tag because the lambda
    // outlives this call.
    procedures::ProcedureRegistry::instance().registerProcedure(
        {QString::fromLatin1(name),
         {procedures::returnValue(), procedures::input("@Kind", ftString, 30), procedures::input("@Bill", ftString, 30)},
         [tag = QString::fromLatin1(name)](const procedures::ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
             procedures::ProcSql(call.connection())
                 .execute(QStringLiteral("INSERT INTO StateChangeLog (Line) VALUES (?)"),
                          {QString(tag + u':' + procedures::textParam(call, "@Kind") + u'/' + procedures::textParam(call, "@Bill"))});
             return nullptr;
         }});
}

class ListRefreshTest : public ApprovalBillsTest {
protected:
    void SetUp() override
    {
        // When setUpBills reports false, the rest is left out, since it needs the database that
        // was to be prepared.
        if (!setUpBills(kKind, QStringLiteral("BlNo varchar(30), BlKindNo varchar(30), BlProcStateNo varchar(10)"))) return;
        suite->executeScript(QStringLiteral("CREATE TABLE StateChangeLog (Line varchar(100))"));
        registerRecorder("TestEntersReady");
        registerRecorder("TestLeavesReady");
        // Type 2 runs when a bill becomes ready and type 3 when it stops being ready.
        sql->execute(QStringLiteral("INSERT INTO TAW023 (BlKindNo, FunctionType, StorageProcName) VALUES "
                                    "(?, '2', 'TestEntersReady'), (?, '3', 'TestLeavesReady')"),
                     {kKind, kKind});
    }
    // The row goes in before the flow is created. With steps set to false the bill has a state but
    // no approval steps, which is how the cancel filter test builds its finished bills.
    void bill(const QString& no, const char* state = "MAK", bool steps = true)
    {
        sql->execute(QStringLiteral("INSERT INTO TestBills (BlNo, BlKindNo, BlProcStateNo) VALUES (?, ?, ?)"),
                     {no, kKind, QString::fromLatin1(state)});
        QString s;
        if (steps) CreateBillExamineFlow({}, kKind, no, s, *suite);
    }
    QString state(const QString& no)
    {
        return scalar(QStringLiteral("SELECT BlProcStateNo FROM TestBills WHERE BlNo = '%1'").arg(no)).toString();
    }
    QStringList calls()
    {
        auto rows = sql->open(QStringLiteral("SELECT Line FROM StateChangeLog"));
        QStringList out;
        while (rows->next()) out << rows->getString(0);
        return out;
    }
    // Performs the handle for every bill in the list and refreshes their states in the same call,
    // so a test can read the new state directly afterwards.
    ListActionReport approve(const QString& list, const char* handle, bool agree = true)
    {
        return ExamineBillsAndRefresh(*suite, {}, kKind, agree, QStringLiteral("ok"), QStringLiteral("BlProcStateNo"),
                                      QStringLiteral("BlNo"), kSuper, QString::fromLatin1(handle), list);
    }
};

TEST_P(ListRefreshTest, ABillTakenBackIsSkippedAndReportedWhileTheOthersAreRefreshed)
{
    for (int i = 1; i <= 5; ++i) bill(QStringLiteral("L%1").arg(i));
    // The last argument gives the direction: false takes L3 back, and true, used further down,
    // sends it forward again.
    SetCurrentExamineStep({}, kKind, QStringLiteral("L3"), *suite, false);

    const RefreshReport r = RefreshBillStatesFromExamine(*suite, {}, kKind, QStringLiteral("BlProcStateNo"),
                                                         QStringLiteral("BlNo"), QStringLiteral("L1,L2,L3,L4,L5"));
    // L3 sits in the middle of the list, so L4 and L5 show that the loop goes on after a skipped
    // bill. The order of the input is kept.
    EXPECT_EQ(r.refreshed, (QStringList{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L4"), QStringLiteral("L5")}));
    EXPECT_EQ(r.takenBack, QStringList{QStringLiteral("L3")});
    for (const char* b : {"L1", "L2", "L4", "L5"}) EXPECT_EQ(state(QString::fromLatin1(b)), QStringLiteral("STA")) << b;
    // The skipped bill keeps its old state and is not set to some default.
    EXPECT_EQ(state(QStringLiteral("L3")), QStringLiteral("MAK"));

    // Forward again: the bill joins the next refresh.
    SetCurrentExamineStep({}, kKind, QStringLiteral("L3"), *suite, true);
    EXPECT_TRUE(RefreshBillStatesFromExamine(*suite, {}, kKind, QStringLiteral("BlProcStateNo"), QStringLiteral("BlNo"),
                                             QStringLiteral("L3"))
                    .takenBack.isEmpty());
    EXPECT_EQ(state(QStringLiteral("L3")), QStringLiteral("STA"));
}

TEST_P(ListRefreshTest, EnteringAndLeavingReadyRunTheKindsProcedures)
{
    bill(QStringLiteral("A"));
    bill(QStringLiteral("B"));
    // After 236 the step 223 is still open, so the bills go to INS. That is not the ready state,
    // and no procedure may run.
    approve(QStringLiteral("A,B"), "236");
    EXPECT_EQ(state(QStringLiteral("A")), QStringLiteral("INS"));
    EXPECT_TRUE(calls().isEmpty());

    // Step 223 is the last one, so both bills become REA and the type 2 procedure runs once per
    // bill, in list order.
    const ListActionReport r = approve(QStringLiteral("A,B"), "223");
    EXPECT_EQ(r.actions.done, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(state(QStringLiteral("A")), QStringLiteral("REA"));
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("TestEntersReady:TBC001/A"), QStringLiteral("TestEntersReady:TBC001/B")}));

    // Only A is cancelled. It goes from REA back to INS, which calls the type 3 procedure, while B
    // stays ready for the next part.
    CancelBillsExamineAndRefresh(*suite, {}, kKind, QStringLiteral("no"), QStringLiteral("BlProcStateNo"),
                                 QStringLiteral("BlNo"), kSuper, QStringLiteral("223"), QStringLiteral("A"));
    EXPECT_EQ(state(QStringLiteral("A")), QStringLiteral("INS"));
    EXPECT_EQ(calls().last(), QStringLiteral("TestLeavesReady:TBC001/A"));

    // A bill at the end of its life that is refreshed to "REA" leaves "END": type 3, not 2.
    sql->execute(QStringLiteral("DELETE FROM StateChangeLog"));
    // All steps of B are done, so the refresh yields REA again. The old state END is looked at
    // before the new one, otherwise this would count as entering ready.
    sql->execute(QStringLiteral("UPDATE TestBills SET BlProcStateNo = 'END' WHERE BlNo = 'B'"));
    RefreshBillStatesFromExamine(*suite, {}, kKind, QStringLiteral("BlProcStateNo"), QStringLiteral("BlNo"), QStringLiteral("B"));
    EXPECT_EQ(calls(), QStringList{QStringLiteral("TestLeavesReady:TBC001/B")});
}

TEST_P(ListRefreshTest, CancelFilterKeepsReadyFinishedBillsAndThoseInApprovalAndReportsErrors)
{
    bill(QStringLiteral("R"), "REA", false);  // finished, still ready
    bill(QStringLiteral("E"), "END", false);  // finished, taken further
    bill(QStringLiteral("I"));                // in approval
    approve(QStringLiteral("I"), "236");
    // The result does not follow the input order I, R, E: the finished bill that is still ready
    // comes first, then the one in approval. E is dropped because it has moved beyond REA.
    EXPECT_EQ(FilterBillsByRAW024(*suite, kKind, QStringLiteral("I,R,E")), QStringLiteral("R,I"));

    // TAS003 holds the name of the kind's bill table. Without it the filter must throw, as an
    // empty list would look like a valid answer.
    sql->execute(QStringLiteral("DELETE FROM TAS003"));
    EXPECT_THROW(FilterBillsByRAW024(*suite, kKind, QStringLiteral("R")), Exception);
}

TEST_P(ListRefreshTest, ConfiguredNamesThatAreNoPlainIdentifiersAreRefused)
{
    bill(QStringLiteral("A"));
    // The column name arrives as an argument and becomes statement text. With this one the comment
    // marker would cut off whatever follows it.
    EXPECT_THROW(RefreshBillStatesFromExamine(*suite, {}, kKind, QStringLiteral("BlProcStateNo = 'x' --"),
                                              QStringLiteral("BlNo"), QStringLiteral("A")),
                 Exception);
    // Now the arguments are fine and the bad name comes from the configuration table, so values
    // read from the database need the same check.
    sql->execute(QStringLiteral("UPDATE TAS003 SET TableName = 'TestBills; DROP TABLE TAW021'"));
    EXPECT_THROW(RefreshBillStatesFromExamine(*suite, {}, kKind, QStringLiteral("BlProcStateNo"), QStringLiteral("BlNo"),
                                              QStringLiteral("A")),
                 Exception);
    // The helper reads TestBills by its fixed name and does not depend on the altered TAS003. MAK
    // shows that neither attempt changed the bill.
    EXPECT_EQ(state(QStringLiteral("A")), QStringLiteral("MAK"));
}

ORVIA_BOTH_BACKENDS(ListRefreshTest);

} // namespace
} // namespace orvia::testing

// Narrowing bill lists before an action and starting the flow for waiting bills,
// on both backends.

#include "ApprovalFixture.h"
#include "database/procedures/approval/BillExamineFlow.h"
#include "database/procedures/approval/ExamineListFilters.h"
#include "platform/core/BusinessClock.h"

namespace orvia::testing {
namespace {

using namespace orvia::approval;

// Sorts bills by whether an approval action may touch them and starts approval steps for those
// that wait. Bills are rows in TestBills, and a started flow shows up as steps in TAW021.
// Comma-separated lists go in, and two lists come out, one of refused and one of accepted bills.
// For pending bills no list is given: the candidates come from the main table or a registered
// view, and the key column from TAS089. Those registered names become part of a statement, so the
// last test feeds in names that must be stopped first.
const QString kKind = QStringLiteral("TBC001");

class ExamineListFiltersTest : public ApprovalBillsTest {
protected:
    void SetUp() override
    {
        setUpBills(kKind, QStringLiteral("BlNo varchar(30), Code varchar(30), BlKindNo varchar(30), "
                                         "BlProcStateNo varchar(10), ActionState varchar(10)"));
    }
    // Code is a second key: "K" and the bill number.
    void bill(const char* no, const char* state, const char* action = "Active", const QString& kind = kKind)
    {
        const QString n = QString::fromLatin1(no);
        sql->execute(QStringLiteral("INSERT INTO TestBills (BlNo, Code, BlKindNo, BlProcStateNo, ActionState) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {n, QString(u'K' + n), kind, QString::fromLatin1(state), QString::fromLatin1(action)});
    }
    // Type 2 registers the key column and type 3 a view of pending bills. The row is added to
    // those already there, so clear TAS089 first to replace a registration.
    void registration(int type, const QString& text)
    {
        sql->execute(QStringLiteral("INSERT INTO TAS089 (BlKindNo, ApplicationType, FieldRegMessage) VALUES (?, ?, ?)"),
                     {kKind, type, text});
    }
    // The bills of the kind that have approval steps, in order.
    QStringList billsWithSteps()
    {
        // A bill has a row for each step, so DISTINCT reduces them to one entry per bill. The sort
        // makes the result comparable with a fixed list.
        auto rows = sql->open(QStringLiteral("SELECT DISTINCT BlNo FROM TAW021 WHERE BlKindNo = ? ORDER BY BlNo"), {kKind});
        QStringList out;
        while (rows->next()) out << rows->getString(0);
        return out;
    }
};

TEST_P(ExamineListFiltersTest, OnlyBillsInApprovalGetAFlow)
{
    bill("A", "STA");
    bill("R", "REA");
    bill("I", "INS");
    QString notStarted, started;
    CreateExamineFlowForBills(*suite, {}, kKind, notStarted, started, QStringLiteral("BlProcStateNo"),
                              QStringLiteral("BlNo"), QStringLiteral("A,R,I"));
    EXPECT_EQ(started, QStringLiteral("A,I"));
    EXPECT_EQ(notStarted, QStringLiteral("R"));
    EXPECT_FALSE(HasExamineSteps(kKind, QStringLiteral("R"), *suite));
    EXPECT_TRUE(HasExamineSteps(kKind, QStringLiteral("I"), *suite));
    // The refresh turned the fresh flow of I into its state.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BlProcStateNo FROM TestBills WHERE BlNo = 'I'")).toString(), QStringLiteral("STA"));
}

TEST_P(ExamineListFiltersTest, PausedBillsAndBillsWithAnotherHandleAreRefusedInInputOrder)
{
    bill("A", "STA");
    bill("B", "STA", "Pause");
    bill("C", "STA");
    QString notStarted, started;
    CreateExamineFlowForBills(*suite, {}, kKind, notStarted, started, QStringLiteral("BlProcStateNo"),
                              QStringLiteral("BlNo"), QStringLiteral("A,B,C"));
    // Completing 236 moves C on to its next step, so a request for 236 no longer fits it. A and B
    // still stand at 236.
    ASSERT_TRUE(ExamineBill({}, kKind, QStringLiteral("C"), QStringLiteral("236"), QStringLiteral("0001"), {},
                            BusinessClock::now(), true, *suite));
    QString refused, allowed;
    FilterBillsForApprovalAction(*suite, {}, kKind, refused, allowed, false, QStringLiteral("ActionState"),
                                 QStringLiteral("0001"), QStringLiteral("236"), QStringLiteral("BlNo"),
                                 QStringLiteral("A,B,C"));
    EXPECT_EQ(allowed, QStringLiteral("A"));
    // B is refused because it is paused and C because its current handle is another one. Both
    // reasons end in the same list, in the order of the input.
    EXPECT_EQ(refused, QStringLiteral("B,C"));
    // Put into a statement as it stands, this column name would close the bracket and add a
    // condition that is true for every bill. It has to end in an exception, not in a longer list.
    EXPECT_THROW(FilterActiveBills(*suite, {}, kKind, QStringLiteral("ActionState"), QStringLiteral("BlNo) OR (1=1"),
                                   QStringLiteral("A")),
                 Exception);
}

TEST_P(ExamineListFiltersTest, PendingBillsOfTheKindGetTheirFlowByTheRegisteredKey)
{
    struct Case {
        const char* keyRegistration; // none: no type-2 row
        // Without a registration the flows are filed under BlNo, giving A and I. With one, the
        // first entry of the comma list is the key, so "Code,BlProcStateNo" files the same bills
        // under KA and KI. Blanks around the name are ignored.
        QStringList started;
    } cases[] = {
        {nullptr, {QStringLiteral("A"), QStringLiteral("I")}},
        {"Code,BlProcStateNo", {QStringLiteral("KA"), QStringLiteral("KI")}},
        {" Code ", {QStringLiteral("KA"), QStringLiteral("KI")}}, // an entry without a comma is a list of one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyRegistration ? c.keyRegistration : "none");
        // Steps left by the previous case would show up in billsWithSteps, and an old registration
        // would still set the key, so all four tables are emptied.
        for (const char* t : {"TestBills", "TAW021", "TAW022", "TAS089"}) sql->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        bill("A", "STA");
        bill("I", "INS");
        bill("R", "REA");
        bill("M", "MAK");
        bill("O", "STA", "Active", QStringLiteral("TBC999")); // another kind in the same table
        if (c.keyRegistration) registration(2, QString::fromLatin1(c.keyRegistration));
        StartExamineForPendingBills(kKind, {}, *suite);
        EXPECT_EQ(billsWithSteps(), c.started);
        EXPECT_EQ(scalar(QStringLiteral("SELECT BlProcStateNo FROM TestBills WHERE BlNo = 'I'")).toString(), QStringLiteral("STA"));
    }

    // A registered view of pending bills takes the place of the main table.
    for (const char* t : {"TestBills", "TAW021", "TAW022", "TAS089"}) sql->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    bill("A", "STA");
    bill("I", "INS");
    suite->executeScript(QStringLiteral("CREATE VIEW TestPending AS SELECT BlNo, BlProcStateNo FROM TestBills WHERE BlNo <> 'A'"));
    registration(3, QStringLiteral("TestPending"));
    StartExamineForPendingBills(kKind, {}, *suite);
    EXPECT_EQ(billsWithSteps(), QStringList{QStringLiteral("I")});
}

TEST_P(ExamineListFiltersTest, RegisteredNamesThatAreNoPlainIdentifiersAreRefused)
{
    bill("A", "STA");
    struct Case {
        int type;
        // The second text has an empty first entry and the third is empty altogether. An existing
        // registration without a usable key is an error and does not fall back to BlNo.
        const char* text;
    } cases[] = {
        {2, "BlNo FROM TestBills; DELETE FROM TAW021 --,X"},
        {2, ",BlNo"},
        {2, ""},
        {3, "TestBills WHERE 1=1 OR BlNo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        sql->execute(QStringLiteral("DELETE FROM TAS089"));
        registration(c.type, QString::fromLatin1(c.text));
        // Caught by hand because the message is checked too: it must name TAS089, the table where
        // the bad entry stands. ADD_FAILURE covers the case that nothing is thrown.
        try {
            StartExamineForPendingBills(kKind, {}, *suite);
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("TAS089"))) << e.message().toStdString();
        }
        // The refusal comes before the first flow is started, so A has no steps either.
        EXPECT_TRUE(billsWithSteps().isEmpty());
    }
}

ORVIA_BOTH_BACKENDS(ExamineListFiltersTest);

} // namespace
} // namespace orvia::testing

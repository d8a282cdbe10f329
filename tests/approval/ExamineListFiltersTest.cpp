// Narrowing bill lists before an action and starting the flow for waiting bills,
// on both backends.

#include "ApprovalFixture.h"
#include "framework/data/bills/BillExamineFlow.h"
#include "framework/data/bills/ExamineListFilters.h"

namespace orvia::testing {
namespace {

using namespace orvia::approval;

const QString kKind = QStringLiteral("TBC001");

class ExamineListFiltersTest : public ApprovalBillsTest {
protected:
    void SetUp() override
    {
        setUpBills(kKind, QStringLiteral("BlNo varchar(30), BlProcStateNo varchar(10), ActionState varchar(10)"));
    }
    void bill(const char* no, const char* state, const char* action = "Active")
    {
        sql->execute(QStringLiteral("INSERT INTO TestBills (BlNo, BlProcStateNo, ActionState) VALUES (?, ?, ?)"),
                     {QString::fromLatin1(no), QString::fromLatin1(state), QString::fromLatin1(action)});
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
    ASSERT_TRUE(ExamineBill({}, kKind, QStringLiteral("C"), QStringLiteral("236"), QStringLiteral("0001"), {},
                            DateTime::now(), true, *suite));
    QString refused, allowed;
    FilterBillsForApprovalAction(*suite, {}, kKind, refused, allowed, false, QStringLiteral("ActionState"),
                                 QStringLiteral("0001"), QStringLiteral("236"), QStringLiteral("BlNo"),
                                 QStringLiteral("A,B,C"));
    EXPECT_EQ(allowed, QStringLiteral("A"));
    EXPECT_EQ(refused, QStringLiteral("B,C"));
    EXPECT_THROW(FilterActiveBills(*suite, {}, kKind, QStringLiteral("ActionState"), QStringLiteral("BlNo) OR (1=1"),
                                   QStringLiteral("A")),
                 Exception);
}

ORVIA_BOTH_BACKENDS(ExamineListFiltersTest);

} // namespace
} // namespace orvia::testing

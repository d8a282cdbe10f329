// What the approval screens read: actions, filtered lists, pending steps and the
// history text, on both backends.

#include "tests/support/ProcedureFixture.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/approval/BillExamineFlow.h"
#include "database/procedures/approval/DyOperate.h"
#include "database/procedures/approval/ExamineReaders.h"
#include "platform/core/BusinessClock.h"

namespace orvia::testing {
namespace {

using namespace orvia::approval;

// Builds approval flows for three bills of one kind and checks what the reader functions report as
// those flows move on. SetUp writes the definitions first and then creates the flow of each bill,
// so a test starts with nothing approved. The tests push a bill forward with ExamineBill or
// AfterDynamicOperation and read it back through the same suite connection, so the order of calls
// within a test matters.
const QString kKind = QStringLiteral("TBC001");
// SetUp inserts no TAQ001 row for this employee, yet the tests have it approve operation 900; the
// grant inserted there is for login 2.
const QString kSuper = QStringLiteral("0001");
const QString kOperator = QStringLiteral("0002");

class ExamineReadersTest : public ProcedureTest {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // checked again before suite is dereferenced.
        ProcedureTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql = std::make_unique<procedures::ProcSql>(*suite);
        // A check level and one approval layer (operation 900) approved by the operator.
        sql->execute(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES (?, 1)"), {kKind});
        sql->execute(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfStart = 1, ExamineFlowIfInure = 1 WHERE BlKindNo = ?"), {kKind});
        sql->execute(QStringLiteral("INSERT INTO TAW031 (BlKindNo, LayNo, ListSn, StopUseState) VALUES (?, 900, 5, 1)"), {kKind});
        sql->execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2201, '900')"));
        // The comma operator makes delete and insert one statement, run in that order, so a row
        // already holding the number is replaced. Operation 237 names 236 as the one it relates
        // to.
        for (auto [no, name, type, rel] : {std::tuple{"900", "部门审批", 2, ""}, std::tuple{"236", "复核", 2, ""},
                                           std::tuple{"237", "取消复核", 3, "236"}})
            sql->execute(QStringLiteral("DELETE FROM TAQ003 WHERE HandleNo = ?"), {QString::fromLatin1(no)}),
                sql->execute(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName, HandleType, RelevancyHandleNo) "
                                            "VALUES (?, ?, ?, ?)"),
                             {QString::fromLatin1(no), QString::fromUtf8(name), type, QString::fromLatin1(rel)});
        // The flows come last because they are built from the definitions above. The returned
        // state is not used here.
        for (const char* b : {"A", "B", "C"}) {
            QString s;
            CreateBillExamineFlow({}, kKind, QString::fromLatin1(b), s, *suite);
        }
    }
    std::unique_ptr<procedures::ProcSql> sql;
};

TEST_P(ExamineReadersTest, ActionsOfTheStepInTurnAndOfTheLastDoneOne)
{
    const ExamineActionList first = {{QStringLiteral("900"), QStringLiteral("部门审批"), 2}};
    EXPECT_EQ(GetExamineActions({}, kKind, QStringLiteral("A"), *suite, kOperator), first);
    // Employee 0003 was granted nothing, so the same step offers no action.
    EXPECT_TRUE(GetExamineActions({}, kKind, QStringLiteral("A"), *suite, QStringLiteral("0003")).empty());

    ASSERT_TRUE(ExamineBill({}, kKind, QStringLiteral("A"), QStringLiteral("900"), kOperator, QStringLiteral("可以"),
                            BusinessClock::now(), true, *suite));
    // Cancelling an approval keeps number 900; the name gains a prefix and the type turns from 2
    // to 3. Cancelling a check has a number of its own, 237.
    const ExamineActionList cancel = {{QStringLiteral("900"), QStringLiteral("取消部门审批"), 3}};
    EXPECT_EQ(GetExamineActions({}, kKind, QStringLiteral("A"), *suite, kOperator), cancel);
    // With the approval done the check is next, and it is offered by this reader, not by
    // GetExamineActions.
    const ExamineActionList check = {{QStringLiteral("236"), QStringLiteral("复核"), 2}};
    EXPECT_EQ(GetDynamicOperationActions({}, kKind, QStringLiteral("A"), *suite, kOperator), check);

    AfterDynamicOperation({}, kKind, QStringLiteral("A"), *suite, kSuper);
    const ExamineActionList cancelCheck = {{QStringLiteral("237"), QStringLiteral("取消复核"), 3}};
    EXPECT_EQ(GetDynamicOperationActions({}, kKind, QStringLiteral("A"), *suite, kOperator), cancelCheck);
    // The last done step is a check: no cancel entry among the approval actions.
    EXPECT_TRUE(GetExamineActions({}, kKind, QStringLiteral("A"), *suite, kSuper).empty());

    SetCurrentExamineStep({}, kKind, QStringLiteral("B"), *suite, false);
    EXPECT_TRUE(GetExamineActions({}, kKind, QStringLiteral("B"), *suite, kSuper).empty());
}

TEST_P(ExamineReadersTest, ListsSplitIntoBillsTheOperatorMayActOnAndTheRest)
{
    ASSERT_TRUE(ExamineBill({}, kKind, QStringLiteral("B"), QStringLiteral("900"), kSuper, {}, BusinessClock::now(), true, *suite));
    QString refused, allowed;
    // B is already approved and X'-- is no bill, so both are refused. The odd number comes back
    // unchanged, quote included.
    FilterBillsForApproval({}, kKind, QStringLiteral("900"), *suite, refused, allowed, true, QStringLiteral("C,B,A,X'--"),
                           kOperator);
    EXPECT_EQ(allowed.split(u',').size(), 2);
    EXPECT_TRUE(allowed.contains(u'A') && allowed.contains(u'C'));
    EXPECT_EQ(refused, QStringLiteral("B,X'--"));
    // With the flag false the sides swap: approved B is allowed, even though another employee
    // approved it, and A is refused.
    FilterBillsForApproval({}, kKind, QStringLiteral("900"), *suite, refused, allowed, false, QStringLiteral("A,B"), kOperator);
    EXPECT_EQ(allowed, QStringLiteral("B"));
    EXPECT_EQ(refused, QStringLiteral("A"));
    // Both outputs still hold the last result, so this shows that an empty list clears them.
    FilterBillsForApproval({}, kKind, QStringLiteral("900"), *suite, refused, allowed, false, {}, kOperator);
    EXPECT_TRUE(allowed.isEmpty() && refused.isEmpty());

    auto pending = OpenPendingExamineList({kKind}, *suite);
    int n = 0;
    while (pending->next()) ++n;
    // B counts too: its layer is approved but its check is still to come.
    EXPECT_EQ(n, 3);
}

TEST_P(ExamineReadersTest, HistoryListsApprovalsWithOpinionsAndOperations)
{
    ASSERT_TRUE(ExamineBill({}, kKind, QStringLiteral("A"), QStringLiteral("900"), kSuper, QStringLiteral("可以"),
                            DateTime::fromDate(2026, 1, 2), true, *suite));
    TDyOperate(*suite).WriteExamineLog(kKind, QStringLiteral("A"), QStringLiteral("REA"), kSuper, QStringLiteral("236"), {});
    // The false argument records a disagreement; the call itself still succeeds.
    ASSERT_TRUE(ExamineBill({}, kKind, QStringLiteral("C"), QStringLiteral("900"), kSuper, {}, BusinessClock::now(), false, *suite));
    const QString admin = scalar(QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = '0001'")).toString();
    // An approval gives a line with the answer and an indented line with the opinion; an operation
    // gives just name and operation, without a colon.
    EXPECT_EQ(GetExamineHistoryText(kKind, QStringLiteral("A"), *suite),
              admin + QStringLiteral(":同意\r\n    可以\r\n") + admin + QStringLiteral("复核\r\n"));
    // Without an opinion the second line stays, empty and not indented.
    EXPECT_EQ(GetExamineHistoryText(kKind, QStringLiteral("C"), *suite), admin + QStringLiteral(":不同意\r\n\r\n"));
    EXPECT_TRUE(GetExamineHistoryText(kKind, QStringLiteral("B"), *suite).isEmpty());
}

ORVIA_BOTH_BACKENDS(ExamineReadersTest);

} // namespace
} // namespace orvia::testing

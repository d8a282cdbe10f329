// Check and audit levels: the operations a bill's state allows, the log, and the
// step marks that follow, on both backends.

#include "tests/support/ProcedureFixture.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/approval/BillExamineFlow.h"
#include "database/procedures/approval/DyOperate.h"

namespace orvia::testing {
namespace {

using namespace orvia::approval;

// Sets the required levels of one bill kind in TAS033 and asks TDyOperate what it makes of them.
// The answer draws on the level mask, the bill's state and, once the second audit is on, the last
// handle in the log. The last test joins this to the approval flow: a flow is created, an
// operation is logged, and a separate call then moves the step marks. The order matters there,
// since the marks are read back only after both the log entry and the follow-up call.
const QString kKind = QStringLiteral("TBC001");

class DyOperateTest : public ProcedureTest {
protected:
    // Empties TAS033 before inserting, so the kind has exactly one row however often a test calls
    // this. A TDyOperate that has already read the levels keeps its old mask, so call this before
    // creating the object or ask for a reload.
    void levels(bool check, bool audit, bool audit2, bool close = false)
    {
        procedures::ProcSql(*suite).execute(QStringLiteral("DELETE FROM TAS033"));
        procedures::ProcSql(*suite).execute(
            QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck, IfNeedAudit, IfNeedAudit2, IfNeedAudit3, "
                           "IfNeedClose) VALUES (?, ?, ?, ?, 0, ?)"),
            {kKind, int(check), int(audit), int(audit2), int(close)});
    }
};

TEST_P(DyOperateTest, AllowedOperationsFollowTheLevelsTheStateAndTheLastLoggedHandle)
{
    struct Case {
        const char* what;
        bool check, audit, audit2;
        const char* state;
        const char* lastHandle; // logged before asking, or null
        int want;
    };
    // The first five cases log nothing and get their answer from the levels and the state. With
    // audit 2 on, the state stays INS and the last handle decides: 236 gives 6, 223 gives 24 and
    // 2324 gives 96, while 2325 leads back to 24. Without a logged handle that setting allows
    // nothing.
    const Case cases[] = {
        {"check only, STA", true, false, false, "STA", nullptr, DyOpCheck},
        {"check only, INS", true, false, false, "INS", nullptr, DyOpCancelCheck},
        {"check only, REA", true, false, false, "REA", nullptr, DyOpCancelCheck},
        {"check and audit, INS", true, true, false, "INS", nullptr, DyOpCancelCheck | DyOpAudit},
        {"check and audit, REA", true, true, false, "REA", nullptr, DyOpCancelAudit},
        {"audit 2, last audit", true, true, true, "INS", "223", 24},
        {"audit 2, last cancel audit 2", true, true, true, "INS", "2325", 24},
        {"audit 2, last audit 2", true, true, true, "INS", "2324", 96},
        {"audit 2, last check", true, true, true, "INS", "236", 6},
        {"audit 2, nothing logged", true, true, true, "INS", nullptr, 0},
        {"audit without check", false, true, false, "INS", nullptr, 0},
        {"other state", true, true, false, "MAK", nullptr, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        levels(c.check, c.audit, c.audit2);
        // A new bill number per case, D1, D2 and so on, keeps handles logged by earlier cases out
        // of the answer. The new TDyOperate below does the same for the cached level mask.
        const QString bill = QStringLiteral("D%1").arg(++n);
        TDyOperate dy(*suite);
        if (c.lastHandle)
            dy.WriteExamineLog(kKind, bill, QStringLiteral("INS"), QStringLiteral("0001"),
                               QString::fromLatin1(c.lastHandle), QStringLiteral("n"));
        EXPECT_EQ(dy.GetAllowedOperations(kKind, bill, QString::fromLatin1(c.state)), c.want);
    }
}

TEST_P(DyOperateTest, MaskIsCachedUntilReloadAndHighBitsAreNeverSet)
{
    levels(true, false, false, true);
    TDyOperate dy(*suite);
    EXPECT_TRUE(dy.IsStepNeeded(kKind, DyCheck));
    EXPECT_TRUE(dy.IsStepNeeded(kKind, DyClose));
    EXPECT_FALSE(dy.IsStepNeeded(kKind, DyAudit));
    EXPECT_FALSE(dy.IsStepNeeded(kKind, 16));
    EXPECT_FALSE(dy.IsStepNeeded(kKind, 1));
    // The table changes while dy is alive. Its next answer is still the old one, the call with
    // true as third argument reads the table again, and a new object sees the new levels at once.
    levels(true, true, false);
    EXPECT_FALSE(dy.IsStepNeeded(kKind, DyAudit));
    EXPECT_TRUE(dy.IsStepNeeded(kKind, DyAudit, true));
    EXPECT_TRUE(TDyOperate(*suite).IsStepNeeded(kKind, DyAudit));
    // A kind without a row in TAS033 needs no step.
    EXPECT_FALSE(TDyOperate(*suite).IsStepNeeded(QStringLiteral("NOKIND"), DyCheck));
}

TEST_P(DyOperateTest, LoggedCheckMovesTheMarksAndItsCancelMovesThemBack)
{
    levels(true, true, false);
    const QString bill = QStringLiteral("B1");
    QString state;
    ASSERT_EQ(CreateBillExamineFlow({}, kKind, bill, state, *suite), QStringLiteral("STA"));
    TDyOperate dy(*suite);
    // LogCheck comes first and AfterDynamicOperation second. After the pair, handle 236 is done by
    // 0002 and 223 has become the current step.
    dy.LogCheck(kKind, bill, QStringLiteral("INS"), QStringLiteral("0002"), QStringLiteral("复核意见"));
    AfterDynamicOperation({}, kKind, bill, *suite, QStringLiteral("0002"));

    auto done = GetLastDoneExamineStep({}, kKind, bill, *suite);
    EXPECT_EQ(done.handleNo, QStringLiteral("236"));
    EXPECT_EQ(done.approver, QStringLiteral("0002"));
    EXPECT_EQ(GetCurrentExamineStep({}, kKind, bill, *suite).handleNo, QStringLiteral("223"));
    EXPECT_EQ(dy.GetAllowedOperations(kKind, bill, QStringLiteral("INS")), DyOpCancelCheck | DyOpAudit);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AffirmNotion FROM TAS034 WHERE HandleNo = '236'")).toString(),
              QStringLiteral("复核意见"));

    // The cancel follows the same order, log entry first and marks second, and makes 236 current
    // again.
    dy.LogCancelCheck(kKind, bill, QStringLiteral("STA"), QStringLiteral("0002"), {});
    AfterDynamicCancel({}, kKind, bill, *suite, QStringLiteral("0002"));
    EXPECT_EQ(GetCurrentExamineStep({}, kKind, bill, *suite).handleNo, QStringLiteral("236"));
    // An sn of -1 says that no step is done, so callers must test for it before they use the
    // result.
    EXPECT_EQ(GetLastDoneExamineStep({}, kKind, bill, *suite).sn, -1);
    EXPECT_TRUE(IsExamineFlowMovable(kKind, bill, *suite));

    // Deleting the flow takes the log with it.
    DeleteBillExamineFlow({}, kKind, bill, *suite);
    EXPECT_FALSE(HasExamineSteps(kKind, bill, *suite));
    // The count has no condition on the bill, so a leftover log row of whatever handle fails the
    // test.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS034")).toInt64(), 0);
}

ORVIA_BOTH_BACKENDS(DyOperateTest);

} // namespace
} // namespace orvia::testing

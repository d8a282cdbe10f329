// The older approval engine: order, answers, rights, cancel and the state that
// follows, on both backends.

#include "tests/support/ProcedureFixture.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/approval/Examine.h"

namespace orvia::testing {
namespace {

using namespace orvia::approval;

const QString kKind = QStringLiteral("TBC001");

class ExamineTest : public ProcedureTest {
protected:
    void SetUp() override
    {
        ProcedureTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql = std::make_unique<procedures::ProcSql>(*suite);
        examine.Connection = suite.get();
        examine.OnStateChange = [this](const QString&, const QString&, const QString& s) { told << s; };
        examine.BillNo = QStringLiteral("B1");
    }
    // Switches the kind on with approvers A and B on layer 1 and C on layer 2.
    void flowWithOrder()
    {
        sql->execute(QStringLiteral("INSERT INTO TAW011 (BlKindNo, IfStartExamineFlow) VALUES (?, 1)"), {kKind});
        for (auto [man, lay] : {std::pair{"A", 1}, std::pair{"B", 1}, std::pair{"C", 2}})
            sql->execute(QStringLiteral("INSERT INTO TAW011_Order (BlKindNo, ExamineManNo, ExamineLayNo) VALUES (?, ?, ?)"),
                         {kKind, QString::fromLatin1(man), lay});
        examine.SetBillKind(kKind);
    }
    QString rights(const char* man)
    {
        bool a, d, c;
        examine.GetExamineRights(QString::fromLatin1(man), a, d, c);
        QString out;
        out += a ? u'A' : u'-';
        out += d ? u'D' : u'-';
        out += c ? u'C' : u'-';
        return out;
    }

    std::unique_ptr<procedures::ProcSql> sql;
    TExamine examine;
    QStringList told;
};

TEST_P(ExamineTest, KindWithoutSwitchStartsNothingAndIsReady)
{
    examine.SetBillKind(kKind);
    EXPECT_TRUE(examine.FlowSwitch().isEmpty());
    EXPECT_EQ(examine.StartExamine(), 0);
    EXPECT_EQ(told, QStringList{QStringLiteral("REA")});
}

TEST_P(ExamineTest, AnswersMoveTheStateAndRightsFollowThem)
{
    flowWithOrder();
    EXPECT_EQ(examine.StartExamine(), ExamineUnanswered);
    EXPECT_EQ(told, QStringList{QStringLiteral("STA")});
    EXPECT_EQ(rights("A"), QStringLiteral("AD-"));
    EXPECT_EQ(rights("X"), QStringLiteral("---"));

    QString state;
    examine.Agree(QStringLiteral("A"), state);
    EXPECT_EQ(state, QStringLiteral("INS"));
    // Agreed once: may not agree again, may still disagree; the only answered
    // layer is 1, so A may cancel.
    EXPECT_EQ(rights("A"), QStringLiteral("-DC"));
    examine.Agree(QStringLiteral("A"), state);
    EXPECT_TRUE(state.isEmpty());

    // A bill with an answer is not started again.
    told.clear();
    EXPECT_EQ(examine.StartExamine(), -1);
    EXPECT_TRUE(told.isEmpty());

    examine.Agree(QStringLiteral("B"), state);
    examine.Agree(QStringLiteral("C"), state);
    EXPECT_EQ(state, QStringLiteral("REA"));
    // C answered the highest layer: he may cancel, A of a lower layer may not.
    EXPECT_EQ(rights("C").right(1), QStringLiteral("C"));
    EXPECT_EQ(rights("A").right(1), QStringLiteral("-"));
}

TEST_P(ExamineTest, ANoBlocksOthersAndCancelDropsTheLayersAboveTheLowestOpenOne)
{
    flowWithOrder();
    examine.StartExamine();
    QString state;
    examine.Agree(QStringLiteral("A"), state);
    examine.Agree(QStringLiteral("C"), state);
    EXPECT_EQ(state, QStringLiteral("INS"));
    examine.CancelExamine(QStringLiteral("C"), state);
    EXPECT_EQ(state, QStringLiteral("INS"));
    // B of layer 1 is still open: layer 2's rows are gone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAW004 WHERE ExamineLayNo = 2")).toInt64(), 0);

    examine.Disagree(QStringLiteral("B"), state);
    EXPECT_EQ(state, QStringLiteral("INS"));
    EXPECT_EQ(rights("A").left(2), QStringLiteral("--"));

    QString error;
    EXPECT_TRUE(examine.DeleteExamineOrder(&error));
    EXPECT_EQ(examine.GetExamineReturnType(), ExamineNoApprovers);
}

TEST_P(ExamineTest, ProcedureCodesBecomeTheirErrors)
{
    sql->execute(QStringLiteral("INSERT INTO TAW011 (BlKindNo, IfStartExamineFlow) VALUES (?, 1)"), {kKind});
    examine.SetBillKind(kKind);
    try {
        examine.StartExamine();
        FAIL() << "no error for a kind without an order";
    } catch (const Exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("和单据对应的审批流还没有定义"));
    }
    EXPECT_THROW(examine.ExecExamine(QStringLiteral("nobody"), QStringLiteral("YES")), Exception);

    QString s = QStringLiteral("keep");
    GetExamineStateCode(7, s);
    EXPECT_EQ(s, QStringLiteral("keep"));
    GetExamineStateCode(1, s);
    EXPECT_EQ(s, QStringLiteral("INS"));
}

ORVIA_BOTH_BACKENDS(ExamineTest);

} // namespace
} // namespace orvia::testing

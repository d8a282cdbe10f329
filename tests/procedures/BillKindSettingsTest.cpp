// The settings of a bill kind saved through the account set's procedure on both
// backends: the save decides the prefix (emptied for running serials, refused
// when another kind has it), keeps the check and audit steps a ladder, writes
// the print permit once, and is refused to operators without the right.
#include "tests/support/ProcedureFixture.h"
#include "database/procedures/ProcedureSupport.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// Every test starts from one bill kind, TK1, owned by object 9101, with prefix AB and numbering
// type 2. save() sends changes through the procedure, while kindColumn(), steps() and permitRows()
// read the tables directly, so the checks see what was stored and not only what the procedure
// answered. Saves within a test build on each other, so their order matters.
class BillKindSettingsTest : public ProcedureTest {
protected:
    void SetUp() override
    {
        ProcedureTest::SetUp();
        // The base set-up can skip or fail without throwing, and control still comes back here;
        // going on would use an account set that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        procedures::ProcSql(*suite).execute(
            QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo, UserIdntNo, NowBNPType) VALUES ('TK1', 'K1', 9101, 'AB', 2)"));
    }
    // Callers name only the settings they change; the kind is added here, which is why the inputs
    // are taken by value. The result also carries what the procedure hands back, such as the
    // prefix it decided on.
    CallResult save(QHash<QString, Variant> inputs, procedures::ClientLogin* client = &superUser)
    {
        inputs.insert(QStringLiteral("@BlKindNo"), QStringLiteral("TK1"));
        return callProcedure(*suite, QStringLiteral("SaveBillKindSettings"), inputs, client);
    }
    QString kindColumn(const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM TAS030 WHERE BlKindNo = 'TK1'").arg(QString::fromLatin1(column))).toString();
    }
    // The steps as one text in ladder order: check, audit 1, audit 2, audit 3, close. "11001" is
    // check, audit 1 and close on. A Null shows as "-", and a kind without a step row gives an
    // empty text.
    QString steps()
    {
        auto row = procedures::ProcSql(*suite).open(QStringLiteral(
            "SELECT IFNeedCheck, IfNeedAudit, IfNeedAudit2, IfNeedAudit3, IfNeedClose FROM TAS033 WHERE BlKindNo = 'TK1'"));
        QString out;
        if (row->next())
            for (int i = 0; i < 5; ++i) out += row->isNull(i) ? QChar(u'-') : QChar(char16_t(u'0' + row->getInt64(i)));
        return out;
    }
    // The permit is stored the other way round: a row means printing is not permitted. Counting
    // the rows lets a duplicate show up.
    int permitRows() { return scalar(QStringLiteral("SELECT COUNT(*) FROM TAS085 WHERE ObjectNo = 9101 AND HandleNo = '207'")).toInt(); }

    // Static, because a default argument such as the one of save() cannot name an ordinary member.
    static inline FixedClientLogin superUser{1};
};

TEST_P(BillKindSettingsTest, TheSaveDecidesThePrefix)
{
    EXPECT_EQ(save({{"@NowBNPType", 3}, {"@UserIdntNo", "  JH "}})["@UserIdntNo"].toString(), QStringLiteral("JH"));
    EXPECT_EQ(kindColumn("NowBNPType"), QStringLiteral("3"));
    // Running serials carry no prefix, whatever the caller sends.
    EXPECT_EQ(save({{"@NowBNPType", 1}, {"@UserIdntNo", "ZZ"}})["@UserIdntNo"].toString(), QString());
    EXPECT_EQ(kindColumn("UserIdntNo"), QString());
    // A prefix another kind uses ("JD", seeded) is refused, and nothing changes.
    EXPECT_THROW(save({{"@NowBNPType", 2}, {"@UserIdntNo", "jd"}, {"@AttachIfStart", 1}}), EDatabaseError);
    // Type 1 is left from the save before, and AttachIfStart, sent in the same refused call, is
    // still 0: no part of a refused save is kept.
    EXPECT_EQ(kindColumn("NowBNPType"), QStringLiteral("1"));
    EXPECT_EQ(kindColumn("AttachIfStart"), QStringLiteral("0"));
    EXPECT_THROW(save({{"@NowBNPType", 4}}), EDatabaseError);
}

TEST_P(BillKindSettingsTest, StepsStayALadderAndThePrintPermitIsOneRow)
{
    save({{"@IfNeedClose", 1}});
    EXPECT_EQ(steps(), QStringLiteral("00001")) << "a missing step row is made with the other steps off";
    save({{"@IFNeedCheck", 1}, {"@IfNeedAudit", 1}});
    // Close was not sent this time and keeps its 1 from the first save.
    EXPECT_EQ(steps(), QStringLiteral("11001"));
    EXPECT_THROW(save({{"@IfNeedAudit3", 1}}), EDatabaseError) << "audit 3 without audit 2";
    EXPECT_THROW(save({{"@IFNeedCheck", 0}}), EDatabaseError) << "check off under audit 1";
    EXPECT_EQ(steps(), QStringLiteral("11001"));
    // Each value is sent twice running, so forbidding again must not add a second row and
    // permitting again must cope with none; the last 0 brings the row back.
    for (int permit : {0, 0, 1, 1, 0}) {
        save({{"@PrintPermit", permit}});
        EXPECT_EQ(permitRows(), permit ? 0 : 1);
    }
}

TEST_P(BillKindSettingsTest, OnlyTheSuperUserOrAnOperatorWithTheRightSaves)
{
    FixedClientLogin operatorLogin{2};
    EXPECT_THROW(save({{"@AttachIfStart", 1}}, &operatorLogin), EDatabaseError);
    EXPECT_EQ(kindColumn("AttachIfStart"), QStringLiteral("0"));
    // This one row is the difference between the refused save above and the accepted one below.
    procedures::ProcSql(*suite).execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 9101, '2366')"));
    save({{"@AttachIfStart", 1}}, &operatorLogin);
    EXPECT_EQ(kindColumn("AttachIfStart"), QStringLiteral("1"));
}

TEST_P(BillKindSettingsTest, SuspendingApprovalNeedsTheSetUpRightReopeningNone)
{
    FixedClientLogin operatorLogin{2};
    procedures::ProcSql sql(*suite);
    sql.execute(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfInure = 1 WHERE ObjectNo = 9101"));
    sql.execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 9101, '2366')"));
    EXPECT_THROW(save({{"@ExamineFlowIfInure", 0}}, &operatorLogin), EDatabaseError) << "the settings operation is not the set-up right";
    EXPECT_EQ(kindColumn("ExamineFlowIfInure"), QStringLiteral("1"));
    // The flag is cleared and the rights are removed by SQL, so the reopening below is done by an
    // operator without a single row in TAQ001.
    sql.execute(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfInure = 0 WHERE ObjectNo = 9101"));
    sql.execute(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2"));
    save({{"@ExamineFlowIfInure", 1}}, &operatorLogin);
    EXPECT_EQ(kindColumn("ExamineFlowIfInure"), QStringLiteral("1"));
    EXPECT_THROW(save({{"@ExamineFlowIfInure", 1}, {"@AttachIfStart", 1}}, &operatorLogin), EDatabaseError)
        << "with another setting the settings operation is wanted again";
    FixedClientLogin superUser{1};
    save({{"@ExamineFlowIfInure", 0}}, &superUser);
    EXPECT_EQ(kindColumn("ExamineFlowIfInure"), QStringLiteral("0"));
}

} // namespace

ORVIA_BOTH_BACKENDS(BillKindSettingsTest);

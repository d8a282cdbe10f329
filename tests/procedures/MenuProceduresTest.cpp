// The main window's procedures on both backends over the seed: the objects of
// an operator's started systems (system paths matched by whole keys) and the
// check behind every opening of an object, which logs its refusals.
#include "tests/support/ProcedureFixture.h"
#include "database/procedures/ProcedureSupport.h"

using namespace orvia;
using namespace orvia::testing;
using seed::seeded::OperatorLoginId;
using seed::seeded::SuperUserLoginId;

namespace {

class MenuProceduresTest : public ProcedureTest {
protected:
    void SetUp() override
    {
        ProcedureTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        procedures::ProcSql sql(*suite);
        // System 12 lies below system 2; system 1 is another branch.
        sql.execute(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, NoPath, StopUseState) VALUES ('12', 'sub', '/2/12/', 1)"));
        sql.execute(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (2201, '12', 1), (2202, '1', 1)"));
    }
    // The started objects among the two this suite files in its systems (the seed's modules file more).
    QStringList started(int login)
    {
        QStringList out = call("GetStartedObjectList;1", {{"@LoginID", login}}).firstColumn();
        out.removeIf([](const QString& o) { return o != u"2201" && o != u"2202"; });
        return out;
    }
    bool allowed(int login, int object)
    {
        return call("OpenObjectCheck;1", {{"@LoginID", login}, {"@ObjectNo", object}, {"@ObjectCode", QStringLiteral("K%1").arg(object)}})["@Success"]
            .toBool();
    }
    void startSystems(const QString& list)
    {
        procedures::ProcSql(*suite).execute(QStringLiteral("UPDATE TAQ005 SET HandleStart1SysAggre = ? WHERE LoginID = 2"),
                                            {list.isNull() ? Variant::null() : Variant(list)});
    }
};

TEST_P(MenuProceduresTest, StartedSystemsTakeInTheirSubSystemsByWholeKeys)
{
    EXPECT_EQ(started(SuperUserLoginId), QStringList({"2201", "2202"}));
    const struct {
        const char* systems;
        QStringList objects;
    } cases[] = {{"2", {"2201"}}, {"12", {"2201"}}, {"1", {"2202"}}, {"1,2", {"2201", "2202"}},
                 {" 2 , 1 ", {"2201", "2202"}}, {"", {}}, {"/", {}}, {"22", {}}};
    for (const auto& c : cases) {
        startSystems(QString::fromLatin1(c.systems));
        EXPECT_EQ(started(OperatorLoginId), c.objects) << c.systems;
    }
    startSystems(QString());
    EXPECT_EQ(started(OperatorLoginId), QStringList()) << "no list starts nothing";
}

TEST_P(MenuProceduresTest, OpeningNeedsARightInAStartedSystemAndARefusalIsLogged)
{
    const auto refusals = [&] {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM TAS060 WHERE Operation = '打开对象被拒绝' AND LoginID = 2")).toInt();
    };
    startSystems(QStringLiteral("1,2"));
    EXPECT_TRUE(allowed(SuperUserLoginId, 2202));
    EXPECT_TRUE(allowed(OperatorLoginId, 2201));
    EXPECT_EQ(refusals(), 0);
    EXPECT_FALSE(allowed(OperatorLoginId, 2202)) << "started, but no right on it";
    EXPECT_EQ(refusals(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BlKindNo FROM TAS060 WHERE LoginID = 2")).toString(), u"K2202");
    startSystems(QStringLiteral("1"));
    EXPECT_FALSE(allowed(OperatorLoginId, 2201)) << "a right, but its system is not started";
    EXPECT_FALSE(allowed(OperatorLoginId, 9999)) << "no such object";
    EXPECT_EQ(refusals(), 3);
}

} // namespace

ORVIA_BOTH_BACKENDS(MenuProceduresTest);

// Prepared data schemes on both backends: only a scheme the program ships runs
// (whatever a TAS111 row says), for the super user, and applying it again adds
// nothing twice; the last applied scheme of a kind is the only one marked.
#include "tests/support/ProcedureFixture.h"
#include "database/procedures/ProcedureSupport.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class PresetSchemeTest : public ProcedureTest {
protected:
    void apply(const char* number, procedures::ClientLogin* client = &superUser)
    {
        callProcedure(*suite, QStringLiteral("ApplyPresetScheme"),
                      {{"@BlKindNo", "TAF314"}, {"@PrePareProjNo", QString::fromLatin1(number)}}, client);
    }
    static inline FixedClientLogin superUser{1};
};

TEST_P(PresetSchemeTest, OnlyShippedSchemesRunAndTwiceAddsNothingTwice)
{
    procedures::ProcSql sql(*suite);
    // A row naming a scheme the program does not ship, and a later version of a shipped one.
    sql.execute(QStringLiteral("INSERT INTO TAS111 (PrePareProjNo, EditionName, RelevancyBlKindNo, ScriptVersion, OutMark) "
                               "VALUES ('99', '外来', 'TAF314', 1, 1), ('02', '新版', 'TAF314', 7, 0)"));
    EXPECT_THROW(apply("99"), EDatabaseError);
    EXPECT_THROW(apply("02"), EDatabaseError);
    FixedClientLogin operatorLogin{2};
    EXPECT_THROW(apply("01", &operatorLogin), EDatabaseError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF314")).toInt(), 0);

    apply("01");
    apply("01");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF314")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ImportDegreeName FROM TAF314 WHERE ImportDegreeNo = '02'")).toString(), QStringLiteral("重要"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT PrePareProjNo FROM TAS111 WHERE OutMark = 1")).toString(), QStringLiteral("01"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS111 WHERE OutMark = 1")).toInt(), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(PresetSchemeTest);

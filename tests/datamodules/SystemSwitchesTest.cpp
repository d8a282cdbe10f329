// The system switches through the data module's cache: effective values, and
// writes through the routines that the next read sees.

#include "tests/support/AdoFixture.h"
#include "tests/support/LogIn.h"

#include "database/procedures/AccountSetProcedures.h"
#include "database/schema/SchemaInstaller.h"
#include "framework/data/datamodules/SystemSwitches.h"
#include "framework/data/datamodules/TDM.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class SystemSwitchesTest : public AdoTest {
protected:
    void SetUp() override
    {
        // The switches are written through the account set's procedures (before
        // the components' fixture, whose stand-ins would otherwise take their names).
        procedures::registerAccountSetProcedures();
        AdoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        schema::installAccountSet(*db);
        direct(QStringLiteral(
            "INSERT INTO TAS114 (CfgNo, CfgValue, StopUseState, OutStartState, IfUserCfg, Exp) VALUES "
            "('MainMenu', '2', 0, 0, 0, 'menu'), ('FlowFunction', '0', 1, 0, 0, NULL), "
            "('IFSTARTExamine', '0', 1, 1, 1, NULL), ('PrintPermit', NULL, 1, 0, 0, NULL), "
            "('O''Brien', 'q', 0, 0, 0, NULL)"));
    }

    std::unique_ptr<TDM> module()
    {
        auto dm = std::make_unique<TDM>();
        dm->DBConn.SetConnectionString(connectionString());
        dm->DBConn.Open();
        // Switches are written through their procedures, for the super user.
        addOperator(*db, 1, QStringLiteral("pw"));
        EXPECT_EQ(logIn(dm->DBConn, 1, QStringLiteral("pw")), 0);
        return dm;
    }
};

TEST_P(SystemSwitchesTest, ReadsGiveTheEffectiveValue)
{
    auto dm = module();
    struct Case {
        const char* key;
        const char* value;
        const char* byDefault;
    };
    const Case cases[] = {
        {"MainMenu", "2", "2"},
        {"FlowFunction", "0", "0"},
        {"IFSTARTExamine", "1", "1"}, // the operator's own setting wins
        {"PrintPermit", "0", "0"},    // no stored value
        {"O'Brien", "q", "q"},
        {"NoSuchSwitch", "", "0"},
        {"mainmenu ", "", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetSysSwitchValue(QString::fromLatin1(c.key)), QString::fromLatin1(c.value)) << c.key;
        EXPECT_EQ(GetSysSwitchDef(QString::fromLatin1(c.key)), QString::fromLatin1(c.byDefault)) << c.key;
    }
    EXPECT_FALSE(IsFlowFunctionOn());
}

TEST_P(SystemSwitchesTest, ASwitchWrittenThroughTheRoutinesIsSeenByTheNextRead)
{
    auto dm = module();
    EXPECT_EQ(GetSysSwitchValue(QStringLiteral("MainMenu")), QStringLiteral("2"));

    EXPECT_TRUE(SaveSysSwitchValue(QStringLiteral("MainMenu"), QStringLiteral("3"), QStringLiteral("ignored"), 0));
    EXPECT_EQ(GetSysSwitchValue(QStringLiteral("MainMenu")), QStringLiteral("3"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Exp FROM TAS114 WHERE CfgNo = 'MainMenu'")).toString(), QStringLiteral("menu"));
    EXPECT_TRUE(SaveSysSwitchValue(QStringLiteral("MainMenu"), QStringLiteral("4"), QStringLiteral("主菜单"), 2));
    EXPECT_EQ(GetSysSwitchValue(QStringLiteral("MainMenu")), QStringLiteral("4"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Exp FROM TAS114 WHERE CfgNo = 'MainMenu'")).toString(),
              QString::fromUtf8("主菜单"));

    // A new key gets its row; a quote in it is a value like any other.
    EXPECT_TRUE(SaveSysSwitchValue(QStringLiteral("New'Key"), QStringLiteral("1"), {}, 0));
    EXPECT_EQ(GetSysSwitchValue(QStringLiteral("New'Key")), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS114")).toInt(), 6);

    // The operator's in-use setting of a switch that offers it; switched off, the
    // function of the same number goes off first.
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, StopUseState, UserIfStart) VALUES ('IFSTARTExamine', 1, 1)"));
    EXPECT_TRUE(SetSysSwitchInUse(QStringLiteral("IFSTARTExamine"), false));
    EXPECT_EQ(GetSysSwitchValue(QStringLiteral("IFSTARTExamine")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT UserIfStart FROM TAS115 WHERE FunctionNo = 'IFSTARTExamine'")).toInt(), 0);
    EXPECT_TRUE(SetSysSwitchInUse(QStringLiteral("IFSTARTExamine"), true));
    EXPECT_EQ(GetSysSwitchValue(QStringLiteral("IFSTARTExamine")), QStringLiteral("1"));
    EXPECT_TRUE(SaveSysSwitchValue(QStringLiteral("FlowFunction"), QStringLiteral("1"), {}, 0));
    EXPECT_TRUE(IsFlowFunctionOn());
}

TEST_P(SystemSwitchesTest, WithoutADataModuleTheCallersConnectionIsRead)
{
    auto conn = connect(Path::Local);
    EXPECT_EQ(GetSysSwitchValue(QStringLiteral("MainMenu"), conn.get()), QStringLiteral("2"));
    EXPECT_THROW(GetSysSwitchValue(QStringLiteral("MainMenu")), std::exception);
    EXPECT_THROW(SaveSysSwitchValue(QStringLiteral("MainMenu"), QStringLiteral("1"), {}, 0), std::exception);
}

ORVIA_BOTH_BACKENDS(SystemSwitchesTest);

} // namespace

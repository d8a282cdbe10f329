// The data-interface routines that carry a test of their own: configuration and
// switch answers, the second connection and the pool table, over both backends.

#include "tests/datamodules/RoutineTest.h"

#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/SystemSwitches.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class DataInterfaceTest : public RoutineTest {
protected:
    void SetUp() override
    {
        RoutineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dm = module(3, QStringLiteral("E3"), QString::fromUtf8("张三"));
    }
    std::unique_ptr<TDM> dm;
};

TEST_P(DataInterfaceTest, SwitchAndConfigurationAnswers)
{
    EXPECT_FALSE(IsFundUseCDOn());
    struct Case {
        const char* text;
        bool on;
    };
    for (const Case& c : {Case{"0", false}, Case{"", false}, Case{" 1", false}, Case{"1 ", false}, Case{"1", true}}) {
        WriteSysCfgText(QStringLiteral("ZJ_Use_CD"), QString::fromLatin1(c.text), QString(), 0);
        EXPECT_EQ(IsFundUseCDOn(), c.on) << '"' << c.text << '"';
    }
    EXPECT_EQ(ReadSysCfgText(QStringLiteral("ZJ_Use_CD")), QStringLiteral("1"));

    EXPECT_FALSE(IsFactoryConstraintSet());
    EXPECT_FALSE(IsApplyPopeOn());
    SaveSysSwitchValue(QString::fromUtf8("出厂约束配置"), QStringLiteral("1"), QString(), 0);
    SaveSysSwitchValue(QStringLiteral("ApplyPope"), QStringLiteral("0"), QString(), 0);
    EXPECT_TRUE(IsFactoryConstraintSet());
    EXPECT_FALSE(IsApplyPopeOn());
    SaveSysSwitchValue(QStringLiteral("ApplyPope"), QStringLiteral("2"), QString(), 0);
    EXPECT_TRUE(IsApplyPopeOn());

    EXPECT_EQ(GetLoginID(), 3);
    EXPECT_EQ(GetLoginHandlerNo(), QStringLiteral("E3"));
    EXPECT_EQ(GetLoginHandlerNm(), QString::fromUtf8("张三"));
    EXPECT_FALSE(IsTotalAccountOn());
    EXPECT_EQ(GridRowLineHeight(), 16);
    EXPECT_TRUE(HasCurrentAccountTable());
}

TEST_P(DataInterfaceTest, TheSecondConnectionIsOneAndReopens)
{
    TADOConnection& first = GetSecondConnection();
    EXPECT_TRUE(first.Connected());
    first.Close();
    TADOConnection& again = GetSecondConnection();
    EXPECT_EQ(&first, &again);
    EXPECT_TRUE(again.Connected());
    again.Close();
}

ORVIA_BOTH_BACKENDS(DataInterfaceTest);

} // namespace

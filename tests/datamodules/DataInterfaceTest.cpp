// The data-interface routines that carry a test of their own: configuration and
// switch answers, the second connection and the pool table, over both backends.

#include "tests/datamodules/RoutineTest.h"
#include "tests/support/LogIn.h"

#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/SystemSwitches.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// Runs the data-interface routines against a module logged in as operator 3 and compares their
// answers with rows the tests insert themselves. Most of these routines take no module or
// connection as argument, so they rely on state set up beforehand: the current module, the shared
// second connection and the loaded replacement terms. Tests that load terms therefore delete them
// and load again before they end.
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
    // Only the exact text "1" switches it on; a blank before or after it is not trimmed away. "1"
    // comes last because the read below expects it to be the stored text.
    for (const Case& c : {Case{"0", false}, Case{"", false}, Case{" 1", false}, Case{"1 ", false}, Case{"1", true}}) {
        WriteSysCfgText(QStringLiteral("ZJ_Use_CD"), QString::fromLatin1(c.text), QString(), 0);
        EXPECT_EQ(IsFundUseCDOn(), c.on) << '"' << c.text << '"';
    }
    EXPECT_EQ(ReadSysCfgText(QStringLiteral("ZJ_Use_CD")), QStringLiteral("1"));

    EXPECT_FALSE(IsFactoryConstraintSet());
    EXPECT_FALSE(IsApplyPopeOn());
    // Switches are written through their procedure, by the super user.
    addOperator(*db, 1, QStringLiteral("pw"));
    // The login has to succeed before the switches are saved, hence the fatal assertion.
    ASSERT_EQ(logIn(dm->DBConn, 1, QStringLiteral("pw")), 0);
    SaveSysSwitchValue(QString::fromUtf8("出厂约束配置"), QStringLiteral("1"), QString(), 0);
    SaveSysSwitchValue(QStringLiteral("ApplyPope"), QStringLiteral("0"), QString(), 0);
    EXPECT_TRUE(IsFactoryConstraintSet());
    EXPECT_FALSE(IsApplyPopeOn());
    // Off is "0" and "2" counts as on, so this switch is not compared with "1" alone as ZJ_Use_CD
    // is.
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
    // Closing must not make the next call build another connection: the same object comes back,
    // opened again. References held by callers thus stay valid.
    first.Close();
    TADOConnection& again = GetSecondConnection();
    EXPECT_EQ(&first, &again);
    EXPECT_TRUE(again.Connected());
    again.Close();
}

TEST_P(DataInterfaceTest, FieldCaptionsComeFromTheDictionaryOfTheTableOrView)
{
    // The rows include a field the query does not return and a table whose name merely begins with
    // TAF201; neither may disturb the captions or match by prefix.
    direct(QStringLiteral("INSERT INTO TAS002 (TableName, FieldName, FieldDisplayName) VALUES "
                          "('TAF201', 'SysName', '系统名称'), ('TAF201', 'NoSuchField', 'x'), ('TAF2011', 'SysNo', 'y')"));
    direct(QStringLiteral("INSERT INTO TAS005 (ViewName, FieldName, FieldChsName) VALUES ('VAF201', 'SysNo', '系统编号')"));
    direct(QStringLiteral("INSERT INTO TAS186 (PrepareName, IndividuationName) VALUES ('系统', '子系统')"));
    // The insert alone changes no caption; the terms take effect once they are loaded.
    LoadIndividuationNames(dm->DBConn);
    const auto labelsOf = [&](const QString& name) -> QString {
        auto rows = dataSet(dm->DBConn, QStringLiteral("SELECT SysNo, SysName FROM TAF201"));
        rows->Open();
        SetFieldLabels(*rows, name);
        return rows->FieldByName(QStringLiteral("SysNo")).DisplayLabel() + u'|' +
               rows->FieldByName(QStringLiteral("SysName")).DisplayLabel();
    };
    // The table's captions in the installation's terms; a field without an entry keeps its own.
    EXPECT_EQ(labelsOf(QStringLiteral(" TAF201 ")), QStringLiteral("SysNo|子系统名称"));
    // For a view the captions come from TAS005, and the terms apply there as well: 系统编号 becomes
    // 子系统编号.
    EXPECT_EQ(labelsOf(QStringLiteral("VAF201")), QStringLiteral("子系统编号|SysName"));
    EXPECT_EQ(labelsOf(QStringLiteral("TAF2")), QStringLiteral("SysNo|SysName"));
    // The quotes must stay part of the name. Read as SQL, the condition would hold for every row
    // and captions would appear.
    EXPECT_EQ(labelsOf(QStringLiteral("x' OR '1'='1")), QStringLiteral("SysNo|SysName"));
    direct(QStringLiteral("DELETE FROM TAS186"));
    // The terms live outside this test's objects, so loading the emptied table is what clears them
    // for the tests that follow.
    LoadIndividuationNames(dm->DBConn);
}

// The stored texts of listed fields take the installation's terms; a record
// whose texts stay is not edited.
TEST_P(DataInterfaceTest, TheTermsAreWrittenIntoTheListedFieldsOfEveryRecord)
{
    direct(QStringLiteral("INSERT INTO TAS186 (PrepareName, IndividuationName) VALUES ('系统', '子系统')"));
    LoadIndividuationNames(dm->DBConn);
    TDataSet rows;
    rows.CreateField("Name", ftString, 40);
    rows.CreateField("Memo", ftString, 40);
    rows.CreateDataSet();
    rows.AppendRecord({QStringLiteral("系统甲系统"), QStringLiteral("系统")});
    rows.AppendRecord({QStringLiteral("部门"), QStringLiteral("系统")});
    // The routine has to write even into a read-only field, and the field is expected to be
    // writable afterwards.
    rows.FieldByName("Name").SetReadOnly(true);
    int posts = 0;
    auto counted = rows.AfterPost.connect([&](TDataSet&) { ++posts; });
    ApplyIndividuationNamesToDataSet(rows, QStringLiteral("Name, NoSuchField"));
    EXPECT_TRUE(rows.Eof());
    EXPECT_EQ(posts, 1) << "only the record whose text changed";
    rows.First();
    // The new term contains the old one, so a replaced text must not be searched again: 系统甲系统
    // gives 子系统甲子系统, with one 子 before each occurrence.
    EXPECT_EQ(rows.FieldByName("Name").AsString(), QStringLiteral("子系统甲子系统")) << "every occurrence";
    EXPECT_EQ(rows.FieldByName("Memo").AsString(), QStringLiteral("系统")) << "a field not listed";
    EXPECT_FALSE(rows.FieldByName("Name").ReadOnly());
    rows.Next();
    EXPECT_EQ(rows.FieldByName("Name").AsString(), QStringLiteral("部门"));
    direct(QStringLiteral("DELETE FROM TAS186"));
    LoadIndividuationNames(dm->DBConn);
}

TEST_P(DataInterfaceTest, TheMenuNameIsTheTextOfTheKeyEndingInItsName)
{
    EXPECT_EQ(ReadMenuNameCfg(), QString());
    // Only R1菜单名称 ends in the wanted name; one of the other keys carries an X after it and one
    // stops short of it.
    direct(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('R1菜单名称X', 'no'), ('R1菜单', '7'), "
                          "('R1菜单名称', '财务系统')"));
    EXPECT_EQ(ReadMenuNameCfg(), QStringLiteral("财务系统"));
}

ORVIA_BOTH_BACKENDS(DataInterfaceTest);

} // namespace

// Menu suites over a seeded account set after a real login: the script of a
// product's configuration, applied back over a changed configuration, and a
// suite that is not there.

#include "LoginFixture.h"
#include "tests/support/LogIn.h"
#include "framework/forms/MenuSuites.h"
#include "framework/forms/TLoginHintDlg.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace orvia::testing {
namespace {

TEST(MenuScriptLiteral, TextsAreQuotedNullsBareBytesInHexAndBooleansAsBits)
{
    TDataSet ds;
    ds.CreateField("T", ftString, 20);
    ds.CreateField("N", ftInteger);
    ds.CreateField("B", ftBoolean);
    ds.CreateField("X", ftBlob);
    ds.CreateDataSet();
    ds.AppendRecord({QStringLiteral("O'Neil"), 42, true, QByteArray::fromHex("00ff10")});
    ds.AppendRecord({Variant::null(), Variant::null(), false, Variant::null()});
    ds.First();
    EXPECT_EQ(MenuScriptLiteral(ds.FieldByName("T")), u"'O''Neil'");
    EXPECT_EQ(MenuScriptLiteral(ds.FieldByName("N")), u"42");
    EXPECT_EQ(MenuScriptLiteral(ds.FieldByName("B")), u"1");
    EXPECT_EQ(MenuScriptLiteral(ds.FieldByName("X")), u"0x00FF10");
    ds.Next();
    EXPECT_EQ(MenuScriptLiteral(ds.FieldByName("T")), u"NULL");
    EXPECT_EQ(MenuScriptLiteral(ds.FieldByName("B")), u"0");
}

class MenuSuiteTest : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        runSql(QStringLiteral("UPDATE TAF201 SET PrdNo = '1'"));
        runSql(QStringLiteral("UPDATE TAF226 SET PrdNo = '1'"));
        runSql(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('CommMenu', 'it''s on')"));
        newDialog();
        logIn(QStringLiteral("admin"), SuperUserPassword);
        ASSERT_EQ(dialog->ModalResult(), mrOk) << shownTexts().join(u" | ").toStdString();
    }
    QString value(const QString& sql) { return scalarText(acc, sql); }
};

TEST_P(MenuSuiteTest, AStoredSuiteBringsTheProductsConfigurationBackWithoutDuplicates)
{
    QString product;
    const QString script = BuildMenuScript(dm->DBConn, product);
    EXPECT_EQ(product, u"1") << "the product of the first system";
    EXPECT_TRUE(script.contains(u"更新表(TAS067)脚本"));
    EXPECT_TRUE(script.contains(u"'it''s on'"));
    const QString systems = value(QStringLiteral("SELECT COUNT(*) FROM TAF201"));
    const QString filed = value(QStringLiteral("SELECT COUNT(*) FROM TAS067"));
    const QString entries = value(QStringLiteral("SELECT COUNT(*) FROM TAF227"));
    const QString name = value(QStringLiteral("SELECT SysName FROM TAF201 WHERE SysNo = '2'"));

    runSql(QStringLiteral("INSERT INTO TAS081 (MenuSuiteNo, MenuSuiteName, SQLScript, GroupingNo, MenuType, PrdNo) VALUES "
                          "('1', '标准版', %1, 'G7', 2, '1')")
               .arg(QStringLiteral("'") + QString(script).replace(u'\'', QStringLiteral("''")) + u'\''));
    // The configuration changes meanwhile: a system renamed, a filing gone, one twice, a switch gone.
    runSql(QStringLiteral("UPDATE TAF201 SET SysName = '改名' WHERE SysNo = '2'"));
    runSql(QStringLiteral("DELETE FROM TAS067 WHERE ID = (SELECT MIN(ID) FROM TAS067)"));
    runSql(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) SELECT ObjectNo, SysNo, sn FROM TAS067 WHERE ID = (SELECT MAX(ID) FROM TAS067)"));
    runSql(QStringLiteral("DELETE FROM TAS114 WHERE CfgNo = 'CommMenu'"));

    ASSERT_TRUE(ApplyMenuSuite(*dm, QStringLiteral("1"), QStringLiteral("标准版"), 2)) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_EQ(value(QStringLiteral("SELECT SysName FROM TAF201 WHERE SysNo = '2'")), name);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TAF201")), systems);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TAS067")), filed);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM (SELECT ObjectNo, SysNo FROM TAS067 GROUP BY ObjectNo, SysNo "
                                   "HAVING COUNT(*) > 1) T")),
              u"0");
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TAF227")), entries);
    EXPECT_EQ(value(QStringLiteral("SELECT CfgValue FROM TAS114 WHERE CfgNo = 'CommMenu'")), u"it's on");
    EXPECT_EQ(value(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = '1菜单'")), u"G7") << "the product's menu now";
}

TEST_P(MenuSuiteTest, ASuiteThatIsNotThereChangesNothingAndSaysSo)
{
    const QString systems = value(QStringLiteral("SELECT COUNT(*) FROM TAF201"));
    boxes.requests.clear();
    EXPECT_FALSE(ApplyMenuSuite(*dm, QStringLiteral("99"), QStringLiteral("旗舰版"), 2));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, u"导入失败：\r\n版本“旗舰版”不存在。");
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TAF201")), systems);
}

TEST_P(MenuSuiteTest, TheHintDialogAsksAndKeepsWhetherTheSwitchIsOfferedAtTheNextLogin)
{
    TLoginHintDlg d;
    d.setDataModule(dm.get());
    QTimer::singleShot(0, &d, [&] { d.BitOK->click(); });
    EXPECT_EQ(d.ShowHint(QStringLiteral("配置"), QString(), QStringLiteral("是否进行配置？")), mrOk);
    EXPECT_EQ(d.Caption(), u"配置");
    EXPECT_EQ(d.HintLabel->text(), u"是否进行配置？") << "without a hint the question stands first";
    EXPECT_TRUE(d.AskLabel->text().isEmpty());
    QTimer::singleShot(0, &d, [&] { d.btnCancel()->click(); });
    EXPECT_EQ(d.ShowHint(QStringLiteral("产品切换"), QStringLiteral("已切换"), QStringLiteral("是否重新登录？")), mrCancel);
    EXPECT_EQ(d.AskLabel->text(), u"是否重新登录？");

    QTest::mouseClick(d.LabelNext, Qt::LeftButton);
    EXPECT_TRUE(d.CheckBoxNext->isChecked());
    EXPECT_EQ(value(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'IFShowSysSTART'")), u"0");
    d.CheckBoxNext->click();
    EXPECT_EQ(value(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'IFShowSysSTART'")), u"1");
    // Hidden, as the main window has it, the box stores nothing.
    d.CheckBoxNext->hide();
    d.LabelNextClick();
    EXPECT_EQ(value(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'IFShowSysSTART'")), u"1");
}

INSTANTIATE_TEST_SUITE_P(SQLite, MenuSuiteTest, ::testing::Values(db::Backend::SQLite), db::testing::backendParamName);

} // namespace
} // namespace orvia::testing

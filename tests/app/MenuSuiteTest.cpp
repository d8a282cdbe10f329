// Menu suites over a seeded account set after a real login: the script of a
// product's configuration, applied back over a changed configuration, and a
// suite that is not there.

#include "LoginFixture.h"
#include "tests/support/LogIn.h"
#include "framework/forms/MenuSuites.h"
#include "framework/forms/TLoginHintDlg.h"
#include "framework/forms/TMenuFormulaDlg.h"
#include "framework/forms/TSetVersionDlg.h"
#include "framework/controls/TGrapicButton.h"
#include "protocol/TextCipher.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace orvia::testing {
namespace {

// The in-memory set has one field per type the script writer must tell apart, and its second row
// turns most of them null, so each literal form can be read off a real field.
TEST(MenuScriptLiteral, TextsAreQuotedNullsBareBytesInHexAndBooleansAsBits)
{
    TDataSet ds;
    ds.CreateField("T", ftString, 20);
    ds.CreateField("N", ftInteger);
    ds.CreateField("B", ftBoolean);
    ds.CreateField("X", ftBlob);
    ds.CreateDataSet();
    // O'Neil has to come out with its quote doubled, and the bytes 00 ff 10 as 0x00FF10, keeping
    // the leading zero byte and writing the digits in upper case.
    ds.AppendRecord({QStringLiteral("O'Neil"), 42, true, QByteArray::fromHex("00ff10")});
    // False stands beside the nulls because the two must stay apart: an unset text gives a bare
    // NULL, while a false boolean gives 0.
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

// Every test here starts with the super user logged in and the product number set to 1 on all
// systems and catalogs. A test that needs another operator opens a new dialog and logs in again.
class MenuSuiteTest : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function. Without this
        // check the statements below would run with no account set behind them.
        if (IsSkipped() || HasFatalFailure()) return;
        // With one product number on every row, the script of product 1 covers the whole table, so
        // later checks can count all rows without filtering by product.
        runSql(QStringLiteral("UPDATE TAF201 SET PrdNo = '1'"));
        runSql(QStringLiteral("UPDATE TAF226 SET PrdNo = '1'"));
        // The doubled quote stores the value it's on. A value with a quote in it shows whether the
        // script builder escapes what it reads.
        runSql(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('CommMenu', 'it''s on')"));
        runSql(QStringLiteral("INSERT INTO TAS082 (CfgProjNo, CfgProjName, StartState) VALUES ('P1', '项目', 1)"));
        newDialog();
        logIn(QStringLiteral("admin"), SuperUserPassword);
        // Joining the shown texts puts the login's own complaint into the failure message.
        ASSERT_EQ(dialog->ModalResult(), mrOk) << shownTexts().join(u" | ").toStdString();
    }
    // Reads one value as text, which is why counts are compared with strings such as u"1".
    QString value(const QString& sql) { return scalarText(acc, sql); }
};

// The test records the configuration, stores its script as a suite, disturbs the tables in several
// ways and applies the suite. The recorded values must then hold again.
TEST_P(MenuSuiteTest, AStoredSuiteBringsTheProductsConfigurationBackWithoutDuplicates)
{
    QString product;
    // The script is the return value, while the product number comes back through the second
    // argument.
    const QString script = BuildMenuScript(dm->DBConn, product);
    EXPECT_EQ(product, u"1") << "the product of the first system";
    EXPECT_TRUE(script.contains(u"更新表(TAS067)脚本"));
    EXPECT_TRUE(script.contains(u"'it''s on'"));
    // These values are read before anything changes, so they describe the same state as the script
    // does.
    const QString systems = value(QStringLiteral("SELECT COUNT(*) FROM TAF201"));
    const QString filed = value(QStringLiteral("SELECT COUNT(*) FROM TAS067"));
    const QString entries = value(QStringLiteral("SELECT COUNT(*) FROM TAF227"));
    const QString name = value(QStringLiteral("SELECT SysName FROM TAF201 WHERE SysNo = '2'"));

    // The script becomes a text literal inside another statement, so each of its quotes is doubled
    // once more: 'it''s on' turns into ''it''''s on''. The replacement works on a copy because it
    // edits in place and the script is constant.
    runSql(QStringLiteral("INSERT INTO TAS081 (MenuSuiteNo, MenuSuiteName, SQLScript, GroupingNo, MenuType, PrdNo) VALUES "
                          "('1', '标准版', %1, 'G7', 2, '1')")
               .arg(QStringLiteral("'") + QString(script).replace(u'\'', QStringLiteral("''")) + u'\''));
    // The configuration changes meanwhile: a system renamed, a filing gone, one twice, a switch gone.
    runSql(QStringLiteral("UPDATE TAF201 SET SysName = '改名' WHERE SysNo = '2'"));
    // One filing goes and another is doubled, so with two or more rows the total stays the same: n
    // - 1 + 1 = n. A row count alone could not tell this state from the original.
    runSql(QStringLiteral("DELETE FROM TAS067 WHERE ID = (SELECT MIN(ID) FROM TAS067)"));
    // The copy leaves ID out of its column list, giving a second row with the same object and
    // system.
    runSql(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) SELECT ObjectNo, SysNo, sn FROM TAS067 WHERE ID = (SELECT MAX(ID) FROM TAS067)"));
    runSql(QStringLiteral("DELETE FROM TAS114 WHERE CfgNo = 'CommMenu'"));
    runSql(QStringLiteral("UPDATE TAS082 SET StartState = 0"));

    // The last message box is printed on failure, and the empty check comes first because last()
    // may not be called on an empty list.
    ASSERT_TRUE(ApplyMenuSuite(*dm, QStringLiteral("1"), QStringLiteral("标准版"), 2)) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_EQ(value(QStringLiteral("SELECT SysName FROM TAF201 WHERE SysNo = '2'")), name);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TAF201")), systems);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TAS067")), filed);
    // Counts the pairs of object and system filed more than once. This catches the doubled filing
    // that the plain count above would let through.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM (SELECT ObjectNo, SysNo FROM TAS067 GROUP BY ObjectNo, SysNo "
                                   "HAVING COUNT(*) > 1) T")),
              u"0");
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TAF227")), entries);
    // After two levels of quoting and one run of the script, the value must be back to a single
    // quote.
    EXPECT_EQ(value(QStringLiteral("SELECT CfgValue FROM TAS114 WHERE CfgNo = 'CommMenu'")), u"it's on");
    // The two counts belong together: the first shows that the project's start state is 1 again,
    // the second that no extra project row was added on the way.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TAS082 WHERE CfgProjNo = 'P1' AND StartState = 1")), u"1");
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TAS082")), u"1");
    // The key is the product number followed by 菜单, here 1菜单, and its value is the GroupingNo of
    // the suite just applied.
    EXPECT_EQ(value(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = '1菜单'")), u"G7") << "the product's menu now";
}

// No suite is stored in this test, so number 99 cannot be found whatever name goes with it.
TEST_P(MenuSuiteTest, ASuiteThatIsNotThereChangesNothingAndSaysSo)
{
    const QString systems = value(QStringLiteral("SELECT COUNT(*) FROM TAF201"));
    // Boxes left from the login are dropped, so the message checked below must come from this
    // call.
    boxes.requests.clear();
    EXPECT_FALSE(ApplyMenuSuite(*dm, QStringLiteral("99"), QStringLiteral("旗舰版"), 2));
    ASSERT_FALSE(boxes.requests.isEmpty());
    // The message names the suite by the name passed in, not by its number.
    EXPECT_EQ(boxes.requests.last().text, u"导入失败：\r\n版本“旗舰版”不存在。");
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TAF201")), systems);
}

TEST_P(MenuSuiteTest, TheHintDialogAsksAndKeepsWhetherTheSwitchIsOfferedAtTheNextLogin)
{
    TLoginHintDlg d;
    d.setDataModule(dm.get());
    // ShowHint blocks until the dialog closes, so the click is queued beforehand and runs inside
    // the dialog's own event loop. Queued after the call, it would never be reached.
    QTimer::singleShot(0, &d, [&] { d.BitOK->click(); });
    EXPECT_EQ(d.ShowHint(QStringLiteral("配置"), QString(), QStringLiteral("是否进行配置？")), mrOk);
    EXPECT_EQ(d.Caption(), u"配置");
    EXPECT_EQ(d.HintLabel->text(), u"是否进行配置？") << "without a hint the question stands first";
    EXPECT_TRUE(d.AskLabel->text().isEmpty());
    QTimer::singleShot(0, &d, [&] { d.btnCancel()->click(); });
    // With a hint given, the question moves to the second label. The call above had no hint, so
    // its question took the first label and left the second empty.
    EXPECT_EQ(d.ShowHint(QStringLiteral("产品切换"), QStringLiteral("已切换"), QStringLiteral("是否重新登录？")), mrCancel);
    EXPECT_EQ(d.AskLabel->text(), u"是否重新登录？");

    // Clicking the label acts on the check box as well. The stored value is the reverse of the
    // tick: checked writes 0, so the switch is not offered again, and unchecked writes 1.
    QTest::mouseClick(d.LabelNext, Qt::LeftButton);
    EXPECT_TRUE(d.CheckBoxNext->isChecked());
    EXPECT_EQ(value(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'IFShowSysSTART'")), u"0");
    d.CheckBoxNext->click();
    EXPECT_EQ(value(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'IFShowSysSTART'")), u"1");
    // Hidden, as the main window has it, the box stores nothing.
    d.CheckBoxNext->hide();
    // The same click on a visible box stored 0 above, so a value still at 1 shows that nothing was
    // written.
    d.LabelNextClick();
    EXPECT_EQ(value(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'IFShowSysSTART'")), u"1");
}

// The check reports a refusal by throwing. The accepted script covers several statements in one
// text, a subquery on a menu table, bracketed column names and an IF EXISTS with both branches.
TEST(CheckMenuScript, OnlyTheMenuConfigurationTablesMayBeTouched)
{
    EXPECT_NO_THROW(CheckMenuScript(QStringLiteral(
        " DELETE FROM TAS067 WHERE SysNo IN (SELECT SysNo FROM TAF201 WHERE PrdNo = '1') "
        " IF EXISTS (SELECT * FROM TAF226 WHERE [CatalogNo] = '3') UPDATE TAF226 SET [CatalogName] = 'x' WHERE [CatalogNo] = '3' "
        "ELSE INSERT INTO TAF226 ([CatalogNo],[CatalogName]) VALUES ('3','x')")));
    // A permitted first table is not enough. The first script adds a second statement on another
    // table, the third reads its rows from elsewhere, and the last calls a function inside a
    // condition on TAF201.
    const char* const refused[] = {
        " DELETE FROM TAS067  DELETE FROM TCB001 ",
        " UPDATE TAS030 SET StopUseState = (SELECT COUNT(*) FROM TAQ005) ",
        " INSERT INTO TAS114 (CfgNo, CfgValue) SELECT HandlerNo, Verifier FROM TAQ005_Verifier ",
        " DELETE FROM TAF201 WHERE SysNo = dbo.GetSubPath('1') ",
    };
    for (const char* script : refused)
        EXPECT_THROW(CheckMenuScript(QString::fromLatin1(script)), Exception) << script;
}

// The dialog is driven through four refusals, then a first save, then a save under the same name
// answered with Cancel and with OK.
TEST_P(MenuSuiteTest, TheSaveDialogChecksItsBoxesNumbersANewSuiteAndAsksBeforeOverwritingOne)
{
    // The number x is there to be passed over when the next number is worked out: 7 is the largest
    // numeric one, so the new suite gets 8. The two grouping codes fill the combo box with two
    // entries.
    runSql(QStringLiteral("INSERT INTO TAS081 (MenuSuiteNo, MenuSuiteName, MenuType, GroupingNo) VALUES ('7', '旧版', 2, 'G1'), "
                          "('x', '杂项', 1, 'G2')"));
    TMenuFormulaDlg dialog(nullptr, QString());
    dialog.setDataModule(dm.get());
    dialog.show();
    EXPECT_EQ(dialog.CfgMan->text(), dm->LoginInfo.HandlerNm);
    EXPECT_EQ(dialog.wwDBComboBox1->count(), 2);
    // Each box in turn.
    const struct {
        // Each row breaks one rule and satisfies the others, so the message shows which check
        // refused. Blanks stand for empty entries, which means that spaces alone do not count as
        // input.
        const char* name;
        bool typed;
        const char* grouping;
        const char* descr;
        const char* refusal;
    } refusals[] = {{"  ", true, "G3", "d", "请输入（选择）菜单名称。"},
                    {"新版", false, "G3", "d", "请选择菜单类型。"},
                    {"新版", true, " ", "d", "请输入（选择）菜单分组编码。"},
                    {"新版", true, "G3", " ", "请输入菜单描述。"}};
    for (const auto& r : refusals) {
        dialog.cbxName->setEditText(QString::fromUtf8(r.name));
        // Qt will not uncheck the checked button of an auto-exclusive set. Taking TypeAll out of
        // the set lets both types be cleared, as the row without a type needs.
        dialog.TypeAll->setAutoExclusive(false);
        dialog.TypeAll->setChecked(false);
        dialog.TypeFactory->setChecked(r.typed);
        dialog.wwDBComboBox1->setEditText(QString::fromUtf8(r.grouping));
        dialog.Descr->setPlainText(QString::fromUtf8(r.descr));
        // Clearing on each pass stops an earlier refusal from passing as the current one.
        boxes.requests.clear();
        dialog.BtnOKClick();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(r.refusal));
    }
    // Still the two rows inserted at the start, so no refused attempt wrote anything.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TAS081")), u"2");

    dialog.cbxName->setEditText(QStringLiteral("新版"));
    dialog.TypeFactory->setChecked(true);
    dialog.wwDBComboBox1->setEditText(QStringLiteral("G3"));
    dialog.Descr->setPlainText(QStringLiteral("第一次"));
    dialog.BtnOKClick();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(value(QStringLiteral("SELECT MenuSuiteNo FROM TAS081 WHERE MenuSuiteName = '新版'")), u"8") << "after the largest number";
    EXPECT_EQ(value(QStringLiteral("SELECT PrdNo FROM TAS081 WHERE MenuSuiteName = '新版'")), u"1");
    // Choosing TypeFactory is stored as menu type 2, the same value ApplyMenuSuite is called with
    // in the tests above.
    EXPECT_EQ(value(QStringLiteral("SELECT MenuType FROM TAS081 WHERE MenuSuiteName = '新版'")), u"2");
    EXPECT_TRUE(value(QStringLiteral("SELECT SQLScript FROM TAS081 WHERE MenuSuiteName = '新版'")).contains(u"更新表(TAS067)脚本"));

    // The same name again: Cancel keeps the stored suite as it was.
    TMenuFormulaDlg again(nullptr, QString());
    again.setDataModule(dm.get());
    // The name is entered before the dialog is shown, and the stored description and type must
    // then appear.
    again.cbxName->setEditText(QStringLiteral("新版"));
    again.show();
    EXPECT_EQ(again.Descr->toPlainText(), u"第一次") << "the stored suite's description is shown";
    EXPECT_TRUE(again.TypeFactory->isChecked());
    again.Descr->setPlainText(QStringLiteral("第二次"));
    boxes.requests.clear();
    // Queued answers replace the user's reply to the box. After Cancel the dialog can still be
    // used, so the same object saves again below.
    boxes.answers = {IDCANCEL};
    again.BtnOKClick();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, u"“新版”菜单套板已经存在，是否覆盖？");
    EXPECT_EQ(value(QStringLiteral("SELECT Descr FROM TAS081 WHERE MenuSuiteName = '新版'")), u"第一次");
    boxes.answers = {IDOK};
    again.BtnOKClick();
    EXPECT_EQ(value(QStringLiteral("SELECT Descr FROM TAS081 WHERE MenuSuiteName = '新版'")), u"第二次");
    // Overwriting must change the existing row: a second row of the same name would make this 2.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TAS081 WHERE MenuSuiteName = '新版'")), u"1");
}

// The export is read as raw bytes, then imported over a changed configuration. A second file,
// enciphered the same way, carries a script that must be refused.
TEST_P(MenuSuiteTest, AnExportedScriptIsEncipheredAndImportsBackButAForeignScriptRunsNothing)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("menu.xml"));
    TMenuFormulaDlg dialog(nullptr, QStringLiteral("1"));
    dialog.setDataModule(dm.get());
    dialog.ExportScriptTo(file);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // A table name the script is known to contain serves as the probe for readable text.
    EXPECT_FALSE(bytes.contains("TAS067")) << "the file holds no plain script";
    const QString name = value(QStringLiteral("SELECT SysName FROM TAF201 WHERE SysNo = '2'"));
    // Both changes come after the export, so the import has a renamed system to restore and a
    // start list to rebuild.
    runSql(QStringLiteral("UPDATE TAF201 SET SysName = '改名' WHERE SysNo = '2'"));
    runSql(QStringLiteral("UPDATE TAQ005 SET HandleStart1SysAggre = '2'"));

    boxes.requests.clear();
    ASSERT_TRUE(dialog.ImportScriptFrom(file)) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_EQ(boxes.requests.last().text, u"系统配置导入成功！");
    EXPECT_EQ(value(QStringLiteral("SELECT SysName FROM TAF201 WHERE SysNo = '2'")), name);
    // A top-level system may have a null or an empty parent, so both are counted. The start list
    // is separated by commas and must have as many parts as there are such systems.
    const QString topLevel = value(QStringLiteral("SELECT COUNT(*) FROM TAF201 WHERE ParentSysNo IS NULL OR ParentSysNo = ''"));
    EXPECT_EQ(QString::number(value(QStringLiteral("SELECT HandleStart1SysAggre FROM TAQ005 WHERE LoginID = 2")).split(u',').size()),
              topLevel)
        << "every operator starts with all top-level systems";

    // A file whose script reaches beyond the menu tables changes nothing.
    const QString staff = value(QStringLiteral("SELECT COUNT(*) FROM TAF074"));
    QFile foreign(folder.filePath(QStringLiteral("foreign.xml")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    // The text is enciphered properly, so the refusal depends on the script it holds. The first
    // statement touches a permitted table: if statements ran before the whole script was checked,
    // the system name would already be changed.
    foreign.write(EncryptSoapText(QStringLiteral(" UPDATE TAF201 SET SysName = '坏' DELETE FROM TAF074 ")).toLatin1());
    // Closing flushes the buffered bytes to disk before the import opens the file by name.
    foreign.close();
    EXPECT_FALSE(dialog.ImportScriptFrom(foreign.fileName()));
    EXPECT_EQ(boxes.requests.last().text, u"文件格式不正确！");
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TAF074")), staff);
    EXPECT_EQ(value(QStringLiteral("SELECT SysName FROM TAF201 WHERE SysNo = '2'")), name);
}

// Eleven suites in two classes are set up with the third one in use. A product click is then
// cancelled, repeated and confirmed.
TEST_P(MenuSuiteTest, TheProductSwitchShowsClassesOfButtonsAndTheSuperUsersConfirmedClickAppliesTheSuite)
{
    QString product;
    const QString script = BuildMenuScript(dm->DBConn, product);
    const QString quotedScript = QStringLiteral("'") + QString(script).replace(u'\'', QStringLiteral("''")) + u'\'';
    // ListSn runs against the class numbers: B has 1 and A has 2, so B must come first among the
    // tabs.
    runSql(QStringLiteral("INSERT INTO TAS121 (ClsNo, ClsName, Exp, ListSn) VALUES ('A', '工业版', '制造企业', 2), ('B', '商贸版', '', 1)"));
    // The grouping number is padded to two digits, so suite 3 gets G03 and suite 10 gets G10.
    for (int i = 1; i <= 10; ++i)
        runSql(QStringLiteral("INSERT INTO TAS081 (MenuSuiteNo, MenuSuiteName, SQLScript, Descr, GroupingNo, MenuType, PrdNo, PrdClsNo) "
                              "VALUES ('%1', '产品%1', %2, '说明%1', 'G%3', 2, '1', 'A')")
                   .arg(i)
                   .arg(quotedScript)
                   .arg(i, 2, 10, QLatin1Char('0')));
    runSql(QStringLiteral("INSERT INTO TAS081 (MenuSuiteNo, MenuSuiteName, SQLScript, GroupingNo, MenuType, PrdNo, PrdClsNo) "
                          "VALUES ('11', '商贸', %1, 'G11', 2, '1', 'B')")
               .arg(quotedScript));
    // This entry marks G03 as the product's present suite, which is why 产品3 is shown and selected
    // when the dialog opens.
    runSql(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('1菜单', 'G03')"));
    // The number carries its own SQL quotes inside the string.
    dm->ProductNoList = QStringLiteral("'1'");
    runSql(QStringLiteral("UPDATE TAF201 SET SysName = '改名' WHERE SysNo = '2'"));
    runSql(QStringLiteral("UPDATE TAQ005 SET HandleStart1SysAggre = '2'"));

    TSetVersionDlg dialog(*dm);
    dialog.show();
    EXPECT_EQ(dialog.wwDBComboDlg2->text(), u"产品3") << "the suite the product uses";
    EXPECT_EQ(dialog.CurrentProducts(), u"产品3");
    int switched = 0;
    dialog.OnSwitched = [&](TSetVersionDlg&) { ++switched; };

    // The first run: a confirmation answered Cancel unselects, the window stays; then OK.
    boxes.requests.clear();
    // One answer for each of the two clicks below, taken in order.
    boxes.answers = {IDCANCEL, IDOK};
    // The product window runs its own event loop inside BtnactSetMenuClick, so these steps are
    // queued first and run while it is open.
    QTimer::singleShot(0, &dialog, [&] {
        ASSERT_EQ(dialog.TabControlReg->count(), 2);
        EXPECT_EQ(dialog.TabControlReg->tabText(0), u"商贸版") << "classes by their order";
        EXPECT_EQ(dialog.TabControlReg->currentIndex(), 1) << "the page of the suite in use";
        EXPECT_EQ(dialog.SpeedButton1->text(), u"工业版说明");
        TGrapicButton* third = nullptr;
        TGrapicButton* tenth = nullptr;
        for (TGrapicButton* b : dialog.ProductButtons()) {
            if (b->Text() == u"产品3") third = b;
            if (b->Text() == u"产品10") tenth = b;
        }
        // Both pointers are checked before use, since a button whose text was not found stays
        // null.
        ASSERT_TRUE(third && tenth);
        EXPECT_TRUE(third->Selected());
        EXPECT_EQ(tenth->pos(), QPoint(270, 18)) << "ten buttons start a second column";
        dialog.ProductClick(tenth);
        // After Cancel the button is no longer selected and the window is still visible, so the
        // same button can be clicked again.
        EXPECT_FALSE(tenth->Selected());
        EXPECT_TRUE(dialog.ProductWindow()->isVisible());
        dialog.ProductClick(tenth);
    });
    dialog.BtnactSetMenuClick();
    // Two clicks give two questions, while the callback count below stays at 1 because the
    // cancelled click switched nothing.
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_EQ(boxes.requests[0].text, u"确定将产品切换为“产品10”吗？");
    EXPECT_TRUE(dialog.SwitchDone);
    EXPECT_EQ(switched, 1);
    EXPECT_EQ(dialog.wwDBComboDlg2->text(), u"产品10");
    EXPECT_EQ(value(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = '1菜单'")), u"G10");
    EXPECT_NE(value(QStringLiteral("SELECT SysName FROM TAF201 WHERE SysNo = '2'")), u"改名");
    // The start list was set to 2 before the switch, so any other value shows that applying the
    // suite rebuilt it.
    EXPECT_NE(value(QStringLiteral("SELECT HandleStart1SysAggre FROM TAQ005 WHERE LoginID = 2")), u"2");
}

// The stored script would empty TAS114 if it ran, so the CommMenu row from SetUp tells whether the
// click had any effect.
TEST_P(MenuSuiteTest, AnOrdinaryOperatorsClickOnAProductChangesNothing)
{
    runSql(QStringLiteral("INSERT INTO TAS081 (MenuSuiteNo, MenuSuiteName, SQLScript, GroupingNo, MenuType, PrdNo, PrdClsNo) "
                          "VALUES ('1', '产品1', ' DELETE FROM TAS114 ', 'G1', 2, '1', 'A')"));
    runSql(QStringLiteral("INSERT INTO TAS121 (ClsNo, ClsName, ListSn) VALUES ('A', '工业版', 1)"));
    // A second login on a new dialog replaces the super user's session with that of an ordinary
    // operator.
    newDialog();
    logIn(QStringLiteral("caigou"), seededPassword(2));
    ASSERT_EQ(dialog->ModalResult(), mrOk);
    TSetVersionDlg versions(*dm);
    versions.show();
    boxes.requests.clear();
    QTimer::singleShot(0, &versions, [&] {
        ASSERT_EQ(versions.ProductButtons().size(), 1);
        versions.ProductClick(versions.ProductButtons().first());
        EXPECT_TRUE(versions.ProductWindow()->isVisible());
        // The click leaves the window open for this operator, so the test closes it to let
        // BtnactSetMenuClick return.
        versions.ProductWindow()->close();
    });
    versions.BtnactSetMenuClick();
    // Neither a confirmation nor a refusal appears.
    EXPECT_TRUE(boxes.requests.isEmpty());
    EXPECT_FALSE(versions.SwitchDone);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TAS114 WHERE CfgNo = 'CommMenu'")), u"1");
}

// Parameterised tests run only once they are instantiated, here with SQLite as the single backend.
INSTANTIATE_TEST_SUITE_P(SQLite, MenuSuiteTest, ::testing::Values(db::Backend::SQLite), db::testing::backendParamName);

} // namespace
} // namespace orvia::testing

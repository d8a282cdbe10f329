// The configuration windows over a real account set, driven as the
// administrator would: a form loses the pages, controls and grid fields the
// product switches off (a hidden current page hands over to the last visible
// one); the start/stop window starts and stops systems, functions and switches
// through the server and asks for a new login; the single bill-kind window
// shows and saves a kind's settings; the operation log is searched by day and
// paged in ID order. Pictures of the two windows.
#include "tests/forms/FormsFixture.h"
#include "tests/support/FieldControlRows.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/forms/TProductFunctionConfig.h"
#include "framework/forms/TvqStandardForm.h"
#include "modules/system/config/TBaseDataInitForm.h"
#include "modules/system/config/BillKindSettingsCall.h"
#include "modules/system/config/TBillKindSettingsDlg.h"
#include "modules/system/config/TTAS030_01FrmEX.h"
#include "modules/system/config/TControlTypeDlg.h"
#include "modules/system/config/TDataDictionaryForm.h"
#include "modules/system/config/TFunConfigForm.h"
#include "modules/system/config/TInAdvanceDataFrm.h"
#include "modules/system/config/TObjectStartStopPage.h"
#include "modules/system/config/PictureMenuPage.h"
#include "modules/system/config/ProductSystemTree.h"
#include "framework/forms/TSetVersionDlg.h"
#include "modules/system/config/TObjectFunFrm.h"
#include "modules/system/config/RowHint.h"
#include "modules/system/SystemModule.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "modules/system/config/TObjectFun_TotalDlg.h"
#include "modules/system/config/TBillFunConfigFrm.h"
#include "modules/system/config/TSetReportLevelDlg.h"
#include "platform/ui/Edits.h"
#include "modules/system/config/TSetIndividuationFrm.h"
#include "modules/system/config/TSetObjUseDlgEx.h"
#include "modules/system/config/TSetSysStartStopDlgEx.h"
#include "modules/system/config/TTAS030_01_TotalFrm.h"
#include "modules/system/config/TTAS060Form.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "database/schema/SchemaInstaller.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/grid/DataSetGridModel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::system;
using namespace orvia::testing;

namespace {

// Seeds one small product and gives the tests short readers for what a window lists. It relies on
// the bases for dm, boxes, direct() and scalar(). Seeds are plain inserts, so a test adds its own
// rows before it prepares the window that should show them.
class ConfigWindowsTest : public ProgramPath<FormsTest> {
protected:
    // Makes P1 the product at hand. Rows seeded for P2 or P9 in the tests therefore stand for
    // other products and must have no effect.
    void SetUp() override
    {
        FormsTest::SetUp();
        // A skip or fatal failure inside the base only leaves the base's function. Without this
        // check the lines below would use a data module that may not have been made.
        if (IsSkipped() || HasFatalFailure()) return;
        // The product number carries its quotes, since the list is written as SQL text for several
        // products.
        dm->ProductNoList = QStringLiteral("'P1'");
        dm->MenuProductName = QStringLiteral("标准版");
    }
    // The common stock of most tests: systems S1 and S2 with S21 below S2, the bill kind TK9 as
    // object 9201 in S1, two functions of that object and two global switches. Many expected lists
    // follow from these rows, so a row added here changes them.
    void systems()
    {
        // S1 and S2 are in use, S21 is stopped, which gives the tests a stopped system with a
        // running parent.
        direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, ParentSysNo, NoPath, PrdNo, StopUseState, IfDisplayInMenu, "
                              "ListSn) VALUES ('S1', '采购管理', '', '/S1/', 'P1', 1, 1, 1), ('S2', '销售管理', '', '/S2/', "
                              "'P1', 1, 1, 2), ('S21', '销售报价', 'S2', '/S2/S21/', 'P1', 0, 1, 1)"));
        direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo, StopUseState, IfDisplayInMenu, IfNeedIdntNo, "
                              "IfNeedCustomProc, UserIdntNo, NowBNPType, TableName) VALUES ('TK9', '采购订单', 9201, 1, 1, 1, 1, "
                              "'CG', 3, 'TK9Bill')"));
        direct(QStringLiteral("CREATE TABLE TK9Bill (ID INTEGER PRIMARY KEY, BlKindNo VARCHAR(30), BlNo VARCHAR(30), "
                              "BlProcStateNo VARCHAR(10))"));
        // Of the three TK9 bills the one in state END is finished, and the fourth bill is of
        // another kind. The count of unfinished TK9 bills is therefore 2.
        direct(QStringLiteral("INSERT INTO TK9Bill (ID, BlKindNo, BlNo, BlProcStateNo) VALUES (1, 'TK9', '1', 'STA'), "
                              "(2, 'TK9', '2', 'INS'), (3, 'TK9', '3', 'END'), (4, 'TK8', '4', 'STA')"));
        // Places the object in a system; its functions are then listed under S1.
        direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (9201, 'S1', 1)"));
        // Function 50 is started, has two control modes and stands at mode 1, counted from 0.
        // Function 51 is stopped and has no modes. The pair covers both states of the buttons that
        // depend on them.
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, FunctionDescr, ObjectNo, StopUseState, UserIfStart, "
                              "OutStartState, IfUserCfg, FunctionType, ContlTypeProjList, StartType) VALUES ('50', '采购价格控制', "
                              "'控制采购单价不超过最高价', 9201, 1, 1, 1, 1, '0', '提示|禁止', 1), ('51', '采购订单审批', '', "
                              "9201, 1, 0, 1, 1, '0', '', 0)"));
        // Two global switches, both on. The second is the one for repeated login, whose states are
        // shown in words of their own.
        direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgName, CfgValue, StopUseState, OutStartState, IfUserCfg, CfgType, "
                              "Exp) VALUES ('IFSTARTAttach', '附件', '1', 1, 1, 1, 1, '单据附件'), ('TAS069', '重复登录', '1', "
                              "1, 1, 1, 0, '')"));
    }
    // Hands over the data module and prepares the view without showing the window. The tests call
    // its methods directly and show it only where closing or layout matters.
    std::unique_ptr<TSetObjUseDlgEx> startStopWindow()
    {
        auto w = std::make_unique<TSetObjUseDlgEx>();
        w->setDataModule(dm.get());
        w->PrepareView();
        return w;
    }
    // Gives the rows as name=state in the order listed and goes back to the first row. The window
    // acts on the current row, so what follows a call starts from a known place.
    QString listed(TSetObjUseDlgEx& w)
    {
        QStringList names;
        for (w.List().First(); !w.List().Eof(); w.List().Next())
            names << w.List().FieldByName(QStringLiteral("Name")).AsString() + u'=' +
                         w.List().FieldByName(QStringLiteral("StopStateNm")).AsString();
        w.List().First();
        return names.join(u',');
    }
    int number(const QString& sqlText) { return scalar(sqlText).toInt(); }
    // A bill kind of system S1 (object = 9300 + n) with numbering and a custom process.
    void kind(int n, const char* name, const char* prefix = "", int mode = 2, const char* sys = "S1")
    {
        // A negative mode is stored as NULL, which stands for a kind whose numbering was never
        // set. The name goes into the SQL text as it is, so it must not contain a quote.
        direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo, StopUseState, IfDisplayInMenu, IfNeedIdntNo, "
                              "IfNeedCustomProc, UserIdntNo, NowBNPType) VALUES ('K%1', '%2', %3, 1, 1, 1, 1, '%4', %5)")
                   .arg(n)
                   .arg(QString::fromUtf8(name))
                   .arg(9300 + n)
                   .arg(QString::fromLatin1(prefix))
                   .arg(mode < 0 ? QStringLiteral("NULL") : QString::number(mode)));
        // Files the kind under its system with n as the position; without this row it would belong
        // to no system.
        direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (%1, '%2', %3)").arg(9300 + n).arg(QString::fromLatin1(sys)).arg(n));
    }
    // Reads one column of the dialog's rows in their order and returns to the first row. A caller
    // that edits a certain kind uses locate() next.
    QString rows(TBillKindSettingsDlg& d, const char* field)
    {
        QStringList out;
        for (d.Table().First(); !d.Table().Eof(); d.Table().Next())
            out << d.Table().FieldByName(QString::fromLatin1(field)).AsString();
        d.Table().First();
        return out.join(u',');
    }
    bool locate(TBillKindSettingsDlg& d, const char* kind)
    {
        return d.Table().Locate(QStringLiteral("BlKindNo"), {Variant(QString::fromLatin1(kind))});
    }
};

// The switch-offs take effect while the form is shown, so the configuration is set, the form shown
// and the configuration taken back, in that order.
TEST_P(ConfigWindowsTest, AFormLosesWhatTheProductSwitchesOff)
{
    // The second row belongs to P2. It names a page of the same form, which shows that the product
    // is part of the match.
    direct(QStringLiteral("INSERT INTO TAS180 (PrdNo, FormsNo, PagesNo) VALUES ('P1', 'TvqRootForm', 'tabTwo'), "
                          "('P2', 'TvqRootForm', 'tabThree')"));
    // The first name is written in capitals and the control is called edtHide, so names are
    // compared without regard to case. Type 1 hides a control and type 2 disables it.
    direct(QStringLiteral("INSERT INTO TAS182 (PrdNo, FormsNo, ComponentNo, ContlType) VALUES ('P1', 'TvqRootForm', 'EDTHIDE', '1'), "
                          "('P1', 'TvqRootForm', 'edtLock', '2')"));
    // The configuration is not part of the form but set for the program, so it has to be set
    // before the form is shown and removed afterwards, or later tests would run under it.
    SetFunctionConfig(std::make_shared<TProductFunctionConfig>());
    TvqRootForm form;
    form.setDataModule(dm.get());
    auto* tabs = new QTabWidget(&form);
    for (const char* name : {"tabOne", "tabTwo", "tabThree", "tabFour"}) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(name));
        tabs->addTab(page, QString::fromLatin1(name));
    }
    // The fourth page is hidden from the start. When the current second page is switched off, the
    // last one still visible is the third, index 2, and not the last in the row.
    tabs->setTabVisible(3, false);
    tabs->setCurrentIndex(1);
    auto* hide = new QLineEdit(&form);
    hide->setObjectName(QStringLiteral("edtHide"));
    auto* lock = new QLineEdit(&form);
    lock->setObjectName(QStringLiteral("edtLock"));
    form.ShowAsWindow();
    SetFunctionConfig(nullptr);
    EXPECT_FALSE(tabs->isTabVisible(1));
    EXPECT_TRUE(tabs->isTabVisible(2)) << "another product's page stays";
    EXPECT_EQ(tabs->currentIndex(), 2) << "the last visible page becomes current";
    EXPECT_TRUE(hide->isHidden());
    // Type 2 must leave the control in sight and only take away its use.
    EXPECT_FALSE(lock->isHidden());
    EXPECT_FALSE(lock->isEnabled());
}

// Two sources hide an action here: an operation switched off for the product and object, and a
// rule over other objects that does not hold.
TEST_P(ConfigWindowsTest, AStandardFormHidesTheOperationsSwitchedOffForTheProductAndThoseWhoseRuleFails)
{
    systems(); // object 9201 in use for P1; 9202 is no object
    // One operation may name several actions, divided by commas and in any case. actCarry does not
    // exist on this form and is passed over.
    direct(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName, ButtonMark) VALUES ('9390', '结转', 'actCarry,ACTOFF'), "
                          "('9391', '清理', 'actPlain')"));
    // Only the first row fits both P1 and object 9201. The other two miss the object or the
    // product, so actPlain has to stay.
    direct(QStringLiteral("INSERT INTO TAS179 (PrdNo, ObjectNo, HandleNo, StopUseType) VALUES ('P1', 9201, '9390', 2), "
                          "('P1', 9202, '9391', 2), ('P2', 9201, '9391', 2)"));
    // The first rule names 9201 and 9202 and fails, since 9202 is no object; the second names just
    // 9201 and holds. The third belongs to an action the form does not have, which must do no
    // harm.
    direct(QStringLiteral("INSERT INTO TAS087 (ObjectNo, HandleName, MutexDependConnects, DependObjectNo) VALUES "
                          "(9201, 'actRuleFails', 2, '9201,9202'), (9201, 'actRuleHolds', 1, '9201'), "
                          "(9201, 'actMissing', 2, '9202')"));
    SetFunctionConfig(std::make_shared<TProductFunctionConfig>());
    TvqStandardForm form;
    form.setDataModule(dm.get());
    // Both sources look up rows by this number, so it is set before the form is shown.
    form.ObjectNo = 9201;
    auto* list = new TActionList(&form, QStringLiteral("ActionList1"));
    // actOf is the beginning of the switched-off ACTOFF. It stays visible only if names are
    // compared whole and not as parts of the list.
    for (const char* name : {"actOff", "actOf", "actRuleFails", "actRuleHolds", "actPlain"})
        list->addAction(QString::fromLatin1(name), QString::fromLatin1(name));
    form.ShowAsWindow();
    SetFunctionConfig(nullptr);
    const struct {
        const char* action;
        bool visible;
    } expected[] = {{"actOff", false}, {"actOf", true}, {"actRuleFails", false}, {"actRuleHolds", true}, {"actPlain", true}};
    for (const auto& e : expected)
        EXPECT_EQ(list->findAction(QString::fromLatin1(e.action))->isVisible(), e.visible) << e.action;
}

// Works in three steps: the query for field controls hidden by their functions, the list for a
// report form with the fields of its objects added, and the effect of the product's field switches
// on a grid.
TEST_P(ConfigWindowsTest, AReportHidesTheConditionsOfSwitchedOffFieldControlsAndTheFieldsOfItsObjects)
{
    // The shared seeding gets the way to run SQL as a function, so the same rows can be used by
    // other fixtures.
    seedFieldControls([this](const QString& text) { direct(text); });
    // Gathers the first field of a query as a set, because the order of the keys is not part of
    // the rule.
    auto keys = [this](const QString& text) {
        QSet<QString> out;
        auto rows = bills::openRows(dm->DBConn, text);
        for (rows->First(); !rows->Eof(); rows->Next()) out.insert(rows->Fields(0).AsString().trimmed());
        return out;
    };
    // Now: FG has a started function beside its stopped one, so it stays.
    EXPECT_EQ(keys(BuildHiddenFieldControlQuery()), (QSet<QString>{"FA", "FC", "FD", "FF"}));

    // Grid fields of objects: hidden while none of their objects is enabled
    // (state 0), or while one is (state above 0).
    direct(QStringLiteral("INSERT INTO TAS140 (ObjectNo, FormsNo, GridNo, FieldNo, FieldChsName, StopUseState) VALUES "
                          "(5001, 'TRpt', 'grd', 'Qty', '数量', 0), (5001, 'TRpt', 'grd', 'Price', '单价', 1), "
                          "(5002, 'TRpt', 'grd', 'Cost', '成本', 0), (5002, 'TOther', 'grd', 'Other', '其他', 0)"));
    const struct {
        // With 5001 enabled, Qty is shown while Price goes, and Cost goes since 5002 is not
        // enabled. With nothing enabled it is Qty and Cost that go. The four keys starting with C
        // come from the seeded controls and do not depend on the list.
        const char* enabled;
        QSet<QString> hidden;
    } cases[] = {
        {"'5001'", {"CA", "CC", "CD", "CF", "Price", "Cost"}},
        {"", {"CA", "CC", "CD", "CF", "Qty", "Cost"}},
        {"'5001','5002'", {"CA", "CC", "CD", "CF", "Price"}},
        {"'5002') OR (1=1", {"CA", "CC", "CD", "CF", "Qty"}}, // only the quoted numbers are objects
    };
    for (const auto& c : cases) {
        auto rows = OpenReportHiddenControls(QStringLiteral("TRpt"), dm->DBConn, QString::fromLatin1(c.enabled));
        QSet<QString> hidden;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            hidden.insert(rows->FieldByName(QStringLiteral("ComponentNo")).AsString().trimmed());
            // Type 1 stands for hiding, so a form can treat these rows like its other hidden
            // controls.
            EXPECT_EQ(rows->FieldByName(QStringLiteral("ContlType")).AsInteger(), 1);
        }
        EXPECT_EQ(hidden, c.hidden) << c.enabled;
    }

    // After a query the report's grid loses the fields the product switches off.
    direct(QStringLiteral("INSERT INTO TAS181 (PrdNo, FormsNo, TableNo, FieldNo) VALUES ('P1', 'TvqStandardForm', 'grdReport', "
                          "'Price'), ('P2', 'TvqStandardForm', 'grdReport', 'Qty')"));
    TvqStandardForm report;
    report.setDataModule(dm.get());
    TClientDataSet result;
    for (const char* f : {"Qty", "Price"}) result.FieldDefs().Add(QString::fromLatin1(f), ftInteger);
    // The dataset needs its fields before the grid is bound to it, since the columns looked up
    // below are found by field name.
    result.CreateDataSet();
    auto* grid = new TDBGrid(&report);
    grid->setObjectName(QStringLiteral("grdReport"));
    grid->SetDataSet(&result);
    // Called directly on the report here; no query and no shown window are needed for the switches
    // to act.
    ApplyReportFieldSwitches(report, dm->DBConn);
    EXPECT_TRUE(grid->Columns().FindColumnByField(QStringLiteral("Qty"))->Visible()) << "another product's field stays";
    EXPECT_FALSE(grid->Columns().FindColumnByField(QStringLiteral("Price"))->Visible());
}

// The reverse of switching off: everything starts out hidden or disabled, and the reset must bring
// back exactly what some function governs, whatever the state of that function.
TEST_P(ConfigWindowsTest, ResettingTheFunctionConfigurationShowsAgainWhatTheFunctionsGovern)
{
    // Pages, controls and operations are tied to function 50 in three tables. The operation is
    // found by way of its number, whose ButtonMark names the action.
    direct(QStringLiteral("INSERT INTO TAS116 (FunctionNo, FormsNo, SepPagesNo) VALUES ('50', 'TvqStandardForm', 'tabTwo')"));
    direct(QStringLiteral("INSERT INTO TAS117 (FunctionNo, FormsNo, ComponentNo, ContlType) VALUES "
                          "('50', 'TvqStandardForm', 'EDTHIDE', '1'), ('50', 'TvqStandardForm', 'edtLock', '2')"));
    direct(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName, ButtonMark) VALUES ('9392', '结转', 'actCarry')"));
    direct(QStringLiteral("INSERT INTO TAS119 (FunctionNo, ObjectNo, HandleNo) VALUES ('50', 9201, '9392')"));
    TvqStandardForm form;
    form.setDataModule(dm.get());
    form.ObjectNo = 9201;
    auto* tabs = new QTabWidget(&form);
    for (const char* name : {"tabOne", "tabTwo"}) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(name));
        tabs->addTab(page, QString::fromLatin1(name));
    }
    // Hides the page by hand, as a switched-off function would have left it.
    tabs->setTabVisible(1, false);
    auto* hide = new QLineEdit(&form);
    hide->setObjectName(QStringLiteral("edtHide"));
    hide->hide();
    auto* lock = new QLineEdit(&form);
    lock->setObjectName(QStringLiteral("edtLock"));
    lock->setEnabled(false);
    lock->hide(); // a disabled control is enabled again, not shown
    auto* list = new TActionList(&form, QStringLiteral("ActionList1"));
    // Both actions start hidden. Only actCarry is named by the operation of function 50, so
    // actOther must stay as it is.
    for (const char* name : {"actCarry", "actOther"}) list->addAction(QString::fromLatin1(name), QString::fromLatin1(name))->setVisible(false);
    ResetFunctionConfig(form, dm->DBConn);
    EXPECT_TRUE(tabs->isTabVisible(1));
    // The form is never shown, so isVisible would be false for each control; isHidden tells
    // whether the control itself was hidden.
    EXPECT_FALSE(hide->isHidden());
    EXPECT_TRUE(lock->isEnabled());
    EXPECT_TRUE(lock->isHidden());
    EXPECT_TRUE(list->findAction(QStringLiteral("actCarry"))->isVisible());
    EXPECT_FALSE(list->findAction(QStringLiteral("actOther"))->isVisible());
}

// Follows one window through its work: listing by node, stopping after a question, starting a
// system, showing the switches and closing with a new login.
TEST_P(ConfigWindowsTest, TheStartStopWindowChangesStatesThroughTheServerAndAsksForANewLogin)
{
    systems();
    auto w = startStopWindow();
    // The node -1 lists the top systems. S21 is missing from its list because it sits below S2.
    w->SelectNode(QStringLiteral("-1"));
    EXPECT_EQ(listed(*w), QStringLiteral("采购管理=启用,销售管理=启用"));
    w->SelectNode(QStringLiteral("S1"));
    EXPECT_EQ(listed(*w), QStringLiteral("采购价格控制=启用,采购订单审批=停用"));
    // listed() has gone back to the first row, which is function 50. Its mode 1 takes the second
    // part of "提示|禁止", counted from 0.
    EXPECT_EQ(w->List().FieldByName(QStringLiteral("ControlType")).AsString(), QStringLiteral("禁止"));
    // A started row offers the stop and, since it has modes, the choice of mode; the start is
    // hidden.
    EXPECT_TRUE(w->BtnSystemStart->isHidden());
    EXPECT_FALSE(w->BtnSystemStop->isHidden());
    EXPECT_FALSE(w->BtnControlType->isHidden());

    // Stopping the function, after the question.
    boxes.answers = {IDCANCEL};
    w->StartStop(false);
    EXPECT_EQ(number(QStringLiteral("SELECT UserIfStart FROM TAS115 WHERE FunctionNo = '50'")), 1);
    boxes.answers = {IDOK};
    w->StartStop(false);
    EXPECT_EQ(number(QStringLiteral("SELECT UserIfStart FROM TAS115 WHERE FunctionNo = '50'")), 0);
    EXPECT_TRUE(w->SysChanged);
    // The change is also noted in the account set under a key that ends in the product number.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'CONTLDATA_P1'")).toString(), QStringLiteral("1"));
    EXPECT_EQ(listed(*w), QStringLiteral("采购价格控制=停用,采购订单审批=停用"));

    // Starting a stopped system starts its ancestors; switches have their own texts.
    w->SelectNode(QStringLiteral("S2"));
    // The current row decides what is started. Without the move to S21 the call would act on the
    // first row of the node.
    ASSERT_TRUE(w->List().Locate(QStringLiteral("SysNo"), Variant(QStringLiteral("S21"))));
    boxes.answers = {IDOK};
    w->StartStop(true);
    EXPECT_EQ(number(QStringLiteral("SELECT StopUseState FROM TAF201 WHERE SysNo = 'S21'")), 1);
    w->SelectNode(QStringLiteral("20000"));
    // The state of the repeated-login switch reads 不可重复 where another one reads 启用: on means that
    // a login may not be repeated.
    EXPECT_EQ(listed(*w), QStringLiteral("附件=启用,重复登录=不可重复"));

    // Closing after a change asks for a new login; No keeps the window.
    int relogins = 0;
    // The callback takes the place of the real new login and counts how often it is asked for.
    w->OnReLogin = [&] { ++relogins; };
    w->ShowAsWindow();
    // Answered No, the window refuses to close and stays visible, and the callback is not run.
    // That is why the count after the second try is 1 and not 2.
    boxes.answers = {IDNO};
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("退出将重新登录系统。\n\r是否退出？"));
    boxes.answers = {IDYES};
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(relogins, 1);
}

// Sub-systems get nodes of their own only inside a top system of at least 15
// rows; a node whose rows all sit deeper lists its whole subtree.
TEST_P(ConfigWindowsTest, TheSystemTreeShowsSubSystemsOnlyInsideLargeSystems)
{
    // S1 and S11 make two rows, so 12 leaves give 14 rows and 13 leaves give 15. The two turns lie
    // on either side of the limit.
    for (const int leaves : {12, 13}) {
        SCOPED_TRACE(leaves);
        // The turns share one database, so the systems of the one before have to go first.
        direct(QStringLiteral("DELETE FROM TAF201"));
        // S3 is not shown in the menu and S9 belongs to another product. Neither may appear in the
        // list or count as a node.
        direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, ParentSysNo, NoPath, PrdNo, StopUseState, IfDisplayInMenu, ListSn) "
                              "VALUES ('S1', '大系统', '', '/S1/', 'P1', 1, 1, 1), ('S11', '子系统', 'S1', '/S1/S11/', 'P1', 1, 1, 1), "
                              "('S2', '小系统', '', '/S2/', 'P1', 1, 1, 2), ('S21', '小子系', 'S2', '/S2/S21/', 'P1', 1, 1, 1), "
                              "('S3', '隐藏系统', '', '/S3/', 'P1', 1, 0, 3), ('S9', '别的产品', '', '/S9/', 'P9', 1, 1, 0)"));
        // The numbers are padded to two digits, so L02 comes before L10 when they are sorted as
        // text as well.
        for (int i = 1; i <= leaves; ++i)
            direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, ParentSysNo, NoPath, PrdNo, StopUseState, IfDisplayInMenu, "
                                  "ListSn) VALUES ('L%1', '叶%1', 'S11', '/S1/S11/L%1/', 'P1', 1, 1, %2)")
                       .arg(i, 2, 10, QLatin1Char('0'))
                       .arg(i));
        // A window builds its tree in PrepareView, so each turn needs a new one to see its rows.
        auto w = startStopWindow();
        EXPECT_EQ(w->NodeCaption(QStringLiteral("-1")), QStringLiteral("系统配置"));
        EXPECT_EQ(w->NodeCaption(QStringLiteral("S1")), QStringLiteral("大系统功能配置"));
        EXPECT_EQ(w->NodeCaption(QStringLiteral("S2")), QStringLiteral("小系统功能配置"));
        EXPECT_EQ(w->NodeCaption(QStringLiteral("S21")), QString()) << "a leaf holds no rows of its own";
        EXPECT_EQ(w->NodeCaption(QStringLiteral("20000")), QString()) << "no global switches";
        // The longest captions have seven Chinese characters. Counted as two each they give 14,
        // and 14 * 5 + 50 = 120.
        EXPECT_EQ(w->TreeWidth(), 14 * 5 + 50);
        w->SelectNode(QStringLiteral("-1"));
        EXPECT_EQ(listed(*w), QStringLiteral("大系统=启用,小系统=启用")) << "neither hidden nor other products' systems";
        w->SelectNode(QStringLiteral("S1"));
        const QString sub = QStringLiteral("子系统=启用");
        // In the large system S1 lists its direct child alone, and the leaves move to a node of
        // their own under S11.
        if (leaves == 13) {
            EXPECT_EQ(w->NodeCaption(QStringLiteral("S11")), QStringLiteral("子系统功能配置"));
            EXPECT_EQ(listed(*w), sub);
            w->SelectNode(QStringLiteral("S11"));
            // These 13 rows are the leaves. The other branch expects 13 as well, but there they
            // are the sub-system and its 12 leaves listed together under S1.
            EXPECT_EQ(w->List().RecordCount(), 13);
            EXPECT_TRUE(listed(*w).startsWith(QStringLiteral("叶01=启用,叶02=启用")));
        } else {
            EXPECT_EQ(w->NodeCaption(QStringLiteral("S11")), QString());
            EXPECT_EQ(w->List().RecordCount(), 13) << "the sub-system and its leaves";
            EXPECT_TRUE(listed(*w).startsWith(sub + QStringLiteral(",叶01=启用")));
        }
    }
}

// One system in the tree: its rows join the global switches under "功能配置";
// in single-system mode that is the first started top system alone.
TEST_P(ConfigWindowsTest, ASingleSystemFoldsIntoTheFunctionNode)
{
    // One top system with two sub-systems, the second of them stopped. Object 9201 sits in S11 and
    // not in S1 itself, so the fold has to reach down the tree.
    direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, ParentSysNo, NoPath, PrdNo, StopUseState, IfDisplayInMenu, ListSn) "
                          "VALUES ('S1', '采购管理', '', '/S1/', 'P1', 1, 1, 1), ('S11', '采购订货', 'S1', '/S1/S11/', 'P1', 1, 1, 1), "
                          "('S12', '采购到货', 'S1', '/S1/S12/', 'P1', 0, 1, 2)"));
    direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo, StopUseState, IfDisplayInMenu) "
                          "VALUES ('TK9', '采购订单', 9201, 1, 1)"));
    direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (9201, 'S11', 1)"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, ObjectNo, StopUseState, UserIfStart, OutStartState, "
                          "IfUserCfg, FunctionType) VALUES ('50', '采购价格控制', 9201, 1, 1, 1, 1, '0')"));
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgName, CfgValue, StopUseState, OutStartState, IfUserCfg, CfgType) "
                          "VALUES ('IFSTARTAttach', '附件', '1', 1, 1, 1, 1)"));
    {
        // The window lives in a block of its own and is gone before the rows change; the next one
        // starts from the changed rows.
        auto w = startStopWindow();
        EXPECT_EQ(w->NodeCaption(QStringLiteral("S1")), QString());
        EXPECT_EQ(w->NodeCaption(QStringLiteral("20000")), QStringLiteral("功能配置"));
        w->SelectNode(QStringLiteral("-1"));
        EXPECT_EQ(listed(*w), QStringLiteral("采购管理=启用"));
        w->SelectNode(QStringLiteral("20000"));
        // The order shows how the lists are joined: the global switch first, then each sub-system
        // directly followed by the functions of its objects.
        EXPECT_EQ(listed(*w), QStringLiteral("附件=启用,采购订货=启用,采购价格控制=启用,采购到货=停用"));
    }
    // Without global switches the system's own node takes the caption.
    direct(QStringLiteral("DELETE FROM TAS114"));
    {
        auto w = startStopWindow();
        EXPECT_EQ(w->NodeCaption(QStringLiteral("S1")), QStringLiteral("功能配置"));
        EXPECT_EQ(w->NodeCaption(QStringLiteral("20000")), QString());
    }
    // Single-system mode keeps the first started top system: S2 goes, S1 folds.
    direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, ParentSysNo, NoPath, PrdNo, StopUseState, IfDisplayInMenu, ListSn) "
                          "VALUES ('S0', '停用系统', '', '/S0/', 'P1', 0, 1, 0), ('S2', '销售管理', '', '/S2/', 'P1', 1, 1, 2), "
                          "('S21', '销售报价', 'S2', '/S2/S21/', 'P1', 1, 1, 1), ('S22', '销售订货', 'S2', '/S2/S22/', 'P1', 1, 1, 2)"));
    auto w = startStopWindow();
    // Taken before the switch is set: without single-system mode S2 has a node, so its absence
    // further down is due to the mode.
    EXPECT_FALSE(w->NodeCaption(QStringLiteral("S2")).isEmpty());
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgName, CfgValue, StopUseState, OutStartState, IfUserCfg, CfgType) "
                          "VALUES ('SingleSys', '单系统', '1', 1, 1, 0, 0)"));
    // The data module keeps the switches in an open dataset. It is closed so that the new row is
    // read when the next window asks for it.
    dm->DataSetTAS114.Close();
    w = startStopWindow();
    EXPECT_EQ(w->NodeCaption(QStringLiteral("S2")), QString());
    EXPECT_EQ(w->NodeCaption(QStringLiteral("S1")), QStringLiteral("功能配置"));
    w->SelectNode(QStringLiteral("-1"));
    EXPECT_EQ(listed(*w), QStringLiteral("采购管理=启用"));
    // Clears the mark on which the new-login question at closing depends.
    w->SysChanged = false;
}

// The menu group may place a function under a system of its choosing; a
// system's row shows its own description.
TEST_P(ConfigWindowsTest, AFunctionPlacedByTheMenuGroupSitsUnderItsSystem)
{
    systems();
    direct(QStringLiteral("UPDATE TAF201 SET SysDescr = '采购业务的全部单据' WHERE SysNo = 'S1'"));
    // The product's menu group is looked up by a key made of the product number and 菜单; here it is
    // G1.
    direct(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('P1菜单', 'G1')"));
    // G1 places function 50 under S2. The row of G9 would move function 51 as well if the group
    // were not compared.
    direct(QStringLiteral("INSERT INTO TAS177 (PrdNo, SysNo, SysFunctionNo) VALUES ('G1', 'S2', '50'), ('G9', 'S2', '51')"));
    auto w = startStopWindow();
    w->SelectNode(QStringLiteral("-1"));
    // The first row, S1, is current after the node is chosen, and the pane shows its text below a
    // heading, indented by four blanks.
    EXPECT_EQ(w->SystemRichEdit->toPlainText(), QStringLiteral("采购管理配置说明:\n    采购业务的全部单据"));
    w->SelectNode(QStringLiteral("S1"));
    EXPECT_EQ(listed(*w), QStringLiteral("采购订单审批=停用")) << "another menu group's placement does not count";
    w->SelectNode(QStringLiteral("S2"));
    // The placed function is listed under S2 together with the sub-system, and no longer under S1
    // although its object still belongs there.
    EXPECT_EQ(listed(*w), QStringLiteral("采购价格控制=启用,销售报价=停用"));
    ASSERT_TRUE(w->List().Locate(QStringLiteral("FunctionNo"), Variant(QStringLiteral("50"))));
    // The row key joins the placing system and the function number: S2 and 50 make S250.
    EXPECT_EQ(w->List().FieldByName(QStringLiteral("Sys_Fun")).AsString(), QStringLiteral("S250"));
    boxes.answers = {IDOK};
    // The function itself is stopped, not its placement, so the state is read from the same table
    // as for a function that was not moved.
    w->StartStop(false);
    EXPECT_EQ(number(QStringLiteral("SELECT UserIfStart FROM TAS115 WHERE FunctionNo = '50'")), 0);
    w->SysChanged = false;
}

// The state column shows stopped states in red; the description pane grows
// with its text beyond four lines.
TEST_P(ConfigWindowsTest, StoppedStatesAreRedAndTheDescriptionGrowsWithItsText)
{
    systems();
    // Function 51 gets five lines while 50 keeps its single one, so both sides of the four-line
    // limit can be tried.
    direct(QStringLiteral("UPDATE TAS115 SET FunctionDescr = '一\n二\n三\n四\n五' WHERE FunctionNo = '51'"));
    auto w = startStopWindow();
    w->ShowAsWindow();
    TColumn* state = w->SystemGridEh->Columns().FindColumnByField(QStringLiteral("StopStateNm"));
    ASSERT_NE(state, nullptr);
    // 可重复 is red like 停用, as it is the off state of its switch. The words are compared as shown,
    // so the "不" in front decides between the two.
    for (const auto& [shown, red] : {std::pair{"停用", true}, {"可重复", true}, {"启用", false}, {"不可重复", false}}) {
        TCellParams p;
        p.column = state;
        p.text = QString::fromUtf8(shown);
        // Calls the grid's colour handler with a cell made by hand, so the colour can be read
        // without painting the window.
        w->SystemGridEh->OnGetCellParams(p);
        EXPECT_EQ(p.textColor == QColor(255, 0, 0), red) << shown;
    }
    w->SelectNode(QStringLiteral("S1"));
    ASSERT_TRUE(w->List().Locate(QStringLiteral("FunctionNo"), Variant(QStringLiteral("50"))));
    // The usual height, which a short text keeps.
    EXPECT_EQ(w->SystemRichEdit->height(), 80);
    ASSERT_TRUE(w->List().Locate(QStringLiteral("FunctionNo"), Variant(QStringLiteral("51"))));
    // The five lines and the heading above them make six, each as high as the font plus 6.
    EXPECT_EQ(w->SystemRichEdit->height(), (w->SystemRichEdit->fontMetrics().height() + 6) * 6);
    w->SysChanged = false;
}

// With ticks set, the buttons follow the ticked rows and not the current one, and a single
// question covers the whole set.
TEST_P(ConfigWindowsTest, TickedRowsAreStartedAndStoppedTogether)
{
    systems();
    auto w = startStopWindow();
    w->SelectNode(QStringLiteral("S1"));
    // 采购价格控制 started, 采购订单审批 stopped: a mix offers both.
    w->IfCheckAll->setChecked(true);
    EXPECT_EQ(w->Select()->SelectedCount(), 2);
    EXPECT_FALSE(w->BtnSystemStop->isHidden());
    // A mix of states shows the stop button and a second start button, while the ordinary start
    // button stays hidden.
    EXPECT_FALSE(w->BtnSystemStartEx->isHidden());
    EXPECT_TRUE(w->BtnSystemStart->isHidden());
    // A control mode belongs to one function, so two ticks take the button away although function
    // 50 has modes.
    EXPECT_TRUE(w->BtnControlType->isHidden());
    boxes.answers = {IDOK};
    // The sum of the two states tells the outcome: 2 when both are started, 0 when both are
    // stopped, 1 if one was left out.
    w->BtnSystemStartEx->click();
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(UserIfStart) FROM TAS115 WHERE FunctionNo IN ('50', '51')")), 2);
    EXPECT_FALSE(w->IfCheckAll->isChecked()) << "the ticks go with the reload";
    // Ticks go by the row key. For a function no menu group has placed, it is the function number
    // twice, so 50 becomes 5050. They are set again because the reload has cleared them.
    w->Select()->Select(Variant(QStringLiteral("5050")));
    w->Select()->Select(Variant(QStringLiteral("5151")));
    EXPECT_TRUE(w->BtnSystemStartEx->isHidden()) << "all started: stop only";
    boxes.answers = {IDOK};
    w->StartStop(false);
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(UserIfStart) FROM TAS115 WHERE FunctionNo IN ('50', '51')")), 0);
    w->SysChanged = false;
}

// The window's buttons follow the login it was told of, while the server goes by the login of the
// connection. The test makes the two differ.
TEST_P(ConfigWindowsTest, AnOrdinaryOperatorOnlySeesAndTheServerRefusesHim)
{
    systems();
    // Logs the connection in as operator 2. The next line tells the window the same, so at first
    // both sides agree.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    auto w = startStopWindow();
    w->SelectNode(QStringLiteral("S1"));
    for (QPushButton* b : {w->BtnSystemStart, w->BtnSystemStop, w->BtnControlType}) EXPECT_TRUE(b->isHidden());
    // Even when the window is tricked into trying, the server refuses.
    dm->LoginInfo.LoginID = 1;
    boxes.answers = {IDOK};
    w->StartStop(false);
    // The state is unchanged and the message names the super user, so the refusal came after the
    // window had let the change through.
    EXPECT_EQ(number(QStringLiteral("SELECT UserIfStart FROM TAS115 WHERE FunctionNo = '50'")), 1);
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("超级用户")));
    EXPECT_FALSE(w->SysChanged);
}

// Stores a mode first through the dialog alone and then from the start/stop window, where the
// ticked row decides for which function the dialog opens.
TEST_P(ConfigWindowsTest, TheControlModeDialogStoresTheChosenMode)
{
    systems();
    TControlTypeDlg dlg;
    dlg.setDataModule(dm.get());
    EXPECT_FALSE(dlg.Load(QStringLiteral("51"))) << "a function without modes shows nothing";
    ASSERT_TRUE(dlg.Load(QStringLiteral("50")));
    // The button ids are the stored modes, counted from 0, so the seeded StartType 1 checks the
    // second button.
    EXPECT_EQ(dlg.ControlState->checkedId(), 1);
    // The caption joins a numbered heading and the part of the function's list at the same
    // position.
    EXPECT_EQ(dlg.ControlState->button(0)->text(), QStringLiteral("方式一:提示"));
    dlg.ControlState->button(0)->setChecked(true);
    EXPECT_TRUE(dlg.SaveControlType());
    EXPECT_EQ(number(QStringLiteral("SELECT StartType FROM TAS115 WHERE FunctionNo = '50'")), 0);

    // From the start/stop window: the one ticked function, not the current row.
    auto w = startStopWindow();
    w->SelectNode(QStringLiteral("S1"));
    // The current row is 51, which has no modes, and the tick is on 50. The dialog can only open
    // if the tick goes before the current row.
    ASSERT_TRUE(w->List().Locate(QStringLiteral("FunctionNo"), Variant(QStringLiteral("51"))));
    w->Select()->Select(Variant(QStringLiteral("5050")));
    bool shown = false;
    // SetControlType waits for its dialog, so the clicks are queued before the call and run while
    // the dialog is open. The flag shows afterwards that they did.
    QTimer::singleShot(0, w.get(), [&] {
        auto* modal = qobject_cast<TControlTypeDlg*>(QApplication::activeModalWidget());
        // A failed assertion here ends the lambda alone. The flag then stays false and the check
        // after the call fails as well.
        ASSERT_NE(modal, nullptr);
        shown = true;
        modal->ControlState->button(1)->setChecked(true);
        modal->BtnOk->click();
    });
    w->SetControlType();
    EXPECT_TRUE(shown);
    EXPECT_EQ(number(QStringLiteral("SELECT StartType FROM TAS115 WHERE FunctionNo = '50'")), 1);
    w->SysChanged = false;
}

// The window edits one bill kind: numbering, audit steps, closing and the print permit. Settings
// from several tables are saved together, so a refused prefix must hold back the rest.
TEST_P(ConfigWindowsTest, TheBillKindWindowShowsAndSavesTheKindsSettings)
{
    systems();
    TTAS030_01_TotalFrm w;
    w.setDataModule(dm.get());
    // A kind that does not exist gives false, and the window is not used further until a known
    // kind has been prepared.
    EXPECT_FALSE(w.Prepare(QStringLiteral("NOKIND"), true));
    ASSERT_TRUE(w.Prepare(QStringLiteral("TK9"), true));
    EXPECT_EQ(w.edtUserIdntNo->text(), QStringLiteral("CG"));
    // The seeded mode 3 stands for prefix, date and a number that runs within the day.
    EXPECT_EQ(w.cmbNowBNPType->currentText(), QStringLiteral("前缀+日期+日连续序号"));
    // The window is not on screen, so the sections are asked whether they would be visible within
    // it.
    EXPECT_FALSE(w.Section("panExamine")->isVisibleTo(&w)) << "the kind is not registered for approval";
    EXPECT_TRUE(w.Section("panAudit")->isVisibleTo(&w));
    EXPECT_EQ(w.labCheckState->text(), QStringLiteral("未启用"));
    // Bills 1 and 2 of TK9 are counted. Bill 3 is finished and bill 4 belongs to TK8.
    EXPECT_EQ(w.Steps().FieldByName(QStringLiteral("UnDealCount")).AsInteger(), 2);
    EXPECT_FALSE(w.edtUserIdntNo->isEnabled());

    w.FlipStep(QStringLiteral("IfNeedAudit2"));
    EXPECT_FALSE(w.Steps().FieldByName(QStringLiteral("IfNeedAudit2")).AsBoolean()) << "view mode changes nothing";
    w.SetEditMode(true);
    // Switching on the second audit also switches on the check and the first audit before it,
    // since a later step cannot stand without the earlier ones.
    w.FlipStep(QStringLiteral("IfNeedAudit2"));
    for (const char* f : {"IfNeedCheck", "IfNeedAudit", "IfNeedAudit2"})
        EXPECT_TRUE(w.Steps().FieldByName(QString::fromLatin1(f)).AsBoolean()) << f;
    // The first entry of this box switches closing on, and the second entry of the next one
    // switches the print permit off, as the stored values below show.
    w.cmbClose->setCurrentIndex(0);
    w.cmbPrint->setCurrentIndex(1);
    // Typed in small letters, the prefix still collides with the stored JD, so prefixes are
    // compared without regard to case.
    w.edtUserIdntNo->setText(QStringLiteral("jd")); // the seeded goods receipts' prefix
    EXPECT_FALSE(w.Save());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("JD"), Qt::CaseInsensitive));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TAS033 WHERE BlKindNo = 'TK9'")), 0) << "a refused save writes nothing";
    // The blanks around the prefix are dropped; the stored value is CD.
    w.edtUserIdntNo->setText(QStringLiteral(" CD "));
    EXPECT_TRUE(w.Save());
    EXPECT_EQ(scalar(QStringLiteral("SELECT UserIdntNo FROM TAS030 WHERE BlKindNo = 'TK9'")).toString(), QStringLiteral("CD"));
    // The second audit and closing give 1 each and the third audit gives 0, so the result is 2
    // only if all three were stored as expected.
    EXPECT_EQ(number(QStringLiteral("SELECT IfNeedAudit2 + IfNeedClose - IfNeedAudit3 FROM TAS033 WHERE BlKindNo = 'TK9'")), 2);
    // The print permit is stored the other way round: a mark row means that it is off.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TAS085 WHERE ObjectNo = 9201 AND HandleNo = '207'")), 1);
    EXPECT_EQ(w.labCheckState->text(), QStringLiteral("启用"));
    EXPECT_FALSE(w.btnSet->isHidden());

    TTAS030_01_TotalFrm viewOnly;
    viewOnly.setDataModule(dm.get());
    // Prepared without the right to edit, the window offers neither the button that starts editing
    // nor the one that saves.
    ASSERT_TRUE(viewOnly.Prepare(QStringLiteral("TK9"), false));
    EXPECT_TRUE(viewOnly.btnSet->isHidden());
    EXPECT_TRUE(viewOnly.btnSave->isHidden());
}

// A prefix must differ both from those stored in the account set and from those given in the
// dialog. Kinds with running serials have none.
TEST_P(ConfigWindowsTest, TheBillNumberDialogRefusesSharedPrefixesAndEmptiesThoseOfRunningSerials)
{
    systems();
    // K1 has a prefix with mode 2, K2 has neither prefix nor mode, and K3 numbers with plain
    // running serials and keeps a prefix it does not use. TK9 gets XX below and is not part of the
    // dialog.
    kind(1, "采购入库", "RK", 2);
    kind(2, "采购退货", "", -1);
    kind(3, "采购发票", "FP", 1);
    direct(QStringLiteral("UPDATE TAS030 SET UserIdntNo = 'XX' WHERE BlKindNo = 'TK9'"));
    TBillKindSettingsDlg d(TBillKindSetting::Identity);
    d.setDataModule(dm.get());
    // The kinds come as a quoted SQL list. NOKIND matches nothing and gives no row.
    d.Prepare(QStringLiteral("'K1','K2','K3','NOKIND'"), true);
    EXPECT_EQ(rows(d, "BlKindNo"), QStringLiteral("K1,K2,K3"));
    EXPECT_EQ(rows(d, "NowBNPTypeName"), QStringLiteral("前缀+连续序号,前缀+日期+日连续序号,连续序号")) << "no mode reads as mode 3";
    EXPECT_EQ(rows(d, "UserIdntNo"), QStringLiteral("RK,,")) << "a running serial shows no prefix";
    EXPECT_FALSE(d.btnOK->isHidden());

    // A prefix another kind keeps in the account set, then one given twice here.
    ASSERT_TRUE(locate(d, "K2"));
    d.Table().Edit();
    d.Table().FieldByName(QStringLiteral("UserIdntNo")).SetValue(Variant(QStringLiteral("XX")));
    d.Table().Post();
    // XX belongs to TK9, which the dialog does not show, so the check has to look into the account
    // set and not just at its own rows.
    EXPECT_FALSE(d.CheckPrefixes());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("前缀不能重复，数据库已经存在前缀为“XX”的单据！"));
    // The cursor still stands on K2: the check goes through the rows and must come back to the one
    // it started from.
    d.Table().Edit();
    d.Table().FieldByName(QStringLiteral("UserIdntNo")).SetValue(Variant(QStringLiteral("RK")));
    d.Table().Post();
    EXPECT_FALSE(d.CheckPrefixes());
    // The message names both kinds, since both are in the dialog and either could be changed.
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("前缀不能重复，采购入库的前缀“RK”与 采购退货 的相同"));

    // A kind switched to running serials loses its prefix; the others are stored as shown.
    d.Table().Edit();
    // TH is used nowhere else, so the prefixes agree again and the rest can be saved.
    d.Table().FieldByName(QStringLiteral("UserIdntNo")).SetValue(Variant(QStringLiteral("TH")));
    d.Table().Post();
    ASSERT_TRUE(locate(d, "K1"));
    d.Table().Edit();
    // Mode 1 numbers without a prefix, so RK disappears from the row at once and not just when the
    // dialog is saved.
    d.Table().FieldByName(QStringLiteral("NowBNPType")).SetValue(Variant(QStringLiteral("1")));
    d.Table().Post();
    EXPECT_EQ(d.Table().FieldByName(QStringLiteral("UserIdntNo")).AsString(), QString());
    ASSERT_TRUE(d.CheckPrefixes());
    ASSERT_TRUE(d.SaveSettings());
    auto stored = [&](const char* k) {
        // Reads mode and prefix as one text. A missing prefix is turned into an empty one, because
        // joining NULL to a text gives NULL.
        return scalar(QStringLiteral("SELECT CAST(NowBNPType AS VARCHAR(5)) || ':' || COALESCE(UserIdntNo, '') FROM TAS030 "
                                     "WHERE BlKindNo = '%1'").arg(QString::fromLatin1(k))).toString();
    };
    EXPECT_EQ(stored("K1"), QStringLiteral("1:"));
    EXPECT_EQ(stored("K2"), QStringLiteral("3:TH")) << "an unset mode is stored as 3";
    // K3 still had FP in the account set. Saving the rows as shown removes the prefix that its
    // mode does not use.
    EXPECT_EQ(stored("K3"), QStringLiteral("1:"));

    TBillKindSettingsDlg view(TBillKindSetting::Identity);
    view.setDataModule(dm.get());
    // The same dialog without the right to edit: the save itself refuses, so the hidden button is
    // not the only hindrance.
    view.Prepare(QStringLiteral("'K1'"), false);
    EXPECT_TRUE(view.btnOK->isHidden());
    EXPECT_FALSE(view.SaveSettings()) << "a dialog only shown writes nothing";
}

// Each click moves the four steps together, so that at no time a later step is on while an earlier
// one is off.
TEST_P(ConfigWindowsTest, TheAuditDialogKeepsTheStepsALadderAndCountsUnfinishedBills)
{
    systems();
    kind(1, "采购入库");
    // Takes the custom process from K1, which leaves TK9 as the one kind with steps to set.
    direct(QStringLiteral("UPDATE TAS030 SET IfNeedCustomProc = 0 WHERE BlKindNo = 'K1'"));
    TBillKindSettingsDlg d(TBillKindSetting::Audit);
    d.setDataModule(dm.get());
    d.Prepare(QStringLiteral("'TK9','K1'"), true);
    EXPECT_EQ(rows(d, "BlKindNo"), QStringLiteral("TK9")) << "a kind without a custom process is not shown";
    EXPECT_EQ(rows(d, "UnDealCount"), QStringLiteral("2"));
    const struct {
        // Each click starts from the steps the one before left. Switching on fills the steps up to
        // it, as the third audit gives 1111. Switching off also clears those after it, as the
        // first audit then gives 1000. The count column is no step and changes nothing.
        const char* click;
        const char* steps; // check, audit 1, audit 2, audit 3 afterwards
    } clicks[] = {{"IfNeedAudit3", "1111"}, {"IfNeedAudit", "1000"}, {"IfNeedAudit2", "1110"}, {"IfNeedCheck", "0000"},
                  {"IfNeedAudit", "1100"}, {"UnDealCount", "1100"}};
    for (const auto& c : clicks) {
        d.Toggle(QString::fromLatin1(c.click));
        QString steps;
        for (const char* f : StepFields) steps += d.Table().FieldByName(QString::fromLatin1(f)).AsBoolean() ? u'1' : u'0';
        EXPECT_EQ(steps, QString::fromLatin1(c.steps)) << c.click;
    }
    ASSERT_TRUE(d.SaveSettings());
    // After the last clicks the check and the first audit are on, which gives 2. Closing is added
    // too and must be 0, since this dialog does not set it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAST(IFNeedCheck + IfNeedAudit + IfNeedAudit2 + IfNeedAudit3 + IfNeedClose AS VARCHAR(5)) "
                                    "FROM TAS033 WHERE BlKindNo = 'TK9'")).toString(),
              QStringLiteral("2"));
}

// One dialog class serves four settings, chosen in its constructor. Each shows the switch and its
// opposite as two columns that must never agree.
TEST_P(ConfigWindowsTest, TheSwitchDialogsStoreOneSwitchPerKindWithItsPartnerTheNegation)
{
    systems();
    kind(1, "采购入库");
    // Registers K1 for approval. TK9 is not registered, so the approval dialog lists K1 alone.
    direct(QStringLiteral("INSERT INTO TAS089 (BlKindNo, ApplicationType) VALUES ('K1', 3)"));
    const struct {
        TBillKindSetting setting;
        const char* on;
        const char* off;
        const char* shown; // kinds listed of TK9 and K1
        const char* stored; // the stored switch of K1 after one click
    } cases[] = {
        {TBillKindSetting::Close, "IfNeedClose", "IfNeedOpen", "K1,TK9", "SELECT IfNeedClose FROM TAS033 WHERE BlKindNo = 'K1'"},
        {TBillKindSetting::Exam, "ExamineFlowIfStart", "ExamineFlowIfStop", "K1",
         "SELECT ExamineFlowIfStart FROM TAS030 WHERE BlKindNo = 'K1'"},
        {TBillKindSetting::Attach, "AttachIfStart", "AttachIfStop", "K1,TK9", "SELECT AttachIfStart FROM TAS030 WHERE BlKindNo = 'K1'"},
        {TBillKindSetting::PrintAdmiss, "IfStartPrintAdmiss", "IfStopPrintAdmiss", "K1,TK9",
         "SELECT COUNT(*) FROM TAS085 WHERE ObjectNo = 9301 AND HandleNo = '207'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on);
        TBillKindSettingsDlg d(c.setting);
        d.setDataModule(dm.get());
        d.Prepare(QStringLiteral("'TK9','K1'"), true);
        EXPECT_EQ(rows(d, "BlKindNo"), QString::fromLatin1(c.shown));
        ASSERT_TRUE(locate(d, "K1"));
        // The starting value is read and not assumed, so the checks hold for a kind that is on at
        // first as well as for one that is off.
        const bool was = d.Table().FieldByName(QString::fromLatin1(c.on)).AsBoolean();
        EXPECT_NE(was, d.Table().FieldByName(QString::fromLatin1(c.off)).AsBoolean());
        // The click goes to the opposite column, and both columns must turn over.
        d.Toggle(QString::fromLatin1(c.off));
        EXPECT_EQ(d.Table().FieldByName(QString::fromLatin1(c.on)).AsBoolean(), !was);
        EXPECT_EQ(d.Table().FieldByName(QString::fromLatin1(c.off)).AsBoolean(), was);
        ASSERT_TRUE(d.SaveSettings());
        // The print permit is on while no mark row exists.
        EXPECT_EQ(number(QString::fromLatin1(c.stored)), c.setting == TBillKindSetting::PrintAdmiss ? (was ? 1 : 0) : (was ? 0 : 1));
    }
}

// The switches of several kinds are saved from any grid that has the three fields used here. A
// kind that cannot be written takes the whole save back.
TEST_P(ConfigWindowsTest, ApprovalSwitchesEditedInAGridAreStoredTogetherOrNotAtAll)
{
    systems();
    kind(1, "采购入库");
    kind(2, "采购退货");
    // K1 and K2 have application type 3 and TK9 has type 2, so the first two alone count as kinds
    // with approval.
    direct(QStringLiteral("INSERT INTO TAS089 (BlKindNo, ApplicationType) VALUES ('K1', 3), ('K2', 3), ('TK9', 2)"));
    EXPECT_EQ(GetApprovalBillKinds(dm->DBConn).split(u',').size(), 2);
    EXPECT_FALSE(GetApprovalBillKinds(dm->DBConn).contains(QStringLiteral("TK9")));
    TClientDataSet grid;
    grid.FieldDefs().Add(QStringLiteral("BlKindNo"), ftString, 20);
    grid.FieldDefs().Add(QStringLiteral("ExamineFlowIfStart"), ftBoolean);
    // IFEdit marks the rows the user has changed, and the save passes over the others.
    grid.FieldDefs().Add(QStringLiteral("IFEdit"), ftBoolean);
    grid.CreateDataSet();
    const QString failure = QStringLiteral("审批流设置保存失败");
    auto on = [&] { return number(QStringLiteral("SELECT SUM(ExamineFlowIfStart) FROM TAS030 WHERE BlKindNo IN ('K1', 'K2')")); };
    grid.AppendRecord({Variant(QStringLiteral("K1")), Variant(true), Variant(false)});
    SaveExamineFlowSwitches(dm->DBConn, grid, failure);
    EXPECT_EQ(on(), 0) << "a row not edited is not written";
    // K2 is a proper change and stands before the missing kind. It is written first, so its
    // absence after the failure shows that it was rolled back.
    grid.AppendRecord({Variant(QStringLiteral("K2")), Variant(true), Variant(true)});
    grid.AppendRecord({Variant(QStringLiteral("NOKIND")), Variant(false), Variant(true)});
    try {
        SaveExamineFlowSwitches(dm->DBConn, grid, failure);
        // Reached only if no exception came, which would mean that the missing kind went
        // unnoticed.
        ADD_FAILURE() << "a missing kind fails the save";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), failure);
    }
    EXPECT_EQ(on(), 0) << "nothing of a failed save stays";
    // Removes the row of the missing kind and tries the same save again.
    grid.Last();
    grid.Delete();
    SaveExamineFlowSwitches(dm->DBConn, grid, failure);
    // K2 is now stored. K1 also has its switch on in the grid but is not marked as edited, so the
    // sum is 1 and not 2.
    EXPECT_EQ(on(), 1);
}

// The window passes the ticked kinds to the number dialog, or the current one when nothing is
// ticked, and reads its list again after a change.
TEST_P(ConfigWindowsTest, TheBillNumberListActsOnTheTickedKindsAndShowsTheCurrentKindsOperationTypes)
{
    systems();
    kind(1, "采购入库", "RK");
    kind(2, "采购退货", "TH");
    // K2 works with operation types and K1 does not. TK9 needs no number in the next statement and
    // so drops out of the list.
    direct(QStringLiteral("UPDATE TAS030 SET IfNeedOperationType = 1 WHERE BlKindNo = 'K2'"));
    direct(QStringLiteral("UPDATE TAS030 SET IfNeedIdntNo = 0 WHERE BlKindNo = 'TK9'"));
    direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeName, OperationTypeCode, BlKindNo, StopUseState) "
                          "VALUES ('1', '直运退货', 'ZY', 'K2', 1), ('2', '代销退货', 'DX', 'K2', 0), ('3', '其他', 'QT', 'K1', 1)"));
    TTAS030_01FrmEX w;
    w.setDataModule(dm.get());
    QStringList asked;
    // Replaces the dialog by a function that notes what it was asked and changes a prefix in the
    // account set. Returning true reports a change, upon which the list has to be read again.
    w.ShowIdentityDlg = [&](const QString& kinds, bool editable) {
        asked << kinds + (editable ? QStringLiteral(":edit") : QString());
        direct(QStringLiteral("UPDATE TAS030 SET UserIdntNo = 'R2' WHERE BlKindNo = 'K1'"));
        return true;
    };
    w.Prepare();
    EXPECT_EQ(w.Kinds().RecordCount(), 2) << "kinds whose numbers are not configured here are not listed";
    EXPECT_TRUE(w.pnlSystem->isHidden()) << "nine kinds or fewer need no tree";
    ASSERT_TRUE(w.Kinds().Locate(QStringLiteral("BlKindNo"), {Variant(QStringLiteral("K1"))}));
    EXPECT_TRUE(w.pnlOperationType->isHidden()) << "K1 carries no operation type";
    ASSERT_TRUE(w.Kinds().Locate(QStringLiteral("BlKindNo"), {Variant(QStringLiteral("K2"))}));
    EXPECT_FALSE(w.pnlOperationType->isHidden());
    // Both types of K2 are shown, the stopped one included, and the type of K1 is not.
    EXPECT_EQ(w.OperationTypes().RecordCount(), 2);

    // Nothing is ticked yet, so the call concerns the current kind K2.
    w.SetBillNumbers();
    w.Select()->Select(Variant(QStringLiteral("K1")));
    w.Select()->Select(Variant(QStringLiteral("K2")));
    // K2 is current and both kinds are ticked. The second request must hold the two ticked kinds,
    // in the order of the list.
    ASSERT_TRUE(w.Kinds().Locate(QStringLiteral("BlKindNo"), {Variant(QStringLiteral("K2"))}));
    w.SetBillNumbers();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("'K2':edit"), QStringLiteral("'K1','K2':edit")}));
    ASSERT_TRUE(w.Kinds().Locate(QStringLiteral("BlKindNo"), {Variant(QStringLiteral("K1"))}));
    EXPECT_EQ(w.Kinds().FieldByName(QStringLiteral("UserIdntNo")).AsString(), QStringLiteral("R2")) << "the list is read again";
}

// Whether a sub-system keeps its node depends on how many kinds lie in the branch, not on its own
// number alone.
TEST_P(ConfigWindowsTest, TheBillNumberListFoldsSmallSystemsIntoTheirParents)
{
    systems();
    direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, ParentSysNo, NoPath, PrdNo, StopUseState, IfDisplayInMenu, ListSn) "
                          "VALUES ('S11', '采购订货', 'S1', '/S1/S11/', 'P1', 1, 1, 1), ('S12', '采购结算', 'S1', '/S1/S12/', 'P1', 1, 1, 2)"));
    // (kinds in S11, kinds in S12, kinds right in S1): which of S11, S12 stay
    const struct {
        // The kinds put into S11, S12 and S1, then the sub-systems that remain. With 3 and 7 both
        // fold; with 3 and 13 both stay, the small one too. With 15 and 0 the empty S12 gets no
        // node. TK9 in S1 is there in each case.
        int a, b, parent;
        const char* kept;
    } cases[] = {{3, 7, 0, ""}, {3, 13, 0, "S11,S12"}, {15, 0, 0, "S11"}, {0, 10, 0, ""}};
    // Runs on through the cases, so a kind never gets a number or an object used before.
    int next = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        // The pattern takes the kinds made by kind() and leaves TK9, whose number does not begin
        // with K. The objects of those kinds start at 9301, so 9201 keeps its place as well.
        direct(QStringLiteral("DELETE FROM TAS030 WHERE BlKindNo LIKE 'K%'"));
        direct(QStringLiteral("DELETE FROM TAS067 WHERE ObjectNo > 9300"));
        for (int i = 0; i < c.a; ++i) kind(next++, "甲", "", 1, "S11");
        for (int i = 0; i < c.b; ++i) kind(next++, "乙", "", 1, "S12");
        for (int i = 0; i < c.parent; ++i) kind(next++, "丙", "", 1, "S1");
        TTAS030_01FrmEX w;
        w.setDataModule(dm.get());
        w.Prepare();
        QStringList kept;
        // Looks only at the direct children of S1; the other top systems do not matter here.
        for (const QString& id : ProductSystemNodes(*w.SystemFrame))
            if (ProductSystemParent(*w.SystemFrame, id) == u"S1") kept << id;
        EXPECT_EQ(kept.join(u','), QString::fromLatin1(c.kept));
    }
}

// A renamed term is stored, used at once in texts, and carried into the square-man types that bear
// its name. An empty name restores the original.
TEST_P(ConfigWindowsTest, ATermTakesTheAccountSetsNameAndGivesItBackWhenLeftEmpty)
{
    // The terms are kept for the program and not for the dialog, so they are emptied again at the
    // end of the test.
    useTerms({{"公司", "公司"}});
    // A stored row named by the term, so that the change can be seen in data as well as in
    // captions.
    direct(QStringLiteral("INSERT INTO TAS021 (SQUAREMANTYPENO, SQUAREMANTYPENAME) VALUES ('GS', '公司')"));
    TSetIndividuationFrm dlg;
    dlg.setDataModule(dm.get());
    dlg.SetTerms(QStringLiteral("公司"), QStringLiteral("公司"));
    // The blanks around the name are dropped before it is stored, as the texts below show.
    dlg.edtName->setText(QStringLiteral(" 学校 "));
    // Yes to the question asks for a new login. The further run answers No, and there the name is
    // saved all the same.
    boxes.answers = {IDYES};
    ASSERT_TRUE(dlg.Confirm());
    EXPECT_TRUE(dlg.ReLoginWanted);
    // The term is replaced inside a longer text, not only where it stands alone.
    EXPECT_EQ(ReplaceIndividuationNames(QStringLiteral("往来公司")), QStringLiteral("往来学校"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SQUAREMANTYPENAME FROM TAS021 WHERE SQUAREMANTYPENO = 'GS'")).toString(),
              QStringLiteral("学校"));
    dlg.edtName->clear();
    boxes.answers = {IDNO};
    ASSERT_TRUE(dlg.Confirm());
    EXPECT_FALSE(dlg.ReLoginWanted);
    // Left empty, the term is stored under its own name again and not as an empty text, which
    // would delete it from captions.
    EXPECT_EQ(scalar(QStringLiteral("SELECT IndividuationName FROM TAS186 WHERE PrepareName = '公司'")).toString(),
              QStringLiteral("公司"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SQUAREMANTYPENAME FROM TAS021 WHERE SQUAREMANTYPENO = 'GS'")).toString(),
              QStringLiteral("公司"));
    useTerms({});
}

// The form shows only the views it was given, and a new field name needs its Chinese name before
// it can be saved.
TEST_P(ConfigWindowsTest, TheDataDictionaryKeepsTheNamesOfTheHandedViews)
{
    direct(QStringLiteral("INSERT INTO TAS005 (ViewName, FieldName, FieldChsName) VALUES ('VX1', 'Qty', '数量'), "
                          "('VX2', 'Price', '单价'), ('VX3', 'Memo', '备注')"));
    TDataDictionaryForm form;
    form.setDataModule(dm.get());
    form.Initialize();
    form.SetViews(QString());
    EXPECT_EQ(form.datasetResult.RecordCount(), 0) << "a form that names no view gets no rows";
    form.SetViews(QStringLiteral("VX1,VX2"));
    EXPECT_EQ(form.datasetResult.RecordCount(), 2);
    form.Append();
    // View and field are given but the Chinese name is not, so the message must name that field.
    form.datasetMaster.FieldByName(QStringLiteral("ViewName")).SetValue(QStringLiteral("VX1"));
    form.datasetMaster.FieldByName(QStringLiteral("FieldName")).SetValue(QStringLiteral("Amount"));
    form.Post();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("FieldChsName"))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TAS005 WHERE FieldName = 'Amount'")), 0);
    // The refused record is still open. It is dropped before the next append begins a new one.
    form.Cancel();
    form.Append();
    // The same record with the missing name added, so the name is what made the difference.
    for (const auto& [field, value] : {std::pair{"ViewName", "VX1"}, {"FieldName", "Amount"}, {"FieldChsName", "金额"}})
        form.datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(QString::fromUtf8(value));
    form.Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT FieldChsName FROM TAS005 WHERE ViewName = 'VX1' AND FieldName = 'Amount'")).toString(),
              QStringLiteral("金额"));
}

// Loads the schemes of one kind of data and applies the current one on the server, after which the
// window asks for a new login.
TEST_P(ConfigWindowsTest, APresetSchemeIsAppliedByTheServerAndAsksForANewLogin)
{
    TInAdvanceDataFrm w;
    w.setDataModule(dm.get());
    w.LoadSchemes(QStringLiteral("TAS022"));
    // There is no current scheme to apply, so the call gives false and no question needs an
    // answer.
    EXPECT_FALSE(w.ApplyCurrent()) << "a kind without schemes";
    w.LoadSchemes(QStringLiteral("TAF314"));
    ASSERT_EQ(w.Schemes().RecordCount(), 1);
    int relogins = 0;
    w.OnReLogin = [&] { ++relogins; };
    boxes.answers = {IDOK};
    // The window reports success and runs the callback once. The degrees are then those of the
    // scheme.
    EXPECT_TRUE(w.ApplyCurrent());
    EXPECT_EQ(relogins, 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TAF314")), 3);
}

// Sets up a second account set with one item and its class, copies the item kind into this one,
// and then tries a repeated copy and an unknown source.
TEST_P(ConfigWindowsTest, BasicDataComesFromAnotherAccountSetOfTheServer)
{
    // The other account set: a file beside this one on SQLite, a database of the same server on PostgreSQL.
    db::testing::ScratchDatabase sourceDb{GetParam()};
    QString sourceName = QStringLiteral("SRC");
    {
        db::ConnectionSettings other = settings();
        if (isPg()) {
            // Only PostgreSQL needs a database created. Its name is generated, so it replaces the
            // fixed name typed into the window later.
            ASSERT_EQ(sourceDb.create(), QString());
            other = sourceDb.settings();
            sourceName = sourceDb.databaseName();
        } else {
            // On SQLite the name SRC becomes the file SRC.db in the directory of the current
            // account set.
            other.file = QFileInfo(settings().file).absoluteDir().filePath(sourceName + QStringLiteral(".db"));
        }
        // Opened in a block of its own, so this connection is closed before the window copies from
        // the same account set.
        auto source = schema::openAccountSet(other);
        // When the tests run with a server role, the new database has to be set up for that role
        // too, as the copy reads it through the server.
        if (isPg() && !serverRole().isEmpty())
            schema::securePostgresAccountSet(*source, serverRole(), qEnvironmentVariable("ORVIA_PG_VERIFIER_ROLE"));
        // The item below refers to class B1, so the item cannot be copied without this row.
        source->execute(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdNo, ClsNo) VALUES ('B1', 'BR', 'C1')"));
        source->execute(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdNm, BrdClsNo) VALUES ('P1', '螺丝', 'B1')"));
    }
    TBaseDataInitForm w;
    w.setDataModule(dm.get());
    w.edtSourceSuite->setText(sourceName);
    w.Choose(QStringLiteral("TAF068"));
    // The first answer is for the question before the copy, the second for the message after it.
    boxes.answers = {IDYES, IDOK};
    ASSERT_TRUE(w.Synchronize()) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TAF068")), 1);
    // Only TAF068 was chosen, but the class its item needs has come along.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TAF075")), 1);
    // Again: the codes are there now; the copy names the clash and adds nothing.
    w.Choose(QStringLiteral("TAF068"));
    boxes.answers = {IDYES, IDOK};
    EXPECT_FALSE(w.Synchronize());
    // The class B1 is the code reported, so the first clash stops the copy before the items.
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("“B1”")));
    // An account set the server does not keep.
    w.edtSourceSuite->setText(QStringLiteral("NOSUCH"));
    // Another kind is chosen, so the refusal is due to the unknown source and not to codes that
    // are already there.
    w.Choose(QStringLiteral("TAF066"));
    boxes.answers = {IDYES, IDOK};
    EXPECT_FALSE(w.Synchronize());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("来源帐套登陆失败")));
}

// Lists an object's own functions and those offered on it, and starts one only while the function
// that controls it is started.
TEST_P(ConfigWindowsTest, TheFunctionsOfAnObjectAreStartedUnderTheirControllingFunction)
{
    systems();
    // 60 belongs to object 9201 and is controlled by 51, which is stopped. 61 and 62 belong to
    // another object.
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, ObjectNo, StopUseState, UserIfStart, OutStartState, "
                          "IfUserCfg, FunctionType, ContlSysFunctionNo) VALUES ('60', '订单附件', 9201, 1, 0, 1, 1, '1', '51'), "
                          "('61', '订单打印控制', 9300, 1, 1, 1, 1, '2', ''), ('62', '别处功能', 9300, 1, 1, 1, 1, '1', '')"));
    // Offers 61 on object 9201 as well. 62 has no such row and must not be listed.
    direct(QStringLiteral("INSERT INTO TAS149 (ObjectNo, FunctionNo) VALUES (9201, '61')"));
    TObjectFunFrm w;
    w.setDataModule(dm.get());
    w.LoadFunctions(9201);
    QStringList names;
    for (w.Functions().First(); !w.Functions().Eof(); w.Functions().Next())
        names << w.Functions().FieldByName(QStringLiteral("FunctionName")).AsString();
    EXPECT_EQ(names.join(u','), QStringLiteral("订单附件,订单打印控制")) << "its own and those offered on it";
    ASSERT_TRUE(w.Functions().Locate(QStringLiteral("FunctionNo"), Variant(QStringLiteral("60"))));
    EXPECT_FALSE(w.btnStart->isHidden());
    // Its controlling function (51) is stopped: the refusal is shown and nothing changes.
    boxes.answers = {IDYES, IDOK};
    w.StartStop(true);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("受控的系统功能\"采购订单审批\"的状态为停用，不能启用当前功能！"));
    EXPECT_EQ(number(QStringLiteral("SELECT UserIfStart FROM TAS115 WHERE FunctionNo = '60'")), 0);
    // A refused start is no change, so leaving the window must not ask for a new login.
    EXPECT_FALSE(w.NeedsNewLogin());
    // With the controlling function started, the same call goes through.
    direct(QStringLiteral("UPDATE TAS115 SET UserIfStart = 1 WHERE FunctionNo = '51'"));
    boxes.answers = {IDYES};
    w.StartStop(true);
    EXPECT_EQ(number(QStringLiteral("SELECT UserIfStart FROM TAS115 WHERE FunctionNo = '60'")), 1);
    EXPECT_TRUE(w.NeedsNewLogin());
    // The third choice shows stopped functions. 60 and 61 are both started by now, so the list is
    // empty.
    w.cbShowOption->setCurrentIndex(2);
    EXPECT_EQ(w.Functions().RecordCount(), 0) << "only stopped functions";
}

// Gives the function numbers in the order shown and goes back to the first row. The bill-kind
// window's function list is read with it too.
QString functionList(TObjectFunFrm& w)
{
    QStringList out;
    for (w.Functions().First(); !w.Functions().Eof(); w.Functions().Next())
        out << w.Functions().FieldByName(QStringLiteral("FunctionNo")).AsString();
    w.Functions().First();
    return out.join(u',');
}

// Without an object the window lists the functions of the whole product beside a tree of systems.
// The chosen node and the state filter work together.
TEST_P(ConfigWindowsTest, TheFunctionWindowListsEveryObjectUnderTheTreeAndFiltersByNodeAndState)
{
    systems();
    direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo, StopUseState, IfDisplayInMenu) VALUES "
                          "('TK8', '销售订单', 9202, 1, 1)"));
    direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (9202, 'S2', 1)"));
    // Six functions of 9201 (采购), four of 9202 (销售, one stopped), one global, one outside the product.
    QStringList values;
    // 70 to 75 belong to S1 through object 9201, and their positions follow the last digit.
    for (int i = 0; i < 6; ++i) values << QStringLiteral("('7%1', '采购功能%1', 9201, 1, 1, 1, '1', %1)").arg(i);
    // 80 to 83 belong to S2 through object 9202. 83 is the stopped one, which the state filter has
    // to find.
    for (int i = 0; i < 4; ++i) values << QStringLiteral("('8%1', '销售功能%1', 9202, %2, 1, 1, '1', %1)").arg(i).arg(i == 3 ? 0 : 1);
    // 90 has object 0 and counts as global. 91 names an object that no kind of data declares.
    // IFSTARTAudit is a global switch listed as a function.
    values << QStringLiteral("('90', '全局功能', 0, 1, 1, 1, '2', 1)") << QStringLiteral("('91', '别处功能', 9399, 1, 1, 1, '1', 1)")
           << QStringLiteral("('IFSTARTAudit', '审核', 0, 1, 1, 1, '3', 2)");
    // The fixture's own rows in place of any an account set declares under these numbers.
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo IN ('90', '91') OR FunctionNo LIKE '7_'"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, ObjectNo, UserIfStart, OutStartState, IfUserCfg, "
                          "FunctionType, ListSn) VALUES ") +
           values.join(u','));
    // The switch is off here while its function row says started. The list must show the state of
    // the switch.
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgName, CfgValue, StopUseState, OutStartState, IfUserCfg, CfgType) VALUES "
                          "('IFSTARTAudit', '审核', '1', 0, 1, 1, 1)"));
    TObjectFunFrm w;
    w.setDataModule(dm.get());
    // -1 asks for all objects instead of a single one, which brings the tree and its button into
    // view.
    w.LoadFunctions(-1);
    EXPECT_FALSE(w.ObjectMode());
    EXPECT_EQ(functionList(w), QStringLiteral("90,IFSTARTAudit,70,71,72,73,74,75,80,81,82,83"))
        << "globals first, then by system and object; the object outside the product is left out";
    ASSERT_TRUE(w.Functions().Locate(QStringLiteral("FunctionNo"), Variant(QStringLiteral("IFSTARTAudit"))));
    EXPECT_EQ(w.Functions().FieldByName(QStringLiteral("StopState")).AsString(), QStringLiteral("停用")) << "the switch's own state";
    // 0 is the root. S21 has no object with functions and so has no node.
    EXPECT_EQ(ProductSystemNodes(*w.SystemFrame), (QStringList{QStringLiteral("0"), QStringLiteral("S1"), QStringLiteral("S2")}))
        << "only systems with configurable functions";
    EXPECT_FALSE(w.panTree->isHidden());
    EXPECT_FALSE(w.btnTree->isHidden());

    const struct {
        // The global functions 90 and IFSTARTAudit are shown under any of these nodes and pass
        // through the state filter like the rest. So S2 with stopped rows gives the switch and 83,
        // and with started rows 90 and 80 to 82.
        const char* node;
        int option; // 0 all, 1 started, 2 stopped
        const char* shown;
    } cases[] = {{"S1", 0, "90,IFSTARTAudit,70,71,72,73,74,75"},
                 {"S2", 0, "90,IFSTARTAudit,80,81,82,83"},
                 {"S2", 2, "IFSTARTAudit,83"},
                 {"S2", 1, "90,80,81,82"},
                 {"0", 2, "IFSTARTAudit,83"},
                 {"0", 0, "90,IFSTARTAudit,70,71,72,73,74,75,80,81,82,83"}};
    for (const auto& c : cases) {
        // The filter is set before the node, and the list is read once both have taken effect.
        w.cbShowOption->setCurrentIndex(c.option);
        w.SelectSystem(QString::fromLatin1(c.node));
        EXPECT_EQ(functionList(w), QString::fromLatin1(c.shown)) << c.node << " " << c.option;
    }
    w.ShowTree(false);
    // Only the tree is hidden; the button stays and changes its caption to the opposite action.
    EXPECT_TRUE(w.panTree->isHidden());
    EXPECT_EQ(w.btnTree->text(), QStringLiteral("展开导航树"));
    w.ShowTree(true);
    EXPECT_EQ(w.btnTree->text(), QStringLiteral("隐藏导航树"));

    // Choosing a node clears the ticks.
    w.Ticks().Select(Variant(QStringLiteral("70")));
    // The tick box and the ticks must both be cleared, since a tick on a row no longer shown could
    // still be acted on.
    w.cbCheckAll->setChecked(true);
    w.SelectSystem(QStringLiteral("S1"));
    EXPECT_EQ(w.Ticks().SelectedCount(), 0);
    EXPECT_FALSE(w.cbCheckAll->isChecked());
}

// Ticked functions are run one by one after a single question, so one refusal does not hold up the
// others. The switches among them each have their own rule.
TEST_P(ConfigWindowsTest, TickedFunctionsAreStartedTogetherAndSwitchesTakeTheirBillKindMarksAlong)
{
    systems();
    // 970 is controlled by the stopped 51, 971 is free and 972 is already started. The last three
    // rows are switches whose state is kept in the switch table.
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, ObjectNo, UserIfStart, OutStartState, IfUserCfg, FunctionType, "
                          "ContlSysFunctionNo, ListSn) VALUES ('970', '受控功能', 9201, 0, 1, 1, '1', '51', 1), "
                          "('971', '自由功能', 9201, 0, 1, 1, '1', '', 2), ('972', '已启用功能', 9201, 1, 1, 1, '1', '', 3), "
                          "('IFSTARTAudit', '审核', 0, 1, 1, 1, '3', '', 1), ('TAS069', '重复登录', 0, 1, 1, 1, '3', '', 2), "
                          "('报表汇总级次', '报表汇总级次', 0, 1, 1, 1, '3', '', 3)"));
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgName, CfgValue, StopUseState, OutStartState, IfUserCfg, CfgType) VALUES "
                          "('IFSTARTAudit', '审核', '1', 1, 1, 1, 1), ('报表汇总级次', '报表汇总级次', '8', 1, 1, 1, 0)"));
    // This switch already exists from systems(), so it is updated here and not inserted.
    direct(QStringLiteral("UPDATE TAS114 SET StopUseState = 0 WHERE CfgNo = 'TAS069'"));
    // The check and two audits are on for TK9, which gives the stop of the audit switch something
    // to clear.
    direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IfNeedCheck, IfNeedAudit, IfNeedAudit2, IfNeedAudit3) VALUES ('TK9', 1, 1, 1, 0)"));
    TObjectFunFrm w;
    w.setDataModule(dm.get());
    int reLogins = 0;
    w.OnReLogin = [&] { ++reLogins; };
    w.LoadFunctions(-1);
    auto at = [&](const char* no) { return w.Functions().Locate(QStringLiteral("FunctionNo"), Variant(QString::fromUtf8(no))); };

    // The summary levels go alone: ticked second, they are unticked again.
    w.Ticks().Select(Variant(QStringLiteral("970")));
    // The second tick is refused and the first one stays, so the buttons afterwards follow 970
    // alone.
    w.Ticks().Select(Variant(QStringLiteral("报表汇总级次")));
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("报表汇总级次不能与其它配置项一起勾选"));
    EXPECT_FALSE(w.Ticks().IsSelected(Variant(QStringLiteral("报表汇总级次"))));
    EXPECT_FALSE(w.btnStart->isHidden());
    EXPECT_TRUE(w.btnStop->isHidden()) << "only stopped rows ticked";
    EXPECT_TRUE(w.btnControlType->isHidden());
    w.Ticks().Select(Variant(QStringLiteral("972")));
    EXPECT_FALSE(w.btnStart->isHidden());
    EXPECT_FALSE(w.btnStop->isHidden()) << "mixed";
    w.cbCheckAll->setChecked(true);
    // The list has six rows; without the summary levels five can be ticked together.
    EXPECT_EQ(w.Ticks().SelectedCount(), 5) << "every row but the summary levels";
    w.cbCheckAll->setChecked(false);
    EXPECT_EQ(w.Ticks().SelectedCount(), 0);

    // A ticked set: the refused start is reported, the others start.
    w.Ticks().Select(Variant(QStringLiteral("970")));
    w.Ticks().Select(Variant(QStringLiteral("971")));
    // One question for both functions, then the message about the one that cannot start.
    boxes.answers = {IDYES, IDOK};
    w.StartStopSelected(true);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("受控的系统功能\"采购订单审批\"的状态为停用，不能启用当前功能！"));
    EXPECT_EQ(number(QStringLiteral("SELECT UserIfStart FROM TAS115 WHERE FunctionNo = '970'")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT UserIfStart FROM TAS115 WHERE FunctionNo = '971'")), 1);
    // One start was enough to make a new login necessary, though the other was refused.
    EXPECT_TRUE(w.NeedsNewLogin());
    EXPECT_EQ(w.Ticks().SelectedCount(), 0) << "the ticks are cleared after the run";

    // Repeated login: the started row offers "不可重复", which switches the switch on.
    ASSERT_TRUE(at("TAS069"));
    // The row shows the state of the switch. It is off, so logins may be repeated, and the button
    // offers the other state.
    EXPECT_EQ(w.Functions().FieldByName(QStringLiteral("StopState")).AsString(), QStringLiteral("可重复"));
    EXPECT_EQ(w.btnStop->text(), QStringLiteral("不可重复"));
    EXPECT_FALSE(w.btnStop->isHidden());
    boxes.answers = {IDYES};
    // For this switch the stop stands for forbidding repeated logins. The call passes false, and
    // the switch still ends at 1.
    w.StartStopSelected(false);
    EXPECT_EQ(number(QStringLiteral("SELECT StopUseState FROM TAS114 WHERE CfgNo = 'TAS069'")), 1);

    // Stopping the audit switch clears the levels of every kind.
    ASSERT_TRUE(at("IFSTARTAudit"));
    boxes.answers = {IDYES};
    w.StartStopSelected(false);
    EXPECT_EQ(number(QStringLiteral("SELECT StopUseState FROM TAS114 WHERE CfgNo = 'IFSTARTAudit'")), 0);
    // The sum was 3 before the stop. The steps of the bill kind are cleared together with the
    // switch.
    EXPECT_EQ(number(QStringLiteral("SELECT IfNeedCheck + IfNeedAudit + IfNeedAudit2 + IfNeedAudit3 FROM TAS033 WHERE BlKindNo = 'TK9'")), 0);

    // The summary levels: "设置" opens their dialog with the levels in force.
    ASSERT_TRUE(at("报表汇总级次"));
    // This row is neither started nor stopped but set, so one button takes the place of the other
    // two.
    EXPECT_FALSE(w.btnSet->isHidden());
    EXPECT_TRUE(w.btnStart->isHidden());
    EXPECT_TRUE(w.btnStop->isHidden());
    int asked = 0;
    // Stands in for the level dialog and notes the level it is given, which must be the 8 stored
    // with the switch.
    w.OnSummaryLevels = [&](int level) {
        asked = level;
        return false;
    };
    w.btnSet->click();
    EXPECT_EQ(asked, 8);

    // Leaving after the changes: No keeps the window, Yes asks for the new login.
    w.show();
    // No keeps the window open with its changes made; the second close, answered Yes, runs the
    // callback once.
    boxes.answers = {IDNO};
    w.close();
    EXPECT_TRUE(w.isVisible());
    boxes.answers = {IDYES};
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(reLogins, 1);
}

// Tries the values on and beside both limits, and an empty field.
TEST_P(ConfigWindowsTest, TheSummaryLevelDialogTakesOneToTen)
{
    TSetReportLevelDlg dlg;
    dlg.setDataModule(dm.get());
    const struct {
        const char* typed;
        bool taken;
    } cases[] = {{"0", false}, {"11", false}, {"12", false}, {"", false}, {"10", true}, {"1", true}}; // more than ten would act as ten
    for (const auto& c : cases) {
        // An empty field is handed over as null and not as 0, so the missing number is tried as a
        // case of its own.
        dlg.ReportLevel->setValue(QString::fromLatin1(c.typed).isEmpty() ? Variant::null() : Variant(QString::fromLatin1(c.typed).toDouble()));
        EXPECT_EQ(dlg.BitBtn1Click(), c.taken) << c.typed;
        // A refused value must show the message; a taken one must be stored as the text that was
        // typed.
        if (!c.taken) EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请输入1到10的级次"));
        else EXPECT_EQ(scalar(QStringLiteral("SELECT CfgValue FROM TAS114 WHERE CfgNo = '报表汇总级次'")).toString(), QString::fromLatin1(c.typed));
    }
    // The switch row was created by the dialog, together with its description.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Exp FROM TAS114 WHERE CfgNo = '报表汇总级次'")).toString(), QStringLiteral("数值类型，范围从1到10"));
}

// Shows the settings of one bill kind as rows of a function list beside the real functions of its
// object. The rows are stored in different tables, and the audit levels have a dialog of their
// own.
TEST_P(ConfigWindowsTest, TheBillKindWindowSetsTheKindsOwnSettingsAndItsAuditLevelsAsALadder)
{
    systems();
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, ObjectNo, UserIfStart, OutStartState, IfUserCfg, FunctionType) "
                          "VALUES ('60', '订单附件', 9201, 1, 1, 1, '1')"));
    // Closing is off, and of the levels the check and the first audit are on. The later
    // expectations start from here.
    direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IfNeedClose, IfNeedCheck, IfNeedAudit, IfNeedAudit2, IfNeedAudit3) VALUES "
                          "('TK9', 0, 1, 1, 0, 0)"));
    direct(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfStart = 0, AttachIfStart = 0 WHERE BlKindNo = 'TK9'"));
    // Made without a parent. The result owns the function list used below, so the window has to
    // outlive the reference.
    auto window = TBillFunConfigFrm::CreateForObject(nullptr, dm.get(), 9201, QStringLiteral("TK9"));
    int reLogins = 0;
    window->OnReLogin = [&] { ++reLogins; };
    EXPECT_EQ(window->windowTitle(), QStringLiteral("采购订单功能配置窗"));
    TObjectFun_TotalDlg& list = *window->FunctionList();
    ASSERT_EQ(list.AuditLevels().RecordCount(), 1);
    EXPECT_TRUE(list.AuditLevels().FieldByName(QStringLiteral("IfNeedAudit")).AsBoolean());
    EXPECT_FALSE(list.AuditLevels().FieldByName(QStringLiteral("IfNeedAudit2")).AsBoolean());
    EXPECT_EQ(list.AuditLevels().FieldByName(QStringLiteral("UnDealCount")).AsInteger(), 2) << "STA and INS bills of the kind";
    // The kind's own settings have negative numbers, which keeps them apart from real functions,
    // and come before function 60.
    EXPECT_EQ(functionList(list), QStringLiteral("-1000,-1001,-1002,-1003,-1004,60"));
    ASSERT_TRUE(list.Functions().Locate(QStringLiteral("FunctionNo"), Variant(QStringLiteral("-1003"))));
    // The row of the audit levels names those that are on, here the check and the first audit.
    EXPECT_EQ(list.Functions().FieldByName(QStringLiteral("ControlType")).AsString(), QStringLiteral("审核：复核,审核1"));
    EXPECT_TRUE(list.cbCheckAll->isHidden());

    const struct {
        // The row, the direction, and where the result is stored. The last row is the print
        // permit: stopping it writes a mark row and starting it removes the row again, so 1 means
        // off.
        const char* function;
        bool start;
        const char* check;
        int expected;
    } cases[] = {{"-1000", true, "SELECT IfNeedClose FROM TAS033 WHERE BlKindNo = 'TK9'", 1},
                 {"-1001", true, "SELECT AttachIfStart FROM TAS030 WHERE BlKindNo = 'TK9'", 1},
                 {"-1002", true, "SELECT ExamineFlowIfStart FROM TAS030 WHERE BlKindNo = 'TK9'", 1},
                 {"-1004", false, "SELECT COUNT(*) FROM TAS085 WHERE ObjectNo = 9201 AND HandleNo = '207'", 1},
                 {"-1004", true, "SELECT COUNT(*) FROM TAS085 WHERE ObjectNo = 9201 AND HandleNo = '207'", 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(list.Functions().Locate(QStringLiteral("FunctionNo"), Variant(QString::fromLatin1(c.function)))) << c.function;
        boxes.answers = {IDYES};
        list.StartStopSelected(c.start);
        EXPECT_EQ(number(QString::fromLatin1(c.check)), c.expected) << c.function << " " << c.start;
        // The list is read again after a change and must still stand on the same row; otherwise
        // this would read the state of another one.
        EXPECT_EQ(list.Functions().FieldByName(QStringLiteral("StopUseState")).AsInteger(), c.start ? 1 : 0) << c.function;
    }

    // The audit levels: a ladder, saved with "保存".
    ASSERT_TRUE(list.Functions().Locate(QStringLiteral("FunctionNo"), Variant(QStringLiteral("-1003"))));
    EXPECT_FALSE(list.btnSet->isHidden());
    QString seen;
    // The hook gets the dialog before it opens. The clicks are queued with the dialog as their
    // context and run once it is waiting for input.
    list.BeforeAuditDialog = [&](TAuditLevelsDlg& d) {
        QTimer::singleShot(0, &d, [&] {
            auto levels = [&] {
                QString out;
                for (const char* f : {"IfNeedCheck", "IfNeedAudit", "IfNeedAudit2", "IfNeedAudit3"})
                    out += list.AuditLevels().FieldByName(QString::fromLatin1(f)).AsBoolean() ? u'1' : u'0';
                return out;
            };
            EXPECT_TRUE(d.rbStart->isChecked());
            // From 1100 the third audit gives 1111. The first audit is then switched off together
            // with the later ones, which leaves 1000. The check does not react to a click, and the
            // second audit gives 1110.
            d.ClickLevel(QStringLiteral("IfNeedAudit3"));
            seen += levels() + u' ';
            d.ClickLevel(QStringLiteral("IfNeedAudit"));
            seen += levels() + u' ';
            d.ClickLevel(QStringLiteral("IfNeedCheck"));
            seen += levels() + u' ';
            d.ClickLevel(QStringLiteral("IfNeedAudit2"));
            seen += levels();
            d.btnSave->click();
        });
    };
    // Waits until the dialog is closed by the queued click on its save button.
    list.SetCurrentRow();
    EXPECT_EQ(seen, QStringLiteral("1111 1000 1000 1110")) << "on takes the levels before, off those after; the check is not clicked";
    // Each level takes one decimal place, so 1110 shows all four at once where a plain sum would
    // show only how many are on.
    EXPECT_EQ(number(QStringLiteral("SELECT IfNeedCheck * 1000 + IfNeedAudit * 100 + IfNeedAudit2 * 10 + IfNeedAudit3 FROM TAS033 "
                                    "WHERE BlKindNo = 'TK9'")),
              1110);
    EXPECT_TRUE(list.LevelsChanged());
    // "停用" in the dialog clears every level and hides the grid.
    list.BeforeAuditDialog = [&](TAuditLevelsDlg& d) {
        QTimer::singleShot(0, &d, [&d] {
            d.rbStop->click();
            EXPECT_TRUE(d.gridLevels->isHidden());
            d.btnSave->click();
        });
    };
    list.SetCurrentRow();
    EXPECT_EQ(number(QStringLiteral("SELECT IfNeedCheck + IfNeedAudit + IfNeedAudit2 + IfNeedAudit3 FROM TAS033 WHERE BlKindNo = 'TK9'")), 0);
    // After the save the list is read again and the cursor returns to the row whose dialog was
    // opened.
    EXPECT_EQ(list.Functions().FieldByName(QStringLiteral("FunctionNo")).AsString(), QStringLiteral("-1003")) << "back at its row";

    // The hosting window asks for the new login when leaving.
    window->show();
    // The question is asked by the window around the list, which has to learn of the changes made
    // inside it.
    boxes.answers = {IDNO};
    window->close();
    EXPECT_TRUE(window->isVisible());
    boxes.answers = {IDYES};
    window->close();
    EXPECT_EQ(reLogins, 1);
}

// The system page's title says what its tree's nodes hold.
TEST_P(ConfigWindowsTest, TheSystemPageTitleFollowsWhatTheTreeHolds)
{
    systems();
    const struct {
        // The rows change from case to case. First systems and functions exist together, then
        // systems alone, and then one global switch alone.
        const char* change; // statements run on the fixture first; kept for the cases after
        // 1 stands for systems, 2 for functions and 3 for both.
        int kind;
        const char* title;
    } cases[] = {{"", 3, "系统与系统功能配置"},
                 {"DELETE FROM TAS115; DELETE FROM TAS114", 1, "系统配置"},
                 {"DELETE FROM TAF201; INSERT INTO TAS114 (CfgNo, CfgName, CfgValue, StopUseState, OutStartState, IfUserCfg, "
                  "CfgType) VALUES ('IFSTARTClose', '关闭', '1', 1, 1, 1, 1)",
                  2, "功能配置"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The statements are divided at semicolons, so none of them may have one in a text. Empty
        // parts are skipped, which lets the first case run nothing.
        for (const QString& statement : QString::fromUtf8(c.change).split(u';', Qt::SkipEmptyParts)) direct(statement.trimmed());
        // Read from the start/stop window by itself first; the configuration window below must
        // choose the title to match.
        EXPECT_EQ(startStopWindow()->GetContentKind(), c.kind);
        TFunConfigForm w;
        w.setDataModule(dm.get());
        w.ShowAsWindow();
        EXPECT_EQ(w.cbSystem->text(), QString::fromUtf8(c.title));
    }
}

// The window holds two pages and shows only those with something to configure. A change on either
// one leads to the same question when it is left.
TEST_P(ConfigWindowsTest, TheConfigurationWindowShowsTheWantedPageWithContentAndLeavesThroughTheMainWindowsNewLogin)
{
    // Nothing configurable: neither page, whichever is asked for.
    {
        TFunConfigForm empty;
        empty.setDataModule(dm.get());
        // The function page is asked for but has no content. With the other page empty as well, no
        // page is shown and neither button appears.
        empty.ShowPage(TFunConfigForm::FunctionPage);
        EXPECT_EQ(empty.CurrentPage(), TFunConfigForm::NoPage);
        EXPECT_TRUE(empty.cbSystem->isHidden());
        EXPECT_TRUE(empty.cbFunction->isHidden());
    }
    systems();
    {
        TFunConfigForm noFunctions;
        noFunctions.setDataModule(dm.get());
        // Given an object without functions, the window falls back to the page that has content.
        noFunctions.SetCustomObjectNo(QStringLiteral("1"));
        EXPECT_EQ(noFunctions.CurrentPage(), TFunConfigForm::SystemPage) << "no object functions: the system page";
    }
    // A stopped function of the object itself gives the function page its content.
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, ObjectNo, StopUseState, UserIfStart, OutStartState, "
                          "IfUserCfg, FunctionType) VALUES ('60', '订单附件', 9201, 1, 0, 1, 1, '1')"));
    // The main window's re-login action, found among the top-level windows.
    QWidget mainWindow;
    TActionList actions(&mainWindow, QStringLiteral("ActionList"));
    int relogins = 0;
    actions.addAction(QStringLiteral("ActReLoadSystem"), QStringLiteral("重新登陆"))->OnExecute = [&](TAction*) { ++relogins; };

    TFunConfigForm w;
    w.setDataModule(dm.get());
    w.ShowAsWindow();
    EXPECT_EQ(w.CurrentPage(), TFunConfigForm::SystemPage);
    EXPECT_FALSE(w.cbSystem->isHidden());
    EXPECT_FALSE(w.cbFunction->isHidden());
    EXPECT_EQ(w.cbSystem->text(), QStringLiteral("系统与系统功能配置")) << "systems and system functions";
    // The page is hosted here, and leaving is the business of the outer window's own button.
    EXPECT_TRUE(w.SystemPageForm()->BtnClose->isHidden());
    w.cbFunction->click();
    EXPECT_EQ(w.CurrentPage(), TFunConfigForm::FunctionPage);
    EXPECT_TRUE(w.cbFunction->isChecked());
    EXPECT_FALSE(w.cbSystem->isChecked());
    // Function 60 alone is listed; the seeded 50 and 51 have type 0 and belong to the system page.
    EXPECT_EQ(w.FunctionPageForm()->Functions().RecordCount(), 1);

    // A start on the function page: leaving asks, No stays, Yes logs in anew once.
    boxes.answers = {IDYES};
    // Started directly on the hosted page. The outer window must notice the change, as the next
    // check shows.
    w.FunctionPageForm()->StartStop(true);
    ASSERT_TRUE(w.NeedsNewLogin());
    boxes.answers = {IDNO};
    w.btnExit->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("退出将重新登录系统。\n\r是否退出？"));
    boxes.answers = {IDYES};
    w.btnExit->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(relogins, 1);

    // Without a change the window just closes.
    TFunConfigForm quiet;
    quiet.setDataModule(dm.get());
    quiet.ShowAsWindow();
    // The number of boxes so far. It must be the same after leaving, which shows that no question
    // was asked.
    const auto asked = boxes.requests.size();
    quiet.btnExit->click();
    EXPECT_FALSE(quiet.isVisible());
    EXPECT_EQ(boxes.requests.size(), asked);
}

// Objects are moved between the two lists in memory and written together by Save. The chosen
// system limits what is shown and moved, not what is kept.
TEST_P(ConfigWindowsTest, TheObjectPageMovesObjectsBetweenTheListsAndSavesTheStatesOfTheWholeProduct)
{
    systems();
    // A report in S1, and below two kinds of basic data in S2, one of them stopped. With TK9 these
    // are the three sorts of objects, each stored in a table of its own.
    direct(QStringLiteral("INSERT INTO TAS051 (ReportKindNo, ReportKindName, ObjectNo, StopUseState) VALUES ('R1', '采购汇总表', 9202, 1)"));
    direct(QStringLiteral("INSERT INTO TAS050 (BasedDataKindNo, BasedDataKindName, ObjectNo, StopUseState) VALUES "
                          "('B1', '客户', 9203, 0), ('B2', '商品', 9204, 1)"));
    direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (9202, 'S1', 2), (9203, 'S2', 1), (9204, 'S2', 2)"));
    dm->InitAfterLogin();
    auto w = startStopWindow();
    TObjectStartStopPage& page = *w->ObjectPage;
    ASSERT_TRUE(w->Pages()->isTabVisible(w->Pages()->indexOf(&page)));
    // Sorted by name, because the order within a list is not checked here.
    auto names = [](TClientDataSet& ds) {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next()) out << ds.FieldByName(QStringLiteral("ObjectName")).AsString();
        ds.First();
        out.sort();
        return out.join(u',');
    };
    // The first system is chosen: its objects only; the root shows all.
    EXPECT_EQ(names(page.InUse()), QStringLiteral("采购汇总表,采购订单"));
    EXPECT_EQ(names(page.Stopped()), QString());
    // The root shows the objects of all systems, and so the one stopped object of S2.
    page.SelectSystem(QStringLiteral("0"));
    EXPECT_EQ(names(page.Stopped()), QStringLiteral("客户"));
    page.SelectSystem(QStringLiteral("S1"));

    // false moves the current object and true moves each one shown. Outside edit mode neither may
    // do anything.
    page.StopObjects(false);
    EXPECT_EQ(names(page.Stopped()), QString()) << "nothing moves outside edit mode";
    page.SetEditMode(true);
    // Leaving the page or the window in the middle would lose the moves, so both ways are blocked
    // until Save or Cancel.
    EXPECT_FALSE(w->Pages()->tabBar()->isEnabled()) << "no page change while editing";
    EXPECT_FALSE(w->BtnClose->isEnabled());
    // The object goes out and comes back. The two moves cancel each other, so Save would have
    // nothing to write for it.
    page.StopObjects(false);
    page.StartObjects(false);
    EXPECT_TRUE(page.PendingStops().isEmpty() && page.PendingStarts().isEmpty()) << "a move undone leaves nothing pending";
    page.StopObjects(true);
    EXPECT_EQ(names(page.Stopped()), QStringLiteral("采购汇总表,采购订单"));
    // Both objects of S1 are stopped now; one is taken back, so the save has to write the report
    // alone as stopped.
    ASSERT_TRUE(page.Stopped().Locate(QStringLiteral("ObjectName"), {Variant(QStringLiteral("采购订单"))}));
    page.StartObjects(false);
    EXPECT_EQ(names(page.InUse()), QStringLiteral("采购订单"));
    ASSERT_TRUE(page.Save());
    EXPECT_FALSE(page.EditMode());
    EXPECT_TRUE(w->Pages()->tabBar()->isEnabled());
    EXPECT_EQ(number(QStringLiteral("SELECT StopUseState FROM TAS051 WHERE ReportKindNo = 'R1'")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT StopUseState FROM TAS030 WHERE BlKindNo = 'TK9'")), 1);
    // B1 belongs to S2 and was not on show while S1 was edited. The save must not change its
    // state.
    EXPECT_EQ(number(QStringLiteral("SELECT StopUseState FROM TAS050 WHERE BasedDataKindNo = 'B1'")), 0)
        << "an object stopped under another system stays stopped";

    // Cancelling forgets the moves.
    page.SetEditMode(true);
    page.SelectSystem(QStringLiteral("0"));
    page.StartObjects(true);
    // The stopped objects are now the customers and the report stopped above, which makes two.
    EXPECT_EQ(page.PendingStarts().size(), 2);
    page.Cancel();
    // B1 is still 0 and B2 is 1, so the cancelled start was not written.
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(StopUseState) FROM TAS050 WHERE BasedDataKindNo IN ('B1', 'B2')")), 1);
    page.SelectSystem(QStringLiteral("0"));
    EXPECT_EQ(names(page.Stopped()), QStringLiteral("客户,采购汇总表"));

    // An operator only looks.
    dm->LoginInfo.LoginID = 2;
    // The rights are looked up while loading, so the page is loaded again for the other operator.
    page.Load();
    EXPECT_TRUE(page.BtnSet->isHidden());
    EXPECT_TRUE(page.BtnSelAll->isHidden());
    w->SysChanged = false;
}

// Choosing one module stops the others with all that lies below them, but only while the
// single-system switch is on.
TEST_P(ConfigWindowsTest, InSingleSystemModeTheChosenModuleIsTheOnlyOneInUse)
{
    systems();
    // S1 is then the only top module in use, so the choice of S2 has something to change.
    direct(QStringLiteral("UPDATE TAF201 SET StopUseState = 0 WHERE SysNo = 'S2'"));
    TSetSysStartStopDlgEx w;
    w.setDataModule(dm.get());
    w.LoadSystems();
    ASSERT_EQ(w.gridSystems->topLevelItemCount(), 2) << "the top-level modules only";
    EXPECT_EQ(w.gridSystems->topLevelItem(0)->text(1), QStringLiteral("启用"));
    EXPECT_EQ(w.gridSystems->topLevelItem(1)->checkState(0), Qt::Unchecked);
    // Ticking one clears the others: one choice.
    w.gridSystems->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(w.gridSystems->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // The state text of the module no longer chosen is emptied, so the list shows one module in
    // use.
    EXPECT_EQ(w.gridSystems->topLevelItem(0)->text(1), QString());
    EXPECT_EQ(w.Chosen(), QStringLiteral("S2"));

    // Without the single-system switch nothing is written.
    ASSERT_TRUE(w.SaveSingleSystem());
    EXPECT_EQ(number(QStringLiteral("SELECT StopUseState FROM TAF201 WHERE SysNo = 'S1'")), 1);
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgName, CfgValue, StopUseState, OutStartState, IfUserCfg, CfgType) "
                          "VALUES ('SingleSys', '单系统', '1', 1, 1, 0, 0)"));
    // Closes the kept switches, so the save that follows sees the new row.
    dm->DataSetTAS114.Close();
    ASSERT_TRUE(w.SaveSingleSystem());
    EXPECT_EQ(number(QStringLiteral("SELECT StopUseState FROM TAF201 WHERE SysNo = 'S1'")), 0);
    // S2 and S21 were both stopped before. The sum of 2 shows that the module was started together
    // with its sub-system.
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(StopUseState) FROM TAF201 WHERE SysNo IN ('S2', 'S21')")), 2) << "with its subtree";

    // Another operator sees no modules, and the server refuses him the choice.
    dm->LoginInfo.LoginID = 2;
    w.LoadSystems();
    EXPECT_EQ(w.gridSystems->topLevelItemCount(), 0);
    // Now the connection is logged in as operator 2, and the server itself refuses the choice with
    // an exception.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    EXPECT_THROW(SetSingleSystem(dm->DBConn, QStringLiteral("S1"), dm->ProductNoList), std::exception);
    EXPECT_EQ(number(QStringLiteral("SELECT StopUseState FROM TAF201 WHERE SysNo = 'S1'")), 0);
}

// The module page comes first in the window while the switch is on. Its list is locked until the
// user asks to choose, and then the other pages are locked.
TEST_P(ConfigWindowsTest, InSingleSystemModeTheStartStopWindowOffersTheModuleChoiceFirst)
{
    systems();
    {
        // Without the switch the page is there but its tab is hidden.
        auto w = startStopWindow();
        EXPECT_FALSE(w->Pages()->isTabVisible(w->Pages()->indexOf(w->ChangeVersionSheet))) << "not without the switch";
    }
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgName, CfgValue, StopUseState, OutStartState, IfUserCfg, CfgType) "
                          "VALUES ('SingleSys', '单系统', '1', 1, 1, 0, 0)"));
    direct(QStringLiteral("UPDATE TAF201 SET StopUseState = 0 WHERE SysNo = 'S2'"));
    // Without closing this dataset the next window could still go by the switches read before.
    dm->DataSetTAS114.Close();
    auto w = startStopWindow();
    ASSERT_EQ(w->Pages()->currentWidget(), w->ChangeVersionSheet);
    EXPECT_FALSE(w->SysStartStop->gridSystems->isEnabled());
    // Begins the choice: the list is unlocked, and the tab bar is locked until OK or Cancel.
    w->BitBtnSelSing->click();
    EXPECT_TRUE(w->SysStartStop->gridSystems->isEnabled());
    EXPECT_FALSE(w->Pages()->tabBar()->isEnabled()) << "no page change while choosing";
    w->SysStartStop->gridSystems->topLevelItem(1)->setCheckState(0, Qt::Checked);
    w->BitCancel->click();
    // The choice of S2 was only on the screen. After cancelling, the states are those stored, with
    // S1 in use.
    EXPECT_EQ(w->SysStartStop->Chosen(), QStringLiteral("S1")) << "cancelling shows the modules as they are";
    w->BitBtnSelSing->click();
    w->SysStartStop->gridSystems->topLevelItem(1)->setCheckState(0, Qt::Checked);
    w->BitBtnOk->click();
    EXPECT_TRUE(w->Pages()->tabBar()->isEnabled());
    // S1 is stopped because S2 was confirmed in its place.
    EXPECT_EQ(number(QStringLiteral("SELECT StopUseState FROM TAF201 WHERE SysNo = 'S1'")), 0);
    EXPECT_TRUE(w->SysChanged) << "a new login follows";

    // The product switch sits on the same page; a switch to a product without
    // single-system mode takes the page away.
    ASSERT_NE(w->VersionDlg, nullptr);
    EXPECT_TRUE(w->VersionDlg->isVisibleTo(w.get()) || !w->isVisible());
    EXPECT_FALSE(w->BitBtnSetSing->isHidden());
    direct(QStringLiteral("UPDATE TAS114 SET CfgValue = '0' WHERE CfgNo = 'SingleSys'"));
    dm->DataSetTAS114.Close();
    // Runs the callback of the product switch by hand, after the switch value has been set to 0
    // and the kept rows closed, so the window reads the new value.
    w->VersionDlg->OnSwitched(*w->VersionDlg);
    EXPECT_FALSE(w->Pages()->isTabVisible(w->Pages()->indexOf(w->ChangeVersionSheet)));
    w->SysChanged = false;
}

// A picture menu standing in for the desktop's: it records what the window asks.
class RecordingPictureMenu : public IPictureMenuPage {
public:
    // The widget belongs to its Qt parent. The log belongs to the test and is kept by reference,
    // so the calls can still be read after the window is gone.
    RecordingPictureMenu(QWidget* parent, QStringList& log) : m_widget(new QWidget(parent)), m_log(log) {}
    QWidget* Widget() override { return m_widget; }
    void Reload() override { m_log << QStringLiteral("reload"); }
    bool HasNodes() const override { return true; }
    // Remembers the node as well as logging it, so that Adjust can report which node was shown
    // last.
    void ShowNode(const QString& nodeNo) override
    {
        m_log << QStringLiteral("show ") + nodeNo;
        m_current = nodeNo;
    }
    QString CurrentNode() const override { return m_current; }
    // Reports success, so the window goes on with its leaving after the layout has been offered.
    bool Adjust(QWidget*) override
    {
        m_log << QStringLiteral("adjust ") + m_current;
        return true;
    }

private:
    QWidget* m_widget;
    QStringList& m_log;
    QString m_current;
};

// The desktop's picture menu is reached through a factory. The test sets a recording one and reads
// from the log when the window shows, reloads and adjusts it.
TEST_P(ConfigWindowsTest, ThePictureMenuPageFollowsTheChosenSystemAndIsOfferedAfterAChange)
{
    systems();
    QStringList log;
    // The factory is set for the program and refers to the local log, so it must be removed before
    // the test ends.
    SetPictureMenuPageFactory([&](QWidget* parent, TvqDM&) -> std::unique_ptr<IPictureMenuPage> {
        return std::make_unique<RecordingPictureMenu>(parent, log);
    });
    {
        auto w = startStopWindow();
        EXPECT_FALSE(w->Pages()->isTabVisible(w->Pages()->indexOf(w->TabSheet5))) << "not without the picture-menu switch";
        // Without the switch the factory is not used and no menu exists.
        EXPECT_EQ(w->PictureMenu(), nullptr);
    }
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgName, CfgValue, StopUseState, OutStartState, IfUserCfg, CfgType) "
                          "VALUES ('GraphiMenu', '图形菜单', '1', 1, 1, 0, 0)"));
    dm->DataSetTAS114.Close();
    auto w = startStopWindow();
    ASSERT_NE(w->PictureMenu(), nullptr);
    ASSERT_TRUE(w->Pages()->isTabVisible(w->Pages()->indexOf(w->TabSheet5)));
    w->SelectNode(QStringLiteral("S1"));
    // Changing to the page must hand over the system chosen on the first page.
    w->Pages()->setCurrentWidget(w->TabSheet5);
    EXPECT_EQ(log.last(), QStringLiteral("show S1"));
    // A start makes the menu stale: it is read again before it is shown next.
    w->Pages()->setCurrentIndex(w->Pages()->indexOf(w->TabSheet5) - 2);
    ASSERT_TRUE(w->List().Locate(QStringLiteral("FunctionNo"), Variant(QStringLiteral("51"))));
    w->StartStop(true);
    // Drops the entries so far. What remains below is just what the return to the page caused.
    log.clear();
    w->Pages()->setCurrentWidget(w->TabSheet5);
    // The order counts: a reload after the node was shown would lose the chosen node.
    EXPECT_EQ(log, (QStringList{QStringLiteral("reload"), QStringLiteral("show S1")}));
    // Leaving after the change offers the layout first; either way a new login follows.
    int relogins = 0;
    w->OnReLogin = [&] { ++relogins; };
    w->ShowAsWindow();
    boxes.answers = {IDYES};
    w->close();
    EXPECT_FALSE(w->isVisible());
    // Where a picture menu exists, this question replaces the plain one about the new login.
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("已有系统启用或停用，是否调整图形菜单？"));
    EXPECT_EQ(log.last(), QStringLiteral("adjust S1"));
    EXPECT_EQ(relogins, 1);
    SetPictureMenuPageFactory({});
}

// Tries the rule for a function button: an object counts if it has a configurable function of its
// own or is offered one that belongs elsewhere.
TEST_P(ConfigWindowsTest, AnObjectHasConfigurableFunctionsOfItsOwnOrOfferedOnIt)
{
    // Besides A1, each row misses something: A2 may not be configured by the user, A3 is of the
    // type that has to be offered, and A5 has an OutStartState of 0.
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, ObjectNo, OutStartState, IfUserCfg, FunctionType) VALUES "
                          "('A1', '自有', 9401, 1, 1, '1'), ('A2', '不可配置', 9402, 1, 0, '1'), ('A3', '单据功能', 9403, 1, 1, '2'), "
                          "('A4', '可配置', 9499, 1, 1, '2'), ('A5', '外部停用', 9499, 0, 1, '2')"));
    // Offers A4 and A5 on two objects. The offer of A5 must have no effect.
    direct(QStringLiteral("INSERT INTO TAS149 (ObjectNo, FunctionNo) VALUES (9404, 'A4'), (9405, 'A5')"));
    const struct {
        int object;
        // 9403 is false although it owns a function: one of type 2 counts through an offer, not
        // through its owner. 9406 has neither.
        bool configurable;
    } cases[] = {{9401, true}, {9402, false}, {9403, false}, {9404, true}, {9405, false}, {9406, false}};
    for (const auto& c : cases) EXPECT_EQ(ObjectHasUserConfigurableFunctions(dm->DBConn, c.object), c.configurable) << c.object;
}

// A code-table form of an object with the function window's action.
class FunctionHostForm : public TvqStandardForm {
public:
    // The action is added while the form is built, so it exists before SetPope decides whether to
    // show it.
    explicit FunctionHostForm(TvqDM* dm)
    {
        setDataModule(dm);
        list = new TActionList(this, QStringLiteral("ActionList1"));
        funCfg = AddObjectFunConfigAction(*list, *this);
    }
    // Counts its calls and shows the action only where the object has something to configure.
    void SetPope() override
    {
        ++pope;
        ShowObjectFunConfigWhenConfigurable(*funCfg, *this);
    }
    // Counts the call and still runs the base, so the switches are really applied.
    void ApplyFunctionConfig() override
    {
        ++applied;
        TvqStandardForm::ApplyFunctionConfig();
    }
    void AfterFunControl() override { ++after; }
    TActionList* list;
    TAction* funCfg;
    // The counters tell how often the form is asked to apply its rights and switches again once
    // the function window has closed.
    int pope = 0, applied = 0, after = 0;
};

// Opens the function window from a form's action, starts a function in it, and checks that the
// form then goes through its switches once more.
TEST_P(ConfigWindowsTest, ACodeTableFormOffersTheObjectsFunctionWindowAndAppliesItsSwitchesAgainAfterIt)
{
    systems();
    // The action reaches the function window through what the module registers, so this must come
    // before it is executed.
    registerSystemModule();
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, ObjectNo, UserIfStart, OutStartState, IfUserCfg, FunctionType) "
                          "VALUES ('60', '订单附件', 9201, 0, 1, 1, '1')"));
    // Ties the control to function 60. While the function is stopped, the control is hidden by it.
    direct(QStringLiteral("INSERT INTO TAS117 (FunctionNo, FormsNo, ComponentNo, ContlType) VALUES ('60', 'TvqStandardForm', "
                          "'edtAttach', '1')"));
    FunctionHostForm form(dm.get());
    auto* attach = new QLineEdit(&form);
    attach->setObjectName(QStringLiteral("edtAttach"));
    // Hidden by hand to stand for the stopped function; showing it again must come from the reset
    // after the window.
    attach->hide();
    form.SetPope();
    EXPECT_FALSE(form.funCfg->isVisible()) << "no object";
    // Object 9202 has no functions in this test, so having an object number is not enough.
    form.ObjectNo = 9202;
    form.SetPope();
    EXPECT_FALSE(form.funCfg->isVisible()) << "an object without configurable functions";
    form.ObjectNo = 9201;
    form.SetPope();
    EXPECT_TRUE(form.funCfg->isVisible());

    bool shown = false;
    // Execute blocks while the function window is open, so the work inside it is queued first. The
    // form is the context, and the flag tells afterwards whether it ran.
    QTimer::singleShot(0, &form, [&] {
        auto* modal = qobject_cast<TObjectFunFrm*>(QApplication::activeModalWidget());
        ASSERT_NE(modal, nullptr);
        shown = true;
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("采购订单功能配置窗"));
        EXPECT_EQ(modal->size(), QSize(700, 500));
        EXPECT_TRUE(modal->ObjectMode());
        EXPECT_TRUE(modal->panTree->isHidden());
        EXPECT_TRUE(modal->btnTree->isHidden());
        EXPECT_EQ(functionList(*modal), QStringLiteral("60"));
        boxes.answers = {IDYES};
        modal->StartStopSelected(true);
        boxes.answers = {IDNO};
        modal->btnExit->click(); // the new-login question, answered No: the window stays
        EXPECT_TRUE(modal->isVisible());
        boxes.answers = {IDYES};
        // The new login is replaced by nothing, so that the window can close without logging the
        // test out.
        modal->OnReLogin = [] {};
        modal->btnExit->click();
    });
    // SetPope was called above, so the counters go back to 0 before the action is run.
    form.pope = form.applied = form.after = 0;
    form.funCfg->Execute();
    EXPECT_TRUE(shown);
    EXPECT_EQ(number(QStringLiteral("SELECT UserIfStart FROM TAS115 WHERE FunctionNo = '60'")), 1);
    // The function is started now, so applying the switches no longer hides the control; the reset
    // before it has to have made it visible.
    EXPECT_FALSE(attach->isHidden()) << "what the functions govern is shown again before they are applied";
    EXPECT_EQ(form.pope, 1);
    EXPECT_EQ(form.applied, 1);
    EXPECT_EQ(form.after, 1);
    // Without an object there is nothing to configure. The counter stays at 1, which shows that no
    // window was opened and nothing applied again.
    form.ObjectNo = 0;
    form.funCfg->Execute();
    EXPECT_EQ(form.pope, 1) << "a form without an object ignores the action";
}

// Functions that belong to no object must be reachable in either shape of the tree: through a node
// of their own with one top system, through the root with two.
TEST_P(ConfigWindowsTest, FunctionsWithoutAnObjectHaveTheirNodeWhenTheTreeHasNoRoot)
{
    direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, ParentSysNo, NoPath, PrdNo, StopUseState, IfDisplayInMenu, ListSn) "
                          "VALUES ('S1', '采购管理', '', '/S1/', 'P1', 1, 1, 1)"));
    direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo, StopUseState, IfDisplayInMenu) VALUES "
                          "('TK9', '采购订单', 9201, 1, 1), ('TK8', '销售订单', 9202, 1, 1)"));
    direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (9201, 'S1', 1)"));
    QStringList values;
    for (int i = 0; i < 10; ++i) values << QStringLiteral("('7%1', '采购功能%1', '9201', '1', %1)").arg(i);
    // 90 has object 0 and 95 has none at all. The two are treated differently: the first is shown
    // under each system, the second is not.
    values << QStringLiteral("('90', '全局功能', '0', '2', 1)") << QStringLiteral("('95', '无对象功能', NULL, '2', 2)");
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo IN ('90', '95') OR FunctionNo LIKE '7_'"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, ObjectNo, FunctionType, ListSn) VALUES ") + values.join(u','));
    // Sets the three flags for all rows of the table, so none of them is left out of the list
    // because of its state.
    direct(QStringLiteral("UPDATE TAS115 SET UserIfStart = 1, OutStartState = 1, IfUserCfg = 1"));
    TObjectFunFrm w;
    w.setDataModule(dm.get());
    w.LoadFunctions(-1);
    // One system gives no root, so the functions without an object get the node -1.
    EXPECT_EQ(ProductSystemNodes(*w.SystemFrame), (QStringList{QStringLiteral("S1"), QStringLiteral("-1")}));
    const QString purchase = QStringLiteral("70,71,72,73,74,75,76,77,78,79");
    const struct {
        // 90 is added to the functions of S1 but not to the node of those without an object. Node
        // 0 is not in the tree here and still lists everything.
        const char* node;
        QString shown;
    } single[] = {{"S1", QStringLiteral("90,") + purchase}, {"-1", QStringLiteral("95")}, {"0", QStringLiteral("90,95,") + purchase}};
    for (const auto& c : single) {
        w.SelectSystem(QString::fromLatin1(c.node));
        EXPECT_EQ(functionList(w), c.shown) << c.node;
    }

    // A second top system brings the root "全部", which shows them: no node of their own.
    direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, ParentSysNo, NoPath, PrdNo, StopUseState, IfDisplayInMenu, ListSn) "
                          "VALUES ('S2', '销售管理', '', '/S2/', 'P1', 1, 1, 2)"));
    // TK8 was declared above but belonged to no system. This row places it in the new one.
    direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (9202, 'S2', 1)"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, ObjectNo, FunctionType, UserIfStart, OutStartState, IfUserCfg, "
                          "ListSn) VALUES ('80', '销售功能', 9202, '1', 1, 1, 1, 1)"));
    // A new window, as the tree is built while the functions are loaded.
    TObjectFunFrm two;
    two.setDataModule(dm.get());
    two.LoadFunctions(-1);
    EXPECT_EQ(ProductSystemNodes(*two.SystemFrame), (QStringList{QStringLiteral("0"), QStringLiteral("S1"), QStringLiteral("S2")}));
    two.SelectSystem(QStringLiteral("S2"));
    // Under S2 the global 90 appears and 95 does not; 95 is found under the root, as the last
    // check shows.
    EXPECT_EQ(functionList(two), QStringLiteral("90,80"));
    two.SelectSystem(QStringLiteral("0"));
    EXPECT_EQ(functionList(two), QStringLiteral("90,95,") + purchase + QStringLiteral(",80"));
}

// A hint appears after the mouse has rested on the current row, and only for a function that has
// control modes.
TEST_P(ConfigWindowsTest, RestingOnTheCurrentRowShowsTheHintOfAFunctionWithAControlMode)
{
    systems();
    // Both functions have a description and only 60 has modes, so a missing hint for 61 cannot be
    // due to a missing text.
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, FunctionDescr, ObjectNo, UserIfStart, OutStartState, IfUserCfg, "
                          "FunctionType, ContlTypeProjList, StartType, ListSn) VALUES ('60', '限价', '超过最高价时按所选方式处理', 9201, 1, 1, "
                          "1, '1', '提示|禁止', 1, 1), ('61', '附件', '单据可带附件', 9201, 1, 1, 1, '1', '', 0, 2)"));
    TObjectFunFrm w;
    w.setDataModule(dm.get());
    w.LoadFunctions(-1);
    // The window is given a size and shown, since the place of a row in the grid is needed for the
    // mouse.
    w.resize(760, 460);
    w.show();
    EXPECT_EQ(w.Hint().RestTimer().interval(), 1000);
    QWidget* viewport = w.gridFunction->viewport();
    // Makes a function current, moves the mouse to the middle of a row and, if the timer has
    // started, lets it run out at once. Returns whether it had started and the point 16 pixels
    // below the mouse, where the hint is expected.
    auto rest = [&](const char* function, int row) {
        w.Functions().Locate(QStringLiteral("FunctionNo"), Variant(QString::fromLatin1(function)));
        // Looks for the first column in sight, as a hidden one has no rectangle to point at.
        int column = 0;
        while (w.gridFunction->isColumnHidden(column)) ++column;
        const QPoint at = w.gridFunction->visualRect(w.gridFunction->model()->index(row, column)).center();
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        const bool resting = w.Hint().RestTimer().isActive();
        if (resting) {
            w.Hint().RestTimer().stop();
            // Raises the timer's signal by name instead of waiting for the full second.
            QMetaObject::invokeMethod(&w.Hint().RestTimer(), "timeout");
        }
        return std::make_pair(resting, viewport->mapToGlobal(at) + QPoint(0, 16));
    };
    const auto [resting, below] = rest("60", 0);
    EXPECT_TRUE(resting);
    EXPECT_EQ(w.Hint().ShownText(), QStringLiteral("超过最高价时按所选方式处理"));
    EXPECT_EQ(w.Hint().ShownAt(), below);
    // 60 is current and lies in row 0, while the mouse is over row 1. The timer must not start,
    // and the hint shown before has to go.
    EXPECT_FALSE(rest("60", 1).first) << "another row than the current one";
    EXPECT_TRUE(w.Hint().ShownText().isEmpty());
    // The row is the current one, so the timer runs; it is when it runs out that the missing mode
    // prevents the hint.
    EXPECT_TRUE(rest("61", 1).first);
    EXPECT_TRUE(w.Hint().ShownText().isEmpty()) << "no control mode, no hint";

    // Long texts break into lines of at most 200 pixels.
    const QString longText = QString(30, QChar(0x529F));
    const QFontMetrics metrics(QApplication::font());
    const QStringList lines = TRowHint::Wrapped(longText, metrics, TRowHint::MaxWidth).split(u'\n');
    EXPECT_GT(lines.size(), 1);
    for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), TRowHint::MaxWidth);
    // Joined again the lines give the same text, so wrapping neither drops nor adds a character.
    EXPECT_EQ(lines.join(QString()), longText);
}

// Takes pictures of the windows with the seeded rows. An empty result means that no picture was
// saved.
TEST_P(ConfigWindowsTest, Screenshots)
{
    systems();
    dm->InitAfterLogin();
    auto w = startStopWindow();
    w->resize(820, 520);
    w->ShowAsWindow();
    w->SelectNode(QStringLiteral("S1"));
    EXPECT_FALSE(saveScreenshot(w.get(), QStringLiteral("config-start-stop")).isEmpty());
    w->Pages()->setCurrentWidget(w->ObjectPage);
    EXPECT_FALSE(saveScreenshot(w.get(), QStringLiteral("config-objects")).isEmpty());
    // Clears the change mark, so that closing does not wait for an answer about a new login.
    w->SysChanged = false;
    w->close();

    TTAS030_01_TotalFrm kind;
    kind.setDataModule(dm.get());
    ASSERT_TRUE(kind.Prepare(QStringLiteral("TK9"), true));
    kind.ShowAsWindow();
    // Edit mode is switched on first, so the picture shows the fields as they can be changed.
    kind.SetEditMode(true);
    EXPECT_FALSE(saveScreenshot(&kind, QStringLiteral("bill-kind-settings")).isEmpty());
}

} // namespace

// Runs the suite for its parameters; the helpers ask isPg() or GetParam() where a test has to tell
// the backends apart.
ORVIA_BOTH_BACKENDS(ConfigWindowsTest);

// The secondary actions of the bill input form over a real account set with
// the sample bill form: the menus of related objects and reports, opening a
// related kind through the main window or modally, the menus handed to the
// operation bar, the user configurations of the kind, and the settings and
// help windows it calls by name.

#include "tests/forms/FormsFixture.h"
#include "tests/forms/samples/TSampleBillForm.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "framework/forms/input/TInputFormMenus.h"
#include "framework/forms/input/TMenuByBase.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/registry/ConfigFormRegistry.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Action.h"

#include <QMenu>
#include <QToolButton>

using namespace orvia;
using namespace orvia::samples;
using namespace orvia::testing;

namespace {

// What the windows called by name were asked to do.
struct Calls {
    // One entry per call, in call order. The tests compare the whole list, so a missing, extra or
    // swapped call fails them as much as a wrong argument does.
    QStringList log;
    // What the help fake returns. With false the form asks whether to go on to the help centre;
    // with true it takes the help as shown and asks nothing.
    bool helpFound = false;
};
// The fakes are registered once and stay registered between tests, so they cannot capture a
// fixture member. They reach this function-local static instead, and SetUp empties it before each
// test.
Calls& calls()
{
    static Calls c;
    return c;
}

void registerFakeWindows()
{
    // The registrations are process-wide and SetUp runs for every test, so the work is done on the
    // first call and skipped afterwards. What has to be fresh for each test belongs in SetUp, not
    // here.
    static bool done = false;
    if (done) return;
    done = true;
    TVQMethodRegist::RegisterMethod<bool(QWidget*, const QString&, bool)>(
        QString::fromUtf16(BillSettingsRoutineName), [](QWidget*, const QString& kind, bool editable) {
            // The bool is written as a number, so an editable settings window for TST001 logs
            // "settings TST001 1" and a read-only one "settings TST001 0".
            calls().log << QStringLiteral("settings %1 %2").arg(kind).arg(editable);
            return false;
        });
    TVQMethodRegist::RegisterMethod<void(QWidget*, const QString&, int)>(
        QString::fromUtf16(BillFunConfigRoutineName),
        [](QWidget*, const QString& kind, int objectNo) { calls().log << QStringLiteral("funcfg %1 %2").arg(kind).arg(objectNo); });
    TVQMethodRegist::RegisterMethod<void(QWidget*, int)>(
        QString::fromUtf16(ObjectHelpFormRoutineName),
        [](QWidget*, int objectNo) { calls().log << QStringLiteral("help centre %1").arg(objectNo); });
    TVQMethodRegist::RegisterMethod<bool(QWidget*, int, const QString&, const QString&, const QString&)>(
        QString::fromUtf16(ObjectHelpRoutineName),
        [](QWidget*, int, const QString&, const QString& kind, const QString& title) {
            calls().log << QStringLiteral("help %1 %2").arg(kind, title);
            return calls().helpFound;
        });
    TVQMethodRegist::RegisterMethod<void(QWidget*, int)>(
        QString::fromUtf16(ObjectPopeFormRoutineName),
        [](QWidget*, int objectNo) { calls().log << QStringLiteral("rights %1").arg(objectNo); });
    TVQMethodRegist::RegisterMethod<TAction*(QWidget*, int, const QString&, const QString&, TActionList&)>(
        QString::fromUtf16(MainMenuActionRoutineName),
        [](QWidget*, int objectNo, const QString& name, const QString& code, TActionList& list) {
            // The new action goes into the caller's list under a name made from the kind code,
            // such as actNewTKB. Building it logs nothing; the line is written when the form
            // executes the returned action, which proves that the form runs what it asked for.
            TAction* a = list.addAction(QStringLiteral("actNew") + code, name);
            // Captured by value: the action is executed after this routine has returned, when its
            // reference parameters may be gone.
            a->OnExecute = [objectNo, name, code](TAction*) {
                calls().log << QStringLiteral("new action %1 %2 %3").arg(objectNo).arg(name, code);
            };
            return a;
        });
    RegisterBillClass(QStringLiteral("TKA"), &TSampleBillForm::staticMetaObject);
    // The code is registered in capitals while the configuration test stores 'cfga' in the table,
    // so the lookup has to ignore case for that test to find this form.
    RegisterConfigFormClass(QStringLiteral("CFGA"), &TSampleBillForm::staticMetaObject);
}

class BillMenusTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function. Without this
        // check the statements below would run without the data module and connection that the
        // base was to provide.
        if (IsSkipped() || HasFatalFailure()) return;
        registerFakeWindows();
        calls() = {};
        // The sample kind TST001 is tied to this seeded object, which is also the default object
        // of make(). Rights, logged object numbers and the enabled list all refer to it.
        const int own = seed::seeded::PurchaseReceiptObject;
        direct(QStringLiteral("UPDATE TAS030 SET ObjectNo = %1, IfNeedIdntNo = 1 WHERE BlKindNo = 'TST001'").arg(own));
        // Three related bill kinds of one system of the product (the third not in use) and a related report kind.
        direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysCode, SysName, NoPath, ListSn, StopUseState, IfDisplayInMenu, PrdNo) "
                              "VALUES ('T9', 'T9', '测试系统', '/T9/', 1, 1, 1, 'P9')"));
        // The four kinds get identical rows, TKC included. What puts TKC out of use is that its
        // object 9303 is missing from EnabledObjects further down, so a form that ignored that
        // list would show it.
        for (const auto& [kind, object, name] : {std::tuple{"TKA", 9301, "关联甲"}, std::tuple{"TKB", 9302, "关联乙"},
                                                 std::tuple{"TKC", 9303, "关联丙"}, std::tuple{"TKR", 9304, "关联报表"}}) {
            direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo, StopUseState, IfDisplayInMenu) "
                                  "VALUES ('%1', '%2', %3, 1, 1)")
                       .arg(QString::fromLatin1(kind), QString::fromUtf8(name))
                       .arg(object));
            direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (%1, 'T9', 1)").arg(object));
        }
        direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (%1, 'T9', 1)").arg(own));
        // The rows are out of order and TKB comes twice, with ListSn 2 and 3. A correct menu
        // therefore has to sort (TKA has 1) and drop the repeat. Type "1" ends up among the
        // related objects, type "2" among the reports.
        related({{"TKB", "1", 2}, {"TKA", "1", 1}, {"TKB", "1", 3}, {"TKC", "1", 4}, {"TKR", "2", 1}});
        dm->ProductNoList = QStringLiteral("'P9'");
        dm->EnabledObjects = QStringLiteral("'%1','9301','9302','9304'").arg(own);
    }
    void TearDown() override
    {
        // Some tests log in as operator 2. The login number is put back to 1 before the base class
        // tears down, and dm is checked because SetUp may have stopped before it existed.
        if (dm) dm->LoginInfo.LoginID = 1;
        FormsTest::TearDown();
    }
    struct Relation {
        const char* kind;
        const char* type;
        int listSn;
    };
    void related(std::initializer_list<Relation> rows)
    {
        // The call replaces all relations instead of adding to them, so a test can call it again
        // after SetUp, and related({}) leaves the kind with none.
        direct(QStringLiteral("DELETE FROM TAS113"));
        for (const Relation& r : rows)
            direct(QStringLiteral("INSERT INTO TAS113 (BlKindNO, BasedKindNo, RelevancyObjectType, ListSn) VALUES ('TST001', '%1', '%2', %3)")
                       .arg(QString::fromLatin1(r.kind), QString::fromLatin1(r.type))
                       .arg(r.listSn));
    }
    std::unique_ptr<TSampleBillForm> make(int objectNo = seed::seeded::PurchaseReceiptObject)
    {
        // The order matters: the data module comes before Initialize, the rights are taken for the
        // object number set just above, and SetPope comes last because it applies those rights to
        // the actions. Table rows that shape the menus have to be in place before this call.
        auto form = std::make_unique<TSampleBillForm>();
        form->setDataModule(dm.get());
        form->ObjectNo = objectNo;
        form->Initialize();
        form->Permission = dm->Permission;
        form->TakeRights(dm->Permission->RightsOn(form->ObjectNo));
        form->HandOverToRule(dm->LoginInfo.HandlerNo);
        form->SetPope();
        return form;
    }
    static QStringList items(QMenu* menu)
    {
        // Each item becomes "objectName:text" in menu order, so one list comparison checks the
        // names, the captions and the order together.
        QStringList out;
        for (QAction* a : menu->actions()) out << a->objectName() + u':' + a->text();
        return out;
    }
    static QAction* item(QMenu* menu, const QString& name)
    {
        for (QAction* a : menu->actions())
            if (a->objectName() == name) return a;
        // Null means the menu has no such item. One test checks for exactly that; the others
        // trigger the result directly, so for them a missing item is a crash rather than a failed
        // expectation.
        return nullptr;
    }
};

TEST_P(BillMenusTest, RelatedObjectsAndReportsAreTheKindsInUseOnceEachWithTheObjectsOwnEntries)
{
    auto form = make();
    const QStringList expected{QStringLiteral("BasePopeMenu:权限设置"), QStringLiteral("MenuByBaseTKA:关联甲"),
                               QStringLiteral("MenuByBaseTKB:关联乙"), QStringLiteral("VQ_2_ActFunCfg:功能配置")};
    EXPECT_EQ(items(form->Menus().MenuA()), expected) << "ListSn order, TKB once, TKC not in use, 功能配置 last";
    EXPECT_EQ(items(form->Menus().MenuB()), expected);
    EXPECT_EQ(items(form->Menus().MenuC()), QStringList{QStringLiteral("MenuByBaseTKR:关联报表")});
    EXPECT_TRUE(form->Action(QStringLiteral("VQ_2_ActMenuByBase"))->isVisible());
    EXPECT_TRUE(form->Action(QStringLiteral("VQ_2_ActReportRela"))->isVisible());
    EXPECT_EQ(TMenuByBase::RelatedKindOf(item(form->Menus().MenuA(), QStringLiteral("MenuByBaseTKB"))), QStringLiteral("TKB"));

    item(form->Menus().MenuA(), QStringLiteral("BasePopeMenu"))->trigger();
    item(form->Menus().MenuA(), QStringLiteral("VQ_2_ActFunCfg"))->trigger();
    EXPECT_EQ(calls().log, (QStringList{QStringLiteral("rights %1").arg(seed::seeded::PurchaseReceiptObject),
                                        QStringLiteral("funcfg TST001 %1").arg(seed::seeded::PurchaseReceiptObject)}));
    EXPECT_EQ(item(form->Menus().MenuA(), QStringLiteral("VQ_2_ActBillSet")), nullptr)
        << "no numbering settings window in this program: no item that opens nothing";
}

// Two sources feed the menu: the relations, and the object's own entries for rights and function
// configuration. The first is emptied with related({}), the second by taking the kind out of the
// menus. Both have to go before the buttons hide.
TEST_P(BillMenusTest, AKindOutsideTheMenusWithoutRelatedObjectsHidesBothMenuButtons)
{
    related({});
    direct(QStringLiteral("UPDATE TAS030 SET IfDisplayInMenu = 0 WHERE BlKindNo = 'TST001'"));
    auto form = make();
    EXPECT_TRUE(form->Menus().MenuA()->isEmpty());
    EXPECT_FALSE(form->Action(QStringLiteral("VQ_2_ActMenuByBase"))->isVisible());
    EXPECT_FALSE(form->Action(QStringLiteral("VQ_2_ActReportRela"))->isVisible());
}

TEST_P(BillMenusTest, AnOperatorSeesOnlyTheRelatedObjectsHeMayUse)
{
    // The operator loses his rights on both objects and gets one handle back on 9302. TKB
    // therefore stays and TKA goes, although both are enabled for the account set.
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo IN (9301, 9302)"));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 9302, '201')"));
    // The database connection and the form's login data are switched separately and have to agree.
    // Both are done before make(), which takes the rights and builds the menus.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    auto form = make();
    QStringList related;
    for (QAction* a : form->Menus().MenuA()->actions())
        if (a->objectName().startsWith(u"MenuByBase")) related << a->objectName();
    EXPECT_EQ(related, QStringList{QStringLiteral("MenuByBaseTKB")});
}

TEST_P(BillMenusTest, ARelatedKindOpensThroughTheMainWindowsActionOrANewOneOrModally)
{
    auto form = make();
    QWidget main;
    main.setObjectName(QStringLiteral("MainForm"));
    TActionList menuActions(&main, QStringLiteral("Action0"));
    // The main window already has an action for object 9301 whose Hint is TKA, so that one is
    // expected to run. TKB has none, so the form has to ask the registered routine for a new
    // action with 9302 and TKB.
    TAction* existing = menuActions.addAction(QStringLiteral("Act_9301"), QStringLiteral("关联甲"));
    existing->setProperty("Hint", QStringLiteral("TKA"));
    existing->OnExecute = [](TAction*) { calls().log << QStringLiteral("menu action TKA"); };
    // The form looks for the main window among its parents, so it is hung under the widget named
    // MainForm.
    form->setParent(&main);

    item(form->Menus().MenuA(), QStringLiteral("MenuByBaseTKA"))->trigger();
    item(form->Menus().MenuA(), QStringLiteral("MenuByBaseTKB"))->trigger();
    EXPECT_EQ(calls().log, (QStringList{QStringLiteral("menu action TKA"), QStringLiteral("new action 9302 关联乙 TKB")}));

    QStringList shown;
    // Stands in for running the dialog and records the class of the form that would open. MenuB
    // takes this modal way for TKA, whereas MenuA ran the main window's action for the same kind.
    form->runChildDialog = [&shown](TForm& f) {
        shown << QString::fromLatin1(f.metaObject()->className());
        return 0;
    };
    item(form->Menus().MenuB(), QStringLiteral("MenuByBaseTKA"))->trigger();
    EXPECT_EQ(shown, QStringList{QStringLiteral("orvia::samples::TSampleBillForm")});
    // main is declared after form and so is destroyed first, and a QWidget deletes its children.
    // Left as a child, the form would be deleted there and a second time by its unique_ptr.
    form->setParent(nullptr);
}

TEST_P(BillMenusTest, TheBarsButtonsGetTheFormsMenusAndTheColumnViewHandleIsKept)
{
    auto form = make();
    TDataSet rows;
    // A hand-made button table with the columns the bar reads. ButtonMark holds the name of an
    // action and HandleNo is the key under which the built button is found again, for instance 901
    // for the related objects.
    for (const char* f : {"ID", "PHandleNo", "HandleNo", "HandleName", "ButtonMark", "ButtonType"})
        rows.FieldDefs().Add(QString::fromLatin1(f), ftString, 40);
    for (const char* f : {"IfRightList", "IfListHandleColumnbreak", "ListSn"}) rows.FieldDefs().Add(QString::fromLatin1(f), ftInteger);
    rows.CreateDataSet();
    rows.AppendRecord({QStringLiteral("1"), QString(), QStringLiteral("901"), QStringLiteral("设置"), QStringLiteral("VQ_2_ActMenuByBase"),
                       QString(), 0, 0, 1});
    rows.AppendRecord({QStringLiteral("2"), QString(), QStringLiteral("902"), QStringLiteral("报表"), QStringLiteral("VQ_2_ActReportRela"),
                       QString(), 0, 0, 2});
    rows.AppendRecord({QStringLiteral("3"), QString(), QStringLiteral("903"), QStringLiteral("审核"), QStringLiteral("actDyOperate"),
                       QString(), 0, 0, 3});
    QList<TActionList*> lists;
    form->GetActionLists(lists);
    // The buttons have to exist before the menus are handed out, since SetOperateBarMenus attaches
    // each menu to a button already built from the same rows.
    form->OperateBar()->BuildButtons(rows, lists);
    form->SetOperateBarMenus(rows);
    EXPECT_EQ(form->OperateBar()->FindHandleButton(QStringLiteral("901"))->menu(), form->Menus().MenuA());
    EXPECT_EQ(form->OperateBar()->FindHandleButton(QStringLiteral("902"))->menu(), form->Menus().MenuC());
    EXPECT_EQ(form->OperateBar()->FindHandleButton(QStringLiteral("903"))->menu()->objectName(), QStringLiteral("VQ_2_DyOperateMenu"));
    EXPECT_FALSE(form->Menus().ColumnViewHandle().isValid()) << "no column-view button: the handle stays null";

    // No button is built for this row. The handle 904 is read from the row itself, so passing the
    // rows again is enough to set it.
    rows.AppendRecord({QStringLiteral("4"), QString(), QStringLiteral("904"), QStringLiteral("字段"), QStringLiteral("ActColumnView"),
                       QString(), 0, 0, 4});
    form->SetOperateBarMenus(rows);
    EXPECT_EQ(form->Menus().ColumnViewHandle().toString(), QStringLiteral("904"));
}

TEST_P(BillMenusTest, TheConfigurationsInUseOfTheKindOpenTheirRegisteredForms)
{
    direct(QStringLiteral("INSERT INTO TAS109 (CfgNo, CfgName) VALUES ('cfga', '打印配置'), ('CFGB', '停用配置'), ('CFGC', '未登记配置')"));
    // CFGB is switched off for the kind, and the second cfga row belongs to TKA. Neither may add
    // an item, so two items are left. CFGC is in use but has no registered form, which is tested
    // by triggering it below.
    direct(QStringLiteral("INSERT INTO TAS110 (CfgNo, BlKindNo, IfStartUserCfg) VALUES ('cfga', 'TST001', 1), ('CFGB', 'TST001', 0), "
                          "('CFGC', 'TST001', 1), ('cfga', 'TKA', 1)"));
    auto form = make();
    EXPECT_TRUE(form->Action(QStringLiteral("VQ_2_ActConfigure"))->isVisible());
    EXPECT_EQ(items(form->Menus().ConfigureMenu()),
              (QStringList{QStringLiteral("MENU_CONFI_cfga:打印配置"), QStringLiteral("MENU_CONFI_CFGC:未登记配置")}));
    QStringList shown;
    form->runChildDialog = [&shown](TForm& f) {
        shown << QString::fromLatin1(f.metaObject()->className());
        return 0;
    };
    for (QAction* a : form->Menus().ConfigureMenu()->actions()) a->trigger();
    EXPECT_EQ(shown, QStringList{QStringLiteral("orvia::samples::TSampleBillForm")}) << "CFGA in any case; CFGC opens nothing";

    direct(QStringLiteral("DELETE FROM TAS110"));
    auto without = make();
    EXPECT_FALSE(without->Action(QStringLiteral("VQ_2_ActConfigure"))->isVisible());
}

TEST_P(BillMenusTest, SettingsFunctionConfigurationAndHelpCallTheirWindows)
{
    auto form = make();
    form->Action(QStringLiteral("VQ_2_ActBillSet"))->Execute();
    form->Action(QStringLiteral("VQ_2_ActFunCfg"))->Execute();
    // A form without an object: its function configuration adds no line, so the log still holds
    // the two calls of the first form.
    auto none = make(0);
    none->Action(QStringLiteral("VQ_2_ActFunCfg"))->Execute();
    EXPECT_EQ(calls().log, (QStringList{QStringLiteral("settings TST001 1"),
                                        QStringLiteral("funcfg TST001 %1").arg(seed::seeded::PurchaseReceiptObject)}))
        << "object number 0 ignores 功能配置";

    calls().log.clear();
    form->setWindowTitle(QStringLiteral("测试单"));
    // The answers are used in order: Yes to the question about the description, which opens the
    // help centre, and No to the one about the video, which leaves only the failed help call in
    // the log.
    boxes.answers = {IDYES, IDNO};
    form->Action(QStringLiteral("VQ_2_ActHelpDescr"))->Execute();
    form->Action(QStringLiteral("VQ_2_ActHelpVideo"))->Execute();
    calls().helpFound = true;
    form->Action(QStringLiteral("VQ_2_ActHelpCol"))->Execute();
    form->Action(QStringLiteral("VQ_2_ActHelp"))->Execute();
    const QString centre = QStringLiteral("help centre %1").arg(seed::seeded::PurchaseReceiptObject);
    EXPECT_EQ(calls().log, (QStringList{QStringLiteral("help 3 测试单 用途说明"), centre, QStringLiteral("help 5 测试单 视频中心"),
                                        QStringLiteral("help 1 字段说明"), centre}));
    // Four help actions ran but only two boxes appeared: once helpFound is true the field help
    // asks nothing, and ActHelp goes to the help centre directly.
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("该对象没有用途说明，是否进入帮助中心？"));
    EXPECT_EQ(boxes.requests[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(boxes.requests[1].text, QStringLiteral("该对象没有视频介绍，是否进入帮助中心？"));
}

// Lacking the handle does not block the window. BillSet still opens it and passes 0 for editable,
// and the menu builder carries the same restriction in Editable.
TEST_P(BillMenusTest, AnOperatorWithoutTheSettingsHandleSeesTheSettingsReadOnly)
{
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    auto form = make();
    EXPECT_FALSE(form->Menus().BillSettingsAllowed());
    EXPECT_FALSE(form->Menus().BuilderA()->Editable);
    form->Menus().BillSet();
    EXPECT_EQ(calls().log, QStringList{QStringLiteral("settings TST001 0")});
}

ORVIA_BOTH_BACKENDS(BillMenusTest);

} // namespace

// The main window over a seeded account set and a real data server, offscreen:
// the menus each operator gets from the server, opening objects as tabs with
// the limit and the server's refusal, the shared tool bar following the
// current tab, a form that fails to open, and closing.

#include "modules/help/editing/TTVQVQEditHelpMain.h"
#include "MainWindowFixture.h"
#include "tests/support/LogIn.h"
#include "app/login/LoginGlobals.h"
#include "app/menus/MenuActions.h"
#include "app/mainwindow/TMainForm.h"
#include "modules/organisation/contacts/TTAX017_1_KForm.h"
#include "modules/system/rights/TTAQ001_PopeForm.h"
#include "app/mainwindow/TCommMenuDlg.h"
#include "app/mainwindow/TFOptionForm.h"
#include "app/mainwindow/TSoundOptionPanel.h"
#include "app/mainwindow/TVQSoundSetForm.h"
#include "app/mainwindow/TObjectPanel.h"
#include "app/desktop/TVQMain_ObjectSetForm.h"
#include "app/mainwindow/TUIInformation.h"
#include "app/mainwindow/TSetReadManDialog.h"
#include "framework/data/datamodules/ObjectViewers.h"
#include "framework/forms/query/TVQQueryMutiSelect.h"
#include "app/mainwindow/TMainTitlePanel.h"
#include "framework/controls/TNavigationPanel.h"
#include "framework/controls/TImageList.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/TSystemFoldingFrame.h"
#include "app/desktop/TBasePanelForm.h"
#include "app/desktop/TBillPanelForm.h"
#include "app/desktop/TVQPlaneMenu_2Form.h"
#include "app/mainwindow/TVQSystemSetForm.h"
#include "app/startup/StartClient.h"
#include "database/seed/AccountSetSeed.h"
#include "platform/db/sql/SqlLiteral.h"
#include "framework/forms/query/TVQTaxiDialog.h"
#include "framework/controls/lookup/TVQSelectListBox.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/datamodules/TDM.h"
#include "platform/ui/grid/GridLayout.h"
#include "framework/forms/HelpCenterRoutines.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/forms/TvqStandardForm.h"
#include "framework/forms/query/TFrameSelectFixedBox.h"
#include "framework/registry/BillClassRegistry.h"
#include "app/Registration.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"
#include "framework/data/transport/DataServerClient.h"
#include "platform/ui/Action.h"
#include "platform/ui/HostWindow.h"
#include "app/desktop/MenuEntryClick.h"
#include "framework/forms/rights/TVQUnPermissionDlgFrm.h"
#include "platform/ui/SoundPlayer.h"
#include "framework/data/datamodules/TMesOnLine.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"

#include <QCoreApplication>
#include <QSet>
#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QProcess>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QEnterEvent>
#include <QScopeGuard>
#include <QTest>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace orvia::testing {

// A module form with one action of the shared bar's.
class TTestModuleForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTestModuleForm(QWidget* parent = nullptr) : TvqStandardForm(parent)
    {
        auto* list = new TActionList(this, QStringLiteral("ActionList"));
        // The handler only counts. Two open instances have separate counters, so a test can tell
        // which form a click on "新增" reached.
        list->addAction(QStringLiteral("actAppend"), QStringLiteral("新增"))->OnExecute = [this](TAction*) { ++Appends; };
        // Carries a bare short cut, so the key can reach the action in two ways: by Qt's short cut
        // inside the form, or through the window when the focus is elsewhere. The counter shows
        // that each press arrives once.
        list->addAction(QStringLiteral("actF2"), QStringLiteral("F2"), TagNoRightNeeded, QKeySequence(Qt::Key_F2))->OnExecute =
            [this](TAction*) { ++F2s; };
        auto* column = new QVBoxLayout(ClientArea());
        // The three edits are created in the order in which they stand in the column, so the focus
        // order is 0, 1, 2. The test for Enter and the arrow keys relies on that.
        for (int i = 1; i <= 3; ++i) {
            Edits[i - 1] = new QLineEdit(ClientArea());
            column->addWidget(Edits[i - 1]);
        }
    }
    bool HasObjectNo() const override { return false; }
    // With RefuseClose set the form vetoes its own closing. The help capture pass uses this to
    // show that it closes a form all the same.
    void FormCloseQuery(bool& canClose) override { canClose = !RefuseClose; }
    bool RefuseClose = false;
    int Appends = 0;
    int F2s = 0;
    QLineEdit* Edits[3] = {};
};

// Stands for the forms of the personal and tool functions that other modules
// register: records what the window hands over; shown modally it ends at once.
class TTestPersonalForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTestPersonalForm(QWidget* parent = nullptr) : TvqStandardForm(parent) { ++Made; }
    bool HasObjectNo() const override { return false; }
    // These methods are invokable because the window knows the form only by its registered class
    // and has to reach them by name. Each call is noted with its argument, for example
    // "SetEditable 1", so one list proves both the calls and their order.
    Q_INVOKABLE void SetEmpNo(const QString& empNo) { Calls << u"SetEmpNo " + empNo; }
    Q_INVOKABLE void SetEditable(int editable) { Calls << u"SetEditable " + QString::number(editable); }
    Q_INVOKABLE void SetUserNo(const QString& userNo) { Calls << u"SetUserNo " + userNo; }
    Q_INVOKABLE void UseAccountSetReports() { Calls << QStringLiteral("UseAccountSetReports"); }
    Q_INVOKABLE void LoadReports(const QString& filter) { Calls << u"LoadReports " + filter; }
    void ShowFieldHelp() override { Calls << QStringLiteral("ShowFieldHelp"); }
    static inline int Made = 0;
    // Static, so the record outlives a modal form that is freed before the test looks, and shared
    // with TTestReportBrowser, which inherits it. Tests clear it before the step they check.
    static inline QStringList Calls;

protected:
    void FormShow() override
    {
        TvqStandardForm::FormShow();
        // The result is set from a timer of 0 ms, so the modal loop is already running when it
        // arrives and ends at once. Opened as a tab the form is not modal and stays open.
        if (isModalRunning()) QTimer::singleShot(0, this, [this] { setModalResult(mrOk); });
    }
};

// The help centre's help list of a form, as a stand-in: it notes the form it
// was handed and closes at once.
class TTestHelpList : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTestHelpList(QWidget* parent = nullptr) : TvqStandardForm(parent) { ++Made; }
    bool HasObjectNo() const override { return false; }
    // The window hands over the form whose help is wanted; FormShow() notes that pointer. It is
    // only compared, never followed.
    Q_INVOKABLE void SetHelpForm(QWidget* form) { m_form = form; }
    static inline int Made = 0;
    static inline QList<QWidget*> Shown;

protected:
    void FormShow() override
    {
        TvqStandardForm::FormShow();
        // Noted at each show, not at construction. A list that is made once and shown twice
        // therefore gives two entries in Shown while Made stays 1.
        Shown << m_form;
        if (isModalRunning()) QTimer::singleShot(0, this, [this] { setModalResult(mrOk); });
    }

private:
    QWidget* m_form = nullptr;
};

// A container of report pages, as the reports have it: it shows one page
// (or none) and tells when that changes.
class TTAF221Form : public TvqStandardForm {
    Q_OBJECT
public:
    // The container and both of its pages each own an action named "actAppend". A button of the
    // shared bar bound by that name can belong to any of the three, so comparing the action's
    // pointer tells for whom the bar stands.
    Q_INVOKABLE explicit TTAF221Form(QWidget* parent = nullptr) : TvqStandardForm(parent)
    {
        ActionClose = new QAction(QStringLiteral("关闭"), this);
        ActionClose->setObjectName(QStringLiteral("ActionClose"));
        Own = new QAction(QStringLiteral("新增"), this);
        Own->setObjectName(QStringLiteral("actAppend"));
        for (int i = 0; i < 2; ++i) {
            auto* page = new QWidget(this);
            auto* append = new QAction(QStringLiteral("新增"), page);
            append->setObjectName(QStringLiteral("actAppend"));
            Pages << page;
        }
    }
    bool HasObjectNo() const override { return false; }
    // Null while no page is shown; the window then binds the bar to the container itself.
    Q_INVOKABLE QWidget* CurrentInnerForm() const { return m_inner; }
    void ShowPage(QWidget* page)
    {
        // Stored before the signal goes out, so that a listener calling CurrentInnerForm() from
        // its slot already gets the new page.
        m_inner = page;
        emit InnerFormChanged(page);
    }
    QAction* ActionClose;
    QAction* Own;
    QList<QWidget*> Pages;

signals:
    void InnerFormChanged(QWidget* inner);

private:
    QWidget* m_inner = nullptr;
};

// Stand-ins of module forms the program's bar pairs with its buttons in its
// own way, named as the forms are: a bank payment list and a finance report
// setting with one of its heirs.
class TTCB020Form : public TvqStandardForm {
    Q_OBJECT
public:
    // The class name matters as much as the actions: the window's bar has a pairing of its own for
    // a form of this name. The form also offers actRefresh and ActSetPope, which the bar is
    // expected to leave out, so their absence is not due to the form lacking them.
    Q_INVOKABLE explicit TTCB020Form(QWidget* parent = nullptr) : TvqStandardForm(parent)
    {
        auto* list = new TActionList(this, QStringLiteral("ActionList"));
        for (const char* name : {"actAppend", "actRefresh", "ActPay", "ActShowDetails", "ActOther"}) list->addAction(QString::fromLatin1(name), QString::fromLatin1(name));
        list->addAction(QStringLiteral("ActSetPope"), QStringLiteral("权限"))->OnExecute = [this](TAction*) { ++Rights; };
        pmOther = new QMenu(this);
        pmOther->setObjectName(QStringLiteral("pmOther"));
        // The menu item has no handler here. The test expects the window to link it to ActSetPope
        // when it binds the form, so that triggering it raises Rights.
        pmOther->addAction(QStringLiteral("其他"))->setObjectName(QStringLiteral("mniNPope"));
    }
    bool HasObjectNo() const override { return false; }
    // Called by name when the shared "其他" button is clicked; the action ActOther behind the button
    // does nothing itself.
    Q_INVOKABLE void OtherToolButtonClick() { ++OtherClicks; }
    QMenu* pmOther;
    int OtherClicks = 0;
    int Rights = 0;
};

class TFinaceReportSetForm : public TvqStandardForm {
    Q_OBJECT
public:
    // Base class of TTAC028_2Form. Its append, edit and delete actions exist so that the bar has
    // something to take off, and PopeSetMenu is a plain action without a handler that the window
    // is expected to link to ActSetPope.
    Q_INVOKABLE explicit TFinaceReportSetForm(QWidget* parent = nullptr) : TvqStandardForm(parent)
    {
        auto* list = new TActionList(this, QStringLiteral("ActionList"));
        for (const char* name : {"actAppend", "actEdit", "actDelete", "actQuery"}) list->addAction(QString::fromLatin1(name), QString::fromLatin1(name));
        list->addAction(QStringLiteral("ActSetPope"), QStringLiteral("权限"))->OnExecute = [this](TAction*) { ++Rights; };
        (new QAction(QStringLiteral("权限设置"), this))->setObjectName(QStringLiteral("PopeSetMenu"));
    }
    bool HasObjectNo() const override { return false; }
    int Rights = 0;
};

class TTAC028_2Form : public TFinaceReportSetForm {
    Q_OBJECT
public:
    // The base constructor has already made "ActionList"; the print actions go into a second list.
    // The form thus tests both that a pairing is found through the base class and that actions are
    // collected from more than one list.
    Q_INVOKABLE explicit TTAC028_2Form(QWidget* parent = nullptr) : TFinaceReportSetForm(parent)
    {
        auto* list = new TActionList(this, QStringLiteral("ActionListPrint"));
        for (const char* name : {"actPreview", "actPrinter"}) list->addAction(QString::fromLatin1(name), QString::fromLatin1(name));
    }
};

// A form with the actions the named classes pair with the shared bar, and
// the tool buttons some of them lend it.
class TBarTestForm : public TvqStandardForm {
    Q_OBJECT
public:
    // Without Q_INVOKABLE, since this constructor needs the action names. Each heir offers a
    // constructor with the parent alone and passes its own names on. The names double as captions.
    explicit TBarTestForm(QWidget* parent, std::initializer_list<const char*> actions) : TvqStandardForm(parent)
    {
        auto* list = new TActionList(this, QStringLiteral("ActionList"));
        for (const char* name : actions) list->addAction(QString::fromLatin1(name), QString::fromLatin1(name));
    }
    bool HasObjectNo() const override { return false; }
    // The button belongs to the form and the menu to the button. It is hidden before it is
    // returned, so a form that wants it seen has to show it, as TTCD003_2Form does. Names are
    // plain ASCII, captions are UTF-8.
    QToolButton* addButton(const char* name, const char* caption)
    {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(caption));
        auto* menu = new QMenu(b);
        menu->addAction(QStringLiteral("一"));
        menu->addAction(QStringLiteral("二"));
        b->setMenu(menu);
        b->hide();
        return b;
    }
};

class TvqReportFormExtend : public TBarTestForm {
    Q_OBJECT
public:
    // The set of actions of a report form. Several of its pictures on the shared bar are expected
    // to differ from those of other forms.
    Q_INVOKABLE explicit TvqReportFormExtend(QWidget* parent = nullptr)
        : TBarTestForm(parent, {"actAppend", "actEdit", "actPost", "actCancel", "actQuery"}) {}
};

class TTCC001Check_AcountForm : public TBarTestForm {
    Q_OBJECT
public:
    // Used for the caption a pairing gives: the bar is expected to show "制单" on the append button
    // although the action is called "actAppend" here, while the button of actReCheck keeps the
    // action's own caption.
    Q_INVOKABLE explicit TTCC001Check_AcountForm(QWidget* parent = nullptr)
        : TBarTestForm(parent, {"actAppend", "actQuery", "actReCheck", "ActAcount"}) {}
};

class TTCB002Form : public TBarTestForm {
    Q_OBJECT
public:
    // Its six actions fall on both sides of several separators of the bar, which makes it the case
    // for the separators a form does without.
    Q_INVOKABLE explicit TTCB002Form(QWidget* parent = nullptr)
        : TBarTestForm(parent, {"actAppend", "actPost", "actPreview", "actDyOperate", "ActCheck", "ActCancelCheck"}) {}
};

class TTEB001Form : public TBarTestForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEB001Form(QWidget* parent = nullptr) : TBarTestForm(parent, {"actAppend", "actMaterial"})
    {
        // Left hidden, yet the shared bar is expected to take over its menu and caption. That
        // differs from TTCD003_2Form, where hiding the source button removes the shared one.
        Material = addButton("TBtnMaterial", "材料清单");
    }
    // Invoked by name when the shared "停用" button is clicked.
    Q_INVOKABLE void actMaterialExecute() { ++Clicks; }
    QToolButton* Material;
    int Clicks = 0;
};

class TTCD003_2Form : public TBarTestForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCD003_2Form(QWidget* parent = nullptr) : TBarTestForm(parent, {"actAppend"})
    {
        QueryList = addButton("btnQuryList", "查询列表");
        QueryList->setPopupMode(QToolButton::MenuButtonPopup);
        // addButton() hides what it makes, but a copied button appears on the bar only while its
        // source is shown.
        QueryList->show();
        // The test clicks the button on the window's bar; this counter rises only if that click is
        // passed on to the form's own button.
        connect(QueryList, &QToolButton::clicked, this, [this] { ++Clicks; });
    }
    QToolButton* QueryList;
    int Clicks = 0;
};

// Stands for the stored-report browser.
class TTestReportBrowser : public TTestPersonalForm {
    Q_OBJECT
public:
    // A class of its own with the same recording. The current accounts form and the browser are
    // open at the same time in one test, and the different meta-object keeps the two tabs apart.
    Q_INVOKABLE explicit TTestReportBrowser(QWidget* parent = nullptr) : TTestPersonalForm(parent) {}
};

// Stands for the custom report window: records the kinds it is asked for.
class TTestCustomReport : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTestCustomReport(QWidget* parent = nullptr) : TvqStandardForm(parent) {}
    bool HasObjectNo() const override { return false; }
    Q_INVOKABLE void OpenCustomReport(const QString& kind) { Kinds << kind; }
    // Static, so the test can read it without getting hold of the form, and so it has to be
    // cleared before use.
    static inline QStringList Kinds;
};

class TFailingForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFailingForm(QWidget* parent = nullptr) : TvqStandardForm(parent)
    {
        // Thrown from the constructor, so the form never comes to exist: the base part is unwound
        // and the window is left with an exception instead of a pointer. It has to show the text
        // and leave no tab behind.
        throw Exception(QStringLiteral("窗体的数据集打不开"));
    }
};

// Stands for the help centre: records the topics it is shown on.
class TTestHelpCentre : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTestHelpCentre(QWidget* parent = nullptr) : TvqRootForm(parent) { setCaption(QStringLiteral("帮助")); }
    QStringList Topics;

public slots:
    // A topic becomes one text, such as "1;2;采购管理" for kind 1, code 2. Code and name are filled in
    // by a single arg() call, so a percent sign with a digit inside the code would not be taken
    // for a place to fill.
    void ShowTopic(int kind, const QString& code, const QString& name)
    {
        Topics << QStringLiteral("%1;%2;%3").arg(kind).arg(code, name);
    }
};

namespace {

constexpr int ExtraKinds = 11; // TXT001 ... TXT011, more than the open-form limit

class MainWindowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Fatal failures and skips of the base SetUp() return only from there. Without this check
        // the inserts below would run without an account set.
        if (IsSkipped() || HasFatalFailure()) return;
        // The seed's two bill kinds filed in their systems, eleven more in the
        // first one, and one whose form cannot be made.
        runSql(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (2201, '2', 1), (2202, '3', 1)"));
        // Twelve rounds: TXT001 to TXT011 get the object numbers 2301 to 2311 and the failing
        // TXF001 gets 2312. The names run along, so object 2304 is "对象4" and the failing one
        // "对象12"; later tests use these pairs directly.
        for (int i = 1; i <= ExtraKinds + 1; ++i) {
            const QString code = i <= ExtraKinds ? QStringLiteral("TXT%1").arg(i, 3, 10, QLatin1Char('0')) : QStringLiteral("TXF001");
            runSql(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindCode, BlKindName, ObjectNo, StopUseState) "
                                  "VALUES ('%1', '%1', '对象%2', %3, 1)")
                       .arg(code)
                       .arg(i)
                       .arg(2300 + i));
            // Filing an object under a system is what puts it into the menu; all twelve go to
            // system 1 in the order of their numbers.
            runSql(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (%1, '1', %2)").arg(2300 + i).arg(i));
            // Only TXF001 gets the form whose constructor throws. The others share one class, so
            // forms are told apart by their object number and not by type.
            RegisterBillClass(code, i <= ExtraKinds ? &TTestModuleForm::staticMetaObject : &TFailingForm::staticMetaObject);
        }
        RegisterBillClass(QStringLiteral("TBC001"), &TTestModuleForm::staticMetaObject);
        RegisterBillClass(QString::fromLatin1(seed::seeded::SalesInvoice), &TTestModuleForm::staticMetaObject);
    }

    static QStringList leaves(QTreeWidget* tree)
    {
        // Collects the object codes of all entries below any node. An item counts only when its
        // user data holds an action, so system nodes add nothing themselves. The result is sorted,
        // which makes it independent of the order the menu mode uses, while an object listed twice
        // would still show up twice.
        QStringList out;
        // A std::function because the lambda calls itself, which a plain auto variable cannot do
        // while it is being initialised.
        std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
            if (auto* a = qobject_cast<QAction*>(item->data(0, Qt::UserRole).value<QObject*>())) out << menuObjectCode(a);
            for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
        out.sort();
        return out;
    }

    TAction* action(const QString& code) const
    {
        // Looks in the action list "0" of the window that is open now, so it may only be called
        // after open(). A code that is not in the list gives null.
        for (TAction* a : main->FindActionList(QStringLiteral("0"))->actions())
            if (menuObjectCode(a) == code) return a;
        return nullptr;
    }

    // The button of `action` on the form's own operation bar, when the
    // operator can see it.
    static QToolButton* shownButton(TvqStandardForm& form, const QString& action)
    {
        // The form's own bar names its buttons "BN_" plus the action's name. A button that exists
        // but is hidden counts as missing, since the operator cannot click it.
        auto* b = form.OperateBar()->findChild<QToolButton*>(QStringLiteral("BN_") + action);
        return b && b->isVisible() ? b : nullptr;
    }

    // The captions of the menu bar's shown items, in the bar's order.
    static QStringList barItems(TMainForm& m)
    {
        QStringList out;
        for (QAction* a : m.MenuBar()->actions()) {
            QWidget* w = m.MenuBar()->widgetForAction(a);
            // An item of the bar may be a tool button with a text of its own or an ordinary menu
            // item, whose caption is the action's. Hidden items are left out, so the position in
            // the result is what the operator sees.
            if (w && w->isVisible()) out << (qobject_cast<QToolButton*>(w) ? qobject_cast<QToolButton*>(w)->text() : a->text());
        }
        return out;
    }

    int modules() const
    {
        int n = 0;
        // Counts only TTestModuleForm. The system page, the panels and the help centre are open
        // forms too but do not belong to the number the limit is about.
        for (TvqRootForm* f : main->OpenForms()) n += qobject_cast<TTestModuleForm*>(f) ? 1 : 0;
        return n;
    }

};

TEST_P(MainWindowTest, TheSuperUserGetsTheWholeMenuAndTheOperatorOnlyHisObjectsWithOthersRefusedAndLogged)
{
    TMainForm& su = open(QStringLiteral("admin"), SuperUserPassword);
    // Fourteen entries in all: the seed's two kinds, the failing one and the eleven that the loop
    // adds. Sorted like the result of leaves().
    QStringList all{QStringLiteral("TBC001"), QString::fromLatin1(seed::seeded::SalesInvoice), QStringLiteral("TXF001")};
    for (int i = 1; i <= ExtraKinds; ++i) all << QStringLiteral("TXT%1").arg(i, 3, 10, QLatin1Char('0'));
    all.sort();
    EXPECT_EQ(leaves(su.MenuTree()), all);
    EXPECT_EQ(su.MenuTree()->topLevelItemCount(), 3) << "采购管理, 销售管理 and 系统管理";
    EXPECT_EQ(su.LabelStatusBar->text(), QStringLiteral(" 账套：") + acc.toUpper());
    ASSERT_NE(su.TreePlaneMenuForm(), nullptr);
    EXPECT_EQ(su.TreePlaneMenuForm()->MenuMode(), mmPicture) << "the page shows the three top systems as a picture at first";
    // The menu bar: lock and login first, then the seed's catalogues.
    EXPECT_EQ(barItems(su).mid(0, 6), (QStringList{QStringLiteral("锁定"), QStringLiteral("登录"), QStringLiteral("系统"),
                                                   QStringLiteral("设置"), QStringLiteral("工具"), QStringLiteral("帮助")}));
    main.reset();

    TMainForm& op = open(QStringLiteral("caigou"), seededPassword(2));
    const QStringList opBar = barItems(op);
    // The tools hold the stored-report browser, which is everybody's; the console is the super user's.
    EXPECT_TRUE(opBar.contains(QStringLiteral("工具")));
    EXPECT_FALSE(opBar.contains(QStringLiteral("设置"))) << "so are the settings";
    EXPECT_EQ(leaves(op.MenuTree()), QStringList{QStringLiteral("TBC001")});
    // The receipt is the one object of system 2 that this operator may use, so the page of that
    // system has a single entry.
    op.TreePlaneMenuForm()->ShowNode(QStringLiteral("2"));
    EXPECT_EQ(op.TreePlaneMenuForm()->EntryCount(), 1);
    boxes.requests.clear();
    // The code is passed in lower case and is refused; the log row read below is looked up under
    // the kind's own spelling.
    EXPECT_EQ(op.OpenObjectByCode(QString::fromLatin1(seed::seeded::SalesInvoice).toLower()), nullptr) << "a code his menu does not show";
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(u"没有打开")) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(modules(), 0);
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT COUNT(*) FROM TAS060 WHERE Operation = '打开对象被拒绝' AND LoginID = 2 "
                                             "AND BlKindNo = '%1'").arg(QString::fromLatin1(seed::seeded::SalesInvoice))),
              u"1");
    ASSERT_NE(op.OpenObjectByCode(QStringLiteral("TBC001")), nullptr);
    EXPECT_EQ(modules(), 1);
    // Started systems decide as well: without them he opens nothing.
    runSql(QStringLiteral("UPDATE TAQ005 SET HandleStart1SysAggre = '3' WHERE LoginID = 2"));
    // The menu is built for a login, so the changed row needs a new window to show. Only system 3
    // is started for him now while his one object is filed in system 2, which leaves nothing. The
    // reference op is dead after this line.
    main.reset();
    TMainForm& narrow = open(QStringLiteral("caigou"), seededPassword(2));
    EXPECT_TRUE(leaves(narrow.MenuTree()).isEmpty());
    EXPECT_EQ(narrow.OpenObjectByCode(QStringLiteral("TBC001")), nullptr);
}

TEST_P(MainWindowTest, AnObjectOpensOnceTheEleventhIsRefusedAndTheSharedBarFollowsTheCurrentTab)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    ASSERT_NE(action(QStringLiteral("TBC001")), nullptr);
    // Executed twice on purpose: the second call has to bring the open form to the front instead
    // of opening another, leaving one module form and two tabs.
    action(QStringLiteral("TBC001"))->Execute();
    action(QStringLiteral("TBC001"))->Execute();
    EXPECT_EQ(modules(), 1);
    EXPECT_EQ(m.Tabs().size(), 2) << "the system page and the one form";
    auto* receipt = qobject_cast<TTestModuleForm*>(m.GetCurrentForm());
    ASSERT_NE(receipt, nullptr);
    EXPECT_EQ(receipt->ObjectNo, seed::seeded::PurchaseReceiptObject);
    EXPECT_EQ(receipt->Caption(), u"进货单");

    action(QString::fromLatin1(seed::seeded::SalesInvoice))->Execute();
    auto* invoice = qobject_cast<TTestModuleForm*>(m.GetCurrentForm());
    ASSERT_NE(invoice, receipt);
    // The operator clicks "新增" on the form's own bar; the shared bar stands
    // behind it, out of sight.
    ASSERT_NE(m.SharedButton(QStringLiteral("tbAppend")), nullptr);
    EXPECT_FALSE(m.SharedButton(QStringLiteral("tbAppend"))->isVisible());
    QToolButton* append = shownButton(*invoice, QStringLiteral("actAppend"));
    ASSERT_NE(append, nullptr);
    QTest::mouseClick(append, Qt::LeftButton);
    EXPECT_EQ(invoice->Appends, 1);
    EXPECT_EQ(receipt->Appends, 0);
    // A click on the first tab brings it back, and "新增" with it.
    emit m.TabOfForm(receipt)->clicked(m.TabOfForm(receipt));
    EXPECT_EQ(m.GetCurrentForm(), receipt);
    append = shownButton(*receipt, QStringLiteral("actAppend"));
    // The button is looked up again, because it belongs to the receipt's own bar and not to the
    // invoice's. The two counters below show that the click went to the form in front.
    ASSERT_NE(append, nullptr) << "still shown after the form comes back";
    QTest::mouseClick(append, Qt::LeftButton);
    EXPECT_EQ(receipt->Appends, 1);
    EXPECT_EQ(invoice->Appends, 1);
    EXPECT_TRUE(m.TabOfForm(receipt)->styleSheet().contains(u"color:red"));
    EXPECT_FALSE(m.TabOfForm(invoice)->styleSheet().contains(u"color:red"));

    // Ten module forms at most; the system page does not count.
    for (int i = 1; i <= 8; ++i) action(QStringLiteral("TXT%1").arg(i, 3, 10, QLatin1Char('0')))->Execute();
    // Two forms were open and the loop added eight, which is exactly the limit. The eleventh below
    // is refused, while the receipt, already open, can still be brought forward.
    EXPECT_EQ(modules(), 10);
    boxes.requests.clear();
    action(QStringLiteral("TXT009"))->Execute();
    EXPECT_EQ(modules(), 10);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, u"最多只能同时打开10个对象，请先关闭一些对象！");
    action(QStringLiteral("TBC001"))->Execute();
    EXPECT_EQ(m.GetCurrentForm(), receipt) << "an open object still comes to the front";
    // Closing the current one makes room.
    m.actCloseExecute();
    // A closed form is freed by a deferred delete, which processEvents() alone leaves in the
    // queue. Sending those events explicitly makes the form disappear now, so that the count drops
    // from 10 to 9.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(modules(), 9);
    EXPECT_NE(m.GetCurrentForm(), nullptr);
    action(QStringLiteral("TXT009"))->Execute();
    EXPECT_EQ(modules(), 10);
    // The picture: the system page of the first system, beside its open branch.
    m.ActivateForm(m.TreePlaneMenuForm());
    // The tree holds the systems in the order of their numbers, so the item at index 1 is system
    // 2. Emitting the signal stands for the operator's click.
    emit m.MenuTree()->itemClicked(m.MenuTree()->topLevelItem(1), 0);
    EXPECT_EQ(m.TreePlaneMenuForm()->CurrNavSysNo(), u"2");
    EXPECT_EQ(m.TreePlaneMenuForm()->EntryCount(), 1);
    saveScreenshot(&m, QStringLiteral("main-window-tabs"));
}

TEST_P(MainWindowTest, TheHelpCentreOpensOnceAsATabOnTheTopicsTheFormsAsk)
{
    // The window knows no help centre class itself: it asks a routine registered under this name
    // for the meta-object and creates the form from it. The registration has to be in place before
    // the first request for help.
    TVQMethodRegist::RegisterMethod<const QMetaObject*()>(QString::fromUtf16(HelpCenterClassRoutineName),
                                                          [] { return &TTestHelpCentre::staticMetaObject; });
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    action(QStringLiteral("TBC001"))->Execute();
    TvqRootForm* receipt = m.GetCurrentForm();
    // Taken after the receipt is open, so the comparisons below count the help centre's tab alone.
    const qsizetype tabs = m.Tabs().size();
    // A form asks by the routine, from inside the main window.
    EXPECT_TRUE(ShowHelpCenter(receipt, htkObject, QString::number(receipt->ObjectNo), receipt->Caption()));
    auto* help = qobject_cast<TTestHelpCentre*>(m.HelpForm());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(m.GetCurrentForm(), help);
    EXPECT_EQ(m.Tabs().size(), tabs + 1);
    m.ActivateForm(receipt);
    // Asked again while another form is in front. The same help centre has to come forward and get
    // a second topic, instead of a second one being opened.
    EXPECT_TRUE(ShowHelpCenter(receipt, htkSystem, QStringLiteral("2"), QStringLiteral("采购管理")));
    EXPECT_EQ(m.HelpForm(), help) << "one help centre";
    EXPECT_EQ(m.GetCurrentForm(), help);
    EXPECT_EQ(m.Tabs().size(), tabs + 1);
    EXPECT_EQ(help->Topics, (QStringList{QStringLiteral("2;%1;进货单").arg(receipt->ObjectNo), QStringLiteral("1;2;采购管理")}));
    // Once closed, the next asking opens a new one.
    help->deleteLater();
    // Frees the help centre now. The window must notice by itself that its form is gone, and help
    // points at freed memory until it is assigned again below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(m.HelpForm(), nullptr);
    EXPECT_TRUE(m.ShowHelpCenter(htkHome, QString(), QString()));
    ASSERT_NE(m.HelpForm(), nullptr);
    help = qobject_cast<TTestHelpCentre*>(m.HelpForm());
    // A list of one entry: the new help centre starts without the topics of the old one. The home
    // topic has neither code nor name, hence the two bare semicolons.
    EXPECT_EQ(help->Topics, QStringList{QStringLiteral("3;;")});

    // "帮助中心" beside the tabs, and F1 without an object: the topic of the form that was current.
    ASSERT_NE(m.LabelHelp, nullptr);
    EXPECT_EQ(m.LabelHelp->toolTip(), QStringLiteral("点击进入帮助中心"));
    m.ActivateForm(receipt);
    m.LabelHelpClick();
    // The topic comes from the form that was in front before the click, as the help centre itself
    // becomes the current form by it.
    EXPECT_EQ(help->Topics.last(), QStringLiteral("2;%1;进货单").arg(receipt->ObjectNo));
    EXPECT_EQ(m.GetCurrentForm(), help);
    m.LabelHelpClick();
    // The two topics are the home page and the receipt. A click with the help centre in front has
    // no form to take a topic from and adds none.
    EXPECT_EQ(help->Topics.size(), 2) << "on the help centre itself nothing changes";
    m.ActivateForm(m.TreePlaneMenuForm());
    emit m.MenuTree()->itemClicked(m.MenuTree()->topLevelItem(1), 0);
    m.ShowHelpForObject();
    // Only the kind and the number of the system are compared; the name after them is left open.
    EXPECT_TRUE(help->Topics.last().startsWith(QStringLiteral("1;2;"))) << help->Topics.last().toStdString();
}

TEST_P(MainWindowTest, ThePanelsOpenOnceAsTabsUnderTheirOwnCaptionsAndPendingMarksAreCaughtUpAtTheShow)
{
    // A bill left marked by an interrupted save, of a kind that registers nothing.
    runSql(QStringLiteral("INSERT INTO TAF342 (BlKindNo, BlNo) VALUES ('ZZ', 'ZZ1')"));
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT COUNT(*) FROM TAF342")).toInt(), 0) << "the first marker run is at the show";

    const struct {
        const char* action;
        const char* caption;
        const char* shown;
        const QMetaObject* cls;
    } panels[] = {{"ActMyBill", "单据", "我的单据", &TBillPanelForm::staticMetaObject},
                  {"ActMyBase", "基础", "我的基础", &TBasePanelForm::staticMetaObject},
                  {"VQ_1_ActionReportFrame", "报表", "我的报表", &TReportPanelForm::staticMetaObject}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.action);
        TAction* a = m.WindowActions()->findAction(QString::fromLatin1(p.action));
        ASSERT_NE(a, nullptr);
        // Read anew for each panel, since the panels opened in earlier rounds stay open.
        const int tabs = m.Tabs().size();
        ASSERT_TRUE(a->Execute());
        // The second run has to find the open panel. The tab count below would be two higher
        // otherwise.
        ASSERT_TRUE(a->Execute());
        EXPECT_EQ(m.Tabs().size(), tabs + 1) << "a panel opens once";
        TvqRootForm* form = m.GetCurrentForm();
        ASSERT_NE(form, nullptr);
        // Compares the exact class and not just an ancestor, so a panel opened under the wrong
        // action cannot pass.
        EXPECT_EQ(form->metaObject(), p.cls);
        EXPECT_EQ(form->Caption(), QString::fromUtf8(p.shown));
        EXPECT_EQ(a->text(), QString::fromUtf8(p.caption)) << "the action gets its caption back";
    }
    // The bill panel lists the seed's bills by system.
    auto* bills = qobject_cast<TBillPanelForm*>(m.OpenForms().isEmpty() ? nullptr : [&m]() -> TvqRootForm* {
        // The last round left the report panel in front, so the bill panel has to be searched for
        // among the open forms.
        for (TvqRootForm* f : m.OpenForms())
            if (qobject_cast<TBillPanelForm*>(f)) return f;
        return nullptr;
    }());
    ASSERT_NE(bills, nullptr);
    EXPECT_FALSE(bills->Modules().isEmpty());
}

// The report summary levels of the switch "报表汇总级次" hold from the main
// window's show on.
TEST_P(MainWindowTest, TheShowTakesTheMaximumOfSummaryLevelsFromTheSwitch)
{
    // A row for this switch may be there from the seed; it is removed first so that exactly one
    // value counts.
    runSql(QStringLiteral("DELETE FROM TAS114 WHERE CfgNo = '报表汇总级次'"));
    runSql(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('报表汇总级次', '3')"));
    // The maximum is kept outside the window and the account set. Setting it to 10 first proves
    // that the 3 comes from the show, and setting it back at the end keeps it from reaching later
    // tests.
    SetSummaryLevelMax(QStringLiteral("10"));
    open(QStringLiteral("admin"), SuperUserPassword);
    EXPECT_EQ(SummaryLevelMax(), 3);
    // A selection box made now takes the maximum over at its creation; an unnamed one is enough to
    // read it.
    EXPECT_EQ(TFrameSelectFixedBox().Maximum, 3);
    SetSummaryLevelMax(QStringLiteral("10"));
}

TEST_P(MainWindowTest, AFormThatFailsLeavesNoTabAndClosingTheWindowLogsOutAndFreesEveryForm)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    // The tab count before the attempt. The form's constructor throws, so the count must be the
    // same afterwards and the thrown text must be in the box.
    const int tabs = m.Tabs().size();
    boxes.requests.clear();
    action(QStringLiteral("TXF001"))->Execute();
    EXPECT_EQ(m.Tabs().size(), tabs);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(u"窗体的数据集打不开")) << boxes.requests.last().text.toStdString();
    // A code no form is registered for is answered with the registry's text.
    runSql(QStringLiteral("UPDATE TAS030 SET BlKindNo = 'TZZ999' WHERE ObjectNo = 2311"));
    // Object 2311 was TXT011 and now has a code without a registered form. The menu shows the new
    // code only after a new login, so the window is closed first; m must not be used after this.
    main.reset();
    TMainForm& again = open(QStringLiteral("admin"), SuperUserPassword);
    boxes.requests.clear();
    action(QStringLiteral("TZZ999"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(u"单据种类TZZ999没有找到指定的单据对象。"));

    action(QStringLiteral("TBC001"))->Execute();
    action(QString::fromLatin1(seed::seeded::SalesInvoice))->Execute();
    // Guarded pointers turn null when a form is freed, which lets the test check them after the
    // window has closed. Three forms: the system page and the two just opened.
    QList<QPointer<TvqRootForm>> forms;
    for (TvqRootForm* f : again.OpenForms()) forms << f;
    ASSERT_EQ(forms.size(), 3);
    // The mark is put into the query while the login is current. The same text is used before and
    // after the close, to see the session row of this very run disappear.
    const QString sessions = QStringLiteral("SELECT COUNT(*) FROM TAS069 WHERE ApplicationMark = '%1'").arg(loginGlobals().ApplicationMark);
    EXPECT_EQ(scalarText(acc, sessions), u"1");
    // The question comes first; No keeps the window.
    boxes.answers = {IDNO};
    again.close();
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(boxes.requests.last().text, u"确定要退出系统吗？");
    boxes.answers = {IDYES};
    again.close();
    EXPECT_FALSE(again.isVisible());
    // No events are processed in between: the forms are expected to be freed by the time close()
    // returns.
    for (const auto& f : forms) EXPECT_TRUE(f.isNull());
    EXPECT_EQ(scalarText(acc, sessions), u"0");
    // Closing stores the menu mode for the operator's employee number, as the name of the mode and
    // not as a number.
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT IndividuationText FROM TAS068 WHERE IndividuationType = 17 AND "
                                             "HandlerNo = '0001'")),
              u"mmShowAll");
}

TEST_P(MainWindowTest, ReLoginClosesWithoutAskingAndBringsTheSameOperatorBackWithoutHisPassword)
{
    TMainForm& m = open(QStringLiteral("caigou"), seededPassword(2));
    int restarts = 0;
    // Takes the place of the start-up's own restart, so the test sees the request without a new
    // client being started.
    m.OnRestart = [&] { ++restarts; };
    boxes.requests.clear();
    ASSERT_TRUE(m.WindowActions()->findAction(QStringLiteral("ActReLoadSystem"))->Execute());
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(m.RestartRequested);
    EXPECT_FALSE(m.isVisible());
    EXPECT_TRUE(boxes.requests.isEmpty()) << "no question before a re-login";
    EXPECT_TRUE(m.ConfirmClose) << "later closes ask again";
    // The window was made with the data module that newDialog() is about to free, so it has to go
    // first.
    main.reset();

    // The start-up's next dialog, as a new one comes up empty.
    newDialog();
    // newDialog() fills in the server and the account set. Both are emptied so that they can come
    // only from what LogInAgain() provides.
    dialog->cbxServerName->setEditText(QString());
    dialog->cbxSuiteName->setEditText(QString());
    LogInAgain(*dialog);
    EXPECT_EQ(dialog->ModalResult(), mrOk) << shownTexts().join(u" | ").toStdString();
    EXPECT_EQ(dm->LoginInfo.LoginID, 2);
    EXPECT_TRUE(boxes.requests.isEmpty()) << shownTexts().join(u" | ").toStdString();
}

TEST_P(MainWindowTest, TheIdleLockWaitsTheMinutesOfTheTimeOptions)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    const QString key = QStringLiteral("\\Software\\Karvo\\Time_Option\\");
    // Minutes are stored and milliseconds expected: "0.5" gives 30000 and "2" gives 120000. A
    // missing, zero, negative or unreadable value means no lock. The smallest case is 0.6 ms,
    // which has to end as 1 and not as 0, since 0 would switch the lock off.
    const struct {
        const char* minutes; // null: no value
        int milliseconds;
    } cases[] = {{nullptr, 0}, {"0.5", 30000}, {"2", 120000}, {"0", 0}, {"-1", 0}, {"soon", 0}, {"0.00001", 1}};
    for (const auto& c : cases) {
        if (c.minutes)
            Settings::instance().setValue(key, u"ProtectTime", QString::fromLatin1(c.minutes));
        else
            Settings::instance().remove(key, u"ProtectTime");
        // The window reads the options only when told to, so each stored value needs this call
        // before it shows.
        m.LoadTimeOptions();
        EXPECT_EQ(m.IdleMilliseconds(), c.milliseconds) << (c.minutes ? c.minutes : "none");
        EXPECT_EQ(m.Timer2.isActive(), c.milliseconds > 0);
    }
    // Settings are kept outside the account set, so a value left here would be seen by later
    // tests.
    Settings::instance().remove(key, u"ProtectTime");
    // The message refresh: five minutes unless a positive number is stored.
    const struct {
        const char* minutes;
        int milliseconds;
    } refreshes[] = {{nullptr, 300000}, {"0", 300000}, {"-2", 300000}, {"1.5", 90000}};
    // Unlike the lock, the refresh cannot be switched off: no value, "0" and "-2" all give 300000
    // ms, and only the positive "1.5" is used, as 90000 ms.
    for (const auto& c : refreshes) {
        if (c.minutes)
            Settings::instance().setValue(key, u"Refresh", QString::fromLatin1(c.minutes));
        else
            Settings::instance().remove(key, u"Refresh");
        m.LoadTimeOptions();
        EXPECT_EQ(m.RefreshMilliseconds, c.milliseconds) << (c.minutes ? c.minutes : "none");
    }
    Settings::instance().remove(key, u"Refresh");
}

TEST_P(MainWindowTest, ErrorsThatEscapeAnEventHandlerAreAnsweredByTheWindowAndALostServerEndsTheClient)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    int terminated = 0;
    // Replaced so that the lost server does not end the test's own process; the exit code is kept
    // instead.
    m.Terminate = [&terminated](int code) { terminated = code; };
    // Hides the fixture's recorder of the same name. The presenter declared next takes the boxes
    // over until the test ends, so the counts below start at 0.
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope(&boxes);
    // Throws from inside an event handler, so that the error travels out of Qt's event delivery as
    // a real one would. The generic parameter keeps the static type, because a throw of a base
    // class copy would lose the class that the window decides by. qWait() runs the loop until the
    // timer has fired.
    const auto escape = [&m](auto error) {
        QTimer::singleShot(0, &m, [error] { throw error; });
        QTest::qWait(20);
    };
    escape(EConvertError(QStringLiteral("“12x”不是有效的数字")));
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, m.GetPhrase(1016));
    // An error that is none of the program's own classes is expected to show no box at all: the
    // count stays at 1 and the window stays open.
    escape(std::runtime_error("not shown"));
    EXPECT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(m.isVisible());

    // The network error is the fatal one: a box with its own caption, then the window goes, the
    // connection is closed and Terminate gets the code 1.
    escape(ENetError(QStringLiteral("网络不通或无法连接服务器。")));
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_EQ(boxes.requests[1].text, m.GetPhrase(1014));
    EXPECT_EQ(boxes.requests[1].caption, m.GetPhrase(1015));
    EXPECT_FALSE(m.isVisible());
    EXPECT_FALSE(dm->DBConn.Connected());
    EXPECT_EQ(terminated, 1);
}

TEST_P(MainWindowTest, TheHelpCapturePassOpensTheMenusObjectsOneAtATimeAndClosesEachWithoutAsking)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    // The run takes what is chosen: one object and one function first.
    QString codes;
    QStringList offered;
    // Stands for the choice dialog. It gets the systems and the candidates and returns the chosen
    // keys separated by commas. The answer has a blank after the comma and a key in lower case on
    // purpose; both entries are still expected to be found.
    m.ChooseHelpCaptureObjects = [&](const QString& systems, const std::vector<THelpCaptureCandidate>& candidates) {
        codes = systems;
        offered.clear();
        for (const THelpCaptureCandidate& c : candidates) offered << c.Key;
        return QStringLiteral("%1, acttas022").arg(seed::seeded::PurchaseReceiptObject);
    };
    m.VQ_1_HelpTimerTimer();
    // The run has started its timers. They are stopped so that the test alone decides when a form
    // is opened and when it is closed.
    m.VQ_1_HelpOpenTimer.stop();
    m.VQ_1_HelpCloseTimer.stop();
    EXPECT_EQ(codes, m.GetSystemCodeList());
    EXPECT_TRUE(offered.contains(QStringLiteral("ActUserPassword")) && offered.contains(QStringLiteral("ActTAS022"))) << "the functions";
    ASSERT_EQ(m.HelpCaptureList.size(), 2);
    EXPECT_EQ(menuObjectNo(m.HelpCaptureList[0]), seed::seeded::PurchaseReceiptObject);
    EXPECT_EQ(m.HelpCaptureList[1]->objectName(), u"ActTAS022");
    // The dialog: every candidate chosen at first, the keys upper-cased.
    {
        THelpCaptureObjectsDlg choice;
        // Two candidates are enough to check the list: the object by its number and the function
        // by its name, which comes back in capitals.
        choice.SetCandidates(m.GetSystemCodeList(), {{QStringLiteral("2201"), QStringLiteral("进货单")},
                                                     {QStringLiteral("ActTAS022"), QStringLiteral("发票类型")}});
        EXPECT_EQ(choice.ChosenList(), u"2201,ACTTAS022");
        choice.ListObjects->item(0)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(choice.ChosenList(), u"ACTTAS022");
        choice.SetAllChosen(false);
        EXPECT_TRUE(choice.ChosenList().isEmpty());
    }

    // Every object of the tree chosen.
    m.ChooseHelpCaptureObjects = [](const QString&, const std::vector<THelpCaptureCandidate>& candidates) {
        // Functions have keys starting with "Act", objects have their numbers. Leaving the
        // functions out gives a run over the objects of the menu.
        QStringList keys;
        for (const THelpCaptureCandidate& c : candidates)
            if (!c.Key.startsWith(u"Act", Qt::CaseInsensitive)) keys << c.Key;
        return keys.join(u',');
    };
    m.VQ_1_HelpTimerTimer();
    m.VQ_1_HelpOpenTimer.stop();
    m.VQ_1_HelpCloseTimer.stop();
    // Keeps only the twelve test kinds, whose codes start with "TX". The seed's own objects would
    // open the same form class, but the count below is meant for a known set. The guarded pointers
    // are those of the window's list.
    QList<QPointer<TAction>> ours;
    for (const QPointer<TAction>& a : m.HelpCaptureList) {
        ASSERT_TRUE(a);
        if (menuObjectCode(a).startsWith(u"TX")) ours << a;
    }
    ASSERT_EQ(ours.size(), ExtraKinds + 1) << "each leaf of the tree once";
    // The list is replaced before the first step, so the pass starts with the first test kind.
    m.HelpCaptureList = ours;

    m.VQ_1_HelpOpenTimerTimer();
    ASSERT_EQ(modules(), 1);
    for (TvqRootForm* f : m.OpenForms())
        if (auto* t = qobject_cast<TTestModuleForm*>(f)) t->RefuseClose = true;
    // A second opening step while a form is still in the pass must do nothing: the index stays at
    // 0, so the next object is not lost but opened later.
    m.VQ_1_HelpOpenTimerTimer();
    EXPECT_EQ(modules(), 1) << "the next object waits for the form in the pass";
    EXPECT_EQ(m.HelpCaptureIndex, 0);
    m.VQ_1_HelpCloseTimerTimer();
    // The form is freed by a deferred delete, so it counts as open until these events are sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(modules(), 0) << "closed although its close query refuses";

    // TXF001 cannot be made and shows a box during the loop. The fallback answers any box for
    // which no answer is queued.
    boxes.fallback = IDOK;
    int most = 0;
    // The index stands at 0 and the list has twelve entries, so the loop makes eleven rounds and
    // ends at index 11, which is ExtraKinds. The most forms seen at once must be 1.
    while (m.HelpCaptureIndex + 1 < m.HelpCaptureList.size()) {
        m.VQ_1_HelpOpenTimerTimer();
        most = std::max(most, modules());
        m.VQ_1_HelpCloseTimerTimer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(most, 1);
    EXPECT_EQ(modules(), 0);
    EXPECT_EQ(m.HelpCaptureIndex, ExtraKinds) << "the failing form's object was passed over too";
    // Five seconds are long enough that the timer cannot fire by itself. It only has to be active
    // so that the step at the end of the list can be seen stopping it.
    m.VQ_1_HelpOpenTimer.start(5000);
    m.VQ_1_HelpOpenTimerTimer();
    EXPECT_FALSE(m.VQ_1_HelpOpenTimer.isActive()) << "the pass stops at the end of the list";
}

TEST_P(MainWindowTest, EnterAndTheArrowsMoveThroughTheCurrentFormAndItsBareShortCutsWorkFromTheTree)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    // Focus is given only in the active window, so every hasFocus() below depends on this and on
    // the wait after it.
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    action(QStringLiteral("TBC001"))->Execute();
    auto* form = qobject_cast<TTestModuleForm*>(m.GetCurrentForm());
    ASSERT_NE(form, nullptr);
    form->Edits[0]->setFocus();
    QTest::keyClick(form->Edits[0], Qt::Key_Return);
    EXPECT_TRUE(form->Edits[1]->hasFocus());
    QTest::keyClick(form->Edits[1], Qt::Key_Right);
    EXPECT_TRUE(form->Edits[2]->hasFocus());
    QTest::keyClick(form->Edits[2], Qt::Key_Left);
    EXPECT_TRUE(form->Edits[1]->hasFocus());
    // A form previewing its own keys moves the focus once, not twice.
    form->setKeyPreview(true);
    // Back to the first edit, so that one move ends at the second and a key handled twice would
    // end at the third.
    form->Edits[0]->setFocus();
    QTest::keyClick(form->Edits[0], Qt::Key_Return);
    EXPECT_TRUE(form->Edits[1]->hasFocus());
    form->setKeyPreview(false);

    QTest::keyClick(form->Edits[1], Qt::Key_F2);
    EXPECT_EQ(form->F2s, 1) << "inside the form its own short cut";
    // The form's own short cut does not reach a key pressed in the menu tree, which lies outside
    // the form. The window has to pass the bare key on to the current form's action.
    m.MenuTree()->setFocus();
    QTest::keyClick(m.MenuTree(), Qt::Key_F2);
    EXPECT_EQ(form->F2s, 2) << "from the tree the current form's action";
    QTest::keyClick(m.MenuTree(), Qt::Key_F2, Qt::ControlModifier);
    // With a modifier the key is not passed on, so the counter stays at 2.
    EXPECT_EQ(form->F2s, 2) << "Ctrl+F2 is not the bare key";
}

TEST_P(MainWindowTest, PersonalSettingsSaveTheLockTimeAndFontSizeOnlyFromTheEditingState)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    const QString timeKey = QStringLiteral("\\Software\\Karvo\\Time_Option\\");
    const QString fontKey = QStringLiteral("\\Software\\Karvo\\FontSize\\");
    // Values left in the settings would hide the defaults that the first dialog is checked for.
    Settings::instance().remove(timeKey, u"ProtectTime");
    Settings::instance().remove(fontKey, u"FontSize");
    {
        // The block frees the dialog, a child of the window, before the saved values are checked
        // and the next dialog is made.
        TVQSystemSetForm f(&m);
        // Window, data module and Initialize() in this order: the dialog reads its values through
        // the first two and applies the saved ones to them.
        f.MainForm = &m;
        f.setDataModule(dm.get());
        f.Initialize();
        f.show();
        EXPECT_TRUE(f.font9->isChecked()) << "no value: the small size";
        EXPECT_EQ(f.Time_limit->value(), 0);
        EXPECT_FALSE(f.panBack->isEnabled());
        EXPECT_TRUE(f.btnOK->isHidden());
        // Switches from viewing to editing: the fields become usable and the button for leaving is
        // locked until the changes are saved or cancelled.
        f.BtnSetComm->click();
        EXPECT_TRUE(f.panBack->isEnabled());
        EXPECT_FALSE(f.BitBExists->isEnabled());
        f.Time_limit->setValue(10);
        f.font11->setChecked(true);
        f.btnOK->click();
        EXPECT_EQ(f.ModalResult(), mrOk);
    }
    EXPECT_EQ(Settings::instance().value(timeKey, u"ProtectTime").toInt(), 10);
    EXPECT_EQ(Settings::instance().stringValue(fontKey, u"FontSize"), u"11");
    EXPECT_EQ(dm->FontSize, 11);
    // Ten minutes are 600000 ms. The value is there without LoadTimeOptions() being called by the
    // test, so saving has told the window.
    EXPECT_EQ(m.IdleMilliseconds(), 600000) << "the lock follows at once";
    m.ApplyFontSize();
    EXPECT_EQ(m.font().pointSize(), 11);
    EXPECT_EQ(m.TreePlaneMenuForm()->font().pointSize(), 11);
    {
        TVQSystemSetForm g(&m);
        g.MainForm = &m;
        g.setDataModule(dm.get());
        g.Initialize();
        g.show();
        EXPECT_TRUE(g.font11->isChecked());
        EXPECT_EQ(g.Time_limit->value(), 10);
        g.BtnSetComm->click();
        // A value that differs from the stored 10, so that a cancel which saved after all would be
        // noticed below.
        g.Time_limit->setValue(3);
        g.BitCancel->click();
        EXPECT_FALSE(g.panBack->isEnabled());
        // Cancel only goes back to viewing and leaves the dialog open; the leaving button,
        // unlocked again, closes it with mrCancel.
        g.BitBExists->click();
        EXPECT_EQ(g.ModalResult(), mrCancel);
    }
    EXPECT_EQ(Settings::instance().value(timeKey, u"ProtectTime").toInt(), 10) << "cancelled: unchanged";
    Settings::instance().remove(timeKey, u"ProtectTime");
    Settings::instance().remove(fontKey, u"FontSize");
}

TEST_P(MainWindowTest, TheMenuModesShowTheSameObjectsBySystemByKindOrAsAListAndTheModeIsKept)
{
    // An object hidden from the menus is in none of them, though it is in use.
    runSql(QStringLiteral("UPDATE TAS030 SET IfDisplayInMenu = 0 WHERE BlKindNo = 'TXT003'"));
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    // Taken in the mode the window starts with and used as the measure for all the other modes.
    const QStringList all = leaves(m.MenuTree());
    EXPECT_FALSE(all.contains(QStringLiteral("TXT003")));
    EXPECT_TRUE(all.contains(QStringLiteral("TXT004")));
    for (TMenuMode mode : {mmShowType, ShowList, mmShowEnabled, mmShowAll}) {
        m.SetMenuMode(mode);
        // leaves() sorts, so the different arrangements can be compared directly. A mode that
        // dropped an object or showed it twice would differ.
        EXPECT_EQ(leaves(m.MenuTree()), all) << int(mode);
    }
    m.SetMenuMode(ShowList);
    EXPECT_EQ(m.MenuTree()->topLevelItemCount(), all.size()) << "a list without systems";
    m.SetMenuMode(mmShowType);
    ASSERT_EQ(m.MenuTree()->topLevelItemCount(), 1) << "bills only";
    EXPECT_EQ(m.MenuTree()->topLevelItem(0)->text(0), u"单据");
    // Without the question the close goes through, and closing is what stores the mode. The last
    // mode set is therefore the one the next window has to start with.
    m.ConfirmClose = false;
    m.close();
    main.reset();
    EXPECT_EQ(open(QStringLiteral("admin"), SuperUserPassword).MenuMode, mmShowType);
}

TEST_P(MainWindowTest, ASystemMarkedForTheNavigationColumnLeavesTheTreeAndItsRowShowsItOnThePage)
{
    TMainForm& plain = open(QStringLiteral("admin"), SuperUserPassword);
    EXPECT_EQ(plain.NavigationPanel(), nullptr) << "no marked system: no column";
    EXPECT_FALSE(plain.findChild<QWidget*>(QStringLiteral("PanDown"))->isVisible());
    ASSERT_NE(plain.ObjectAction(2202), nullptr);
    // The code is read from the action of object 2202, which the seed's system 3 holds, and is
    // looked for in the tree before and after the mark.
    const QString sales = menuObjectCode(plain.ObjectAction(2202));
    ASSERT_TRUE(leaves(plain.MenuTree()).contains(sales));
    // A double click on a system acts as one click: its branch toggles once.
    QTreeWidgetItem* system = plain.MenuTree()->topLevelItem(0);
    // One toggle ends in the opposite state. If both clicks counted, the branch would be back
    // where it started.
    const bool wasOpen = system->isExpanded();
    const QPoint at = plain.MenuTree()->visualItemRect(system).center();
    QWidget* view = plain.MenuTree()->viewport();
    // As the window system delivers one: press, release, double click, release.
    QTest::mousePress(view, Qt::LeftButton, {}, at);
    QTest::mouseRelease(view, Qt::LeftButton, {}, at);
    QTest::mouseDClick(view, Qt::LeftButton, {}, at);
    QTest::mouseRelease(view, Qt::LeftButton, {}, at);
    EXPECT_NE(system->isExpanded(), wasOpen);
    plain.ConfirmClose = false;
    plain.close();
    main.reset();

    // Set between two logins, as the navigation column is built when the window opens.
    runSql(QStringLiteral("UPDATE TAF201 SET GodownMark = 1 WHERE SysNo = '3'"));
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    EXPECT_FALSE(leaves(m.MenuTree()).contains(sales)) << "the marked system's objects stand in the column, not the tree";
    // The item's user role holds the action and the role after it the number of the system, so no
    // remaining top item may carry the number 3.
    for (int i = 0; i < m.MenuTree()->topLevelItemCount(); ++i)
        EXPECT_NE(m.MenuTree()->topLevelItem(i)->data(0, Qt::UserRole + 1).toString(), u"3");
    TNavigationPanel* nav = m.NavigationPanel();
    ASSERT_NE(nav, nullptr);
    ASSERT_EQ(nav->LowerRows().size(), 1);
    QLabel* row = nav->LowerRows().first();
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(row->text().trimmed(), u"销售管理");
    EXPECT_GE(m.findChild<QWidget*>(QStringLiteral("PanDown"))->height(), TNavigationPanel::RowHeight);

    // The column and the tree share one selection: a click on the row highlights it, clears the
    // current item of the tree and turns the page to the row's system.
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_TRUE(nav->IsHighlighted(QStringLiteral("3")));
    EXPECT_EQ(m.MenuTree()->currentItem(), nullptr);
    ASSERT_NE(m.TreePlaneMenuForm(), nullptr);
    EXPECT_EQ(m.TreePlaneMenuForm()->CurrNavSysNo(), u"3") << "the page shows the system of the row";
    saveScreenshot(&m, QStringLiteral("main-window-navigation-column"));
    // A system of the tree takes over: the row lets go of its highlight.
    ASSERT_GT(m.MenuTree()->topLevelItemCount(), 0);
    QTreeWidgetItem* other = m.MenuTree()->topLevelItem(0);
    // The click goes to the viewport at the item's visible centre, because a tree gets its mouse
    // events there and not on the view itself.
    QTest::mouseClick(m.MenuTree()->viewport(), Qt::LeftButton, {}, m.MenuTree()->visualItemRect(other).center());
    EXPECT_FALSE(nav->IsHighlighted(QStringLiteral("3")));
    // The list of objects has no navigation column; the tree has it again.
    m.SetMenuMode(ShowList);
    // Changing the mode takes the column down, so nav is not used again; the panel that comes back
    // with the system modes is asked for anew.
    EXPECT_EQ(m.NavigationPanel(), nullptr);
    EXPECT_FALSE(m.findChild<QWidget*>(QStringLiteral("PanDown"))->isVisible());
    m.SetMenuMode(mmShowAll);
    ASSERT_NE(m.NavigationPanel(), nullptr);
    EXPECT_EQ(m.NavigationPanel()->LowerRows().size(), 1);
    m.ConfirmClose = false;
}

TEST_P(MainWindowTest, TheWindowDrawsItsOwnCaptionWithTheMenuNameAndItsWindowButtons)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    TMainTitlePanel* title = m.TitlePanel();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(m.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->y(), 0) << "along the window's top edge";
    // The program's name is set off by two blanks and the window's title by one, as both texts are
    // drawn next to the panel's edge.
    EXPECT_EQ(title->NameText(), QString(u"  " + dm->MenuProductName));
    EXPECT_EQ(title->Caption(), QString(u' ' + m.windowTitle()));
    EXPECT_TRUE(title->MinimizeButton()->isVisible());
    EXPECT_TRUE(title->MaximizeButton()->isVisible());
    title->MaximizeButton()->click();
    // The maximise button changes its picture with the state, and the check after showNormal()
    // makes sure the picture follows changes that did not come from the button itself.
    EXPECT_TRUE(m.isMaximized());
    EXPECT_EQ(title->MaximizeButton()->GlyphName(), u"VQTITLE18004");
    m.showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(title->MaximizeButton()->GlyphName(), u"VQTITLE18002") << "the buttons follow every change of the state";
    m.ConfirmClose = false;
}

TEST_P(MainWindowTest, TheInformationBarShowsTheUnreadNoticesOfTheActiveFormAndStopsForTheRun)
{
    {
        TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
        EXPECT_FALSE(m.InformationPanel()->isVisible()) << "no notice: no bar";
        m.ConfirmClose = false;
    }
    // The window has to be gone before the notices are inserted, so that the next one finds them
    // when it opens.
    main.reset();
    // General notices (the first of origin type 1 is never shown, one read
    // already is not either) and one for bills.
    runSql(QStringLiteral("INSERT INTO TAF345 (InfoNo, InfoTitle, OriginType, OriginNo, ReceiveType, ReceiveNo, ListSn) VALUES "
                          "('N1', '系统公告', 1, 'A', 1, '', 1), ('N2', '新版说明：本月起单据须先审核再记账，月末前请各部门核对库存与往来账目', 1, 'B', 1, '', 2), "
                          "('N3', '月末结账', 2, 'C', 1, '', 3), ('N4', '已读的', 2, 'D', 1, '', 4), "
                          "('B1', '单据须知', 2, 'E', 2, '1', 1)"));
    // Marks N4 as read for handler 1. With N1 dropped as the first of origin type 1, N2 and N3
    // remain for the system page, while B1, whose receive type is 2, waits for a bill's form.
    runSql(QStringLiteral("INSERT INTO TAF346 (HandlerID, InfoNo) VALUES ('1', 'N4')"));
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    QCoreApplication::processEvents();
    TUIInformation* bar = m.InformationBar();
    ASSERT_NE(bar, nullptr);
    const auto titles = [bar] {
        QStringList out;
        // Each notice is a pair in the bar, the title standing second. The titles are therefore
        // the odd positions 1, 3 and so on, which is also why Items()[3] below is the second
        // notice's title.
        for (int i = 1; i < bar->Items().size(); i += 2) out << static_cast<QLabel*>(bar->Items()[i])->text();
        return out;
    };
    EXPECT_TRUE(m.InformationPanel()->isVisible());
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("新版说明：本月起单据须先审核再记账，月末前请各部门核对库存与往来账目"), QStringLiteral("月末结账")}));
    EXPECT_EQ(bar->Items().first()->x(), 6) << "a row that fits starts at 6 and stays";
    // A tick by hand on a row that fits must not move it; the bar's own timer is not running in
    // that case.
    bar->ScrollTick();
    EXPECT_EQ(bar->Items().first()->x(), 6);
    EXPECT_FALSE(bar->Ticker().isActive());
    // Too narrow for the row: it runs leftwards, and a title that left the bar
    // joins the end of the row.
    m.resize(260, 700);
    QCoreApplication::processEvents();
    // The precondition of the scrolling part: the row has to be wider than the bar, or the ticks
    // below would do nothing.
    ASSERT_GT(bar->StripWidth(), bar->InnerPanel()->width());
    EXPECT_TRUE(bar->Ticker().isActive());
    const int start = bar->Items().first()->x();
    bar->ScrollTick();
    EXPECT_EQ(bar->Items().first()->x(), start - 1);
    QWidget* first = bar->Items()[1];
    // Ticks until the first title has jumped behind the second. The loop also stops when the title
    // has left the bar without jumping, and after 2000 ticks at the latest; in both cases the next
    // check fails instead of the test hanging.
    for (int i = 0; i < 2000 && first->x() + first->width() >= 0 && first->x() <= bar->Items()[3]->x(); ++i) bar->ScrollTick();
    EXPECT_GT(first->x(), bar->Items()[3]->x()) << "the first notice follows the second";
    m.resize(1100, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->Items().first()->x(), 6) << "wide again: laid out afresh from the left";

    // A bill's form: the notices for bills. Read in its detail window, it goes.
    action(QStringLiteral("TBC001"))->Execute();
    EXPECT_EQ(titles(), QStringList{QStringLiteral("单据须知")});
    QStringList shownDetails;
    // Stands for the detail window. It marks the notice as read, as reading it would, and returns
    // true; the bar then has to read its notices again and finds none left for bills.
    bar->ShowDetail = [&](const QString& infoNo, int, const QString& originNo) {
        shownDetails << infoNo + u'/' + originNo;
        runSql(QStringLiteral("INSERT INTO TAF346 (HandlerID, InfoNo) VALUES ('1', '%1')").arg(infoNo));
        return true;
    };
    auto* title = bar->Items()[1];
    QTest::mouseClick(title, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownDetails, QStringList{QStringLiteral("B1/E")});
    EXPECT_FALSE(m.InformationPanel()->isVisible()) << "nothing unread is left for bills";

    // Back on the desktop the general ones; the stop picture hides the bar for good.
    m.ActivateForm(m.OpenForms().first());
    // The first open form is the system page, so the general notices come back, which shows that
    // the bar was hidden only for lack of notices.
    EXPECT_TRUE(m.InformationPanel()->isVisible());
    QTest::mouseClick(bar->StopImage(), Qt::LeftButton);
    EXPECT_FALSE(m.InformationPanel()->isVisible());
    // Changing the form there and back would normally refill the bar. After the stop it has to
    // stay hidden all the same.
    action(QStringLiteral("TBC001"))->Execute();
    m.ActivateForm(m.OpenForms().first());
    EXPECT_FALSE(m.InformationPanel()->isVisible());
    m.ConfirmClose = false;
}

TEST_P(MainWindowTest, TabsWrapIntoRowsAndEscapeWithNoModuleFormAsksToLeave)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    // Answers the question with No, so the window is still there for the rest of the test.
    boxes.answers = {IDNO};
    QTest::keyClick(&m, Qt::Key_Escape);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, u"确定要退出系统吗？") << "only the system page is open";
    EXPECT_TRUE(m.isVisible());

    m.resize(420, 600);
    QCoreApplication::processEvents();
    for (int i = 1; i <= 8; ++i) action(QStringLiteral("TXT%1").arg(i, 3, 10, QLatin1Char('0')))->Execute();
    QSet<int> rows;
    for (TObjectPanel* t : m.Tabs()) {
        rows.insert(t->TabRow);
        // Rows count from 1 and are 24 pixels high, so row 1 stands at 0 and row 2 at 24.
        EXPECT_EQ(t->y(), (t->TabRow - 1) * 24);
    }
    ASSERT_GE(rows.size(), 2);
    // Two rows of 24 pixels and one more make 49; further rows are reached with the arrow.
    EXPECT_EQ(m.findChild<QWidget*>(QStringLiteral("PanelBottom"))->height(), 49) << "two rows in view";
    auto* arrow = m.findChild<QToolButton*>(QStringLiteral("PanelTabDownArrow"));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->isVisibleTo(&m), rows.size() >= 3) << "the arrow from three rows on";
    auto* strip = m.findChild<QWidget*>(QStringLiteral("PanelTabFrom"));
    const int top = strip->y();
    arrow->click();
    EXPECT_NE(strip->y(), top) << "the next row comes into view";
    // Esc now closes the current module form, not the window.
    QPointer<TvqRootForm> current = m.GetCurrentForm();
    // A module form is in front this time, so the same key closes it without asking: seven of the
    // eight remain.
    QTest::keyClick(&m, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(current.isNull());
    EXPECT_EQ(modules(), 7);
}

TEST_P(MainWindowTest, TheCommonMenuListsTheOperatorsUsableObjectsAndTheLoginViewSaysWhoIsWhere)
{
    // His common menu holds one object he may use and one he may not.
    runSql(QStringLiteral("INSERT INTO TAF307 (LoginID, ObjectNo, ObjectType, ListSn) VALUES (2, 2202, 1, 1), (2, 2201, 1, 2)"));
    TMainForm& m = open(QStringLiteral("caigou"), seededPassword(2));
    auto* common = m.findChild<QMenu*>(QStringLiteral("PopMenuFrom"));
    ASSERT_NE(common, nullptr);
    // The entries are put in when the menu is about to show. Emitting the signal fills it without
    // opening a popup on the screen.
    emit common->aboutToShow();
    QStringList entries;
    for (QAction* a : common->actions()) entries << a->text();
    EXPECT_EQ(entries, QStringList{QStringLiteral("进货单  ")}) << "captions end in two blanks";
    // Triggering the entry has to run the object's own action, the same as in the tree; the new
    // current form proves it.
    common->actions().constFirst()->trigger();
    ASSERT_NE(m.GetCurrentForm(), nullptr) << "the entry runs its object's action";
    EXPECT_EQ(m.GetCurrentForm()->ObjectNo, 2201);
    ASSERT_NE(m.FindActionList(QStringLiteral("00")), nullptr);
    EXPECT_EQ(m.FindActionList(QStringLiteral("00"))->actions().size(), 2) << "the list holds both, the rights hide one";

    boxes.requests.clear();
    ASSERT_TRUE(m.WindowActions()->findAction(QStringLiteral("ActExamineLogin"))->Execute());
    ASSERT_EQ(boxes.requests.size(), 1);
    // The text separates its lines with a line feed followed by a carriage return, in this order,
    // and the split has to match it exactly.
    const QStringList lines = boxes.requests[0].text.split(QStringLiteral("\n\r"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], u"   操作员：采购员");
    // Only the beginning is compared, since the time of the login differs from run to run.
    EXPECT_TRUE(lines[1].startsWith(u"   登录时间：")) << lines[1].toStdString();
    EXPECT_EQ(lines[3], QStringLiteral("   账套：") + dm->LoginInfo.SuiteName);
    EXPECT_EQ(boxes.requests[0].caption, u"系统信息");
    EXPECT_EQ(m.LabelWelComBar->text(), u"采购员，您好！");
}

TEST_P(MainWindowTest, TheApprovalDeskOpensAsAStartPageWhenTheOptionsChooseIt)
{
    RegisterBillClass(QStringLiteral("FullExamView"), &TTestModuleForm::staticMetaObject);
    const QString key = DefaultPagesKey();
    const struct {
        const char* chosen; // none: no page chosen
        bool opens;
    } cases[] = {{nullptr, false}, {"WorkAffair", false}, {"DyOperate", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen ? c.chosen : "none");
        // Both choices are cleared in each round, so that at most one page is chosen.
        for (const char* page : {"WorkAffair", "DyOperate"}) Settings::instance().remove(key, QString::fromLatin1(page));
        if (c.chosen) Settings::instance().setValue(key, QString::fromLatin1(c.chosen), 1);
        main.reset();
        TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
        EXPECT_TRUE(m.TimerStartUp.isActive());
        EXPECT_EQ(m.TimerStartUp.interval(), 2000);
        EXPECT_TRUE(m.TimerStartUp.isSingleShot());
        // The timer would open the pages after two seconds. It is stopped and its work called
        // directly, which keeps the test short and prevents a second opening.
        m.TimerStartUp.stop();
        QPointer<TvqRootForm> before = m.GetCurrentForm();
        m.OpenStartPages();
        const bool desk = m.GetCurrentForm() && m.GetCurrentForm() != before && qobject_cast<TTestModuleForm*>(m.GetCurrentForm());
        EXPECT_EQ(desk, c.opens);
        m.ConfirmClose = false;
    }
    for (const char* page : {"WorkAffair", "DyOperate"}) Settings::instance().remove(key, QString::fromLatin1(page));
}

TEST_P(MainWindowTest, TheBarPutsLockConfigurationAndLoginAroundTheRightsCatalogueAndApprovalsFirstWhenSwitchedOn)
{
    RegisterBillClass(QStringLiteral("FullExamView"), &TTestModuleForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAS034"), &TTestModuleForm::staticMetaObject);
    const QString lock = QStringLiteral("锁定"), config = QStringLiteral("配置"), login = QStringLiteral("登录"),
                  rights = QStringLiteral("权限"), approval = QStringLiteral("审批"), system = QStringLiteral("系统");
    struct Case {
        const char* name;
        bool pictureMenu;   // switch GraphiMenu: something to configure
        bool rightsCatalog; // a top catalogue "权限" before the others
        bool approvals;     // switch IFSTARTExamine
        bool superUser;
        // The captions the bar has to begin with. What follows them is not compared, so a case
        // names only as many as it needs.
        QStringList leading;
        bool exterior = false; // the login of another program
    };
    const Case cases[] = {
        {"nothing to configure", false, false, false, true, {lock, login, system}},
        {"the picture menu", true, false, false, true, {lock, config, login, system}},
        {"around the rights", true, true, false, true, {lock, rights, config, login, system}},
        {"approvals switched on", true, false, true, true, {lock, config, login, approval, system}},
        {"an operator", true, false, false, false, {lock, login}},
        {"another program's login", true, false, false, true, {config, system}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one account set, so each round takes away what the round before put in
        // before it writes its own values.
        runSql(QStringLiteral("DELETE FROM TAS114 WHERE CfgNo IN ('GraphiMenu', 'IFSTARTExamine')"));
        runSql(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('GraphiMenu', '%1'), ('IFSTARTExamine', '%2')")
                   .arg(c.pictureMenu ? 1 : 0)
                   .arg(c.approvals ? 1 : 0));
        runSql(QStringLiteral("DELETE FROM TAF227 WHERE CatalogNo = 'R9'"));
        runSql(QStringLiteral("DELETE FROM TAF226 WHERE CatalogNo = 'R9'"));
        if (c.rightsCatalog) {
            runSql(QStringLiteral("INSERT INTO TAF226 (CatalogNo, CatalogCode, CatalogName, StopUseState, IfDisplay, ListSn) "
                                  "VALUES ('R9', 'R9', '权限', 1, 1, 0)"));
            runSql(QStringLiteral("INSERT INTO TAF227 (CatalogNo, SysObjectMark, ListSn) VALUES ('R9', 'ActTAQ001', 1)"));
        }
        main.reset();
        // Set only while the window is opened, and taken back at once so that a check that ends
        // the test cannot leave it on. The window therefore has to remember what it read at the
        // opening.
        loginGlobals().ExteriorLogin = c.exterior;
        TMainForm& m = c.superUser ? open(QStringLiteral("admin"), SuperUserPassword) : open(QStringLiteral("caigou"), seededPassword(2));
        loginGlobals().ExteriorLogin = false;
        EXPECT_EQ(barItems(m).mid(0, c.leading.size()), c.leading) << barItems(m).join(u',').toStdString();
        EXPECT_EQ(m.WindowActions()->findAction(QStringLiteral("ActReLoadSystem"))->isVisible(), !c.exterior);
        EXPECT_EQ(m.WindowActions()->findAction(QStringLiteral("ActUserPassword"))->isVisible(), !c.exterior);
        // The configuration item and its action have to agree: whenever "配置" is expected on the
        // bar, the action must be visible, and hidden otherwise.
        EXPECT_EQ(m.WindowActions()->findAction(QStringLiteral("ActSysFunCfg"))->isVisible(), c.leading.contains(config));
        if (c.approvals) {
            auto* examine = m.MenuBar()->findChild<QToolButton*>(QStringLiteral("MenuButtonExamine"));
            ASSERT_NE(examine, nullptr);
            QStringList entries;
            // Compared by object name, which does not change with the caption.
            for (QAction* a : examine->menu()->actions()) entries << a->objectName();
            EXPECT_EQ(entries, (QStringList{QStringLiteral("actShowBillForm"), QStringLiteral("ActViewExamLog")}));
        }
        if (c.leading.contains(config)) {
            // "配置" runs the configuration form of the super user.
            auto* item = m.MenuBar()->findChild<QToolButton*>(QStringLiteral("MenuItemConfig"));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->toolTip(), u"进入配置管理");
        }
    }
}

TEST_P(MainWindowTest, AnOpenDropDownClosesWhenThePointerGoesOnToAnotherButtonAndTheCommonMenuOpensOnHover)
{
    runSql(QStringLiteral("INSERT INTO TAF307 (LoginID, ObjectNo, ObjectType, ListSn) VALUES (%1, 2201, 1, 1)")
               .arg(seed::seeded::SuperUserLoginId));
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    // Only visible catalogue buttons that have a menu are of use here. Two are needed: one whose
    // menu is open and one to move the pointer to.
    QList<QToolButton*> catalogues;
    for (QAction* a : m.MenuBar()->actions())
        if (auto* b = qobject_cast<QToolButton*>(m.MenuBar()->widgetForAction(a)); b && b->isVisible() && b->menu()) catalogues << b;
    ASSERT_GE(catalogues.size(), 2);
    const auto centre = [](QWidget* w) { return w->mapToGlobal(w->rect().center()); };
    EXPECT_TRUE(m.TimerHidePopuMenu.isActive());
    EXPECT_EQ(m.TimerHidePopuMenu.interval(), 2000);

    QMenu* first = catalogues[0]->menu();
    // The step takes the pointer's position as an argument, so the test can walk it over the
    // buttons without the real cursor and without waiting for the two-second timer.
    m.HidePopupMenuStep(centre(catalogues[0]));
    // popup() returns at once, unlike exec(), so the test can go on while the menu is open.
    first->popup(catalogues[0]->mapToGlobal(QPoint(0, catalogues[0]->height())));
    ASSERT_TRUE(first->isVisible());
    m.HidePopupMenuStep(centre(catalogues[0]));
    m.HidePopupMenuStep(QPoint(-500, -500));
    EXPECT_TRUE(first->isVisible()) << "still on its button, or on none";
    m.TitlePanel()->SetHelpEditMode(true);
    m.HidePopupMenuStep(centre(catalogues[1]));
    EXPECT_TRUE(first->isVisible()) << "the help-editing pointer closes nothing";
    m.TitlePanel()->SetHelpEditMode(false);
    m.HidePopupMenuStep(centre(catalogues[1]));
    EXPECT_FALSE(first->isVisible()) << "on another button the drop-down closes";

    // "常用": the pointer on it opens the menu above it, 20 pixels an entry.
    QToolButton* common = m.CommonMenuButton();
    // Entering the button is enough to open this menu; no click is involved. The same event is
    // sent again at the end of the test, when there is nothing to show.
    QEnterEvent enter(QPointF(3, 3), QPointF(common->mapToGlobal(QPoint(3, 3))), QPointF(common->mapToGlobal(QPoint(3, 3))));
    QCoreApplication::sendEvent(common, &enter);
    QMenu* menu = m.CommonMenu();
    ASSERT_TRUE(menu->isVisible());
    // Both drawn the program's way, not in the application's style.
    EXPECT_NE(menu->style(), QApplication::style());
    EXPECT_NE(first->style(), QApplication::style());
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), u"进货单  ");
    // One entry makes the menu 20 pixels high, so its top has to lie 20 pixels above the button's.
    EXPECT_EQ(menu->pos().y(), common->mapToGlobal(QPoint(0, 0)).y() - 20);
    EXPECT_TRUE(m.TimerPopMuneForm.isActive());
    m.PopMenuFormStep(common->mapToGlobal(QPoint(2, common->height() - 1)));
    EXPECT_TRUE(menu->isVisible()) << "the pointer is still over the button";
    // The point lies 19 pixels above the button and so still within the 20 pixels of the menu.
    // Only the next one, 400 pixels to the right, is outside both and closes it.
    m.PopMenuFormStep(common->mapToGlobal(QPoint(2, -19)));
    EXPECT_TRUE(menu->isVisible()) << "and over the menu's column";
    m.PopMenuFormStep(common->mapToGlobal(QPoint(common->width() + 400, common->height() / 2)));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(m.TimerPopMuneForm.isActive());

    // Without common objects there is nothing to open.
    runSql(QStringLiteral("DELETE FROM TAF307 WHERE LoginID = %1").arg(seed::seeded::SuperUserLoginId));
    // The rows are read into the window once; deleting them shows only after this call.
    m.ReloadCommonMenu();
    QCoreApplication::sendEvent(common, &enter);
    EXPECT_FALSE(menu->isVisible());
}

TEST_P(MainWindowTest, WithMenuStyleTwoTheFixedObjectsStandAsTabsThatOpenTheirObjectsWithoutLimitInTheStoredOrder)
{
    runSql(QStringLiteral("DELETE FROM TAS114 WHERE CfgNo = 'MainMenu'"));
    // This value replaces the system page by tabs for fixed objects. It is set before the login
    // because the window arranges itself when it opens.
    runSql(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('MainMenu', '2')"));
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    EXPECT_EQ(m.PlaneMenuForm(), nullptr) << "the fixed objects stand where the system menu would";
    EXPECT_TRUE(m.FixedShowObjects.isEmpty()) << "the product offers none";
    // The product offers three, one of them not in use.
    dm->ProductNoList = QStringLiteral("'P9'");
    // Object 9999 is in the product's list but not among the enabled ones, so it is dropped. The
    // two others keep the order of that list, 2202 before 2201, and not the order given here.
    dm->EnabledObjects = QStringLiteral("'2201','2202'");
    runSql(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('SHOWOBJECT_P9', '2202,9999,2201')"));
    m.ReloadFixedShowObjects();
    EXPECT_EQ(m.FixedShowObjects, (QStringList{QStringLiteral("2202"), QStringLiteral("2201")}));
    const auto fixedTabs = [&m] {
        // Collected anew at every call, because the tabs are rebuilt and reordered during the test
        // and an old pointer could be dead.
        QList<TObjectPanel*> out;
        for (TObjectPanel* t : m.Tabs())
            if (t->IsFixed) out << t;
        return out;
    };
    ASSERT_EQ(fixedTabs().size(), 2);
    const QString invoice = dm->GetBillKindName(dm->GetBillKindOfObject(seed::seeded::SalesInvoiceObject));
    ASSERT_FALSE(invoice.isEmpty());
    EXPECT_EQ(fixedTabs()[0]->Label()->text().trimmed(), invoice) << "a fixed tab without its form shows the kind's name";
    // The tab stands there before its form exists, so its caption has to come from the kind and
    // not from a form.
    EXPECT_EQ(fixedTabs()[0]->Form(), nullptr);
    EXPECT_TRUE(m.VQ_1_DefaultOpenTimer.isActive());

    // Nothing in front: the first fixed tab opens its object.
    m.VQ_1_DefaultOpenTimerTimer();
    // The default timer has opened the first fixed object, and the tab that was empty now has to
    // hold that form instead of a second tab being added.
    ASSERT_NE(m.GetCurrentForm(), nullptr);
    EXPECT_EQ(m.GetCurrentForm()->ObjectNo, seed::seeded::SalesInvoiceObject);
    EXPECT_EQ(fixedTabs()[0]->Form(), m.GetCurrentForm());
    QTest::mouseClick(fixedTabs()[1]->Label(), Qt::LeftButton);
    ASSERT_NE(m.GetCurrentForm(), nullptr);
    EXPECT_EQ(m.GetCurrentForm()->ObjectNo, seed::seeded::PurchaseReceiptObject);

    // No limit of open forms beside fixed objects.
    for (int i = 1; i <= ExtraKinds; ++i) action(QStringLiteral("TXT%1").arg(i, 3, 10, QLatin1Char('0')))->Execute();
    // Eleven kinds and the two fixed objects make thirteen forms, beyond the ten allowed
    // otherwise. The number of tabs is the same, as there is no system page among them.
    EXPECT_EQ(modules(), ExtraKinds + 2);
    EXPECT_EQ(m.Tabs().size(), ExtraKinds + 2);

    // A fixed object's form closes: its tab stays and opens it again.
    QTest::mouseClick(fixedTabs()[1]->Label(), Qt::LeftButton);
    QPointer<QWidget> receipt = fixedTabs()[1]->Form();
    ASSERT_EQ(m.GetCurrentForm(), receipt.data());
    // Esc closes the form in front. For a fixed object only the form goes; the tab must remain
    // with a null form and open the object again at the next click.
    QTest::keyClick(&m, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(receipt.isNull());
    ASSERT_EQ(fixedTabs().size(), 2);
    EXPECT_EQ(fixedTabs()[1]->Form(), nullptr);
    QTest::mouseClick(fixedTabs()[1]->Label(), Qt::LeftButton);
    EXPECT_EQ(m.GetCurrentForm()->ObjectNo, seed::seeded::PurchaseReceiptObject);

    // "排序": the new order is stored for the operator and the tabs follow it.
    QTimer answer;
    // Execute() opens a modal dialog and does not return before it is closed, so a timer looks for
    // the dialog every 20 ms and answers it from inside its loop.
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* sort = qobject_cast<TVQTaxiDialog*>(QApplication::activeModalWidget())) {
            // Moves the second entry to the front, which turns 2202, 2201 into 2201, 2202. The
            // same order is then expected in the window, in the tabs and in the stored row.
            sort->MoveEntry(1, 0);
            sort->setModalResult(mrOk);
        }
    });
    answer.start();
    m.WindowActions()->findAction(QStringLiteral("Act_VQ_SortFixObject"))->Execute();
    answer.stop();
    EXPECT_EQ(m.FixedShowObjects, (QStringList{QStringLiteral("2201"), QStringLiteral("2202")}));
    EXPECT_EQ(fixedTabs()[0]->TabObjectNo, 2201);
    // The order is kept as one text for the operator's employee number, separated by commas.
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT IndividuationText FROM TAS068 WHERE IndividuationType = 29 AND HandlerNo = %1")
                                  .arg(sql::quotedLiteral(dm->LoginInfo.HandlerNo))),
              u"2201,2202");

    // "配置": an object taken off the fixed ones loses its tab, and its form closes.
    QPointer<QWidget> invoiceForm = fixedTabs()[1]->Form();
    ASSERT_FALSE(invoiceForm.isNull());
    // The timer is used a second time for another dialog, so the first handler has to be taken
    // off; otherwise both would run at every tick.
    QObject::disconnect(&answer, nullptr, nullptr, nullptr);
    QObject::connect(&answer, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* set = qobject_cast<TVQMain_ObjectSetForm*>(modal)) {
            // After the sorting the second row is object 2202, the invoice. Moving it to the left
            // takes it off the fixed objects.
            set->gridRight->setCurrentItem(set->gridRight->topLevelItem(1));
            set->btnLeftMoveClick();
            set->BtnOKClick();
        }
    });
    answer.start();
    m.WindowActions()->findAction(QStringLiteral("Act_VQ_SetFixShowObject"))->Execute();
    answer.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m.FixedShowObjects, QStringList{QStringLiteral("2201")});
    ASSERT_EQ(fixedTabs().size(), 1);
    EXPECT_EQ(fixedTabs()[0]->TabObjectNo, seed::seeded::PurchaseReceiptObject);
    // Losing its place as a fixed object closes the open form as well, and the guarded pointer
    // shows that it was really freed.
    EXPECT_TRUE(invoiceForm.isNull());
    m.ConfirmClose = false;
}

ORVIA_BOTH_BACKENDS(MainWindowTest);

// The common-menu dialog over the main window's menu data.
class CommonMenuDialogTest : public MainWindowTest {
protected:
    TCommMenuDlg& prepare(int loginId)
    {
        // Made anew at each call, which ends any dialog prepared before. It works on the data
        // module and the menu data of the open window, so open() has to come first.
        dialog_ = std::make_unique<TCommMenuDlg>();
        dialog_->setDataModule(dm.get());
        dialog_->Prepare(loginId, main->MenuData());
        return *dialog_;
    }
    static void mark(QListWidget* box, const QList<int>& rows)
    {
        // Replaces the selection instead of adding to it, so each step states the complete set of
        // marked rows.
        box->clearSelection();
        for (int r : rows) box->item(r)->setSelected(true);
    }
    // Chooses the system of that name as a click would; false when the tree has none.
    static bool choose(TSystemFoldingFrame* frame, const QString& name)
    {
        TSigleNaviTreeView* tree = frame->TreeView_System;
        // Walks the flat list of nodes, whatever their depth, and skips those without a record.
        // Making the node current is what the dialog reacts to, as it would to a click.
        for (int n = 0; n < tree->treeModel()->nodes().Count(); ++n)
            if (tree->Record(n) && tree->Record(n)->Name == name) {
                tree->setCurrentIndex(tree->treeModel()->indexOf(n));
                return true;
            }
        return false;
    }
    static QString chosenSystem(TSystemFoldingFrame* frame)
    {
        TSigleNaviTreeView* tree = frame->TreeView_System;
        const int n = tree->SelectedNode();
        return n >= 0 && tree->Record(n) ? tree->Record(n)->Name : QString();
    }
    static int tops(TSystemFoldingFrame* frame) { return int(frame->TreeView_System->treeModel()->nodes().Roots().size()); }
    QString name(int objectNo) const
    {
        for (const TMenuNode& n : main->MenuData().Tree)
            if (n.ObjectNo() == objectNo) return n.NodeName;
        return {};
    }
    // The operator's rows of one kind, as "ObjectNo@ListSn" for the positions 0, 1, ...
    QStringList rows(int loginId, int type)
    {
        QStringList out;
        const QString where = QStringLiteral("FROM TAF307 WHERE LoginID = %1 AND ObjectType = %2").arg(loginId).arg(type);
        // Reads position by position from 0 to the number of rows less one. A gap or a start other
        // than 0 therefore leaves a position without its object number, so the comparison checks
        // the numbering as well as the order.
        const int n = scalarText(acc, QStringLiteral("SELECT COUNT(*) ") + where).toInt();
        for (int i = 0; i < n; ++i)
            out << scalarText(acc, QStringLiteral("SELECT MIN(ObjectNo) %1 AND ListSn = %2").arg(where).arg(i)) + u'@' +
                       QString::number(i);
        return out;
    }
    std::unique_ptr<TCommMenuDlg> dialog_;
};

TEST_P(CommonMenuDialogTest, ChoosingOrderingAndSavingRewriteOnlyTheOperatorsMenuRowsAndTheMainWindowFollows)
{
    // His menu rows in his order, one of his common reports and another operator's row.
    runSql(QStringLiteral("INSERT INTO TAF307 (LoginID, ObjectNo, ObjectType, ListSn) VALUES "
                          "(1, 2202, 1, 7), (1, 2201, 1, 3), (1, 2305, 2, 0), (2, 2201, 1, 0)"));
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    TCommMenuDlg& d = prepare(1);
    const QString a = name(2201), b = name(2202);
    ASSERT_FALSE(a.isEmpty());
    // The rows were stored with 7 for object 2202 and 3 for object 2201, so the receipt comes
    // first although it was inserted second.
    EXPECT_EQ(d.ChosenNames(), (QStringList{a, b})) << "his type-1 rows by ListSn";
    EXPECT_EQ(chosenSystem(d.SystemFrame), u"系统管理") << "the second node: the first system below the root";
    ASSERT_TRUE(choose(d.SystemFrame, QStringLiteral("采购管理")));
    EXPECT_TRUE(d.CandidateNames().isEmpty()) << "its one object is chosen already";

    ASSERT_TRUE(choose(d.SystemFrame, QStringLiteral("系统管理")));
    ASSERT_EQ(d.CandidateNames().size(), ExtraKinds + 1);
    EXPECT_EQ(d.CandidateNames().first(), u"对象1");
    // Rows 1 and 3 of the candidates are "对象2" and "对象4". Twelve objects stand in this system, so
    // ten remain after the choice.
    mark(d.lbUnSelect, {1, 3});
    d.actSelect->click();
    EXPECT_EQ(d.ChosenNames(), (QStringList{a, b, QStringLiteral("对象2"), QStringLiteral("对象4")})) << "new ones at the end";
    EXPECT_EQ(d.CandidateNames().size(), ExtraKinds - 1);

    QListWidget* chosen = d.VQSelectListBox->SelectBox();
    // The list is a, b, 2, 4 with b and 4 marked. They move up as one block: gathered in front of
    // the entry above the first marked one, which gives b, 4, a, 2, not one step for each.
    mark(chosen, {1, 3});
    d.actUp->click();
    EXPECT_EQ(d.ChosenNames(), (QStringList{b, QStringLiteral("对象4"), a, QStringLiteral("对象2")}));
    EXPECT_TRUE(chosen->item(0)->isSelected() && chosen->item(1)->isSelected()) << "moved entries stay marked";
    // The same downwards: b and a are marked in b, 4, a, 2 and are gathered behind the entry below
    // the last marked one, giving 4, 2, b, a.
    mark(chosen, {0, 2});
    d.actDown->click();
    EXPECT_EQ(d.ChosenNames(), (QStringList{QStringLiteral("对象4"), QStringLiteral("对象2"), b, a}));
    mark(chosen, {0});
    d.actUp->click();
    EXPECT_EQ(d.ChosenNames().first(), u"对象4") << "the first cannot go higher";

    // Row 1 is "对象2". Taken back, it has to stand between 1 and 3 again and not at the end of the
    // candidates.
    mark(chosen, {1});
    d.actUnselect->click();
    EXPECT_EQ(d.CandidateNames().mid(0, 3), (QStringList{QStringLiteral("对象1"), QStringLiteral("对象2"), QStringLiteral("对象3")}))
        << "back in its place";
    // A drag inside the chosen list: the order of the rows is what is saved.
    mark(chosen, {2});
    // Row 2 is a, moved to the front: a, 4, b. Nothing else changes before the save, so this is
    // the order the rows below must have.
    d.VQSelectListBox->MoveSelectedTo(0);
    EXPECT_EQ(d.ChosenNames(), (QStringList{a, QStringLiteral("对象4"), b}));

    d.btnOK->click();
    EXPECT_EQ(d.ModalResult(), mrOk);
    // Saving numbers the rows afresh from 0; the old positions 3 and 7 are gone.
    EXPECT_EQ(rows(1, 1), (QStringList{QStringLiteral("2201@0"), QStringLiteral("2304@1"), QStringLiteral("2202@2")}));
    EXPECT_EQ(rows(1, 2), QStringList{QStringLiteral("2305@0")}) << "his common reports stay";
    EXPECT_EQ(rows(2, 1), QStringList{QStringLiteral("2201@0")}) << "another operator's menu stays";

    m.ReloadCommonMenu();
    auto* common = m.findChild<QMenu*>(QStringLiteral("PopMenuFrom"));
    emit common->aboutToShow();
    QStringList entries;
    // The captions in the menu end in two blanks, which are cut off before comparing.
    for (QAction* e : common->actions()) entries << e->text().chopped(2);
    EXPECT_EQ(entries, (QStringList{a, QStringLiteral("对象4"), b})) << "the common-report row is no menu entry";
}

TEST_P(CommonMenuDialogTest, ReportModeChoosesAmongTheReportsAndTemplatesOfHisRelatedObjectsAndKeepsHisMenu)
{
    // Two reports in 系统管理, a usable template on the first and one without its totals.
    runSql(QStringLiteral("DELETE FROM TAS051 WHERE ObjectNo IN (2391, 2392)"));
    runSql(QStringLiteral("INSERT INTO TAS051 (ReportKindNo, ReportKindName, ObjectNo, StopUseState, IfDisplayInMenu) VALUES "
                          "('TXR101', '销售日报表', 2391, 1, 1), ('TXR102', '采购月报表', 2392, 1, 1)"));
    runSql(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (2391, '1', 91), (2392, '1', 92)"));
    // Both templates belong to the first report. The second has no total field, which makes it
    // unusable, so it must not be offered.
    runSql(QStringLiteral("INSERT INTO TAF225 (ReportTemplateNo, ReportTemplateName, ReportObjectNo, ReportFilterComponentMessage, "
                          "ReportTotalField, ReportListField) VALUES (7701, '按客户', '2391', 'f', 't', 'l'), (7702, '半成品', '2391', 'f', NULL, 'l')"));
    // His related objects: the first report and its template; his rows: a menu
    // entry, a common report of the second report and one of another product.
    runSql(QStringLiteral("INSERT INTO TAF338 (LoginID, RelevancyObjectTypeNo, RelevancyObjectNo) VALUES (1, 2, 2391), (1, 5, 7701)"));
    // Three rows to tell apart at the save: the menu entry of type 1, a common report that is no
    // related object of his, and one whose object this product does not know.
    runSql(QStringLiteral("INSERT INTO TAF307 (LoginID, ObjectNo, ObjectType, ListSn) VALUES (1, 2201, 1, 0), (1, 2392, 2, 0), "
                          "(1, 9999, 2, 1)"));
    open(QStringLiteral("admin"), SuperUserPassword);

    TCommMenuDlg& menu = prepare(1);
    ASSERT_TRUE(choose(menu.SystemFrame, QStringLiteral("系统管理")));
    EXPECT_TRUE(menu.CandidateNames().contains(QStringLiteral("按客户"))) << "a usable template in the menu's candidates";
    EXPECT_FALSE(menu.CandidateNames().contains(QStringLiteral("半成品")));

    // Built by hand and not with prepare(), because ReportMode has to be set before Prepare()
    // reads the rows.
    dialog_ = std::make_unique<TCommMenuDlg>();
    dialog_->setDataModule(dm.get());
    dialog_->ReportMode = true;
    dialog_->Prepare(1, main->MenuData());
    TCommMenuDlg& d = *dialog_;
    EXPECT_TRUE(d.ChosenNames().isEmpty()) << "the second report is no related object of his";
    ASSERT_EQ(tops(d.SystemFrame), 1) << "only the system of his related objects";
    ASSERT_TRUE(choose(d.SystemFrame, QStringLiteral("系统管理")));
    EXPECT_EQ(d.CandidateNames(), (QStringList{QStringLiteral("销售日报表"), QStringLiteral("按客户")}))
        << "the report, then its template; no bill, no other report";
    d.actSelectAll->click();
    d.btnOK->click();
    EXPECT_EQ(d.ModalResult(), mrOk);
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT COUNT(*) FROM TAF307 WHERE LoginID = 1 AND ObjectType = 2 AND ObjectNo = 9999")),
              u"1")
        << "another product's common report stays";
    // Removed only after its survival was checked. It has position 1, the same as the template's
    // new row, so rows() would otherwise count three rows and find two of them at one position.
    runSql(QStringLiteral("DELETE FROM TAF307 WHERE ObjectNo = 9999"));
    EXPECT_EQ(rows(1, 2), (QStringList{QStringLiteral("2391@0"), QStringLiteral("7701@1")}));
    EXPECT_EQ(rows(1, 1), QStringList{QStringLiteral("2201@0")}) << "his common menu stays";
}

TEST_P(CommonMenuDialogTest, TheOperatorChoosesOnlyAmongHisObjectsAndRemovingAllEmptiesHisMenu)
{
    // A row of an object he may not use is not offered back to him.
    runSql(QStringLiteral("INSERT INTO TAF307 (LoginID, ObjectNo, ObjectType, ListSn) VALUES (2, 2202, 1, 0), (2, 2201, 1, 1)"));
    open(QStringLiteral("caigou"), seededPassword(2));
    TCommMenuDlg& d = prepare(2);
    // Of his two stored rows only the receipt is shown; the other object is one he has no right
    // to.
    EXPECT_EQ(d.ChosenNames(), QStringList{name(2201)});
    EXPECT_EQ(tops(d.SystemFrame), 1) << "only the system of his objects";
    d.actUnSelectAll->click();
    EXPECT_TRUE(d.ChosenNames().isEmpty());
    EXPECT_EQ(d.CandidateNames(), QStringList{name(2201)});
    d.btnOK->click();
    // An empty list is a valid choice: saving it has to delete his rows and not leave them as they
    // were.
    EXPECT_TRUE(rows(2, 1).isEmpty());
}

TEST_P(CommonMenuDialogTest, AHundredEntriesAreTheLimit)
{
    // 89 more objects in 系统管理: with the eleven test kinds a hundred chosen entries.
    QStringList kinds, filed, chosenRows;
    // Objects 2400 to 2488, 89 in number. Together with the eleven test kinds they make the
    // hundred entries that are allowed.
    for (int i = 0; i < 89; ++i) {
        const int no = 2400 + i;
        kinds << QStringLiteral("('TL%1', 'TL%1', '多%1', %2, 1)").arg(i, 3, 10, QLatin1Char('0')).arg(no);
        filed << QStringLiteral("(%1, '1', %2)").arg(no).arg(100 + i);
        chosenRows << QStringLiteral("(1, %1, 1, %2)").arg(no).arg(i);
    }
    // The test kinds get the positions 101 to 111, behind the 0 to 88 of the others.
    for (int i = 1; i <= ExtraKinds; ++i) chosenRows << QStringLiteral("(1, %1, 1, %2)").arg(2300 + i).arg(100 + i);
    runSql(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindCode, BlKindName, ObjectNo, StopUseState) VALUES ") + kinds.join(u','));
    runSql(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES ") + filed.join(u','));
    runSql(QStringLiteral("INSERT INTO TAF307 (LoginID, ObjectNo, ObjectType, ListSn) VALUES ") + chosenRows.join(u','));
    open(QStringLiteral("admin"), SuperUserPassword);
    TCommMenuDlg& d = prepare(1);
    ASSERT_EQ(d.ChosenNames().size(), TCommMenuDlg::MaxCommonMenus);
    ASSERT_TRUE(choose(d.SystemFrame, QStringLiteral("系统管理")));
    // All other objects of the system are chosen, so the one left over is the twelfth kind, the
    // entry number 101 that must be refused.
    ASSERT_EQ(d.CandidateNames(), QStringList{QStringLiteral("对象12")});
    // Both ways of adding have to respect the limit, the single choice and the choice of all. The
    // box is counted for each button separately.
    for (QPushButton* button : {d.actSelect, d.actSelectAll}) {
        mark(d.lbUnSelect, {0});
        boxes.requests.clear();
        button->click();
        ASSERT_EQ(boxes.requests.size(), 1) << button->objectName().toStdString();
        EXPECT_EQ(boxes.requests[0].text, u"最多能定义100个常用菜单。");
        EXPECT_EQ(boxes.requests[0].caption, d.GetPhrase(7008));
        EXPECT_EQ(d.ChosenNames().size(), TCommMenuDlg::MaxCommonMenus) << "nothing moves";
    }
    mark(d.VQSelectListBox->SelectBox(), {0});
    d.actUnselect->click();
    // The candidates now hold two entries, the removed one and "对象12", so the row is looked up by
    // its name.
    mark(d.lbUnSelect, {int(d.CandidateNames().indexOf(QStringLiteral("对象12")))});
    d.actSelect->click();
    EXPECT_EQ(d.ChosenNames().last(), u"对象12") << "room again after one is removed";
}

ORVIA_BOTH_BACKENDS(CommonMenuDialogTest);

// The client options over the main window.
class OptionFormTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base part first, as it sets up the settings the login needs; then the option keys
        // are emptied. Settings outlast a test, and the defaults are checked here.
        MainWindowTest::SetUp();
        for (const char* key : {"Time_Option", "Tarno_MenuLevel", "FontSize", "StorMesBoxType"})
            for (const QString& name : Settings::instance().valueNames(optionKey(key)))
                Settings::instance().remove(optionKey(key), name);
    }
    void TearDown() override
    {
        form_.reset(); // a child of the window, freed before it
        for (const char* key : {"Time_Option", "Tarno_MenuLevel", "FontSize", "StorMesBoxType"})
            for (const QString& name : Settings::instance().valueNames(optionKey(key)))
                Settings::instance().remove(optionKey(key), name);
        MainWindowTest::TearDown();
    }
    static QString optionKey(const char* key) { return QStringLiteral("\\Software\\Karvo\\%1\\").arg(QString::fromLatin1(key)); }
    TFOptionForm& show(TMainForm& m)
    {
        // Replaces the form of an earlier call, so a reference that call returned is dead
        // afterwards. Tests that open the options twice use the new reference only.
        form_ = std::make_unique<TFOptionForm>(&m);
        form_->MainForm = &m;
        form_->setDataModule(dm.get());
        form_->Initialize();
        form_->show();
        return *form_;
    }
    static QStringList pages(TFOptionForm& f)
    {
        QStringList out;
        // The captions in the order of the tabs, which is part of what the test compares.
        for (int i = 0; i < f.PageControl->count(); ++i) out << f.PageControl->tabText(i);
        return out;
    }
    std::unique_ptr<TFOptionForm> form_;
};

TEST_P(OptionFormTest, ThePagesFollowTheProductTheEnabledObjectsAndTheCommonMenuSwitch)
{
    // The switch is read at the login and brings the page "设置常用菜单" in all the cases below.
    runSql(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('CommMenu', '1')"));
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    struct Case {
        const char* product;
        const char* enabled;
        QStringList pages;
    } cases[] = {
        {"' '", "'1511'", {QStringLiteral("系统选项"), QStringLiteral("设置常用菜单")}},
        {"'A.B.D'", "'1511','2201'",
         {QStringLiteral("系统选项"), QStringLiteral("业务选项"), QStringLiteral("声音提醒设置"), QStringLiteral("设置常用菜单")}},
        {"'A.B'", "'2201'", {QStringLiteral("系统选项"), QStringLiteral("设置常用菜单")}},
    };
    for (const Case& c : cases) {
        // Both texts are set on the data module while the window is open; the options read them
        // when the form is made, so one login serves all cases.
        dm->ProductNoList = QString::fromUtf8(c.product);
        dm->EnabledObjects = QString::fromUtf8(c.enabled);
        TFOptionForm& f = show(m);
        EXPECT_EQ(pages(f), c.pages) << c.product;
        // The check box is looked at with isHidden(), which tells its own state and does not
        // depend on which page is in front.
        EXPECT_EQ(!f.CheckBoxStartUp->isHidden(), QByteArray(c.product).contains(".D")) << "the start-up option with D";
    }
}

// The reminder sound is the operator's (TAS068 type 5): a system sound needs
// an entry, a sound file must exist; "随系统启动" writes the desktop's
// autostart entry and takes it away again.
TEST_P(OptionFormTest, TheSoundIsTheOperatorsRefusedWithoutAnEntryOrFileAndStartUpWritesTheAutostartEntry)
{
    QTemporaryDir config;
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    // The autostart entry is written below this directory. Pointing it to a temporary one keeps
    // the test away from the desktop settings of whoever runs it, and the guard puts the old value
    // back even when a check ends the test.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const auto restore = qScopeGuard([before] {
        if (before.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
        else qputenv("XDG_CONFIG_HOME", before);
    });
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    const QString handler = sql::quotedLiteral(dm->LoginInfo.HandlerNo);
    runSql(QStringLiteral("DELETE FROM TAS068 WHERE IndividuationType = 5 AND HandlerNo = %1").arg(handler));
    // A product with D gets the sound page and the start-up option; without it the next check
    // would already stop the test.
    dm->ProductNoList = QStringLiteral("'A.D'");
    TFOptionForm& f = show(m);
    ASSERT_GE(f.PageControl->indexOf(f.SoundPanel), 0);
    EXPECT_TRUE(f.SoundPanel->RadioButton1->isChecked()) << "none stored: no sound";
    EXPECT_FALSE(f.CheckBoxStartUp->isChecked());
    // Each choice is refused for its own reason: the system sound because no row of the list is
    // current, the file because none.wav was never created in the temporary directory.
    const struct {
        int choice; // 2 a system sound without entry, 3 a file that is not there
        const char* refusal;
    } refused[] = {{2, "请选择一个声音文件！"}, {3, "当前声音文件不存在，请重新选择！"}};
    for (const auto& r : refused) {
        f.BtnSetComm->click();
        (r.choice == 2 ? f.SoundPanel->RadioButton2 : f.SoundPanel->RadioButton3)->setChecked(true);
        f.SoundPanel->Edit1->setText(config.filePath(QStringLiteral("none.wav")));
        boxes.requests.clear();
        f.btnOK->click();
        ASSERT_FALSE(boxes.requests.isEmpty()) << r.refusal;
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(r.refusal));
        EXPECT_NE(f.ModalResult(), mrOk);
    }
    // A refused check must not have written anything either.
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT COUNT(*) FROM TAS068 WHERE IndividuationType = 5 AND HandlerNo = %1").arg(handler)), u"0");
    f.BtnSetComm->click();
    f.SoundPanel->RadioButton2->setChecked(true);
    // A click on a sound plays it.
    QList<QByteArray> played;
    // Catches the samples instead of playing them. The guard after it takes the output away again
    // before played is destroyed, since the lambda refers to that list.
    TSoundPlayer::SetOutput([&](const TPcmSound& sound) { played << sound.Samples; });
    const auto quiet = qScopeGuard([] { TSoundPlayer::SetOutput(nullptr); });
    f.PageControl->setCurrentWidget(f.SoundPanel);
    QListWidget* sounds = f.SoundPanel->ListBox1;
    // The fourth row is the sound "ding". The click has to do two things, choose the row and play
    // the sound once.
    QTest::mouseClick(sounds->viewport(), Qt::LeftButton, {}, sounds->visualItemRect(sounds->item(3)).center());
    EXPECT_EQ(sounds->currentRow(), 3);
    EXPECT_EQ(played, (QList<QByteArray>{TSoundPlayer::ProgramSound(QStringLiteral("ding")).Samples}));
    f.CheckBoxStartUp->setChecked(true);
    f.btnOK->click();
    EXPECT_EQ(f.ModalResult(), mrOk);
    // The stored text is the kind of sound, a comma and its name: 1 is the system sound chosen
    // with the second button. No sound is stored as "0,", as the end of the test shows.
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT IndividuationText FROM TAS068 WHERE IndividuationType = 5 AND HandlerNo = %1").arg(handler)),
              u"1,ding");
    QFile entry(TFOptionForm::AutoStartFile());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << TFOptionForm::AutoStartFile().toStdString();
    EXPECT_TRUE(QString::fromUtf8(entry.readAll()).contains(u"\" -s")) << "started with -s";
    entry.close();

    // A new form on the same operator, so everything it shows comes from the stored row and the
    // autostart file.
    TFOptionForm& again = show(m);
    EXPECT_TRUE(again.SoundPanel->RadioButton2->isChecked());
    ASSERT_NE(again.SoundPanel->ListBox1->currentItem(), nullptr);
    EXPECT_EQ(again.SoundPanel->ListBox1->currentItem()->text(), u"ding");
    EXPECT_TRUE(again.CheckBoxStartUp->isChecked());
    again.BtnSetComm->click();
    again.SoundPanel->RadioButton1->setChecked(true);
    again.CheckBoxStartUp->setChecked(false);
    again.btnOK->click();
    // Unchecking the box has to remove the file itself, not just empty it.
    EXPECT_FALSE(QFileInfo::exists(TFOptionForm::AutoStartFile()));
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT IndividuationText FROM TAS068 WHERE IndividuationType = 5 AND HandlerNo = %1").arg(handler)),
              u"0,");
}

// "短信选项" shows the forwarding marks of this run's presence row and saves
// them there (his own run only); the run reports in; his next run starts with
// what he saved.
TEST_P(OptionFormTest, TheSmsPageShowsTheRunsForwardingMarksAndHisNextRunTakesThem)
{
    runSql(QStringLiteral("DELETE FROM TAS007 WHERE CfgNo = 'OA_SHOWSYSTEM'"));
    runSql(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('OA_SHOWSYSTEM', 'Doc,Info')"));
    runSql(QStringLiteral("DELETE FROM TDA013"));
    // The presence row of somebody else's run, used later to show that this operator cannot change
    // it.
    runSql(QStringLiteral("INSERT INTO TDA013 (ApplicationMark, EmpNo, OnlineTransmitInfoMark) VALUES ('OTHER', 'ZZ', 0)"));
    TMainForm& m = open(QStringLiteral("caigou"), seededPassword(2));
    dm->ProductNoList = QStringLiteral("'A.D'");
    const QString handler = sql::quotedLiteral(dm->LoginInfo.HandlerNo);
    TFOptionForm& f = show(m);
    ASSERT_GE(f.PageControl->indexOf(f.SmsPanel), 0);
    ASSERT_NE(f.MesOnLine(), nullptr);
    ASSERT_TRUE(f.MesOnLine()->Registered());
    // The mark of this run's presence row. It is kept as text because the form is replaced later
    // while the row is still asked for.
    const QString mark = sql::quotedLiteral(f.MesOnLine()->ApplicationMark);
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT COUNT(*) FROM TDA013 WHERE EmpNo = %1").arg(handler)), u"1");
    EXPECT_TRUE(f.NonSendBox->isChecked() && f.NoffSendBox->isChecked()) << "a first run forwards nothing";
    // Asked relative to the page, because the page as a whole is disabled while viewing and a
    // plain isEnabled() would be false for that reason alone.
    EXPECT_FALSE(f.OnlineInfor->isEnabledTo(f.SmsPanel) || f.OnlineInfor->isChecked());

    f.BtnSetComm->click();
    // Choosing "是" clears "否" and makes the box below usable. Below, the offline pair is set to
    // yes and then to no, which has to lock its box again.
    f.YonSendBox->setChecked(true);
    EXPECT_FALSE(f.NonSendBox->isChecked()) << "是 and 否 exclude each other";
    EXPECT_TRUE(f.OnlineInfor->isEnabled());
    f.OnlineInfor->setChecked(true);
    f.YoffSendBox->setChecked(true);
    f.NoffSendBox->setChecked(true);
    EXPECT_FALSE(f.YoffSendBox->isChecked());
    EXPECT_FALSE(f.OutLineinfor->isEnabled());
    f.btnOK->click();
    EXPECT_EQ(f.ModalResult(), mrOk);
    // The four marks are joined in the order online forward, online send, offline forward, offline
    // send. "1100" means both online ones are on and both offline ones off. The casts turn the
    // numbers into text for the joining.
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT CAST(OnlineTransmitInfoMark AS VARCHAR(4)) || CAST(OnlineSendInfoMark AS VARCHAR(4)) || "
                                             "CAST(OfflineTransmitInfoMark AS VARCHAR(4)) || CAST(OfflineSendInfoMark AS VARCHAR(4)) "
                                             "FROM TDA013 WHERE ApplicationMark = %1")
                                  .arg(mark)),
              u"1100");
    // Another's run is not his to change.
    EXPECT_THROW(f.MesOnLine()->SetOnlineTransmitMark(QStringLiteral("OTHER"), 1), Exception);
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT OnlineTransmitInfoMark FROM TDA013 WHERE ApplicationMark = 'OTHER'")), u"0");
    runSql(QStringLiteral("UPDATE TDA013 SET OnlineMark = 0 WHERE ApplicationMark = %1").arg(mark));
    // The row was set to 0 by hand, so the 1 can only come from this report. The timer checked
    // below does the same every minute.
    f.MesOnLine()->Notify();
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT OnlineMark FROM TDA013 WHERE ApplicationMark = %1").arg(mark)), u"1") << "reported in";
    EXPECT_EQ(f.MesOnLine()->Timer.interval(), 60000);
    EXPECT_TRUE(f.MesOnLine()->Timer.isActive());

    // Frees the first form and registers a new run with a row of its own. The first row stays,
    // which makes two rows for this employee at the end.
    TFOptionForm& next = show(m);
    ASSERT_NE(next.MesOnLine(), nullptr);
    EXPECT_NE(sql::quotedLiteral(next.MesOnLine()->ApplicationMark), mark) << "a run of its own";
    EXPECT_TRUE(next.YonSendBox->isChecked());
    EXPECT_TRUE(next.OnlineInfor->isChecked() && next.OnlineInfor->isEnabledTo(next.SmsPanel));
    EXPECT_TRUE(next.NoffSendBox->isChecked());
    EXPECT_FALSE(next.OutLineinfor->isChecked());
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT COUNT(*) FROM TDA013 WHERE EmpNo = %1").arg(handler)), u"2");
}

// "设置声音提醒" of the main window shows the operator's stored sound, refuses
// a sound file that is not there and keeps editing, and saves a choice.
TEST_P(OptionFormTest, TheSoundActionShowsTheStoredSoundRefusesAMissingFileAndSavesAChoice)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    const QString handler = sql::quotedLiteral(dm->LoginInfo.HandlerNo);
    runSql(QStringLiteral("DELETE FROM TAS068 WHERE IndividuationType = 5 AND HandlerNo = %1").arg(handler));
    // A stored system sound, kind 1 with the name "chord", so the dialog has something to show
    // when it opens.
    runSql(QStringLiteral("INSERT INTO TAS068 (HandlerNo, IndividuationType, IndividuationText, IfOutDefaultValue) "
                          "VALUES (%1, 5, '1,chord', 0)")
               .arg(handler));
    bool seen = false;
    QStringList refusals;
    // Runs while Execute() below waits in the dialog. It has to end with a choice that is
    // accepted, because the refused one leaves the dialog open and the wait would go on.
    ModalAnswer<TVQSoundSetForm> answer([&](TVQSoundSetForm& dialog) {
        TVQSoundSetForm* d = &dialog;
        seen = true;
        EXPECT_TRUE(d->panBack->RadioButton2->isChecked());
        ASSERT_NE(d->panBack->ListBox1->currentItem(), nullptr);
        EXPECT_EQ(d->panBack->ListBox1->currentItem()->text(), u"chord");
        EXPECT_FALSE(d->panBack->isEnabled()) << "viewing";
        d->BtnSetComm->click();
        d->panBack->RadioButton3->setChecked(true);
        d->panBack->Edit1->setText(QStringLiteral("/nonexistent/reminder.wav"));
        // Cleared just before the refused OK, so that refusals holds this box only.
        boxes.requests.clear();
        d->btnOK->click();
        for (const auto& r : boxes.requests) refusals << r.text;
        EXPECT_TRUE(d->Editing()) << "a refused check keeps editing";
        d->panBack->RadioButton1->setChecked(true);
        d->btnOK->click();
    });
    m.WindowActions()->findAction(QStringLiteral("ActSetSound"))->Execute();
    // The checks inside the answer do not run when no dialog opens; this one notices that.
    EXPECT_TRUE(seen) << "the dialog opened";
    EXPECT_EQ(refusals, QStringList{QStringLiteral("当前声音文件不存在，请重新选择！")});
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT IndividuationText FROM TAS068 WHERE IndividuationType = 5 AND HandlerNo = %1").arg(handler)),
              u"0,");
}

// Options that cannot be written are not reported saved, in the client
// options and in the personal settings: the box says why and the dialog stays open.
TEST_P(OptionFormTest, OptionsThatCannotBeWrittenAreRefusedAndTheDialogStaysOpen)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    // A plain file takes the place of a folder: a settings file "below" it cannot be created, so
    // every write fails without any rights being changed.
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString before = Settings::instance().fileName();
    // Puts the settings back even when a check ends the test early; without it all later tests
    // would use a file that cannot be written.
    const auto back = qScopeGuard([before] { Settings::useFile(before); });
    TVQSystemSetForm personal(&m);
    personal.MainForm = &m;
    personal.setDataModule(dm.get());
    personal.Initialize();
    personal.show();
    // The braces are evaluated from left to right, so show(m) has already created form_ when its
    // buttons are read in the same row.
    const struct {
        const char* what;
        TvqDialog* dialog;
        QPushButton* edit;
        QPushButton* ok;
    } cases[] = {{"client options", &show(m), form_->BtnSetComm, form_->btnOK},
                 {"personal settings", &personal, personal.BtnSetComm, personal.btnOK}};
    for (const auto& c : cases) {
        Settings::useFile(dir.filePath(QStringLiteral("blocker/Orvia.ini"))); // its folder is a file
        c.edit->click();
        boxes.requests.clear();
        c.ok->click();
        ASSERT_EQ(boxes.requests.size(), 1) << c.what;
        EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("操作注册表失败：\r\n"))) << c.what;
        EXPECT_EQ(boxes.requests.last().caption, u"提示") << c.what;
        EXPECT_NE(c.dialog->ModalResult(), mrOk) << c.what;
        // Back to the usable file before the next round, which switches over again by itself.
        Settings::useFile(before);
    }
}

TEST_P(OptionFormTest, MissingValuesShowTheDefaultsAndSavingWritesThemAndMovesTheLock)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    // A stored value that makes no sense as an interval. The form has to show its default of 5
    // instead of the number.
    Settings::instance().setValue(optionKey("Time_Option"), u"Refresh", -3);
    TFOptionForm& f = show(m);
    EXPECT_EQ(f.Time_limit->value(), 0);
    EXPECT_EQ(f.Refresh->value(), 5) << "-3 reads as 5";
    EXPECT_EQ(f.TimeRefurbish->value(), 5);
    EXPECT_EQ(f.MenuLevel->value(), 0);
    EXPECT_TRUE(f.font9->isChecked());
    EXPECT_TRUE(f.IfMesBox->isChecked() && f.PrdMesBox->isChecked() && f.NumMesBox->isChecked()) << "all on by default";
    EXPECT_FALSE(f.SysPanel->isEnabled()) << "viewing";

    f.BtnSetComm->click();
    ASSERT_TRUE(f.Editing());
    // While editing, neither leaving nor changing the page is possible, so changes cannot be left
    // behind unseen.
    EXPECT_FALSE(f.BitBExists->isEnabled());
    EXPECT_FALSE(f.PageControl->tabBar()->isEnabled()) << "no other page while editing";
    // The stock messages: off and on again leaves both sub-options on; one always stays on.
    f.IfMesBox->setChecked(false);
    EXPECT_EQ(f.IfMesBox->text(), u"不提示库存存量");
    EXPECT_FALSE(f.PrdMesBox->isEnabled() || f.PrdMesBox->isChecked() || f.NumMesBox->isChecked());
    f.IfMesBox->setChecked(true);
    EXPECT_TRUE(f.PrdMesBox->isChecked() && f.NumMesBox->isChecked() && f.NumMesBox->isEnabled());
    // The first sub-option goes off alone without trouble. Only when the second follows does the
    // form switch the first on again, as the messages need one of them.
    f.PrdMesBox->setChecked(false);
    f.NumMesBox->setChecked(false);
    EXPECT_TRUE(f.PrdMesBox->isChecked()) << "unchecking the second brings the first back";

    f.Time_limit->setValue(10);
    f.MenuLevel->setValue(2);
    f.font10->setChecked(true);
    f.btnOK->click();
    EXPECT_EQ(f.ModalResult(), mrOk);
    Settings& s = Settings::instance();
    EXPECT_EQ(s.value(optionKey("Time_Option"), u"ProtectTime").toInt(), 10);
    // This field was not touched: saving writes the shown defaults as well, not only what was
    // changed.
    EXPECT_EQ(s.value(optionKey("Time_Option"), u"MessageRefresh").toInt(), 5);
    EXPECT_EQ(TFOptionForm::GetMenuLevel(), 2);
    EXPECT_EQ(s.stringValue(optionKey("FontSize"), u"FontSize"), u"10");
    EXPECT_EQ(dm->FontSize, 10);
    EXPECT_EQ(m.IdleMilliseconds(), 600000);

    TFOptionForm& g = show(m);
    EXPECT_TRUE(g.font10->isChecked());
    EXPECT_EQ(g.Time_limit->value(), 10);
    // The second form edits and cancels, then leaves. The stored 10 must survive the 3 typed in
    // between.
    g.BtnSetComm->click();
    g.Time_limit->setValue(3);
    g.BitCancel->click();
    g.BitBExists->click();
    EXPECT_EQ(g.ModalResult(), mrCancel);
    EXPECT_EQ(s.value(optionKey("Time_Option"), u"ProtectTime").toInt(), 10) << "cancelled: unchanged";
}

TEST_P(OptionFormTest, TheCommonMenuPageShowsTheOperatorsEntriesFourInARow)
{
    runSql(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('CommMenu', '1')"));
    // Six rows, of which the last is a common report of type 2 and must not appear, so five labels
    // are expected.
    runSql(QStringLiteral("INSERT INTO TAF307 (LoginID, ObjectNo, ObjectType, ListSn) VALUES "
                          "(1, 2301, 1, 0), (1, 2302, 1, 1), (1, 2303, 1, 2), (1, 2304, 1, 3), (1, 2305, 1, 4), (1, 2306, 2, 5)"));
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    TFOptionForm& f = show(m);
    const QList<QLabel*> labels = f.CommonMenuLabels();
    ASSERT_EQ(labels.size(), 5);
    QLabel* fifth = nullptr;
    for (QLabel* l : labels)
        if (l->text() == u"对象5") fifth = l;
    ASSERT_NE(fifth, nullptr);
    // With four entries in a row the fifth starts the second row, so it stands at the left edge, x
    // 17, and one row down.
    EXPECT_EQ(fifth->geometry(), QRect(17, 88, 115, 18));
}

ORVIA_BOTH_BACKENDS(OptionFormTest);

TEST_P(MainWindowTest, TheEmployeeCodesOpenTheFormTheConfigurationProjectChoosesAtEachLogin)
{
    // Stand-ins of the full and the simplified employee forms.
    RegisterBillClass(QStringLiteral("TAF074_ERP"), &TTestModuleForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF074Ex"), &TFailingForm::staticMetaObject);
    const char* const codes[] = {"TAF074", "TAF074_All", "VAF120_YG", "TAF074_2", "TAF074_Un", "TAF074_2_QUERY"};
    open(QStringLiteral("admin"), SuperUserPassword);
    for (const char* code : codes) EXPECT_EQ(GetBillClass(QString::fromLatin1(code)), &TTestModuleForm::staticMetaObject) << code;
    main.reset();
    // The row switches the project on. It is read at the login, which is why the window is closed
    // before each change and opened again after it.
    runSql(QStringLiteral("INSERT INTO TAS082 (CfgProjNo, CfgProjName, StartState) VALUES ('Vozu_DevevOzo', 'x', 1)"));
    open(QStringLiteral("admin"), SuperUserPassword);
    for (const char* code : codes) EXPECT_EQ(GetBillClass(QString::fromLatin1(code)), &TFailingForm::staticMetaObject) << code;
    main.reset();
    runSql(QStringLiteral("UPDATE TAS082 SET StartState = 0 WHERE CfgProjNo = 'Vozu_DevevOzo'"));
    open(QStringLiteral("admin"), SuperUserPassword);
    // One code is enough here, as all six were shown above to change together.
    EXPECT_EQ(GetBillClass(QStringLiteral("TAF074")), &TTestModuleForm::staticMetaObject) << "chosen again at the next login";
}

// A form asks for an object by its code and caption: a report's template by
// the template's name opens the report's form on that template, the report's
// own name opens it plain, and an object the operator cannot open is told.
TEST_P(MainWindowTest, RunActionByNameOpensAReportOrOneOfItsTemplatesAndTellsWhyAnObjectCannotOpen)
{
    runSql(QStringLiteral("INSERT INTO TAS051 (ReportKindNo, ReportKindName, ObjectNo, StopUseState, IfDisplayInMenu) "
                          "VALUES ('TXR001', '采购汇总表', 2399, 1, 1)"));
    runSql(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (2399, '1', 30)"));
    runSql(QStringLiteral("INSERT INTO TAF225 (ReportTemplateNo, ReportTemplateName, ReportObjectNo, ObjectKind, ListNo, "
                          "ReportFilterComponentMessage, ReportTotalField, ReportListField) VALUES (7, '按月汇总', '2399', 0, 1, 'f', 't', 'l')"));
    RegisterBillClass(QStringLiteral("TXR001"), &TTestModuleForm::staticMetaObject);
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);

    // The code is given in lower case and has to be found all the same; the second argument
    // decides between the report and its template.
    ASSERT_TRUE(m.RunActionByName(QStringLiteral("txr001"), QStringLiteral("按月汇总")));
    auto* byTemplate = qobject_cast<TTestModuleForm*>(m.GetCurrentForm());
    ASSERT_NE(byTemplate, nullptr);
    EXPECT_EQ(byTemplate->CustomObjectNo, u"7");
    EXPECT_EQ(byTemplate->ObjectNo, 2399);
    ASSERT_TRUE(m.RunActionByName(QStringLiteral("TXR001"), QStringLiteral("采购汇总表")));
    auto* plain = qobject_cast<TTestModuleForm*>(m.GetCurrentForm());
    ASSERT_NE(plain, nullptr);
    // Two forms of the same object are open, one with the template's number in CustomObjectNo and
    // one without. The object number alone therefore does not tell whether a form is open already.
    EXPECT_NE(plain, byTemplate);
    EXPECT_TRUE(plain->CustomObjectNo.isEmpty());
    EXPECT_EQ(modules(), 2);
    EXPECT_TRUE(m.RunActionByName(QStringLiteral("TXR001"), QStringLiteral("按月汇总")));
    EXPECT_EQ(m.GetCurrentForm(), byTemplate) << "the template's form comes to the front";
    EXPECT_EQ(modules(), 2);

    boxes.requests.clear();
    // An unknown code is told in one box and returned as false, instead of throwing.
    EXPECT_FALSE(m.RunActionByName(QStringLiteral("TXX999"), {}));
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.last().text, m.GetPhrase(1126));
}

TEST_P(MainWindowTest, TheCustomReportMenuListsTheKindsTheOperatorMayReadAndTheSuperUserChoosesWhoReadsThem)
{
    runSql(QStringLiteral("INSERT INTO TAS105 (ReportKindNo, ReportKindName, StopUseState, IfDisplayInMenu, ListSn) VALUES "
                          "('K1', '销售日报', 1, 1, 1), ('K2', '采购月报', 1, 1, 2), ('K3', '隐藏报表', 1, 0, 3), "
                          "('K4', '停用报表', 0, 1, 4)"));
    const QString emp = QString::fromLatin1(seed::seeded::OperatorEmpNo);
    // The viewer rows: the first kind may be read by this operator, the second only by two others.
    runSql(QStringLiteral("INSERT INTO TAQ017 (ObjectTypeNo, ObjectKindNo, BlNo, ExamineManList) VALUES (7, '', 'K1', '%1'), "
                          "(7, '', 'K2', 'X9,X8')")
               .arg(emp));
    // The program's own window: the test's stands in for it meanwhile.
    app::registerAll();
    const TBillClassEntry* registered = FindBillClassEntry(u"vqCustomReport");
    const QMetaObject* programs = registered ? registered->formClass : nullptr;
    ReplaceBillClass(QStringLiteral("vqCustomReport"), &TTestCustomReport::staticMetaObject);
    const auto restore = qScopeGuard([programs] {
        if (programs) ReplaceBillClass(QStringLiteral("vqCustomReport"), programs);
    });
    // Empty when the bar has no such menu, so a missing menu fails the comparison instead of
    // crashing.
    const auto entries = [](TMainForm& m) {
        QStringList out;
        auto* menu = m.MenuBar()->findChild<QMenu*>(QStringLiteral("Catalog6"));
        if (menu)
            for (QAction* a : menu->actions()) out << a->text();
        return out;
    };

    TMainForm& su = open(QStringLiteral("admin"), SuperUserPassword);
    EXPECT_EQ(entries(su), (QStringList{QStringLiteral("销售日报"), QStringLiteral("采购月报"), QStringLiteral("设置查看人")}))
        << "the kinds in use and in the menu, then the viewer setting";
    TTestCustomReport::Kinds.clear();
    ASSERT_NE(su.CustomReportActions()->findAction(QStringLiteral("actK1")), nullptr);
    su.CustomReportActions()->findAction(QStringLiteral("actK1"))->Execute();
    EXPECT_EQ(TTestCustomReport::Kinds, QStringList{QStringLiteral("K1")});

    // The viewers: names shown, chosen for a kind, the list read again.
    TSetReadManDialog viewers;
    viewers.setDataModule(dm.get());
    viewers.Reopen();
    // The viewer dialog lists all four kinds, also the hidden one and the one not in use, which
    // the menu leaves out.
    EXPECT_EQ(viewers.Kinds().RecordCount(), 4);
    ASSERT_TRUE(viewers.Kinds().Locate(QStringLiteral("ReportKindNo"), Variant(QStringLiteral("K1"))));
    EXPECT_EQ(viewers.Kinds().FieldByName(QStringLiteral("ExamineManNmList")).AsString(), QStringLiteral("采购员"));
    ASSERT_TRUE(viewers.Kinds().Locate(QStringLiteral("ReportKindNo"), Variant(QStringLiteral("K2"))));
    // Replaces the selection window: it chooses this employee and answers as its OK would.
    viewers.RunChooser = [&emp](TVQQueryMutiSelect& chooser) {
        chooser.SetSelectedIds({emp});
        return int(mrOk);
    };
    viewers.SetViewers();
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT ExamineManList FROM TAQ017 WHERE ObjectTypeNo = 7 AND BlNo = 'K2'")), emp);
    // The list was read again after the save, and the cursor must have been put back on the kind
    // that was edited.
    EXPECT_EQ(viewers.Kinds().FieldByName(QStringLiteral("ReportKindNo")).AsString(), QStringLiteral("K2")) << "the row stays current";
    EXPECT_EQ(viewers.Kinds().FieldByName(QStringLiteral("ExamineManNmList")).AsString(), QStringLiteral("采购员"));
    // Undoes the choice just saved, so the operator's menu below is built with a second kind he
    // may not read.
    runSql(QStringLiteral("UPDATE TAQ017 SET ExamineManList = 'X9,X8' WHERE BlNo = 'K2'"));
    main.reset();

    TMainForm& op = open(QStringLiteral("caigou"), seededPassword(2));
    EXPECT_EQ(entries(op), QStringList{QStringLiteral("销售日报")}) << "only the kinds he may read, without the setting";

    const struct {
        const char* kind;
        const char* list; // none: no viewer row
        bool reads;
    } cases[] = {{"K1", nullptr, true}, {"K2", "X9,X8", false}, {"K2", "-1", true}, {"K2", "X9,0002", true}, {"K3", nullptr, false}};
    // The rows change step by step: K1 keeps the one inserted at the start, and K2 gets a new list
    // for each of its cases. "-1" admits him without naming him, and "X9,0002" has him as the
    // second entry. K3 is hidden and has no viewer row.
    for (const auto& c : cases) {
        if (c.list) runSql(QStringLiteral("UPDATE TAQ017 SET ExamineManList = '%1' WHERE BlNo = '%2'").arg(QString::fromLatin1(c.list), QString::fromLatin1(c.kind)));
        EXPECT_EQ(CanReadReportKind(&dm->DBConn, emp, QString::fromLatin1(c.kind)), c.reads) << c.kind << " " << (c.list ? c.list : "");
    }
}

// The program's own functions stand among the window's actions as the menus
// and the rights form list them; those whose forms other modules register
// open them (a tab, or modally with the operator's employee number), and
// tell why when no module registered one.
TEST_P(MainWindowTest, TheProgramsFunctionsOpenTheFormsTheirModulesRegisterAndTellWhyWithoutOne)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    EXPECT_EQ(m.GetSystemCodeList(), QStringLiteral("'A.B.C.E'"));
    // The special runs open the dialogs their modules register; other codes go to the registry.
    RegisterBillClass(QStringLiteral("dlgOperationCostingOnMonth"), &TTestPersonalForm::staticMetaObject);
    // None of these codes is a special run, the empty one included, so each gives null and is left
    // to the registry.
    for (const char* code : {"TCC010_4", "", "TBC001", "P9"}) EXPECT_EQ(m.GetSpecialFormClass(QString::fromLatin1(code)), nullptr) << code;
    // The stock module's costing dialog, registered first, stays the one "P1" opens.
    EXPECT_EQ(m.GetSpecialFormClass(QStringLiteral(" p1 ")), FindBillClassEntry(u"dlgOperationCostingOnMonth")->formClass);

    const struct {
        const char* name;
        const char* caption;
        bool visible;
    } shown[] = {{"MonthCalculate", "月成本计算", false}, {"actExamineSet", "审批流设置", true}, {"ActWorkAffair", "工作事务", false},
                 {"ActTCE004_1", "查看个人收入", true}, {"ActTCC010_5", "查看个人往来", true},
                 {"actModifData", "修改个人资料", true}, {"ActEmpRecord", "员工档案", true},
                 {"ActReportView", "浏览报表", true}, {"ActFindClock", "查看数据阻塞", false}, {"Actflow", "图形", false}};
    for (const auto& c : shown) {
        // The hidden functions must be found too: they exist as actions for the rights form and
        // are merely not visible.
        TAction* a = m.WindowActions()->findAction(QString::fromLatin1(c.name));
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(a->isVisible(), c.visible) << c.name;
    }

    // No module registers the personal income view: the user is told.
    boxes.requests.clear();
    m.WindowActions()->findAction(QStringLiteral("ActTCE004_1"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(u"TCE003_2")) << boxes.requests.last().text.toStdString();

    // Stand-ins, also where the modules registered their forms (the personal data).
    for (const char* code : {"TCC010_5", "TAX017_1_K", "TAF074_PersonManage"})
        ReplaceBillClass(QString::fromLatin1(code), &TTestPersonalForm::staticMetaObject);
    ReplaceBillClass(QStringLiteral("vqReportMain"), &TTestReportBrowser::staticMetaObject);
    TTestPersonalForm::Calls.clear();
    m.WindowActions()->findAction(QStringLiteral("ActTCC010_5"))->Execute();
    EXPECT_TRUE(qobject_cast<TTestPersonalForm*>(m.GetCurrentForm())) << "the current accounts open as a tab";

    const QString emp = dm->LoginInfo.HandlerNo;
    // The form is modal and ends itself right after its show, so the call returns and the record
    // holds what it was given: the employee first, then the right to edit.
    m.WindowActions()->findAction(QStringLiteral("actModifData"))->Execute();
    EXPECT_EQ(TTestPersonalForm::Calls, (QStringList{u"SetEmpNo " + emp, QStringLiteral("SetEditable 1")}));
    TTestPersonalForm::Calls.clear();
    m.WindowActions()->findAction(QStringLiteral("ActEmpRecord"))->Execute();
    EXPECT_EQ(TTestPersonalForm::Calls, QStringList{u"SetEmpNo " + emp}) << "the record is not made editable";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the hourglass is gone";

    // The report browser: set up at its first opening only.
    TTestPersonalForm::Calls.clear();
    // Opened, left for another tab and asked for again. The set-up calls must appear once, and the
    // trailing blank in the last of them stands for an empty filter.
    m.WindowActions()->findAction(QStringLiteral("ActReportView"))->Execute();
    TvqRootForm* browser = m.GetCurrentForm();
    m.WindowActions()->findAction(QStringLiteral("ActTCC010_5"))->Execute();
    m.WindowActions()->findAction(QStringLiteral("ActReportView"))->Execute();
    EXPECT_EQ(m.GetCurrentForm(), browser) << "the open browser comes to the front";
    EXPECT_EQ(TTestPersonalForm::Calls,
              (QStringList{QStringLiteral("UseAccountSetReports"), u"SetUserNo " + emp.trimmed(), QStringLiteral("LoadReports ")}));

    // The help popup: its entries, "详细说明" only for a form with help items.
    QStringList helpEntries;
    for (QAction* a : m.HelpMenu()->actions()) helpEntries << a->text();
    EXPECT_EQ(helpEntries, (QStringList{QStringLiteral("产品说明"), QStringLiteral("了解系统"), QStringLiteral("使用向导"),
                                        QStringLiteral("快捷键说明"), QStringLiteral("我的工作"), QStringLiteral("版本说明"),
                                        QStringLiteral("详细说明")}));
    TAction* detail = m.WindowActions()->findAction(QStringLiteral("detailHelp"));
    // Called as the popup would call it before it shows. It decides anew each time, so the entry
    // appears as soon as the current form has a help item.
    m.PopupMenuHelpPopup();
    EXPECT_FALSE(detail->isVisible());
    runSql(QStringLiteral("INSERT INTO TAF301 (FormsNo, HelpName) VALUES (%1, 'x')").arg(sql::quotedLiteral(m.GetCurrentForm()->objectName())));
    m.PopupMenuHelpPopup();
    EXPECT_TRUE(detail->isVisible());

    // Field help goes to the current form.
    TTestPersonalForm::Calls.clear();
    m.ShowFieldHelp();
    EXPECT_EQ(TTestPersonalForm::Calls, QStringList{QStringLiteral("ShowFieldHelp")});
    m.ConfirmClose = false;
}

// The help list and the help editor go to the current form: its list is the
// window the help centre registers, made once for the form and handed it
// ("详细说明" too); without a help editor the user is told.
TEST_P(MainWindowTest, AFormsHelpListIsMadeOnceForItAndItsHelpEditorOpensOnIt)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    ReplaceBillClass(QStringLiteral("VQHelpList"), &TTestHelpList::staticMetaObject);
    // The help library's own editor, as its module registers it.
    ReplaceBillClass(QStringLiteral("VQEditHelpMain"), &help::TTVQVQEditHelpMain::staticMetaObject);
    TvqRootForm* form = m.OpenObjectForm(&TTestPersonalForm::staticMetaObject, nullptr);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(m.GetCurrentForm(), form);
    // Both records are static and may hold entries from an earlier run of this test.
    TTestHelpList::Shown.clear();
    TTestHelpList::Made = 0;
    m.ShowHelpList();
    // The second way to the same list. The form has not changed, so the window has to show the
    // list it already made.
    m.WindowActions()->findAction(QStringLiteral("detailHelp"))->Execute();
    EXPECT_EQ(TTestHelpList::Shown, (QList<QWidget*>{form, form}));
    EXPECT_EQ(TTestHelpList::Made, 1) << "made once for the form";
    // The help library's editor, on the form.
    QString edited;
    // The editor reads the form's help first (through the server, whose waits run events): it is
    // answered once it is the modal window.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&edited, &poll] {
        // Looks for the general dialog class. It stops itself before answering, so that it cannot
        // act on a second dialog by mistake.
        if (auto* w = qobject_cast<TForm*>(QApplication::activeModalWidget())) {
            edited = w->windowTitle();
            poll.stop();
            w->setModalResult(mrCancel);
        }
    });
    poll.start(10);
    m.ShowEditHelp();
    EXPECT_EQ(edited, form->windowTitle() + QStringLiteral("_帮助编辑窗"));
    m.ConfirmClose = false;
}

// A container of report pages has the bar stand for the page it shows, with
// "退出" closing the page; without a page, for itself with the window's "退出".
TEST_P(MainWindowTest, AContainerOfReportPagesHasTheBarStandForItsPageAndExitCloseThePage)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    auto* container = qobject_cast<TTAF221Form*>(m.OpenObjectForm(&TTAF221Form::staticMetaObject, nullptr));
    ASSERT_NE(container, nullptr);
    // The action behind a shared button, or null when the bar does not show the button. Comparing
    // actions tells for whom the bar stands at the moment.
    const auto bound = [&m](const char* button) -> QAction* {
        QToolButton* b = m.SharedButton(QString::fromLatin1(button));
        return b ? b->defaultAction() : nullptr;
    };
    QAction* exit = m.WindowActions()->findAction(QStringLiteral("actClose"));
    EXPECT_EQ(bound("tbAppend"), container->Own);
    EXPECT_EQ(bound("tbClose"), exit);
    // The container only emits its signal here; the window has to bind the bar again by itself.
    container->ShowPage(container->Pages[1]);
    EXPECT_EQ(bound("tbAppend"), container->Pages[1]->findChild<QAction*>(QStringLiteral("actAppend")));
    EXPECT_EQ(bound("tbClose"), container->ActionClose);
    container->ShowPage(nullptr);
    EXPECT_EQ(bound("tbAppend"), container->Own);
    EXPECT_EQ(bound("tbClose"), exit);
    // Coming to the front again with a page shown: the page.
    container->ShowPage(container->Pages[0]);
    // Called by hand as when the container comes to the front. The page has to be asked for at
    // that moment, as no signal tells of it.
    m.BindToolBar(container);
    EXPECT_EQ(bound("tbAppend"), container->Pages[0]->findChild<QAction*>(QStringLiteral("actAppend")));
    EXPECT_EQ(bound("tbClose"), container->ActionClose);
    m.ConfirmClose = false;
}

// The rights form taken in by the window gets the window's two action lists
// (once) and builds its bar from the layout stored for it, which may carry the
// window's own actions.
TEST_P(MainWindowTest, TheRightsFormTakenInGetsTheWindowsActionListsAndBuildsItsStoredBar)
{
    app::registerAll();
    runSql(QStringLiteral("DELETE FROM TAS053 WHERE ObjectNo = 1524 AND HandleNo = 'T9001'"));
    runSql(QStringLiteral("DELETE FROM TAQ003 WHERE HandleNo = 'T9001'"));
    // The layout button is tied to one of the window's own actions by its name, not to one of the
    // rights form. It can be found only if the window has handed over its action lists.
    runSql(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName, ButtonMark) VALUES ('T9001', '设置常用菜单', 'ActCommMenu')"));
    runSql(QStringLiteral("INSERT INTO TAS053 (ObjectNo, HandleNo, HandleName, ListSn, ButtonType) "
                          "VALUES (1524, 'T9001', '设置常用菜单', 1, '1')"));
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    boxes.requests.clear();
    m.WindowActions()->findAction(QStringLiteral("ActTAQ001"))->Execute();
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.last().text.toStdString();
    auto* rights = qobject_cast<modules::system::TTAQ001_PopeForm*>(m.GetCurrentForm());
    ASSERT_NE(rights, nullptr);
    EXPECT_EQ(rights->HostActionLists(), (QList<TActionList*>{m.WindowActions(), m.FormActionList()}));
    EXPECT_EQ(rights->OperateBarMode(), 0);
    QToolButton* button = rights->LayoutBar()->FindHandleButton(QStringLiteral("T9001"));
    ASSERT_NE(button, nullptr);
    // The very same action object and no copy, so the button follows the window's action when that
    // is disabled or hidden.
    EXPECT_EQ(button->defaultAction(), m.WindowActions()->findAction(QStringLiteral("ActCommMenu")));
    EXPECT_TRUE(rights->LayoutBar()->isVisible());
    // Bringing the form to the front again must not add the two lists a second time.
    m.ActivateForm(rights);
    EXPECT_EQ(rights->HostActionLists().size(), 2) << "handed once";
    m.ConfirmClose = false;
}

// "修改个人资料" opens the organisation's personal data form over the window,
// on the operator's own employee and ready to edit.
TEST_P(MainWindowTest, ChangingHisPersonalDataOpensHisOwnRecordReadyToEdit)
{
    ReplaceBillClass(QStringLiteral("TAX017_1_K"), &modules::organisation::TTAX017_1_KForm::staticMetaObject);
    TMainForm& m = open(QStringLiteral("caigou"), seededPassword(2));
    const QString emp = dm->LoginInfo.HandlerNo;
    QString person, name;
    bool editable = false, okShown = false;
    QTimer watch;
    watch.setInterval(20);
    // Reads everything while the form is modal and closes it in the same step; the values are
    // compared after Execute() has returned. Nothing is done while some other window, or none, is
    // modal.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* form = qobject_cast<modules::organisation::TTAX017_1_KForm*>(QApplication::activeModalWidget());
        if (!form) return;
        person = form->Person();
        name = form->LabelName->text();
        editable = form->Editable();
        okShown = form->btOk->isVisible();
        form->btnCancel->click();
        form->close();
    });
    watch.start();
    boxes.requests.clear();
    m.WindowActions()->findAction(QStringLiteral("actModifData"))->Execute();
    watch.stop();
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(person, emp);
    EXPECT_EQ(name, scalarText(acc, QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = %1").arg(sql::quotedLiteral(emp))).trimmed());
    EXPECT_FALSE(name.isEmpty());
    EXPECT_TRUE(editable && okShown);
}

// The operator's grid layouts and employee links load in the background from
// the first show; no form opens before they are in. F12 in an employee combo
// reads the links again, in no other combo.
TEST_P(MainWindowTest, TheOperatorsDataLoadsBeforeAnyFormOpensAndF12InAnEmployeeComboReadsItAgain)
{
    runSql(QStringLiteral("INSERT INTO TAF001 (UserName, FrmName, GRIDName, FieldName, FieldOrder, ListIf, colwidth) VALUES "
                          "('0', 'FrmLoaded', 'Grid1', 'PrdNm', 0, 1, 0)"));
    runSql(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E71', 'E71', '新人', 1)"));
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    ASSERT_NE(m.DataThread(), nullptr);
    // Opened right after the show, when the background loading may still be running. The call has
    // to wait for it, so Done() must be true as soon as it returns.
    m.OpenObjectByCode(QStringLiteral("TXT001"));
    ASSERT_TRUE(m.DataThread()->Done());
    EXPECT_EQ(m.DataThread()->Error(), QString());
    EXPECT_EQ(effectiveGridLayout(dm->LayoutStore(), dm->LoginInfo.HandlerNo, QStringLiteral("FrmLoaded"), QStringLiteral("Grid1")).size(), 1u);
    ASSERT_TRUE(dm->DataSetTAF183.Active());
    auto* form = qobject_cast<TTestModuleForm*>(m.GetCurrentForm());
    ASSERT_NE(form, nullptr);

    const int before = dm->DataSetTAF183.RecordCount();
    // Added after the loading, so the count can rise only when the links are read again.
    runSql(QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, PostNo, StopUseState) VALUES ('E71', 'C1', 'D1', 'P1', 1)"));
    // The case that reads comes last, because the higher count stays from then on. The dispatch
    // code is given in lower case and has to be recognised like that.
    const struct {
        const char* dispatch;
        Qt::Key key;
        bool reads;
    } cases[] = {{"TAF066", Qt::Key_F12, false}, {"taf074", Qt::Key_F11, false}, {"taf074", Qt::Key_F12, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dispatch) + " " + std::to_string(int(c.key)));
        auto* combo = new TvqDBLookUpComboBox2(form->ClientArea());
        combo->setDispatchCode(QString::fromLatin1(c.dispatch));
        combo->show();
        combo->setFocus();
        QApplication::setActiveWindow(&m);
        // The combo may pass the focus on to an inner field, so the key goes to whatever has it,
        // as a real key press would.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, c.key);
        EXPECT_EQ(dm->DataSetTAF183.RecordCount(), c.reads ? before + 1 : before);
        delete combo;
    }
    m.ConfirmClose = false;
}

// Product "D" has the plainer look: no picture menu, flow view or common-menu
// button; any other list keeps them, also one that holds "'D'" among others.
TEST_P(MainWindowTest, OnlyProductDHidesThePictureMenuAndTheCommonMenuButton)
{
    const struct {
        const char* products;
        bool plain;
    } cases[] = {{"'D'", true}, {"'D','E'", false}, {"' '", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.products);
        const QString list = QString::fromLatin1(c.products);
        // The whole list is compared: "'D'" alone is the plain product, while "'D','E'" is not,
        // although it contains the same code.
        EXPECT_EQ(TMainForm::IsPlainProduct(list), c.plain);
        // Runs after the login has filled the data module and before the window is made, which is
        // when the window reads the product.
        afterLogin = [this, list] { dm->ProductNoList = list; };
        TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
        EXPECT_EQ(m.WindowActions()->findAction(QStringLiteral("ActPictureMenu"))->isVisible(), !c.plain);
        EXPECT_EQ(m.CommonMenuButton()->isVisible(), !c.plain);
        EXPECT_EQ(m.PinPanel()->isVisible(), c.plain) << "the plain product offers the pin buttons";
        m.ConfirmClose = false;
        // The window goes before the next round changes the product for another one.
        main.reset();
    }
    afterLogin = nullptr;
}

// The pin buttons put the menu column away and bring it back, one offered at
// a time; the window keeps the state for its next start. Field help puts the
// menu away first.
TEST_P(MainWindowTest, ThePinButtonsPutTheMenuAwayAndTheNextStartKeepsIt)
{
    Settings::instance().remove(TvqMainForm::PinMenuKey(), u"PinMenu");
    const auto guard = qScopeGuard([] { Settings::instance().remove(TvqMainForm::PinMenuKey(), u"PinMenu"); });
    // The first window is the plain product, since only that one offers the pin buttons the test
    // clicks.
    afterLogin = [this] { dm->ProductNoList = QStringLiteral("'D'"); };
    TMainForm& m = open(QStringLiteral("caigou"), seededPassword(2));
    // Switched off for the second window, which belongs to an ordinary product and must keep the
    // state without showing the buttons.
    afterLogin = nullptr;
    QCoreApplication::processEvents();
    auto* menu = m.findChild<QWidget*>(QStringLiteral("PanMenu"));
    auto* pin = m.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
    auto* unpin = m.findChild<QToolButton*>(QStringLiteral("ButtonPin"));
    ASSERT_TRUE(menu && pin && unpin);
    ASSERT_FALSE(menu->isHidden());
    EXPECT_TRUE(pin->isVisible());
    EXPECT_FALSE(unpin->isVisible());
    EXPECT_EQ(pin->toolTip(), u"隐藏菜单");
    pin->click();
    EXPECT_TRUE(menu->isHidden());
    EXPECT_FALSE(pin->isVisible());
    EXPECT_TRUE(unpin->isVisible());
    unpin->click();
    EXPECT_FALSE(menu->isHidden());
    // The menu was brought back just before, so it is field help that puts it away here, and the
    // closing below stores exactly this state.
    m.ShowFieldHelp();
    EXPECT_TRUE(menu->isHidden()) << "field help puts the menu away";
    EXPECT_TRUE(unpin->isVisible());
    m.ConfirmClose = false;
    m.close();
    EXPECT_EQ(Settings::instance().value(TvqMainForm::PinMenuKey(), u"PinMenu").toString(), u"0");

    TMainForm& again = open(QStringLiteral("caigou"), seededPassword(2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(again.findChild<QWidget*>(QStringLiteral("PanMenu"))->isHidden()) << "put away as he left it";
    EXPECT_TRUE(again.WindowActions()->findAction(QStringLiteral("ActUnPinMenu"))->isVisible());
    EXPECT_FALSE(again.PinPanel()->isVisible()) << "only the plain product shows the strip";
    // Without the strip the action is the way to bring the menu back; closing then stores "1".
    again.WindowActions()->findAction(QStringLiteral("ActUnPinMenu"))->Execute();
    again.ConfirmClose = false;
    again.close();
    EXPECT_EQ(Settings::instance().value(TvqMainForm::PinMenuKey(), u"PinMenu").toString(), u"1");
}

// The program pairs the shared bar's buttons with particular forms' own
// actions, menus and handlers, also through a base class, and takes off what
// means nothing for them; the rights item of their menus opens the rights.
TEST_P(MainWindowTest, ParticularFormsGetTheirOwnButtonsMenusAndHandlersOnTheSharedBar)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    const auto bound = [&m](const char* button) -> QAction* {
        QToolButton* b = m.SharedButton(QString::fromLatin1(button));
        return b ? b->defaultAction() : nullptr;
    };

    auto* pay = qobject_cast<TTCB020Form*>(m.OpenObjectForm(&TTCB020Form::staticMetaObject, nullptr));
    ASSERT_NE(pay, nullptr);
    ASSERT_NE(bound("tbPigeonhole"), nullptr);
    // The buttons carry actions of quite different names, which shows that the pairing for this
    // form was used and not the general one by name.
    EXPECT_EQ(bound("tbPigeonhole")->objectName(), u"ActPay");
    EXPECT_EQ(bound("tbCancelPigeonhole")->objectName(), u"ActShowDetails");
    QToolButton* other = m.SharedButton(QStringLiteral("tbBillRemark"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->defaultAction()->objectName(), u"ActOther");
    EXPECT_EQ(other->menu(), pay->pmOther);
    EXPECT_EQ(other->popupMode(), QToolButton::MenuButtonPopup);
    // The click reaches the form through its invokable method, while the drop-down part of the
    // button opens the form's own menu.
    other->click();
    EXPECT_EQ(pay->OtherClicks, 1);
    // The form has both actions, so the buttons are missing because the pairing takes them off.
    for (const char* gone : {"tbRefresh", "tbSetPope"}) EXPECT_EQ(m.SharedButton(QString::fromLatin1(gone)), nullptr) << gone;
    EXPECT_NE(bound("tbAppend"), nullptr) << "kept";
    pay->findChild<QAction*>(QStringLiteral("mniNPope"))->trigger();
    EXPECT_EQ(pay->Rights, 1);
    EXPECT_TRUE(pay->findChild<QAction*>(QStringLiteral("actRefresh"))->isVisible()) << "the form's own action stays";

    // An heir of the finance report setting takes its base's row and its own.
    auto* report = qobject_cast<TTAC028_2Form*>(m.OpenObjectForm(&TTAC028_2Form::staticMetaObject, nullptr));
    ASSERT_NE(report, nullptr);
    // These rows belong to the base class; the heir has to get them although the bar knows it by
    // its own name too.
    for (const char* gone : {"tbAppend", "tbEdit", "tbDelete"}) EXPECT_EQ(m.SharedButton(QString::fromLatin1(gone)), nullptr) << gone;
    EXPECT_NE(bound("tbQuery"), nullptr);
    EXPECT_EQ(m.SharedButton(QStringLiteral("tbPigeonhole")), nullptr) << "the other form's pairing is gone";
    report->findChild<QAction*>(QStringLiteral("PopeSetMenu"))->trigger();
    EXPECT_EQ(report->Rights, 1);
    // The shared bar is bound for these forms but stays out of sight, as they show a bar of their
    // own.
    EXPECT_FALSE(m.findChild<QWidget*>(QStringLiteral("PanelObjectBar"))->isVisible());
    m.ConfirmClose = false;
}

// The other program's interface form: while it is current the window's own
// bar shows its "接口" with the drop-down of the import windows, its query,
// OK, cancel, base-data and connection, and nothing else of the standard
// buttons but "退出"; the next form takes the bar back.
TEST_P(MainWindowTest, TheInterfaceFormOfTheOtherProgramPutsItsActionsOnTheWindowsOwnBar)
{
    app::registerAll();
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    const TBillClassEntry* entry = FindBillClassEntry(u"TBC040");
    ASSERT_NE(entry, nullptr);
    TvqRootForm* form = m.OpenObjectForm(entry->formClass, nullptr);
    ASSERT_NE(form, nullptr);
    // Each visible button with the action behind it, in the order of the bar, separators left out.
    // One comparison thus checks the pairing, the order and that nothing else is shown.
    const auto shown = [&m] {
        QStringList out;
        for (QAction* a : m.ObjectToolBar()->actions())
            if (!a->isSeparator() && a->isVisible())
                if (QWidget* w = m.ObjectToolBar()->widgetForAction(a)) out << w->objectName() + u'=' + a->objectName();
        return out;
    };
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("tbAppend=ActionImport"), QStringLiteral("tbQuery=ActionQuery"), QStringLiteral("tbPost=ActionOK"),
                                    QStringLiteral("tbCancel=ActionCancel"), QStringLiteral("tbOutAccount=ActImportBase"), QStringLiteral("tbSetStart=Actcon"),
                                    QStringLiteral("tbClose=actClose")}));
    QToolButton* import = m.SharedButton(QStringLiteral("tbAppend"));
    ASSERT_NE(import, nullptr);
    ASSERT_NE(import->defaultAction(), nullptr);
    // The drop-down comes with the action.
    auto* windows = import->defaultAction()->menu<QMenu*>();
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(windows, form->findChild<QMenu*>(QStringLiteral("PopupMenu1")));
    EXPECT_EQ(windows->actions().size(), 11) << "one entry a window";
    EXPECT_EQ(import->popupMode(), QToolButton::MenuButtonPopup);
    // The form's own actions, not those of the window it embeds.
    EXPECT_EQ(import->defaultAction()->parent()->parent(), form);
    // An action belongs to its action list and the list to the form, hence two steps up. The
    // embedded window has actions of the same kind, whose lists would lead to that window instead.
    EXPECT_EQ(m.SharedButton(QStringLiteral("tbQuery"))->defaultAction()->parent()->parent(), form);
    EXPECT_TRUE(m.findChild<QWidget*>(QStringLiteral("PanelObjectBar"))->isVisible());
    // The drop-down's entry switches the embedded window.
    windows->actions().at(2)->trigger();
    // Only a direct child counts, so a form nested deeper in the embedded window is not taken for
    // it.
    auto* window = form->findChild<QWidget*>(QStringLiteral("ImportPanel"))->findChild<TvqRootForm*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Caption(), u"导入销货单");
    saveScreenshot(&m, QStringLiteral("other-soft-interface-in-window"));

    m.ActivateForm(m.TreePlaneMenuForm());
    EXPECT_FALSE(m.findChild<QWidget*>(QStringLiteral("PanelObjectBar"))->isVisible());
    EXPECT_EQ(m.SharedButton(QStringLiteral("tbSetStart")), nullptr);
    m.ActivateForm(form);
    // The bar is built again from scratch when the form returns; seven is the number of buttons
    // listed above.
    EXPECT_EQ(shown().size(), 7) << "bound again when it comes back";
    m.ConfirmClose = false;
}

// The shared bar's buttons show the pictures of the bar's list (a report
// form's own for some, particular forms' for others) and a row's picture or
// caption over the action's, keep the bar's order for buttons bound anew, and
// show separators only between shown buttons, less those a form does without.
TEST_P(MainWindowTest, TheSharedBarShowsItsPicturesKeepsItsOrderAndDropsTheSeparatorsAFormDoesWithout)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    const auto image = [&m](const char* button) {
        QToolButton* b = m.SharedButton(QString::fromLatin1(button));
        // -100 stands for a missing button; the positions expected below all start at 0, so it
        // cannot be mistaken for one.
        return b ? TImageList::IndexOf(*b) : -100;
    };
    const auto visibleItems = [&m] {
        QStringList out;
        for (QAction* a : m.ObjectToolBar()->actions()) {
            if (!a->isVisible()) continue;
            QWidget* w = m.ObjectToolBar()->widgetForAction(a);
            // A separator becomes a bar character and any other item its widget's name, so the
            // arrangement can be compared as a list of texts.
            out << (a->isSeparator() ? QStringLiteral("|") : w ? w->objectName() : QStringLiteral("?"));
        }
        return out;
    };

    // Pictures: the bar's own, a report form's own, and a particular form's.
    const struct {
        const QMetaObject* form;
        std::vector<std::pair<const char*, int>> images;
    } cases[] = {
        {&TTCB020Form::staticMetaObject, {{"tbAppend", 0}, {"tbPigeonhole", 20}, {"tbBillRemark", 10}, {"tbClose", 25}}},
        {&TvqReportFormExtend::staticMetaObject, {{"tbAppend", 0}, {"tbEdit", 4}, {"tbPost", 7}, {"tbCancel", 14}, {"tbQuery", 3}}},
        {&TTAC028_2Form::staticMetaObject, {{"tbQuery", 3}, {"tbPreview", 0}, {"tbPrinter", 2}}},
        {&TTCC001Check_AcountForm::staticMetaObject, {{"tbExport", 7}, {"tbInputData", 14}, {"tbQuery", 3}}},
    };
    // Each round opens another form and leaves the earlier ones open; the bar belongs to the one
    // opened last.
    for (const auto& c : cases) {
        QWidget* form = m.OpenObjectForm(c.form, nullptr);
        ASSERT_NE(form, nullptr) << c.form->className();
        for (const auto& [button, index] : c.images) {
            EXPECT_EQ(image(button), index) << c.form->className() << " " << button;
            QToolButton* b = m.SharedButton(QString::fromLatin1(button));
            if (b) EXPECT_FALSE(b->icon().isNull()) << button;
        }
        // No leading separator, none twice in a row.
        const QStringList items = visibleItems();
        // value(0) gives an empty text for an empty bar, where first() would not be allowed.
        EXPECT_NE(items.value(0), u"|") << items.join(u' ').toStdString();
        EXPECT_FALSE(items.join(u' ').contains(QStringLiteral("| |"))) << items.join(u' ').toStdString();
    }

    // The caption a row gives stays over the action's changes; so does the picture.
    auto* check = qobject_cast<TTCC001Check_AcountForm*>(m.GetCurrentForm());
    ASSERT_NE(check, nullptr);
    QToolButton* append = m.SharedButton(QStringLiteral("tbAppend"));
    ASSERT_NE(append, nullptr);
    EXPECT_EQ(append->text(), u"制单");
    // Any change of an action makes a tool button take over the action's caption and picture
    // again. The caption and the picture given by the pairing have to survive that, for the append
    // button here and for the export button below.
    check->findChild<QAction*>(QStringLiteral("actAppend"))->setEnabled(false);
    check->findChild<QAction*>(QStringLiteral("actReCheck"))->setText(QStringLiteral("重新检查"));
    EXPECT_EQ(append->text(), u"制单");
    EXPECT_EQ(image("tbExport"), 7);
    EXPECT_FALSE(m.SharedButton(QStringLiteral("tbExport"))->icon().isNull()) << "the picture outlives the action's change";
    EXPECT_EQ(m.SharedButton(QStringLiteral("tbExport"))->text(), u"重新检查") << "the action's own caption where no row gives one";

    // A button bound anew stands at its place in the bar's order.
    m.OpenObjectForm(&TTCB020Form::staticMetaObject, nullptr);
    // The separators appear only between groups that have a visible button; the buttons left over
    // from the check form must be gone.
    EXPECT_EQ(visibleItems(), (QStringList{"tbAppend", "|", "tbPigeonhole", "tbCancelPigeonhole", "|", "tbBillRemark", "|", "tbClose"}))
        << visibleItems().join(u' ').toStdString();

    // Separators: the bank check goes without the first and the third.
    auto* bank = m.OpenObjectForm(&TTCB002Form::staticMetaObject, nullptr);
    ASSERT_NE(bank, nullptr);
    // No separator stands between append and post, where the bar normally has one. The two hidden
    // separators are checked by their names below, together with one that stays.
    EXPECT_EQ(visibleItems(), (QStringList{"tbAppend", "tbPost", "|", "tbPreview", "tbExamine", "|", "tbSetStart",
                                           "tbSetStop", "|", "tbClose"}))
        << visibleItems().join(u' ').toStdString();
    ASSERT_NE(m.SharedSeparator(QStringLiteral("ToolButton9")), nullptr);
    EXPECT_TRUE(m.SharedSeparator(QStringLiteral("ToolButton9"))->isVisible());
    EXPECT_FALSE(m.SharedSeparator(QStringLiteral("ToolButton4"))->isVisible());
    EXPECT_FALSE(m.SharedSeparator(QStringLiteral("ToolButton13"))->isVisible());
    m.ConfirmClose = false;
}

// The material form's "停用" drops down its material button's menu under that
// button's caption; any other form has an ordinary "停用". A form's button
// copied onto the bar lends it its menu, style and click, its caption as hint.
TEST_P(MainWindowTest, AFormsOwnToolButtonLendsTheSharedButtonItsMenuCaptionAndClick)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    auto* material = qobject_cast<TTEB001Form*>(m.OpenObjectForm(&TTEB001Form::staticMetaObject, nullptr));
    ASSERT_NE(material, nullptr);
    QToolButton* stop = m.SharedButton(QStringLiteral("tbSetStop"));
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->defaultAction()->objectName(), u"actMaterial");
    // The menu is lent and not copied: both buttons hold the same object, so the menu still
    // belongs to the form.
    EXPECT_EQ(stop->menu(), material->Material->menu());
    EXPECT_EQ(stop->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(stop->text(), u"材料清单");
    EXPECT_EQ(stop->toolTip(), u"材料清单");
    // Clicking the main part runs the form's method; the arrow beside it opens the menu.
    stop->click();
    EXPECT_EQ(material->Clicks, 1);

    auto* list = qobject_cast<TTCD003_2Form*>(m.OpenObjectForm(&TTCD003_2Form::staticMetaObject, nullptr));
    ASSERT_NE(list, nullptr);
    QToolButton* query = m.SharedButton(QStringLiteral("tbQuery"));
    // The form has no query action at all. The button exists on the bar only because the form's
    // own tool button is copied onto it.
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->menu(), list->QueryList->menu());
    EXPECT_EQ(query->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(query->toolTip(), u"查询列表");
    query->click();
    EXPECT_EQ(list->Clicks, 1) << "the bar's button clicks the form's";
    m.CopyToolButton(QStringLiteral("tbQuery"), nullptr);
    EXPECT_EQ(m.SharedButton(QStringLiteral("tbQuery")), query) << "nothing without a source";
    // A hidden source leaves the bar without the button.
    list->QueryList->hide();
    // Hiding the source is noticed at the next binding, so the form is bound again by hand.
    m.BindToolBar(list);
    EXPECT_EQ(m.SharedButton(QStringLiteral("tbQuery")), nullptr);
    m.ConfirmClose = false;
}

// An object he may not use, in a system he started: the no-right dialog
// offers his rights or an application (phrase 1127); outside his systems a
// box says so (phrase 1126).
TEST_P(MainWindowTest, AnObjectWithoutRightInAStartedSystemOffersHisRightsElseABoxSaysSo)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    const TMenuNode* object = nullptr;
    for (const TMenuNode& n : m.MenuData().Tree)
        if (n.TypeCode == 2 && n.ObjectNo() > 0 && n.Nopath.count(u'/') >= 3) {
            object = &n;
            break;
        }
    ASSERT_NE(object, nullptr);
    // The second part of the path is the system: for a path of the shape a/b/c/ this gives b.
    const QString system = object->Nopath.section(u'/', 1, 1);
    const TMenuEntry entry{object->ObjectNo(), object->NodeCode, object->NodeName, object->ObjectTypeNo, false, false, {}};
    // Returns the text of the dialog, or an empty one when none opened, so the caller can tell the
    // dialog from the plain box. The dialog is closed from inside its own loop.
    const auto run = [&] {
        QString shown;
        ModalAnswer<TVQUnPermissionDlgFrm> answer([&](TVQUnPermissionDlgFrm& dialog) {
            shown = dialog.Message();
            dialog.btnClose->click();
        });
        ShowNoRightNotice(m, &m.MenuData(), entry);
        return shown;
    };
    // Starts exactly the system the object lies in, which is the condition for the dialog. With
    // the value removed again below, the same entry gets the box instead.
    runSql(QStringLiteral("UPDATE TAQ005 SET HandleStart1SysAggre = '%1' WHERE LoginID = 1").arg(system));
    boxes.requests.clear();
    EXPECT_EQ(run(), m.GetPhrase(1127));
    EXPECT_TRUE(boxes.requests.isEmpty());
    runSql(QStringLiteral("UPDATE TAQ005 SET HandleStart1SysAggre = NULL WHERE LoginID = 1"));
    EXPECT_TRUE(run().isEmpty());
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.last().text, m.GetPhrase(1126));
}

// A host is a process here (offscreen there are no foreign windows): the
// handle names one while it runs, and nothing once it ended or for no number.
TEST(HostWindowTest, AHandleNamesTheHostWhileItRuns)
{
    QProcess host;
    host.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(host.waitForStarted(5000));
    // Kept before the process is killed, because QProcess forgets the number once the process has
    // ended.
    const long long pid = host.processId();
    EXPECT_TRUE(HostWindowExists(pid));
    EXPECT_TRUE(HostWindowExists(QCoreApplication::applicationPid()));
    host.kill();
    // Waiting also collects the ended process; until then its number would still be taken and the
    // check below could find it.
    ASSERT_TRUE(host.waitForFinished(5000));
    for (long long gone : {pid, 0LL, -5LL, 1LL << 40}) EXPECT_FALSE(HostWindowExists(gone)) << gone;
}

// Inside a host the window closes itself, without asking, once the host is
// gone, and its watch stops; while the host runs it stays.
TEST_P(MainWindowTest, TheWindowInsideAHostClosesWithoutAskingOnceTheHostIsGone)
{
    QProcess host;
    host.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(host.waitForStarted(5000));
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    // Set after the window is open: the watch reads the handle at each step, and the timer is
    // running already.
    loginGlobals().HostWindowHandle = host.processId();
    struct Reset {
        // Reset by a destructor, so the handle is cleared on every way out of the test, also when
        // a fatal check returns early. A later window would otherwise close itself.
        ~Reset() { loginGlobals().HostWindowHandle = 0; }
    } reset;
    EXPECT_TRUE(m.TimerTiminate.isActive());
    EXPECT_EQ(m.TimerTiminate.interval(), 1000);
    m.ConfirmClose = true; // a box would ask outside a host
    boxes.requests.clear();
    // The first step finds the host alive and must change nothing; only the second, after the
    // process has ended, may close the window.
    m.TimerTiminateTimer();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m.isVisible());
    host.kill();
    ASSERT_TRUE(host.waitForFinished(5000));
    m.TimerTiminateTimer();
    EXPECT_FALSE(m.TimerTiminate.isActive());
    // The events are run before the window is checked, so a close that is posted and not done
    // directly is complete by then.
    QCoreApplication::processEvents();
    EXPECT_FALSE(m.isVisible()) << "closed";
    EXPECT_TRUE(boxes.requests.isEmpty()) << "nothing asked";
}

} // namespace
} // namespace orvia::testing

#include "MainWindowTest.moc"

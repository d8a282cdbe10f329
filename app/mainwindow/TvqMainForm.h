#pragma once
// The framework's main window: the menus built from the account set's menu
// data after the login (one action per object the operator may use, grouped by
// system; the menu tree in four modes; the main menu bar from the menu
// definition; the common menu), the form panel in which every module form is
// opened by its code as a tab (at most ten at a time, an open one brought to
// the front), the shared object tool bar bound to the current form, the status
// area, the idle lock, the keys and the closing.
//
// Whether an operator may open an object is decided on the server: every
// opening asks "OpenObjectCheck;1", which also logs a refusal.

#include "framework/data/datamodules/TMenuData.h"
#include "app/mainwindow/THelpCaptureObjectsDlg.h"
#include "framework/controls/TImageList.h"
#include "framework/forms/TvqRootForm.h"
#include "platform/ui/Application.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QCoreApplication>
#include <QTimer>
#include <exception>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QStackedLayout;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {

class TMainTitlePanel;
class TUIInformation;

class TAction;
class TActionList;
class TDM;
class TNavigationPanel;
class TObjectPanel;
class TProtectForm;
class TVQMyDesktopForm;
class TvqUnionForm;
class TPictureMenuForm;
class TPlaneMenuFormBase;
class TVQPlaneMenu_2Form;

enum TMenuMode { mmShowAll = 0, mmShowEnabled = 1, mmShowType = 2, ShowList = 3 };

class TvqMainForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TvqMainForm(TDM& dm, QWidget* parent = nullptr);
    ~TvqMainForm() override;

    // After the rights interface is set: reads the menu data, builds the
    // action lists, the main menu and the tree. A failure is shown with its
    // cause; the window stays usable with the menus it could build.
    void SetPope() override;

    // Opening objects.
    void ActionOpenObject(TAction* action);
    // Opens an object by its code as a menu action would, also one the menu
    // does not show: the server's check decides.
    TvqRootForm* OpenObjectByCode(const QString& code);
    // Runs the menu action whose object code is `code` (else the window's own
    // action of that name); without a usable one the user is told why (the
    // object is stopped, he has no right, or it is not in use) and false is
    // answered. Forms reach it through RunActionByName.
    // A caption that names one of a report's templates opens the report's form
    // on that template.
    bool RunActionByName(const QString& code, const QString& caption);
    // Opens (or brings to the front) a form of the class; with an action the
    // limit and the server's check apply and the form gets its object.
    virtual TvqRootForm* OpenObjectForm(const QMetaObject* formClass, TAction* action, const QString& parameter = {});
    bool CanOpenObject(const QString& code);
    // Whether the server lets the operator open the object (super user: always).
    bool ObjectAllowed(int objectNo, const QString& code);
    virtual const QMetaObject* GetSpecialFormClass(const QString& code) { return nullptr; }
    // The system codes whose objects a help-capture run offers, as a quoted
    // text of codes joined by points; empty: every object of the menu.
    virtual QString GetSystemCodeList() const { return {}; }
    virtual bool IsClosableForm(QWidget* form) const;
    // Closes the current module form (Esc, "退出").
    void actCloseExecute();

    TvqRootForm* GetCurrentForm() const { return CurrentForm.data(); }
    // The window's own caption strip; its edit-help button shows after a
    // help-editing login.
    TMainTitlePanel* TitlePanel() const { return m_title; }
    // The notices bar at the foot; none before the first show.
    TUIInformation* InformationBar() const { return m_info; }
    QWidget* InformationPanel() const { return m_infoPanel; }
    QList<TvqRootForm*> OpenForms() const;
    TObjectPanel* TabOfForm(QWidget* form) const;
    QList<TObjectPanel*> Tabs() const;
    void ActivateForm(QWidget* form);

    // Menus.
    void SetMenuMode(TMenuMode mode);
    TMenuMode MenuMode = mmShowAll;
    TActionList* FindActionList(const QString& nodeNo) const;
    // The visible menu action of an object (in "Action0"), or none.
    TAction* ObjectAction(int objectNo) const;
    QTreeWidget* MenuTree() const { return m_tree; }
    // The systems marked for the navigation column, below the tree; none
    // when no system is marked.
    TNavigationPanel* NavigationPanel() const { return m_nav; }
    // A navigation row: the integrated page for "-3", else the page shows
    // the system and the tree lets go of its own.
    void NavigationNodeClick(const QString& nodeNo);
    // The systems of the rows marked for the navigation column (GodownMark)
    // as a navigation panel on `panel`, which takes the rows' height; without
    // one the panel hides.
    void FillNavigationPanel(QWidget* panel, const std::vector<TMenuNode>& rows);
    // Every navigation row in the panel's colour; the node's row white while
    // no system of the tree is current ("-456" clears them all).
    void HighlightNavigationRow(const QString& nodeNo);
    QToolBar* MenuBar() const { return m_menuBar; }
    const TMenuData& MenuData() const { return m_menu; }
    TActionList* WindowActions() const { return m_actions; }
    // "系统菜单": the tree plane menu, or the plane menu of its own when the
    // system switch "MainMenu" reads "1".
    TPlaneMenuFormBase* PlaneMenuForm() const { return m_planeMenu; }
    TVQPlaneMenu_2Form* TreePlaneMenuForm() const;
    // "我的桌面": every operator's but the super user's, while he has objects.
    TVQMyDesktopForm* DesktopForm() const { return m_desktop; }
    bool HasDesktop() const { return m_hasDesktop; }
    // "实施向导": the integrated page over the product's systems and objects.
    TvqUnionForm* ShowBuildMenu();
    // Whether some object of the product has no done mark for its basic settings.
    bool ImplementationUnfinished();
    // After the first show the super user is asked whether to start the guide
    // while the implementation is unfinished; the program's start switches it on.
    bool AskWelcomeQuestion = false;
    // "图形菜单": the product's picture menu as a page.
    TPictureMenuForm* ShowPictureMenu();
    // The menu tree opens at a system and the plane menu follows.
    void ShowSystemInTree(const QString& sysNo);
    // The window's help editor and help list (heirs send them to the current form).
    virtual void ShowEditHelp();
    virtual void ShowHelpList();
    // The menu column pinned (shown) or put away; "ActPinMenu" puts it away
    // and "ActUnPinMenu" brings it back, only one of them offered at a time.
    // The state is kept for the next start ("\Software\Karvo\PinMenu")
    // unless the plane menu moves by itself (switch "MainMenu" at "1"), which
    // offers neither.
    void SetMenuPinned(bool pinned);
    bool MenuPinned() const;
    bool SavePinOnClose = true;
    // The strip of the two pin buttons, shown by heirs that want it.
    QWidget* PinPanel() const { return m_pinPanel; }
    static QString PinMenuKey() { return QStringLiteral("\\Software\\Karvo\\PinMenu"); }

    // The custom report kinds of the main menu the operator may read
    // ("al_CustomReport"; the super user's ends with "设置查看人").
    TActionList* CustomReportActions() const { return m_customReports; }
    // Opens the report of the kind the action names (its hint) in the custom
    // report window, when the program has one.
    void OpenCustomReport(TAction* action);

    // The shared object tool bar.
    QToolBar* ObjectToolBar() const { return m_toolBar; }
    // "ActionListForm": the shared bar's placeholder actions.
    TActionList* FormActionList() const { return m_formActions; }
    virtual void BindToolBar(QWidget* form);
    // The pictures of the shared buttons (a report form's own for some); heirs
    // give particular forms theirs. A button whose picture the binding gave
    // keeps it.
    virtual void InitToolButtons();
    // A separator shows only where a shown button stands between it and the
    // last shown separator (or the start of the bar).
    void TidyToolBarSeparators();
    // The shared button of that name ("tbAppend" ...) as bound now, or none.
    QToolButton* SharedButton(const QString& name) const;
    // A separator of the shared bar by its name ("ToolButton4" ...), or none.
    QAction* SharedSeparator(const QString& name) const;
    // Where a button bound anew goes: before the first button or separator
    // now on the bar that follows it in the bar's order (null: at the end).
    QAction* SharedBarActionAfter(const QString& button) const;
    // The picture list of the shared bar.
    const TImageList& ToolBarImages() const { return m_toolImages; }
    // The form the shared bar stands for now (a container's page in its place).
    QWidget* BoundForm() const { return m_boundForm; }
    // The form's own action of that name (without regard to case), or none.
    static QAction* FormAction(QWidget* form, const QString& name);

    // Status area.
    QLabel* LabelWelComBar = nullptr;
    QLabel* LabelStatusBar = nullptr;
    QString TitleText() const;

    // Idle lock.
    void LockNow();
    TProtectForm* ProtectForm() const { return m_protect; }
    int IdleMilliseconds() const { return Timer2.interval(); }
    QTimer Timer2;
    // Catches up the bills marked for their follow-up steps (a tenth tick runs).
    QTimer tmrRefreshTAF342;
    void tmrRefreshTAF342Timer();
    // Every 2 s: a drop-down of the menu bar or the shared tool bar closes once
    // the pointer has gone on to another button of those bars.
    QTimer TimerHidePopuMenu;
    void HidePopupMenuStep(const QPoint& globalPos);
    // "常用": the pointer on it opens the common menu above it; every 100 ms the
    // menu closes once the pointer has left the button and the menu's column.
    QTimer TimerPopMuneForm;
    // Every second, always: inside a host program (the login's host window
    // handle), the window closes once the host's window is gone.
    QTimer TimerTiminate;
    void TimerTiminateTimer();
    void PopMenuFormStep(const QPoint& globalPos);
    QToolButton* CommonMenuButton() const { return m_commonButton; }
    QMenu* CommonMenu() const { return m_commonMenu; }
    // Fixed show objects, with the system switch "MainMenu" at "2": the
    // product's candidates (TAS007 "SHOWOBJECT_" + product, those in use) and
    // the operator's choice among them (all when he chose none of them).
    QStringList ProductShowObjects;
    QStringList FixedShowObjects;
    void LoadFixedShowObjects();
    // Reads them again, lays the tabs out anew and restarts the default open.
    void ReloadFixedShowObjects();
    QString MainMenuStyle() const { return m_mainMenuStyle; }
    // 200 ms after the show: with no form in front the first fixed tab opens.
    QTimer VQ_1_DefaultOpenTimer;
    void VQ_1_DefaultOpenTimerTimer();
    // A tab's click: its form comes to the front, or a fixed tab opens its object.
    void ObjectTabClick(TObjectPanel* tab);
    // "配置" and "排序" of a fixed tab: which objects stand fixed, in what order.
    void Act_VQ_SetFixShowObjectExecute();
    void Act_VQ_SortFixObjectExecute();
    // Minutes of "Refresh" between message refreshes (5 when not above 0).
    int RefreshMilliseconds = 300000;
    void LoadTimeOptions();
    // "设置常用菜单": the operator edits his common menu; after OK it is read again.
    void ActCommMenuExecute();
    void ReloadCommonMenu();
    // The data module's font size on the window and every open form.
    void ApplyFontSize();

    // Closing and restart. Asked before the window closes with no form
    // holding input (phrase 1008); tests and the restart switch it off.
    bool ConfirmClose = true;
    bool CloseConfirmed = false;
    // Set by "重新登陆" once the window has closed: the start-up logs the same
    // operator in again.
    bool RestartRequested = false;
    std::function<void()> OnRestart;

    void ShowHelpForObject();
    // The help centre as a tab (opened once, brought to the front after),
    // shown on the topic: kind 1 a system, 2 an object, 3 the home page.
    // False when the program has no help centre. The routine ShowHelpCenter
    // of the forms comes here.
    bool ShowHelpCenter(int kind, const QString& code, const QString& name);
    // The system menu to the front on the system (by number, else by name);
    // false without a system menu or such a system. The routine OpenPlaneMenu
    // comes here.
    bool OpenPlaneMenu(const QString& sysNo, const QString& sysName = QString());
    // The open help centre, or none (it clears itself when closed).
    TvqRootForm* HelpForm() const { return m_helpForm.data(); }
    // "帮助中心" beside the object tabs: the help centre on the topic of the
    // form that was current: its object, the system of a plane menu, else home.
    void LabelHelpClick();
    QLabel* LabelHelp = nullptr;
    // "帮助中心"'s popup (PopupMenuHelp): product notes, the help centre's home,
    // the guides, the version.
    QMenu* HelpMenu() const { return m_helpMenu; }
    // Help capture (capture mode on a demo account set): the menu tree's objects
    // open one after another; each form's own pass records its operations, and
    // a form whose pass is done is closed without asking.
    QTimer VQ_1_HelpTimer;
    QTimer VQ_1_HelpOpenTimer;
    QTimer VQ_1_HelpCloseTimer;
    void VQ_1_HelpTimerTimer();
    void VQ_1_HelpOpenTimerTimer();
    void VQ_1_HelpCloseTimerTimer();
    QList<QPointer<TAction>> HelpCaptureList;
    int HelpCaptureIndex = -1;
    // The run's choice: the system code list and the candidates (the tree's
    // objects, the main menu's functions) in, the chosen keys out (upper-cased,
    // comma-separated). The dialog "选择采集对象" unless replaced.
    std::function<QString(const QString& systemCodes, const std::vector<THelpCaptureCandidate>& candidates)> ChooseHelpCaptureObjects;
    // "选择产品" (filling the screen, the switch started at once) and "版本切换"
    // (a dialog); after a switch the operator is offered the function
    // configuration, otherwise the client starts again.
    void switchProduct(bool fillScreen);

    // The program's one handler of exceptions that escaped an event handler: a
    // lost connection ends the client after phrase 1014, a number or date that
    // did not convert shows phrase 1016, anything else is only logged.
    TApplicationEvents ApplicationEvents1;
    void ApplicationEvents1Exception(const std::exception& error);
    // Ends the program after a lost connection (tests keep their own loop running).
    std::function<void(int code)> Terminate = [](int code) { QCoreApplication::exit(code); };

protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(TCloseAction& action) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    virtual void AttachChildForm(TvqRootForm* form);
    virtual void RegisterMainForms() {}
    TDM& Dm() const { return m_dm; }
    // A failure the user must see: what failed, then why.
    void showError(const QString& what, const QString& cause);

    QPointer<TvqRootForm> CurrentForm;
    TAction* CurrentAction = nullptr;

private:
    bool runFormShortCut(QWidget* target, QKeyEvent* event);
    // Opens the template of the action's report named `caption`; false when
    // the action is no report or the caption names none of its templates.
    bool RunReportTemplate(TAction* action, const QString& caption);
    void buildWindow();
    void buildWindowActions();
    void buildToolBar();
    void loadMenuTrees();
    TActionList* buildActionList(const QString& nodeNo, const std::vector<TMenuNode>& rows,
                                 const std::function<bool(const TMenuNode&)>& take);
    void filterActions();
    void buildMainMenu();
    // The approval catalogue first on the bar while approvals are switched on.
    void addApprovalMenu();
    // The common menu's entries: the operator's objects he may use.
    void buildObjectPopupMenu();
    // Closes "帮助中心"'s popup when the pointer has left it and the label.
    void closeHelpMenuLeft(const QPoint& pointer);
    void popupCommonMenuOver();
    // The rectangle the pointer may roam while the common menu stands open.
    QRect commonMenuArea() const;
    QToolButton* menuBarButton(const QString& name, const QString& caption, const QString& hint, TAction* action);
    // The place of the bar's top item of that caption; -1 when none.
    int menuBarIndexOf(const QString& caption) const;
    void insertMenuBarItem(int index, QWidget* item);
    void buildMainMenuLevel(QMenu* parent, const QString& parentId);
    QAction* definitionAction(const TMenuDefinitionRow& row) const;
    // The entries of a catalogue with a fixed meaning ("5" help, "6" custom
    // reports, "7" rights); false for any other catalogue.
    bool fillFixedCatalogue(QMenu& menu, const QString& catalogNo);
    void fillCustomReportMenu(QMenu& menu);
    void reCreateMenu();
    void syncPlaneMenu();
    void openDesktop();
    void askWelcomeQuestion();
    void setWelcomeLabels();
    void refreshFormTabs();
    void layoutTabRows();
    void syncFormTabs();
    QMenu* m_helpMenu = nullptr;
    void writeOpenLog(TvqRootForm& form);
    void saveMenuMode();
    void removeSession();
    void restart();
    void examineLogin();
    void followInformationBar();
    void changePassword();

    TDM& m_dm;
    TMenuData m_menu;
    TActionList* m_actions = nullptr;     // "ActionList": the window's own functions
    TActionList* m_formActions = nullptr; // "ActionListForm": the shared bar's placeholders
    TActionList* m_customReports = nullptr; // "al_CustomReport"
    QList<TActionList*> m_menuLists;
    QHash<int, TAction*> m_objectActions; // "Action0" by object number
    QToolBar* m_menuBar = nullptr;
    QString m_mainMenuStyle = QStringLiteral("0");
    QWidget* m_pinPanel = nullptr;
    TObjectPanel* newTab(TvqRootForm* form, const QString& caption);
    QToolButton* m_commonButton = nullptr;
    QMenu* m_commonMenu = nullptr;
    QPointer<QToolButton> m_lastBarButton; // the bar button last under the pointer
    QToolBar* m_toolBar = nullptr;
    QWidget* m_objectBar = nullptr;
    TImageList m_toolImages;
    QPointer<QWidget> m_boundForm;
    QTreeWidget* m_tree = nullptr;
    QWidget* m_panDown = nullptr;
    TNavigationPanel* m_nav = nullptr;
    QLabel* m_menuLabel = nullptr;
    QWidget* m_panForm = nullptr;
    QStackedLayout* m_formStack = nullptr;
    QWidget* m_tabBottom = nullptr;
    QWidget* m_infoPanel = nullptr;          // "VQ_1PanelInfo": the information bar's place
    TUIInformation* m_info = nullptr; // made at the first show
    TMainTitlePanel* m_title = nullptr;
    QWidget* m_tabStrip = nullptr;
    QToolButton* m_tabDownArrow = nullptr;
    QLabel* m_formLabel = nullptr;
    QList<QPair<QString, QPointer<TvqRootForm>>> m_openObjects;
    QList<QPointer<TvqRootForm>> m_zOrder; // front last
    TPlaneMenuFormBase* m_planeMenu = nullptr;
    TVQMyDesktopForm* m_desktop = nullptr;
    bool m_hasDesktop = false;
    TProtectForm* m_protect = nullptr;
    QString m_currentSystem = QStringLiteral("0");
    int m_currentTabRow = 1;
    int m_tabRowCount = 1;
    bool m_closing = false;
    bool m_sessionRemoved = false;
    bool m_opening = false;
    bool m_captureBusy = false;
    bool m_treeDoubleClick = false; // the release that ends a double click on the tree is not a click
    QPointer<TvqRootForm> m_captureForm;
    QPointer<TvqRootForm> m_helpForm;
};

} // namespace orvia

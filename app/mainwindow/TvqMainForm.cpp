#include "app/mainwindow/TvqMainForm.h"
#include "app/mainwindow/TMainTitlePanel.h"
#include "app/mainwindow/TUIInformation.h"
#include "framework/forms/query/TFrameSelectFixedBox.h"
#include "framework/controls/TNavigationPanel.h"
#include "framework/controls/TToolBarImages.h"
#include "app/mainwindow/ToolBarBindings.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/rights/RightsViews.h"

#include "app/mainwindow/TimeOptions.h"
#include "app/login/LoginGlobals.h"
#include "app/login/TvqPasswordDialog.h"
#include "app/console/forms/TClientAboutFrm.h"
#include "app/desktop/MenuEntryClick.h"
#include "app/desktop/TBasePanelForm.h"
#include "app/desktop/TReportTemplates.h"
#include "app/desktop/TBillPanelForm.h"
#include "app/desktop/TVQMyDesktopForm.h"
#include "app/desktop/TPictrueMenu.h"
#include "app/desktop/TPictureMenuForm.h"
#include "app/desktop/TPictureMenuPage.h"
#include "app/desktop/TPlaneMenuFormBase.h"
#include "app/desktop/TWelcomeForm.h"
#include "app/desktop/TvqUnionForm.h"
#include "app/menus/MenuActions.h"
#include "app/mainwindow/TObjectPanel.h"
#include "app/desktop/TVQPlaneMenuForm.h"
#include "app/desktop/TVqViewPrdDescrDialog.h"
#include "app/desktop/TVQPlaneMenu_2Form.h"
#include "app/desktop/TVQMain_ObjectSetForm.h"
#include "framework/forms/query/TVQTaxiDialog.h"
#include "app/mainwindow/TCommMenuDlg.h"
#include "app/mainwindow/TFOptionForm.h"
#include "app/mainwindow/TVQSystemSetForm.h"
#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ObjectViewers.h"
#include "app/mainwindow/TSetReadManDialog.h"
#include "framework/data/bills/OperationLog.h"
#include "framework/data/datamodules/ApprovalRoutines.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/SystemSwitches.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/transport/DataServerClient.h"
#include "framework/forms/HelpCenterRoutines.h"
#include "framework/forms/THelpCapture.h"
#include "framework/forms/TBarMenuHover.h"
#include "framework/data/datamodules/ObjectMenuRoutines.h"
#include "framework/forms/TLoginHintDlg.h"
#include "framework/forms/TSetVersionDlg.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/TvqStandardForm.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "framework/forms/rights/RightsViews.h"
#include "framework/registry/TVQMethodRegist.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/HostWindow.h"
#include <QDesktopServices>
#include <QUrl>
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStackedLayout>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

namespace orvia {

namespace {

constexpr int SuperUser = 1;
constexpr int MaxOpenForms = 10;
constexpr int TabRowHeight = 24;
// Roles of the menu tree's items.
constexpr int ActionRole = Qt::UserRole;
constexpr int SystemRole = Qt::UserRole + 1;

// The shared tool bar in its order: button, the placeholder action it stands
// for ("" for a button only a binding fills), caption; an entry without
// action is a separator, by its name.
struct SharedButtonEntry {
    const char* button;
    const char* action;
    const char* caption;
    bool separator() const { return action == nullptr; }
};
const SharedButtonEntry SharedButtons[] = {
    {"tbAppend", "actAppend", "新增"},          {"tbQuery", "actQuery", "查询"},
    {"tbEdit", "actEdit", "修改"},              {"tbDelete", "actDelete", "删除"},
    {"ToolButton4", nullptr, nullptr},          {"tbPost", "actPost", "确定"},
    {"tbCancel", "actCancel", "取消"},          {"ToolButton9", nullptr, nullptr},
    {"tbOutAccount", "ActOutAccount", "出账"}, {"tbPreview", "actPreview", "预览"},
    {"tbExportExcel", "", "导出"},              {"tbPrinter", "actPrinter", "打印"},
    {"tbScanListNo", "ActScanListNo", "序列号扫描"}, {"tbViewBillPic", "", "流程图"},
    {"ToolButton13", nullptr, nullptr},         {"VQ_1_tbExamine", "", "审批"},
    {"tbExamine", "actDyOperate", "审批"},      {"tbCortrolBill", "actDyCortrolBill", "单据关闭"},
    {"ToolButton17", nullptr, nullptr},         {"tbExport", "actExport", "导出"},
    {"tbInputData", "actImport", "导入"},       {"tbSetStart", "actSetStart", "启用"},
    {"tbSetStop", "actSetStop", "停用"},        {"tbPigeonhole", "", "归档"},
    {"tbCancelPigeonhole", "", "取消归档"},     {"tbOutInDepot", "", "出入库"},
    {"tbCancelOutInDepot", "", "取消出入库"},   {"tbCancelOutDepot", "", "取消出库"},
    {"tbCancelInDepot", "", "取消入库"},        {"ToolButton26", nullptr, nullptr},
    {"tbViewBackForm", "actViewBackForm", "关联"}, {"tbBillRemark", "actBillRemark", "备注"},
    {"tbBillKindAttach", "", "种类附件"},       {"tbBillAttach", "ActBillAttach", "记录附件"},
    {"tbRefresh", "actRefresh", "刷新"},        {"tbFilterSet", "", ""},
    {"tbViewCol", "actViewCol", "显示"},        {"TbHideQueryPan", "ActHideQueryPan", "隐藏"},
    {"ToolButton35", nullptr, nullptr},         {"tbCollocate", "", ""},
    {"VQ_1_BillPoolToolButton", "", "单据池"},  {"VQ_1_Configure", "", "配置"},
    {"tbSetPope", "ActSetPope", "权限"},        {"tbSetpopeExamine", "", "审批设置"},
    {"VQ_1_BillSet", "", ""},                   {"VQ_1_BaseMenu", "", "基础"},
    {"tbClose", "actClose", "退出"},
};

// The shared buttons' pictures: the usual one and, where it differs, a
// report form's (-1: the same).
struct SharedButtonImage {
    const char* button;
    int image;
    int reportImage;
};
const SharedButtonImage SharedButtonImages[] = {
    {"tbAppend", TToolBarImages::Append, -1},       {"tbEdit", TToolBarImages::Edit, 4},
    {"tbDelete", TToolBarImages::Delete, -1},       {"tbQuery", TToolBarImages::Query, -1},
    {"tbScanListNo", TToolBarImages::Query, -1},    {"tbPost", TToolBarImages::Post, 7},
    {"tbCancel", TToolBarImages::Cancel, 14},       {"tbSetStop", TToolBarImages::SetStop, 9},
    {"tbSetStart", TToolBarImages::SetStart, 17},   {"tbInputData", TToolBarImages::Import, -1},
    {"tbExport", TToolBarImages::Export, -1},       {"tbExportExcel", TToolBarImages::Export, 3},
    {"tbBillRemark", TToolBarImages::Remark, -1},   {"tbViewBackForm", TToolBarImages::ViewBack, -1},
    {"tbViewCol", TToolBarImages::ViewColumns, -1}, {"tbCortrolBill", TToolBarImages::CloseBill, 14},
    {"tbExamine", TToolBarImages::Examine, -1},     {"VQ_1_tbExamine", TToolBarImages::Examine, -1},
    {"tbOutAccount", TToolBarImages::Examine, -1},  {"tbPrinter", TToolBarImages::Printer, -1},
    {"tbPreview", TToolBarImages::Preview, 5},      {"tbRefresh", TToolBarImages::Refresh, -1},
    {"TbHideQueryPan", TToolBarImages::HideQuery, -1}, {"tbOutInDepot", TToolBarImages::OutInDepot, -1},
    {"tbBillAttach", TToolBarImages::Attach, -1},   {"tbPigeonhole", TToolBarImages::Attach, -1},
    {"tbCollocate", TToolBarImages::Attach, -1},    {"tbCancelPigeonhole", TToolBarImages::CancelPigeonhole, -1},
    {"tbCancelInDepot", TToolBarImages::CancelInDepot, -1}, {"tbCancelOutDepot", TToolBarImages::CancelOutDepot, -1},
    {"tbCancelOutInDepot", TToolBarImages::CancelOutInDepot, -1}, {"tbClose", TToolBarImages::Close, -1},
    {"tbSetPope", TToolBarImages::Rights, -1},      {"tbSetpopeExamine", TToolBarImages::Rights, -1},
};

QString u8(const char* s) { return QString::fromUtf8(s); }

// The form's own action of that name (without regard to case), or none.
QAction* formAction(QWidget* form, const QString& name)
{
    if (auto* input = qobject_cast<TvqBaseInputForm*>(form))
        if (TAction* a = input->Action(name)) return a;
    for (QAction* a : form->findChildren<QAction*>())
        if (a->objectName().compare(name, Qt::CaseInsensitive) == 0) return a;
    return nullptr;
}

QString errorText(const std::exception& e)
{
    if (auto* own = dynamic_cast<const Exception*>(&e)) return own->message();
    return QString::fromLocal8Bit(e.what());
}

// The main window that holds the widget, else the program's main window.
TvqMainForm* mainFormOf(QWidget* owner)
{
    for (QWidget* w = owner; w; w = w->parentWidget())
        if (auto* main = qobject_cast<TvqMainForm*>(w)) return main;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<TvqMainForm*>(w)) return main;
    return nullptr;
}

// Pages the limit of open forms does not count.
bool isFixedPage(const QMetaObject* cls)
{
    return cls == &TVQPlaneMenu_2Form::staticMetaObject || cls == &TVQPlaneMenuForm::staticMetaObject ||
           cls == &TVQMyDesktopForm::staticMetaObject;
}

} // namespace

TvqMainForm::TvqMainForm(TDM& dm, QWidget* parent) : TvqRootForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("MainForm"));
    setDataModule(&dm);
    // Forms open an object the menus do not show through a menu action of the main window.
    TVQMethodRegist::RegisterMethod<TAction*(QWidget*, int, const QString&, const QString&, TActionList&)>(
        QString::fromUtf16(MainMenuActionRoutineName),
        [](QWidget* window, int objectNo, const QString& name, const QString& code, TActionList& list) -> TAction* {
            auto* main = qobject_cast<TvqMainForm*>(window);
            if (!main) return nullptr;
            TAction* a = NewMenuAction(objectNo, name, list, code, QString());
            a->OnExecute = [main](TAction* self) { main->ActionOpenObject(self); };
            return a;
        });
    // The forms open the help centre in the main window that holds them.
    TVQMethodRegist::RegisterMethod<bool(QWidget*, int, const QString&, const QString&)>(
        QString::fromUtf16(HelpCenterRoutineName), [](QWidget* owner, int kind, const QString& code, const QString& name) {
            TvqMainForm* main = mainFormOf(owner);
            return main && main->ShowHelpCenter(kind, code, name);
        });
    TVQMethodRegist::RegisterMethod<bool(QWidget*, const QString&, const QString&)>(
        QString::fromUtf16(PlaneMenuRoutineName), [](QWidget* owner, const QString& sysNo, const QString& sysName) {
            TvqMainForm* main = mainFormOf(owner);
            return main && main->OpenPlaneMenu(sysNo, sysName);
        });
    // A form opens another window of its object (a report on one of its layouts).
    TVQMethodRegist::RegisterMethod<bool(QWidget*, const QString&, int, const QString&, const QString&)>(
        QString::fromUtf16(OpenObjectFormRoutineName),
        [](QWidget* owner, const QString& code, int objectNo, const QString& caption, const QString& parameter) {
            TvqMainForm* main = mainFormOf(owner);
            if (!main) return false;
            TActionList made(main, QStringLiteral("actOpenObject"));
            TAction* action = NewMenuAction(objectNo, caption, made, code, QString());
            action->setObjectName(QStringLiteral("actAction_%1_%2").arg(objectNo).arg(parameter));
            return main->OpenObjectForm(GetBillClass(code), action, parameter) != nullptr;
        });
    TVQMethodRegist::RegisterMethod<bool(const QString&, const QString&)>(
        QString::fromUtf16(RunActionRoutineName), [](const QString& code, const QString& caption) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* main = qobject_cast<TvqMainForm*>(w)) return main->RunActionByName(code, caption);
            return false;
        });
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(1100, 720);
    buildWindowActions();
    buildWindow();
    Timer2.setSingleShot(true);
    connect(&Timer2, &QTimer::timeout, this, [this] { LockNow(); });
    connect(&tmrRefreshTAF342, &QTimer::timeout, this, [this] { tmrRefreshTAF342Timer(); });
    VQ_1_HelpTimer.setSingleShot(true);
    connect(&VQ_1_HelpTimer, &QTimer::timeout, this, [this] { VQ_1_HelpTimerTimer(); });
    connect(&VQ_1_HelpOpenTimer, &QTimer::timeout, this, [this] { VQ_1_HelpOpenTimerTimer(); });
    connect(&VQ_1_HelpCloseTimer, &QTimer::timeout, this, [this] { VQ_1_HelpCloseTimerTimer(); });
    TimerHidePopuMenu.setInterval(2000);
    connect(&TimerHidePopuMenu, &QTimer::timeout, this, [this] { HidePopupMenuStep(QCursor::pos()); });
    TimerHidePopuMenu.start();
    VQ_1_DefaultOpenTimer.setSingleShot(true);
    VQ_1_DefaultOpenTimer.setInterval(200);
    connect(&VQ_1_DefaultOpenTimer, &QTimer::timeout, this, [this] { VQ_1_DefaultOpenTimerTimer(); });
    TimerPopMuneForm.setInterval(100);
    connect(&TimerPopMuneForm, &QTimer::timeout, this, [this] { PopMenuFormStep(QCursor::pos()); });
    TimerTiminate.setInterval(1000);
    connect(&TimerTiminate, &QTimer::timeout, this, [this] { TimerTiminateTimer(); });
    TimerTiminate.start();
    qApp->installEventFilter(this);
    ApplicationEvents1.OnException = [this](const std::exception& error) { ApplicationEvents1Exception(error); };
    // Module forms live inside the window: Enter and the arrows move through
    // their inputs here unless a form previews its keys itself.
    setKeyPreview(true);
    // The start/stop window draws the picture menu on a page of its own.
    TPictureMenuPage::Register();
}

TvqMainForm::~TvqMainForm()
{
    qApp->removeEventFilter(this);
    m_closing = true;
    removeSession();
    // The module forms go with the window's widgets, after this part of the
    // window is gone: they may no longer call back into it.
    for (const auto& open : std::as_const(m_openObjects))
        if (open.second) disconnect(open.second, nullptr, this, nullptr);
}

QString TvqMainForm::TitleText() const
{
    const TLoginInfo& info = m_dm.LoginInfo;
    return QStringLiteral("%1 - 操作员：%2 - 账套：%3 - 服务器：%4")
        .arg(GetVersionValue(QStringLiteral("ProductName")), info.HandlerNm, info.SuiteName, info.ServerName);
}

// ---------------------------------------------------------------- building

void TvqMainForm::buildWindowActions()
{
    m_actions = new TActionList(this, QStringLiteral("ActionList"));
    const auto add = [this](const char* name, const char* caption, std::function<void()> run) {
        TAction* a = m_actions->addAction(QString::fromLatin1(name), u8(caption));
        a->OnExecute = [run](TAction*) { run(); };
        return a;
    };
    add("ActUserPassword", "修改密码", [this] { changePassword(); });
    add("ActReLoadSystem", "重新登陆", [this] { restart(); });
    add("ActShowProtect", "锁定系统", [this] { LockNow(); });
    add("actShutdown", "退出", [this] { close(); });
    add("ActExamineLogin", "登录查看", [this] { examineLogin(); });
    add("actHelp", "帮助主题", [this] { ShowHelpForObject(); });
    add("ActImprint", "版本说明", [this] {
        MessageBox(this, QStringLiteral("当前版本：") + GetVersionValue(QStringLiteral("FileVersion")), GetPhrase(2008),
                   MB_OK | MB_ICONINFORMATION);
    });
    add("ActViewPrdDescr", "产品说明", [this] {
        TVqViewPrdDescrDialog description(this);
        description.setDataModule(&m_dm);
        description.LoadDescription(m_dm);
        description.ShowModal();
    });
    add("actClose", "退出", [this] { actCloseExecute(); });
    add("ActPinMenu", "菜单", [this] { SetMenuPinned(false); })->setToolTip(QStringLiteral("隐藏菜单"));
    add("ActUnPinMenu", "菜单", [this] { SetMenuPinned(true); })->setToolTip(QStringLiteral("显示菜单"));
    m_actions->findAction(QStringLiteral("ActUnPinMenu"))->setVisible(false);
    // The help popup's entries: the help centre's home and the help library's windows.
    add("VQ_1_ActHelp", "了解系统", [this] { ShowHelpCenter(htkHome, QString(), QString()); });
    for (const auto& entry : {std::pair{"ActYZYH", "使用向导"}, {"ActQKey", "快捷键说明"}, {"ActMyjob", "我的工作"}}) {
        const char* name = entry.first;
        add(name, entry.second, [this, name] { RunHelpEntry(this, QString::fromLatin1(name)); });
    }
    TAction* helpLogin = add("ActHelpLogin", "编辑帮助", [this] {
        if (RunHelpEntry(this, QStringLiteral("ActHelpLogin"))) m_title->SetHelpEditMode(m_dm.HelpEditMode);
    });
    helpLogin->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+H")));
    helpLogin->setShortcutContext(Qt::WindowShortcut);
    addAction(helpLogin);
    // The product switch; both are reached only from code (hidden in every menu).
    add("ActChoosePrd", "选择产品", [this] { switchProduct(true); })->setVisible(false);
    add("ActSetVersion", "版本切换", [this] { switchProduct(false); })->setVisible(false);
    // The operator register and the rights setting form are window functions of
    // the system menu, not objects of a system: each opens the form registered
    // under its module code.
    // An error while a window function opens its form is shown under the function's caption.
    const auto guarded = [this](TAction* a, const std::function<void()>& open) {
        try {
            open();
        } catch (const std::exception& e) {
            showError(QStringLiteral("打开“%1”出错！").arg(a->text()), errorText(e));
        }
    };
    const auto addFormFunction = [this, &add, guarded](const char* name, const char* caption, const char* code,
                                                       const QString& parameter = QString()) {
        const QString actionName = QString::fromLatin1(name);
        add(name, caption, [this, actionName, parameter, guarded] {
            TAction* a = m_actions->findAction(actionName);
            guarded(a, [&] { OpenObjectForm(GetBillClass(menuObjectCode(a)), a, parameter); });
        })->setProperty("Hint", QString::fromLatin1(code));
    };
    addFormFunction("ActAddHandlers", "操作者注册", "TAQ005");
    addFormFunction("ActTAQ001", "权限设置", "TAQ001");
    // The approval desk and the operator's approval log.
    addFormFunction("actShowBillForm", "单据审批", "FullExamView");
    addFormFunction("ActViewExamLog", "审批日志", "TAS034");
    // The configuration windows (the super user's: their procedures refuse
    // anyone else). The configuration form takes its first page as parameter.
    addFormFunction("ActExamineLog", "查看日志", "TAS060");
    addFormFunction("ActTAS022", "发票类型", "TAS022");
    addFormFunction("ActTAF314", "重要程度编码设置", "TAF314");
    addFormFunction("ActTAF080", "业务类型", "TAF080");
    addFormFunction("ActTAS065", "进销存系统配置", "TAS065");
    addFormFunction("ActTAS030_02", "单据号设置", "TAS030_02");
    addFormFunction("ActTAS030_BillAudit", "审核审批设置", "TAS030_BillAudit");
    addFormFunction("ActTAS030_BillExamine", "审批流设置", "TAS030_BillExamine");
    addFormFunction("ActSysFunCfg", "系统配置", "XTPZ", QStringLiteral("0"));
    addFormFunction("ActFuntionCfg", "功能配置", "XTPZ", QStringLiteral("1"));
    // Tools shown over the main window: the base-data copy, and the data
    // dictionary of the views the current module form reads.
    const auto addModalFunction = [this, &add](const char* name, const char* caption, const char* code, bool ofCurrentForm) {
        const QString formCode = QString::fromLatin1(code);
        add(name, caption, [this, formCode, ofCurrentForm] {
            if (ofCurrentForm && !CurrentForm) return;
            try {
                const QMetaObject* cls = GetBillClass(formCode);
                std::unique_ptr<QObject> made(cls ? cls->newInstance(Q_ARG(QWidget*, this)) : nullptr);
                auto* form = qobject_cast<TvqRootForm*>(made.get());
                if (!form) return;
                form->setDataModule(&m_dm);
                form->Permission = m_dm.Permission;
                if (ofCurrentForm) QMetaObject::invokeMethod(form, "SetViews", Q_ARG(QString, CurrentForm->GetViewName()));
                form->ShowModal();
            } catch (const std::exception& e) {
                showError(QStringLiteral("打开窗体出错！"), errorText(e));
            }
        })->setProperty("Hint", formCode);
    };
    addModalFunction("BaseDataInit", "同步基础数据", "BASEDATAINIT", false);
    addModalFunction("ToolsDataDictionary", "数据字典", "TAS005", true);
    addFormFunction("ActPopeManager", "设置权限管理员", "TAQ005_1");
    // Who holds what on the current form's object, and the rights applications.
    add("ActQueryPope", "查看权限", [this] {
        TvqRootForm* form = GetCurrentForm();
        ShowPermissionViewWithTree(form && form->ObjectNo > 0 ? QString::number(form->ObjectNo) : QString(), this);
    });
    add("ActApplyPope", "权限申请", [this] { OpenRightsApplications(QString(), QString(), this); });
    add("ActSetSystem", "个性化设置", [this] {
        TVQSystemSetForm settings(this);
        settings.MainForm = this;
        if (ShowChildModal(&settings) == mrOk) ApplyFontSize();
    });

    // The server console: as the account-set management of the current product,
    // and whole. The service answers its commands for the super user only.
    add("ActionSet", "服务端", [this] {
        TClientAboutFrm console(this);
        const QString menuNo = GetSysCfgText(QString(m_dm.MenuProductNo).remove(QLatin1Char('\'')) + QStringLiteral("菜单"));
        console.MenuFilter = menuNo;
        console.ArrangeAsSuiteManager();
        ShowChildModal(&console);
    });
    add("actConsole", "主控台", [this] {
        TClientAboutFrm console(this);
        ShowChildModal(&console);
    });

    // The panels of the operator's bills, basic settings and reports open as
    // tabs; while one opens, its action carries the tab's caption.
    const auto addPanel = [this, &add, guarded](const char* name, const char* caption, const char* shown, const QMetaObject* cls) {
        const QString actionName = QString::fromLatin1(name);
        add(name, caption, [this, actionName, shownCaption = u8(shown), cls, guarded] {
            TAction* a = m_actions->findAction(actionName);
            const QString plain = a->text();
            a->setText(shownCaption);
            struct Restore {
                TAction* a;
                QString text;
                ~Restore() { a->setText(text); }
            } restore{a, plain};
            guarded(a, [&] {
                auto* panel = qobject_cast<TReportPanelForm*>(OpenObjectForm(cls, a));
                if (!panel) return;
                panel->Runner = {[this](int objectNo) -> QAction* { return ObjectAction(objectNo); },
                                 [this](const QMetaObject* c, TAction* o, const QString& p) { return OpenObjectForm(c, o, p); }};
                panel->PreparePanel(m_menu);
            });
        });
    };
    addPanel("ActMyBill", "单据", "我的单据", &TBillPanelForm::staticMetaObject);
    addPanel("ActMyBase", "基础", "我的基础", &TBasePanelForm::staticMetaObject);
    addPanel("VQ_1_ActionReportFrame", "报表", "我的报表", &TReportPanelForm::staticMetaObject);

    add("ActCommMenu", "设置常用菜单", [this] { ActCommMenuExecute(); });
    // The report store: the operator's my reports chosen modally, then his menus built again.
    add("ActSetMyReport", "定制我的报表", [this] {
        try {
            const QMetaObject* cls = GetBillClass(QStringLiteral("ReportStorage"));
            std::unique_ptr<QObject> made(cls->newInstance(Q_ARG(QWidget*, nullptr)));
            auto* form = qobject_cast<TvqRootForm*>(made.get());
            if (!form) return;
            form->setDataModule(&m_dm);
            form->Permission = m_dm.Permission;
            form->ShowModal();
            ReloadCommonMenu();
        } catch (const std::exception& e) {
            showError(QStringLiteral("打开“定制我的报表”出错！"), errorText(e));
        }
    })->setProperty("Hint", QStringLiteral("ReportStorage"));
    add("Act_VQ_SetFixShowObject", "配置", [this] { Act_VQ_SetFixShowObjectExecute(); })->setToolTip(QStringLiteral("配置默认显示对象"));
    add("Act_VQ_SortFixObject", "排序", [this] { Act_VQ_SortFixObjectExecute(); });
    add("ActShowBuildMnue", "实施向导", [this] { ShowBuildMenu(); });
    add("ActPictureMenu", "图形菜单", [this] { ShowPictureMenu(); });
    add("Option", "个性化设置", [this] {
        TFOptionForm options(this);
        options.MainForm = this;
        options.setCaption(GetPhrase(1037));
        if (ShowChildModal(&options) == mrOk) ApplyFontSize();
    });

    // The placeholders the shared tool bar shows until a form is bound.
    m_formActions = new TActionList(this, QStringLiteral("ActionListForm"));
    for (const SharedButtonEntry& b : SharedButtons)
        if (!b.separator() && *b.action && qstrcmp(b.action, "actClose") != 0)
            m_formActions->addAction(QString::fromLatin1(b.action), u8(b.caption));
}

void TvqMainForm::buildWindow()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // The window draws its own caption.
    m_title = new TMainTitlePanel(this);
    m_title->OnHelp = [this] { ShowFieldHelp(); };
    m_title->OnEditHelp = [this] { ShowEditHelp(); };
    connect(this, &QWidget::windowTitleChanged, m_title, [this](const QString& t) { m_title->SetCaption(u' ' + t); });
    root->addWidget(m_title);

    // Status area: logo, welcome, account set, the main menu bar, the speed buttons.
    auto* status = new QFrame(this);
    status->setObjectName(QStringLiteral("PanelStatusBar"));
    status->setStyleSheet(QStringLiteral("#PanelStatusBar{background:#e7eef8;border-bottom:1px solid #9bb1d6;}"));
    auto* statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(6, 2, 6, 2);
    // The pin buttons: one puts the menu column away, the other brings it back.
    m_pinPanel = new QWidget(status);
    m_pinPanel->setObjectName(QStringLiteral("Panel5"));
    auto* pinLayout = new QHBoxLayout(m_pinPanel);
    pinLayout->setContentsMargins(0, 0, 0, 0);
    for (const auto& [button, action] : {std::pair{"SpeedButton1", "ActPinMenu"}, std::pair{"ButtonPin", "ActUnPinMenu"}}) {
        auto* b = new QToolButton(m_pinPanel);
        b->setObjectName(QString::fromLatin1(button));
        b->setAutoRaise(true);
        TAction* a = m_actions->findAction(QString::fromLatin1(action));
        b->setDefaultAction(a);
        b->setVisible(a->isVisible());
        connect(a, &QAction::changed, b, [b, a] { b->setVisible(a->isVisible()); });
        pinLayout->addWidget(b);
    }
    m_pinPanel->hide();
    statusLayout->addWidget(m_pinPanel);
    auto* logo = new QLabel(status);
    logo->setObjectName(QStringLiteral("ImageLogo"));
    // The edition's logo: "LOGO" + its code; an edition without one leaves it empty.
    logo->setPixmap(TMainTitlePanel::Picture(QStringLiteral("LOGO") + GetVersionValue(QStringLiteral("PRODEDITION")).toUpper()));
    statusLayout->addWidget(logo);
    LabelWelComBar = new QLabel(status);
    LabelWelComBar->setObjectName(QStringLiteral("LabelWelComBar"));
    LabelStatusBar = new QLabel(status);
    LabelStatusBar->setObjectName(QStringLiteral("LabelStatusBar"));
    statusLayout->addWidget(LabelWelComBar);
    statusLayout->addWidget(LabelStatusBar);
    statusLayout->addStretch(1);
    m_menuBar = new QToolBar(status);
    m_menuBar->setObjectName(QStringLiteral("ToolBarMenu"));
    m_menuBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    statusLayout->addWidget(m_menuBar);
    auto* common = new QToolButton(status);
    common->setObjectName(QStringLiteral("SpeedBtnMenu"));
    common->setText(QStringLiteral("常用"));
    common->setAutoRaise(true);
    common->setPopupMode(QToolButton::InstantPopup);
    m_commonButton = common;
    m_commonMenu = new QMenu(common);
    m_commonMenu->setObjectName(QStringLiteral("PopMenuFrom"));
    SetMenuOwnerDraw(m_commonMenu);
    common->setMenu(m_commonMenu);
    connect(m_commonMenu, &QMenu::aboutToShow, this, [this] { buildObjectPopupMenu(); });
    statusLayout->addWidget(common);
    root->addWidget(status);

    // The shared object tool bar (hidden unless a binding shows it).
    m_objectBar = new QWidget(this);
    m_objectBar->setObjectName(QStringLiteral("PanelObjectBar"));
    auto* barLayout = new QHBoxLayout(m_objectBar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QToolBar(m_objectBar);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(25, 25));
    m_toolImages = TToolBarImages::Make(*style());
    barLayout->addWidget(m_toolBar);
    root->addWidget(m_objectBar);
    m_objectBar->hide();

    // The object tabs.
    m_tabBottom = new QWidget(this);
    m_tabBottom->setObjectName(QStringLiteral("PanelBottom"));
    m_tabBottom->setStyleSheet(QStringLiteral("#PanelBottom{background:#d6e0f0;}"));
    m_tabBottom->setAutoFillBackground(true);
    m_tabBottom->setFixedHeight(TabRowHeight + 1);
    auto* bottomLayout = new QHBoxLayout(m_tabBottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->setSpacing(0);
    auto* navigation = new QWidget(m_tabBottom);
    navigation->setObjectName(QStringLiteral("PanelTabNavigation"));
    m_tabStrip = new QWidget(navigation);
    m_tabStrip->setObjectName(QStringLiteral("PanelTabFrom"));
    navigation->installEventFilter(this);
    bottomLayout->addWidget(navigation, 1);
    m_tabDownArrow = new QToolButton(m_tabBottom);
    m_tabDownArrow->setObjectName(QStringLiteral("PanelTabDownArrow"));
    m_tabDownArrow->setArrowType(Qt::DownArrow);
    m_tabDownArrow->setToolTip(QStringLiteral("查看下一组对象"));
    m_tabDownArrow->setAutoRaise(true);
    m_tabDownArrow->hide();
    connect(m_tabDownArrow, &QToolButton::clicked, this, [this] {
        if (m_tabRowCount < 2) return;
        m_currentTabRow = m_currentTabRow >= m_tabRowCount ? 1 : m_currentTabRow + 1;
        m_tabStrip->move(0, -(m_currentTabRow - 1) * TabRowHeight);
    });
    bottomLayout->addWidget(m_tabDownArrow);
    LabelHelp = new QLabel(QStringLiteral(" 帮助中心 "), m_tabBottom);
    LabelHelp->setObjectName(QStringLiteral("LabelHelp"));
    LabelHelp->setToolTip(QStringLiteral("点击进入帮助中心"));
    LabelHelp->setCursor(Qt::PointingHandCursor);
    bottomLayout->addWidget(LabelHelp);
    // Pointing at "帮助中心" opens its popup right under it.
    m_helpMenu = new QMenu(LabelHelp);
    m_helpMenu->setObjectName(QStringLiteral("PopupMenuHelp"));
    SetMenuOwnerDraw(m_helpMenu);
    for (const char* name : {"ActViewPrdDescr", "VQ_1_ActHelp", "ActYZYH", "ActQKey", "ActMyjob", "ActImprint"})
        if (TAction* a = m_actions->findAction(QString::fromLatin1(name))) m_helpMenu->addAction(a);
    // The vendor's page, when the installation names one.
    const QString vendorPage = Settings::instance().value(QStringLiteral("\\Software\\Karvo\\"), u"VendorHomePage", QString()).toString();
    if (!vendorPage.isEmpty()) {
        QAction* www = m_helpMenu->addAction(QStringLiteral("Varnel软件"));
        www->setObjectName(QStringLiteral("MenuWWW"));
        connect(www, &QAction::triggered, this, [vendorPage] { QDesktopServices::openUrl(QUrl(vendorPage)); });
    }
    auto* closeTab = new QToolButton(m_tabBottom);
    closeTab->setObjectName(QStringLiteral("SpeedButton2"));
    closeTab->setText(QStringLiteral("X"));
    closeTab->setToolTip(QStringLiteral("关闭当前窗口"));
    closeTab->setAutoRaise(true);
    connect(closeTab, &QToolButton::clicked, this, [this] { actCloseExecute(); });
    bottomLayout->addWidget(closeTab);
    root->addWidget(m_tabBottom);

    // The menu tree beside the form panel.
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("SplitterMenu"));
    auto* panMenu = new QWidget(splitter);
    panMenu->setObjectName(QStringLiteral("PanMenu"));
    panMenu->setMinimumWidth(31);
    panMenu->setMaximumWidth(299);
    auto* menuLayout = new QVBoxLayout(panMenu);
    menuLayout->setContentsMargins(0, 0, 0, 0);
    menuLayout->setSpacing(0);
    m_menuLabel = new QLabel(QStringLiteral("  系统菜单"), panMenu);
    m_menuLabel->setObjectName(QStringLiteral("LabelMenu"));
    m_menuLabel->setContextMenuPolicy(Qt::CustomContextMenu);
    m_menuLabel->setStyleSheet(QStringLiteral("#LabelMenu{background:#9bb1d6;color:white;font-weight:bold;padding:4px;}"));
    connect(m_menuLabel, &QLabel::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu popup(this);
        popup.setObjectName(QStringLiteral("PopupMenuShow"));
        const struct {
            const char* caption;
            TMenuMode mode;
        } modes[] = {{"  系统菜单   ", mmShowAll}, {" 树形   ", mmShowEnabled}, {" 分类   ", mmShowType}, {" 列表   ", ShowList}};
        for (const auto& m : modes) {
            QAction* a = popup.addAction(u8(m.caption));
            const TMenuMode mode = m.mode;
            connect(a, &QAction::triggered, this, [this, mode] { SetMenuMode(mode); });
        }
        popup.exec(m_menuLabel->mapToGlobal(p));
    });
    menuLayout->addWidget(m_menuLabel);
    m_tree = new QTreeWidget(panMenu);
    m_tree->setObjectName(QStringLiteral("TreeMainMenu2"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tree->setStyleSheet(QStringLiteral("#TreeMainMenu2{background:#e7eef8;}"));
    // A double click on the tree acts as the one click it began with.
    m_tree->setExpandsOnDoubleClick(false);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (auto* a = qobject_cast<TAction*>(item->data(0, ActionRole).value<QObject*>())) {
            a->Execute();
            return;
        }
        // A system: its branch opens (the others close) and the page shows it.
        const bool open = !item->isExpanded();
        for (QTreeWidgetItem* p = item; p; p = p->parent()) p->setExpanded(true);
        if (!item->parent())
            for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
                if (m_tree->topLevelItem(i) != item) m_tree->topLevelItem(i)->setExpanded(false);
        item->setExpanded(open);
        m_currentSystem = item->data(0, SystemRole).toString();
        HighlightNavigationRow(QStringLiteral("-456"));
        syncPlaneMenu();
    });
    menuLayout->addWidget(m_tree, 1);
    // Below the tree: the systems marked for the navigation column.
    m_panDown = new QWidget(panMenu);
    m_panDown->setObjectName(QStringLiteral("PanDown"));
    m_panDown->setLayout(new QVBoxLayout);
    m_panDown->layout()->setContentsMargins(0, 0, 0, 0);
    m_panDown->hide();
    menuLayout->addWidget(m_panDown);
    m_panForm = new QWidget(splitter);
    m_panForm->setObjectName(QStringLiteral("PanForm"));
    m_formStack = new QStackedLayout(m_panForm);
    splitter->addWidget(panMenu);
    splitter->addWidget(m_panForm);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 900});
    root->addWidget(splitter, 1);
    m_infoPanel = new QWidget(this);
    m_infoPanel->setObjectName(QStringLiteral("VQ_1PanelInfo"));
    m_infoPanel->setStyleSheet(QStringLiteral("#VQ_1PanelInfo{background:white;}"));
    m_infoPanel->setAttribute(Qt::WA_StyledBackground);
    m_infoPanel->setFixedHeight(30);
    m_infoPanel->hide();
    root->addWidget(m_infoPanel);
}

void TvqMainForm::SetPope()
{
    setWindowTitle(TitleText());
    try {
        m_menu.Load(m_dm);
    } catch (const std::exception& e) {
        showError(QStringLiteral("读取菜单数据出错！"), errorText(e));
    }
    loadMenuTrees();
    filterActions();
    buildMainMenu();
    const QString stored = m_menu.StoredMenuMode;
    MenuMode = stored == u"mmShowEnabled" ? mmShowEnabled
             : stored == u"mmShowType"    ? mmShowType
             : stored == u"ShowList"      ? ShowList
                                          : mmShowAll;
    SetMenuMode(MenuMode);
    setWelcomeLabels();
    RegisterMainForms();
}

TActionList* TvqMainForm::buildActionList(const QString& nodeNo, const std::vector<TMenuNode>& rows,
                                         const std::function<bool(const TMenuNode&)>& take)
{
    TActionList* list = nullptr;
    QSet<int> seen;
    const QString noCode = GetPhrase(1036);
    for (const TMenuNode& r : rows) {
        if (r.TypeCode != 2 || !take(r) || seen.contains(r.ObjectNo())) continue;
        seen.insert(r.ObjectNo());
        if (!list) {
            list = new TActionList(this, QStringLiteral("Action") + nodeNo);
            m_menuLists << list;
        }
        TAction* a = NewMenuAction(r.ObjectNo(), r.NodeName, *list, r.NodeCode, noCode);
        a->OnExecute = [this](TAction* self) { ActionOpenObject(self); };
    }
    return list;
}

void TvqMainForm::loadMenuTrees()
{
    qDeleteAll(m_menuLists);
    m_menuLists.clear();
    const auto all = [](const TMenuNode&) { return true; };
    m_objectActions.clear();
    if (TActionList* objects = buildActionList(QStringLiteral("0"), m_menu.Tree, all))
        for (TAction* a : objects->actions()) m_objectActions.insert(menuObjectNo(a), a);
    buildActionList(QStringLiteral("00"), m_menu.CommonMenu, all);
    for (const TMenuNode& s : m_menu.Tree)
        if (s.TypeCode == 1)
            buildActionList(s.NodeNo, m_menu.Tree, [&s](const TMenuNode& r) { return r.ParentNo == s.NodeNo; });
    for (int type = 1; type <= 3; ++type)
        buildActionList(QStringLiteral("A%1").arg(type), m_menu.Tree,
                        [type](const TMenuNode& r) { return r.ObjectTypeNo == type; });
}

void TvqMainForm::ActCommMenuExecute()
{
    try {
        TCommMenuDlg dialog;
        dialog.setDataModule(&m_dm);
        dialog.Prepare(m_dm.LoginInfo.LoginID, m_menu);
        if (dialog.ShowModal() == mrOk) ReloadCommonMenu();
    } catch (const std::exception& e) {
        showError(QStringLiteral("设置常用菜单出错！"), errorText(e));
    }
}

void TvqMainForm::ReloadCommonMenu()
{
    m_menu.LoadCommonMenu(m_dm);
    if (TActionList* old = FindActionList(QStringLiteral("00"))) {
        m_menuLists.removeOne(old);
        delete old;
    }
    if (TActionList* list = buildActionList(QStringLiteral("00"), m_menu.CommonMenu, [](const TMenuNode&) { return true; }))
        for (TAction* a : list->actions()) a->setVisible(m_menu.IsUsable(menuObjectNo(a)));
    if (m_desktop) m_desktop->RefreshDesktop();
    if (auto* own = qobject_cast<TVQPlaneMenuForm*>(m_planeMenu)) own->RefreshCommonMenu();
}

void TvqMainForm::filterActions()
{
    for (TActionList* list : m_menuLists)
        for (TAction* a : list->actions()) a->setVisible(m_menu.IsUsable(menuObjectNo(a)));
}

TActionList* TvqMainForm::FindActionList(const QString& nodeNo) const
{
    for (TActionList* l : m_menuLists)
        if (l->objectName() == QStringLiteral("Action") + nodeNo) return l;
    return nullptr;
}

TAction* TvqMainForm::ObjectAction(int objectNo) const
{
    TAction* a = m_objectActions.value(objectNo);
    return a && a->isVisible() ? a : nullptr;
}

// ---------------------------------------------------------------- main menu bar

QAction* TvqMainForm::definitionAction(const TMenuDefinitionRow& row) const
{
    if (row.ObjectTypeNo == 4) {
        TAction* a = m_actions->findAction(row.ID);
        return a && a->isVisible() ? a : nullptr;
    }
    if (row.ObjectTypeNo >= 1 && row.ObjectTypeNo <= 3) return ObjectAction(row.ID.toInt());
    return nullptr;
}

void TvqMainForm::buildMainMenuLevel(QMenu* parent, const QString& parentId)
{
    int added = 0;
    for (const TMenuDefinitionRow& row : m_menu.Definition) {
        if (row.ParentNo != parentId || row.ID == u"4") continue;
        if (row.SuperUserOnly && m_dm.LoginInfo.LoginID != SuperUser) continue;
        if (row.ObjectTypeNo == 0) {
            auto menu = std::make_unique<QMenu>(row.Name);
            menu->setObjectName(QStringLiteral("Catalog") + row.ID);
            if (!fillFixedCatalogue(*menu, row.ID)) buildMainMenuLevel(menu.get(), row.ID);
            if (menu->isEmpty()) continue; // a catalogue without visible entries is not shown
            SetMenuOwnerDraw(menu.get());
            if (parent) {
                menu->setParent(parent, menu->windowFlags());
                parent->addMenu(menu.release());
            } else {
                auto* button = new QToolButton(m_menuBar);
                button->setObjectName(QStringLiteral("MenuButton") + row.ID);
                button->setText(row.Name);
                button->setPopupMode(QToolButton::InstantPopup);
                button->setAutoRaise(true);
                menu->setParent(button, menu->windowFlags());
                button->setMenu(menu.release());
                m_menuBar->addWidget(button);
            }
        } else if (QAction* a = definitionAction(row)) {
            // Every 30th entry starts a new column of the drop-down.
            if (parent) {
                if (added > 0 && added % 30 == 0) parent->addSeparator();
                parent->addAction(a);
            } else {
                m_menuBar->addAction(a);
            }
        } else {
            continue;
        }
        ++added;
    }
}

bool TvqMainForm::fillFixedCatalogue(QMenu& menu, const QString& catalogNo)
{
    const auto add = [this, &menu](const char* name) {
        if (TAction* a = m_actions->findAction(QString::fromLatin1(name)); a && a->isVisible()) menu.addAction(a);
    };
    if (catalogNo == u"5") {
        add("actHelp");
    } else if (catalogNo == u"6") {
        // The report windows filed here, then the custom report kinds.
        buildMainMenuLevel(&menu, catalogNo);
        QAction* between = menu.isEmpty() ? nullptr : menu.addSeparator();
        fillCustomReportMenu(menu);
        if (between && menu.actions().constLast() == between) {
            menu.removeAction(between);
            delete between;
        }
    } else if (catalogNo == u"7") {
        add("ActTAQ001");
        add("ActApplyPope");
    } else {
        return false;
    }
    return true;
}

void TvqMainForm::fillCustomReportMenu(QMenu& menu)
{
    delete m_customReports;
    m_customReports = new TActionList(this, QStringLiteral("al_CustomReport"));
    const bool superUser = m_dm.LoginInfo.LoginID == SuperUser;
    auto kinds = bills::openRows(m_dm.DBConn, QStringLiteral("SELECT ReportKindNo, ReportKindName FROM TAS105 WHERE StopUseState = 1 "
                                                            "AND IfDisplayInMenu = 1 ORDER BY ListSn, ReportKindNo"));
    for (kinds->First(); !kinds->Eof(); kinds->Next()) {
        const QString no = kinds->FieldByName(QStringLiteral("ReportKindNo")).AsString().trimmed();
        if (!superUser && !CanReadReportKind(&m_dm.DBConn, m_dm.LoginInfo.HandlerNo, no)) continue;
        TAction* a = m_customReports->addAction(QStringLiteral("act") + no, kinds->FieldByName(QStringLiteral("ReportKindName")).AsString().trimmed());
        a->setProperty("Hint", no);
        a->OnExecute = [this](TAction* self) { OpenCustomReport(self); };
        menu.addAction(a);
    }
    // The super user chooses who sees each kind.
    if (superUser && !kinds->IsEmpty()) {
        TAction* set = m_customReports->addAction(QStringLiteral("actSetReadMan"), QStringLiteral("设置查看人"));
        set->OnExecute = [this](TAction*) {
            TSetReadManDialog dialog;
            dialog.setDataModule(&m_dm);
            dialog.ShowDialog();
        };
        menu.addAction(set);
    }
}

void TvqMainForm::OpenCustomReport(TAction* action)
{
    const QMetaObject* cls = GetBillClass(QStringLiteral("vqCustomReport"));
    if (!cls || !action) return;
    if (TvqRootForm* form = OpenObjectForm(cls, action, menuObjectCode(action)))
        QMetaObject::invokeMethod(form, "OpenCustomReport", Q_ARG(QString, menuObjectCode(action)));
}

QToolButton* TvqMainForm::menuBarButton(const QString& name, const QString& caption, const QString& hint, TAction* action)
{
    auto* b = new QToolButton(m_menuBar);
    b->setObjectName(QStringLiteral("MenuItem") + name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, action, [action] { action->Execute(); });
    return b;
}

int TvqMainForm::menuBarIndexOf(const QString& caption) const
{
    const QList<QAction*> items = m_menuBar->actions();
    for (int i = 0; i < items.size(); ++i) {
        const auto* b = qobject_cast<QToolButton*>(m_menuBar->widgetForAction(items[i]));
        if ((b ? b->text() : items[i]->text()) == caption) return i;
    }
    return -1;
}

void TvqMainForm::insertMenuBarItem(int index, QWidget* item)
{
    const QList<QAction*> items = m_menuBar->actions();
    if (index >= 0 && index < items.size())
        m_menuBar->insertWidget(items[index], item);
    else
        m_menuBar->addWidget(item);
}

void TvqMainForm::addApprovalMenu()
{
    if (GetSysSwitchDef(QStringLiteral("IFSTARTExamine"), &m_dm.DBConn) != u"1") return;
    auto* button = new QToolButton(m_menuBar);
    button->setObjectName(QStringLiteral("MenuButtonExamine"));
    button->setText(QStringLiteral("审批"));
    button->setPopupMode(QToolButton::InstantPopup);
    button->setAutoRaise(true);
    auto* menu = new QMenu(button);
    // An entry whose window no module of this program registers is left out.
    for (const char* name : {"actShowBillForm", "ActViewExamLog"})
        if (TAction* a = m_actions->findAction(QString::fromLatin1(name));
            a && a->isVisible() && FindBillClassEntry(menuObjectCode(a)))
            menu->addAction(a);
    // A catalogue without an entry the operator can run is not shown.
    if (menu->isEmpty()) {
        delete button;
        return;
    }
    SetMenuOwnerDraw(menu);
    button->setMenu(menu);
    insertMenuBarItem(0, button);
}

void TvqMainForm::buildObjectPopupMenu()
{
    m_commonMenu->clear();
    // Each entry is the object's action under its caption and two blanks, which
    // keep the owner-drawn text clear of the popup's right edge.
    for (const TMenuNode& n : m_menu.CommonMenu) {
        TAction* a = ObjectAction(n.ObjectNo());
        if (!a) continue;
        QAction* item = m_commonMenu->addAction(a->icon(), a->text() + QStringLiteral("  "));
        item->setObjectName(QStringLiteral("Comm") + a->objectName());
        connect(item, &QAction::triggered, a, [a] { a->trigger(); });
    }
    if (m_commonMenu->isEmpty()) m_commonMenu->addAction(QStringLiteral("（没有常用菜单）"))->setEnabled(false);
}

void TvqMainForm::popupCommonMenuOver()
{
    buildObjectPopupMenu();
    const int entries = int(m_commonMenu->actions().size());
    if (!m_commonMenu->actions().constFirst()->isEnabled()) return; // nothing to offer
    m_commonMenu->popup(m_commonButton->mapToGlobal(QPoint(0, -20 * entries)));
    TimerPopMuneForm.start();
}

QRect TvqMainForm::commonMenuArea() const
{
    const int entries = int(m_commonMenu->actions().size());
    int longest = 0;
    const QFontMetrics metrics(m_commonMenu->font());
    for (QAction* a : m_commonMenu->actions()) longest = std::max(longest, metrics.horizontalAdvance(a->text()));
    const QPoint topLeft = m_commonButton->mapToGlobal(QPoint(0, -20 * entries));
    const QPoint bottom = m_commonButton->mapToGlobal(QPoint(0, m_commonButton->height()));
    return QRect(topLeft, QPoint(topLeft.x() + longest + metrics.horizontalAdvance(QStringLiteral("宽")) + 1, bottom.y()));
}

void TvqMainForm::PopMenuFormStep(const QPoint& globalPos)
{
    if (commonMenuArea().contains(globalPos)) return;
    m_commonMenu->hide();
    TimerPopMuneForm.stop();
}

void TvqMainForm::HidePopupMenuStep(const QPoint& globalPos)
{
    if (m_title && m_title->HelpEditMode()) return;
    QToolButton* under = nullptr;
    for (QToolBar* bar : {m_menuBar, m_toolBar})
        for (QAction* a : bar->actions())
            if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a));
                b && b->isVisible() && b->rect().contains(b->mapFromGlobal(globalPos)))
                under = b;
    if (!under) return;
    // The pointer went on to another button: the previous one's drop-down closes.
    if (m_lastBarButton && m_lastBarButton != under && m_lastBarButton->menu() && m_lastBarButton->menu()->isVisible())
        m_lastBarButton->menu()->hide();
    m_lastBarButton = under;
}

void TvqMainForm::buildMainMenu()
{
    m_menuBar->clear();
    const bool exterior = loginGlobals().ExteriorLogin;
    // Neither re-login nor a password change after the login of another program.
    if (exterior) {
        m_actions->findAction(QStringLiteral("ActReLoadSystem"))->setVisible(false);
        m_actions->findAction(QStringLiteral("ActUserPassword"))->setVisible(false);
    }
    buildMainMenuLevel(nullptr, QString());
    addApprovalMenu();
    // "配置" stands after "权限" when there is the picture menu or something
    // the administrator may configure; it is the super user's, as the
    // configuration's procedures are.
    bool userConfig = false;
    bool pictureMenu = false;
    GetMenuFlags(m_dm.DBConn, m_dm.MenuProductNo, m_dm.EnabledObjects, userConfig, pictureMenu);
    TAction* config = m_actions->findAction(QStringLiteral("ActSysFunCfg"));
    const bool configured = (userConfig || pictureMenu) && m_dm.LoginInfo.LoginID == SuperUser;
    config->setVisible(configured);
    QToolButton* configItem = nullptr;
    if (configured) {
        configItem = menuBarButton(QStringLiteral("Config"), QStringLiteral("配置"), QStringLiteral("进入配置管理"), config);
        const int rights = menuBarIndexOf(QStringLiteral("权限"));
        insertMenuBarItem(rights < 0 ? 0 : rights + 1, configItem);
    }
    if (!exterior) {
        const int rights = menuBarIndexOf(QStringLiteral("权限"));
        insertMenuBarItem(rights < 0 ? 0 : rights,
                          menuBarButton(QStringLiteral("ActShowProtect"), QStringLiteral("锁定"), QStringLiteral("锁定系统"),
                                        m_actions->findAction(QStringLiteral("ActShowProtect"))));
        const int after = configItem ? menuBarIndexOf(QStringLiteral("配置")) + 1 : 1;
        insertMenuBarItem(after, menuBarButton(QStringLiteral("ActReLoadSystem"), QStringLiteral("登录"), QStringLiteral("重新登录"),
                                               m_actions->findAction(QStringLiteral("ActReLoadSystem"))));
    }
    m_menuBar->setFont(font());
}

// ---------------------------------------------------------------- menu tree

void TvqMainForm::SetMenuMode(TMenuMode mode)
{
    MenuMode = mode;
    m_menuLabel->setText(mode == mmShowAll ? QStringLiteral("  系统菜单") : QStringLiteral("  我的菜单"));
    reCreateMenu();
    syncPlaneMenu();
}

void TvqMainForm::reCreateMenu()
{
    m_tree->clear();
    const auto leaf = [](QTreeWidgetItem* parent, TAction* a) {
        auto* item = new QTreeWidgetItem(parent, {a->text()});
        item->setData(0, ActionRole, QVariant::fromValue<QObject*>(a));
        item->setToolTip(0, menuObjectCode(a));
        return item;
    };
    // The tree modes by system have the navigation column; the list and the kinds do not.
    if (MenuMode == mmShowAll || MenuMode == mmShowEnabled) FillNavigationPanel(m_panDown, m_menu.Tree);
    else FillNavigationPanel(m_panDown, {});
    if (MenuMode == ShowList) {
        if (TActionList* all = FindActionList(QStringLiteral("0")))
            for (TAction* a : all->actions())
                if (a->isVisible()) m_tree->addTopLevelItem(leaf(nullptr, a));
        return;
    }
    if (MenuMode == mmShowType) {
        const char* kinds[] = {"单据", "报表", "基础"};
        for (int type = 1; type <= 3; ++type) {
            TActionList* list = FindActionList(QStringLiteral("A%1").arg(type));
            if (!list) continue;
            auto* top = new QTreeWidgetItem(m_tree, {u8(kinds[type - 1])});
            top->setData(0, SystemRole, QStringLiteral("A%1").arg(type));
            for (TAction* a : list->actions())
                if (a->isVisible()) leaf(top, a);
            if (top->childCount() == 0) delete top;
        }
        return;
    }
    // By system: the arranged tree, each object under its system. The systems
    // of the navigation column stand there instead, with all below them.
    QHash<QString, QTreeWidgetItem*> systems;
    QSet<QString> elsewhere;
    for (const TMenuNode& n : m_menu.Tree) {
        if (elsewhere.contains(n.ParentNo) || (n.TypeCode == 1 && n.GodownMark)) {
            if (n.TypeCode == 1) elsewhere.insert(n.NodeNo);
            continue;
        }
        QTreeWidgetItem* parent = systems.value(n.ParentNo);
        if (n.TypeCode == 1) {
            auto* item = parent ? new QTreeWidgetItem(parent, {n.NodeName}) : new QTreeWidgetItem(m_tree, {n.NodeName});
            item->setData(0, SystemRole, n.NodeNo);
            systems.insert(n.NodeNo, item);
        } else if (TActionList* list = FindActionList(n.ParentNo)) {
            for (TAction* a : list->actions())
                if (menuObjectNo(a) == n.ObjectNo() && a->isVisible())
                    parent ? leaf(parent, a) : (m_tree->addTopLevelItem(leaf(nullptr, a)), nullptr);
        }
    }
    // Branches the operator has nothing in go (deepest first).
    std::function<bool(QTreeWidgetItem*)> keep = [&](QTreeWidgetItem* item) {
        if (item->data(0, ActionRole).isValid()) return true;
        for (int i = item->childCount() - 1; i >= 0; --i)
            if (!keep(item->child(i))) delete item->child(i);
        return item->childCount() > 0;
    };
    for (int i = m_tree->topLevelItemCount() - 1; i >= 0; --i)
        if (!keep(m_tree->topLevelItem(i))) delete m_tree->topLevelItem(i);
    // With fewer than three top systems the first one stands open.
    if (m_tree->topLevelItemCount() > 0 && m_tree->topLevelItemCount() < 3) m_tree->topLevelItem(0)->setExpanded(true);
}

void TvqMainForm::FillNavigationPanel(QWidget* panel, const std::vector<TMenuNode>& rows)
{
    delete m_nav;
    m_nav = nullptr;
    std::vector<TNavigationNode> nodes;
    for (const TMenuNode& n : rows)
        if (n.TypeCode == 1 && n.GodownMark) nodes.push_back({n.NodeNo, n.ParentNo, n.NodeName, 1, true});
    panel->setVisible(!nodes.empty());
    if (nodes.empty()) return;
    m_nav = new TNavigationPanel(panel, std::move(nodes));
    m_nav->NoHighlightNodes = QStringLiteral("-3,-4");
    m_nav->OnLowerNodeClick = [this](QLabel*, const QString& no, const QString&) { NavigationNodeClick(no); };
    m_nav->BuildRows();
    if (QLayout* l = panel->layout()) l->addWidget(m_nav);
    panel->setFixedHeight(m_nav->RowCount() * TNavigationPanel::RowHeight + 1 + (m_nav->LowerRows().isEmpty() ? 0 : 1));
}

void TvqMainForm::HighlightNavigationRow(const QString& nodeNo)
{
    if (m_nav) m_nav->PaintRows(m_tree->currentItem() ? QString() : nodeNo);
}

void TvqMainForm::NavigationNodeClick(const QString& nodeNo)
{
    if (nodeNo == u"-3") {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ShowBuildMenu();
        QApplication::restoreOverrideCursor();
        return;
    }
    // The page shows the system; the tree lets go of its own.
    m_tree->collapseAll();
    m_tree->setCurrentItem(nullptr);
    m_currentSystem = nodeNo;
    syncPlaneMenu();
    HighlightNavigationRow(nodeNo);
}

void TvqMainForm::syncPlaneMenu()
{
    if (m_planeMenu)
        m_planeMenu->FollowTree(MenuMode == mmShowAll || MenuMode == mmShowEnabled ? m_currentSystem : QStringLiteral("0"));
}

void TvqMainForm::setWelcomeLabels()
{
    m_title->SetNameText(QStringLiteral("  ") + m_dm.MenuProductName);
    const QString company = m_menu.CompanyName.isEmpty() ? QString() : m_menu.CompanyName + u' ';
    LabelWelComBar->setText(company + m_dm.LoginInfo.HandlerNm + QStringLiteral("，您好！"));
    LabelStatusBar->setText(QStringLiteral(" 账套：") + m_dm.LoginInfo.SuiteName);
}

// ---------------------------------------------------------------- opening objects

bool TvqMainForm::CanOpenObject(const QString& code)
{
    if (!FixedShowObjects.isEmpty()) return true; // no limit beside fixed show objects
    int counted = 0;
    for (const auto& [key, form] : m_openObjects) {
        if (!form) continue;
        if (!code.isEmpty() && key.compare(code, Qt::CaseInsensitive) == 0) return true;
        if (!isFixedPage(form->metaObject())) ++counted;
    }
    if (counted >= MaxOpenForms) {
        ShowMessage(GetPhrase(1013));
        return false;
    }
    return true;
}

bool TvqMainForm::ObjectAllowed(int objectNo, const QString& code)
{
    try {
        return ObjectOpenAllowed(m_dm, objectNo, code);
    } catch (const std::exception& e) {
        showError(QStringLiteral("检查对象权限出错！"), errorText(e));
        return false;
    }
}

void TvqMainForm::ActionOpenObject(TAction* action)
{
    const QString code = menuObjectCode(action);
    if (!CanOpenObject(code)) return;
    CurrentAction = action;
    ObjectNo = menuObjectNo(action);
    if (code.isEmpty()) return;
    try {
        const QMetaObject* cls = GetSpecialFormClass(code);
        if (cls) {
            if (!ObjectAllowed(menuObjectNo(action), code)) return;
            std::unique_ptr<QObject> dialog(cls->newInstance(Q_ARG(QWidget*, this)));
            if (auto* form = qobject_cast<TvqRootForm*>(dialog.get())) {
                form->setCaption(action->text());
                form->ObjectNo = menuObjectNo(action);
                ShowChildModal(form);
            }
            return;
        }
        cls = GetBillClass(code);
        OpenObjectForm(cls, action);
    } catch (const std::exception& e) {
        showError(QStringLiteral("打开“%1”出错！").arg(action->text()), errorText(e));
    }
}

bool TvqMainForm::RunActionByName(const QString& code, const QString& caption)
{
    const QString wanted = code.trimmed();
    TAction* found = nullptr;
    for (TActionList* list : m_menuLists) {
        for (TAction* a : list->actions())
            if (menuObjectCode(a).compare(wanted, Qt::CaseInsensitive) == 0) {
                found = a;
                break;
            }
        if (found) break;
    }
    if (!found)
        for (TAction* a : m_actions->actions())
            if (a->objectName().compare(wanted, Qt::CaseInsensitive) == 0) found = a;
    if (found && found->isEnabled() && found->isVisible()) {
        if (!RunReportTemplate(found, caption)) found->Execute();
        return true;
    }
    const int objectNo = found ? menuObjectNo(found) : m_dm.GetObjectNoOfBillKind(wanted);
    if (objectNo > 0 && QString(u',' + m_dm.StoppedObjects + u',').contains(QStringLiteral(",'%1',").arg(objectNo)))
        ShowMessage(QStringLiteral("该对象已停用！"));
    else if (objectNo > 0 && !ObjectAllowed(objectNo, wanted))
        ShowUnPermissionDlg(QString::number(objectNo), 1127, this); // the rights views take object numbers
    else
        ShowMessage(GetPhrase(1126));
    return false;
}

bool TvqMainForm::RunReportTemplate(TAction* action, const QString& caption)
{
    // A report's template is asked for by the report's code and the template's
    // name; the report's own name (or none) runs the report's action.
    const QString name = caption.trimmed();
    const int objectNo = menuObjectNo(action);
    if (name.isEmpty() || name == action->text().trimmed()) return false;
    const auto node = std::find_if(m_menu.Tree.begin(), m_menu.Tree.end(),
                                   [objectNo](const TMenuNode& n) { return n.ObjectNo() == objectNo && objectNo != 0; });
    if (node == m_menu.Tree.end() || node->ObjectTypeNo != 2) return false;
    TReportTemplates templates;
    templates.Load(m_dm.DBConn, m_dm.LoginInfo.HandlerNo);
    for (const TMenuEntry& entry : templates.WithTemplates({TMenuEntry{objectNo, menuObjectCode(action), action->text(), 2}}))
        if (entry.ObjectTypeNo == 5 && entry.Caption == name) {
            RunMenuEntry(*this, &m_menu,
                         {[this](int no) -> QAction* { return ObjectAction(no); },
                          [this](const QMetaObject* cls, TAction* a, const QString& p) { return OpenObjectForm(cls, a, p); }},
                         entry);
            return true;
        }
    return false;
}

TvqRootForm* TvqMainForm::OpenObjectByCode(const QString& code)
{
    const QString wanted = code.trimmed();
    if (TActionList* all = FindActionList(QStringLiteral("0")))
        for (TAction* a : all->actions())
            if (menuObjectCode(a).compare(wanted, Qt::CaseInsensitive) == 0) {
                // Hidden or not: the server's check decides, not the menu.
                if (!CanOpenObject(menuObjectCode(a))) return nullptr;
                CurrentAction = a;
                ObjectNo = menuObjectNo(a);
                try {
                    return OpenObjectForm(GetBillClass(menuObjectCode(a)), a);
                } catch (const std::exception& e) {
                    showError(QStringLiteral("打开“%1”出错！").arg(a->text()), errorText(e));
                    return nullptr;
                }
            }
    showError(QStringLiteral("打开对象出错！"), billClassNotFound(wanted));
    return nullptr;
}

TvqRootForm* TvqMainForm::OpenObjectForm(const QMetaObject* formClass, TAction* action, const QString& parameter)
{
    if (!formClass || m_opening) return nullptr;
    const int objectNo = action ? menuObjectNo(action) : 0;
    const QString code = action ? menuObjectCode(action) : QString();
    if (action && !isFixedPage(formClass) && !CanOpenObject(code)) return nullptr;
    // An open form of the class for the same object comes to the front.
    for (TvqRootForm* open : OpenForms())
        if (open->metaObject() == formClass && (!action || open->ObjectNo == objectNo) && open->CustomObjectNo == parameter) {
            ActivateForm(open);
            return open;
        }
    if (action && objectNo > 0 && !ObjectAllowed(objectNo, code)) {
        ShowMessage(QStringLiteral("您没有打开“%1”的权限，请联系管理员分配权限！").arg(action->text()));
        return nullptr;
    }
    m_opening = true;
    m_tree->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<QObject> made;
    TvqRootForm* form = nullptr;
    try {
        made.reset(formClass->newInstance(Q_ARG(QWidget*, nullptr)));
        form = qobject_cast<TvqRootForm*>(made.get());
        if (!form) throw Exception(QStringLiteral("%1不是可以打开的窗体。").arg(QString::fromLatin1(formClass->className())));
        form->setDataModule(&m_dm);
        form->Permission = m_dm.Permission;
        if (action) {
            form->ObjectNo = objectNo;
            form->setCaption(action->text());
        }
        form->HandOverToRule(m_dm.LoginInfo.HandlerNo);
        form->SetPope();
        form->setParent(m_panForm);
        form->setWindowFlags(Qt::Widget);
        if (!parameter.isEmpty()) form->SetCustomObjectNo(parameter);
        m_formStack->addWidget(form);
        form->Initialize();
        if (!isFixedPage(formClass)) writeOpenLog(*form);
        made.release();
    } catch (const std::exception& e) {
        made.reset(); // a form that failed leaves no tab behind
        form = nullptr;
        showError(QStringLiteral("打开窗体出错！"), errorText(e));
    }
    QApplication::restoreOverrideCursor();
    m_tree->setEnabled(true);
    m_opening = false;
    if (!form) return nullptr;
    connect(form, &QObject::destroyed, this, [this] {
        if (!m_closing) QTimer::singleShot(0, this, [this] { syncFormTabs(); });
    });
    m_openObjects.append({code.isEmpty() ? QStringLiteral("0") : code, form});
    AttachChildForm(form);
    return form;
}

void TvqMainForm::writeOpenLog(TvqRootForm& form)
{
    TOperationLogByDB log(&m_dm.DBConn);
    log.SetBlKindNo(form.ObjectNo > 0 ? Variant(m_dm.GetBillKindOfObject(form.ObjectNo)) : Variant(form.Caption()));
    log.SetBlNo(Variant(QStringLiteral(" ")));
    log.SetOperation(GetPhrase(6049));
    log.SetNote(GetPhrase(1080));
    try {
        log.Write();
    } catch (const Exception&) {
        // The form is open and usable; the log's failure is the log's own message
        // at the next save, which cannot go on without it.
    }
}

void TvqMainForm::AttachChildForm(TvqRootForm* form)
{
    if (!form) return;
    auto* standard = qobject_cast<TvqStandardForm*>(form);
    if (standard && standard->HasObjectNo()) {
        standard->HostToolBar = m_toolBar;
        standard->LoadOperateBar();
    }
    CurrentForm = form;
    m_zOrder.removeAll(QPointer<TvqRootForm>(form));
    m_zOrder.append(form);
    // A form without object copies its buttons from the shared bar, which must
    // hold them before the form is first shown: its show hides a bar still
    // empty. The fixed pages (the system page, the desktop) keep theirs hidden.
    BindToolBar(form);
    const bool copiesBar = standard && (!standard->HasObjectNo() || standard->ObjectNo == 0);
    const auto loadBar = [&] {
        standard->HostToolBar = m_toolBar;
        standard->LoadOperateBar();
    };
    if (copiesBar && IsClosableForm(form)) loadBar();
    m_formStack->setCurrentWidget(form);
    form->show();
    if (copiesBar && !IsClosableForm(form)) loadBar();
    followInformationBar();
    refreshFormTabs();
}

void TvqMainForm::followInformationBar()
{
    // The notices of the active form: general ones for a form without object,
    // those of its object's type otherwise; none on the help centre's page.
    if (!m_info) return;
    TvqRootForm* form = CurrentForm;
    if (form && form == m_helpForm) {
        m_infoPanel->hide();
        return;
    }
    try {
        if (!form || form->ObjectNo <= 0) {
            m_info->SetReceivers({QStringLiteral("1")}, {QString()});
            return;
        }
        const int type = m_dm.GetObjectTypeNo(form->ObjectNo);
        if (type > 0) m_info->SetReceivers({QStringLiteral("2")}, {QString::number(type)});
        else m_info->SetReceivers({}, {});
    } catch (const std::exception& e) {
        showError(QStringLiteral("读取提示信息出错！"), errorText(e));
    }
}

void TvqMainForm::BindToolBar(QWidget* form)
{
    // The shared bar stands for the current form's actions; the form's own
    // operation bar is what the operator sees, so the bar itself stays hidden
    // unless a binding shows it.
    m_toolBar->clear();
    m_boundForm = form;
    for (const SharedButtonEntry& b : SharedButtons) {
        if (b.separator()) {
            m_toolBar->addSeparator()->setObjectName(QString::fromLatin1(b.button));
            continue;
        }
        QAction* a = nullptr;
        if (qstrcmp(b.action, "actClose") == 0)
            a = m_actions->findAction(QStringLiteral("actClose"));
        else if (form && *b.action)
            a = formAction(form, QString::fromLatin1(b.action));
        if (!a) continue;
        m_toolBar->addAction(a);
        if (QWidget* w = m_toolBar->widgetForAction(a)) w->setObjectName(QString::fromLatin1(b.button));
    }
    InitToolButtons();
    TidyToolBarSeparators();
    m_objectBar->hide();
}

void TvqMainForm::InitToolButtons()
{
    const bool report = IsFormOfClass(m_boundForm, QStringLiteral("TvqReportFormExtend"));
    for (const SharedButtonImage& i : SharedButtonImages) {
        QToolButton* b = SharedButton(QString::fromLatin1(i.button));
        if (!b || b->property("BoundImage").isValid()) continue;
        m_toolImages.ApplyTo(*b, report && i.reportImage >= 0 ? i.reportImage : i.image, true);
    }
}

void TvqMainForm::TidyToolBarSeparators()
{
    bool buttonSeen = false;
    for (QAction* a : m_toolBar->actions()) {
        if (a->isSeparator()) {
            a->setVisible(buttonSeen);
            buttonSeen = false;
        } else if (a->isVisible()) {
            buttonSeen = true;
        }
    }
}

QToolButton* TvqMainForm::SharedButton(const QString& name) const
{
    for (QAction* a : m_toolBar->actions())
        if (auto* b = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(a)))
            if (b->objectName() == name) return b;
    return nullptr;
}

QAction* TvqMainForm::SharedSeparator(const QString& name) const
{
    for (QAction* a : m_toolBar->actions())
        if (a->isSeparator() && a->objectName() == name) return a;
    return nullptr;
}

QAction* TvqMainForm::SharedBarActionAfter(const QString& button) const
{
    bool after = false;
    for (const SharedButtonEntry& b : SharedButtons) {
        const QString name = QString::fromLatin1(b.button);
        if (!after) {
            after = name == button;
            continue;
        }
        if (b.separator()) {
            if (QAction* s = SharedSeparator(name)) return s;
        } else if (QToolButton* shared = SharedButton(name)) {
            for (QAction* a : m_toolBar->actions())
                if (m_toolBar->widgetForAction(a) == shared) return a;
        }
    }
    // A name the bar does not know goes before "退出".
    if (!after)
        if (QToolButton* close = SharedButton(QStringLiteral("tbClose")))
            for (QAction* a : m_toolBar->actions())
                if (m_toolBar->widgetForAction(a) == close) return a;
    return nullptr;
}

QAction* TvqMainForm::FormAction(QWidget* form, const QString& name) { return form ? formAction(form, name) : nullptr; }

QList<TvqRootForm*> TvqMainForm::OpenForms() const
{
    QList<TvqRootForm*> out;
    for (const auto& [key, form] : m_openObjects)
        if (form) out << form.data();
    return out;
}

bool TvqMainForm::IsClosableForm(QWidget* form) const
{
    return form && !qobject_cast<TPlaneMenuFormBase*>(form) && !qobject_cast<TVQMyDesktopForm*>(form);
}

void TvqMainForm::ActivateForm(QWidget* form)
{
    if (auto* root = qobject_cast<TvqRootForm*>(form)) AttachChildForm(root);
}

void TvqMainForm::actCloseExecute()
{
    TvqRootForm* current = CurrentForm;
    bool others = false;
    for (TvqRootForm* f : OpenForms())
        if (IsClosableForm(f)) others = true;
    if (!current || !others) {
        if (!others) close(); // no module form open: Esc leaves the program (after asking)
        return;
    }
    if (!IsClosableForm(current)) return;
    if (!current->close()) return;
    if (!current->isVisible()) current->deleteLater(); // a module form is freed when it closes
}

void TvqMainForm::syncFormTabs()
{
    m_openObjects.removeIf([](const auto& e) { return e.second.isNull(); });
    m_zOrder.removeIf([](const QPointer<TvqRootForm>& f) { return f.isNull(); });
    if (!CurrentForm && !m_zOrder.isEmpty()) {
        AttachChildForm(m_zOrder.last());
        return;
    }
    if (!CurrentForm) BindToolBar(nullptr);
    refreshFormTabs();
}

TObjectPanel* TvqMainForm::TabOfForm(QWidget* form) const
{
    for (TObjectPanel* t : Tabs())
        if (t->Form() == form) return t;
    return nullptr;
}

QList<TObjectPanel*> TvqMainForm::Tabs() const
{
    return m_tabStrip->findChildren<TObjectPanel*>(Qt::FindDirectChildrenOnly);
}

TObjectPanel* TvqMainForm::newTab(TvqRootForm* form, const QString& caption)
{
    auto* tab = new TObjectPanel(m_tabStrip, form, caption);
    tab->TabObjectNo = form ? form->ObjectNo : 0;
    tab->SetCurrent(form && form == CurrentForm);
    connect(tab, &TObjectPanel::clicked, this, [this](TObjectPanel* t) { ObjectTabClick(t); });
    connect(tab, &TObjectPanel::contextMenu, this, [this](TObjectPanel* t, const QPoint& at) {
        QPointer<QWidget> form = t->Form();
        const bool fixed = t->IsFixed;
        if (!IsClosableForm(form) && !fixed) return;
        QMenu popup(this);
        popup.setObjectName(QStringLiteral("VQ_1_PopupMenuObjectTab"));
        QAction* close = IsClosableForm(form) ? popup.addAction(QStringLiteral("退出")) : nullptr;
        // The fixed objects are set and ordered from a fixed tab only.
        if (fixed)
            for (const char* name : {"Act_VQ_SetFixShowObject", "Act_VQ_SortFixObject"}) popup.addAction(m_actions->findAction(QString::fromLatin1(name)));
        QAction* chosen = popup.exec(at);
        if (chosen && chosen == close && form) {
            ActivateForm(form);
            actCloseExecute();
        }
    });
    tab->show();
    return tab;
}

void TvqMainForm::refreshFormTabs()
{
    // A tab's own click may land here (a fixed tab opening its object): the
    // old tabs leave the strip now and are freed once their events are done.
    for (TObjectPanel* t : Tabs()) {
        t->hide();
        t->setParent(nullptr);
        t->deleteLater();
    }
    // The fixed tabs first, in their order, each with its object's form when open.
    QSet<TvqRootForm*> fixedForms;
    for (int i = 0; i < FixedShowObjects.size(); ++i) {
        const int objectNo = FixedShowObjects[i].toInt();
        TvqRootForm* form = nullptr;
        for (const auto& entry : m_openObjects)
            if (entry.second && entry.second->ObjectNo == objectNo && !fixedForms.contains(entry.second)) {
                form = entry.second;
                break;
            }
        if (form) fixedForms.insert(form);
        TObjectPanel* tab = newTab(form, form ? form->Caption() : m_dm.GetBillKindName(m_dm.GetBillKindOfObject(objectNo)));
        tab->TabObjectNo = objectNo;
        tab->IsFixed = true;
        tab->FixedOrder = i;
    }
    for (const auto& entry : m_openObjects)
        if (entry.second && !fixedForms.contains(entry.second)) newTab(entry.second, entry.second->Caption());
    layoutTabRows();
}

void TvqMainForm::ObjectTabClick(TObjectPanel* tab)
{
    if (tab->Form()) {
        ActivateForm(tab->Form());
        return;
    }
    // A fixed tab without its form opens its object as the menu would.
    const QString code = m_dm.GetBillKindOfObject(tab->TabObjectNo);
    const TBillClassEntry* entry = code.isEmpty() ? nullptr : FindBillClassEntry(code);
    if (!entry) return;
    TAction* action = nullptr;
    for (TActionList* list : m_menuLists)
        for (TAction* a : list->actions())
            if (!action && menuObjectCode(a).compare(code, Qt::CaseInsensitive) == 0) action = a;
    ObjectNo = tab->TabObjectNo;
    OpenObjectForm(entry->formClass, action);
}

void TvqMainForm::LoadFixedShowObjects()
{
    const QString product = QString(m_dm.ProductNoList).remove(u'\'').trimmed();
    auto text = bills::openRows(m_dm.DBConn, QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = :No"),
                                {{QStringLiteral("No"), Variant(QStringLiteral("SHOWOBJECT_") + product)}});
    ProductShowObjects.clear();
    if (!text->IsEmpty())
        for (const QString& no : text->Fields(0).AsString().split(u',', Qt::SkipEmptyParts))
            if (QString(u',' + m_dm.EnabledObjects + u',').contains(QStringLiteral(",'%1',").arg(no.trimmed())))
                ProductShowObjects << no.trimmed();
    FixedShowObjects.clear();
    for (const QString& no : TVQMain_ObjectSetForm::StoredShownObjects(m_dm))
        if (ProductShowObjects.contains(no)) FixedShowObjects << no;
    if (FixedShowObjects.isEmpty()) FixedShowObjects = ProductShowObjects;
}

void TvqMainForm::VQ_1_DefaultOpenTimerTimer()
{
    if (CurrentForm || FixedShowObjects.isEmpty()) return;
    if (m_dm.LoginInfo.LoginID != SuperUser && m_desktop) return;
    for (TObjectPanel* t : Tabs())
        if (t->IsFixed && t->FixedOrder == 0) {
            ObjectTabClick(t);
            return;
        }
}

void TvqMainForm::ReloadFixedShowObjects()
{
    LoadFixedShowObjects();
    refreshFormTabs();
    VQ_1_DefaultOpenTimer.start();
}

void TvqMainForm::Act_VQ_SetFixShowObjectExecute()
{
    QStringList names, shownNos, shownNames;
    for (const QString& no : ProductShowObjects) names << m_dm.GetBillKindName(m_dm.GetBillKindOfObject(no.toInt()));
    for (TObjectPanel* t : Tabs())
        if (t->IsFixed) {
            shownNos << QString::number(t->TabObjectNo);
            shownNames << t->Label()->text().trimmed();
        }
    TVQMain_ObjectSetForm dialog(this);
    dialog.setDataModule(&m_dm);
    dialog.Prepare(ProductShowObjects.join(u','), names.join(u','), shownNos.join(u','), shownNames.join(u','));
    if (dialog.ShowModal() != mrOk) return;
    const QStringList before = FixedShowObjects;
    LoadFixedShowObjects();
    // The forms of objects no longer fixed close.
    for (const QString& no : before)
        if (!FixedShowObjects.contains(no))
            for (TvqRootForm* f : OpenForms())
                if (f->ObjectNo == no.toInt() && IsClosableForm(f) && f->close()) f->deleteLater();
    ReloadFixedShowObjects();
}

void TvqMainForm::Act_VQ_SortFixObjectExecute()
{
    QStringList captions, keys;
    for (TObjectPanel* t : Tabs())
        if (t->IsFixed) {
            captions << t->Label()->text().trimmed();
            keys << QString::number(t->TabObjectNo);
        }
    TVQTaxiDialog dialog(GetPhrase(1098), 260, this);
    dialog.setDataModule(&m_dm);
    dialog.SetItems(captions, keys);
    if (dialog.ShowModal() != mrOk) return;
    TVQMain_ObjectSetForm::StoreShownObjects(m_dm, dialog.Keys());
    ReloadFixedShowObjects();
}

void TvqMainForm::layoutTabRows()
{
    QWidget* navigation = m_tabStrip->parentWidget();
    const int width = std::max(navigation->width(), 100);
    int x = 1, row = 1, currentRow = 1;
    for (TObjectPanel* t : Tabs()) {
        if (x > 1 && x + t->width() > width) {
            ++row;
            x = 1;
        }
        t->move(x, (row - 1) * TabRowHeight);
        t->TabRow = row;
        if (t->Form() == CurrentForm) currentRow = row;
        x += t->width() + 1;
    }
    m_tabRowCount = row;
    m_tabStrip->resize(width, row * TabRowHeight);
    m_tabBottom->setFixedHeight(row == 1 ? TabRowHeight + 1 : 2 * TabRowHeight + 1);
    m_tabDownArrow->setVisible(row >= 3);
    // The current tab's row is the lower of the two rows in view.
    m_currentTabRow = std::max(1, currentRow - 1);
    m_tabStrip->move(0, -(m_currentTabRow - 1) * TabRowHeight);
}

// ---------------------------------------------------------------- show, keys, lock

void TvqMainForm::FormShow()
{
    TvqRootForm::FormShow();
    m_title->SetHelpEditMode(m_dm.HelpEditMode);
    if (!FirstShow()) return;
    LoadTimeOptions();
    // The summary levels a report may use at once (1 to 10; none set keeps 10).
    SetSummaryLevelMax(GetSysSwitchValue(QStringLiteral("报表汇总级次")));
    // Pending bill markers: the first run now, then every tenth minute.
    tmrRefreshTAF342.setInterval(60000);
    tmrRefreshTAF342.setProperty("Tag", 9);
    tmrRefreshTAF342Timer();
    // The system menu stands first among the tabs: the tree plane menu, or with
    // the switch "MainMenu" at "1" the plane menu that moves by itself.
    // With "2" the fixed show objects stand there instead.
    m_mainMenuStyle = GetSysSwitchDef(QStringLiteral("MainMenu")).trimmed();
    if (m_mainMenuStyle.isEmpty()) m_mainMenuStyle = QStringLiteral("0");
    if (m_mainMenuStyle == u"2") LoadFixedShowObjects();
    const bool ownPage = m_mainMenuStyle == u"1";
    if (auto* page = m_mainMenuStyle == u"2"
                         ? nullptr
                         : qobject_cast<TPlaneMenuFormBase*>(OpenObjectForm(
                               ownPage ? &TVQPlaneMenuForm::staticMetaObject : &TVQPlaneMenu_2Form::staticMetaObject, nullptr))) {
        m_planeMenu = page;
        page->ActionOf = [this](int objectNo) -> QAction* { return ObjectAction(objectNo); };
        page->OpenForm = [this](const QMetaObject* cls, TAction* a, const QString& p) { return OpenObjectForm(cls, a, p); };
        page->GuideAction = m_actions->findAction(QStringLiteral("ActShowBuildMnue"));
        page->ImplementationUnfinished = [this] { return ImplementationUnfinished(); };
        page->SetMenuData(m_menu);
        if (auto* own = qobject_cast<TVQPlaneMenuForm*>(page)) own->RegisterGuideAction(page->GuideAction);
        if (auto* tree = qobject_cast<TVQPlaneMenu_2Form*>(page)) {
        // The page asks for another system: the tree moves there and the page follows.
        tree->OnNodeChange = [this](const QString& no, const QString&) { ShowSystemInTree(no); };
        tree->BaseOnClick = [page](const QString& no, const QString&) { page->OpenBasePanel(no); };
        // The menu tree becomes the page's left column.
        tree->SetPanTreeMenu(findChild<QWidget*>(QStringLiteral("PanMenu")));
        }
        syncPlaneMenu();
    }
    if (m_mainMenuStyle == u"1") {
        for (const char* name : {"ActPinMenu", "ActUnPinMenu"}) m_actions->findAction(QString::fromLatin1(name))->setVisible(false);
    } else if (Settings::instance().value(PinMenuKey(), u"PinMenu", QString()).toString() == u"0") {
        SetMenuPinned(false);
    }
    if (FixedShowObjects.isEmpty()) openDesktop();
    if (m_mainMenuStyle == u"2") {
        refreshFormTabs();
        VQ_1_DefaultOpenTimer.start();
    }
    try {
        m_info = new TUIInformation(m_infoPanel, m_dm);
        followInformationBar();
    } catch (const std::exception& e) {
        showError(QStringLiteral("读取提示信息出错！"), errorText(e));
    }
    if (HelpCaptureRequested() && IsDemoAccountSet(m_dm.DBConn)) VQ_1_HelpTimer.start(500);
    if (AskWelcomeQuestion && m_dm.LoginInfo.LoginID == SuperUser)
        QTimer::singleShot(0, this, [this] { askWelcomeQuestion(); });
}

void TvqMainForm::ShowSystemInTree(const QString& no)
{
    m_currentSystem = no;
    QTreeWidgetItemIterator it(m_tree);
    for (; *it; ++it)
        if ((*it)->data(0, SystemRole).toString() == no) {
            for (QTreeWidgetItem* p = *it; p; p = p->parent()) p->setExpanded(true);
            m_tree->setCurrentItem(*it);
        }
    syncPlaneMenu();
}

void TvqMainForm::SetMenuPinned(bool pinned)
{
    if (TVQPlaneMenu_2Form* tree = TreePlaneMenuForm())
        tree->ShowTreeColumn(pinned);
    else if (auto* menu = findChild<QWidget*>(QStringLiteral("PanMenu")))
        menu->setVisible(pinned);
    if (m_mainMenuStyle == u"1") return;
    m_actions->findAction(QStringLiteral("ActPinMenu"))->setVisible(pinned);
    m_actions->findAction(QStringLiteral("ActUnPinMenu"))->setVisible(!pinned);
}

void TvqMainForm::ShowEditHelp() { ShowFormEditHelp(this); }

void TvqMainForm::ShowHelpList() { ShowFormHelpList(this); }

bool TvqMainForm::MenuPinned() const { return m_actions->findAction(QStringLiteral("ActPinMenu"))->isVisible(); }

void TvqMainForm::VQ_1_HelpTimerTimer()
{
    HelpCaptureList.clear();
    // The candidates: the tree's objects, and the main menu's functions but
    // those under "单据", "报表台面" and "基础".
    std::vector<THelpCaptureCandidate> candidates;
    QList<TAction*> leaves, functions;
    QTreeWidgetItemIterator it(m_tree);
    for (; *it; ++it) {
        if ((*it)->childCount() > 0) continue;
        auto* a = qobject_cast<TAction*>((*it)->data(0, ActionRole).value<QObject*>());
        if (!a || !a->isVisible() || leaves.contains(a)) continue;
        leaves << a;
        candidates.push_back({QString::number(menuObjectNo(a)), a->text()});
    }
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            if (a->menu()) {
                walk(a->menu());
                continue;
            }
            auto* function = qobject_cast<TAction*>(a);
            if (!function || function->objectName().isEmpty() || functions.contains(function)) continue;
            functions << function;
            candidates.push_back({function->objectName(), function->text()});
        }
    };
    for (QToolButton* b : m_menuBar->findChildren<QToolButton*>()) {
        if (!b->menu() || b->text() == u"单据" || b->text() == u"报表台面" || b->text() == u"基础") continue;
        b->adjustSize();
        b->setFixedHeight(std::max(0, m_menuBar->height() - 2));
        walk(b->menu());
    }
    const QString chosen = ChooseHelpCaptureObjects ? ChooseHelpCaptureObjects(GetSystemCodeList(), candidates)
                                                    : THelpCaptureObjectsDlg::Choose(this, GetSystemCodeList(), candidates);
    QSet<QString> keys;
    for (const QString& k : chosen.toUpper().split(u',', Qt::SkipEmptyParts)) keys.insert(k.trimmed());
    for (TAction* a : leaves)
        if (keys.contains(QString::number(menuObjectNo(a)))) HelpCaptureList << a;
    for (TAction* f : functions)
        if (keys.contains(f->objectName().toUpper()) && !HelpCaptureList.contains(f)) HelpCaptureList << f;
    HelpCaptureIndex = -1;
    m_captureBusy = false;
    resize(1024, 768);
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    VQ_1_HelpCloseTimer.start(200);
    VQ_1_HelpOpenTimer.start(5000);
}

void TvqMainForm::VQ_1_HelpOpenTimerTimer()
{
    if (HelpCaptureIndex + 1 >= HelpCaptureList.size()) {
        VQ_1_HelpOpenTimer.stop();
        return;
    }
    if (m_captureBusy) return;
    TAction* a = HelpCaptureList[++HelpCaptureIndex];
    if (!a) return;
    THelpCapture::PrepareHelpCapture(menuObjectNo(a), a->text());
    m_captureBusy = true;
    TvqRootForm* before = CurrentForm;
    a->trigger();
    m_captureForm = CurrentForm != before ? CurrentForm.data() : nullptr;
}

void TvqMainForm::VQ_1_HelpCloseTimerTimer()
{
    if (!m_captureBusy) {
        if (!VQ_1_HelpOpenTimer.isActive()) VQ_1_HelpCloseTimer.stop();
        return;
    }
    // An object that opened no form, or the plane menu, is simply forgotten.
    TvqRootForm* form = m_captureForm;
    if (!form || qobject_cast<TPlaneMenuFormBase*>(form)) {
        m_captureBusy = false;
        return;
    }
    const auto* capture = form->findChild<THelpCapture*>();
    if (capture && capture->Busy()) return;
    form->CloseQueryEnabled = false;
    try {
        if (form->close() && !form->isVisible()) form->deleteLater();
    } catch (const std::exception&) {
        // The pass goes on with the next object.
    }
    m_captureForm = nullptr;
    m_captureBusy = false;
}

void TvqMainForm::tmrRefreshTAF342Timer()
{
    const int tag = tmrRefreshTAF342.property("Tag").toInt() + 1;
    tmrRefreshTAF342.setProperty("Tag", tag);
    if (tag < 10) return;
    tmrRefreshTAF342.stop();
    try {
        RefreshTAF342Marks(m_dm.DBConn);
    } catch (const std::exception&) {
        // A mark that could not be caught up stays for the next run.
    }
    tmrRefreshTAF342.setProperty("Tag", 0);
    tmrRefreshTAF342.start();
}

void TvqMainForm::askWelcomeQuestion()
{
    try {
        if (!ImplementationUnfinished()) return;
        TWelcomeForm welcome(this);
        welcome.setDataModule(&m_dm);
        welcome.setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
        welcome.OnBuildGuide = [this] { ShowBuildMenu(); };
        if (welcome.ShouldAsk()) welcome.ShowModal();
    } catch (const std::exception& e) {
        showError(QStringLiteral("读取实施状态出错！"), errorText(e));
    }
}

void TvqMainForm::openDesktop()
{
    if (m_dm.LoginInfo.LoginID == SuperUser) return;
    auto* desktop = qobject_cast<TVQMyDesktopForm*>(OpenObjectForm(&TVQMyDesktopForm::staticMetaObject, nullptr));
    if (!desktop) return;
    desktop->ActionOf = [this](int objectNo) -> QAction* { return ObjectAction(objectNo); };
    try {
        desktop->InitDesktop(m_menu);
    } catch (const std::exception& e) {
        showError(QStringLiteral("打开“我的桌面”出错！"), errorText(e));
    }
    m_hasDesktop = desktop->HasDesktopObjects();
    if (!m_hasDesktop) {
        // Nothing to show him: the desktop goes, and the tab with it.
        delete desktop;
        syncFormTabs();
        return;
    }
    m_desktop = desktop;
}

TvqUnionForm* TvqMainForm::ShowBuildMenu()
{
    try {
        auto* page = qobject_cast<TvqUnionForm*>(OpenObjectForm(&TvqUnionForm::staticMetaObject, nullptr));
        if (!page || !page->SystemSql.isEmpty()) return page;
        const QString systems = TMenuData::SystemCondition(m_dm, QStringLiteral("SysNo"));
        page->SystemSql = QStringLiteral("SELECT SysNo AS ID, SysNo, SysName FROM TAF201 WHERE (ParentSysNo IS NULL OR "
                                         "ParentSysNo = '') AND StopUseState = 1 AND (%1) ORDER BY ListSn")
                              .arg(systems);
        page->SubSystemSql = QStringLiteral("SELECT SysNo AS ID, SysNo, SysName, ParentSysNo FROM TAF201 WHERE ParentSysNo "
                                            "IS NOT NULL AND ParentSysNo <> '' AND StopUseState = 1 AND (%1) ORDER BY ListSn")
                                 .arg(systems);
        page->ObjectSql = QStringLiteral("SELECT SysNo, ObjectNo, BlKindNo, ObjectName AS BlKindName, ListSn AS Sn FROM VAS030_01 "
                                         "WHERE StopUseState = 1 AND TAF201StopUseState = 1 AND (%1) ORDER BY ListSn")
                              .arg(systems);
        page->ColumnSetting = 4;
        page->IsUsable = [this](int objectNo) { return m_menu.IsUsable(objectNo); };
        page->ActionOf = [this](int objectNo) -> QAction* { return ObjectAction(objectNo); };
        page->LoadPage();
        return page;
    } catch (const std::exception& e) {
        showError(QStringLiteral("打开“实施向导”出错！"), errorText(e));
        return nullptr;
    }
}

TPictureMenuForm* TvqMainForm::ShowPictureMenu()
{
    try {
        auto* page = qobject_cast<TPictureMenuForm*>(OpenObjectForm(&TPictureMenuForm::staticMetaObject, nullptr));
        if (!page || page->Menu->HasNodes()) return page;
        page->Menu->IsUsable = [this](int objectNo) { return m_menu.IsUsable(objectNo); };
        // An object he may open opens; any other is refused as the menus refuse it.
        page->Menu->OnLinkBill = [this](int objectNo, const QString& code) {
            TAction* a = ObjectAction(objectNo);
            if (a && a->isEnabled() && menuObjectNo(a) == objectNo)
                a->Execute();
            else
                RunActionByName(code.isEmpty() ? QString::number(objectNo) : code, QString());
        };
        // Before an object menu shows, the entries whose action he may not run are unavailable.
        page->Menu->OnBeforeVisMenu = [this](QMenu* menu) {
            for (QAction* item : menu->actions()) {
                if (!item->objectName().startsWith(u"Object")) continue;
                const TAction* a = ObjectAction(item->objectName().mid(6).toInt());
                if (!a || !a->isEnabled() || !a->isVisible()) item->setEnabled(false);
            }
        };
        // A system button of the top page moves the menus to that system.
        page->Menu->OnLinkSystem = [this](const QString& no, const QString&) { ShowSystemInTree(no); };
        // A document button opens the documents of its kind.
        page->Menu->OnLinkDoc = [this](const QString&, const QString& kindNo) {
            if (const auto* show = TVQMethodRegist::GetMethod<void(QWidget*, const QString&)>(u"ShowDocumentsOfKind"))
                try {
                    (*show)(this, kindNo.trimmed());
                } catch (const std::exception& e) {
                    showError(QStringLiteral("打开文档出错！"), errorText(e));
                }
        };
        const QString product = QString(m_dm.ProductNoList).remove(u'\'').section(u',', 0, 0).trimmed();
        page->Prepare(TMenuData::SystemCondition(m_dm, QStringLiteral("SysNo")), product,
                      m_dm.MenuProductName.isEmpty() ? QStringLiteral("系统菜单") : m_dm.MenuProductName);
        return page;
    } catch (const std::exception& e) {
        showError(QStringLiteral("打开“图形菜单”出错！"), errorText(e));
        return nullptr;
    }
}

TVQPlaneMenu_2Form* TvqMainForm::TreePlaneMenuForm() const { return qobject_cast<TVQPlaneMenu_2Form*>(m_planeMenu); }

bool TvqMainForm::ImplementationUnfinished()
{
    TADODataSet open;
    open.SetConnection(&m_dm.DBConn);
    open.SetCommandText(QStringLiteral("SELECT COUNT(*) FROM VAS030_01 WHERE StopUseState = 1 AND TAF201StopUseState = 1 AND "
                                       "(%1) AND CONVERT(VARCHAR(20), ObjectNo) NOT IN (SELECT ProceedingNo FROM TAF339 WHERE "
                                       "ProceedingType = 4 AND IfComp = 1)")
                            .arg(TMenuData::SystemCondition(m_dm, QStringLiteral("SysNo"))));
    open.Open();
    return open.Fields(0).AsInteger() > 0;
}

void TvqMainForm::LoadTimeOptions()
{
    const QVariant minutes = Settings::instance().value(TimeOptionsKey, u"ProtectTime");
    bool ok = false;
    const double value = minutes.isValid() ? minutes.toDouble(&ok) : 0;
    Timer2.stop();
    Timer2.setInterval(ok && value > 0 ? int(std::lround(value * 60000)) : 0);
    if (Timer2.interval() > 0) Timer2.start();
    const QVariant refresh = Settings::instance().value(TimeOptionsKey, u"Refresh");
    const double refreshMinutes = refresh.isValid() ? refresh.toDouble(&ok) : 5;
    RefreshMilliseconds = refresh.isValid() && ok && refreshMinutes > 0 ? int(std::lround(refreshMinutes * 60000)) : 300000;
}

void TvqMainForm::ApplyFontSize()
{
    const int size = m_dm.FontSize;
    const auto apply = [size](QWidget* w) {
        QFont f = w->font();
        f.setPointSize(size);
        w->setFont(f);
    };
    apply(this);
    for (TvqRootForm* f : OpenForms()) apply(f);
    for (TvqRootForm* f : TvqRootForm::ShownForms()) apply(f);
}

void TvqMainForm::LockNow()
{
    if (!m_protect) m_protect = new TProtectForm(m_dm, this);
    if (m_protect->isVisible()) return;
    m_protect->cbxPassword->clear();
    m_protect->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    m_protect->ShowModal();
    if (Timer2.interval() > 0) Timer2.start();
}

void TvqMainForm::changeEvent(QEvent* event)
{
    TvqRootForm::changeEvent(event);
    // The caption's window buttons follow every change of the window's state.
    if (event->type() == QEvent::WindowStateChange && m_title) m_title->UpdateButtons();
}

bool TvqMainForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (Timer2.interval() > 0 && !(m_protect && m_protect->isVisible())) Timer2.start();
        if (watched->isWidgetType() && runFormShortCut(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
        if (Timer2.interval() > 0 && !(m_protect && m_protect->isVisible())) Timer2.start();
        if (event->type() == QEvent::MouseMove && watched == m_helpMenu) closeHelpMenuLeft(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::Resize:
        if (watched == m_tabStrip->parentWidget()) layoutTabRows();
        break;
    case QEvent::Enter:
        if (watched == m_commonButton && !m_commonMenu->isVisible()) popupCommonMenuOver();
        if (watched == LabelHelp && !m_helpMenu->isVisible()) m_helpMenu->popup(LabelHelp->mapToGlobal(QPoint(0, LabelHelp->height())));
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == m_tree->viewport()) {
            m_treeDoubleClick = true;
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == m_tree->viewport() && m_treeDoubleClick) {
            m_treeDoubleClick = false;
            return true;
        }
        if (watched == LabelHelp && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            LabelHelpClick();
            return true;
        }
        break;
    default: break;
    }
    return TvqRootForm::eventFilter(watched, event);
}

bool TvqMainForm::runFormShortCut(QWidget* target, QKeyEvent* event)
{
    // Inside the current form its own short cuts fire; elsewhere in the
    // window (the tree, the bars) a bare key still reaches the current form's
    // action bound to it. Keys with Ctrl, Shift or Alt do not take this path.
    if (!CurrentForm || event->modifiers() & ~Qt::KeypadModifier || target != QApplication::focusWidget() ||
        !isAncestorOf(target) || CurrentForm->isAncestorOf(target) || target->window() != this)
        return false;
    const QKeySequence pressed(event->key());
    for (TAction* action : CurrentForm->findChildren<TAction*>())
        if (action->shortcut() == pressed && action->isEnabled() && action->isVisible()) {
            action->Execute();
            return true;
        }
    return false;
}

void TvqMainForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        actCloseExecute();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        ShowHelpForObject();
        return;
    }
    TvqRootForm::keyPressEvent(event);
}

bool TvqMainForm::ShowHelpCenter(int kind, const QString& code, const QString& name)
{
    const QMetaObject* help = HelpCenterClass();
    if (!help) return false;
    if (!m_helpForm) m_helpForm = OpenObjectForm(help, nullptr);
    else ActivateForm(m_helpForm);
    if (!m_helpForm) return false;
    QMetaObject::invokeMethod(m_helpForm.data(), "ShowTopic", Q_ARG(int, kind), Q_ARG(QString, code), Q_ARG(QString, name));
    return true;
}

bool TvqMainForm::OpenPlaneMenu(const QString& sysNo, const QString& sysName)
{
    if (!m_planeMenu) return false;
    const QString no = sysNo.trimmed().isEmpty() ? m_planeMenu->SystemByName(sysName.trimmed()) : sysNo.trimmed();
    if (no.isEmpty() || m_planeMenu->SystemName(no).isEmpty()) return false;
    ActivateForm(m_planeMenu);
    // The tree plane menu moves with the menu tree; the plane menu moves alone.
    if (auto* tree = qobject_cast<TVQPlaneMenu_2Form*>(m_planeMenu); tree && tree->OnNodeChange)
        tree->OnNodeChange(no, m_planeMenu->SystemName(no));
    else
        m_planeMenu->FollowTree(no);
    return true;
}

void TvqMainForm::ShowHelpForObject()
{
    if (CurrentForm && CurrentForm->ObjectNo > 0)
        CurrentForm->ShowFieldHelp();
    else if (!HelpCenterClass())
        ShowFieldHelp();
    else
        LabelHelpClick();
}

void TvqMainForm::closeHelpMenuLeft(const QPoint& pointer)
{
    // The menu that pointing at "帮助中心" opened holds the pointer while it is
    // open, and a click elsewhere would only close it: the pointer moving on to
    // the tab strip's close button, next to the label, closes it first, so the
    // click reaches the button.
    if (!m_helpMenu->isVisible() || m_helpMenu->geometry().contains(pointer)) return;
    if (QRect(LabelHelp->mapToGlobal(QPoint(0, 0)), LabelHelp->size()).contains(pointer)) return;
    m_helpMenu->close();
}

void TvqMainForm::LabelHelpClick()
{
    TvqRootForm* previous = CurrentForm;
    if (previous && previous == m_helpForm) return;
    int kind = htkHome;
    QString code;
    QString name;
    const auto nameOf = [this](const QString& sql, const Variant& key) {
        try {
            auto rows = bills::openRows(m_dm.DBConn, sql, {{QStringLiteral("Key"), key}});
            return rows->IsEmpty() ? QString() : rows->Fields(0).AsString();
        } catch (const Exception&) {
            return QString(); // the centre opens on its home page
        }
    };
    if (previous && previous->ObjectNo > 0) {
        kind = htkObject;
        code = QString::number(previous->ObjectNo);
        name = nameOf(QStringLiteral("SELECT ObjectName FROM VAS030_04 WHERE ObjectNo = :Key"), Variant(previous->ObjectNo));
    } else if (auto* plane = qobject_cast<TPlaneMenuFormBase*>(previous);
               plane && !plane->CurrNavSysNo().isEmpty() && plane->CurrNavSysNo() != QLatin1String("0")) {
        kind = htkSystem;
        code = plane->CurrNavSysNo();
        name = nameOf(QStringLiteral("SELECT SysName FROM TAF201 WHERE SysNo = :Key"), Variant(code));
    }
    ShowHelpCenter(kind, code, name);
}

// ---------------------------------------------------------------- closing

void TvqMainForm::TimerTiminateTimer()
{
    const long long host = loginGlobals().HostWindowHandle;
    if (host <= 0 || HostWindowExists(host)) return;
    // The host is gone: the client goes with it, as a close sent to it would.
    TimerTiminate.stop();
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

void TvqMainForm::FormCloseQuery(bool& canClose)
{
    // Inside a host the host decides: the window closes at once.
    if (loginGlobals().HostWindowHandle > 0) {
        canClose = true;
        CloseConfirmed = true;
        return;
    }
    for (TvqRootForm* f : OpenForms()) {
        auto* input = qobject_cast<TvqBaseInputForm*>(f);
        TAction* post = input ? input->Action(QStringLiteral("actPost")) : nullptr;
        if (post && post->isEnabled() && post->isVisible()) {
            ActivateForm(f);
            MessageBox(f, QString(GetPhrase(1006)).replace(QStringLiteral("%s"), f->Caption()), GetPhrase(1007),
                       MB_OK | MB_ICONINFORMATION);
            canClose = false;
            CloseConfirmed = false;
            return;
        }
    }
    if (ConfirmClose)
        canClose = MessageBox(this, GetPhrase(1008), GetPhrase(1007), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    CloseConfirmed = canClose;
}

void TvqMainForm::FormClose(TCloseAction& action)
{
    m_closing = true;
    saveMenuMode();
    if (SavePinOnClose && m_mainMenuStyle == u"0")
        Settings::instance().setValue(PinMenuKey(), u"PinMenu", MenuPinned() ? QStringLiteral("1") : QStringLiteral("0"));
    const bool hosted = loginGlobals().HostWindowHandle > 0;
    for (TvqRootForm* f : OpenForms()) {
        if (hosted) f->CloseQueryEnabled = false; // nothing asks inside a host
        f->close();
        delete f; // every module form goes with the window
    }
    m_openObjects.clear();
    m_zOrder.clear();
    m_planeMenu = nullptr;
    m_desktop = nullptr;
    ObjectNo = 0;
    TvqRootForm::FormClose(action);
    removeSession();
}

void TvqMainForm::saveMenuMode()
{
    static const char* const names[] = {"mmShowAll", "mmShowEnabled", "mmShowType", "ShowList"};
    const QString handler = sql::quotedLiteral(m_dm.LoginInfo.HandlerNo);
    const QString name = sql::quotedLiteral(QString::fromLatin1(names[MenuMode]));
    try {
        TADOCommand command;
        command.SetConnection(&m_dm.DBConn);
        command.SetCommandText(QStringLiteral("IF NOT EXISTS (SELECT * FROM TAS068 WHERE HandlerNo = %1 AND IndividuationType = 17) "
                                              "INSERT INTO TAS068 (HandlerNo, IndividuationType, IndividuationText) VALUES (%1, 17, %2) "
                                              "ELSE UPDATE TAS068 SET IndividuationText = %2 WHERE HandlerNo = %1 AND "
                                              "IndividuationType = 17")
                                   .arg(handler, name));
        command.Execute();
    } catch (const std::exception&) {
        // The mode of the next start falls back to the system menu.
    }
}

void TvqMainForm::switchProduct(bool fillScreen)
{
    bool switched = false;
    try {
        TSetVersionDlg dialog(m_dm, fillScreen ? nullptr : this);
        if (fillScreen) {
            dialog.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
            dialog.BitBtn1->hide();
            dialog.Panel4->setVisible(!(dialog.datasetTAS081.Bof() && dialog.datasetTAS081.Eof()));
            dialog.showMaximized();
            dialog.BtnactSetMenuClick();
            dialog.close();
        } else {
            dialog.ShowModal();
        }
        switched = dialog.SwitchDone;
        m_dm.InitAfterLogin();
    } catch (const std::exception& e) {
        showError(QStringLiteral("切换产品出错！"), errorText(e));
        return;
    }
    if (!switched) return;
    TLoginHintDlg hint(this);
    hint.setDataModule(&m_dm);
    hint.CheckBoxNext->hide();
    hint.LabelNext->hide();
    if (hint.ShowHint(QStringLiteral("配置"), QStringLiteral("是否进行配置？"), QString()) == mrOk) {
        if (TAction* config = m_actions->findAction(QStringLiteral("ActFuntionCfg"))) config->trigger();
    } else {
        restart();
    }
}

void TvqMainForm::ApplicationEvents1Exception(const std::exception& error)
{
    if (dynamic_cast<const ENetError*>(&error) != nullptr) {
        // The data server is gone: nothing can be saved or logged out any more.
        m_dm.DBConn.Close();
        MessageBox(this, GetPhrase(1014), GetPhrase(1015), MB_OK | MB_ICONQUESTION);
        ConfirmClose = false;
        close();
        if (Terminate) Terminate(1);
        return;
    }
    const QString text = QString::fromUtf8(error.what());
    if (dynamic_cast<const EConvertError*>(&error) != nullptr || text.contains(QLatin1String("valid float"))
        || text.contains(QLatin1String("not a valid"))) {
        MessageBox(this, GetPhrase(1016), GetPhrase(7008), MB_OK | MB_ICONQUESTION);
        return;
    }
    qWarning("%s", error.what());
}

void TvqMainForm::removeSession()
{
    if (m_sessionRemoved || !m_dm.DBConn.Connected()) return;
    m_sessionRemoved = true;
    try {
        TADOStoredProc proc;
        proc.SetConnection(&m_dm.DBConn);
        proc.SetProcedureName(QStringLiteral("RAS069_1;1"));
        TParameters& p = proc.Parameters();
        p.Refresh();
        p.ParamByName(QStringLiteral("@ApplicationMark")).SetValue(loginGlobals().ApplicationMark);
        p.ParamByName(QStringLiteral("@HandlerNo")).SetValue(QString());
        p.ParamByName(QStringLiteral("@PrdNo")).SetValue(QString());
        proc.ExecProc();
    } catch (const Exception&) {
        // The session stays listed; the next login of the operator offers to clear it.
    }
}

void TvqMainForm::restart()
{
    ConfirmClose = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    close();
    QApplication::restoreOverrideCursor();
    if (CloseConfirmed) {
        RestartRequested = true;
        if (OnRestart) OnRestart();
    }
    ConfirmClose = true;
}

void TvqMainForm::examineLogin()
{
    const TLoginInfo& info = m_dm.LoginInfo;
    const auto line = [this](int phrase, const QString& value) -> QString {
        return QStringLiteral("   ") + GetPhrase(phrase) + QStringLiteral("：") + value;
    };
    MessageBox(this,
               QStringList{line(1029, info.HandlerNm), line(1030, info.LoginTime.toQDateTime().toString(QStringLiteral("HH:mm:ss"))),
                           line(1031, info.ServerName), line(1032, info.SuiteName)}
                   .join(QStringLiteral("\n\r")),
               GetPhrase(2008), MB_OK | MB_ICONINFORMATION);
}

void TvqMainForm::changePassword()
{
    TvqPasswordDialog dialog(m_dm, this);
    dialog.ShowModal();
}

void TvqMainForm::showError(const QString& what, const QString& cause)
{
    MessageBox(this, what + u'\n' + cause, QStringLiteral("错误"), MB_OK | MB_ICONERROR);
}

} // namespace orvia

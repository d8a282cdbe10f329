/*
 * Extends the framework's main window with this program's own actions, form opening, toolbar
 * binding and help. The constructor adds the actions and starts the timer for the start page; the
 * first FormShow creates a loader over the data module. Tabs and modal forms wait for that loader
 * before they open, because both sides use the same data module. Actions name their forms by
 * registry code and look the class up when they run, so the forms' own headers are mostly not
 * needed here. When a form comes to the front, BindToolBar decides whether the toolbar serves it
 * or a form inside it.
 */
#include "app/mainwindow/TMainForm.h"
#include "app/mainwindow/TVQSoundSetForm.h"

#include "app/desktop/TVQPlaneMenu_2Form.h"
#include "app/mainwindow/TFOptionForm.h"
#include "app/mainwindow/ToolBarBindings.h"
#include "modules/system/rights/TTAQ001_PopeForm.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/forms/HelpCenterRoutines.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/dialogs/FindSysLockForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"
#include "platform/ui/Action.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <chrono>
#include <thread>

namespace orvia {

namespace {

QString u8(const char* text) { return QString::fromUtf8(text); }

QString failureText(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

TMainForm::TMainForm(TDM& dm, QWidget* parent) : TvqMainForm(dm, parent)
{
    addProgramActions();
    // The two seconds count from construction, but the timeout is delivered only once the event
    // loop runs.
    TimerStartUp.setInterval(2000);
    TimerStartUp.setSingleShot(true);
    connect(&TimerStartUp, &QTimer::timeout, this, [this] { OpenStartPages(); });
    TimerStartUp.start();
}

TMainForm::~TMainForm()
{
    // The loader works on the data module's own connection: it ends before
    // the window that started it goes.
    waitForData();
    m_dataThread.reset();
}

void TMainForm::addProgramActions()
{
    TActionList* list = WindowActions();
    // An action already known under the name is reused and keeps its caption; category and
    // visibility are overwritten in either case.
    const auto add = [list](const char* name, const char* caption, const char* category, bool visible) {
        TAction* a = list->findAction(QString::fromLatin1(name));
        if (!a) a = list->addAction(QString::fromLatin1(name), u8(caption));
        a->setProperty("Category", QString::fromLatin1(category));
        a->setVisible(visible);
        return a;
    };
    // Entries of menus and of the rights form whose work lies with modules
    // this program does not hold: they run nothing.
    const struct {
        const char* name;
        const char* caption;
        const char* category;
        bool visible;
    } entries[] = {
        {"MonthCalculate", "月成本计算", "Tools", false}, {"ExecCalculate", "实时存货调整", "Tools", false},
        {"actExamineSet", "审批流设置", "Tools", true},  {"actChangePass", "更改密码", "Tools", true},
        {"actTBC025", "自动钩稽入库商品序号", "Tools", true}, {"ActColook", "消息管理", "", false},
        {"actDocument", "文档管理", "", false},           {"ActTAM007", "文档浏览", "", false},
        {"ActDuty", "分派职责任务", "", false},           {"ActMessageManager", "短信管理", "", false},
        {"ActWorkAffair", "工作事务", "", false},         {"ActSendMes", "发送短信", "", false},
        {"ActAllMain", "工作台面", "", true},             {"actYGTXL", "通讯录", "Tools", true},
        {"actTHHM", "短信中心", "Tools", true},           {"ActSetMessage", "设置消息属性", "", true},
        {"ActTCE004_OA", "查看个人收入", "Tools", true},  {"Actflow", "图形", "", false},
    };
    for (const auto& e : entries) add(e.name, e.caption, e.category, e.visible);
    list->findAction(QStringLiteral("ActTCE004_OA"))->setToolTip(QStringLiteral("查看员工个人收入"));

    const auto tab = [this, add](const char* name, const char* caption, const char* category, const char* code) {
        TAction* a = add(name, caption, category, true);
        const QString formCode = QString::fromLatin1(code);
        // The code is captured as a QString by value, because the closure lives on long after this
        // call has returned.
        a->OnExecute = [this, formCode](TAction* self) { openRegisteredTab(formCode, self); };
    };
    tab("ActTCE004_1", "查看个人收入", "", "TCE003_2");
    tab("ActTCC010_5", "查看个人往来", "", "TCC010_5");

    const auto modal = [this, add](const char* name, const char* caption, const char* category, const char* code,
                                   bool withEmployee, bool editable) {
        TAction* a = add(name, caption, category, true);
        const QString formCode = QString::fromLatin1(code);
        a->setProperty("Hint", formCode);
        // The caption is read when the action runs, so an error message shows the text the entry
        // has at that moment.
        a->OnExecute = [this, formCode, withEmployee, editable](TAction* self) {
            showRegisteredModal(formCode, self->text(), withEmployee, editable);
        };
    };
    modal("actModifData", "修改个人资料", "Tools", "TAX017_1_K", true, true);
    modal("ActEmpRecord", "员工档案", "Tools", "TAF074_PersonManage", true, false);
    modal("ActSetStoreHint", "设置存量提示", "", "VQOperSet", false, false);
    modal("ActSetSound", "设置声音提醒", "", "VQSoundSet", false, false);
    // The message module's windows: hidden and disabled while no module registers them.
    tab("NoteSend", "发送信息", "", "TMsgManage");
    modal("NoteRecv", "浏览信息", "", "TNoteRecvForm", false, false);
    for (const auto& [name, code] : {std::pair{"NoteSend", u"TMsgManage"}, {"NoteRecv", u"TNoteRecvForm"}})
        if (TAction* a = list->findAction(QString::fromLatin1(name))) {
            a->setProperty("Hint", QString::fromUtf16(code));
            // The registry is asked here, while the window is being built: a message module has to
            // register before that for this loop to leave its entries alone.
            if (FindBillClassEntry(code)) continue;
            a->setVisible(false);
            a->setEnabled(false);
        }

    // The stored-report browser: opened once, brought to the front after; the
    // first opening hands it the viewing employee and loads its reports.
    TAction* reportView = add("ActReportView", "浏览报表", "Tools", true);
    reportView->setProperty("Hint", QStringLiteral("vqReportMain"));
    reportView->OnExecute = [this](TAction* self) {
        const TBillClassEntry* entry = FindBillClassEntry(u"vqReportMain");
        if (!entry) {
            showError(QStringLiteral("打开“%1”出错！").arg(self->text()), billClassNotFound(QStringLiteral("vqReportMain")));
            return;
        }
        bool wasOpen = false;
        // Must be asked before OpenObjectForm, after which a newly made browser could be found as
        // well. The comparison is by exact class; a form of a derived class does not count.
        for (TvqRootForm* f : OpenForms()) wasOpen |= f->metaObject() == entry->formClass;
        TvqRootForm* browser = OpenObjectForm(entry->formClass, nullptr);
        if (wasOpen || !browser) return;
        // The account set's stored reports; the employee number stays text ("E01" is one).
        QMetaObject::invokeMethod(browser, "UseAccountSetReports");
        // These calls are resolved by name at run time, so the argument types have to match the
        // browser's invokable methods exactly. LoadReports comes after the account set and the
        // employee have been handed over.
        QMetaObject::invokeMethod(browser, "SetUserNo", Q_ARG(QString, Dm().LoginInfo.HandlerNo.trimmed()));
        QMetaObject::invokeMethod(browser, "LoadReports", Q_ARG(QString, QString()));
    };

    // "详细说明" in the help popup: only for a form that has help items; their list.
    add("detailHelp", "详细说明", "", true)->OnExecute = [this](TAction*) { ShowHelpList(); };
    if (QMenu* help = HelpMenu()) {
        help->addAction(list->findAction(QStringLiteral("detailHelp")));
        // The entry is judged anew at each opening, since another form may have come to the front
        // meanwhile.
        connect(help, &QMenu::aboutToShow, this, [this] { PopupMenuHelpPopup(); });
    }

    // "查看数据阻塞": the database's blocking processes, in the tools module list.
    add("ActFindClock", "查看数据阻塞", "", false)->OnExecute = [this](TAction*) {
        TFindSysClock blocking(Dm().DBConn);
        blocking.ShowModal();
    };
}

// Shows "详细说明" only if TAF301 has a row whose FormsNo equals the current form's object name. This
// costs one query per opening of the popup; with no current form nothing is queried and the entry
// is hidden.
void TMainForm::PopupMenuHelpPopup()
{
    TAction* detail = WindowActions()->findAction(QStringLiteral("detailHelp"));
    TvqRootForm* form = GetCurrentForm();
    bool items = false;
    if (form) {
        try {
            items = !bills::openRows(Dm().DBConn, QStringLiteral("SELECT * FROM TAF301 WHERE FormsNo = :form"),
                                     {{QStringLiteral("form"), form->objectName()}})
                         ->IsEmpty();
        } catch (const std::exception&) {
            items = false; // no help list to offer
        }
    }
    detail->setVisible(items);
}

// Needs no wait of its own, as OpenObjectForm waits for the loader. An exception from the lookup
// or the opening ends here as a message and does not leave the action handler.
void TMainForm::openRegisteredTab(const QString& code, TAction* action)
{
    try {
        OpenObjectForm(GetBillClass(code), action);
    } catch (const std::exception& e) {
        showError(QStringLiteral("打开“%1”出错！").arg(action->text()), failureText(e));
    }
}

// Makes a new form for each call, hands it the data module and the permissions, then the optional
// employee and edit mode, and runs it modally. The unique_ptr deletes the form when the try block
// is left, which also takes it off this window's list of children.
void TMainForm::showRegisteredModal(const QString& code, const QString& caption, bool withEmployee, bool editable)
{
    waitForData();
    // The hourglass goes also when the form fails.
    struct Hourglass {
        Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
        ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
    };
    try {
        std::unique_ptr<QObject> made;
        {
            // The inner block ends the hourglass before ShowModal; otherwise the cursor would stay
            // busy for as long as the dialog is open.
            Hourglass wait;
            // newInstance works only with a constructor marked Q_INVOKABLE that takes a QWidget*;
            // without one it gives null.
            made.reset(GetBillClass(code)->newInstance(Q_ARG(QWidget*, this)));
        }
        auto* form = qobject_cast<TvqRootForm*>(made.get());
        // Catches both a form that could not be made and a class not derived from TvqRootForm.
        if (!form) throw Exception(billClassNotFound(code));
        form->setDataModule(&Dm());
        form->Permission = Dm().Permission;
        if (withEmployee) QMetaObject::invokeMethod(form, "SetEmpNo", Q_ARG(QString, Dm().LoginInfo.HandlerNo));
        if (editable) QMetaObject::invokeMethod(form, "SetEditable", Q_ARG(int, 1));
        form->ShowModal();
    } catch (const std::exception& e) {
        showError(QStringLiteral("打开“%1”出错！").arg(caption), failureText(e));
    }
}

// Called by the start-up timer. A missing DyOperate setting counts as false, so a workstation
// without stored options opens nothing.
void TMainForm::OpenStartPages()
{
    // The other pages name desks of modules this program does not hold: their
    // choice opens nothing.
    if (!Settings::instance().value(DefaultPagesKey(), u"DyOperate", false).toBool()) return;
    if (TAction* desk = WindowActions()->findAction(QStringLiteral("actShowBillForm"))) desk->Execute();
}

const QMetaObject* TMainForm::GetSpecialFormClass(const QString& code)
{
    // The cost, stock-refresh, open-amount and depreciation runs: their menu
    // entries open the dialog its module registers under the dialog's name;
    // without one, and for every other code, the form registry decides.
    static const struct {
        const char* code;
        const char* dialog;
    } special[] = {{"P1", "dlgOperationCostingOnMonth"},
                   {"P2", "DlgBookTimePrdNumRefurbish"},
                   {"P3", "DlgMerDeposiRelaRefurbish"},
                   {"TCC010_4", "CAUnfinished"},
                   {"TCD006_2", "TCD006CostingOnMonth"}};
    const QString wanted = code.trimmed();
    // Blanks around the code and its case do not matter: " p1 " finds dlgOperationCostingOnMonth.
    for (const auto& s : special)
        if (wanted.compare(QLatin1String(s.code), Qt::CaseInsensitive) == 0) {
            const TBillClassEntry* entry = FindBillClassEntry(QString::fromLatin1(s.dialog));
            return entry ? entry->formClass : nullptr;
        }
    return nullptr;
}

QString TMainForm::GetSystemCodeList() const
{
    // The group C stands for its four sub-systems; D is left out.
    QStringList codes{QStringLiteral("A."), QStringLiteral("B."), QStringLiteral("C."), QStringLiteral("E.")};
    // The join gives "A.B.C.E.", chop takes the last dot, and the quotes make it 'A.B.C.E' with
    // the quotes as part of the value.
    QString list = codes.join(QString());
    list.chop(1);
    return u'\'' + list + u'\'';
}

// The quotes belong to the compared value, and D must stand alone: 'D' matches, while D without
// quotes or 'A','D' does not.
bool TMainForm::IsPlainProduct(const QString& productNoList) { return productNoList.trimmed() == u"'D'"; }

void TMainForm::AttachChildForm(TvqRootForm* form)
{
    TvqMainForm::AttachChildForm(form);
    // Only the rights form gets more than the base does: both action lists are handed over before
    // InitOperateBar is called.
    if (auto* rights = qobject_cast<modules::system::TTAQ001_PopeForm*>(form)) {
        rights->AddHostActionList(WindowActions());
        rights->AddHostActionList(FormActionList());
        rights->InitOperateBar(0);
    }
}

void TMainForm::LoadUI()
{
    TvqMainForm::LoadUI();
    // The plain product offers the pin buttons of the menu.
    if (PinPanel() && IsPlainProduct(Dm().ProductNoList)) PinPanel()->show();
}

void TMainForm::FormShow()
{
    // Read before the base handler runs, so it tells the state from before this showing.
    const bool first = FirstShow();
    TvqMainForm::FormShow();
    if (!first) return;
    if (IsPlainProduct(Dm().ProductNoList)) {
        for (const char* name : {"ActPictureMenu", "Actflow"})
            if (TAction* a = WindowActions()->findAction(QString::fromLatin1(name))) a->setVisible(false);
        if (QToolButton* common = CommonMenuButton()) common->hide();
    }
    // Created on the first show only; before that m_dataThread is null and waitForData returns at
    // once.
    m_dataThread = std::make_unique<TGetDataThread>(Dm());
}

// Blocks the calling thread and looks every millisecond whether the loader is done, without
// handling events. The loader must therefore not depend on this thread's event loop, or the wait
// would never end.
void TMainForm::waitForData()
{
    // Window messages wait too: nothing may read the layouts half-loaded.
    while (m_dataThread && !m_dataThread->Done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Every opening through this method passes the wait, so openRegisteredTab and the report browser
// need none of their own.
TvqRootForm* TMainForm::OpenObjectForm(const QMetaObject* formClass, TAction* action, const QString& parameter)
{
    waitForData();
    return TvqMainForm::OpenObjectForm(formClass, action, parameter);
}

// Binds the toolbar to exactly this form, without looking for an inner one. A null form still goes
// through the base binding, and the steps after it are skipped.
void TMainForm::bindForm(QWidget* form)
{
    // The bar shows again after a form that hid it whole; its panel stays
    // hidden unless a binding shows it.
    ObjectToolBar()->show();
    // The qualified call matters: this class's BindToolBar would come back to bindForm and recurse
    // without end.
    TvqMainForm::BindToolBar(form);
    if (!form) return;
    ApplyToolBarBindings(*this, form);
    InitToolButtons();
    TidyToolBarSeparators();
    HideFormSeparators(*this, form);
}

void TMainForm::InitToolButtons()
{
    TvqMainForm::InitToolButtons();
    // Applied after the base has set up the buttons, and for the form bound at that time.
    ApplyFormImages(*this, BoundForm());
}

void TMainForm::CopyToolButton(const QString& button, QToolButton* source)
{
    // The orvia:: prefix reaches the free function; unqualified, the name would find this member,
    // which hides it.
    orvia::CopyToolButton(*this, BoundForm(), button, source);
}

// Binds a plain form directly, but for a TTAF221Form prefers the form shown inside it. Signal and
// method are looked up by signature, so a container without them is bound like any other form.
void TMainForm::BindToolBar(QWidget* form)
{
    if (form && IsFormOfClass(form, QStringLiteral("TTAF221Form"))) {
        // Watched once: the container is bound again each time it comes to the front.
        if (!form->property("InnerFormWatched").toBool() &&
            form->metaObject()->indexOfSignal("InnerFormChanged(QWidget*)") >= 0) {
            // The mark sits on the form as a dynamic property and goes with it; without it, each
            // return to the front would add another connection and one change would bind several
            // times.
            form->setProperty("InnerFormWatched", true);
            // String-based connect, because the container is known here only as a QWidget; both
            // signatures must stay spelled as in their declarations.
            connect(form, SIGNAL(InnerFormChanged(QWidget*)), this, SLOT(innerFormChanged(QWidget*)));
        }
        QWidget* inner = nullptr;
        if (form->metaObject()->indexOfMethod("CurrentInnerForm()") >= 0)
            QMetaObject::invokeMethod(form, "CurrentInnerForm", Q_RETURN_ARG(QWidget*, inner));
        if (inner) {
            InnerFormChanged(form, inner);
            return;
        }
    }
    bindForm(form);
    // The designed report keeps "退出" of the window.
    if (form && IsFormOfClass(form, QStringLiteral("TUserDefinedReportMain")) &&
        form->metaObject()->indexOfMethod("SetCloseAction(QAction*)") >= 0)
        QMetaObject::invokeMethod(form, "SetCloseAction", Q_ARG(QAction*, WindowActions()->findAction(QStringLiteral("actClose"))));
}

// Slot for the container's signal; InnerFormChanged, with a capital I, does the work. sender() is
// set only during a signal, so a direct call does nothing. A container that is not in front is
// ignored, since the toolbar serves another form then; BindToolBar asks for its inner form when it
// is bound again.
void TMainForm::innerFormChanged(QWidget* inner)
{
    if (auto* container = qobject_cast<QWidget*>(sender()); container && container == GetCurrentForm())
        InnerFormChanged(container, inner);
}

// With no inner form left, the container takes the toolbar itself.
void TMainForm::InnerFormChanged(QWidget* container, QWidget* inner)
{
    if (!inner) {
        bindForm(container);
        return;
    }
    bindForm(inner);
    // Runs after bindForm so that the close button ends on the container's ActionClose, whatever
    // the inner form's binding did with it.
    RunToolBarStep(*this, container, QStringLiteral("tbClose=ActionClose"));
}

// The three help methods differ in the number passed to ShowHelpByKind: 1 here, 0 in ShowEditHelp,
// 2 in ShowHelpList. Without a current form each falls back to the base; here the plane menu
// counts as no form too.
void TMainForm::ShowFieldHelp()
{
    // The menu column is put away before the help shows.
    auto* menu = findChild<QWidget*>(QStringLiteral("PanMenu"));
    if (menu && !menu->isHidden()) WindowActions()->findAction(QStringLiteral("ActPinMenu"))->Execute();
    if (TvqRootForm* form = GetCurrentForm(); form && form != PlaneMenuForm())
        ShowHelpByKind(form, 1);
    else
        TvqMainForm::ShowFieldHelp();
}

void TMainForm::ShowEditHelp()
{
    if (TvqRootForm* form = GetCurrentForm())
        ShowHelpByKind(form, 0);
    else
        TvqMainForm::ShowEditHelp();
}

void TMainForm::ShowHelpList()
{
    if (TvqRootForm* form = GetCurrentForm())
        ShowHelpByKind(form, 2);
    else
        TvqMainForm::ShowHelpList();
}

// F12 inside an employee lookup reloads the employee list. Only the focused widget counts, so a
// key press passed on to its parents does not reload again, and isAncestorOf leaves out widgets in
// separate windows such as dialogs.
bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12 &&
        watched == QApplication::focusWidget() && watched->isWidgetType() && isAncestorOf(static_cast<QWidget*>(watched))) {
        // The focus may sit on a child of the combo, so the walk goes up to the nearest lookup
        // combo. That one decides: with another dispatch code the loop ends without a reload.
        for (QObject* o = watched; o && o != this; o = o->parent()) {
            auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(o);
            if (!combo) continue;
            if (combo->DispatchCode().toUpper() == u"TAF074") {
                try {
                    waitForData();
                    // Closing and opening again runs the query anew; the wait before it keeps this
                    // off the data module while the loader is still working.
                    Dm().DataSetTAF183.Close();
                    Dm().DataSetTAF183.Open();
                } catch (const std::exception& e) {
                    showError(QStringLiteral("刷新员工列表出错！"), failureText(e));
                }
            }
            break;
        }
    }
    // The key press is passed on even after a reload, so F12 keeps whatever effect the base gives
    // it.
    return TvqMainForm::eventFilter(watched, event);
}

void TMainForm::RegisterMainForms()
{
    // The sound reminder's own dialog, opened by "设置声音提醒".
    RegisterBillClass(QStringLiteral("VQSoundSet"), &TVQSoundSetForm::staticMetaObject);
    // The employee module registers both forms under codes of their own.
    const TBillClassEntry* chosen =
        FindBillClassEntry(IsCfgProjStarted(QStringLiteral("Vozu_DevevOzo")) ? u"TAF074Ex" : u"TAF074_ERP");
    // The employee module has to be registered before this runs. If the wanted entry is absent,
    // the six codes below keep what they had, and the other variant is not tried.
    if (!chosen) return;
    // Replacing an entry may move the registry's entries: the chosen class is read once.
    const auto formClass = chosen->formClass;
    for (const char* code : {"TAF074", "TAF074_All", "VAF120_YG", "TAF074_2", "TAF074_Un", "TAF074_2_QUERY"})
        ReplaceBillClass(QString::fromLatin1(code), formClass);
}

} // namespace orvia

/*
 * Drives a bill entry window on three batch-mode datasets: the result list, the master row and the
 * optional detail lines of the list's current bill. The constructor builds actions, menus, grids
 * and timers from the descriptor; FormCreate later adds the rule, which runs the queries and
 * saves. A list query or a move in the list leads to LoadCurrentBill, which reads master and lines
 * again by the current row's key. Append and Edit switch the form to an entering state, and Post
 * checks, rounds and saves through the rule before it goes back to Browse. SetState,
 * RefreshActionStates and SetPope together decide which actions are enabled or shown, so they are
 * called again after each change of bill, state or rights. Reloads run with scroll events held,
 * because a scroll of the list would otherwise start another load.
 */
#include "framework/forms/TvqBaseInputForm.h"

#include "framework/controls/TFieldGroupNavi.h"
#include "framework/controls/ControlRoutines.h"
#include "framework/controls/TGridStyle.h"
#include "framework/data/checks/BillStateChecks.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/dialogs/TSetRowHeightDlg.h"
#include "framework/forms/ActionHandleTags.h"
#include "framework/data/bills/ApprovalClient.h"
#include "framework/dialogs/ViewbackForm.h"
#include "framework/dialogs/approval/DyOperateViewDialog.h"
#include "framework/dialogs/approval/ExamineViewDialog.h"
#include "framework/dialogs/approval/ExamineViewForm.h"
#include "framework/forms/BillOpening.h"
#include "framework/forms/BillPrinting.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/forms/TBillAttachDialog.h"
#include "framework/forms/TBillRemarkDialog.h"
#include "framework/forms/TImportFromExcelFrmEx.h"
#include "framework/forms/QueryDialogMaker.h"
#include "framework/forms/TVQQueryDlgFrm.h"
#include "framework/data/bills/TBillFlow.h"
#include "framework/forms/input/TAmountRounding.h"
#include "framework/forms/input/TApprovalFlowActions.h"
#include "framework/forms/input/TBillFiling.h"
#include "framework/forms/input/TBillMessage.h"
#include "framework/forms/input/TCopyAppend.h"
#include "framework/forms/input/TInputFilterBar.h"
#include "framework/forms/input/TFieldClassMenu.h"
#include "framework/forms/input/TInputFormMenus.h"
#include "platform/core/BusinessClock.h"
#include "framework/forms/input/TInputGridList.h"
#include "framework/forms/input/TMappedRowCopy.h"
#include "framework/forms/query/TQueryDefault.h"
#include "framework/forms/input/TBillPoolActions.h"
#include "framework/forms/input/TBillStateField.h"
#include "framework/forms/input/TVQBlExpState.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/forms/input/TPrintAdmission.h"
#include "framework/forms/input/TVoucherPosting.h"
#include "framework/forms/input/TMasterEditsState.h"
#include "framework/forms/ListFields.h"
#include "framework/forms/ObjectActions.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "framework/forms/rights/ControlComLeash.h"
#include "framework/forms/rights/MonNumCostLeash.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/ado/LookupFields.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillPool.h"
#include "framework/data/checks/BillStateChecks.h"
#include "framework/forms/input/TBillRunReport.h"
#include "framework/forms/input/TDyOperationRunner.h"
#include "framework/forms/input/TResultRowRefresh.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridEx.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QDialog>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace orvia {

namespace {

// The values serve as indexes into the local array of action lists in makeActions, so a new value
// needs a new array entry in the same position.
enum ListId : uint8_t { Main, NewMenu, List1, Dy, Vq2Dy };

// One row of the table below. makeActions turns it into an action of the list that the first
// member names, and SetPope may later replace the tag by the handle number read for the form's
// object.
struct ActionDecl {
    ListId list;
    const char* name;
    const char* caption;
    int tag; // the handle role; 0: looked up by name; -1 no right needed; -2 hidden
    const char* shortcut;
};

// The actions of every input form: list, name, caption, handle, key.
const ActionDecl StandardActions[] = {
    {Main, "actAppendButton", "新增", 1, ""},
    {NewMenu, "actAppend", "新增", 1, "F2"},
    {Main, "actQuery", "查询", 4, "F3"},
    {Main, "actDelete", "删除", 3, "F4"},
    {Main, "actEdit", "修改", 2, "F5"},
    {Main, "actPost", "确定", -1, "F8"},
    {Main, "actCancel", "取消", -1, "F9"},
    {Main, "actClose", "退出", -1, ""},
    {Main, "actExamine", "审批", -1, ""},
    {Main, "actPrinter", "打印", 16, ""},
    {Main, "actPrintDesign", "打印设计", 19, ""},
    {Main, "actPreview", "打印预览", 16, ""},
    {Main, "actFirst", "第一条", -1, ""},
    {Main, "actPrior", "前一条", -1, ""},
    {Main, "actNext", "下一条", -1, ""},
    {Main, "actLast", "最后一条", -1, ""},
    {Main, "actExport", "导出", -2, ""},
    {Main, "actSetStart", "启用", 0, ""},
    {Main, "actSetStop", "停用", 0, ""},
    {Main, "ActRefresh", "刷新", -1, ""},
    {Main, "actBillRemark", "批注", -1, ""},
    {Main, "actViewBackForm", "关联", -1, ""},
    {Main, "actViewCol", "字段", -1, ""},
    {Main, "ActBatPrint", "批量打印", -2, ""},
    {Main, "actDyOperate", "审核", -1, ""},
    {Main, "actDyCortrolBill", "关闭", -1, ""},
    {Main, "ActOk", "收款确认", 0, ""},
    {Main, "ActCancelOk", "取消收款", 0, ""},
    {Main, "ActCheck", "付款确认", 0, ""},
    {Main, "ActCancelCheck", "取消付款", 0, ""},
    {Main, "ActPrintAdmiss", "增加打印许可", 0, ""},
    {Main, "ActPigeonhole", "归档", 274, ""},
    {Main, "ActCancelPigeonhole", "取消归档", 275, ""},
    {Main, "ActFilterSet", "过滤", -2, ""},
    {Main, "ActAppendVoucher", "出账", 0, ""},
    {Main, "ActMenuPrint", "打印", 16, ""},
    {Main, "actViewChart", "图表", -2, ""},
    {Main, "ActViewBillPic", "流程图", -1, ""},
    {Main, "ActBillAttach", "记录附件", -1, ""},
    {Main, "ActCopyAppend", "复制新增", -2, ""},
    {Main, "ActSetPopeExamine", "审批设置", -1, ""},
    {Main, "VQ_2_actPoolPut", "放入", -1, ""},
    {Main, "VQ_2_actPoolDelete", "删除", -1, ""},
    {Main, "VQ_2_actPoolQuery", "查询", -1, ""},
    {Main, "VQ_2_actPoolSetImport", "设置重要程度", -1, ""},
    {Main, "VQ_2_actBillPoll", "单据池", -1, ""},
    {Main, "ActSettingClass", "字段设置", -1, ""},
    {Main, "ActColumnView", "字段", -1, ""},
    {Main, "ActViewBlKindAttach", "种类附件", -1, ""},
    {Main, "VQ_2_ActConfigure", "配置", -1, ""},
    {Main, "VQ_2_ActBillSet", "单据设置", -1, ""},
    {Main, "VQ_2_ActMenuByBase", "设置", -1, ""},
    {Main, "VQ_2_ActFunCfg", "功能配置", -1, ""},
    {Main, "VQ_2_ActSetRowHeight", "行高", -1, ""},
    {Main, "VQ_2_ActReportRela", "报表", -1, ""},
    {Main, "VQ_2_ActHelp", "帮助", -1, ""},
    {Main, "VQ_2_ActHelpCol", "字段说明", -1, ""},
    {Main, "VQ_2_ActHelpFunction", "操作说明", -1, ""},
    {Main, "VQ_2_ActHelpDescr", "用途说明", -1, ""},
    {Main, "VQ_2_ActTYHandleDescr", "通用操作说明", -1, ""},
    {Main, "VQ_2_ActHelpVideo", "进入视频中心", -1, ""},
    {List1, "actAppendDetail", "新增", 1, "Ctrl+Ins"},
    {List1, "actDeleteDetail", "删除", 5, "Ctrl+Del"},
    {List1, "actExamineYes", "同意", -1, ""},
    {List1, "actExamineNo", "不同意", -1, ""},
    {List1, "actExamineCancel", "取消审批", -1, ""},
    {List1, "actExamineView", "查看审批流程", -1, ""},
    {List1, "actBillExamine", "单据审批", -1, ""},
    {Dy, "actDyCheck", "复核", 236, ""},
    {Dy, "actDyCancelCheck", "取消复核", 237, ""},
    {Dy, "actDyAudit", "审核", 223, ""},
    {Dy, "actDyCancelAudit", "取消审核", 224, ""},
    {Dy, "actDyAudit2", "审核2", 2324, ""},
    {Dy, "actDyCancelAudit2", "取消审核2", 2325, ""},
    {Dy, "actDyAudit3", "审核3", 2326, ""},
    {Dy, "actDyCancelAudit3", "取消审核3", 2327, ""},
    {Dy, "actDyFlowView", "查看审批流程", -1, ""},
    {Dy, "ActDyActiveBill", "取消关闭", 0, ""},
    {Dy, "ActDyPauseBill", "关闭", 0, ""},
    {Dy, "actDyBillExam", "单据审批", -1, ""},
    {Vq2Dy, "VQ_2_actDyOperate", "审批", -1, ""},
    {Vq2Dy, "VQ_2_actDyFlowView", "查看审批流程", -1, ""},
    {Vq2Dy, "VQ_2_actRefresh", "审批刷新", -1, ""},
    {Vq2Dy, "VQ_2_actSPAhead", "正向审批", -1, ""},
    {Vq2Dy, "VQ_2_actSPReverse", "逆向审批", -1, ""},
    {Vq2Dy, "VQ_2_ActiDyInfoView", "查看审批信息", -1, ""},
    {Vq2Dy, "VQ_2_ActExamineInure", "开启审批", -1, ""},
    {Vq2Dy, "VQ_2_actSetPopeExamine", "审批设置", -1, ""},
    {Vq2Dy, "VQ_2_actViewAuditPop", "查看审批权限", -1, ""},
};

// True while a new or changed bill is being typed. QueryInput is not counted as entering, which is
// why Cancel tests for it separately.
bool isEntering(uint8_t state) { return state == FormStates::Append || state == FormStates::Edit; }

// Quietens the datasets' scroll events around a change.
struct ScrollEventsOff {
    // Takes one suspension from each dataset and keeps them for the life of this object. The
    // callers therefore put it in a block of its own and place the load inside; the block's end
    // marks where scroll events may be heard again.
    explicit ScrollEventsOff(std::initializer_list<TDataSet*> sets)
    {
        for (TDataSet* ds : sets) held.push_back(ds->AfterScroll.suspend());
    }
    std::vector<Event<TDataSet&>::Suspension> held;
};

// Decides what DisableInputControls may switch off. A button counts only when its dynamic property
// dataInput is true, so ordinary buttons on an input panel, such as one that opens a dialog, stay
// usable while the bill is locked.
bool isInputControl(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
           (qobject_cast<QAbstractButton*>(w) && w->property("dataInput").toBool());
}

} // namespace

// Builds the widgets and wiring only. The connection and the rule are left to FormCreate, because
// the data module may not be known yet and a heir's virtual methods cannot be reached from a base
// constructor.
TvqBaseInputForm::TvqBaseInputForm(const TBillFormDescriptor& descriptor, QWidget* parent)
    : TvqStandardForm(parent), m_descriptor(descriptor)
{
    setWindowTitle(QStringLiteral("录入"));
    datasetResult.SetName(QStringLiteral("datasetResult"));
    datasetMaster.SetName(QStringLiteral("datasetMaster"));
    datasetDetail.SetName(QStringLiteral("datasetDetail"));
    for (TADODataSet* ds : {&datasetResult, &datasetMaster, &datasetDetail}) {
        // Batch optimistic locking keeps posted rows in the local cache until a batch update
        // writes them. Cancel depends on this: its CancelBatch can throw away a whole entry, lines
        // included, without touching the database.
        ds->SetLockType(ltBatchOptimistic);
        RegisterDataSet(ds);
    }
    m_srcResult = new TDataSource(this);
    m_srcResult->setDataSet(&datasetResult);
    m_srcMaster = new TDataSource(this);
    m_srcMaster->setDataSet(&datasetMaster);
    m_srcDetail = new TDataSource(this);
    m_srcDetail->setDataSet(&datasetDetail);

    m_actions = new TActionList(this, QStringLiteral("ActionList"));
    m_newMenuActions = new TActionList(this, QStringLiteral("NewMenuActionList"));
    m_actions1 = new TActionList(this, QStringLiteral("ActionList1"));
    // The line and approval actions follow the bill's state, not the
    // operator's handles: the right to change the bill was asked already.
    m_actions1->setRightsFree(true);
    m_dyActions = new TActionList(this, QStringLiteral("DyActList"));
    m_vq2DyActions = new TActionList(this, QStringLiteral("VQ_2_DyActList"));
    makeActions();
    for (TActionList* list : {m_actions, m_newMenuActions, m_actions1, m_dyActions, m_vq2DyActions}) AddActionList(list);

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    // The tool bar's row: the bar, and the record navigator at its right end.
    auto* barRow = new QWidget(CoolBar());
    barRow->setObjectName(QStringLiteral("ToolBarRow"));
    auto* barLayout = new QHBoxLayout(barRow);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);
    m_toolBar = new QToolBar(barRow);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barLayout->addWidget(m_toolBar, 1);
    CoolBar()->layout()->addWidget(barRow);
    // "新增" with its drop-down of the ways to start a bill (heirs add theirs).
    m_newMenu = new QMenu(this);
    m_newMenu->setObjectName(QStringLiteral("NewMenu"));
    {
        // The menu's item of "新增" is "手工新增"; it runs and follows actAppend.
        TAction* append = Action(QStringLiteral("actAppend"));
        // A QAction of its own rather than actAppend itself, so that the menu can show a different
        // caption. AdjustAppendButton recognises this item by its object name N1 and maps it back
        // to actAppend.
        auto* manual = new QAction(QStringLiteral("手工新增"), m_newMenu);
        manual->setObjectName(QStringLiteral("N1"));
        connect(manual, &QAction::triggered, append, [append] { append->trigger(); });
        // Copies enabled and visible state from the action to its menu item. The visible part
        // matters to SetPope, which shows the append button only while some item of this menu is
        // visible.
        const auto follow = [manual, append] {
            manual->setEnabled(append->isEnabled());
            manual->setVisible(append->isVisible());
        };
        connect(append, &QAction::changed, manual, follow);
        follow();
        m_newMenu->addAction(manual);
    }
    m_appendButton = new TToolButton(m_toolBar);
    m_appendButton->setObjectName(QStringLiteral("ToolButton1"));
    m_appendButton->setAction(Action(QStringLiteral("actAppendButton")));
    m_appendButton->setMenu(m_newMenu);
    // With this mode a click on the button runs actAppendButton and only the arrow opens the menu.
    // AdjustAppendButton drops the menu and the arrow when there is a single way to start a bill.
    m_appendButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_toolBar->addWidget(m_appendButton)->setObjectName(QStringLiteral("ToolButton1Item"));
    // "打印" with its drop-down of the print work (PopupMenuPrint).
    m_printMenu = new QMenu(this);
    m_printMenu->setObjectName(QStringLiteral("PopupMenuPrint"));
    for (const char* name : {"ActMenuPrint", "ActBatPrint", "actPrintDesign", "actPreview", "ActPrintAdmiss"})
        m_printMenu->addAction(Action(QString::fromLatin1(name)));
    for (const char* name : {"actQuery", "actDelete", "actEdit", "actPost", "actCancel", "actPrinter", "actBillRemark",
                             "actViewBackForm", "actClose"}) {
        // The print action needs a tool button with a drop-down menu, so it is built by hand at
        // its place in the row; the other names become plain tool bar actions.
        if (qstrcmp(name, "actPrinter") != 0) {
            m_toolBar->addAction(Action(QString::fromLatin1(name)));
            continue;
        }
        auto* print = new TToolButton(m_toolBar);
        print->setObjectName(QStringLiteral("ToolButtonPrint"));
        print->setAction(Action(QString::fromLatin1(name)));
        print->setMenu(m_printMenu);
        print->setPopupMode(QToolButton::MenuButtonPopup);
        m_toolBar->addWidget(print)->setObjectName(QStringLiteral("ToolButtonPrintItem"));
    }
    // The bill workflow's drop-down buttons; each menu offers what the current bill allows when it opens.
    auto dropDown = [this](const char* buttonName, const char* actionName, const char* menuName,
                           std::initializer_list<const char*> items) {
        // Builds one tool button whose click opens its menu at once. An empty name in the item
        // list stands for a separator, and the menu is returned so that the caller can refresh its
        // items in aboutToShow.
        auto* menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(menuName));
        for (const char* item : items) {
            if (*item) menu->addAction(Action(QString::fromLatin1(item)));
            else menu->addSeparator();
        }
        auto* button = new TToolButton(m_toolBar);
        button->setObjectName(QString::fromLatin1(buttonName));
        button->setAction(Action(QString::fromLatin1(actionName)));
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        m_toolBar->addWidget(button)->setObjectName(QString::fromLatin1(buttonName) + QStringLiteral("Item"));
        return menu;
    };
    QMenu* dyMenu = dropDown("ToolButtonDyOperate", "actDyOperate", "VQ_2_DyOperateMenu",
                             {"actDyCheck", "actDyCancelCheck", "actDyAudit", "actDyCancelAudit", "actDyAudit2",
                              "actDyCancelAudit2", "actDyAudit3", "actDyCancelAudit3", "", "actDyFlowView",
                              "VQ_2_actViewAuditPop"});
    connect(dyMenu, &QMenu::aboutToShow, this, [this] { guarded([this] { UpdateDyOperateMenu(); }); });
    connect(dropDown("ToolBitCortrolBill", "actDyCortrolBill", "DyCortrolMenu", {"ActDyPauseBill", "ActDyActiveBill"}),
            &QMenu::aboutToShow, this, [this] {
                if (FormState > FormStates::Edit) LoadCurrentBill();
                UpdateBillControlActions();
            });
    // The older engine's answers, on a button the bar keeps hidden; the menu offers
    // what the operator may answer on the bill on screen when it opens.
    {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("PopupMenuExamine"));
        for (const char* item : {"actExamineYes", "actExamineNo", "actExamineCancel", "", "actExamineView", "actBillExamine"}) {
            if (*item) menu->addAction(Action(QString::fromLatin1(item)));
            else menu->addSeparator();
        }
        auto* button = new QToolButton(m_toolBar);
        button->setObjectName(QStringLiteral("ToolButtonExamine"));
        button->setDefaultAction(Action(QStringLiteral("actExamine")));
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        // A widget placed in a QToolBar is shown and hidden through the action that addWidget
        // returns, not through the widget itself. That is why the button's place is named and
        // hidden here instead of the button.
        QAction* place = m_toolBar->addWidget(button);
        place->setObjectName(QStringLiteral("ToolButtonExamineItem"));
        place->setVisible(false);
        connect(menu, &QMenu::aboutToShow, this, [this] { guarded([this] { UpdateExamineActions(); }); });
    }
    QMenu* approvalMenu = dropDown("VQ_2_tbExamine", "VQ_2_actDyOperate", "VQ_2_pmDyOperate",
                                   {"VQ_2_actSPReverse", "VQ_2_actSPAhead", "", "VQ_2_ActiDyInfoView", "VQ_2_ActExamineInure"});
    connect(approvalMenu, &QMenu::aboutToShow, this, [this, approvalMenu, dyMenu] {
        guarded([&] { TApprovalFlowActions(*this).UpdateMenus(*approvalMenu, *dyMenu); });
        UpdateApprovalDirectionActions();
    });
    // One refresh of the approval state, captioned by the menu that offers it.
    for (const auto& [menu, name, caption, before] :
         {std::tuple{dyMenu, "VQ_2_DyOperateRefresh", "审核刷新", static_cast<QAction*>(nullptr)},
          std::tuple{approvalMenu, "VQ_2_SPRefresh", "审批刷新", static_cast<QAction*>(Action(QStringLiteral("VQ_2_ActExamineInure")))}}) {
        TAction* refresh = Action(QStringLiteral("VQ_2_actRefresh"));
        auto* item = new QAction(QString::fromUtf8(caption), menu);
        item->setObjectName(QString::fromLatin1(name));
        auto follow = [item, refresh] {
            item->setEnabled(refresh->isEnabled());
            item->setVisible(refresh->isVisible());
        };
        follow();
        connect(refresh, &QAction::changed, item, follow);
        connect(item, &QAction::triggered, refresh, [refresh] { refresh->trigger(); });
        // insertAction with a null first argument appends at the end. So the refresh item comes
        // last in the check and audit menu, but stands just before VQ_2_ActExamineInure in the
        // approval menu.
        menu->insertAction(before, item);
    }
    // Its items stand for the form's actions, so hiding one here leaves the action to its other menus and buttons.
    m_dyPopMenu = new QMenu(this);
    m_dyPopMenu->setObjectName(QStringLiteral("DyPopMenu"));
    for (const char* name : {"actDyCheck", "actDyCancelCheck", "actDyAudit", "actDyCancelAudit", "actDyAudit2",
                             "actDyCancelAudit2", "actDyAudit3", "actDyCancelAudit3", "actExamineYes", "actExamineNo",
                             "actExamineCancel", "actDyFlowView", "actDyBillExam", "ActSetPopeExamine"}) {
        TAction* action = Action(QString::fromLatin1(name));
        auto* item = new QAction(action->text(), m_dyPopMenu);
        item->setObjectName(QStringLiteral("DyPop_") + action->objectName());
        // Follows text and enabled state but not visibility. Whether an item of this pop-up menu
        // shows is decided in UpdateExamineActions, which works on the pairs kept in m_dyPopItems.
        auto follow = [item, action] {
            item->setText(action->text());
            item->setEnabled(action->isEnabled());
        };
        follow();
        connect(action, &QAction::changed, item, follow);
        connect(item, &QAction::triggered, action, [action] { action->trigger(); });
        m_dyPopMenu->addAction(item);
        m_dyPopItems.emplace_back(item, action);
    }
    connect(m_dyPopMenu, &QMenu::aboutToShow, this, [this] { guarded([this] { UpdateExamineActions(); }); });
    // The record navigator, pushed to the right end of the bar.
    m_panNavigator = new QFrame(barRow);
    m_panNavigator->setObjectName(QStringLiteral("PanNavigator"));
    auto* navigatorRow = new QHBoxLayout(m_panNavigator);
    navigatorRow->setContentsMargins(2, 0, 0, 0);
    m_navigator = new QWidget(m_panNavigator);
    m_navigator->setObjectName(QStringLiteral("wwDBNavigator"));
    auto* steps = new QHBoxLayout(m_navigator);
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setSpacing(0);
    struct NavigatorStep {
        const char* action;
        const char* glyph;
        const char* hint;
    };
    for (const NavigatorStep& s : {NavigatorStep{"actFirst", "|◀", "首记录"}, NavigatorStep{"actPrior", "◀", "上一条"},
                                   NavigatorStep{"actNext", "▶", "下一条"}, NavigatorStep{"actLast", "▶|", "末记录"}}) {
        // A glyph and a hint of its own; its state is the step's.
        TAction* step = Action(QString::fromLatin1(s.action));
        auto* button = new QToolButton(m_navigator);
        // Drops the first three letters of the action name: actFirst gives NavFirst, actLast gives
        // NavLast.
        button->setObjectName(QStringLiteral("Nav") + QString::fromLatin1(s.action).mid(3));
        button->setText(QString::fromUtf8(s.glyph));
        button->setToolTip(QString::fromUtf8(s.hint));
        button->setAutoRaise(true);
        button->setEnabled(step->isEnabled());
        connect(step, &QAction::changed, button, [button, step] { button->setEnabled(step->isEnabled()); });
        connect(button, &QToolButton::clicked, step, [step] { step->trigger(); });
        steps->addWidget(button);
    }
    navigatorRow->addWidget(m_navigator);
    barLayout->addWidget(m_panNavigator);
    // The strip above the bill; it collapses while it holds only its title.
    m_panTitle = new QFrame(ClientArea());
    m_panTitle->setObjectName(QStringLiteral("panTitle"));
    auto* titleRow = new QHBoxLayout(m_panTitle);
    titleRow->setContentsMargins(4, 2, 4, 2);
    auto* labTitle = new QLabel(m_panTitle);
    labTitle->setObjectName(QStringLiteral("LabTitle"));
    labTitle->setAlignment(Qt::AlignCenter);
    titleRow->addWidget(labTitle, 1);
    // The title's copy-append button; the rights step hides its panel, heirs that want it show it.
    m_checkPanel1 = new QFrame(m_panTitle);
    m_checkPanel1->setObjectName(QStringLiteral("CheckPanel1"));
    auto* checkRow = new QHBoxLayout(m_checkPanel1);
    checkRow->setContentsMargins(0, 0, 0, 0);
    auto* copyAppend = new QPushButton(QStringLiteral("复制新增"), m_checkPanel1);
    copyAppend->setObjectName(QStringLiteral("BtnBaseInputCopyAppend"));
    copyAppend->hide();
    connect(copyAppend, &QPushButton::clicked, this, [this] { Action(QStringLiteral("ActCopyAppend"))->Execute(); });
    checkRow->addWidget(copyAppend);
    titleRow->addWidget(m_checkPanel1);
    m_checkPanel1->hide();
    layout->addWidget(m_panTitle);
    auto* split = new QSplitter(Qt::Vertical, ClientArea());
    split->setObjectName(QStringLiteral("splitMain"));
    m_resultGrid = new TDBGrid(split);
    m_resultGrid->setObjectName(QStringLiteral("gridResult"));
    m_resultGrid->SetDataSource(m_srcResult);
    m_resultGrid->SetReadOnly(true);
    auto* masterBox = new QFrame(split);
    masterBox->setObjectName(QStringLiteral("panMaster"));
    auto* masterLayout = new QHBoxLayout(masterBox);
    masterLayout->setContentsMargins(0, 0, 0, 0);
    m_panSingleTable = new QFrame(masterBox);
    m_panSingleTable->setObjectName(QStringLiteral("panSingleTable"));
    // Creating the layout with the panel as parent installs it there. addMasterRow casts the
    // panel's layout back to QFormLayout without a check, so no other kind of layout may be put on
    // this panel.
    new QFormLayout(m_panSingleTable);
    m_masterEdits = std::make_unique<TMasterEditsState>(*m_panSingleTable);
    masterLayout->addWidget(m_panSingleTable, 3);
    m_remarkView = new QLabel(masterBox);
    m_remarkView->setObjectName(QStringLiteral("labBillRemarks"));
    m_remarkView->setWordWrap(true);
    m_remarkView->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_remarkView->setTextInteractionFlags(Qt::TextSelectableByMouse);
    masterLayout->addWidget(m_remarkView, 2);
    // Without declared lines there is no detail grid and m_detailGrid stays null. Code that uses
    // the grid, here or in a heir, has to test the pointer first.
    if (m_descriptor.Detail.declared()) {
        m_detailGrid = new TDBGrid(split);
        m_detailGrid->setObjectName(QStringLiteral("gridDetail"));
        m_detailGrid->SetDataSource(m_srcDetail);
    }
    layout->addWidget(split);
    m_navigatorTimer = new QTimer(this);
    m_navigatorTimer->setObjectName(QStringLiteral("TimerNavigator"));
    // Single shot with 50 ms, started again by every step of navigate. Three quick steps that
    // follow each other within less than 50 ms therefore cause one call of navigated, for the row
    // the last step reached.
    m_navigatorTimer->setSingleShot(true);
    m_navigatorTimer->setInterval(50);
    connect(m_navigatorTimer, &QTimer::timeout, this, [this] { guarded([this] { navigated(); }); });
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setObjectName(QStringLiteral("TimerRefresh"));
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(100);
    connect(m_refreshTimer, &QTimer::timeout, this, [this] { TimerRefreshTimer(); });
    m_control = std::make_unique<TvqInputUIControl>(*this);
    m_gridList = new TInputGridList(*this);
    m_menus = new TInputFormMenus(*this);
    m_fieldClasses = new TFieldClassMenu(*this);
    // Runs at each opening of the list. The state columns are attached first, then the captions
    // are set and the row key is hidden, and DataSetOpened comes last so that it finds the
    // finished fields.
    datasetResult.AfterOpen.add([this](TDataSet&) {
        attachBillStates();
        refreshExpStates();
        // The list's titles from the data dictionary of the table or view it shows; then the form's own.
        const QString table = m_descriptor.Result.declared() ? m_descriptor.Result.TableName : m_descriptor.Master.TableName;
        if (!table.isEmpty() && DataModule()) SetDisplayLabels(datasetResult, table);
        HideRowKey(datasetResult);
        DataSetOpened(datasetResult);
    });
    datasetResult.AfterScroll.add([this](TDataSet&) {
        // A scroll loads the bill only in the two browse states. It is left out while navigate
        // moves the row, since its timer will do the load, and while a query dialog may be walking
        // the list, since the form must then keep the bill it shows.
        if ((FormState == FormStates::Browse || FormState == FormStates::BrowseOnly) && !m_navigating && !m_listHeld)
            LoadCurrentBill();
        if (m_showApprovalInfo) guarded([this] { ShowApprovalInfo(); });
    });
    declareControls();
    // The dictionary's captions are a convenience: when they cannot be read, the error is logged
    // and the columns are still set up. applyDetailColumns runs after the labels, outside the try
    // block.
    datasetDetail.AfterOpen.add([this](TDataSet&) {
        try {
            if (!m_descriptor.Detail.TableName.isEmpty() && DataModule())
                SetTableFieldLabels(datasetDetail, m_descriptor.Detail.TableName, &DataModule()->DBConn);
        } catch (const std::exception& e) {
            qWarning().noquote() << "数据字典读取失败：" << QString::fromUtf8(e.what());
        }
        applyDetailColumns();
    });
}

TvqBaseInputForm::~TvqBaseInputForm()
{
    // The grid list tells the form of each grid's focus; the widgets' destruction below moves the
    // focus about, when this form is no longer there to be told.
    delete m_gridList;
    m_gridList = nullptr;
}

// The field lists of the grids are taken before the base class shows the form, and the fields
// hidden by configuration are removed from them afterwards. The rights on fields are applied at
// the very end, when captions, title and grids are in place.
void TvqBaseInputForm::FormShow()
{
    m_gridList->InitFieldLists();
    TvqStandardForm::FormShow();
    m_gridList->RemoveConfigHiddenFields();
    if (QLabel* title = m_panTitle->findChild<QLabel*>(QStringLiteral("LabTitle"))) title->setText(windowTitle());
    FitTitlePanel();
    PlaceNavigator();
    // Done at the first show only, because the change is lasting: the button may lose its menu and
    // get another action.
    if (FirstShow()) AdjustAppendButton();
    guarded([this] { leashForCurrentHandle(); });
    // The side boxes' "设置显示字段": the field classes on the result list, the column view elsewhere.
    GetGridStyleList().SetFieldsHandlers(this, [this](TDBGrid* grid) {
        m_fieldClasses->ShowFieldClassDialog(grid);
        if (TGridStyle* box = GetGridStyleList().FindByGrid(grid)) box->ShowRecord();
    });
    ApplyFieldRights();
}

// Collapses the title strip unless a heir has put something of its own into it. Only direct
// children are looked at, and the names in the plain list do not count as content.
void TvqBaseInputForm::FitTitlePanel()
{
    // Remembers the last real height before the strip may be collapsed to 0, when it could no
    // longer be measured.
    if (m_panTitle->maximumHeight() > 0 && m_panTitle->height() > 0) m_titleHeight = m_panTitle->height();
    static const QStringList plain{QStringLiteral("DBNavigator"), QStringLiteral("LabTitle"), QStringLiteral("wwDBNavigator"),
                                   QStringLiteral("CheckPanel"), QStringLiteral("CheckPanel1")};
    bool keep = false;
    for (QWidget* w : m_panTitle->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!plain.contains(w->objectName(), Qt::CaseInsensitive)) {
            keep = true;
            break;
        }
    // A maximum height of 0 hides the strip without hiding the widget, so its children keep their
    // own shown or hidden flags, which PlaceNavigator reads. QWIDGETSIZE_MAX is Qt's value for no
    // limit.
    m_panTitle->setMaximumHeight(keep ? QWIDGETSIZE_MAX : 0);
}

void TvqBaseInputForm::PlaceNavigator()
{
    // The frame on the tool bar is shown only while the navigator still sits in it, since a heir
    // may have moved the navigator elsewhere. isHidden is asked rather than isVisible, because it
    // answers for the widget's own flag even before the window is on screen.
    m_panNavigator->setVisible(m_navigator->parentWidget() == m_panNavigator && !m_navigator->isHidden());
    if (m_panTitle->isHidden()) return;
    const auto children = m_panTitle->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const bool anyShown = std::any_of(children.begin(), children.end(), [](QWidget* w) { return !w->isHidden(); });
    if (!anyShown) m_panTitle->setMaximumHeight(0);
}

// Looks for the edit of the bill number, or of the key field when no number field is named, on the
// first and then a possible second input panel, in the order findChildren gives. The first panel
// that reports success ends the search.
void TvqBaseInputForm::MakeBillNoEditReadable()
{
    const QString field = GetBlNoFieldName().isEmpty() ? m_descriptor.KeyField : GetBlNoFieldName();
    if (field.isEmpty()) return;
    for (QWidget* panel : findChildren<QWidget*>())
        if ((panel->objectName() == u"panSingleTable" || panel->objectName() == u"panSingleTable2") &&
            MakeFieldEditReadable(field, *panel))
            return;
}

bool TvqBaseInputForm::MakeFieldEditReadable(const QString& fieldName, QWidget& container)
{
    return m_masterEdits->MakeFieldEditReadable(fieldName, container);
}

// When exactly one way to start a bill is visible, the drop-down is pointless and the button takes
// over that single action directly. It relies on the visibility that SetPope has set, so it has to
// run after the rights are applied.
void TvqBaseInputForm::AdjustAppendButton()
{
    QAction* only = nullptr;
    int shown = 0;
    for (QAction* item : m_newMenu->actions())
        if (item->isVisible() && !item->isSeparator()) {
            ++shown;
            only = item;
        }
    // The item "手工新增" stands for actAppend; its caption becomes the hint.
    const bool manualItem = only && only->objectName() == u"N1";
    auto* single = manualItem ? Action(QStringLiteral("actAppend")) : qobject_cast<TAction*>(only);
    // Nothing changes when no item or several items are visible, or when the single item is a
    // plain QAction that is not the N1 item and so has no TAction behind it.
    if (shown != 1 || !single) return;
    if (manualItem && single->toolTip() == single->text()) single->setToolTip(only->text());
    TAction* button = Action(QStringLiteral("actAppendButton"));
    m_appendButton->setMenu(nullptr);
    m_appendButton->setPopupMode(QToolButton::DelayedPopup);
    // QAction answers its text as tool tip while none was set. Setting the same words explicitly
    // fixes them as the hint before the next line replaces the text by the button's caption;
    // otherwise the hint would change with it.
    if (single->toolTip().isEmpty() || single->toolTip() == single->text()) single->setToolTip(single->text());
    single->setText(button->text());
    // The single item is enabled as "新增" is, then as it would be itself.
    single->OnUpdate = [button, saved = single->OnUpdate](TAction* a) {
        // The former handler was copied into the capture before this one replaced it, so it still
        // runs, and as it runs last it has the final word on the enabled state.
        a->setEnabled(button->isEnabled());
        if (saved) saved(a);
    };
    m_appendButton->setAction(single);
}

void TvqBaseInputForm::ShowColumnChooser(TDBGrid* grid)
{
    if (!ShowColumnView(grid)) return;
    if (TGridStyle* box = GetGridStyleList().FindByGrid(grid)) box->ShowRecord();
}

// Returns the names of float, currency and BCD fields. Integer fields are not listed, and a
// missing grid, a missing dataset or a closed one gives an empty list.
QStringList TvqBaseInputForm::GetNumericFieldList(TDBGrid* grid) const
{
    QStringList names;
    const TDataSet* ds = grid ? grid->DataSet() : nullptr;
    if (!ds || !ds->Active()) return names;
    for (int i = 0; i < ds->FieldCount(); ++i)
        if (const TFieldType t = ds->Fields(i).DataType(); t == ftFloat || t == ftCurrency || t == ftBCD)
            names << ds->Fields(i).FieldName();
    return names;
}

bool TvqBaseInputForm::ShowColumnView(TDBGrid* grid)
{
    if (!grid) return false;
    // The dialog is created at first use and kept as a child of the form; each later call loads it
    // again from the grid it is given.
    if (!m_columnChooser) {
        m_columnChooser = new TDialogFilterColumn(this);
        m_columnChooser->setWindowFlags(Qt::Dialog);
    }
    const QStringList numeric = GetNumericFieldList(grid);
    // A null pointer is passed instead of an empty list when the grid has no numeric field, so the
    // dialog can tell the two cases apart by the pointer.
    m_columnChooser->LoadFromGridEh(*grid, numeric.isEmpty() ? nullptr : &numeric);
    if (m_columnChooser->UseGroups()) {
        m_columnChooser->SetUseGroup(false);
        m_columnChooser->SetUseGroup(true);
    }
    // runColumnChooser, when set, answers in place of the modal dialog. Both ways must return mrOk
    // for the choice to be applied to the grid.
    const bool taken = (runColumnChooser ? runColumnChooser(*m_columnChooser) : m_columnChooser->ShowModal()) == mrOk;
    if (taken) m_columnChooser->ApplyToGridEh(*grid);
    // The layout is kept whether the choice was taken or not.
    SaveGridIndividuation(grid);
    if (Action(QStringLiteral("actViewCol"))->isEnabled()) SendListInfo(1);
    return taken;
}

void TvqBaseInputForm::makeActions()
{
    TActionList* lists[] = {m_actions, m_newMenuActions, m_actions1, m_dyActions, m_vq2DyActions};
    // Enters each row of the table into the list that its first member selects. The texts are
    // UTF-8 literals, names and shortcuts are Latin-1, and an empty shortcut gives an empty key
    // sequence.
    for (const ActionDecl& d : StandardActions)
        lists[d.list]->addAction(QString::fromLatin1(d.name), QString::fromUtf8(d.caption), d.tag,
                                 QKeySequence(QString::fromLatin1(d.shortcut)));
    Action(QStringLiteral("actClose"))->setToolTip(QStringLiteral("退出单据"));
    bindWork();
    for (TActionList* list : lists)
        list->OnExecute = [this](TAction* a) {
            if (!guardAction(a)) return true;
            try {
                LogActionExecute(a);
            } catch (const std::exception& e) {
                // An action whose entry cannot be written does not run unlogged.
                ShowOperateError(e);
                return true;
            }
            return false;
        };
}

// Gives each action its work. The work needs no check of rights of its own, since the handler on
// the lists has already asked guardAction. Errors are shown either by guarded, by a try block
// here, or by the called method itself.
void TvqBaseInputForm::bindWork()
{
    auto bind = [this](const char* name, void (TvqBaseInputForm::*work)()) {
        // The call goes through a pointer to member, so where the method is virtual the override
        // of a heir is reached.
        Action(QString::fromLatin1(name))->OnExecute = [this, work](TAction*) { (this->*work)(); };
    };
    bind("actAppendButton", &TvqBaseInputForm::ExecuteAppend);
    bind("actAppend", &TvqBaseInputForm::Append);
    bind("actEdit", &TvqBaseInputForm::Edit);
    bind("actPost", &TvqBaseInputForm::Post);
    // Cancel takes a parameter and does not fit the signature that bind expects, so it gets a
    // lambda of its own.
    Action(QStringLiteral("actCancel"))->OnExecute = [this](TAction*) { Cancel(); };
    bind("actDelete", &TvqBaseInputForm::Delete);
    bind("ActRefresh", &TvqBaseInputForm::Refresh);
    bind("actFirst", &TvqBaseInputForm::First);
    bind("actPrior", &TvqBaseInputForm::Prior);
    bind("actNext", &TvqBaseInputForm::Next);
    bind("actLast", &TvqBaseInputForm::Last);
    bind("actQuery", &TvqBaseInputForm::QueryByDialog);
    bind("actSetStart", &TvqBaseInputForm::SetStartUseExecute);
    bind("actSetStop", &TvqBaseInputForm::SetStopUseExecute);
    bind("ActFilterSet", &TvqBaseInputForm::FilterSet);
    Action(QStringLiteral("actViewCol"))->OnExecute = [this](TAction*) { ShowColumnView(GetCurrentGrid()); };
    Action(QStringLiteral("VQ_2_ActSetRowHeight"))->OnExecute = [this](TAction*) {
        // The chosen height is the operator's: it is kept with the grid's layout.
        if (TDBGrid* grid = GetCurrentGrid(); grid && ShowSetRowHeightDlg(*grid, this, runChildDialog))
            SaveGridIndividuation(grid);
    };
    Action(QStringLiteral("ActSettingClass"))->OnExecute = [this](TAction*) {
        // The approval history and the field classes use the same side box of the result grid, so
        // the history is switched off before the class settings are opened.
        SwitchApprovalInfo(false);
        m_fieldClasses->ActSettingClassExecute();
    };
    Action(QStringLiteral("ActColumnView"))->OnExecute = [this](TAction*) { m_fieldClasses->ActSettingClassExecute(); };
    Action(QStringLiteral("actClose"))->OnExecute = [this](TAction*) { close(); };
    Action(QStringLiteral("actExamine"))->OnExecute = [this](TAction*) { Action(QStringLiteral("actExamineYes"))->Execute(); };
    Action(QStringLiteral("actViewBackForm"))->OnExecute = [this](TAction*) {
        ViewBackMode = QStringLiteral("ViewBack");
        // The mode holds only for the time of this call. A destructor clears it, so it is also
        // reset when ViewBackBill leaves by an exception.
        struct Clear {
            QString& mode;
            ~Clear() { mode.clear(); }
        } clear{ViewBackMode};
        ViewBackBill();
    };
    bind("actBillRemark", &TvqBaseInputForm::BillRemark);
    bind("ActBillAttach", &TvqBaseInputForm::BillAttach);
    bind("ActViewBlKindAttach", &TvqBaseInputForm::KindAttach);
    bind("actExamineView", &TvqBaseInputForm::ExamineView);
    bind("actBillExamine", &TvqBaseInputForm::BillExamine);
    bind("actDyBillExam", &TvqBaseInputForm::BillExamine);
    // The flow view works on the current bill and DoDyOperate leaves before it reads the list of
    // numbers, so an empty text is passed. The loop below passes the keys of the bills to operate
    // on.
    for (const char* name : {"actDyFlowView", "VQ_2_actDyFlowView"})
        Action(QString::fromLatin1(name))->OnExecute = [this](TAction* a) { DoDyOperate(a, QString()); };
    for (const char* name : {"actDyCheck", "actDyCancelCheck", "actDyAudit", "actDyCancelAudit", "actDyAudit2",
                             "actDyCancelAudit2", "actDyAudit3", "actDyCancelAudit3", "ActDyPauseBill", "ActDyActiveBill"})
        Action(QString::fromLatin1(name))->OnExecute = [this](TAction* a) { DoDyOperate(a, GetOperateKeys()); };
    Action(QStringLiteral("VQ_2_actSPAhead"))->OnExecute = [this](TAction* a) { ForwardApprove(a); };
    Action(QStringLiteral("VQ_2_actSPReverse"))->OnExecute = [this](TAction* a) { ReverseApprove(a); };
    Action(QStringLiteral("VQ_2_actRefresh"))->OnExecute = [this](TAction*) {
        guarded([this] { TApprovalFlowActions(*this).Refresh(); });
    };
    for (const char* name : {"VQ_2_actSetPopeExamine", "ActSetPopeExamine"})
        Action(QString::fromLatin1(name))->OnExecute = [this](TAction*) { guarded([this] { SetPopeExamine(); }); };
    TAction* infoView = Action(QStringLiteral("VQ_2_ActiDyInfoView"));
    infoView->setCheckable(true);
    infoView->OnExecute = [this](TAction*) { guarded([this] { SwitchApprovalInfo(!m_showApprovalInfo); }); };
    Action(QStringLiteral("VQ_2_actViewAuditPop"))->OnExecute = [this](TAction*) { guarded([this] { ViewAuditPope(); }); };
    Action(QStringLiteral("VQ_2_ActExamineInure"))->OnExecute = [this](TAction*) {
        guarded([this] { TApprovalFlowActions(*this).PutInForce(); });
    };
    auto work = [this](const char* name, std::function<void()> body) {
        // Wraps the work in guarded, so an exception ends in a message box and does not travel
        // into Qt's event loop.
        Action(QString::fromLatin1(name))->OnExecute = [this, body](TAction*) { guarded(body); };
    };
    work("VQ_2_actPoolPut", [this] { TBillPoolActions(*this).Put(); });
    work("VQ_2_actPoolDelete", [this] { TBillPoolActions(*this).Delete(); });
    work("VQ_2_actPoolQuery", [this] { TBillPoolActions(*this).Query(); });
    work("VQ_2_actPoolSetImport", [this] { TBillPoolActions(*this).SetImportance(); });
    work("ActPrintAdmiss", [this] { TPrintAdmission(*this).Grant(); });
    work("ActAppendVoucher", [this] { TVoucherPosting(*this).Post(); });
    work("ActCancelOk", [this] { TVoucherPosting(*this).CancelReceipt(); });
    work("ActCancelCheck", [this] { TVoucherPosting(*this).CancelPayment(); });
    Action(QStringLiteral("ActCopyAppend"))->OnExecute = [this](TAction*) {
        // The flag has to be set before the append, because InitNewRecord reads it to decide
        // whether to copy the shown bill. It stays set afterwards only when the form really
        // reached the Append state; Post and Cancel clear it later.
        CopyAppend = true;
        ExecuteAppend();
        CopyAppend = FormState == FormStates::Append;
    };
    // The related-object and configuration buttons only open their menus.
    for (const char* name : {"VQ_2_ActMenuByBase", "VQ_2_ActReportRela", "VQ_2_ActConfigure"})
        Action(QString::fromLatin1(name))->OnExecute = [](TAction*) {};
    work("VQ_2_ActBillSet", [this] { m_menus->BillSet(); });
    work("VQ_2_ActFunCfg", [this] { m_menus->FunCfg(); });
    work("VQ_2_ActHelp", [this] { m_menus->Help(); });
    struct HelpDecl {
        const char* action;
        const char* kind;
        const char* question;
    };
    for (const HelpDecl& h : {HelpDecl{"VQ_2_ActHelpCol", "1", "该对象没有字段说明，是否进入帮助中心？"},
                              HelpDecl{"VQ_2_ActHelpFunction", "2", "该对象没有操作说明，是否进入帮助中心？"},
                              HelpDecl{"VQ_2_ActHelpDescr", "3", "该对象没有用途说明，是否进入帮助中心？"},
                              HelpDecl{"VQ_2_ActTYHandleDescr", "4", "该对象没有通用操作说明，是否进入帮助中心？"},
                              HelpDecl{"VQ_2_ActHelpVideo", "5", "该对象没有视频介绍，是否进入帮助中心？"}}) {
        const QString kind = QString::fromLatin1(h.kind);
        const QString question = QString::fromUtf8(h.question);
        // The kind and the question are captured by value, as they are locals of a loop that has
        // long ended when the action runs. The title is built at that moment: kind 3 puts the
        // window title before the action's text, and kind 5 adds the video centre to the window
        // title.
        Action(QString::fromLatin1(h.action))->OnExecute = [this, kind, question](TAction* a) {
            QString title = a->text();
            if (kind == u"3") title = windowTitle() + u' ' + a->text();
            else if (kind == u"5") title = windowTitle() + QStringLiteral(" 视频中心");
            guarded([this, kind, title, question] { m_menus->HelpOfKind(kind, title, question); });
        };
    }
    bind("ActPigeonhole", &TvqBaseInputForm::Pigeonhole);
    bind("ActCancelPigeonhole", &TvqBaseInputForm::CancelPigeonhole);
    // The number is the answer: 1 agrees, 0 disagrees and -1 takes an earlier answer back.
    // DoExamine uses the same number to pick its phrases.
    Action(QStringLiteral("actExamineYes"))->OnExecute = [this](TAction*) { Examine(1); };
    Action(QStringLiteral("actExamineNo"))->OnExecute = [this](TAction*) { Examine(0); };
    Action(QStringLiteral("actExamineCancel"))->OnExecute = [this](TAction*) { Examine(-1); };
    Action(QStringLiteral("ActMenuPrint"))->OnExecute = [this](TAction*) { PrintBill(); };
    Action(QStringLiteral("actPrinter"))->OnExecute = [this](TAction*) { PrintBill(); };
    Action(QStringLiteral("actPrintDesign"))->OnExecute = [this](TAction*) {
        try {
            DesignBillPrint(*this, QVariant());
        } catch (const std::exception& e) {
            ShowOperateError(e);
        }
    };
    Action(QStringLiteral("actPreview"))->OnExecute = [this](TAction*) {
        if (QDialog* preview = PreviewShownBill(*this)) preview->show();
    };
    Action(QStringLiteral("actAppendDetail"))->OnUpdate = [this](TAction* a) { AppendDetailUpdate(a); };
    Action(QStringLiteral("actAppendDetail"))->OnExecute = [this](TAction* a) {
        // Asked again as it runs: the state of the lines may have changed since the last pass.
        AppendDetailUpdate(a);
        if (a->isEnabled()) datasetDetail.Append();
    };
    Action(QStringLiteral("actDeleteDetail"))->OnExecute = [this](TAction*) {
        // Deletes a line only during an entry, with lines present and the detail grid not locked
        // by an edit limit. The tests stand here too because the enabled state of the action dates
        // from the last state change.
        if (isEntering(FormState) && datasetDetail.Active() && !datasetDetail.IsEmpty() &&
            !(m_detailGrid && IsGridLocked(*m_detailGrid)))
            datasetDetail.Delete();
    };
}

// Asked before each action of the five lists. Besides answering whether the action may run, it
// hands the action's tag to the rule, so what runs next is judged by the right handle.
bool TvqBaseInputForm::guardAction(TAction* action)
{
    const int tag = action->Tag();
    const bool rightsFree = action->actionList()->rightsFree();
    // Only a positive tag of a list bound to rights becomes the rule's current handle. With
    // actEdit and its tag 2 the handle is 2, and leashForCurrentHandle then limits the lookups by
    // handle 2; the line actions leave the handle of the running entry alone.
    if (tag != TagNoRightNeeded && m_rule && tag > 0 && !rightsFree) m_rule->HandleNo = tag;
    FocusBeforeAction();
    // The approval engine judges the approver of a step on the server.
    if (InternalAppend || tag < 0 || rightsFree || action->actionList() == m_vq2DyActions) return true;
    const TvqDM* dm = DataModule();
    if (!rights() || (dm && dm->LoginInfo.LoginID == 1)) return true;
    // m_permittedHandles is the list SetPope recorded for the tags that were visible and granted;
    // the rights are asked directly for the tags not found there. The items of the new-bill menu
    // pass by their list.
    return action->actionList() == m_newMenuActions || m_permittedHandles.contains(tag) || rights()->hasRight(tag);
}

// Applies the operator's rights to all action lists. The order counts: the tags are written first,
// visibility follows the tags, then the steps that only hide further actions run, and the menus
// and the heir's hook come last on the finished result.
void TvqBaseInputForm::SetPope()
{
    TvqDM* dm = DataModule();
    // The rights-free line actions keep their tags.
    const QList<TActionList*> lists{m_actions, m_newMenuActions, m_dyActions, m_vq2DyActions};
    if (dm && ObjectNo > 0) SetActionHandleTags(dm->DBConn, ObjectNo, lists);
    // Visibility follows the handles now carried.
    setRights(rights());
    m_permittedHandles.clear();
    const bool super = !dm || dm->LoginInfo.LoginID == 1;
    for (TActionList* list : lists)
        for (TAction* a : list->actions())
            if (a->isVisible() && a->Tag() >= 0 && (super || !rights() || rights()->hasRight(a->Tag()))) {
                // Records the tag of each action that stayed visible and is granted. Several
                // actions can share one tag, as the print entries do, so a tag is entered once.
                if (!m_permittedHandles.contains(a->Tag())) m_permittedHandles << a->Tag();
            }
    // The print button stands for its menu: shown when any print entry is.
    bool anyPrint = false;
    for (const char* name : {"ActMenuPrint", "actPrintDesign", "actPreview", "ActPrintAdmiss"})
        if (TAction* a = Action(QString::fromLatin1(name)); a && a->isVisible()) anyPrint = true;
    // Visible needs both: at least one of the print entries, and the print action's own right. The
    // second half keeps the button hidden when the rights step already hid it.
    Action(QStringLiteral("actPrinter"))->setVisible(anyPrint && Action(QStringLiteral("actPrinter"))->isVisible());
    // "新增" shows while any way of starting a new bill in its menu does.
    bool anyNew = false;
    for (QAction* item : m_newMenu->actions()) anyNew = anyNew || (item->isVisible() && !item->isSeparator());
    Action(QStringLiteral("actAppendButton"))->setVisible(anyNew);
    // The rule asks again for the handle of each save.
    if (m_rule) {
        // A tag can be negative, meaning that no right is needed or that the action is hidden. The
        // rule is given 0 instead, so a negative number is not passed on as a handle.
        m_rule->SetSaveHandle(SaveModes::Append, std::max(Action(QStringLiteral("actAppend"))->Tag(), 0));
        m_rule->SetSaveHandle(SaveModes::Modify, std::max(Action(QStringLiteral("actEdit"))->Tag(), 0));
        m_rule->SetSaveHandle(SaveModes::Delete, std::max(Action(QStringLiteral("actDelete"))->Tag(), 0));
    }
    updateBillKindActions();
    UpdateAttachActions();
    m_checkPanel1->hide();
    m_dyLevels = TDyOperationRunner::ReadLevels(*this);
    // Needs the levels read just above. It hides the steps the bill kind does not use, and
    // applyOlderExamineFlow after it may hide the remaining steps in favour of the older engine's
    // answers, so the two calls cannot be swapped.
    InitDyOperateActions();
    applyOlderExamineFlow();
    Action(QStringLiteral("VQ_2_actDyOperate"))->setVisible(examineFlowStarted());
    // The pool is offered for the kinds that keep one.
    const bool pool = bills::TBillPool::IsPoolKind(GetBlKindNo());
    for (const char* name : {"VQ_2_actBillPoll", "VQ_2_actPoolPut", "VQ_2_actPoolDelete", "VQ_2_actPoolQuery", "VQ_2_actPoolSetImport"})
        if (!pool) Action(QString::fromLatin1(name))->setVisible(false);
    // Rights on pages are read for ordinary operators only, and only when a heir registered
    // actions by RegisterPageAction, which saves a query for the forms without pages.
    if (dm && dm->LoginInfo.LoginID != 1 && !m_pageRights.IsEmpty()) ApplyPageRights(ObjectNo, dm->LoginInfo.LoginID);
    RefreshWorkflowActions();
    m_menus->ApplyRights();
    AfterApplyRights();
}

void TvqBaseInputForm::DisposeMenuByBase() { m_menus->DisposeMenuByBase(); }

// Compares names without regard to case and looks in the main list only, unlike Action, which
// hands the name to each list in turn. Null when the form has no such action.
TAction* TvqBaseInputForm::FindDetailPopeAction() const
{
    for (TAction* a : m_actions->actions())
        if (a->objectName().compare(u"actDetailPope", Qt::CaseInsensitive) == 0) return a;
    return nullptr;
}

void TvqBaseInputForm::OpenRelatedObject(QAction* item) { m_menus->OpenRelatedObject(item); }

void TvqBaseInputForm::OpenRelatedObjectModal(QAction* item)
{
    guarded([this, item] { m_menus->OpenRelatedObjectModal(item); });
}

void TvqBaseInputForm::SetOperateBarMenus(TDataSet& handleData)
{
    TvqStandardForm::SetOperateBarMenus(handleData);
    m_menus->SetOperateBarMenus(handleData);
}

// Creates an input control with its label as one row of the form layout. The object names are a
// contract: for a field Qty and the prefix edt they are edtQty and labQty, and MasterControl,
// MasterLabel, FillLabelCaptions and the lists of editable names find the widgets by them.
template <class Control>
Control* TvqBaseInputForm::addMasterRow(const QString& field, const QString& caption, const char* prefix)
{
    auto* control = new Control(m_panSingleTable);
    control->setObjectName(QString::fromLatin1(prefix) + field);
    control->setDataSource(m_srcMaster);
    control->setDataField(field);
    auto* label = new QLabel(caption.isEmpty() ? field : caption, m_panSingleTable);
    label->setObjectName(QStringLiteral("lab") + field);
    static_cast<QFormLayout*>(m_panSingleTable->layout())->addRow(label, control);
    m_captions.emplace_back(field, caption);
    return control;
}

// Puts the caption in three places: in m_captions, from which applyCaptions sets it again when the
// master is reopened, on the label now on screen, and on the field if the dataset is open. A field
// not yet known gets a new entry, so a caption may be set before its control exists.
void TvqBaseInputForm::SetMasterCaption(const QString& field, const QString& caption)
{
    bool known = false;
    for (auto& [name, text] : m_captions)
        if (name.compare(field, Qt::CaseInsensitive) == 0) text = caption, known = true;
    if (!known) m_captions.emplace_back(field, caption);
    if (QLabel* label = MasterLabel(field)) label->setText(caption);
    if (TField* f = datasetMaster.FindField(field)) f->SetDisplayLabel(caption);
}

TDBEdit* TvqBaseInputForm::MasterEdit(const QString& field, const QString& caption)
{
    return addMasterRow<TDBEdit>(field, caption, "edt");
}

TvqDBLookUpComboBox2* TvqBaseInputForm::MasterLookup(const QString& field, const QString& dispatchCode, const QString& caption)
{
    auto* combo = addMasterRow<TvqDBLookUpComboBox2>(field, caption, "cmb");
    combo->setDispatchCode(dispatchCode);
    return combo;
}

// Tries direct children of the panel first, the edit before the combo, and then the whole tree
// below it. Null means the field has no control on the first input panel; callers test for that.
QWidget* TvqBaseInputForm::MasterControl(const QString& field) const
{
    for (const char* prefix : {"edt", "cmb"})
        if (auto* w = m_panSingleTable->findChild<QWidget*>(QString::fromLatin1(prefix) + field, Qt::FindDirectChildrenOnly))
            return w;
    // A heir may have put a control in a row of its own beside a button or a second editor.
    for (const char* prefix : {"edt", "cmb"})
        if (auto* w = m_panSingleTable->findChild<QWidget*>(QString::fromLatin1(prefix) + field)) return w;
    return nullptr;
}

QLabel* TvqBaseInputForm::MasterLabel(const QString& field) const
{
    return m_panSingleTable->findChild<QLabel*>(QStringLiteral("lab") + field, Qt::FindDirectChildrenOnly);
}

void TvqBaseInputForm::FillLabelCaptions(TDataSet& dataSet, QWidget& container)
{
    if (!dataSet.Active()) return;
    for (QLabel* label : container.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // A name of three letters or fewer has no field part after the prefix. For longer names
        // the text from the fourth letter on is taken as the field name, so a label whose
        // remainder matches no field keeps its text.
        if (label->objectName().size() <= 3) continue;
        if (const TField* f = dataSet.FindField(label->objectName().mid(3)); f && !f->DisplayLabel().isEmpty())
            label->setText(f->DisplayLabel());
    }
}

void TvqBaseInputForm::declareControls()
{
    for (const TMasterEditDecl& m : m_descriptor.MasterEdits) {
        // A field with a lookup code gets a combo, one without gets a plain edit. Both are made in
        // the order of the declaration, which becomes the order of the rows and so of the Tab key.
        const QString code = m_descriptor.LookupOf(m.Field);
        if (!code.isEmpty()) MasterLookup(m.Field, code, m.Caption)->setReadOnly(m.ReadOnly);
        else MasterEdit(m.Field, m.Caption)->setReadOnly(m.ReadOnly);
    }
    if (!m_detailGrid || m_descriptor.DetailColumns.empty()) return;
    TDBGridColumns& columns = m_detailGrid->Columns();
    columns.BeginUpdate();
    for (const TDetailColumnDecl& c : m_descriptor.DetailColumns) {
        // A width of 0 or less and an empty title mean that the declaration leaves them to the
        // grid. BeginUpdate and EndUpdate enclose the loop, so both must be reached together.
        TColumn& column = columns.Add(c.Field);
        if (c.Width > 0) column.SetWidth(c.Width);
        if (!c.Title.isEmpty()) column.SetTitle(c.Title);
        column.SetReadOnly(c.ReadOnly);
    }
    columns.EndUpdate();
}

// Runs after each opening of the lines, so it has to bear repetition: an editor already set is
// kept, the footer type is set only when it differs, and the footer row is added only when there
// is none.
void TvqBaseInputForm::applyDetailColumns()
{
    if (!m_detailGrid || !datasetDetail.Active()) return;
    bool footer = false;
    TDBGridColumns& columns = m_detailGrid->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        TColumn& column = columns[i];
        const TDetailColumnDecl* decl = nullptr;
        // The loop does not stop at a match, so if a field were declared twice the last
        // declaration would count. A column without any declaration is treated as Auto, without a
        // footer of its own.
        for (const TDetailColumnDecl& c : m_descriptor.DetailColumns)
            if (c.Field.compare(column.FieldName(), Qt::CaseInsensitive) == 0) decl = &c;
        const TCellEditorKind kind = decl ? decl->Editor : TCellEditorKind::Auto;
        const QString code = m_descriptor.LookupOf(column.FieldName());
        // Auto: the lookup combo of a field with a lookup; the grid's own edit otherwise.
        if (!column.Editor() && (kind != TCellEditorKind::Auto || !code.isEmpty()))
            column.SetEditor(TControlCellEditor::For(column, kind, code));
        // A column gets a sum when its own declaration says so or when the descriptor names the
        // field among the footer fields. One such column is enough to show the footer row.
        if ((decl && decl->Footer) || m_descriptor.FooterFields.contains(column.FieldName(), Qt::CaseInsensitive)) {
            if (column.Footer().ValueType != fvtSum) column.SetFooterValueType(fvtSum);
            footer = true;
        }
    }
    if (footer && m_detailGrid->FooterRowCount() == 0) m_detailGrid->SetFooterRowCount(1);
}

// Hides the master's controls and labels of the money, quantity and cost fields the operator may
// not see. It only hides: a control is not shown again here when a right returns. Entries of other
// datasets are skipped, since grids are handled elsewhere.
void TvqBaseInputForm::hideRestrictedControls()
{
    if (!m_leash) return;
    for (const TMonNumCostEntry& e : *m_leash) {
        if (e.DataSet != &datasetMaster) continue;
        for (const auto& [fields, visible] : {std::pair{&e.MoneyFields, e.MoneyVisible}, std::pair{&e.NumFields, e.NumVisible},
                                               std::pair{&e.CostFields, e.CostVisible}}) {
            if (visible) continue;
            for (const QString& f : fields->split(u',', Qt::SkipEmptyParts)) {
                if (QWidget* w = MasterControl(f.trimmed())) w->hide();
                if (QLabel* l = MasterLabel(f.trimmed())) l->hide();
            }
        }
    }
    // A footer sums only what its column may show.
    if (m_detailGrid)
        for (int i = 0; i < m_detailGrid->Columns().Count(); ++i) {
            TColumn& c = m_detailGrid->Columns()[i];
            // A column whose tag is -1 loses its sum. applyDetailColumns may set the sum again at
            // the next opening, so this has to follow it; SetFormState brings it about by calling
            // ApplyFieldRights.
            if (c.Tag() == -1 && c.Footer().ValueType != fvtNon) c.SetFooterValueType(fvtNon);
        }
}

void TvqBaseInputForm::importLines()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // The bill's lines come from the sheet into the kind's tables; the list reads them again after.
    TImportFromExcelFrmEx window(this);
    window.setDataModule(dm);
    window.ObjectNo = ObjectNo;
    window.setWindowTitle(windowTitle() + QStringLiteral(" 导入"));
    // The sheet is read into the detail table, or into the master table for a form without lines.
    // The master table is named in either case.
    window.ImportTableName = m_descriptor.Detail.declared() ? m_descriptor.Detail.TableName : m_descriptor.Master.TableName;
    window.MasterTable = m_descriptor.Master.TableName;
    window.AfterImport = [this](const Variant&) { guarded([this] { Refresh(); }); };
    window.ShowHandOver();
    if (runImportWindow) runImportWindow(window);
    else window.ShowModal();
}

// Finds an action by name in the five lists, in this order, and returns null when none has it.
// Names are kept unique across the lists so that the order does not matter.
TAction* TvqBaseInputForm::Action(const QString& name) const
{
    for (TActionList* list : {m_actions, m_newMenuActions, m_actions1, m_dyActions, m_vq2DyActions})
        if (TAction* a = list->findAction(name)) return a;
    return nullptr;
}

// A rule factory in the descriptor takes precedence; TDescribedRule works from the descriptor
// alone for the rest. The rule gets pointers to the form's own datasets, and a null pointer for
// the lines when none are declared. Without a data module it throws, so FormCreate asks for one
// first.
std::unique_ptr<TRule> TvqBaseInputForm::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    if (m_descriptor.Rule)
        return m_descriptor.Rule(dm->DBConn, m_descriptor, &datasetMaster,
                                 m_descriptor.Detail.declared() ? &datasetDetail : nullptr, &datasetResult);
    return std::make_unique<TDescribedRule>(dm->DBConn, m_descriptor, &datasetMaster,
                                            m_descriptor.Detail.declared() ? &datasetDetail : nullptr, &datasetResult);
}

void TvqBaseInputForm::FillEnabledControlList()
{
    for (const auto& [code, fields] : m_descriptor.RelationCodes) AddEnabledControlList(code, fields.join(u','));
}

// May run more than once, for example first without a data module. The relation codes and the
// import action are made once behind m_secondPhaseDone, and the rule is made at the first call
// that finds a data module. The form starts in the NoBill state.
void TvqBaseInputForm::FormCreate()
{
    TvqStandardForm::FormCreate();
    setKeyPreview(true);
    if (!m_secondPhaseDone) {
        // After construction, so that a heir's relations are its own.
        m_secondPhaseDone = true;
        FillEnabledControlList();
        m_limits.AddApprovalEntry();
        // A code table has its own import; a bill form declared importable gets "导入".
        if (m_descriptor.Importable && !Action(QStringLiteral("actImport"))) {
            // The action joins the main list, so the list's handler checks its right, handle 110,
            // and logs it like the others, although it is added after makeActions ran.
            m_importAction = m_actions->addAction(QStringLiteral("actImport"), QStringLiteral("导入"), 110);
            m_importAction->OnExecute = [this](TAction*) { importLines(); };
            m_toolBar->insertAction(Action(QStringLiteral("actPrinter")), m_importAction);
        }
    }
    if (!m_rule && DataModule()) {
        // The datasets need their connection before CreateRule, because the rule is handed
        // pointers to them and a heir's rule may use them at once.
        for (TADODataSet* ds : {&datasetResult, &datasetMaster, &datasetDetail}) ds->SetConnection(&DataModule()->DBConn);
        m_rule = CreateRule();
        m_rule->OwnerForm = this;
        m_rule->ObjectNo = ObjectNo;
    }
    m_gridList->Build();
    DisposeMenuByBase();
    DoFormCreate();
    createFieldNavi();
    SetFilterPanelAndGrid();
    if (FilterPanel && FilterGrid && !m_filterBar) m_filterBar = std::make_unique<TInputFilterBar>(*this, FilterPanel, FilterGrid);
    ApplyFormLeash();
    SetState(FormStates::NoBill);
}

QWidget* TvqBaseInputForm::GetMessageParentHandle()
{
    if (QWidget* active = QApplication::activeWindow()) return active;
    QWidget* parent = GetMessageParent();
    return parent ? parent->window() : this;
}

bool TvqBaseInputForm::IsResultGrid(const TDBGrid* grid) const { return grid && grid->DataSet() == &datasetResult; }

// Made once, and only when a heir names a panel for it. The setting handler opens the same dialog
// as ActSettingClass; groups are loaded only when the grid really shows the result list.
void TvqBaseInputForm::createFieldNavi()
{
    TvqDM* dm = DataModule();
    QWidget* panel = dm && !m_fieldNavi ? GetFieldNaviPanel() : nullptr;
    if (!panel) return;
    m_fieldNavi = new TFieldGroupNavi(dm->LayoutStore(), panel);
    m_fieldNavi->SetSettingHandler([this] { m_fieldClasses->ActSettingClassExecute(); }, this);
    if (!IsResultGrid(m_resultGrid)) return;
    try {
        m_fieldNavi->SetLayoutKeeper(FindGridEx(m_resultGrid));
        m_fieldNavi->LoadGroups(dm->LoginInfo.HandlerNo, objectName(), m_resultGrid);
        m_fieldNavi->RefreshTabs();
    } catch (const std::exception& e) {
        // Without its classes the list keeps its columns: an arrangement is a matter of looks.
        qWarning().noquote() << "显示模式读取失败：" << QString::fromUtf8(e.what());
    }
}

void TvqBaseInputForm::RefreshView()
{
    TvqStandardForm::RefreshView();
    RefreshFieldGroupNavi();
}

// Stores the page of the field groups now shown, so that a refresh of the view does not lose its
// arrangement. Forms without the navigator do nothing here.
void TvqBaseInputForm::RefreshFieldGroupNavi()
{
    if (m_fieldNavi) m_fieldNavi->SaveCurrentPage();
}

void TvqBaseInputForm::SetQueryDefault(std::unique_ptr<TQueryDefault> queryDefault) { m_queryDefault = std::move(queryDefault); }

void TvqBaseInputForm::ApplyQueryDefault()
{
    if (!m_queryDefault) return;
    if (QWidget* panel = GetQueryDefaultPanel()) m_queryDefault->SaveDefaults(panel);
}

QPushButton* TvqBaseInputForm::CreateQueryDefaultButton(QWidget* panel)
{
    auto* button = new QPushButton(QStringLiteral("设置为默认"), panel);
    button->setObjectName(QStringLiteral("QDefaultBit"));
    button->resize(75, 25);
    button->setToolTip(QStringLiteral("将当前界面条件保存为查询默认值"));
    connect(button, &QPushButton::clicked, this, [this] { ApplyQueryDefault(); });
    return button;
}

// Starts a new bill and fills it from other datasets by pairs: the first source goes to the first
// target by the first map, and so on. The shortest of the three lists ends the copying, and a null
// pointer on either side skips the pair.
void TvqBaseInputForm::AppendFromDataSets(const std::vector<TDataSet*>& sources, const std::vector<TDataSet*>& targets,
                                          const QStringList& maps, const QString& enabledFields)
{
    Append();
    // Append can leave the form in another state, for example when a heir refuses. Copying then
    // would write into the bill that is being shown.
    if (FormState != FormStates::Append) return;
    for (size_t i = 0; i < sources.size() && i < targets.size() && i < size_t(maps.size()); ++i)
        if (sources[i] && targets[i]) CopyMappedRows(*sources[i], *targets[i], maps[qsizetype(i)]);
    EnableControlsByList(enabledFields);
}

// Shows the attachment actions when the bill kind is marked for attachments in TAS030. It reads
// BillKeyed, so updateBillKindActions has to run before it. Without a data module or a bill number
// both actions are hidden.
void TvqBaseInputForm::UpdateAttachActions()
{
    bool shown = false;
    if (BillKeyed && DataModule()) {
        Variant value;
        SqlCondition where;
        where.text = QStringLiteral("BlKindNo = %1 AND AttachIfStart = 1").arg(where.bind(QStringLiteral("Kind"), GetBlKindNo()));
        shown = GetFieldValue(QStringLiteral("TAS030"), where, QStringLiteral("AttachIfStart"), value, &DataModule()->DBConn);
    }
    for (const char* name : {"ActBillAttach", "ActViewBlKindAttach"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(shown);
}

// Picks a default when no grid has had the focus yet, so an action started from the tool bar has a
// grid to work on. The answer is still null on a form without a visible grid.
TDBGrid* TvqBaseInputForm::GetCurrentGrid()
{
    if (!CurrentGrid()) SelectDefaultGrid();
    return CurrentGrid();
}

// Also announces the grid through SendListInfo, which the silent choice in SelectDefaultGrid does
// not do.
void TvqBaseInputForm::SetCurrentGrid(TDBGrid* grid)
{
    CurrentGridHolder().SetCurrentGrid(grid);
    SendListInfo(1);
}

void TvqBaseInputForm::SelectDefaultGrid()
{
    for (TDBGrid* grid : findChildren<TDBGrid*>())
        if (grid->isVisibleTo(this)) {
            CurrentGridHolder().SetCurrentGrid(grid);
            return;
        }
}

// Kind 1 hands the current grid's column list to the data module as XML. It is left out while the
// form is not on screen, because the hidden form's list is not the one the user is looking at.
void TvqBaseInputForm::SendListInfo(int kind)
{
    TvqStandardForm::SendListInfo(kind);
    if (kind != 1 || !isVisible() || !DataModule()) return;
    if (TDBGrid* grid = CurrentGrid()) DataModule()->LoadParamXML(TInputGridList::ListXml(objectName(), *grid));
}

// Fills the text with keys from the first source that gives any: the keys selected in the list,
// then the rows whose mark field is true, and last the key of the master on screen. With
// markedOnly false the first two are skipped. Example: marked rows A1 and A3 give A1,A3.
void TvqBaseInputForm::GetMarkedValues(TDataSet& dataSet, const QString& valueField, const QString& markField,
                                       bool markedOnly, QString& text)
{
    text.clear();
    if (markedOnly) {
        text = GetSelectedKeys();
        if (text.isEmpty() && dataSet.Active()) {
            // The mark may be a field the dataset computes: its own rows are walked.
            dataSet.DisableControls();
            const TBookmark mark = dataSet.GetBookmark();
            // Goes back to the remembered row before controls are enabled, so a grid does not show
            // the walk. The guard also does this when a field is missing and FieldByName throws.
            const auto back = qScopeGuard([&] {
                if (dataSet.BookmarkValid(mark)) dataSet.GotoBookmark(mark);
                dataSet.EnableControls();
            });
            QStringList values;
            const TField& marked = dataSet.FieldByName(markField);
            const TField& value = dataSet.FieldByName(valueField);
            for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
                if (marked.AsBoolean()) values << value.AsString();
            text = values.join(u',');
        }
    }
    if (text.isEmpty() && datasetMaster.Active())
        if (const TField* key = datasetMaster.FindField(GetKeyFieldName())) text = key->AsString();
}

void TvqBaseInputForm::GetGridFieldList(TDataSet& dataSet, QString& text) { text = m_gridList->FieldList(dataSet); }

bool TvqBaseInputForm::SendBillMessage()
{
    if (!m_billMessages) m_billMessages = std::make_unique<TBillMessageSending>(*this);
    return m_billMessages->Send();
}

void TvqBaseInputForm::FilterSet()
{
    setFocus();
    if (m_filterBar) m_filterBar->ChooseFields();
}

// Gives the rule the object number and the operator it is to act for. Without a rule there is
// nothing to hand over and the call is ignored.
void TvqBaseInputForm::HandOverToRule(const QString& handlerNo)
{
    if (!m_rule) return;
    m_rule->ObjectNo = ObjectNo;
    m_rule->OperatorNo = handlerNo;
}

// The one way to change the state. FormState is set first, because AppendDetailUpdate,
// updateBillKindActions and others read it and not the state passed along.
void TvqBaseInputForm::SetState(uint8_t state)
{
    FormState = state;
    m_control->SetState(state);
}

// Sets the enabled flags for a state. The later blocks correct the earlier ones: the switch gives
// the flags by state, an empty list then takes most of them away, filing follows the shown row,
// and field rights come last. A flag added to the switch may therefore be overruled further down.
void TvqBaseInputForm::SetFormState(uint8_t state)
{
    // Whatever the edit limit switched off comes back at every state change.
    RestoreDisabledControls();
    auto on = [this](const char* name, bool enabled) {
        if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(enabled);
    };
    const bool haveRows = datasetResult.Active() && !datasetResult.IsEmpty();
    switch (state) {
    case FormStates::NoBill:
        m_masterEdits->SetEditsEnabled(true);
        m_masterEdits->SetEditsEnabled(false);
        MakeBillNoEditReadable();
        on("actDelete", false);
        on("actEdit", false);
        on("actBillRemark", false);
        on("ActBillAttach", false);
        on("actViewBackForm", false);
        on("actPrinter", true);
        break;
    case FormStates::Append:
    case FormStates::Edit:
        m_masterEdits->SetEditsEnabled(true);
        for (const char* name : {"actPrinter", "actPreview", "actBillRemark", "ActBillAttach", "actViewBackForm",
                                 "actFirst", "actPrior", "actNext", "actLast", "ActRefresh"})
            on(name, false);
        break;
    case FormStates::Browse:
    case FormStates::BrowseOnly:
        m_masterEdits->SetEditsEnabled(true);
        m_masterEdits->SetEditsEnabled(false);
        on("actPrinter", true);
        on("actPreview", true);
        // BrowseOnly is the same as Browse except that the bill may be neither changed nor
        // deleted; the attachment actions are looked up again for Browse alone.
        on("actDelete", state == FormStates::Browse);
        on("actEdit", state == FormStates::Browse);
        for (const char* name : {"actFirst", "actPrior", "actNext", "actLast", "ActRefresh"}) on(name, true);
        updateBillKindActions();
        if (state == FormStates::Browse) UpdateAttachActions();
        break;
    case FormStates::QueryInput:
        on("actPrinter", false);
        break;
    default:
        break;
    }
    // In Browse the lines stay enabled so they can be scrolled and selected, although adding and
    // deleting are off; in the remaining states the grid is disabled as a whole.
    if (m_detailGrid) m_detailGrid->setEnabled(isEntering(state) || state == FormStates::Browse);
    AppendDetailUpdate(Action(QStringLiteral("actAppendDetail")));
    on("actDeleteDetail", isEntering(state));
    // Nothing to act on in an empty list.
    if (datasetResult.Active() && !haveRows && !isEntering(state))
        for (const char* name : {"actEdit", "actDelete", "actBillRemark", "ActBillAttach", "actViewBackForm", "actPrinter",
                                 "actPreview", "actFirst", "actPrior", "actNext", "actLast"})
            on(name, false);
    // Filing follows the bill shown: a filed bill (PigeOnHoleTime set) can be unfiled.
    if (state == FormStates::NoBill || isEntering(state) || state == FormStates::QueryInput) {
        on("ActPigeonhole", false);
        on("ActCancelPigeonhole", false);
    } else if ((state == FormStates::Browse || state == FormStates::BrowseOnly) && datasetResult.Active()) {
        // Null here has two meanings: an empty list, or a list without the column. In the first
        // case both actions go off; in the second the flags are left as they were. With the column
        // present and empty, filing is offered and unfiling is not.
        const TField* filed = haveRows ? datasetResult.FindField(QStringLiteral("PigeOnHoleTime")) : nullptr;
        if (!haveRows || filed) {
            on("ActPigeonhole", filed != nullptr);
            on("ActCancelPigeonhole", filed && !filed->IsNull());
        }
    }
    // The restricted fields are read at the first show, once the form knows its object.
    if (m_leash) ApplyFieldRights();
}

// A line may be added only when each condition holds: an entry is running, the bill has lines and
// they are open, no later bill forbids new lines, and the grid is not locked. It serves both as
// the action's update handler and as a direct call after state changes.
void TvqBaseInputForm::AppendDetailUpdate(TAction* action)
{
    action->setEnabled(isEntering(FormState) && IsMasterDetail() && datasetDetail.Active() && DetailAppendAllowed &&
                       !(m_detailGrid && IsGridLocked(*m_detailGrid)));
}

void TvqBaseInputForm::updateBillKindActions()
{
    // What the form's object is decides: a bill (type 1, its master carries
    // the number) has related bills, attachments and remarks; a report (type 2)
    // has none of them; other records have remarks by their ID. An object of
    // no known type counts as a bill, but its related bills are not offered.
    if (m_typeOfObject.first != ObjectNo)
        m_typeOfObject = {ObjectNo, DataModule() && ObjectNo > 0 ? DataModule()->GetObjectTypeNo(ObjectNo) : -1};
    // The type is kept together with the object number it was read for, so the database is asked
    // again only when ObjectNo changes. An unknown type, -1, is treated as 1 but keeps known
    // false, which leaves related bills disabled.
    const int found = m_typeOfObject.second;
    const bool known = found != -1;
    const int type = known ? found : 1;
    // Being of type 1 is not enough: the master must be open and have the number field. So before
    // the first load this is false, and it is worked out again at each later refresh.
    BillKeyed = type == 1 && datasetMaster.Active() && datasetMaster.FindField(GetBlNoFieldName());
    RemarkAllowed = type != 2;
    const bool rows = datasetResult.Active() && !datasetResult.IsEmpty();
    const bool browsing = FormState == FormStates::Browse || FormState == FormStates::BrowseOnly;
    if (TAction* a = Action(QStringLiteral("actViewBackForm"))) a->setEnabled(BillKeyed && known && rows && browsing);
    if (TAction* a = Action(QStringLiteral("ActBillAttach"))) a->setEnabled(type == 1 && rows && browsing);
    if (TAction* a = Action(QStringLiteral("actBillRemark"))) a->setEnabled(RemarkAllowed && rows && browsing);
}

// Takes the object number that belongs to the rule's bill kind, and keeps the present one when the
// answer is not positive. Form and rule must carry the same number, so both are set together.
void TvqBaseInputForm::LoadObjectNo()
{
    if (!DataModule() || !m_rule) return;
    if (const int objectNo = DataModule()->GetObjectNoOfBillKind(m_rule->BlKindNo()); objectNo > 0) {
        ObjectNo = objectNo;
        m_rule->ObjectNo = objectNo;
    }
    RefreshActionStates();
}

// Decides which money, quantity and cost fields are hidden. The first call builds the list of
// guarded fields and keeps it in m_leash; later calls only apply the rights again. SetFormState
// relies on this by asking whether the list exists already.
void TvqBaseInputForm::ApplyFieldRights()
{
    const QString kind = GetBlKindNo();
    if (!m_leash) {
        CreatLeashList(*this, kind, m_leash);
        // The descriptor's own lists join the tables' for the result, the master and the lines.
        const TBillFormDescriptor& d = Descriptor();
        for (TDataSet* ds : {static_cast<TDataSet*>(&datasetResult), static_cast<TDataSet*>(&datasetMaster),
                             static_cast<TDataSet*>(&datasetDetail)}) {
            // The three lists are the descriptor's and do not depend on the dataset, so when all
            // are empty there is nothing to add for the later datasets either and the loop ends.
            if (d.MoneyFields.isEmpty() && d.QuantityFields.isEmpty() && d.CostFields.isEmpty()) break;
            // An entry is looked for by the dataset's name and then by its pointer; only when both
            // fail is a new one added. This keeps one entry for each dataset, so its fields are
            // not judged twice.
            int at = IndexOfMonNumCostEntry(ds->Name(), *m_leash);
            for (size_t i = 0; at < 0 && i < m_leash->size(); ++i)
                if ((*m_leash)[i].DataSet == ds) at = int(i);
            if (at < 0) {
                TMonNumCostEntry e;
                e.DataSetName = ds->Name();
                e.DataSet = ds;
                m_leash->push_back(std::move(e));
                at = int(m_leash->size()) - 1;
            }
            // The reference is taken after the possible push_back, which may move the entries of
            // the vector.
            TMonNumCostEntry& e = (*m_leash)[size_t(at)];
            for (const auto& [fields, more] : {std::pair{&e.MoneyFields, &d.MoneyFields}, std::pair{&e.NumFields, &d.QuantityFields},
                                               std::pair{&e.CostFields, &d.CostFields}}) {
                // Joins the descriptor's names to those already there, ignoring case. For example
                // Price,TxSum and a further txsum and Tax give Price,TxSum,Tax.
                QStringList list = fields->split(u',', Qt::SkipEmptyParts);
                for (const QString& f : *more)
                    if (!list.contains(f, Qt::CaseInsensitive)) list << f;
                *fields = list.join(u',');
            }
        }
    }
    if (m_leash->empty()) return;
    // The query's handle while the form can query, else the rule's current one.
    const TAction* query = Action(QStringLiteral("actQuery"));
    // With the query action visible and carrying tag 4, the rights of handle 4 decide. When it is
    // hidden, the handle the rule worked with last is used, and 0 without a rule or a usable
    // handle.
    const int handle = query && query->isVisible() ? query->Tag() : GetRule() ? GetRule()->HandleNo.toIntOr(0) : 0;
    try {
        SetFieldLeash(*this, handle, kind, m_leash.get());
    } catch (const std::exception&) {
        // Rights that cannot be read hide what they guard.
        for (TMonNumCostEntry& e : *m_leash) {
            // The entry is marked with the handle and its three flags are cleared before the
            // rights are applied a second time. That second call is outside the try block, so an
            // error there goes on to the caller.
            e.AppliedHandleNo = handle;
            e.MoneyVisible = e.NumVisible = e.CostVisible = false;
        }
        SetFieldLeash(*this, handle, kind, m_leash.get());
    }
    hideRestrictedControls();
    // Nor are hidden fields offered by the column, print and list services.
    for (const TMonNumCostEntry& e : *m_leash)
        for (TDBGrid* grid : findChildren<TDBGrid*>()) {
            if (grid->DataSet() != e.DataSet) continue;
            for (const auto& [fields, visible] : {std::pair{&e.MoneyFields, e.MoneyVisible}, std::pair{&e.NumFields, e.NumVisible},
                                                   std::pair{&e.CostFields, e.CostVisible}})
                if (!visible) GridList()->RemoveFields(grid, fields->split(u',', Qt::SkipEmptyParts));
        }
}

// ------------------------------------------------------------------ loading

void TvqBaseInputForm::openEmpty(TADODataSet& ds, const TDataSetDecl& decl)
{
    // Opens a table with its columns but without rows, for a new bill. The dataset is closed
    // first, since statement and connection belong to the next opening.
    ds.Close();
    // The keys a loaded bill listed would read as rows deleted from the new one.
    ds.SetFilter(QString());
    ds.SetConnection(&DataModule()->DBConn);
    TDBReader reader(decl.SelectSQL.isEmpty() ? QStringLiteral("SELECT * FROM ") + decl.TableName : decl.SelectSQL);
    // The condition 1=2 is never true, so the server sends the field definitions and no row.
    ds.SetCommandText(reader.StatementFor(QStringLiteral("1=2"), QStringLiteral("*"), QString()));
    ds.Open();
    applyCaptions();
    DataSetOpened(ds);
}

void TvqBaseInputForm::OpenEmptyMaster() { openEmpty(datasetMaster, m_descriptor.Master); }

void TvqBaseInputForm::OpenEmptyDetail()
{
    if (m_descriptor.Detail.declared()) openEmpty(datasetDetail, m_descriptor.Detail);
}


// Sets the captions of the master's fields from three sources, and a later one replaces an
// earlier: the data dictionary, the captions kept in m_captions, and the descriptor's own edits
// without their colon. The labels on the panel are filled last, from the finished fields.
void TvqBaseInputForm::applyCaptions()
{
    if (datasetMaster.Active()) {
        // The data dictionary's captions, then the form's own where it gave one.
        try {
            if (!m_descriptor.Master.TableName.isEmpty() && DataModule())
                SetTableFieldLabels(datasetMaster, m_descriptor.Master.TableName, &DataModule()->DBConn);
        } catch (const std::exception& e) {
            qWarning().noquote() << "数据字典读取失败：" << QString::fromUtf8(e.what());
        }
        for (const auto& [field, caption] : m_captions)
            if (TField* f = datasetMaster.FindField(field); f && !caption.isEmpty()) f->SetDisplayLabel(caption);
        // An edit's caption is a label's text: a column over the field takes it without the label's colon.
        for (const TMasterEditDecl& m : m_descriptor.MasterEdits)
            if (TField* f = datasetMaster.FindField(m.Field); f && !m.Caption.isEmpty()) f->SetDisplayLabel(FieldCaptionOfLabel(m.Caption));
    }
    FillLabelCaptions(datasetMaster, *m_panSingleTable);
}

// Keeps the keys of the loaded rows as text in the dataset's Filter property, to be compared at
// saving with the rows then present. Rows with the keys 12 and 15 give the text 12,15, with a
// comma at the end. Nothing is stored when the key field is missing.
void TvqBaseInputForm::storeRowIdsInFilter(TDataSet& ds)
{
    const TField* key = ds.FindField(m_descriptor.KeyField);
    if (!key) return;
    QString ids;
    TDataSet view;
    // The walk uses a clone with a cursor of its own, so the dataset's current row does not move
    // and no scroll event of it is raised.
    view.Clone(ds);
    for (view.First(); !view.Eof(); view.Next()) ids += view.FieldByName(m_descriptor.KeyField).AsString() + u',';
    ds.SetFilter(ids);
}

// Finds how the list's current row is identified. The result tells whether it is a bill number;
// the field can be filled although the result is false, namely for a record found by its key. An
// empty field means that there is no row to load.
bool TvqBaseInputForm::currentBillKey(QString& field, Variant& value) const
{
    field.clear();
    value = Variant();
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    // Lines belong to a bill number; a record without one is found by its key.
    if (const TField* number = datasetResult.FindField(m_descriptor.BillNoField)) {
        field = m_descriptor.BillNoField;
        value = number->AsString();
        return true;
    }
    if (const TField* key = datasetResult.FindField(m_descriptor.KeyField)) {
        field = m_descriptor.KeyField;
        value = key->Value();
    }
    return false;
}

void TvqBaseInputForm::readBill(TADODataSet& ds, const TDataSetDecl& decl, const QString& field, const Variant& value)
{
    // Closes the dataset first, which also drops what it held. The rows are then read by the given
    // field, or none at all when the field is empty.
    ds.Close();
    ds.SetConnection(&DataModule()->DBConn);
    // The bill's key travels as a parameter, never as text inside the statement.
    TDBReader reader(decl.SelectSQL.isEmpty() ? QStringLiteral("SELECT * FROM ") + decl.TableName : decl.SelectSQL);
    // For a field BlNo the condition reads BlNo = :BillKey, and the value follows as a parameter.
    // With an empty field the condition is 1=2 and has no parameter, which is why the value is set
    // only under the same test.
    const QString condition = field.isEmpty() ? QStringLiteral("1=2") : field + QStringLiteral(" = :BillKey");
    ds.SetCommandText(reader.StatementFor(condition, QStringLiteral("*"), decl.OrderBy));
    if (!field.isEmpty()) ds.Parameters().ParamByName(QStringLiteral("BillKey")).SetValue(value);
    ds.Open();
    // Done right after opening, while the dataset still holds exactly the rows the database has.
    // Lines added later are not in the list of keys.
    storeRowIdsInFilter(ds);
    DataSetOpened(ds);
}

// Reads master and lines again for the list's current row. Edits not yet saved are lost by this,
// so it must not run during an entry. With an empty list both datasets are opened without rows,
// which clears the form.
void TvqBaseInputForm::LoadCurrentBill()
{
    if (!DataModule()) return;
    {
        // Covers master and detail only. The list's own scroll events are held by the callers that
        // move the list.
        ScrollEventsOff quiet{&datasetMaster, &datasetDetail};
        QString field;
        Variant value;
        const bool numbered = currentBillKey(field, value);
        readBill(datasetMaster, m_descriptor.Master, field, value);
        applyCaptions();
        if (m_descriptor.Detail.declared())
            // The master alone: its lines stay empty and so are neither shown nor saved.
            readBill(datasetDetail, m_descriptor.Detail, numbered && IsMasterDetail() ? field : QString(), value);
        fillRemarks();
    }
    showExpState();
    // What follows the current row hears once of the bill now shown, the master first.
    datasetMaster.AfterScroll(datasetMaster);
    if (m_descriptor.Detail.declared()) datasetDetail.AfterScroll(datasetDetail);
}

// Changes the table in two places, the descriptor that the loads read and the rule's own dataset
// record. Both must name the same table, or the form would show one table while the rule works on
// another.
void TvqBaseInputForm::SwitchMasterTable(const QString& table)
{
    const QString select = QStringLiteral("SELECT * FROM ") + table;
    m_descriptor.Master.TableName = table;
    m_descriptor.Master.SelectSQL = select;
    if (!m_rule) return;
    if (TDatasetInfo* master = m_rule->GetDatasetInfo(DatasetKind::Master)) {
        master->TableName = table;
        master->SelectSQL = select;
    }
}

// Reads the lines again and leaves the master alone. It does nothing during an entry, as typed
// lines would be lost, and nothing when no lines are shown.
void TvqBaseInputForm::ReloadDetail()
{
    if (!datasetDetail.Active() || !IsMasterDetail() || datasetDetail.IsEmpty() || isEntering(FormState) || !DataModule())
        return;
    QString field;
    Variant value;
    const bool numbered = currentBillKey(field, value);
    ScrollEventsOff quiet{&datasetDetail};
    readBill(datasetDetail, m_descriptor.Detail, numbered ? field : QString(), value);
}

// Called after each change of the current bill. Navigation comes first, then the remarks, which
// are left alone during an entry, and then the actions that depend on the bill's kind and its
// place in the workflow.
void TvqBaseInputForm::RefreshActionStates()
{
    refreshNavigation();
    if (!isEntering(FormState)) fillRemarks();
    updateBillKindActions();
    RefreshWorkflowActions();
}

// RecNo counts from 1. On the first of three rows the steps forward are enabled and the steps back
// are not; with a single row all four are off. During an entry the list counts as empty, so the
// user cannot leave the bill being typed.
void TvqBaseInputForm::refreshNavigation()
{
    const bool rows = datasetResult.Active() && !datasetResult.IsEmpty() && !isEntering(FormState);
    const int at = rows ? datasetResult.RecNo() : 0;
    const int count = rows ? datasetResult.RecordCount() : 0;
    for (const auto& [name, enabled] : {std::pair{"actFirst", at > 1}, std::pair{"actPrior", at > 1},
                                        std::pair{"actNext", rows && at < count}, std::pair{"actLast", rows && at < count}})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(enabled);
}

// An empty condition is replaced by the form's default one. The read runs inside readList, which
// also loads the bill, sets the state and shows errors.
void TvqBaseInputForm::Query(const QString& condition)
{
    // Before the first query the list stays empty.
    readList([&] { m_rule->Query(condition.isEmpty() ? GetDefaultCondition() : condition, false, true); });
}

void TvqBaseInputForm::QueryByDefaults()
{
    // The defaults' values go as parameters; a Null default is no default.
    TSqlCondition condition(QStringLiteral("DefV"));
    // The condition starts with one that is always true, so that each default can be added with
    // the word and in front. A default for ComNo then gives 1 = 1 and ComNo = followed by its
    // value.
    condition.sql(QStringLiteral(" 1 = 1 "));
    for (const auto& [name, v] : m_defaults)
        if (!v.isNull() && !v.isEmpty()) condition.sql(QStringLiteral(" and ") + name + QStringLiteral(" = ")).value(v);
    readList([&] { m_rule->Query(condition, false, true); });
}

void TvqBaseInputForm::DisableDefaultControls() { enableDefaultControls(false); }

void TvqBaseInputForm::EnableDefaultControls() { enableDefaultControls(true); }

void TvqBaseInputForm::enableDefaultControls(bool enabled)
{
    // Touches only the defaults that have a control on the first input panel, so a default for a
    // field without one is passed over.
    for (const auto& [name, v] : m_defaults)
        if (QWidget* control = FindControlByDataField(m_panSingleTable, name)) control->setEnabled(enabled);
}

// The common frame of the list queries: connection, the operator's range for the current handle,
// the read itself, sorting, and the load of the first bill. An error at any step is shown here and
// leaves the steps after it undone.
void TvqBaseInputForm::readList(const std::function<void()>& read)
{
    try {
        datasetResult.SetConnection(&DataModule()->DBConn);
        leashForCurrentHandle();
        read();
        {
            // Sorting and going to the first row both move the cursor. With the list's events
            // held, the bill is loaded once, by the call at the end of this block.
            ScrollEventsOff quiet{&datasetResult};
            SortListByDefault();
            LoadCurrentBill();
        }
        SetState(datasetResult.IsEmpty() ? FormStates::NoBill : FormStates::Browse);
        RefreshActionStates();
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

// A maker registered for the program takes precedence over the built-in condition dialog.
// QueryByDialog tells the two apart by the dialog's type, as they give back their result in
// different ways.
TvqRootForm* TvqBaseInputForm::CreateQueryDialog()
{
    if (const QueryDialogMaker& make = RegisteredQueryDialogMaker()) return make(*this);
    auto* conditions = new TVQQueryDlgFrm(this);
    conditions->ObjectNo = ObjectNo;
    return conditions;
}

void TvqBaseInputForm::QueryByDialog()
{
    if (!m_queryDialog) {
        m_queryDialog = CreateQueryDialog();
        m_queryDialog->setWindowFlags(Qt::Dialog);
        m_queryDialog->setDataModule(DataModule());
    }
    // The statement is remembered so that listFollowsMaster can see after a cancelled dialog
    // whether the list was read again meanwhile.
    const QString listText = datasetResult.CommandText();
    int result = mrCancel;
    {
        // The dialog may read and walk the list: the form keeps the bill it shows meanwhile.
        const QScopedValueRollback<bool> held(m_listHeld, true);
        result = runQueryDialog ? runQueryDialog(*m_queryDialog) : ShowChildModal(m_queryDialog);
        if (result != mrOk) guarded([&] { listFollowsMaster(listText); });
    }
    if (result != mrOk) {
        RefreshActionStates();
        return;
    }
    // This dialog only returns a condition, so the list has still to be queried. The other dialogs
    // query the list themselves, and only the bill has to be loaded afterwards.
    if (auto* conditions = qobject_cast<TVQQueryDlgFrm*>(m_queryDialog)) {
        Query(conditions->GetQueryCondition());
        return;
    }
    // The dialog has read the list and left the chosen bill current in it.
    guarded([&] {
        {
            ScrollEventsOff quiet{&datasetResult};
            LoadCurrentBill();
        }
        SetState(FormStates::Browse);
        RefreshActionStates();
    });
}

// The field that identifies a row of the list when it has to be found again: the bill number, or
// the key field for records without numbers.
QString TvqBaseInputForm::listKeyField() const
{
    return m_descriptor.BillNoField.isEmpty() ? m_descriptor.KeyField : m_descriptor.BillNoField;
}

// Sorts the list by the rule's order field, or by the key when none is given. A sort order that is
// already set is left alone, so the user's own order survives the next query.
void TvqBaseInputForm::SortListByDefault()
{
    const TDatasetInfo* list = m_rule ? m_rule->GetDatasetInfo(DatasetKind::List) : nullptr;
    if (!list || !datasetResult.Active() || !datasetResult.Sort().trimmed().isEmpty()) return;
    const QString order = list->OrderField.trimmed().isEmpty() ? GetKeyFieldName() : list->OrderField;
    try {
        datasetResult.SetSort(order);
    } catch (const EDatabaseError&) {
        // An order over expressions the list does not show: the statement's order stands.
        return;
    }
    // Setting the sort can leave the cursor on the row it stood on, which may now be anywhere in
    // the list; after a query the first row is to be shown.
    datasetResult.First();
}

void TvqBaseInputForm::listFollowsMaster(const QString& listText)
{
    const QString keyField = listKeyField();
    const TField* key = datasetMaster.Active() && !datasetMaster.IsEmpty() ? datasetMaster.FindField(keyField) : nullptr;
    if (!key || key->IsNull() || !m_rule || !datasetResult.Active()) return;
    // The value is copied before the query, so the comparison further down does not depend on a
    // field object that the query may touch.
    const Variant shown = key->Value();
    // The list was read again: the bill on screen joins it under the list's condition.
    if (datasetResult.CommandText() != listText)
        m_rule->Query(keyField + QStringLiteral(" = ") + sql::quotedLiteral(key->AsString()), true, true);
    // The field is looked up only now, because the query above may have opened the list again and
    // replaced its fields.
    const TField* listed = datasetResult.IsEmpty() ? nullptr : datasetResult.FindField(keyField);
    if (listed && listed->Value() != shown) datasetResult.Locate(keyField, shown);
}

// The state is set after the query, as the query itself ends in Browse or NoBill and would
// overwrite it.
void TvqBaseInputForm::OpenBillForView(const QString& condition)
{
    updateBillKindActions();
    Query(condition);
    SetState(FormStates::ViewOnly);
}

// Deletes one bill on behalf of a caller, by the same path as the user's own delete action, with
// its rights, checks and question. The answer is DeleteDone, which Delete sets, so a question
// answered with no gives false although the action ran.
bool TvqBaseInputForm::DeleteBillWhere(const QString& condition)
{
    DeleteDone = false;
    Query(condition);
    if (!datasetResult.Active() || datasetResult.IsEmpty()) {
        MessageBox(this, QStringLiteral("记录不存在，不能执行删除操作！"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    {
        ScrollEventsOff quiet{&datasetResult};
        LoadCurrentBill();
    }
    SetState(FormStates::Browse);
    SetFormState(FormStates::Browse);
    RefreshActionStates();
    TAction* del = Action(QStringLiteral("actDelete"));
    if (del && del->Execute()) return DeleteDone;
    // Execute returned false, so the action did not run. The two causes need different messages: a
    // missing right, or a bill whose state forbids deletion at the moment.
    const bool permitted = del && del->actionList()->isPermitted(del) && del->isVisible();
    MessageBox(this, permitted ? QStringLiteral("该单据当前不能删除！") : QStringLiteral("您没有删除该单据的权限！"), captionHint(),
               MB_OK | MB_ICONINFORMATION);
    return false;
}

void TvqBaseInputForm::OpenBillForExamine(const QString& condition)
{
    Query(condition);
    SetState(FormStates::Approval);
}

void TvqBaseInputForm::Refresh()
{
    if (!datasetResult.Active() || !m_rule) return;
    const QString keyField = listKeyField();
    const TField* f = datasetResult.FindField(keyField);
    const bool rows = f && !datasetResult.IsEmpty();
    // Treats an unset, a null and an empty text value alike as no key, so that no search is made
    // for them.
    auto given = [](const Variant& v) { return !v.isEmpty() && !v.isNull() && !v.toStringOr(QString()).isEmpty(); };
    {
        ScrollEventsOff quiet{&datasetResult};
        // The shown bill, or when it went the one after it, or else the last.
        const Variant current = rows ? f->Value() : Variant();
        Variant next;
        // Looks one row ahead for the key of the following bill and steps back at once. On the
        // last row there is none and the value stays empty.
        if (rows && datasetResult.RecNo() < datasetResult.RecordCount()) {
            datasetResult.Next();
            next = datasetResult.FieldByName(keyField).Value();
            datasetResult.Prior();
        }
        m_rule->Query(m_rule->GetCondition(), false, false);
        // With the bills A, B and C and B current: if B is still there it stays current; if B has
        // gone, C is taken; if C has gone too, the last row is taken.
        if (given(current) && !datasetResult.Locate(keyField, current) && !(given(next) && datasetResult.Locate(keyField, next)))
            datasetResult.Last();
    }
    LoadCurrentBill();
    // Keeps the form's state, such as ViewOnly, unless the list has become empty or has just got
    // its first rows. Only then does it change between NoBill and Browse.
    SetState(datasetResult.IsEmpty() ? FormStates::NoBill : FormState == FormStates::NoBill ? FormStates::Browse : FormState);
    RefreshActionStates();
}

void TvqBaseInputForm::First() { navigate([this] { datasetResult.First(); }); }
void TvqBaseInputForm::Prior() { navigate([this] { datasetResult.Prior(); }); }
void TvqBaseInputForm::Next() { navigate([this] { datasetResult.Next(); }); }
void TvqBaseInputForm::Last() { navigate([this] { datasetResult.Last(); }); }

void TvqBaseInputForm::navigate(const std::function<void()>& move)
{
    // A burst of steps reads only the bill it ends on, when the navigator's
    // timer runs out; what follows the list hears of every step.
    m_navigating = true;
    // Resets the flag also when the move throws; otherwise later scrolls of the list would no
    // longer load their bill.
    const auto done = qScopeGuard([this] { m_navigating = false; });
    move();
    // Starting a running timer begins its interval anew, and this is what joins quick steps into
    // one load.
    m_navigatorTimer->start();
}

void TvqBaseInputForm::navigated()
{
    LoadCurrentBill();
    RefreshActionStates();
}

// ------------------------------------------------------------------ append and edit

void TvqBaseInputForm::ExecuteAppend()
{
    // The append started by the button. actAppend itself does the work; when it is hidden nothing
    // happens, and when it was disabled it is not executed.
    TAction* append = Action(QStringLiteral("actAppend"));
    if (!append->isVisible()) return;
    const bool wasEnabled = append->isEnabled();
    append->setEnabled(true);
    // While this is set, guardAction lets the action pass without asking the rights a second time,
    // as the button's own handle was judged when it was pressed. The rule still receives the
    // handle of actAppend.
    InternalAppend = true;
    struct Restore {
        TvqBaseInputForm* form;
        TAction* action;
        bool enabled;
        ~Restore()
        {
            form->InternalAppend = false;
            // When the append succeeded, SetState has already given the action its proper flag, so
            // the old one is not put back. In each other case the flag from before the call
            // returns.
            if (form->FormState != FormStates::Append) action->setEnabled(enabled);
        }
    } restore{this, append, wasEnabled};
    if (wasEnabled) append->Execute();
}

// Opens master and lines without rows and adds one new master row. What was typed before is given
// up by the Cancel below, so callers have to settle an open entry first.
void TvqBaseInputForm::Append()
{
    {
        ScrollEventsOff quiet{&datasetResult, &datasetMaster, &datasetDetail};
        datasetMaster.Cancel();
        OpenEmptyMaster();
        OpenEmptyDetail();
        datasetMaster.Append();
        OperationMode = SaveModes::Append;
        // A new bill has no related bills, whatever the last one edited had.
        DetailAppendAllowed = true;
        EditLimited = false;
        // The state to return to is kept only when no entry was running. In a row of appends,
        // Cancel therefore goes back to the state before the first one and not to Append.
        if (!isEntering(FormState)) PreviousState = FormState;
        // The state is set before the record is filled, so a heir's InitNewRecord can already rely
        // on FormState and on enabled controls.
        SetState(FormStates::Append);
        FocusFirstControl();
        InitNewRecord();
    }
    // The new bill's lookups keep to the operator's range (an empty company takes the first allowed one).
    guarded([this] { leashForCurrentHandle(); });
    m_remarkView->clear();
    RefreshActionStates();
}

// Adds a default or replaces the one of the same field, whatever the case of its name. So a field
// has at most one default, and QueryByDefaults and InitNewRecord use it once.
void TvqBaseInputForm::AddDefaultValue(const QString& fieldName, const Variant& value)
{
    for (auto& [name, v] : m_defaults)
        if (name.compare(fieldName, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    m_defaults.emplace_back(fieldName, value);
}

Variant TvqBaseInputForm::GetDefaultValue(const QString& fieldName) const
{
    for (const auto& [name, v] : m_defaults)
        if (name.compare(fieldName, Qt::CaseInsensitive) == 0) return v;
    return Variant::null();
}

// Fills the new row from several sources, and later ones win: the copied bill, the form's
// defaults, the fixed state, and the number. A heir that overrides this can call it first and then
// change single fields.
void TvqBaseInputForm::InitNewRecord()
{
    if (CopyAppend) TCopyAppend(*this).CopyInto();
    // A default given as Null is no default.
    for (const auto& [name, v] : m_defaults)
        if (TField* f = datasetMaster.FindField(name); f && !v.isNull() && !v.isEmpty()) f->SetValue(v);
    // Written after the copy and the defaults, so that a copied bill does not bring along the
    // state its original had reached.
    if (TField* f = datasetMaster.FindField(GetBlProcStateNoFieldName())) f->SetValue(QStringLiteral("REA"));
    // The number a new record shows until it is saved. A numeric number column
    // gets its number only on saving: the numbering's text (an empty one too)
    // is no value of it, and writing it would stop the defaults that follow.
    if (TField* f = datasetMaster.FindField(m_descriptor.BillNoField); f && m_rule)
        if (const Variant shown = m_rule->GetNewBillNo();
            !shown.isEmpty() && !(shown.isText() && storageKind(f->DataType()) != StorageKind::Text))
            f->SetValue(shown);
}

void TvqBaseInputForm::FocusFirstControl()
{
    // A form run as a dialog leaves the focus where its caller's dialog puts it.
    if (ShownAsDialog) return;
    // The first control of the input panel that the Tab key would reach.
    QWidget* panel = m_panSingleTable;
    // Qt's focus chain is a ring, so the walk ends when it is back at the panel. isVisibleTo is
    // used because the form itself may not be on screen yet.
    for (QWidget* w = panel->nextInFocusChain(); w && w != panel; w = w->nextInFocusChain())
        if (panel->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

void TvqBaseInputForm::showRefusal(const QString& reason)
{
    const QString head = PhraseOr(1048, QString());
    MessageBox(this, head.isEmpty() ? reason : head + u'\n' + reason, captionHint(), MB_OK | MB_ICONINFORMATION);
}

QString TvqBaseInputForm::closedOrInApproval(int closedPhrase, int inApprovalPhrase) const
{
    // A closed bill, or one in approval, is not changed.
    const QString no = m_rule ? m_rule->GetBillNo().toStringOr(QString()) : QString();
    // Without an open master there is nothing to refuse. An empty result means that the bill may
    // be changed as far as these two tests go; a text is the finished message for the user.
    if (!datasetMaster.Active()) return {};
    // A null mark counts as open. The text is compared without blanks at its ends and without
    // regard to case.
    if (const TField* act = datasetMaster.FindField(GetBlActStateNoFieldName());
        act && !act->IsNull() && act->AsString().trimmed().toUpper() != u"ACTIVE")
        return FormatPhrase(GetPhrase(closedPhrase), {no});
    if (const TField* st = datasetMaster.FindField(GetBlProcStateNoFieldName());
        st && st->AsString().trimmed().toUpper() == u"INS") {
        // The state as the list shows it, else its code.
        const TField* name = datasetResult.Active() ? datasetResult.FindField(GetBlProcStateNameFieldName()) : nullptr;
        const QString shown = name && !datasetResult.IsEmpty() && !name->IsNull() ? name->DisplayText() : st->AsString().trimmed();
        return FormatPhrase(GetPhrase(inApprovalPhrase), {no, shown});
    }
    return {};
}

bool TvqBaseInputForm::FormEditBefore()
{
    const QString refusal = closedOrInApproval(1051, 1164);
    if (!refusal.isEmpty()) showRefusal(refusal);
    return refusal.isEmpty();
}

// Asks three things in turn and stops at the first refusal, so the user gets one message: closed
// or in approval, related later bills, and records of check or approval. A heir can add its own
// tests before or after calling this.
bool TvqBaseInputForm::FormDeleteBefore()
{
    if (const QString refusal = closedOrInApproval(1046, 1163); !refusal.isEmpty()) {
        showRefusal(refusal);
        return false;
    }
    QStringList kinds;
    QString messages;
    // Mode 1 stands for deletion. The relation codes that do not apply to this mode are passed
    // over in CheckRelationKind.
    if (CheckRelatedBills(kinds, messages, QString(), 1, nullptr)) {
        MessageBox(this, FormatPhrase(GetPhrase(1049), {QStringLiteral("\n")}) + u'\n' + messages, captionHint(),
                   MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (QString records; DataModule() && m_rule &&
                         checks::HasApprovalRecords(GetBlKindNo(), GetCurrentBillNo(), GetBlNoFieldName(),
                                                    GetBlProcStateNoFieldName(), records, &DataModule()->DBConn)) {
        MessageBox(this, PhraseOr(1050, QStringLiteral("该单据已有审核或审批记录，不能删除：")) + u'\n' + records,
                   captionHint(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// Opens the shown bill for change. EditStarted becomes true only at the very end, so callers can
// tell a started edit from one that was refused on the way.
void TvqBaseInputForm::Edit()
{
    EditStarted = false;
    if (FormState != FormStates::Browse) return;
    try {
        {
            ScrollEventsOff quiet{&datasetResult};
            // The bill is read again first, so that the checks below judge its present state in
            // the database and not the one from when it was first shown.
            LoadCurrentBill();
        }
        if (!FormEditBefore()) {
            SetState(FormStates::Browse);
            return;
        }
        OperationMode = SaveModes::Modify;
        PreviousState = FormStates::Browse;
        // Has to come before the limits: each state change calls RestoreDisabledControls and would
        // lift the locks again. For the same reason a refusal below needs only a change back to
        // Browse to free the controls.
        SetState(FormStates::Edit);
        // A bill of a company outside the operator's range is not edited.
        leashForCurrentHandle();
        RefreshActionStates();
        // Related bills are asked first, because they may still leave some fields open. The test
        // for approval records runs only when no relation was found, and it locks the whole bill.
        if (applyRelatedEditLimits()) {
            if (!PartialEditAllowed) {
                SetState(FormStates::Browse);
                return;
            }
        } else if (QString records; LockIfApprovalRecords(records)) {
            // A bill already checked, audited or approved is not changed.
            MessageBox(this, PhraseOr(1040, QStringLiteral("该单据已有审核或审批记录，不能修改：")) + u'\n' + records,
                       captionHint(), MB_OK | MB_ICONINFORMATION);
            SetState(FormStates::Browse);
            return;
        }
        // After the limit, so that the first control left open takes the focus
        // (unless the limit gave the entry to a lookup column).
        if (!m_entryPlaced) FocusFirstControl();
        EditStarted = true;
    } catch (const std::exception& e) {
        // Whatever failed, the form returns to Browse before the error is shown, so no half-opened
        // edit is left behind the message box.
        SetState(FormStates::Browse);
        ShowOperateError(e);
    }
}

// ------------------------------------------------------------------ start and stop use

namespace {

// The first of the names that the dataset has, or none.
TField* firstField(TDataSet& ds, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (TField* f = ds.FindField(QString::fromLatin1(n))) return f;
    return nullptr;
}

// In use or not, as the field keeps it: a flag, or 1 and 0 in a number field.
void setUseValue(TField& field, bool inUse)
{
    if (field.DataType() == ftBoolean) field.SetValue(Variant(inUse));
    else field.SetValue(Variant(inUse ? 1 : 0));
}

// Sets the flag for the time of a call, the master's controls off meanwhile.
struct UseChange {
    UseChange(bool& flag, TDataSet& master) : m_flag(flag), m_master(master)
    {
        m_flag = true;
        m_master.DisableControls();
    }
    ~UseChange()
    {
        m_master.EnableControls();
        m_flag = false;
    }
    bool& m_flag;
    TDataSet& m_master;
};

} // namespace

void TvqBaseInputForm::SetStartUseExecute()
{
    if (MessageBox(this, GetPhrase(1054), GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) == IDOK)
        SetStartUse();
}

void TvqBaseInputForm::SetStopUseExecute()
{
    if (MessageBox(this, GetStopUseConfirmText(), GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) == IDOK)
        SetStopUse();
}

// Starts the use of a record through the normal edit and save, so the same checks, rights and log
// apply as to an edit by hand. There can be two saves: one for the first of the three fields
// found, with the day if there is a column for it, and one for StartState.
void TvqBaseInputForm::SetStartUse()
{
    UseChange change(StartingUse, datasetMaster);
    // One save sets the field through the form's own edit; false when the edit was refused.
    // Names by value: the edit reloads the master and its fields.
    auto save = [this](const QString name, bool withDay) {
        Edit();
        // A refused edit has told the user why. Returning false also prevents the second save,
        // which would be refused in the same way.
        if (FormState != FormStates::Edit) return false;
        datasetMaster.Edit();
        setUseValue(datasetMaster.FieldByName(name), true);
        if (withDay) datasetMaster.FieldByName(QStringLiteral("Start1Dt")).SetValue(Variant(BusinessClock::today()));
        Post();
        return true;
    };
    if (TField* f = firstField(datasetMaster, {"StopUseState", "StartUseState", "Start1State"}))
        if (!save(f->FieldName(), datasetMaster.FindField(QStringLiteral("Start1Dt")) != nullptr)) return;
    if (datasetMaster.FindField(QStringLiteral("StartState"))) save(QStringLiteral("StartState"), false);
}

// Clears a single field, the first found in the order given, so StartState is used only when none
// of the other three exists. The day of stopping is written with it, except for StartState.
void TvqBaseInputForm::SetStopUse()
{
    UseChange change(StoppingUse, datasetMaster);
    TField* f = firstField(datasetMaster, {"StopUseState", "StartUseState", "Start1State", "StartState"});
    if (!f) return;
    // The name is copied, because Edit loads the master again and the field pointer may no longer
    // be valid afterwards.
    const QString name = f->FieldName();
    Edit();
    if (FormState != FormStates::Edit) return;
    datasetMaster.Edit();
    setUseValue(datasetMaster.FieldByName(name), false);
    if (name != u"StartState" && datasetMaster.FindField(QStringLiteral("StopUseDt")))
        datasetMaster.FieldByName(QStringLiteral("StopUseDt")).SetValue(Variant(BusinessClock::today()));
    Post();
}

// ------------------------------------------------------------------ edit limits

bool TvqBaseInputForm::CheckRelationKind(const QString& code, const QString& blKindNo, int mode, QString& message,
                                         const QString& key)
{
    // A code that does not apply to the mode, or a bill without a number, counts as not related,
    // and no query is made.
    if (!TEditLimits::AppliesToMode(code, mode) || key.isEmpty()) return false;
    TADOConnection* conn = &DataModule()->DBConn;
    const QString c = code.trimmed().toUpper();
    bool found = false;
    // IMPORT asks whether the bill was carried over into a later one and EXAMINEREA whether check
    // or approval records exist; any other code goes to the general relation check. The message
    // text comes back from whichever check was made.
    if (c == u"IMPORT") found = checks::CheckBillShifted(blKindNo, key, message, GetReferBlNoFieldName(), conn);
    else if (c == u"EXAMINEREA")
        found = checks::HasApprovalRecords(blKindNo, key, GetBlNoFieldName(), GetBlProcStateNoFieldName(), message, conn);
    else found = checks::CheckBillRelation(c, blKindNo, key, message, conn);
    // The flag is only lowered here. CheckRelatedBills raises it before its loop, so one blocking
    // relation is enough to forbid new lines, whatever the later codes answer.
    if (found && TEditLimits::IsBlockingRelation(c)) DetailAppendAllowed = false;
    return found;
}

bool TvqBaseInputForm::CheckRelatedBills(QStringList& kinds, QString& messages, const QString& billNo, int mode,
                                         QStringList* fieldLines)
{
    // Results and the flag for new lines are reset before anything is asked, so nothing remains
    // from the bill checked before.
    kinds.clear();
    messages.clear();
    DetailAppendAllowed = true;
    QString key = billNo;
    // Without a given number the bill on screen is meant. The approval steps pass the number, as
    // they may work on a bill that is not the one shown.
    if (key.isEmpty() && datasetMaster.Active() && !datasetMaster.IsEmpty())
        if (TField* f = datasetMaster.FindField(m_descriptor.BillNoField.isEmpty() ? GetKeyFieldName() : m_descriptor.BillNoField))
            key = f->AsString();
    bool any = false;
    // Does not stop at the first relation found: the user gets all reasons together, and the edit
    // limit needs the field list of each relation that applies.
    for (const TEnabledControls& entry : m_limits.Entries()) {
        QString message;
        if (!CheckRelationKind(entry.Code, m_rule ? m_rule->BlKindNo() : QString(), mode, message, key)) continue;
        kinds << entry.Code;
        if (!messages.isEmpty()) messages += u'\n';
        messages += QStringLiteral("    【") + message + QStringLiteral("】");
        if (fieldLines) *fieldLines << entry.Fields;
        any = true;
    }
    return any;
}

// Applies the limits that later bills put on an edit. The result only tells whether there are
// limits; whether some fields are still open is in PartialEditAllowed, which Edit reads next. The
// flags are reset first, so they are also right when no relation is found.
bool TvqBaseInputForm::applyRelatedEditLimits()
{
    EditLimited = false;
    PartialEditAllowed = true;
    if (m_rule) m_rule->MayRestartApproval = true;
    QStringList kinds, lines;
    QString messages;
    m_entryPlaced = false;
    if (!CheckRelatedBills(kinds, messages, QString(), 0, &lines)) return false;
    const QStringList editable = TEditLimits::EditableNames(lines);
    // First everything is locked and then the permitted names are opened one by one, so a control
    // that nobody listed stays locked.
    DisableInputControls();
    EditLimited = true;
    PartialEditAllowed = !editable.isEmpty();
    if (ShowEditLimitNotice()) {
        const int phrase = PartialEditAllowed ? 1056 : 1057;
        MessageBox(this, FormatPhrase(GetPhrase(phrase), {QStringLiteral("\n")}) + u'\n' + messages,
                   GetPhrase(7008) + QStringLiteral("(%1)").arg(phrase), MB_OK | MB_ICONINFORMATION);
    }
    for (const QString& name : editable) EnableControlByName(name);
    return true;
}

QList<TDBGrid*> TvqBaseInputForm::InputGrids() const
{
    return m_detailGrid ? QList<TDBGrid*>{m_detailGrid} : QList<TDBGrid*>{};
}

void TvqBaseInputForm::DisableInputControls()
{
    // Every input panel of the form (panSingleTable, and the panSingleTable2, 3 … heirs add).
    QList<QWidget*> panels{m_panSingleTable};
    for (QWidget* w : findChildren<QWidget*>())
        if (w != m_panSingleTable && w->objectName().startsWith(u"panSingleTable")) panels << w;
    for (QWidget* panel : panels)
        for (QWidget* w : panel->findChildren<QWidget*>()) {
            if (!isInputControl(w) || w->objectName().isEmpty()) continue;
            // Notes only the controls that were enabled. One that was already off for another
            // reason is therefore not switched on by RestoreDisabledControls.
            if (w->isEnabled() && !m_disabledControls.contains(w->objectName())) m_disabledControls << w->objectName();
            w->setEnabled(false);
        }
    for (TDBGrid* grid : InputGrids()) {
        for (int i = 0; i < grid->Columns().Count(); ++i) {
            TColumn& c = grid->Columns()[i];
            if (c.ReadOnly()) continue;
            // A column is noted as grid name, dot, field name, for example gridDetail.Qty. Columns
            // that were read-only before are not noted and stay read-only after the restore.
            m_disabledControls << grid->objectName() + u'.' + c.FieldName();
            c.SetReadOnly(true);
        }
        // The entry with the star is no column but the lock of the grid as a whole. IsGridLocked
        // looks for it, and adding and deleting lines stay forbidden while it is in the list.
        if (!m_disabledControls.contains(grid->objectName() + QStringLiteral(".*")))
            m_disabledControls << grid->objectName() + QStringLiteral(".*");
    }
    AppendDetailUpdate(Action(QStringLiteral("actAppendDetail")));
    Action(QStringLiteral("actDeleteDetail"))->setEnabled(false);
}

bool TvqBaseInputForm::IsGridLocked(const TDBGrid& grid) const
{
    return m_disabledControls.contains(grid.objectName() + QStringLiteral(".*"));
}

// Undoes DisableInputControls from the noted names: a name without a dot is a widget, one with a
// dot is a grid column, and the star only marks the lock. Clearing the list at the end is what
// unlocks the grid. With an empty list it does nothing.
void TvqBaseInputForm::RestoreDisabledControls()
{
    for (const QString& name : m_disabledControls) {
        const QStringList parts = name.split(u'.');
        if (parts.size() == 1) {
            if (QWidget* w = findChild<QWidget*>(parts[0])) w->setEnabled(true);
        } else if (parts.size() == 2) {
            if (auto* grid = findChild<TDBGrid*>(parts[0]); grid && parts[1] != u"*")
                if (TColumn* c = grid->Columns().FindColumnByField(parts[1])) c->SetReadOnly(false);
        }
    }
    m_disabledControls.clear();
}

// Opens one control by its object name, or one grid column by grid name and field name. Empty
// names, names with more than one dot and unknown ones are ignored. Opening a column makes
// existing lines editable but leaves the lock on adding and deleting lines in place.
void TvqBaseInputForm::EnableControlByName(const QString& name)
{
    const QStringList parts = name.trimmed().split(u'.');
    if (parts.size() >= 3 || parts[0].isEmpty()) return;
    QWidget* w = findChild<QWidget*>(parts[0]);
    if (!w) return;
    w->setEnabled(true);
    if (parts.size() == 2)
        if (auto* grid = qobject_cast<TDBGrid*>(w))
            if (TColumn* c = grid->Columns().FindColumnByField(parts[1])) {
                c->SetReadOnly(false);
                // A lookup column given back offers only its list (its cell editor
                // takes no free text), and the entry goes on there.
                if (const TField* f = c->Field(); f && f->Lookup()) {
                    grid->SetSelectedColumn(c);
                    grid->setFocus();
                    m_entryPlaced = true;
                }
            }
}

// Leaves open just the controls in the comma-separated list. An empty list therefore locks all
// inputs until the next change of state.
void TvqBaseInputForm::EnableControlsByList(const QString& names)
{
    DisableInputControls();
    for (const QString& n : names.split(u',', Qt::SkipEmptyParts)) EnableControlByName(n);
}

// ------------------------------------------------------------------ saving

void TvqBaseInputForm::fillRuleFromMaster()
{
    // What the rule's data-range check asks about the bill.
    auto value = [this](std::initializer_list<const char*> names) {
        // The first field that exists and holds a value is taken. For the customer that is
        // CAUnitNo, and CustNo when the former is missing or null; without any of them the rule
        // gets an empty value.
        for (const char* n : names)
            if (TField* f = datasetMaster.FindField(QString::fromLatin1(n)); f && !f->IsNull()) return f->Value();
        return Variant();
    };
    m_rule->ComNo = value({"ComNo"});
    m_rule->DeptNo = value({"DeptNo"});
    m_rule->EmpNo = value({"EmpNo", "HandlerNo"});
    m_rule->CustNo = value({"CAUnitNo", "CustNo"});
    m_rule->Money = value({"TxSum", "Sum"});
    m_rule->BillDatetime = value({"OperationDt", "BlDt"});
    m_rule->LimitedEdit = EditLimited;
    if (TvqDM* dm = DataModule(); dm && dm->LoginInfo.LoginID == 1) m_rule->CheckConstrainFlag = false;
}

void TvqBaseInputForm::SaveCurrentBill()
{
    fillRuleFromMaster();
    m_rule->SaveBill(OperationMode);
}

// Saves the entry and shows what goes wrong. A save refused by CheckBeforePost and one that throws
// before the database was written both leave the form entering, with the input in place.
void TvqBaseInputForm::Post()
{
    // No re-entry while a save runs.
    if (!PostGuard || !isEntering(FormState)) return;
    // A save can open message boxes, and their event loop would let a second press of the key get
    // in here. The guard is opened again after the catch block, so a failed save can be repeated.
    PostGuard = false;
    const uint8_t was = FormState;
    bool saved = false;
    try {
        FocusBeforeAction();
        doPost();
        saved = PostChecked;
        if (saved) AfterBillSaved();
    } catch (const std::exception& e) {
        // The form keeps its state and the user's input.
        if (isEntering(was)) ShowOperateError(e);
    }
    PostGuard = true;
    // Runs after each attempt, successful or not, with the guard already open again.
    AfterSaveRan();
    if (saved && ContinueAppendPending) {
        // The flag is cleared before the next bill is started, so the new append begins without a
        // leftover request of the last one.
        ContinueAppendPending = false;
        ExecuteAppend();
    } else {
        CopyAppend = false;
    }
    // Run as a dialog, a saved bill ends it; continuous input keeps it open on the next bill.
    if (saved && ShownAsDialog && !isEntering(FormState)) setModalResult(mrOk);
}

// Shows the form modally with ShownAsDialog set for just that time. The flag changes several
// methods: saving and cancelling end the dialog, and the focus is not moved by the form.
int TvqBaseInputForm::ShowAsDialog()
{
    const QScopedValueRollback<bool> asDialog(ShownAsDialog, true);
    return ShowModal();
}

void TvqBaseInputForm::doPost()
{
    // The master enters its edit on the first change typed; a bill saved
    // without one is put in edit here, so that the save's own checks may
    // still set its fields.
    if (FormState == FormStates::Edit && datasetMaster.Active() && datasetMaster.State() == dsBrowse && !datasetMaster.IsEmpty())
        datasetMaster.Edit();
    // The heir's hook runs before the checks, so values it fills in are judged as well. The result
    // of the checks is kept in PostChecked, from which Post learns whether anything was saved.
    BeforePost();
    ContinueAppendPending = false;
    PostChecked = CheckBeforePost();
    if (!PostChecked) return;
    // Posting closes the open row into the local cache. Only after that do the rounding and the
    // rule see the last values typed.
    if (datasetMaster.State() == dsEdit || datasetMaster.State() == dsInsert) datasetMaster.Post();
    if (m_descriptor.Detail.declared() && (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert))
        datasetDetail.Post();
    PrepareDetailForSave();
    // Amounts go to the database at cents.
    for (TADODataSet* ds : {&datasetMaster, &datasetDetail})
        if (ds->Active()) RoundAmountFields(*ds);
    // Noted before the save, because afterSave changes the state and could no longer tell a new
    // bill from a changed one.
    const bool appending = FormState == FormStates::Append;
    SaveCurrentBill();
    // The bill is in the database now: whatever fails from here on, the form
    // leaves the entry (and shows the error), so that a second save cannot
    // write the bill again.
    try {
        afterSave(appending);
    } catch (...) {
        // The wish for a next bill is kept even though the refresh failed, as the bill itself was
        // saved. The state change is tried on its own, so that an error in it does not replace the
        // first one.
        ContinueAppendPending = appending && GetContinueAppend();
        try {
            SetState(FormStates::Browse);
        } catch (const std::exception&) {
            // The first error is the one the user is told.
        }
        throw;
    }
}

void TvqBaseInputForm::afterSave(bool appending)
{
    // The rule knows the number after the save. An empty one means a record that the database
    // numbers itself, for which no single row of the list can be read by its number.
    const Variant saved = m_rule->GetBillNo();
    const QString number = saved.isEmpty() || saved.isNull() ? QString() : saved.toString();
    {
        ScrollEventsOff quiet{&datasetResult};
        if (!number.isEmpty()) {
            // Only the saved bill's row is read again, under the list's own condition.
            RefreshResultRow(appending ? 0 : 1, m_descriptor.BillNoField);
        } else {
            // A record keyed by the database: the list is read again, the new one last.
            m_rule->Query(m_rule->GetCondition().trimmed().isEmpty() ? GetDefaultCondition() : m_rule->GetCondition(),
                          false, false);
            if (appending) datasetResult.Last();
        }
        LoadCurrentBill();
    }
    ContinueAppendPending = appending && GetContinueAppend();
    SetState(FormStates::Browse);
    RefreshActionStates();
    AfterPost();
}

void TvqBaseInputForm::AfterBillSaved() { fillRemarks(); }

// Gives up the entry or the query input. The question can be left out by the caller, and its
// default button is the one that keeps the entry. CancelDone tells a caller whether the entry was
// really given up.
void TvqBaseInputForm::Cancel(bool ask)
{
    if (!isEntering(FormState) && FormState != FormStates::QueryInput) return;
    if (ask && FormState != FormStates::QueryInput) {
        if (MessageBox(GetMessageParentHandle(), PhraseOr(1003, QStringLiteral("确定要取消当前操作吗？")), captionHint(),
                       MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK) {
            CancelDone = false;
            return;
        }
    }
    CancelDone = true;
    ContinueAppendPending = CopyAppend = false;
    datasetMaster.Cancel();
    // Cancel ends the open row only; CancelBatch drops the rows already posted to the cache. Lines
    // are cancelled as a batch too, since several of them can have been posted during the entry.
    datasetMaster.CancelBatch();
    if (m_descriptor.Detail.declared()) datasetDetail.CancelBatch();
    {
        ScrollEventsOff quiet{&datasetResult};
        LoadCurrentBill();
    }
    // The form returns to the state from before the entry. Only Browse is replaced by NoBill when
    // the list has no rows, as there would be no bill to browse.
    SetState(PreviousState == FormStates::Browse && (!datasetResult.Active() || datasetResult.IsEmpty()) ? FormStates::NoBill
                                                                                                           : PreviousState);
    RefreshActionStates();
    if (ShownAsDialog) setModalResult(mrCancel);
}

// Deletes the shown bill after its checks and the question. An empty question text from a heir
// means that it deletes without asking.
void TvqBaseInputForm::Delete()
{
    DeleteDone = false;
    if (FormState != FormStates::Browse) return;
    {
        ScrollEventsOff quiet{&datasetResult};
        LoadCurrentBill();
    }
    if (datasetResult.Active() && datasetResult.IsEmpty()) return;
    if (!FormDeleteBefore()) return;
    if (const QString question = GetDeleteConfirmText();
        !question.isEmpty() && MessageBox(this, question, captionHint(), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK)
        return;
    OperationMode = SaveModes::Delete;
    try {
        const int at = datasetResult.Active() ? datasetResult.RecNo() : 0;
        SaveCurrentBill();
        // Set right after the save and before the list is read again, so an error in the refresh
        // does not make the caller believe that the bill still exists.
        DeleteDone = true;
        {
            ScrollEventsOff quiet{&datasetResult};
            m_rule->Query(m_rule->GetCondition(), false, false);
            // The bill after the deleted one takes its place (the last one when it was last).
            if (at > 1 && !datasetResult.IsEmpty()) datasetResult.SetRecNo(std::min(at, datasetResult.RecordCount()));
            LoadCurrentBill();
        }
        m_refreshTimer->start();
        SetState(datasetResult.IsEmpty() ? FormStates::NoBill : FormStates::Browse);
        RefreshActionStates();
    } catch (const std::exception& e) {
        // The bill is loaded again, so that the form shows what is really in the database before
        // the error is told.
        LoadCurrentBill();
        RefreshActionStates();
        ShowOperateError(e);
    }
}

void TvqBaseInputForm::FormCloseQuery(bool& canClose)
{
    if (isEntering(FormState)) {
        // The form with the unsaved bill comes to the front with the reason
        // (a form on a page of the main window stays on it).
        window()->raise();
        window()->activateWindow();
        MessageBox(this, GetPhrase(1004), GetPhrase(1007), MB_OK | MB_ICONINFORMATION);
        canClose = false;
    }
}

void TvqBaseInputForm::ShowOperateError(const std::exception& e)
{
    // EAbort is the silent exception: it ends the work without a message, because the reason has
    // been dealt with where it was thrown.
    if (dynamic_cast<const EAbort*>(&e)) return;
    MessageBox(this, FailedOperationText(e), PhraseOr(1009, captionError()), MB_OK | MB_ICONINFORMATION);
}

std::unique_ptr<print::TBillPrintTemplate> TvqBaseInputForm::CreatePrintTemplate() { return CreateBillPrintTemplate(*this); }

void TvqBaseInputForm::FillPrintTemplate(print::TBillPrintTemplate& printTemplate) { FillBillPrintTemplate(*this, printTemplate); }

void TvqBaseInputForm::FillPrintTemplateHead(print::TBillPrintTemplate& printTemplate)
{
    FillBillPrintTemplateHead(*this, printTemplate);
}

void TvqBaseInputForm::PreparePrintData(print::TBillPrintTemplate& printTemplate) { SetPrintDataSets(printTemplate); }

void TvqBaseInputForm::SetPrintDataSets(print::TBillPrintTemplate& printTemplate)
{
    if (!m_rule) return;
    // Each table takes the fields of the grid that shows its own rows: the
    // lines' table those of the lines, never the list's columns.
    for (const uint8_t kind : {DatasetKind::Detail, DatasetKind::List, DatasetKind::ResultDetail}) {
        const TDatasetInfo* info = m_rule->GetLastDatasetInfo(kind);
        if (!info || info->TableName.isEmpty()) continue;
        // For the list the form's own dataset is taken, for the other kinds the one the rule
        // keeps. A kind without a table name or a dataset is left out of the print.
        TDataSet* shown = kind == DatasetKind::List ? &datasetResult : info->DataSet;
        if (!shown) continue;
        QString fields;
        GetGridFieldList(*shown, fields);
        SetPrintDataSet(printTemplate, info->TableName, fields);
    }
}

void TvqBaseInputForm::SetPrintDataSet(print::TBillPrintTemplate& printTemplate, const QString& table, const QString& fields)
{
    printTemplate.AddPrintFields(table, fields);
}

QString TvqBaseInputForm::GetTableNameOfKind(uint8_t kind) const
{
    const TDatasetInfo* info = m_rule ? m_rule->GetLastDatasetInfo(kind) : nullptr;
    return info ? info->TableName : QString();
}

void TvqBaseInputForm::PrintBill()
{
    try {
        PrintShownBill(*this);
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

// Child dialogs run through here, so that runChildDialog, when set, can answer instead of a modal
// window.
int TvqBaseInputForm::runChild(TForm& dialog)
{
    dialog.setWindowFlags(Qt::Dialog);
    return runChildDialog ? runChildDialog(dialog) : dialog.ShowModal();
}

// Returns the number of the list's current row. When it is empty the user has already been told,
// so the callers only leave.
QString TvqBaseInputForm::selectedBillNo()
{
    const TField* f = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FindField(GetBlNoFieldName()) : nullptr;
    const QString no = f ? f->AsString() : QString();
    if (no.isEmpty()) MessageBox(this, QStringLiteral("未选择单据"), captionHint(), MB_OK | MB_ICONINFORMATION);
    return no;
}

void TvqBaseInputForm::BillRemark()
{
    QString kind, key;
    // Loaded again first, because the remark's key is taken from the master, which has to match
    // the row now current in the list.
    LoadCurrentBill();
    if (!GetBillRemarkKey(kind, key) || !DataModule()) return;
    guarded([&] {
        TBillRemarkDialog dialog(DataModule()->DBConn, this);
        dialog.ShowRemarks(key, kind, true, GetBillCaption());
        runChild(dialog);
    });
    RefreshActionStates();
}

void TvqBaseInputForm::BillAttach()
{
    const QString no = selectedBillNo();
    if (no.isEmpty() || !DataModule() || !m_rule) return;
    TBillAttachDialog dialog(DataModule()->DBConn, m_rule->BlKindNo(), no, this);
    if (dialog.CheckBillKind()) runChild(dialog);
}

void TvqBaseInputForm::KindAttach()
{
    if (!DataModule() || !m_rule) return;
    TBillAttachDialog dialog(DataModule()->DBConn, m_rule->BlKindNo(), QString(), this);
    if (dialog.CheckBillKind()) runChild(dialog);
}

// Gives the number and kind of the shown bill, and those of the bill it came from when the list
// has such columns. The source stays empty otherwise, and false means that no bill was selected.
bool TvqBaseInputForm::GetViewBackInfo(QString& billNo, QString& blKindNo, QString& sourceKind, QString& sourceNo)
{
    blKindNo = m_rule ? m_rule->BlKindNo() : QString();
    sourceKind.clear();
    sourceNo.clear();
    billNo = selectedBillNo();
    if (billNo.isEmpty()) return false;
    // The bill it came from, when the list names it.
    if (const TField* k = datasetResult.FindField(GetShiftToBlKindNoFieldName())) {
        sourceKind = k->AsString();
        if (const TField* n = datasetResult.FindField(GetShiftToBlNoFieldName())) sourceNo = n->AsString();
    }
    return true;
}

void TvqBaseInputForm::ViewBackBill()
{
    QString no, kind, sourceKind, sourceNo;
    if (!DataModule() || !m_rule || !GetViewBackInfo(no, kind, sourceKind, sourceNo)) return;
    try {
        TTViewbackForm view(DataModule()->DBConn, this);
        view.ShowRelations(kind, no, sourceKind, sourceNo);
        if (!view.HasRelations) {
            MessageBox(this, QStringLiteral("无关联单据"), captionHint(), MB_OK | MB_ICONINFORMATION);
            return;
        }
        runChild(view);
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

// Collects the numbers of the bills of one kind that are linked to the selected voucher.
// linkedKind goes in as the kind wanted and comes back empty when there are no such bills, which
// is what ViewVoucherBills tests, since the result is true in both cases.
bool TvqBaseInputForm::GetVoucherBillInfo(QString& voucherId, QString& blKindNo, QString& linkedKind, QString& billNos)
{
    blKindNo = m_rule ? m_rule->BlKindNo() : m_descriptor.BillKind;
    voucherId = selectedBillNo();
    billNos.clear();
    if (voucherId.isEmpty() || !DataModule()) return false;
    // The link table is read whole at the first call and kept with the form. Each call then walks
    // a clone, which has its own cursor over the same rows.
    if (!m_voucherLinks) {
        m_voucherLinks = std::make_unique<TADODataSet>();
        m_voucherLinks->SetConnection(&DataModule()->DBConn);
        m_voucherLinks->SetCommandText(QStringLiteral("SELECT VoucherID, BlKindNo, BlNo FROM TCC007"));
        m_voucherLinks->Open();
    }
    QStringList found;
    TDataSet links;
    links.Clone(*m_voucherLinks);
    for (links.First(); !links.Eof(); links.Next())
        if (links.FieldByName(QStringLiteral("VoucherID")).AsString() == voucherId &&
            links.FieldByName(QStringLiteral("BlKindNo")).AsString() == linkedKind)
            found << links.FieldByName(QStringLiteral("BlNo")).AsString();
    billNos = found.join(u',');
    if (found.isEmpty()) linkedKind.clear();
    return true;
}

void TvqBaseInputForm::ViewVoucherBills()
{
    WaitCursor wait;
    const QString voucher = selectedBillNo();
    if (voucher.isEmpty() || !DataModule()) return;
    auto kinds = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT DISTINCT BlKindNo FROM TCC007 WHERE VoucherID = :id"),
                                 {{QStringLiteral("id"), Variant(voucher)}});
    auto none = [this] { MessageBox(this, QStringLiteral("无关联单据"), captionHint(), MB_OK | MB_ICONINFORMATION); };
    if (kinds->IsEmpty()) return none();
    TTViewbackForm view(DataModule()->DBConn, this);
    // Asks for each kind linked to the voucher in turn, and each kind with bills is handed to the
    // window. If no page came of it, the message is shown instead of an empty window.
    for (kinds->First(); !kinds->Eof(); kinds->Next()) {
        QString id, kind, linked = kinds->FieldByName(QStringLiteral("BlKindNo")).AsString(), billNos;
        if (GetVoucherBillInfo(id, kind, linked, billNos) && !linked.isEmpty()) view.ShowVoucherRelations(kind, id, linked, billNos);
    }
    if (view.PageControl1->count() == 0) return none();
    runChild(view);
}

void TvqBaseInputForm::Examine(int how) { DoExamine(how, GetOperateKeys()); }

void TvqBaseInputForm::ExamineView()
{
    // The older approval engine keeps answers for bills with a process state only.
    if (!DataModule() || !m_rule || !datasetMaster.Active() || !datasetMaster.FindField(GetBlProcStateNoFieldName())) return;
    const QString no = GetCurrentBillNo();
    if (no.isEmpty()) return;
    guarded([&] {
        TVQExamineViewDialog view(this);
        view.Load(DataModule()->DBConn, no, m_rule->BlKindNo());
        runChild(view);
    });
}

void TvqBaseInputForm::BillExamine()
{
    TvqDM* dm = DataModule();
    if (!dm || !m_rule) return;
    guarded([&] {
        TExamineViewForm view(dm->DBConn, this);
        // The list is the logged-in operator's; his answers are checked again where they are given.
        view.SetApprover(dm->LoginInfo.HandlerNo.trimmed());
        view.SetLoginId(dm->LoginInfo.LoginID);
        view.BlKindNo = m_rule->BlKindNo();
        view.OnOpenBill = [&view](const QString& kind, const QString& billNos, const QString& billNo) {
            OpenBillsForApproval(&view, kind, billNos, billNo);
        };
        view.LoadList();
        // With nothing waiting for an answer the user may still open the window; the default
        // button is the one that does not.
        if (view.ListDataSet.IsEmpty() &&
            MessageBox(this, QStringLiteral("没有待处理审批记录，是否继续显示？"), QStringLiteral("提示"),
                       MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK)
            return;
        runChild(view);
    });
}

// ------------------------------------------------------------------ remarks

bool TvqBaseInputForm::GetBillRemarkKey(QString& kind, QString& key)
{
    if (!RemarkAllowed || !datasetMaster.Active() || datasetMaster.IsEmpty()) return false;
    if (BillKeyed) {
        kind = m_rule ? m_rule->BlKindNo() : QString();
        key = datasetMaster.FieldByName(GetBlNoFieldName()).AsString();
        return !kind.isEmpty() && !key.isEmpty();
    }
    // A record without a bill number is known by its table name and its ID. The key can be empty
    // here although the result is true, so ComposeRemarks tests it once more.
    kind = m_descriptor.Master.TableName;
    const TField* id = datasetMaster.FindField(QStringLiteral("ID"));
    key = id ? id->AsString() : QString();
    return true;
}

QString TvqBaseInputForm::ComposeRemarks()
{
    QString kind, key;
    if (!DataModule() || !GetBillRemarkKey(kind, key) || key.isEmpty()) return {};
    return BillRemarkLines(DataModule()->DBConn, kind, key);
}

// Remarks are an addition to the form. When they cannot be read the area is cleared, so that the
// remarks of another bill do not remain beside this one.
void TvqBaseInputForm::fillRemarks()
{
    // Shown beside the memo: a remark never becomes part of the bill's own text.
    try {
        const QString text = ComposeRemarks();
        m_remarkView->setText(text.isEmpty() ? QString() : QStringLiteral("批注：\n") + text);
    } catch (const std::exception&) {
        m_remarkView->clear();
    }
}

// Tells whether the shown bill may still be changed outside the edit action. A record without a
// state field may be; otherwise STA allows it, REA allows it as long as nobody has answered, and
// each other state refuses.
bool TvqBaseInputForm::CanModifyBill()
{
    if (!DataModule()) return false;
    if (FormState != FormStates::NoBill && FormState != FormStates::Browse && FormState != FormStates::BrowseOnly) return false;
    if (!datasetMaster.Active() || datasetMaster.IsEmpty()) return false;
    const TField* state = datasetMaster.FindField(GetBlProcStateNoFieldName());
    if (!state) return true;
    if (!datasetMaster.FindField(GetBlNoFieldName())) return false;
    const QString s = state->AsString().trimmed().toUpper();
    if (s == u"STA") return true;
    if (s != u"REA") return false;
    TADODataSet answers;
    answers.SetConnection(&DataModule()->DBConn);
    answers.SetCommandText(QStringLiteral("SELECT COUNT(*) AS mans FROM TAW004 WHERE BlTypeNo = :Kind AND BlNo = :BlNo"));
    answers.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(m_rule ? m_rule->BlKindNo() : QString());
    answers.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(datasetMaster.FieldByName(GetBlNoFieldName()).AsString());
    answers.Open();
    // Counts the answers recorded in TAW004 for this kind and number. A single one is enough to
    // refuse.
    return answers.Fields(0).AsInteger() == 0;
}

// ------------------------------------------------------------------ bill workflow

QString TvqBaseInputForm::GetCurrentKey() const
{
    // The key of the list's current row, the bill number where the list has one and the key field
    // otherwise. An empty list or an empty field gives an empty text, which callers treat as no
    // bill.
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return {};
    const TField* f = datasetResult.FindField(m_descriptor.BillNoField);
    if (!f) f = datasetResult.FindField(GetKeyFieldName());
    return f ? f->AsString() : QString();
}

QString TvqBaseInputForm::GetBlKindNo() const { return m_rule ? m_rule->BlKindNo() : QString(); }

QString TvqBaseInputForm::GetCurrentBillNo() const
{
    return m_rule ? m_rule->GetBillNo().toStringOr(QString()) : QString();
}

// Prepares the object that reads a bill's state from the database by its number, with the field
// names a heir may have changed. The data module is used without a test, so callers have to make
// sure there is one.
std::unique_ptr<bills::TBillFlow> TvqBaseInputForm::MakeBillFlow(const QString& billNo) const
{
    auto flow = std::make_unique<bills::TBillFlow>();
    flow->Connection = &DataModule()->DBConn;
    flow->KeyField = GetBlNoFieldName();
    flow->StateField = GetBlProcStateNoFieldName();
    flow->ActionStateField = GetBlActStateNoFieldName();
    flow->SetBillKind(GetBlKindNo());
    flow->BlNo = billNo;
    return flow;
}

// Tells whether the bill is still open, asking the database and not the row on screen, as the
// number may belong to another row of the list. With showBox the refusal is a message and false;
// without it an exception, so that a run over several bills can note it for that bill.
bool TvqBaseInputForm::CheckBillActive(const QString& billNo, bool showBox)
{
    if (!DataModule() || !datasetMaster.FindField(GetBlActStateNoFieldName())) return true;
    // A bill that was never closed has no mark yet.
    const QString mark = MakeBillFlow(billNo)->GetTextMark().trimmed().toUpper();
    if (mark.isEmpty() || mark == u"ACTIVE") return true;
    const QString text = FormatPhrase(GetPhrase(1074), {billNo});
    if (!showBox) throw Exception(text);
    const QString head = PhraseOr(1048, QString());
    MessageBox(this, head.isEmpty() ? text : head + QStringLiteral("\r\n") + text, GetPhrase(7008), MB_ICONINFORMATION);
    return false;
}

bool TvqBaseInputForm::CanDyCheck(const QString& billNo) { return CheckBillActive(billNo, false); }
bool TvqBaseInputForm::CanDyAudit(const QString& billNo, int) { return CheckBillActive(billNo, false); }

namespace {
// A fully done bill that later bills already build on is not taken back.
void refuseWithRelatedBills(TvqBaseInputForm& form, const QString& billNo, int mode)
{
    // Bills without a state field have no finished state, so there is nothing to take back and
    // nothing to refuse.
    if (!form.datasetMaster.FindField(form.GetBlProcStateNoFieldName())) return;
    // Only REA, the finished state, is looked at further. For a bill still on its way the
    // relations are not asked, which saves the queries.
    if (form.MakeBillFlow(billNo)->GetBillState().trimmed().toUpper() != u"REA") return;
    QStringList kinds;
    QString messages;
    if (form.CheckRelatedBills(kinds, messages, billNo, mode, nullptr))
        throw Exception(FormatPhrase(form.GetPhrase(1073) + QStringLiteral("\r\n%s"), {messages}));
}
} // namespace

// Taking back a check uses mode 3 and taking back an audit mode 5, so the relation codes can apply
// to one and not the other. Either refusal comes as an exception; the return value is true
// otherwise.
bool TvqBaseInputForm::CanDyCancelCheck(const QString& billNo)
{
    CheckBillActive(billNo, false);
    refuseWithRelatedBills(*this, billNo, 3);
    return true;
}

bool TvqBaseInputForm::CanDyCancelAudit(const QString& billNo)
{
    CheckBillActive(billNo, false);
    refuseWithRelatedBills(*this, billNo, 5);
    return true;
}

// A bill in state STA or INS cannot be closed. The message names the state as the list shows it,
// and its code when the bill is not in the list.
bool TvqBaseInputForm::CanPauseBill(const QString& billNo)
{
    try {
        if (!datasetResult.Active() || !datasetResult.FindField(GetBlProcStateNameFieldName())) return true;
        const QString state = MakeBillFlow(billNo)->GetBillState().trimmed().toUpper();
        if (state != u"STA" && state != u"INS") return true;
        TDataSet row;
        // The row is searched in a clone, so the list stays on the bill the user sees.
        row.Clone(datasetResult);
        const QString name = row.Locate(GetBlNoFieldName(), Variant(billNo))
                                 ? row.FieldByName(GetBlProcStateNameFieldName()).AsString()
                                 : state;
        throw Exception(FormatPhrase(GetPhrase(1162), {billNo, name}));
    } catch (...) {
        // An edit that was begun on the master for the closing is given up before the refusal goes
        // on to the caller.
        datasetMaster.Cancel();
        throw;
    }
}

void TvqBaseInputForm::ShowFlowView()
{
    if (!isEntering(FormState)) LoadCurrentBill();
    const QString no = GetCurrentKey();
    if (no.isEmpty() || !DataModule() || !m_rule) return;
    const QString state = MakeBillFlow(no)->GetBillState().trimmed().toUpper();
    TVQDyOperateViewDialog view(DataModule()->DBConn, this);
    view.BillKind = GetBlKindNo();
    view.ListDataSet = &datasetResult;
    view.KeyField = GetKeyFieldName();
    view.StateField = GetBlProcStateNoFieldName();
    view.Load(GetBlKindNo(), no, state);
    runChild(view);
}

void TvqBaseInputForm::DoDyOperate(TAction* action, const QString& billNos)
{
    // The flow actions show where the current bill stands instead.
    if (action && QStringList{QStringLiteral("actDyFlowView"), QStringLiteral("VQ_2_actDyFlowView"),
                              QStringLiteral("actDyOperate")}
                      .contains(action->objectName())) {
        guarded([this] { ShowFlowView(); });
        return;
    }
    // The action's name selects the operation. A name without an operation does nothing, and so
    // does a missing action.
    const TDyOperation* op = action ? FindDyOperation(action->objectName()) : nullptr;
    if (!op) return;
    try {
        TDyOperationRunner(*this).Run(*op, action, billNos);
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

// Gives one answer to a list of bills by itself. Each bill is handled on its own, so one that
// fails is noted in the report and the rest are still answered. At the end only the rows that
// succeeded are read again.
void TvqBaseInputForm::DoExamine(int how, const QString& billNos)
{
    TvqDM* dm = DataModule();
    if (!dm || !m_rule) return;
    // Indexed by how + 1, since the answers run from -1 to 1. Taking back, -1, uses phrase 1112,
    // disagreeing, 0, uses 1110, and agreeing, 1, uses 1108; the second table works the same way
    // for the heading.
    static const int single[] = {1112, 1110, 1108}, header[] = {1113, 1111, 1109};
    const QStringList bills = SplitKeys(billNos);
    if (bills.isEmpty()) {
        MessageBox(this, QStringLiteral("未选择单据"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    OperatedKeys.clear();
    TBillRunReport report(bills, {GetPhrase(single[how + 1]), GetPhrase(header[how + 1]), GetPhrase(1061), GetPhrase(1072)});
    const QString handle = m_rule->HandleNo.toStringOr(QString());
    for (const QString& bill : bills) {
        try {
            // Every bill of the list is judged, not only the one shown.
            CheckBillActive(bill, false);
            // Only disagreeing and taking back can harm bills that build on this one, so an
            // agreement is not tested for them.
            if (how <= 0) refuseWithRelatedBills(*this, bill, 3);
            if (m_olderExamineFlowOn) {
                // The older engine answers for the kinds switched on for it; a refused answer leaves no new state.
                if (approval::AnswerOlderExamine(GetBlKindNo(), bill, how > 0 ? 0 : how == 0 ? 1 : 2,
                                                 GetBlProcStateNoFieldName(), GetBlNoFieldName(), dm->DBConn)
                        .isEmpty())
                    throw Exception(QString());
                AppendQuotedKey(OperatedKeys, bill);
                continue;
            }
            const approval::ListActionReport done =
                how < 0 ? approval::CancelBillsExamineAndRefresh(dm->DBConn, dm->MenuProductNo, GetBlKindNo(), AffirmNotion,
                                                                 GetBlProcStateNoFieldName(), GetBlNoFieldName(),
                                                                 dm->LoginInfo.HandlerNo, handle, bill)
                        : approval::ExamineBillsAndRefresh(dm->DBConn, dm->MenuProductNo, GetBlKindNo(), how > 0,
                                                           AffirmNotion, GetBlProcStateNoFieldName(), GetBlNoFieldName(),
                                                           dm->LoginInfo.HandlerNo, handle, bill);
            // Two tests are needed: a failure with its reasons, and a bill that is simply missing
            // from those done. The second has no reason to give, so an empty text is thrown and
            // the bill is still listed as failed.
            if (!done.actions.failures.isEmpty()) throw Exception(done.actions.failures.join(u'\n'));
            if (!done.actions.done.contains(bill)) throw Exception(QString());
            AppendQuotedKey(OperatedKeys, bill);
        } catch (const Exception& e) {
            // The platform's own exception is caught first, since its message is a QString
            // already; the standard one has to be converted from UTF-8.
            report.Fail(bill, e.message());
        } catch (const std::exception& e) {
            report.Fail(bill, QString::fromUtf8(e.what()));
        }
    }
    if (const QString text = report.Text(); !text.isEmpty())
        MessageBox(GetMessageParent(), text, GetPhrase(7008), MB_ICONINFORMATION);
    if (!OperatedKeys.isEmpty()) {
        RefreshResultRows(OperatedKeys, GetBlNoFieldName());
        RefreshBillStates(OperatedKeys);
    }
    RefreshActionStates();
    // Opened from the approval list, the form keeps offering what may be answered next.
    if (FormState == FormStates::FromApprovalList) UpdateExamineActions();
}

void TvqBaseInputForm::RefreshResultRow(int mode, const QString& keyField) { TResultRowRefresh(*this).AfterSave(mode, keyField); }

void TvqBaseInputForm::RefreshResultRows(const QString& billNos, const QString& keyField)
{
    TResultRowRefresh(*this).Rows(billNos, keyField);
}

void TvqBaseInputForm::InitDyOperateActions()
{
    TAction* operate = Action(QStringLiteral("actDyOperate"));
    TAction* control = Action(QStringLiteral("actDyCortrolBill"));
    operate->setVisible(false);
    control->setVisible(false);
    // The rights decide first; a level the kind does not need hides its actions too.
    auto need = [this](const char* name, bool needed) {
        // Works only towards hiding: an action that the rights already hid is not shown again for
        // a level that the bill kind needs.
        TAction* a = Action(QString::fromLatin1(name));
        a->setVisible(a->isVisible() && needed);
    };
    need("actDyCheck", m_dyLevels.check);
    need("actDyCancelCheck", m_dyLevels.check);
    need("actDyAudit", m_dyLevels.audit);
    need("actDyCancelAudit", m_dyLevels.audit);
    need("actDyAudit2", m_dyLevels.audit2);
    need("actDyCancelAudit2", m_dyLevels.audit2);
    need("actDyAudit3", m_dyLevels.audit3);
    need("actDyCancelAudit3", m_dyLevels.audit3);
    need("ActDyPauseBill", m_dyLevels.close);
    need("ActDyActiveBill", m_dyLevels.close);
    // The button with the menu is shown as soon as one of its steps is visible, and stays hidden
    // otherwise. It was hidden at the start of the method for that reason.
    for (const char* name : {"actDyCheck", "actDyCancelCheck", "actDyAudit", "actDyCancelAudit", "actDyAudit2",
                             "actDyCancelAudit2", "actDyAudit3", "actDyCancelAudit3"})
        if (Action(QString::fromLatin1(name))->isVisible()) operate->setVisible(true);
    for (const char* name : {"ActDyPauseBill", "ActDyActiveBill"})
        if (Action(QString::fromLatin1(name))->isVisible()) control->setVisible(true);
}

// Sets which check and audit steps may run on the shown bill. During an entry only the button is
// disabled, which is enough to keep the menu shut.
void TvqBaseInputForm::UpdateDyOperateActions()
{
    TAction* operate = Action(QStringLiteral("actDyOperate"));
    if (!m_dyLevels.any()) {
        operate->setVisible(false);
        return;
    }
    if (isEntering(FormState)) {
        operate->setEnabled(false);
        return;
    }
    const bool bill = datasetMaster.Active() && !datasetMaster.IsEmpty();
    Action(QStringLiteral("actDyFlowView"))->setEnabled(bill);
    operate->setEnabled(bill);
    int mask = 0;
    if (bill && DataModule() && m_rule) {
        try {
            mask = approval::TDyOperateClient(DataModule()->DBConn)
                       .GetAllowedOperations(GetBlKindNo(), GetCurrentBillNo(), m_rule->GetBlProcState());
        } catch (const std::exception&) {
            mask = 0;
        }
    }
    static const char* const names[] = {"actDyCheck", "actDyCancelCheck", "actDyAudit", "actDyCancelAudit",
                                        "actDyAudit2", "actDyCancelAudit2", "actDyAudit3", "actDyCancelAudit3"};
    // Bit i of the mask belongs to name i. A mask of 5 has bits 0 and 2 and so enables actDyCheck
    // and actDyAudit. When the question to the database fails the mask is 0 and no step is
    // enabled.
    for (int i = 0; i < 8; ++i) {
        TAction* a = Action(QString::fromLatin1(names[i]));
        a->setEnabled(a->isVisible() && (mask & (1 << i)));
    }
}

// Offers closing for an open bill and reopening for a closed one. A missing field or an empty mark
// counts as open. Actions that the rights hid are left alone.
void TvqBaseInputForm::UpdateBillControlActions()
{
    TAction* control = Action(QStringLiteral("actDyCortrolBill"));
    TAction* pause = Action(QStringLiteral("ActDyPauseBill"));
    TAction* active = Action(QStringLiteral("ActDyActiveBill"));
    if (!m_dyLevels.close) {
        control->setVisible(false);
        return;
    }
    const bool bill = datasetMaster.Active() && !datasetMaster.IsEmpty();
    control->setEnabled(bill);
    if (!bill) return;
    if (isEntering(FormState)) {
        pause->setEnabled(false);
        active->setEnabled(false);
        return;
    }
    const TField* mark = datasetMaster.FindField(GetBlActStateNoFieldName());
    const QString state = mark ? mark->AsString().trimmed().toUpper() : QString();
    const bool isActive = state.isEmpty() || state == u"ACTIVE";
    if (pause->isVisible()) pause->setEnabled(isActive);
    if (active->isVisible()) active->setEnabled(!isActive);
}

void TvqBaseInputForm::RefreshWorkflowActions()
{
    UpdateDyOperateActions();
    UpdateBillControlActions();
    Action(QStringLiteral("ActAppendVoucher"))->setEnabled(datasetResult.Active() && !datasetResult.IsEmpty());
    // Copy-append follows the append action; once hidden it stays hidden.
    TAction* copy = Action(QStringLiteral("ActCopyAppend"));
    TAction* append = Action(QStringLiteral("actAppend"));
    if (copy->isVisible()) copy->setVisible(append->isVisible());
    copy->setEnabled(append->isEnabled());
}

void TvqBaseInputForm::RefreshFilterState()
{
    if (FormState == FormStates::Append || FormState == FormStates::Edit || FormState == FormStates::QueryInput) return;
    // Switching the filter off and on makes the dataset judge its rows again by their present
    // values. It is skipped during an entry or a query input, where the current row must not move.
    datasetResult.SetFiltered(false);
    datasetResult.SetFiltered(true);
    SetState(datasetResult.Active() && datasetResult.RecNo() > 0 ? FormStates::Browse : FormStates::NoBill);
}

// Fills the check and audit menu when it opens. All eight steps are hidden first, and then those
// the approval service names for this bill and operator are shown.
void TvqBaseInputForm::UpdateDyOperateMenu()
{
    TvqDM* dm = DataModule();
    static const char* const names[] = {"actDyCheck", "actDyCancelCheck", "actDyAudit", "actDyCancelAudit",
                                        "actDyAudit2", "actDyCancelAudit2", "actDyAudit3", "actDyCancelAudit3"};
    // Runs parallel to the names above: the answer 223 matches index 2 and shows actDyAudit. Both
    // arrays have to be changed together.
    static const int handles[] = {236, 237, 223, 224, 2324, 2325, 2326, 2327};
    for (const char* name : names) Action(QString::fromLatin1(name))->setVisible(false);
    if (!dm || GetCurrentKey().isEmpty()) return;
    const bool super = dm->LoginInfo.LoginID == 1;
    for (const approval::ExamineAction& row : approval::GetDynamicOperationActions(
             dm->MenuProductNo, GetBlKindNo(), GetCurrentKey(), dm->DBConn, dm->LoginInfo.HandlerNo))
        for (int i = 0; i < 8; ++i) {
            TAction* a = Action(QString::fromLatin1(names[i]));
            if (row.HandleNo.trimmed() != QString::number(handles[i]) || (!super && (a->Tag() == TagHidden || (rights() && !rights()->hasRight(handles[i])))))
                continue;
            a->setVisible(true);
            a->setEnabled(true);
        }
}

// Opens the approval set-up for the bill kind of this object. When a window came back, the levels
// may have been changed in it, so they are read again and the actions follow.
void TvqBaseInputForm::SetPopeExamine()
{
    TvqDM* dm = DataModule();
    if (!dm || ObjectNo <= 0) return;
    const QString kind = dm->GetBillKindOfObject(ObjectNo);
    if (kind.isEmpty()) return;
    // The approval set-up of the kind; its levels are read again afterwards.
    if (std::unique_ptr<QWidget> setup = RunObjectAction(QStringLiteral("OBJECT"), QStringLiteral("TAQ001_2"), kind)) {
        m_dyLevels = TDyOperationRunner::ReadLevels(*this);
        RefreshWorkflowActions();
    }
}

// The highest level in use decides and brings the lower ones with it: a kind with a second audit
// gives 236,223,2324. The text is empty when the kind has no level at all.
QString TvqBaseInputForm::AuditHandleList() const
{
    if (m_dyLevels.audit3) return QStringLiteral("236,223,2324,2326");
    if (m_dyLevels.audit2) return QStringLiteral("236,223,2324");
    if (m_dyLevels.audit) return QStringLiteral("236,223");
    if (m_dyLevels.check) return QStringLiteral("236");
    return {};
}

void TvqBaseInputForm::UpdateExamineActions()
{
    const TField* shown = datasetMaster.Active() ? datasetMaster.FindField(GetBlNoFieldName()) : nullptr;
    // The list may have moved on while the master still shows the former bill, for example during
    // the navigator's short delay. The answers have to be about the bill that is current in the
    // list.
    if (shown && !datasetMaster.IsEmpty() && shown->AsString() != GetCurrentKey()) LoadCurrentBill();
    // The older engine's answers: those the operator may give on the bill on
    // screen, while it is in approval or done; a done bill that later bills
    // build on is neither disagreed with nor taken back.
    // (The reload may have opened the master again: its fields are looked up anew.)
    approval::ExamineRights may;
    const TField* number = datasetMaster.Active() ? datasetMaster.FindField(GetBlNoFieldName()) : nullptr;
    const TField* state = datasetMaster.Active() ? datasetMaster.FindField(GetBlProcStateNoFieldName()) : nullptr;
    TvqDM* dm = DataModule();
    if (m_olderExamineFlowOn && dm && number && state && !datasetMaster.IsEmpty()) {
        const QString bill = number->AsString(), at = state->AsString().trimmed().toUpper();
        if (at == u"STA" || at == u"INS" || at == u"REA") {
            may = approval::GetExamineRights(GetBlKindNo(), bill, dm->DBConn);
            QStringList kinds;
            QString messages;
            // Only a finished bill is tested for later bills, and only when there is a right to
            // take away, so the relation queries are not made for nothing.
            if ((may.mayDisagree || may.mayCancel) && at == u"REA" && CheckRelatedBills(kinds, messages, bill, 3, nullptr))
                may.mayDisagree = may.mayCancel = false;
        }
    }
    // The rights start out as refused, so without the older engine, without a bill or in another
    // state all three answers are disabled here.
    Action(QStringLiteral("actExamineYes"))->setEnabled(may.mayAgree);
    Action(QStringLiteral("actExamineNo"))->setEnabled(may.mayDisagree);
    Action(QStringLiteral("actExamineCancel"))->setEnabled(may.mayCancel);
    // An item shows while its action may run; one that needs a bill (tag 0 or more) not without one;
    // a tag below -1 keeps it off. An action the rights hid stays off too.
    const bool empty = !datasetMaster.Active() || datasetMaster.IsEmpty();
    for (const auto& [item, action] : m_dyPopItems) {
        const int tag = action->Tag();
        item->setVisible(tag >= -1 && action->isVisible() && action->isEnabled() && !(tag >= 0 && empty));
    }
}

// Keeps the flag and the check mark of the menu item in step, whoever calls. The side box is reset
// only when it was on before, so switching off twice does not disturb what else it shows.
void TvqBaseInputForm::SwitchApprovalInfo(bool on)
{
    const bool was = m_showApprovalInfo;
    m_showApprovalInfo = on;
    Action(QStringLiteral("VQ_2_ActiDyInfoView"))->setChecked(on);
    if (on) {
        ShowApprovalInfo();
    } else if (was) {
        if (TGridStyle* box = GetGridStyleList().FindByGrid(m_resultGrid)) box->ResetInfo();
    }
}

// Shows the approval history of the list's current row beside the list. It is called again at each
// scroll while the view is on; with no current bill the text is empty.
void TvqBaseInputForm::ShowApprovalInfo()
{
    TGridStyle* box = GetGridStyleList().FindByGrid(m_resultGrid);
    TvqDM* dm = DataModule();
    if (!box || !dm) return;
    const QString bill = GetCurrentKey();
    box->ShowInfo(QStringLiteral("审批信息"),
                  bill.isEmpty() ? QString() : approval::GetExamineHistoryText(GetBlKindNo(), bill, dm->DBConn));
}

void TvqBaseInputForm::ViewAuditPope() { ShowAuditRights(this, ObjectNo, AuditHandleList()); }

bool TvqBaseInputForm::olderExamineFlowStarted()
{
    TvqDM* dm = DataModule();
    if (!dm || GetBlKindNo().isEmpty()) return false;
    TADODataSet flow;
    flow.SetConnection(&dm->DBConn);
    flow.SetCommandText(QStringLiteral("SELECT IfStartExamineFlow FROM TAW011 WHERE BlKindNo = :Kind"));
    flow.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(GetBlKindNo());
    flow.Open();
    // One row switches the kind on or off; none, or more than one, leaves it off.
    return flow.RecordCount() == 1 && !flow.Fields(0).IsNull() && flow.Fields(0).AsInteger() != 0;
}

void TvqBaseInputForm::applyOlderExamineFlow()
{
    // The older engine answers only bills with a process state (before the
    // master is first opened, a form of a bill kind counts as having one).
    const bool stateField = datasetMaster.Active() ? datasetMaster.FindField(GetBlProcStateNoFieldName()) != nullptr
                                                   : !m_descriptor.BillKind.isEmpty();
    if (!stateField) return;
    // From here on the bill kind decides. Without a state field the method has left already and
    // the visibility of the answers is unchanged.
    const bool on = olderExamineFlowStarted();
    m_olderExamineFlowOn = on;
    for (const char* name : {"actExamineYes", "actExamineNo", "actExamineCancel"}) {
        TAction* a = Action(QString::fromLatin1(name));
        a->setVisible(on);
        // Hidden actions are disabled too, so a shortcut or a call by name does not run them. When
        // the engine is on, enabling is left to UpdateExamineActions.
        if (!on) a->setEnabled(false);
    }
    if (!on) return;
    // Its approvers answer instead of the check and audit steps.
    for (const char* name : {"actDyCheck", "actDyCancelCheck", "actDyAudit", "actDyCancelAudit", "actDyAudit2",
                             "actDyCancelAudit2", "actDyAudit3", "actDyCancelAudit3"})
        Action(QString::fromLatin1(name))->setVisible(false);
}

bool TvqBaseInputForm::examineFlowStarted()
{
    TvqDM* dm = DataModule();
    if (!dm || GetBlKindNo().isEmpty()) return false;
    return IsExamineFlowStarted(GetBlKindNo(), &dm->DBConn);
}

void TvqBaseInputForm::attachBillStates()
{
    // Whether the list gets a state column is settled at its first opening and kept, because it
    // needs queries that should not run with each list. A list that lacks the fields then does not
    // get the column later.
    if (!m_billStateDecided) {
        m_billStateDecided = true;
        TvqDM* dm = DataModule();
        if (!dm || GetBlKindNo().isEmpty() || !datasetResult.FindField(GetBlNoFieldName()) ||
            !datasetResult.FindField(GetBlProcStateNoFieldName()))
            return;
        const BillKindMarks marks = ReadBillKindMarks(GetBlKindNo(), &dm->DBConn);
        if (!marks.hasSettings) return;
        BillStateFlag = true;
        m_billState = std::make_unique<TBillStateField>(*this);
        m_billState->ShowApprover = marks.examineFlow || TDyOperationRunner::ReadLevels(*this).any();
    }
    if (!BillStateFlag || !m_billState) return;
    // The states are read again at each opening, before the column is tied to them by the bill
    // number.
    m_billState->Refresh();
    CreateLookupFields({TInfoObject{m_billState.get(), &datasetResult, 0, GetBlNoFieldName()}});
}

void TvqBaseInputForm::RefreshBillStates(const QString& billNos)
{
    if (BillStateFlag && m_billState) m_billState->RefreshBills(billNos);
    if (m_expState) {
        m_expState->RefreshBills(billNos);
        showExpState();
    }
}

void TvqBaseInputForm::refreshExpStates()
{
    // Decided once at the first opening of the list: there must be a data module and a state-name
    // column. The object that reads the steps is made only then.
    if (!m_expStateDecided) {
        m_expStateDecided = true;
        ShowExpState = DataModule() && datasetResult.FindField(GetBlProcStateNameFieldName()) != nullptr;
        if (ShowExpState) m_expState = std::make_unique<TVQBlExpState>(&DataModule()->DBConn);
    }
    // The bills are those of the list's rows, read by their numbers.
    if (m_expState) m_expState->Refresh(datasetResult, GetBlNoFieldName());
    // The list's state-name column names the step too.
    if (TField* name = m_expState ? datasetResult.FindField(GetBlProcStateNameFieldName()) : nullptr)
        m_stateNameText = name->OnGetText.connect([this](TField& f, QString& text, bool) { text = GetStateNameText(f); });
}

// The text of the state-name column: the approval step of that row's bill when one is known, and
// the stored value otherwise. It is called while the grid draws, so the step is taken from what
// Refresh has read.
QString TvqBaseInputForm::GetStateNameText(const TField& field) const
{
    const TDataSet* rows = field.DataSet();
    const TField* bill = rows ? rows->FindField(GetBlNoFieldName()) : nullptr;
    if (m_expState && bill) {
        const QString step = m_expState->GetState(bill->AsString());
        if (!step.isEmpty()) return step;
    }
    return field.AsString();
}

// Lays a read-only edit with the approval step over the master's state combo. The edit is made at
// the first call that finds the combo; a form without such a combo leaves here each time.
void TvqBaseInputForm::showExpState()
{
    if (!ShowExpState || !m_expState) return;
    if (!m_stateCombo) {
        for (auto* combo : findChildren<TvqDBLookUpComboBox2*>())
            if (combo->DataField().compare(GetBlProcStateNoFieldName(), Qt::CaseInsensitive) == 0) {
                m_stateCombo = combo;
                break;
            }
        if (!m_stateCombo) return;
        auto* edit = new TEdit(m_stateCombo->parentWidget());
        m_blExpState = edit;
        m_blExpState->setObjectName(QStringLiteral("VQ_2_BlExpState"));
        m_blExpState->setReadOnly(true);
        m_blExpState->setGeometry(m_stateCombo->geometry());
        // The combo is narrowed to one pixel and not hidden, because the line that shows the edit
        // asks for the combo's visibility and the text of the combo is still needed when no step
        // is known.
        m_stateCombo->resize(1, m_stateCombo->height());
    }
    if (!m_blExpState) return;
    m_blExpState->raise();
    m_blExpState->setVisible(m_stateCombo->isVisibleTo(m_stateCombo->parentWidget()));
    const TField* no = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FindField(GetBlNoFieldName()) : nullptr;
    const QString text = no ? m_expState->GetState(no->AsString()) : QString();
    m_blExpState->setText(text.isEmpty() ? m_stateCombo->text() : text);
}

bool TvqBaseInputForm::CanCancelReceipt() { return TVoucherPosting(*this).CanCancelReceipt(); }
bool TvqBaseInputForm::CanCancelPayment() { return TVoucherPosting(*this).CanCancelPayment(); }

QString TvqBaseInputForm::GetRightsCondition() { return m_rule ? m_rule->GetPopeCondition() : QString(); }

// The handle whose data range applies to the whole form: 202 for objects of type 1, 104 for type
// 3, and -1 for the others.
int TvqBaseInputForm::GetRightsHandleNo(int objectType) { return objectType == 1 ? 202 : objectType == 3 ? 104 : -1; }

int TvqBaseInputForm::GetObjectType()
{
    if (!m_rule || !DataModule()) return -1;
    // A positive answer is kept. As long as the type is 0 or less it is asked again, since the
    // bill kind may not be known at the first call.
    if (m_objectType <= 0) m_objectType = DataModule()->GetObjectTypeOfBillKind(GetBlKindNo());
    return m_objectType;
}

void TvqBaseInputForm::ApplyFormLeash()
{
    if (!m_rule || !DataModule()) return;
    SetFormLeash(*this, GetBlKindNo(), GetRightsHandleNo(GetObjectType()));
}

// Unlike ApplyFormLeash, which uses a handle given by the type of the object, this limits the form
// to the range of the action in progress, whose handle guardAction has put into the rule.
void TvqBaseInputForm::leashForCurrentHandle()
{
    if (!m_rule || !DataModule()) return;
    SetFormLeash(*this, GetBlKindNo(), m_rule->HandleNo.toIntOr(0));
}

// Does more than ask: when check or approval records exist it locks the inputs too. The message is
// filled with the records for the caller to show. The lock lasts until the next change of state.
bool TvqBaseInputForm::LockIfApprovalRecords(QString& message)
{
    if (!DataModule() || !m_rule) return false;
    if (!checks::HasApprovalRecords(GetBlKindNo(), GetCurrentBillNo(), GetBlNoFieldName(), GetBlProcStateNoFieldName(),
                                    message, &DataModule()->DBConn))
        return false;
    DisableInputControls();
    return true;
}

// Runs work that is started from a signal or an action and shows its error. An exception must not
// leave a Qt slot, so handlers with queries are wrapped in it.
void TvqBaseInputForm::guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

void TvqBaseInputForm::OpenBillsFromApprovalList(const QString& condition, const QString& billNo)
{
    guarded([&] {
        if (!m_rule || !DataModule()) return;
        datasetResult.SetConnection(&DataModule()->DBConn);
        {
            ScrollEventsOff quiet{&datasetResult};
            m_rule->Query(condition, false, true);
            // The chosen bill is made current before the load, so the form reads one bill only. If
            // it is not in the list, the row that the query left current is shown.
            if (!billNo.isEmpty()) datasetResult.Locate(GetBlNoFieldName(), Variant(billNo));
            LoadCurrentBill();
        }
        // Set after the load and kept by Refresh, so the form still knows that it was opened from
        // the approval list. DoExamine uses this to offer the next answers.
        SetState(FormStates::FromApprovalList);
        RefreshActionStates();
    });
}

void TvqBaseInputForm::ForwardApprove(TAction* sender)
{
    guarded([this, sender] { TApprovalFlowActions(*this).Forward(sender); });
}

void TvqBaseInputForm::ReverseApprove(TAction* sender)
{
    guarded([this, sender] { TApprovalFlowActions(*this).Reverse(sender); });
}

void TvqBaseInputForm::UpdateApprovalDirectionActions()
{
    guarded([this] { TApprovalFlowActions(*this).UpdateDirectionActions(); });
}

void TvqBaseInputForm::Pigeonhole()
{
    try {
        TBillFiling(*this).File();
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

void TvqBaseInputForm::CancelPigeonhole()
{
    try {
        TBillFiling(*this).CancelFiling();
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

void TvqBaseInputForm::RegisterPageAction(const QString& pageCode, int handleNo, TAction* action)
{
    m_pageRights.Register(pageCode, handleNo, action);
}

// The rows are read before the heir's hook runs, so an error in the query leaves the pages as they
// were. SetPope calls this only with a data module present.
void TvqBaseInputForm::ApplyPageRights(int objectNo, int loginId)
{
    const std::unique_ptr<TADODataSet> rows = TPageRights::Open(DataModule()->DBConn, objectNo, loginId);
    BeforeApplyPageRights();
    m_pageRights.Show(*rows);
}

void TvqBaseInputForm::WriteOperationLog(const Variant& blKindNo, const Variant& blNo, const Variant& operation,
                                         const Variant& remark)
{
    // Both the base class and the rule are told of the operation, and the rule only when there is
    // one.
    TvqStandardForm::WriteOperationLog(blKindNo, blNo, operation, remark);
    if (m_rule) m_rule->WriteOperationLog(blKindNo, blNo, operation, remark);
}

void TvqBaseInputForm::LogActionExecute(TAction* action)
{
    // The line actions are part of the entry that is logged as a whole.
    if (!m_rule || !action || action->actionList()->rightsFree()) return;
    QString operation, note;
    const QString name = action->objectName();
    // An action that needs a right is logged with its caption and handle number together: the edit
    // action with its tag 2 gives the caption followed by 2. Of those that need none, only saving
    // and cancelling are logged, with the bill number.
    if (action->Tag() != TagNoRightNeeded) {
        operation = action->text() + QString::number(action->Tag());
        note = GetPhrase(1080);
    } else if (name == u"actPost") {
        operation = GetPhrase(5) + GetCurrentBillNo();
        note = GetPhrase(1081);
    } else if (name == u"actCancel") {
        operation = GetPhrase(6) + GetCurrentBillNo();
        note = GetPhrase(1082);
    } else {
        return;
    }
    const TField* no = datasetMaster.Active() ? datasetMaster.FindField(GetBlNoFieldName()) : nullptr;
    const QString billNo = no && !no->IsNull() ? no->AsString() : QString();
    QString kind = m_rule->BlKindNo();
    // The rule can have no bill kind, as in a form that is not for bills. The kind belonging to
    // the object is then used for the log entry.
    if (kind.isEmpty() && DataModule()) kind = DataModule()->GetBillKindOfObject(ObjectNo);
    WriteOperationLog(kind, billNo, operation, note);
}

} // namespace orvia

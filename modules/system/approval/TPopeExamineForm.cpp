/*
 * Runs the window where a bill kind's approval flows are set up, with the flows in a list and the
 * chosen flow's paths as a grid or a graph. The constructor builds the widgets and registers the
 * actions; after that, cursor moves in the kind and flow lists start short timers that reload the
 * data. A load goes in a fixed order: edit right, flows, paths, then which actions show, because
 * each step reads what the one before it left in ObjectNo, DataSetGrouping and m_groupingNo. Edits
 * go through TPopeExamineRule to the database, and loadPaths then reads the result back into the
 * grid. ConfirmEdit suspends the kind's approval before an edit, and the suspension lasts until
 * approval is put in force again by the action or on closing.
 */
#include "modules/system/approval/TPopeExamineForm.h"
#include "framework/controls/flow/TDesignControl.h"
#include "framework/controls/flow/TFlowLayout.h"
#include "modules/system/approval/ApprovalGridLook.h"
#include "modules/system/approval/HoverMenuButton.h"
#include "modules/system/approval/PathHeaderStrip.h"
#include "modules/system/approval/TPopeExamineRule.h"
#include "modules/system/approval/dialogs/ApproverDialogs.h"
#include "modules/system/approval/dialogs/ConditionDialogs.h"
#include "modules/system/approval/dialogs/LevelFlowDialogs.h"

#include "framework/data/bills/ApprovalClient.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "framework/forms/query/TVQQueryMutiSelect.h"
#include "modules/system/config/BillKindSettingsCall.h"
#include "framework/forms/sheet/GridExport.h"
#include "framework/forms/input/TBillRunReport.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "modules/system/config/TBillKindSettingsDlg.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/VQUnionGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

// FormCloseQuery asks this with yes, no and cancel. The wording has to agree with its cases: yes
// puts approval in force, no leaves it suspended.
const char* const ClosingQuestion = "已暂停单据审批，是否要开启审批？\r\n\r\n选择是，开启审批，单据才能进行审批\r\n\r\n"
                                    "选择否，继续暂停审批，单据不能进行审批";

// The click goes through Execute, so the merge question and the error handling wrapped around an
// action also apply to its button. The caption is copied once here; a later change of the action's
// text does not reach the button, which is why ShowObject sets the text of both ActClose and
// BtnClose.
QPushButton* actionButton(TAction* action, QWidget* parent, const QString& name, const QString& caption = {})
{
    auto* button = new QPushButton(caption.isEmpty() ? action->text() : caption, parent);
    button->setObjectName(name);
    QObject::connect(button, &QPushButton::clicked, action, [action] { action->Execute(); });
    return button;
}

// A button that is shown and enabled as its action is.
QPushButton* followingButton(TAction* action, QWidget* parent, const QString& name, const QString& caption = {})
{
    QPushButton* button = actionButton(action, parent, name, caption);
    // Copies visibility, enabled state and text from the action. A button without text stays
    // without one. BtnAddExamineBill is the exception that keeps its own caption, since its action
    // is called 添加审批单据 while the button reads 启用审批单据.
    const auto follow = [action, button] {
        button->setVisible(action->isVisible());
        button->setEnabled(action->isEnabled());
        if (!button->text().isEmpty() && action->text() != button->text() && button->objectName() != u"BtnAddExamineBill")
            button->setText(action->text());
    };
    // The button is the context object, so the connection ends with the button.
    QObject::connect(action, &QAction::changed, button, follow);
    // The signal only reports later changes, so the state the action has now must be applied once
    // by hand.
    follow();
    return button;
}

} // namespace

// Order matters here: an action has to be added before a button or menu asks Action() for it, and
// the pages of the stacked widgets are later chosen by their position. The bars that depend on
// mode start hidden; updateActionVisibility shows them after the first load.
TPopeExamineForm::TPopeExamineForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("PopeExamineForm"));
    setCaption(QStringLiteral("审批流设置"));
    resize(1036, 602);
    m_actions = new TActionList(this, QStringLiteral("ActionList"));
    // Registers an action whose execution runs the given member function. Handlers called
    // directly, as LoadCurrentBillKind does with NewGroupingExecute, bypass this wrapper and so
    // bring neither the merge question nor the message for an exception.
    const auto add = [this](const char* name, const char* caption, void (TPopeExamineForm::*work)()) {
        TAction* action = m_actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        // While merged, every action but closing, exporting and the view switches first ends the merge.
        static const QStringList free{QStringLiteral("ActClose"), QStringLiteral("ActExport"), QStringLiteral("ActChangeMode"),
                                      QStringLiteral("ActUniteNode"), QStringLiteral("actExamineSetup"), QStringLiteral("ActUnite"),
                                      QStringLiteral("ActMaxFlowView"), QStringLiteral("ActReturnFlowView")};
        const bool asks = !free.contains(QString::fromLatin1(name));
        action->OnExecute = [this, work, asks](TAction*) {
            if (asks && m_united) {
                // The second button is the default, so pressing Enter keeps the merge and drops
                // the command. Any answer but yes leaves the grid as it was.
                if (MessageBox(this, GetPhrase(2130), GetPhrase(7008), MB_YESNO | MB_DEFBUTTON2) != IDYES) return;
                // UniteExecute is a toggle; since m_united is known to be true here, the call can
                // only end the merge.
                UniteExecute();
            }
            guarded([this, work] { (this->*work)(); });
        };
        return action;
    };
    add("actExamineSetup", "审批设置", &TPopeExamineForm::ExamineSetupExecute);
    add("ActEnableExamine", "开启审批", &TPopeExamineForm::EnableExamineExecute);
    TAction* checkAudit = add("actModifyBill", "审核设置", &TPopeExamineForm::CheckAuditExecute);
    checkAudit->setToolTip(QStringLiteral("单据复核审核功能设置"));
    TAction* close = add("ActClose", "退出", &TPopeExamineForm::CloseExecute);
    close->setToolTip(QStringLiteral("退出窗口"));
    const auto addHinted = [&add](const char* name, const char* caption, const char* hint, void (TPopeExamineForm::*work)()) {
        TAction* a = add(name, caption, work);
        if (*hint) a->setToolTip(QString::fromUtf8(hint));
        return a;
    };
    // The entries of the list must all have the same type, so an action without a hint passes an
    // empty string, which addHinted leaves out.
    for (const auto& [name, caption, hint, work] :
         {std::tuple{"ActAddCondFieldValue", "新增审批路径", "添加一条空白的条件组", &TPopeExamineForm::AddPathExecute},
          std::tuple{"ActDeleteCondFieldValue", "删除审批路径", "删除当前条件组", &TPopeExamineForm::DeletePathExecute},
          std::tuple{"ActEditCondFieldValue", "设置路径条件", "设置当前记录的内容", &TPopeExamineForm::EditCondFieldValueExecute},
          std::tuple{"ActSetDotExamine", "设置结点审批", "设置结点是否需要审批", &TPopeExamineForm::SetNodeApprovalExecute},
          std::tuple{"ActSetExamineMan", "按审批结点设置", "设置审批结点的审批人", &TPopeExamineForm::SetExamineManExecute},
          std::tuple{"ActSetExamineManBatch", "按审批人设置", "设置审批人的审批结点", &TPopeExamineForm::SetExamineManBatchExecute},
          std::tuple{"ActExamineManCond", "附加条件", "为审批人设置附加条件", &TPopeExamineForm::ExamineManCondExecute},
          std::tuple{"ActSetExamEditPope", "设置审批修改权限", "设置审批修改权限", &TPopeExamineForm::SetEditRightsExecute},
          std::tuple{"ActCopyCond", "复制", "复制审批条件和审批人", &TPopeExamineForm::CopyExecute},
          std::tuple{"ActPasteCond", "粘贴", "粘贴审批条件和审批人", &TPopeExamineForm::PasteExecute},
          std::tuple{"ActNewGroupingEx", "新增审批流程", "", &TPopeExamineForm::NewGroupingExExecute},
          std::tuple{"ActEditGrouping", "修改审批流程", "编辑审批流程", &TPopeExamineForm::EditGroupingExecute},
          std::tuple{"ActDeleteGrouping", "删除审批流程", "删除审批流程", &TPopeExamineForm::DeleteGroupingExecute},
          std::tuple{"ActGroupingFixCondSet", "设置流程条件", "设置分组固定条件", &TPopeExamineForm::GroupingFixCondSetExecute},
          std::tuple{"ActGroupingCondSet", "设置路径条件字段", "设置分组审批条件", &TPopeExamineForm::GroupingCondSetExecute},
          std::tuple{"ActGroupingLaySet", "设置审批层次", "设置分组审批层次", &TPopeExamineForm::GroupingLaySetExecute},
          std::tuple{"ActNewGrouping", "新增审批流程", "新增一个审批流程", &TPopeExamineForm::NewGroupingExecute},
          // The kind's own condition fields and levels, which no button of the window reaches.
          std::tuple{"ActSetCondition", "设置审批条件", "设置单据的审批条件", &TPopeExamineForm::CollocateCondExecute},
          std::tuple{"ActLaySet", "设置审批层次与名称", "设置单据的审批层次", &TPopeExamineForm::LaySetExecute}})
        addHinted(name, caption, hint, work);
    // The help of the window's object, of every kind.
    m_actions->addAction(QStringLiteral("VQ_2_ActTYHandleDescr"), QStringLiteral("通用说明"));
    AddObjectHelpActions(*m_actions, this, ObjectNo);

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(2, 2, 2, 2);
    m_srcGrouping = new TDataSource(this);
    m_srcGrouping->setDataSet(&DataSetGrouping);
    GridGrouping = new TDBGrid(ClientArea());
    GridGrouping->setObjectName(QStringLiteral("GridGrouping"));
    GridGrouping->SetDataSource(m_srcGrouping);
    m_fitFlows = new TGridColumnAutoFit(GridGrouping, nullptr, true);
    m_srcTree = new TDataSource(this);
    m_srcTree->setDataSet(&StoredProcTreeModal);
    GridTreeModal = new TDBGrid(ClientArea());
    GridTreeModal->setObjectName(QStringLiteral("GridTreeModal"));
    GridTreeModal->SetDataSource(m_srcTree);
    // Taken once, before a load changes the height. loadPaths computes from this value, so
    // repeated reloads do not multiply an already enlarged row: a normal height of 20 gives 60
    // every time.
    m_normalRowHeight = GridTreeModal->RowHeight();
    // Cells chosen with Ctrl stand out in the row they were chosen in.
    UseApprovalCellColors(*GridTreeModal, [this](const TCellParams& p) {
        if (!m_choice.IsMulti() || p.row < 0 || !p.column || !m_choice.Columns().contains(p.column->FieldName(), Qt::CaseInsensitive))
            return false;
        const TField* key = StoredProcTreeModal.FindField(QStringLiteral("CondGroupNo"));
        return key && StoredProcTreeModal.DisplayTextAt(p.row, key->Index()).trimmed() == m_choice.Path();
    });
    auto* work = new QHBoxLayout;
    // Menu mode's kind list, with the kinds put into approval below it.
    PanelBillTree = new QWidget(ClientArea());
    PanelBillTree->setObjectName(QStringLiteral("PanelBillTree"));
    PanelBillTree->setFixedWidth(185);
    auto* billTree = new QVBoxLayout(PanelBillTree);
    billTree->setContentsMargins(0, 0, 0, 0);
    m_srcBills = new TDataSource(this);
    m_srcBills->setDataSet(&DataSetBillObject);
    GridBillObject = new TDBGrid(PanelBillTree);
    GridBillObject->setObjectName(QStringLiteral("GridBillObject"));
    GridBillObject->SetDataSource(m_srcBills);
    billTree->addWidget(GridBillObject, 1);
    // The one-column lists fill their width.
    m_fitBills = new TGridColumnAutoFit(GridBillObject, nullptr, true);
    TAction* addKinds = add("ActAddExamineBill", "添加审批单据", &TPopeExamineForm::AddExamineBillExecute);
    billTree->addWidget(followingButton(addKinds, PanelBillTree, QStringLiteral("BtnAddExamineBill"), QStringLiteral("启用审批单据")));
    PanelBillTree->hide();
    work->addWidget(PanelBillTree);
    m_navigation = new QTimer(this);
    m_navigation->setObjectName(QStringLiteral("TimerNavigation"));
    m_navigation->setSingleShot(true);
    m_navigation->setInterval(100);
    // Starting a running timer restarts it, so moving quickly through the kinds loads only the one
    // where the cursor comes to rest. The load is guarded because an exception must not leave a Qt
    // slot.
    connect(m_navigation, &QTimer::timeout, this, [this] { guarded([this] { LoadCurrentBillKind(); }); });
    // Scrolling counts only in menu mode. OpenBillKinds therefore sets m_menuMode before it opens
    // the dataset.
    m_billScroll = DataSetBillObject.AfterScroll.connect([this](TDataSet&) {
        if (m_menuMode) m_navigation->start();
    });
    // Another flow chosen in the list: its paths 300 ms after the list stopped moving.
    m_query = new QTimer(this);
    m_query->setObjectName(QStringLiteral("TimerQuery"));
    m_query->setSingleShot(true);
    m_query->setInterval(300);
    connect(m_query, &QTimer::timeout, this, [this] { guarded([this] { LoadCurrentFlow(); }); });
    // If a reload itself moves the cursor, the timer starts as well; LoadCurrentFlow then finds
    // that flow already shown and returns without reading again.
    m_flowScroll = DataSetGrouping.AfterScroll.connect([this](TDataSet&) { m_query->start(); });
    GridGrouping->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    GridGrouping->setMinimumWidth(140);
    // The flows and their paths, or the white page while the kind has no flow.
    m_body = new QStackedWidget(ClientArea());
    auto* flowArea = new QWidget(m_body);
    auto* flows = new QHBoxLayout(flowArea);
    flows->setContentsMargins(0, 0, 0, 0);
    flows->addWidget(GridGrouping, 1);
    m_pathViews = new QStackedWidget(flowArea);
    auto* gridPage = new QWidget(m_pathViews);
    auto* gridColumn = new QVBoxLayout(gridPage);
    gridColumn->setContentsMargins(0, 0, 0, 0);
    gridColumn->setSpacing(0);
    GridHeaderCtrl = new TPathHeaderStrip(GridTreeModal, gridPage);
    gridColumn->addWidget(GridHeaderCtrl);
    gridColumn->addWidget(GridTreeModal, 1);
    // The grid has to be page 0 and the graph page 1, as ChangeModeExecute switches by index.
    m_pathViews->addWidget(gridPage);
    DesignControlGraph = new flow::TDesignControl(m_pathViews);
    DesignControlGraph->setObjectName(QStringLiteral("DesignControlGraph"));
    m_pathViews->addWidget(DesignControlGraph);
    // Above the paths: the flow's conditions and the size buttons.
    auto* right = new QVBoxLayout;
    PanelGroupingCond = new QWidget(ClientArea());
    PanelGroupingCond->setObjectName(QStringLiteral("PanelGroupingCond"));
    auto* strip = new QHBoxLayout(PanelGroupingCond);
    strip->setContentsMargins(0, 0, 0, 0);
    m_flowName = new QLabel(PanelGroupingCond);
    m_flowName->setObjectName(QStringLiteral("LabelFlowName"));
    m_flowName->hide();
    strip->addWidget(m_flowName);
    m_flowCondition = new QLabel(PanelGroupingCond);
    m_flowCondition->setObjectName(QStringLiteral("LabelGroupingCond"));
    strip->addWidget(m_flowCondition, 1);
    for (const auto& [name, hint, work] :
         {std::tuple{"ActMaxFlowView", "隐藏单据和流程名称", &TPopeExamineForm::MaxFlowViewExecute},
          std::tuple{"ActReturnFlowView", "显示单据和流程名称", &TPopeExamineForm::ReturnFlowViewExecute}}) {
        TAction* a = add(name, hint, work);
        a->setToolTip(QString::fromUtf8(hint));
        // The object name is derived from the action's name: ActMaxFlowView loses its first three
        // letters and gets a small m, giving maxFlowView. ShowFlowReadOnly finds the two buttons
        // by these names, so both places must change together. The fourth letter, M or R, picks
        // the arrow.
        auto* b = actionButton(a, PanelGroupingCond, QString::fromLatin1(name).mid(3).replace(0, 1, QStringLiteral("m")),
                               QString::fromUtf8(name[3] == 'M' ? "«" : "»"));
        b->setFixedWidth(24);
        strip->addWidget(b);
    }
    right->addWidget(PanelGroupingCond);
    right->addWidget(m_pathViews, 1);
    flows->addLayout(right, 4);
    // Must be added before PanelWhite, because UpdateEmptyState takes widget(0) for the flows and
    // their paths.
    m_body->addWidget(flowArea);
    PanelWhite = new QWidget(m_body);
    PanelWhite->setObjectName(QStringLiteral("PanelWhite"));
    PanelWhite->setAutoFillBackground(true);
    PanelWhite->setStyleSheet(QStringLiteral("#PanelWhite { background: white; }"));
    auto* white = new QVBoxLayout(PanelWhite);
    white->addStretch(1);
    auto* whiteRow = new QHBoxLayout;
    whiteRow->addStretch(1);
    whiteRow->addWidget(followingButton(Action(QStringLiteral("ActNewGroupingEx")), PanelWhite, QStringLiteral("BtnNewGroupingEx")));
    whiteRow->addStretch(1);
    white->addLayout(whiteRow);
    white->addStretch(2);
    m_body->addWidget(PanelWhite);
    work->addWidget(m_body, 1);
    m_union = std::make_unique<TVQUnionGrid>(GridTreeModal);
    VQClientDataSetGraph = std::make_unique<TClientDataSet>();
    VQClientDataSetLine = std::make_unique<TClientDataSet>();
    layout->addLayout(work, 1);
    auto* bar = new QWidget(ClientArea());
    bar->setObjectName(QStringLiteral("PanelButton"));
    PanelButton = bar;
    auto* buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(4, 3, 4, 3);
    BtnCheckAudit = actionButton(checkAudit, bar, QStringLiteral("BtnCheckAudit"), QStringLiteral("复核审核启用设置"));
    BtnExamineSetup = actionButton(Action(QStringLiteral("actExamineSetup")), bar, QStringLiteral("BtnExamineSetup"));
    buttons->addWidget(BtnCheckAudit);
    buttons->addWidget(BtnExamineSetup);
    buttons->addStretch(1);
    EnableSPBtn = actionButton(Action(QStringLiteral("ActEnableExamine")), bar, QStringLiteral("EnableSPBtn"));
    BtnClose = actionButton(close, bar, QStringLiteral("BtnClose"));
    buttons->addWidget(EnableSPBtn);
    buttons->addWidget(BtnClose);
    layout->addWidget(bar);
    // Shown by updateActionVisibility while the kind's approval is suspended.
    EnableSPBtn->hide();

    // The set-up work: flows, paths and nodes from the bottom bar's three
    // buttons, whose menus open as the pointer rests on them, and from the
    // path grid's menu.
    const auto menuOf = [this](const char* name, std::initializer_list<const char*> actions) {
        // An empty name in the list stands for a separator. The other names are looked up at once,
        // so their actions must already be registered.
        auto* menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(name));
        for (const char* a : actions) {
            if (*a) menu->addAction(Action(QString::fromLatin1(a)));
            else menu->addSeparator();
        }
        return menu;
    };
    GroupingSetMenu = menuOf("GroupingSetMenu", {"ActNewGroupingEx", "ActEditGrouping", "ActDeleteGrouping", "",
                                                 "ActGroupingFixCondSet", "ActGroupingCondSet", "ActGroupingLaySet"});
    SetPathPopupMenu = menuOf("SetPathPopupMenu", {"ActAddCondFieldValue", "ActDeleteCondFieldValue", "ActEditCondFieldValue"});
    // Adds the two ways of setting approvers as a submenu. The submenu's own entry is not in
    // m_actions, so each one is remembered in m_approverMenus for updateActionVisibility to hide
    // along with the actions inside it.
    const auto approverMenu = [this](QMenu* parent) {
        QMenu* sub = parent->addMenu(QStringLiteral("设置审批人"));
        sub->addAction(Action(QStringLiteral("ActSetExamineMan")));
        sub->addAction(Action(QStringLiteral("ActSetExamineManBatch")));
        m_approverMenus << sub;
    };
    SetDotPopupMenu = menuOf("SetDotPopupMenu", {"ActSetDotExamine"});
    approverMenu(SetDotPopupMenu);
    SetDotPopupMenu->addAction(Action(QStringLiteral("ActExamineManCond")));
    SetDotPopupMenu->addAction(Action(QStringLiteral("ActSetExamEditPope")));
    PopupMenuTreeModal = menuOf("PopupMenuTreeModal", {"ActSetDotExamine"});
    approverMenu(PopupMenuTreeModal);
    for (const char* a : {"ActExamineManCond", "ActSetExamEditPope", "", "ActAddCondFieldValue", "ActDeleteCondFieldValue",
                          "ActEditCondFieldValue", "", "ActCopyCond", "ActPasteCond", ""}) {
        if (*a) PopupMenuTreeModal->addAction(Action(QString::fromLatin1(a)));
        else PopupMenuTreeModal->addSeparator();
    }

    PanelSetUp = new QWidget(ClientArea());
    PanelSetUp->setObjectName(QStringLiteral("PanelSetUp"));
    auto* setUp = new QHBoxLayout(PanelSetUp);
    setUp->setContentsMargins(4, 0, 4, 0);
    SetGroupBtn = new THoverMenuButton(QStringLiteral("审批流程设置"), GroupingSetMenu, 65, PanelSetUp);
    SetGroupBtn->setObjectName(QStringLiteral("SetGroupBtn"));
    BtnSetCondField = new THoverMenuButton(QStringLiteral("路径设置"), SetPathPopupMenu, 65, PanelSetUp);
    BtnSetCondField->setObjectName(QStringLiteral("BtnSetCondField"));
    BtnSetDot = new THoverMenuButton(QStringLiteral("结点设置"), SetDotPopupMenu, 80, PanelSetUp);
    BtnSetDot->setObjectName(QStringLiteral("BtnSetDot"));
    for (QPushButton* b : {SetGroupBtn, BtnSetCondField, BtnSetDot}) setUp->addWidget(b);
    setUp->addStretch(1);
    // Inserting at count - 1 puts the panel just above the bottom bar. With the work area and the
    // bar in place the count is 2, so this panel gets index 1; PanelNewExaminePath then finds a
    // count of 3 and goes to index 2, still above the bar.
    layout->insertWidget(layout->count() - 1, PanelSetUp);
    PanelSetUp->hide();
    // In place of the set-up bar while the flow has no path yet.
    PanelNewExaminePath = new QWidget(ClientArea());
    PanelNewExaminePath->setObjectName(QStringLiteral("PanelNewExaminePath"));
    auto* newPath = new QHBoxLayout(PanelNewExaminePath);
    newPath->setContentsMargins(4, 0, 4, 0);
    // The same menu object serves this button, SetGroupBtn and the flow list's context menu, so a
    // change to its entries shows in all three.
    SetGroupingBtn = new THoverMenuButton(QStringLiteral("审批流程设置"), GroupingSetMenu, 65, PanelNewExaminePath);
    SetGroupingBtn->setObjectName(QStringLiteral("SetGroupingBtn"));
    newPath->addWidget(SetGroupingBtn);
    newPath->addWidget(followingButton(Action(QStringLiteral("ActAddCondFieldValue")), PanelNewExaminePath,
                                       QStringLiteral("BtnAddCondFieldValue")));
    newPath->addStretch(1);
    layout->insertWidget(layout->count() - 1, PanelNewExaminePath);
    PanelNewExaminePath->hide();
    // The flow work also on the flow list's own menu.
    GridGrouping->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GridGrouping, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // One action stands for the whole menu here: updateActionVisibility shows or hides all of
        // the menu's actions together.
        if (Action(QStringLiteral("ActNewGroupingEx"))->isVisible()) GroupingSetMenu->popup(GridGrouping->viewport()->mapToGlobal(at));
    });
    // The views of the paths, in every mode.
    int place = 2;
    for (const auto& [name, caption, hint, work] :
         {std::tuple{"ActUnite", "合并显示", "合并单元格", &TPopeExamineForm::UniteExecute},
          std::tuple{"ActChangeMode", "显示图形", "", &TPopeExamineForm::ChangeModeExecute},
          std::tuple{"ActUniteNode", "取消合并", "取消结点合并", &TPopeExamineForm::UniteNodeExecute},
          std::tuple{"ActExport", "导出", "导出当前记录", &TPopeExamineForm::ExportExecute}}) {
        TAction* a = addHinted(name, caption, hint, work);
        buttons->insertWidget(place++, followingButton(a, bar, QStringLiteral("Btn") + QString::fromLatin1(name).mid(3)));
    }
    // Appended only now because the loop above is what creates the action; the separator already
    // ending the menu sets it apart from the editing entries.
    PopupMenuTreeModal->addAction(Action(QStringLiteral("ActChangeMode")));
    GridTreeModal->setContextMenuPolicy(Qt::CustomContextMenu);
    // The read-only flow view has no menu on its paths.
    connect(GridTreeModal, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!m_flowOnly) PopupMenuTreeModal->popup(GridTreeModal->viewport()->mapToGlobal(at));
    });
    // Mouse presses in an item view arrive at its viewport, not at the view itself, so the filter
    // has to sit there.
    GridTreeModal->viewport()->installEventFilter(this);
    connect(GridTreeModal->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        UpdateActionStates();
        showCellHint();
    });
    // A double click sets a node's approvers, or the path's condition of another cell.
    connect(GridTreeModal, &QAbstractItemView::doubleClicked, this, [this] {
        // Needs set-up mode itself; being in the menu window, where the same actions are offered,
        // is not enough for a double click.
        if (!m_setUpMode) return;
        const TColumn* column = GridTreeModal->SelectedColumn();
        if (!column) return;
        // A column such as FN_3 opens the approvers of that node, and another column goes to the
        // path's condition. Going through the action keeps the question about merged cells.
        Action(column->FieldName().startsWith(u"FN_", Qt::CaseInsensitive) ? QStringLiteral("ActSetExamineMan")
                                                                            : QStringLiteral("ActEditCondFieldValue"))
            ->Execute();
    });

    // Returns nothing on cancel, otherwise whether the node needs approval. The present state is
    // preselected, so confirming without a change returns the value passed in, and the caller then
    // saves nothing.
    AskNodeApproval = [this](bool needsNow) -> std::optional<bool> {
        QDialog question(this);
        question.setWindowTitle(QStringLiteral("设置结点审批"));
        question.resize(390, 200);
        question.setStyleSheet(QStringLiteral("background: white;"));
        auto* label = new QLabel(QStringLiteral("设置当前结点是否需要审批："), &question);
        label->move(20, 20);
        auto* needs = new QRadioButton(QStringLiteral("需要审批"), &question);
        needs->move(80, 60);
        auto* none = new QRadioButton(QStringLiteral("无需审批"), &question);
        none->move(220, 60);
        (needsNow ? needs : none)->setChecked(true);
        auto* ok = new QPushButton(QStringLiteral("确定"), &question);
        ok->move(200, 150);
        auto* cancel = new QPushButton(QStringLiteral("取消"), &question);
        cancel->move(290, 150);
        connect(ok, &QPushButton::clicked, &question, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, &question, &QDialog::reject);
        if (question.exec() != QDialog::Accepted) return std::nullopt;
        return needs->isChecked();
    };
    // Offers the object numbers as ids with the kind names beside them and returns the chosen ids.
    // It asks again until at least one is selected or the picker is cancelled, so a result is
    // never an empty list.
    ChooseKindsToStart = [this](const QStringList& objects, const QStringList& names) -> std::optional<QStringList> {
        TVQQueryMutiSelect picker(this);
        picker.setCaption(QStringLiteral("启用审批单据"));
        std::vector<std::pair<QString, QString>> rows;
        // value(i) gives an empty text where the names run short, so lists of unequal length do no
        // harm.
        for (qsizetype i = 0; i < objects.size(); ++i) rows.emplace_back(objects[i], names.value(i));
        picker.SetSource(rows);
        for (;;) {
            if (picker.ShowModal() != mrOk) return std::nullopt;
            if (!picker.SelectedIds().isEmpty()) return picker.SelectedIds();
            MessageBox(this, QStringLiteral("至少选择一条审批单据。"), captionHint(), MB_OK);
        }
    };
    // An accepted dialog with nobody selected yields an empty list, which is still an answer:
    // SetEditRightsExecute saves it and stops only on no result, that is on cancel.
    ChooseEditors = [this](const QStringList& candidates, const QStringList& chosen) -> std::optional<QStringList> {
        TPickDialog dialog(this);
        dialog.setWindowTitle(QStringLiteral("审批人选择窗"));
        TLookupSelectRequest& r = dialog.request;
        r.dispatchCode = QStringLiteral("TAF074");
        r.markedIds = candidates;
        r.selectedIds = chosen;
        r.multiple = true;
        r.canAppend = false;
        dialog.Prepare();
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.SelectedIds;
    };
}

TPopeExamineForm::~TPopeExamineForm() = default;

// Shows an exception derived from std::exception as an error message and goes on; anything else
// thrown passes through. What the work did before it threw is not undone, so handlers reload only
// after their save has succeeded.
void TPopeExamineForm::guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
    }
}

// UpdateActionStates checks the result for null. The other callers rely on the name being
// registered, so renaming an action means changing every place that spells its name.
TAction* TPopeExamineForm::Action(const QString& name) const { return m_actions->findAction(name); }

void TPopeExamineForm::GetActionLists(QList<TActionList*>& list)
{
    TvqStandardForm::GetActionLists(list);
    list << m_actions;
}

// Opens the window modally for one kind and returns when it is closed. The key wins over the name;
// a null or blank key falls back to the name. Without a data module, a kind or a positive object
// number nothing is shown.
void TPopeExamineForm::ShowObject(const QString& name, const Variant& key, const QString&)
{
    TvqDM* dm = DataModule();
    const QString kind = key.isNull() || key.toString().trimmed().isEmpty() ? name.trimmed() : key.toString().trimmed();
    if (!dm || kind.isEmpty()) return;
    const int objectNo = dm->GetObjectNoOfBillKind(kind);
    if (objectNo <= 0) return;
    ObjectNo = objectNo;
    m_blKindNo = kind;
    // FormShow reads this flag during ShowModal, so it must be set first; otherwise the kind list
    // would open over the given kind. Set-up mode can still be switched on by an operator who has
    // the right.
    m_readOnly = true;
    Action(QStringLiteral("ActClose"))->setText(QStringLiteral("关闭"));
    BtnClose->setText(QStringLiteral("关闭"));
    TADODataSet named;
    named.SetConnection(&dm->DBConn);
    named.SetCommandText(QStringLiteral("SELECT ObjectName FROM VAS030_01 WHERE ObjectNo = %1").arg(objectNo));
    named.Open();
    // A kind whose object has no name row is titled with its own number.
    setCaption((named.IsEmpty() ? kind : named.FieldByName(QStringLiteral("ObjectName")).AsString().trimmed()) +
               QStringLiteral("__审批设置"));
    loadEditRight();
    loadFlows();
    // Needs the flow list that was opened just before, as it picks the flow from DataSetGrouping.
    loadPaths();
    updateActionVisibility();
    QApplication::processEvents();
    ShowModal();
}

void TPopeExamineForm::FormShow()
{
    TvqStandardForm::FormShow();
    // Opened from a menu: the kinds taking part in approval.
    if (FirstShow() && !m_readOnly && !m_menuMode) guarded([this] { OpenBillKinds(); });
}

// Lists the kinds that take part in approval, have an object number and have a TAS089 row of
// application type 3. AddExamineBillExecute offers the counterpart, kinds not yet taking part, so
// the two queries have to keep the same idea of which kinds qualify.
void TPopeExamineForm::OpenBillKinds()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    m_menuMode = true;
    PanelBillTree->show();
    DataSetBillObject.Close();
    DataSetBillObject.SetConnection(&dm->DBConn);
    DataSetBillObject.SetCommandText(QStringLiteral(
        "SELECT K.BlKindNo, K.BlKindName, K.ObjectNo FROM TAS030 K WHERE K.ExamineFlowIfStart = 1 AND K.ObjectNo IS NOT NULL "
        "AND EXISTS (SELECT 1 FROM TAS089 R WHERE R.BlKindNo = K.BlKindNo AND R.ApplicationType = 3) ORDER BY K.BlKindNo"));
    DataSetBillObject.Open();
    for (int i = 0; i < GridBillObject->Columns().Count(); ++i) {
        TColumn& c = GridBillObject->Columns()[i];
        c.SetReadOnly(true);
        // Only the name is shown; LoadCurrentBillKind still reads BlKindNo and ObjectNo from the
        // hidden fields.
        c.SetVisible(c.FieldName() == u"BlKindName");
        if (c.Visible()) c.SetTitle(QStringLiteral("单据"));
    }
    m_fitBills->AutoFit();
    // With no kind taking part yet the list stays empty above "启用审批单据".
    if (!m_locating.isEmpty()) DataSetBillObject.Locate(QStringLiteral("BlKindNo"), Variant(m_locating));
    // Started explicitly because an empty list, or a cursor that did not move, may give no scroll.
    // The empty case needs the load too, since that is where kinds are offered to the operator.
    m_navigation->start();
}

// Works whether or not the list is open yet. The number is remembered for OpenBillKinds, and the
// delayed call covers a list that is open already. Moving the cursor is enough: the scroll then
// starts the load.
void TPopeExamineForm::LocateBillKind(const QString& blKindNo)
{
    m_locating = blKindNo.trimmed();
    QTimer::singleShot(100, this, [this] {
        if (DataSetBillObject.Active() && !m_locating.isEmpty())
            DataSetBillObject.Locate(QStringLiteral("BlKindNo"), Variant(m_locating));
    });
}

// Makes the kind under the cursor the current one. With an empty list ObjectNo becomes 0 and the
// kind empty, and the loads still run, so that nothing of the former kind stays on screen.
void TPopeExamineForm::LoadCurrentBillKind()
{
    // A load called directly would otherwise be followed by a second one from the pending timer.
    m_navigation->stop();
    TvqDM* dm = DataModule();
    if (!dm) return;
    const bool any = DataSetBillObject.Active() && !DataSetBillObject.IsEmpty();
    ObjectNo = any ? DataSetBillObject.FieldByName(QStringLiteral("ObjectNo")).AsInteger() : 0;
    m_blKindNo = any ? DataSetBillObject.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed() : QString();
    // The flow chosen before belongs to the former kind. It must be dropped before loadPaths,
    // which prefers a chosen flow to the current row of the list.
    m_chosenFlow.clear();
    m_choice.Clear();
    loadEditRight();
    loadFlows();
    loadPaths();
    updateActionVisibility();
    // No kind takes part yet: the kinds are offered at once; with none chosen the window closes.
    if (m_menuMode && !any && isVisible() && !m_kindsOffered) {
        // Set before the picker opens, so kinds are offered once per window and not again with
        // each load of an empty list.
        m_kindsOffered = true;
        // Deferred to the next turn of the event loop, so the modal picker opens after this load
        // has finished.
        QTimer::singleShot(0, this, [this] {
            guarded([this] { AddExamineBillExecute(); });
            // Tested outside the guarded part, so the window also closes when adding the kinds
            // failed with a message.
            if (!DataSetBillObject.Active() || DataSetBillObject.IsEmpty()) CloseExecute();
        });
    }
    // In set-up mode a kind without a flow gets its first one at once.
    if (m_setUpMode && m_setUpRight && DataSetGrouping.IsEmpty() && any) NewGroupingExecute();
}

// Shows the flow under the list's cursor unless it is the one shown already. With flow 5 on screen
// and the cursor back on 5 after a short excursion, nothing is read and the chosen cells are kept.
void TPopeExamineForm::LoadCurrentFlow()
{
    m_query->stop();
    if (!DataSetGrouping.Active() || DataSetGrouping.IsEmpty()) return;
    const QString flow = DataSetGrouping.FieldByName(QStringLiteral("GroupingNo")).AsString().trimmed();
    if (flow == m_groupingNo) return;
    // The choice has to be recorded first, because loadPaths decides by itself which flow to show.
    ChooseFlow(flow);
    loadPaths();
}

// Lets the operator pick kinds that do not yet take part in approval and switches them on with one
// save. Cancelling leaves everything unchanged.
void TPopeExamineForm::AddExamineBillExecute()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    TADODataSet offered;
    offered.SetConnection(&dm->DBConn);
    // ISNULL counts a switch that was never set as off, so such kinds are offered as well.
    offered.SetCommandText(QStringLiteral(
        "SELECT K.BlKindNo, K.BlKindName, K.ObjectNo FROM TAS030 K WHERE ISNULL(K.ExamineFlowIfStart, 0) = 0 AND K.ObjectNo IS "
        "NOT NULL AND K.StopUseState = 1 AND EXISTS (SELECT 1 FROM TAS089 R WHERE R.BlKindNo = K.BlKindNo AND "
        "R.ApplicationType = 3) ORDER BY K.BlKindNo"));
    offered.Open();
    // Three parallel lists: the same index means the same kind in each, so a row must be added to
    // all of them.
    QStringList objects, names, kinds;
    for (offered.First(); !offered.Eof(); offered.Next()) {
        objects << offered.FieldByName(QStringLiteral("ObjectNo")).AsString().trimmed();
        names << offered.FieldByName(QStringLiteral("BlKindName")).AsString().trimmed();
        kinds << offered.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed();
    }
    const std::optional<QStringList> chosen = ChooseKindsToStart(objects, names);
    if (!chosen || chosen->isEmpty()) return;
    // The switches are the account set's: one save of the chosen kinds together.
    TClientDataSet table;
    table.FieldDefs().Add(QStringLiteral("BlKindNo"), ftString, 30);
    table.FieldDefs().Add(QStringLiteral("ExamineFlowIfStart"), ftBoolean);
    table.FieldDefs().Add(QStringLiteral("IFEdit"), ftBoolean);
    table.CreateDataSet();
    for (const QString& object : *chosen)
        if (const qsizetype at = objects.indexOf(object); at >= 0) table.AppendRecord({Variant(kinds[at]), Variant(true), Variant(true)});
    SaveExamineFlowSwitches(dm->DBConn, table, QStringLiteral("保存失败！"));
    // Outside menu mode there is no kind list to refresh.
    if (!m_menuMode) return;
    DataSetBillObject.Close();
    DataSetBillObject.Open();
    DataSetBillObject.Last();
    m_navigation->start();
}

// Login 1 may set up every kind; another login needs the object in one of its systems, and without
// a data module nobody has the right. The result holds for the present ObjectNo only, so it must
// be asked again whenever that changes.
void TPopeExamineForm::loadEditRight()
{
    TvqDM* dm = DataModule();
    m_setUpRight = dm && (dm->LoginInfo.LoginID == 1 || IsObjectInLoginSystems(dm->LoginInfo.LoginID, ObjectNo, &dm->DBConn));
}

// Reads the flows of ObjectNo into the list and nothing more. Callers follow it with loadPaths,
// since m_groupingNo and the path grid still show the former state until then.
void TPopeExamineForm::loadFlows()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    DataSetGrouping.Close();
    DataSetGrouping.SetConnection(&dm->DBConn);
    DataSetGrouping.SetCommandText(
        QStringLiteral("SELECT CAST(ObjectNo AS VARCHAR(20)) AS ObjectNo, GroupingNo, GroupingName FROM TAW026 "
                       "WHERE ObjectNo = %1 ORDER BY GroupingNo")
            .arg(ObjectNo));
    DataSetGrouping.Open();
    if (TField* f = DataSetGrouping.FindField(QStringLiteral("GroupingName"))) f->SetDisplayLabel(QStringLiteral("流程名称"));
    GridGrouping->Columns().RebuildFromFields(DataSetGrouping);
    for (int i = 0; i < GridGrouping->Columns().Count(); ++i) {
        TColumn& c = GridGrouping->Columns()[i];
        c.SetReadOnly(true);
        // GroupingNo stays hidden but is what the loads and the edits identify a flow by.
        c.SetVisible(c.FieldName() == u"GroupingName");
        if (c.Visible()) c.SetTitle(QStringLiteral("流程名称"));
    }
    m_fitFlows->AutoFit();
}

// Reads the paths of the current flow and brings everything that depends on them up to date: grid
// columns, header, graph, merged cells, captions and action states. Handlers call it after a save
// instead of patching the grid, and it drops the chosen cells on the way.
void TPopeExamineForm::loadPaths()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // The flow is the chosen one if the list still has it, else the list's current row, else -1
    // for none. If flow 7 was chosen but is gone and the cursor stands on 3, the paths of 3 are
    // shown. Other methods test for -1 before they touch a flow.
    m_groupingNo = QStringLiteral("-1");
    // Locate also moves the list's cursor, which keeps the highlighted flow and the paths shown in
    // step.
    if (!m_chosenFlow.isEmpty() && DataSetGrouping.Locate(QStringLiteral("GroupingNo"), Variant(m_chosenFlow)))
        m_groupingNo = m_chosenFlow;
    else if (!DataSetGrouping.IsEmpty())
        m_groupingNo = DataSetGrouping.FieldByName(QStringLiteral("GroupingNo")).AsString().trimmed();
    TPopeExamineRule rule(dm->DBConn);
    rule.OpenPathGrid(StoredProcTreeModal, dm->ProductNoList, ObjectNo, 0, QString(), m_groupingNo);
    rule.FormatPathGridColumns(StoredProcTreeModal, ObjectNo, false);
    // The grid's columns as the rule formatted the fields: hidden keys stay hidden.
    GridTreeModal->Columns().RebuildFromFields(StoredProcTreeModal);
    for (int i = 0; i < GridTreeModal->Columns().Count(); ++i) GridTreeModal->Columns()[i].SetReadOnly(true);
    FitApprovalGridColumns(*GridTreeModal, GridTreeModal->width());
    // Room for several approvers in a path's cells; a flow without paths shows hardly a row.
    GridTreeModal->SetRowHeight(StoredProcTreeModal.IsEmpty() ? 1 : 3 * m_normalRowHeight);
    // Has to follow the fitting above, because it works from the widths that fitting produced.
    spreadColumnWidths();
    ApplyApprovalTitleColors(*GridTreeModal);
    GridHeaderCtrl->Rebuild();
    m_choice.Clear();
    // The graph is only marked stale here and built when it is on screen. ChangeModeExecute
    // catches up when the operator switches to it.
    m_graphOutOfDate = true;
    if (m_graphMode) rebuildGraph();
    // The columns were rebuilt, so a merge that is switched on has to be set up again on the new
    // ones.
    applyUnion();
    showFlowCondition();
    UpdateActionStates();
    showCellHint();
    // Comes last, as it looks at the new flow number and at whether the flow has a path.
    updateActionVisibility();
}

void TPopeExamineForm::spreadColumnWidths()
{
    // Columns narrower together than the grid share its whole width.
    std::vector<TColumn*> shown;
    int together = 0;
    for (int i = 0; i < GridTreeModal->Columns().Count(); ++i)
        if (TColumn& c = GridTreeModal->Columns()[i]; c.Visible()) {
            shown.push_back(&c);
            together += c.Width();
        }
    const int room = GridTreeModal->viewport()->width();
    // Returning on an empty list also keeps the division below from dividing by zero.
    if (shown.empty() || together >= room) return;
    // Four columns of 600 together in a room of 900 become 225 each, whatever their former shares.
    // The division drops the remainder, so three columns in 1000 take 333 each and leave one pixel
    // free.
    for (TColumn* c : shown) c->SetWidth(room / int(shown.size()));
}

// The cell's text becomes the tooltip with one entry per line: A,B reads as two lines. An empty
// cell removes the tooltip, so the one of the former cell does not linger.
void TPopeExamineForm::showCellHint()
{
    const QModelIndex at = GridTreeModal->currentIndex();
    const QString text = at.isValid() ? at.data(Qt::DisplayRole).toString() : QString();
    GridTreeModal->setToolTip(text.trimmed().isEmpty() ? QString() : QString(text).replace(u',', u'\n'));
}

// Outside the menu window a kind without flows keeps the empty list instead of the white page. A
// flow list that is not open does not count as empty, so the page does not flash up before the
// first load unless there is no object at all.
void TPopeExamineForm::UpdateEmptyState()
{
    // The menu window covers a kind without a flow with its white page.
    const bool white = m_menuMode && !m_flowOnly && (ObjectNo <= 0 || (DataSetGrouping.Active() && DataSetGrouping.IsEmpty()));
    m_body->setCurrentWidget(white ? PanelWhite : m_body->widget(0));
}

// Enables actions according to the current cell; whether they are visible at all is decided by
// updateActionVisibility. Must run after anything that moves the cell or changes the rows, hence
// the calls from LocateCell, PressCell and loadPaths.
void TPopeExamineForm::UpdateActionStates()
{
    const TDataSet& paths = StoredProcTreeModal;
    const bool open = paths.Active();
    const bool anyPath = open && !paths.IsEmpty();
    const TColumn* column = GridTreeModal->SelectedColumn();
    const QString field = column ? column->FieldName() : QString();
    const ApprovalColumnClass kind = ApprovalColumnClassOf(field);
    const bool node = anyPath && kind == ApprovalColumnClass::Node;
    const QString level = node ? afterFirstUnderscore(field) : QString();
    // Each node has two fields: FN_ with the names shown and FV_ with the logins behind them. For
    // the column FN_3 the level is 3 and the logins come from FV_3. Logins of -1 mean the node
    // needs no approval.
    const QString logins = node && paths.FindField(QStringLiteral("FV_") + level)
                               ? paths.FieldByName(QStringLiteral("FV_") + level).AsString().trimmed()
                               : QString();
    const bool flow = m_groupingNo != u"-1" && !DataSetGrouping.IsEmpty();
    // A node without approval takes neither approvers nor extra conditions, so those two are off
    // at -1. ActSetDotExamine stays on there, because it is the way to make the node need approval
    // again.
    const std::pair<const char*, bool> states[] = {
        {"ActAddCondFieldValue", open},
        {"ActDeleteCondFieldValue", anyPath},
        {"ActEditCondFieldValue", anyPath && column && kind != ApprovalColumnClass::Node && field.compare(u"RowNo", Qt::CaseInsensitive) != 0},
        {"ActSetDotExamine", node},
        {"ActSetExamineMan", node && logins != u"-1"},
        {"ActSetExamineManBatch", anyPath},
        {"ActExamineManCond", node && logins != u"-1"},
        {"ActSetExamEditPope", true},
        {"ActCopyCond", anyPath && (kind == ApprovalColumnClass::Node || kind == ApprovalColumnClass::Condition)},
        {"ActPasteCond", anyPath && column && !m_copied.isEmpty()},
        {"ActEditGrouping", flow},
        {"ActDeleteGrouping", flow},
        {"ActGroupingFixCondSet", flow},
        {"ActGroupingCondSet", flow},
        {"ActGroupingLaySet", flow}};
    for (const auto& [name, enabled] : states)
        if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(enabled);
}

// Reads the flow's conditions anew on each call, so the label follows a save made through
// GroupingFixCondSetExecute. The tooltip repeats the summary without its prefix for when the label
// is too narrow.
void TPopeExamineForm::showFlowCondition()
{
    TvqDM* dm = DataModule();
    QString text;
    if (dm && m_groupingNo != u"-1") {
        TADOStoredProc conditions;
        TPopeExamineRule(dm->DBConn).OpenFlowConditions(conditions, ObjectNo, 0, m_groupingNo);
        text = FlowConditionSummary(conditions);
    }
    m_flowCondition->setText(text.isEmpty() ? QString() : QStringLiteral("流程条件：") + text);
    PanelGroupingCond->setToolTip(text);
    const bool hasFlow = !DataSetGrouping.IsEmpty() && DataSetGrouping.Active();
    // Relies on the list's cursor standing on m_groupingNo, which loadPaths has seen to.
    m_flowName->setText(hasFlow ? QStringLiteral("流程名称:") +
                                      DataSetGrouping.FieldByName(QStringLiteral("GroupingName")).AsString().trimmed()
                                : QString());
}

QString TPopeExamineForm::FlowConditionText() const { return m_flowCondition->text(); }

// Rebuilds the merge from nothing, so it can be called after a reload as well as after a toggle.
// With m_united off it only clears and deactivates.
void TPopeExamineForm::applyUnion()
{
    m_union->Reset();
    if (m_united) {
        QStringList columns;
        for (int i = 0; i < StoredProcTreeModal.FieldCount(); ++i) {
            const QString f = StoredProcTreeModal.Fields(i).FieldName();
            // Only condition and node columns are merged; row numbers and keys keep one cell per
            // row, so each path can still be told apart.
            if (ApprovalColumnClassOf(f) == ApprovalColumnClass::Condition || ApprovalColumnClassOf(f) == ApprovalColumnClass::Node)
                columns << f;
        }
        m_union->MergeColumns(columns.join(u','));
    }
    m_union->SetActive(m_united);
    GridTreeModal->viewport()->update();
}

// The caption names what the next click will do, so it is switched together with the flag. The
// wrapper around the editing actions also calls this to end a merge.
void TPopeExamineForm::UniteExecute()
{
    m_united = !m_united;
    TAction* a = Action(QStringLiteral("ActUnite"));
    a->setText(m_united ? QStringLiteral("取消合并") : QStringLiteral("合并显示"));
    a->setToolTip(m_united ? QStringLiteral("取消单元格合并") : QStringLiteral("合并单元格"));
    applyUnion();
}

void TPopeExamineForm::MaxFlowViewExecute()
{
    for (QWidget* w : std::initializer_list<QWidget*>{PanelBillTree, GridGrouping, SetGroupBtn}) w->hide();
    // With the flow list hidden, this label is what still tells which flow the paths belong to.
    m_flowName->show();
}

void TPopeExamineForm::ReturnFlowViewExecute()
{
    // Each part comes back only where the mode has it: the kind list belongs to the menu window,
    // and the flow list is absent from the read-only view.
    PanelBillTree->setVisible(m_menuMode);
    GridGrouping->setVisible(!m_flowOnly);
    SetGroupBtn->show();
    m_flowName->hide();
}

// Turns the rows of StoredProcTreeModal into node and line datasets and lays them out on
// DesignControlGraph. The path dataset must be loaded first; m_mergeNodes decides whether nodes
// are merged in the result.
void TPopeExamineForm::rebuildGraph()
{
    m_graphOutOfDate = false;
    TPopeExamineRule::BuildPathGraph(*VQClientDataSetGraph, *VQClientDataSetLine, m_mergeNodes, m_groupingNo, ObjectNo,
                                     StoredProcTreeModal);
    // The set-up's own sizes of the graph.
    flow::TFlowLayout layout;
    layout.Design = DesignControlGraph;
    layout.OpeDataSet = VQClientDataSetGraph.get();
    layout.OperDefaultW = 90;
    layout.OperDefaultH = 26;
    layout.OperAutoSize = false;
    layout.XWidth = 35;
    layout.YWidth = 25;
    layout.Layout();
}

void TPopeExamineForm::ChangeModeExecute()
{
    m_graphMode = !m_graphMode;
    Action(QStringLiteral("ActChangeMode"))->setText(m_graphMode ? QStringLiteral("显示列表") : QStringLiteral("显示图形"));
    // Built before the page is turned, and only if a load or a change of node merging made it
    // stale; switching back and forth costs nothing otherwise.
    if (m_graphMode && m_graphOutOfDate) rebuildGraph();
    m_pathViews->setCurrentIndex(m_graphMode ? 1 : 0);
    // Editing is offered on the list only, so the set-up actions and bars go away with the graph
    // and return with the list.
    updateActionVisibility();
}

void TPopeExamineForm::ExportExecute()
{
    // An .xlsx workbook, named after the window and the server's day.
    ExportGridToExcel(*GridTreeModal, windowTitle() + GetServerDateTime().toString(QStringLiteral("yyMMdd")));
}

void TPopeExamineForm::UniteNodeExecute()
{
    m_mergeNodes = !m_mergeNodes;
    Action(QStringLiteral("ActUniteNode"))->setText(m_mergeNodes ? QStringLiteral("取消合并") : QStringLiteral("合并结点"));
    // Marked stale even when the list is showing, so the next switch to the graph uses the new
    // setting.
    m_graphOutOfDate = true;
    if (m_graphMode) rebuildGraph();
}

// Shows one kind's flow without any set-up. The adjustments come before ShowObject because that
// call is modal: it loads, shows the window and returns only after it is closed.
void TPopeExamineForm::ShowFlowReadOnly(const QString& blKindNo)
{
    // Must be set before the load, as updateActionVisibility and UpdateEmptyState read it to leave
    // out all but the paths and the closing button.
    m_flowOnly = true;
    GridGrouping->hide();
    // Below the paths only a bar with "关闭"; above them the flow's name without the size buttons.
    PanelButton->setFixedHeight(30);
    PanelButton->setAutoFillBackground(true);
    QPalette look = PanelButton->palette();
    look.setColor(QPalette::Window, QColor(231, 238, 248));
    PanelButton->setPalette(look);
    BtnClose->setFixedSize(75, 23);
    m_flowName->show();
    for (const char* size : {"maxFlowView", "returnFlowView"})
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(size))) b->hide();
    ShowObject(blKindNo, Variant(blKindNo), QString());
}

// Asks the database each time instead of keeping a flag, so a change made elsewhere is noticed.
// Only a stored 0 counts as suspended; a null does not match the comparison. Without a kind the
// answer is false.
bool TPopeExamineForm::IsApprovalSuspended()
{
    TvqDM* dm = DataModule();
    if (!dm || m_blKindNo.isEmpty()) return false;
    TADODataSet row;
    row.SetConnection(&dm->DBConn);
    row.SetCommandText(QStringLiteral("SELECT BlKindNo FROM TAS030 WHERE BlKindNo = %1 AND ExamineFlowIfInure = 0")
                           .arg(sql::quotedLiteral(m_blKindNo)));
    row.Open();
    return !row.IsEmpty();
}

// Decides what is shown from the right, the mode and the view; call it after any of these, the
// flow or the suspension has changed. Each call queries the database once for the suspension.
void TPopeExamineForm::updateActionVisibility()
{
    const bool suspended = IsApprovalSuspended();
    // The read-only flow view shows its paths and "关闭" alone.
    for (auto [name, button, shown] : {std::tuple{"actExamineSetup", BtnExamineSetup, m_setUpRight && !m_flowOnly},
                                       std::tuple{"actModifyBill", BtnCheckAudit, m_setUpRight && !m_flowOnly},
                                       std::tuple{"ActEnableExamine", EnableSPBtn, suspended && !m_flowOnly}}) {
        Action(QString::fromLatin1(name))->setVisible(shown);
        // These three buttons were made without following their action, so each has to be set
        // beside it.
        button->setVisible(shown);
    }
    // The set-up work: for an operator who may set the kind up, on the list,
    // in the menu window or once the kind's view is in set-up mode.
    const bool editable = m_setUpRight && !m_graphMode && !m_flowOnly && (m_setUpMode || m_menuMode);
    for (const char* name : {"ActAddCondFieldValue", "ActDeleteCondFieldValue", "ActEditCondFieldValue", "ActSetExamineMan",
                             "ActSetDotExamine", "ActSetExamineManBatch", "ActCopyCond", "ActPasteCond", "ActExamineManCond",
                             "ActSetExamEditPope", "ActNewGroupingEx", "ActNewGrouping", "ActEditGrouping", "ActDeleteGrouping",
                             "ActGroupingLaySet", "ActGroupingFixCondSet", "ActGroupingCondSet", "ActSetCondition", "ActLaySet"})
        Action(QString::fromLatin1(name))->setVisible(editable);
    for (QMenu* sub : std::as_const(m_approverMenus)) sub->menuAction()->setVisible(editable);
    Action(QStringLiteral("ActUnite"))->setVisible(!m_graphMode && !m_flowOnly);
    Action(QStringLiteral("ActUniteNode"))->setVisible(m_graphMode && !m_flowOnly);
    for (const char* name : {"ActChangeMode", "ActExport"}) Action(QString::fromLatin1(name))->setVisible(!m_flowOnly);
    Action(QStringLiteral("ActAddExamineBill"))->setVisible(!m_graphMode);
    const bool flow = m_groupingNo != u"-1";
    // A flow with no path swaps the full bar for the one that offers to add the first path.
    // Without any flow this is false and the full bar stays, as creating a flow is found there.
    const bool noPath = flow && StoredProcTreeModal.Active() && StoredProcTreeModal.IsEmpty();
    PanelSetUp->setVisible(editable && !noPath);
    PanelNewExaminePath->setVisible(editable && noPath);
    UpdateEmptyState();
}

// Gate in front of an edit: true means the kind's approval is suspended and the edit may go on.
// The question comes only while approval is in force, so a series of edits asks once. The
// suspension stays even if the dialog that follows is cancelled.
bool TPopeExamineForm::ConfirmEdit()
{
    if (IsApprovalSuspended()) return true;
    if (MessageBox(this,
                   QStringLiteral("开始审批设置系统将暂停单据审批，直到设置完成重新开启审批后，单据才能进行审批，是否继续？"),
                   captionHint(), MB_YESNO) != IDYES)
        return false;
    setInForce(false);
    // Brings up the button for opening approval again, now that the kind is suspended.
    updateActionVisibility();
    return true;
}

// An empty result means there is no current path; callers test for that before they convert the
// number.
QString TPopeExamineForm::CurrentPath() const
{
    const TDataSet& rows = StoredProcTreeModal;
    if (!rows.Active() || rows.IsEmpty()) return {};
    return rows.FieldByName(QStringLiteral("CondGroupNo")).AsString().trimmed();
}

// Puts the cursor back after a reload. An empty path keeps the row, and a column that is not found
// keeps the column, so AddPathExecute can pass a path alone.
void TPopeExamineForm::LocateCell(const QString& path, const QString& column)
{
    if (!path.isEmpty()) StoredProcTreeModal.Locate(QStringLiteral("CondGroupNo"), Variant(path.toInt()));
    if (TColumn* c = GridTreeModal->Columns().FindColumnByField(column)) GridTreeModal->SetSelectedColumn(c);
    UpdateActionStates();
}

void TPopeExamineForm::PressCell(TPathCellChoice::Click how)
{
    const TColumn* column = GridTreeModal->SelectedColumn();
    if (!column) return;
    // The path goes along with the column because chosen cells belong to one path.
    m_choice.Press(CurrentPath(), column->FieldName(), how);
    // Chosen cells are coloured while painting, so the grid has to be repainted for the choice to
    // show.
    GridTreeModal->viewport()->update();
    UpdateActionStates();
}

bool TPopeExamineForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GridTreeModal->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // The right button is tested first, so Ctrl makes no difference to a right click. The
        // result is worked out now and captured by value, because the event no longer exists when
        // the deferred call runs.
        const TPathCellChoice::Click how = press->button() == Qt::RightButton ? TPathCellChoice::Click::Right
                                           : press->modifiers() & Qt::ControlModifier ? TPathCellChoice::Click::LeftWithCtrl
                                                                                      : TPathCellChoice::Click::Left;
        // After the grid has moved to the pressed cell.
        QTimer::singleShot(0, this, [this, how] { PressCell(how); });
    }
    // The press is only observed; the grid still gets it and moves its cell.
    return TvqStandardForm::eventFilter(watched, event);
}

void TPopeExamineForm::AddPathExecute()
{
    TvqDM* dm = DataModule();
    if (!dm || !ConfirmEdit()) return;
    if (m_groupingNo.isEmpty() || m_groupingNo == u"-1") {
        MessageBox(this, GetPhrase(2124), GetPhrase(7008), MB_OK);
        return;
    }
    const int path = TPopeExamineRule(dm->DBConn).AddPath(dm->ProductNoList, ObjectNo, -1, m_groupingNo);
    // A negative number means that no path was added, so there is nothing to reload or select.
    if (path < 0) return;
    loadPaths();
    LocateCell(QString::number(path), QString());
}

void TPopeExamineForm::DeletePathExecute()
{
    TvqDM* dm = DataModule();
    // Read before the questions, so the path deleted is the one that was current when the command
    // was given.
    const QString path = CurrentPath();
    if (!dm || path.isEmpty() || !ConfirmEdit()) return;
    if (MessageBox(this, GetPhrase(2125), GetPhrase(7008), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    TPopeExamineRule(dm->DBConn).DeletePath(ObjectNo, path.toInt());
    loadPaths();
}

void TPopeExamineForm::CopyExecute()
{
    if (!ConfirmEdit()) return;
    // A copy of the choice, separate from it. loadPaths clears m_choice but not m_copied, so the
    // copy can be pasted into a path of another flow.
    m_copied = m_choice.Copy();
    UpdateActionStates();
}

// Writes the copied conditions and nodes into the current path. The two kinds are pasted
// separately, and either may be missing from the copy.
void TPopeExamineForm::PasteExecute()
{
    TvqDM* dm = DataModule();
    const QString target = CurrentPath();
    if (!dm || target.isEmpty() || m_copied.isEmpty() || !ConfirmEdit()) return;
    const TColumn* column = GridTreeModal->SelectedColumn();
    // The name is kept rather than the pointer, since loadPaths rebuilds the grid's columns.
    const QString columnName = column ? column->FieldName() : QString();
    const QString flow = StoredProcTreeModal.FieldByName(QStringLiteral("CV_GROUPING")).AsString().trimmed();
    TPopeExamineRule rule(dm->DBConn);
    // The selection is taken in any case; the copy stays for further pastes.
    const auto clear = qScopeGuard([this] { m_choice.Clear(); });
    if (!m_copied.conditions.isEmpty())
        rule.PasteConditions(ObjectNo, flow, target, m_copied.conditions.join(u','), m_copied.path);
    if (!m_copied.nodes.isEmpty()) {
        QStringList columns;
        // The copy holds bare levels, while the rule takes column names: levels 3 and 4 are passed
        // as FN_3,FN_4.
        for (const QString& level : m_copied.nodes) columns << QStringLiteral("FN_") + level;
        rule.PasteApprovers(ObjectNo, flow, target, columns.join(u','), m_copied.path);
    }
    loadPaths();
    LocateCell(target, columnName);
}

void TPopeExamineForm::SetNodeApprovalExecute()
{
    TvqDM* dm = DataModule();
    const TColumn* column = GridTreeModal->SelectedColumn();
    const QString path = CurrentPath();
    if (!dm || !column || path.isEmpty() || !column->FieldName().startsWith(u"FN_", Qt::CaseInsensitive)) return;
    const QString level = afterFirstUnderscore(column->FieldName());
    const QString logins = StoredProcTreeModal.FieldByName(QStringLiteral("FV_") + level).AsString().trimmed();
    const bool needsNow = logins != u"-1";
    const std::optional<bool> needs = AskNodeApproval(needsNow);
    // Cancelling and confirming the present state both end here. Writing in the second case would
    // replace the node's approvers by an empty list.
    if (!needs || *needs == needsNow) return;
    // Needing approval again leaves the node without approvers until they are set.
    TPopeExamineRule(dm->DBConn).SaveApprovers(ObjectNo, level.toInt(), *needs ? QString() : QStringLiteral("-1"), path.toInt());
    const QString columnName = column->FieldName();
    loadPaths();
    LocateCell(path, columnName);
}

// Sets who may edit bills of this kind during approval. The rights belong to the kind, not to a
// path or flow, so the grid needs no reload.
void TPopeExamineForm::SetEditRightsExecute()
{
    TvqDM* dm = DataModule();
    if (!dm || m_blKindNo.isEmpty() || !ConfirmEdit()) return;
    // Candidates: the employees of the kind's approvers in use; chosen: its editors now.
    QStringList candidates, chosen;
    {
        TADODataSet rows;
        rows.SetConnection(&dm->DBConn);
        // DISTINCT lists an approver of several nodes once. EmpCode is selected although it is not
        // read, because a DISTINCT query can only be sorted by a selected column.
        rows.SetCommandText(QStringLiteral(
            "SELECT DISTINCT E.EmpNo, E.EmpCode FROM TAQ012 A INNER JOIN TAQ005 H ON H.LoginID = A.LoginID "
            "INNER JOIN TAF074 E ON E.EmpNo = H.HandlerNo WHERE A.ObjectNo = :ObjectNo AND E.StopUseState = 1 ORDER BY E.EmpCode"));
        rows.Parameters().ParamByName(QStringLiteral("ObjectNo")).SetValue(Variant(ObjectNo));
        rows.Open();
        for (rows.First(); !rows.Eof(); rows.Next()) candidates << rows.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed();
        // The dataset is used again, so it is closed before it gets the next query.
        rows.Close();
        rows.SetCommandText(QStringLiteral("SELECT ExamineManNo FROM TAW035 WHERE BlkindNo = :Kind ORDER BY ID"));
        rows.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(Variant(m_blKindNo));
        rows.Open();
        for (rows.First(); !rows.Eof(); rows.Next()) chosen << rows.FieldByName(QStringLiteral("ExamineManNo")).AsString().trimmed();
    }
    const std::optional<QStringList> editors = ChooseEditors(candidates, chosen);
    if (!editors) return;
    TPopeExamineRule(dm->DBConn).SaveEditRights(m_blKindNo, editors->join(u','));
}

namespace {

// The current node column's level; empty when the current column is none.
QString nodeLevel(const TColumn* column)
{
    // FN_3 gives 3; N_Amount and no column at all give an empty text.
    if (!column || !column->FieldName().startsWith(u"FN_", Qt::CaseInsensitive)) return {};
    return afterFirstUnderscore(column->FieldName());
}

} // namespace

// Edits one condition of one path. The column name tells the field: N_Amount leads to the row of
// the path's conditions whose CondField is Amount, and that row fills the dialog.
void TPopeExamineForm::EditCondFieldValueExecute()
{
    TvqDM* dm = DataModule();
    const TColumn* column = GridTreeModal->SelectedColumn();
    const QString path = CurrentPath();
    // The prefix N_ does not match a node column, whose name starts with FN_.
    if (!dm || !column || path.isEmpty() || !column->FieldName().startsWith(u"N_", Qt::CaseInsensitive) || !ConfirmEdit())
        return;
    const QString field = afterFirstUnderscore(column->FieldName());
    TPopeExamineRule rule(dm->DBConn);
    TADOStoredProc conditions;
    rule.OpenPathConditions(conditions, ObjectNo, path.toInt());
    // A field without a condition row for this path cannot be edited, so the command ends quietly.
    if (conditions.IsEmpty() || !conditions.Locate(QStringLiteral("CondField"), Variant(field))) return;
    TPopeExamine_ExpandCondSetFrom dialog(this);
    dialog.setDataModule(dm);
    ConditionFieldInput input = ConditionFieldInput::fromRow(conditions, true);
    input.billKind = m_blKindNo;
    dialog.SetInput(input, dm->DBConn);
    dialog.Prepare();
    if (runModal(dialog, RunDialog) != mrOk) return;
    rule.SavePathCondition(ObjectNo, m_groupingNo, dialog.GetValueText(), field, path.toInt());
    // Must be read before loadPaths, which rebuilds the columns this pointer refers to.
    const QString columnName = column->FieldName();
    loadPaths();
    LocateCell(path, columnName);
}

void TPopeExamineForm::SetExamineManExecute()
{
    TvqDM* dm = DataModule();
    const TColumn* column = GridTreeModal->SelectedColumn();
    const QString path = CurrentPath();
    const QString level = nodeLevel(column);
    if (!dm || path.isEmpty() || level.isEmpty()) return;
    // Logins and names come from the two fields of the same level and are handed to the dialog
    // together, so that it starts with the approvers the node has now.
    QString logins = StoredProcTreeModal.FieldByName(QStringLiteral("FV_") + level).AsString().trimmed();
    if (logins == u"-1") return; // a node without approval takes no approvers
    QString names = StoredProcTreeModal.FieldByName(QStringLiteral("FN_") + level).AsString().trimmed();
    TPopeExamineRule rule(dm->DBConn);
    TExamineManSetForm dialog(this);
    dialog.PanelTop->hide();
    // A picker runner set on this window is passed on to the dialog; without one the dialog keeps
    // its own.
    if (RunPicker) dialog.Run = [this](TPickDialog& d) { return RunPicker(d); };
    if (!dialog.Execute(&rule, ObjectNo, names, logins, column->Title(), level.toInt(), path.toInt(), m_groupingNo)) return;
    const QString columnName = column->FieldName();
    loadPaths();
    LocateCell(path, columnName);
}

void TPopeExamineForm::ExamineManCondExecute()
{
    TvqDM* dm = DataModule();
    const TColumn* column = GridTreeModal->SelectedColumn();
    const QString path = CurrentPath();
    const QString level = nodeLevel(column);
    if (!dm || path.isEmpty() || level.isEmpty() || !ConfirmEdit()) return;
    const QString logins = StoredProcTreeModal.FieldByName(QStringLiteral("FV_") + level).AsString().trimmed();
    if (logins == u"-1") return;
    TPopeExamineRule rule(dm->DBConn);
    // Extra conditions can only use fields the flow makes available for them. Without any, the
    // operator is told so instead of getting an empty dialog.
    if (rule.GetExtraConditionFields(ObjectNo, m_groupingNo).isEmpty()) {
        MessageBox(this, QStringLiteral("没有可设为附加条件的审批条件"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    bool isNumber = false;
    const int node = level.toInt(&isNumber);
    // The dialog takes the node as a number, so a level that is not numeric ends the command here.
    if (!isNumber) return;
    TExamineManCondSetForm dialog(this);
    dialog.setDataModule(dm);
    dialog.Open(&rule, ObjectNo, true, logins, path.toInt(), m_groupingNo, node);
    if (runModal(dialog, RunDialog) != mrOk) return;
    const QString columnName = column->FieldName();
    loadPaths();
    LocateCell(path, columnName);
}

// Works on approvers across the nodes of the flow and not on one cell, so it needs some path but
// no particular column, and no cell is selected again afterwards.
void TPopeExamineForm::SetExamineManBatchExecute()
{
    TvqDM* dm = DataModule();
    if (!dm || CurrentPath().isEmpty() || !ConfirmEdit()) return;
    TPopeExamineRule rule(dm->DBConn);
    TPopeExamine_BatchSetManForm dialog(this);
    dialog.setDataModule(dm);
    dialog.setCaption(QStringLiteral("批量设置审批操作"));
    dialog.Open(&rule, ObjectNo, m_groupingNo);
    if (runModal(dialog, RunDialog) == mrOk) loadPaths();
}

void TPopeExamineForm::NewGroupingExExecute()
{
    TvqDM* dm = DataModule();
    if (!dm || !ConfirmEdit()) return;
    TPopeExamineRule rule(dm->DBConn);
    TTAW028Form dialog(this);
    dialog.setDataModule(dm);
    // The flow number -1 tells the dialog that it is to create a flow; EditGroupingExecute opens
    // the same dialog with a real number.
    dialog.Open(&rule, ObjectNo, QStringLiteral("-1"), QString());
    dialog.RunConditionDialog = dialog.RunFieldPicker = dialog.RunPathPicker = dialog.RunValueDialog = RunDialog;
    if (runModal(dialog, RunDialog) != mrOk) return;
    // First the choice, then the list, then the paths: loadPaths looks for the chosen flow in the
    // list, and a list not yet read again would not contain the new one.
    ChooseFlow(dialog.GroupingNo());
    loadFlows();
    loadPaths();
}

// Creates a flow through the shorter dialog. LoadCurrentBillKind uses it for a kind's first flow
// in set-up mode.
void TPopeExamineForm::NewGroupingExecute()
{
    TvqDM* dm = DataModule();
    if (!dm || !ConfirmEdit()) return;
    TPopeExamineRule rule(dm->DBConn);
    TTAW026_KForm dialog(this);
    dialog.setDataModule(dm);
    dialog.Open(&rule, ObjectNo, QStringLiteral("-1"), QString());
    if (runModal(dialog, RunDialog) != mrOk) return;
    ChooseFlow(dialog.GroupingNo());
    loadFlows();
    loadPaths();
}

void TPopeExamineForm::EditGroupingExecute()
{
    TvqDM* dm = DataModule();
    if (!dm || m_groupingNo == u"-1" || !ConfirmEdit()) return;
    TPopeExamineRule rule(dm->DBConn);
    TTAW028Form dialog(this);
    dialog.setDataModule(dm);
    const QString name = DataSetGrouping.FieldByName(QStringLiteral("GroupingName")).AsString().trimmed();
    dialog.Open(&rule, ObjectNo, m_groupingNo, name);
    // Never shown; it is opened only to word the flow's conditions for the editing dialog.
    TTAW027Form summary(this);
    summary.setDataModule(dm);
    summary.Open(&rule, ObjectNo, m_groupingNo);
    TADODataSet levels;
    rule.OpenFlowLevels(levels, m_groupingNo, false);
    QStringList pathNames;
    TADODataSet pathFields;
    rule.OpenPathConditionFields(pathFields, ObjectNo, m_groupingNo);
    for (pathFields.First(); !pathFields.Eof(); pathFields.Next())
        pathNames << pathFields.FieldByName(QStringLiteral("FIELDCHSNAME")).AsString().trimmed();
    // The dialog gets ready-made texts: the name, the condition summary, the number of levels and
    // the path fields joined by commas.
    dialog.SetValues(name, summary.GetConditionSummary(), levels.RecordCount(), pathNames.join(u','));
    dialog.RunConditionDialog = dialog.RunFieldPicker = dialog.RunPathPicker = dialog.RunValueDialog = RunDialog;
    if (runModal(dialog, RunDialog) != mrOk) return;
    ChooseFlow(dialog.GroupingNo());
    loadFlows();
    loadPaths();
}

void TPopeExamineForm::DeleteGroupingExecute()
{
    TvqDM* dm = DataModule();
    if (!dm || m_groupingNo == u"-1" || !ConfirmEdit()) return;
    const QString name = DataSetGrouping.FieldByName(QStringLiteral("GroupingName")).AsString().trimmed();
    if (MessageBox(this, FormatPhrase(GetPhrase(2121), {name}), GetPhrase(7008), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // The flow before the deleted one becomes current (the first when it was first).
    const int at = DataSetGrouping.RecNo();
    TPopeExamineRule(dm->DBConn).DeleteFlow(ObjectNo, m_groupingNo);
    loadFlows();
    if (!DataSetGrouping.IsEmpty()) DataSetGrouping.SetRecNo(std::max(1, at - 1));
    ChooseFlow(DataSetGrouping.IsEmpty() ? QString() : DataSetGrouping.FieldByName(QStringLiteral("GroupingNo")).AsString());
    loadPaths();
}

void TPopeExamineForm::GroupingFixCondSetExecute()
{
    TvqDM* dm = DataModule();
    if (!dm || m_groupingNo == u"-1" || !ConfirmEdit()) return;
    TPopeExamineRule rule(dm->DBConn);
    TTAW027Form dialog(this);
    dialog.setDataModule(dm);
    dialog.setCaption(QStringLiteral("设置流程条件"));
    dialog.RunFieldPicker = dialog.RunValueDialog = RunDialog;
    dialog.Open(&rule, ObjectNo, m_groupingNo);
    if (runModal(dialog, RunDialog) != mrOk) return;
    // The flag true saves the fields as the flow's own conditions; GroupingCondSetExecute passes
    // false for the fields its paths are told apart by.
    rule.SaveFlowConditionFields(ObjectNo, m_groupingNo, true, dialog.Fields());
    rule.SaveFlowConditionValues(ObjectNo, dialog.Conditions(), m_groupingNo);
    // Needed although no path has changed, because it also refreshes the condition text above the
    // grid.
    loadPaths();
}

void TPopeExamineForm::GroupingCondSetExecute()
{
    TvqDM* dm = DataModule();
    if (!dm || m_groupingNo == u"-1" || !ConfirmEdit()) return;
    TPopeExamineRule rule(dm->DBConn);
    TTAW027_1Form dialog(this);
    dialog.setDataModule(dm);
    dialog.setCaption(QStringLiteral("设置路径条件字段"));
    dialog.Run = RunDialog;
    if (!dialog.Execute(&rule, ObjectNo, TTAW027_1Form::PathFields, m_groupingNo)) return;
    rule.SaveFlowConditionFields(ObjectNo, m_groupingNo, false, dialog.ChosenFields);
    // The choice of fields decides which condition columns the grid has, so it is rebuilt as a
    // whole and no former cell is looked up.
    loadPaths();
}

void TPopeExamineForm::GroupingLaySetExecute()
{
    TvqDM* dm = DataModule();
    if (!dm || m_groupingNo == u"-1" || !ConfirmEdit()) return;
    TPopeExamineRule rule(dm->DBConn);
    TPopeExamine_CondLaySetForm dialog(this);
    dialog.setDataModule(dm);
    dialog.Open(&rule, ObjectNo, m_groupingNo);
    if (runModal(dialog, RunDialog) != mrOk) return;
    loadPaths();
}

// Concerns the kind and not a flow, so unlike the grouping commands it does not require a current
// flow.
void TPopeExamineForm::CollocateCondExecute()
{
    TvqDM* dm = DataModule();
    if (!dm || !ConfirmEdit()) return;
    TPopeExamineRule rule(dm->DBConn);
    TPopeExamine_CollocateCondForm dialog(this);
    dialog.setDataModule(dm);
    dialog.SetRule(&rule);
    dialog.SetObjectNo(ObjectNo);
    dialog.Prepare();
    if (runModal(dialog, RunDialog) == mrOk) loadPaths();
}

void TPopeExamineForm::LaySetExecute()
{
    TvqDM* dm = DataModule();
    if (!dm || !ConfirmEdit()) return;
    TPopeExamineRule rule(dm->DBConn);
    TPopeExamine_LaySetForm dialog(this);
    dialog.setDataModule(dm);
    dialog.Open(&rule, ObjectNo);
    if (runModal(dialog, RunDialog) == mrOk) loadPaths();
}

// Does nothing without a data module or kind. It only writes the switch; a caller whose window
// stays open follows with updateActionVisibility.
void TPopeExamineForm::setInForce(bool inForce)
{
    TvqDM* dm = DataModule();
    if (!dm || m_blKindNo.isEmpty()) return;
    SetExamineFlowInForce(m_blKindNo, inForce, dm->DBConn);
}

void TPopeExamineForm::ExamineSetupExecute()
{
    if (!m_setUpRight) return;
    const bool on = !m_setUpMode;
    // Changing the set-up suspends the kind's approval until it is opened again.
    if (on) setInForce(false);
    m_setUpMode = on;
    updateActionVisibility();
}

// Lets the bills catch up once approval is in force again, so setInForce(true) comes first. Held
// bills are always handled, pending ones only if the operator agrees.
void TPopeExamineForm::reopenApproval()
{
    TvqDM* dm = DataModule();
    {
        // The bills saved while approval was suspended get their steps in any case.
        WaitBoxScope wait(QStringLiteral("正在刷新数据,请稍侯......"));
        approval::StartExamineForHeldBills(m_blKindNo, dm->MenuProductNo, dm->DBConn);
    }
    if (MessageBox(this, GetPhrase(2136), captionHint(), MB_YESNO) != IDYES) return;
    WaitBoxScope wait(QStringLiteral("正在刷新数据,请稍侯......"));
    approval::StartExamineForPendingBills(m_blKindNo, dm->MenuProductNo, dm->DBConn);
}

void TPopeExamineForm::EnableExamineExecute()
{
    // Putting approval in force again needs no set-up right.
    setInForce(true);
    MessageBox(this, QStringLiteral("单据审批已开启！"), captionHint(), MB_OK);
    // Takes the button for opening approval away again, now that the kind is no longer suspended.
    updateActionVisibility();
    reopenApproval();
}

// Opens the audit switches of the current kind. Without the set-up right the dialog is still
// opened, with that fact passed to it.
void TPopeExamineForm::CheckAuditExecute()
{
    const QString kinds = sql::quotedLiteral(m_blKindNo);
    {
        // Only a kind with steps of its own has a row to switch.
        TBillKindSettingsDlg probe(TBillKindSetting::Audit, this);
        probe.setDataModule(DataModule());
        probe.Prepare(kinds, m_setUpRight);
        if (probe.Table().IsEmpty()) {
            MessageBox(this, FormatPhrase(GetPhrase(2153), {QStringLiteral("审核")}), GetPhrase(7008), MB_OK);
            return;
        }
    }
    ShowBlKindAuditDlg(this, kinds, m_setUpRight);
}

void TPopeExamineForm::CloseExecute()
{
    // Tells FormCloseQuery that the window is being closed by this command; closing it another way
    // does not raise the question about suspended approval.
    m_closingByAction = true;
    setModalResult(mrCancel);
    // A modal window ends through its result; one that is not running modally has to be closed
    // explicitly.
    if (!isModalRunning()) close();
}

void TPopeExamineForm::FormCloseQuery(bool& canClose)
{
    TvqStandardForm::FormCloseQuery(canClose);
    // Only an operator who may set the kind up is offered to put its approval in force.
    if (!canClose || !m_closingByAction || !m_setUpRight || !IsApprovalSuspended()) return;
    switch (MessageBox(this, QString::fromUtf8(ClosingQuestion), captionHint(), MB_YESNOCANCEL)) {
    case IDYES:
        setInForce(true);
        // The bills are brought up to date while the window still exists, as the question and the
        // wait box belong to it.
        reopenApproval();
        break;
    case IDNO:
        // The window closes all the same and the kind stays suspended; the message is a reminder
        // of that.
        MessageBox(this, QStringLiteral("只有重新开启审批，单据才能进行审批"), captionHint(), MB_OK);
        break;
    default:
        canClose = false;
        // The window stays open, so the mark is taken back; otherwise a later close by other means
        // would count as this command.
        m_closingByAction = false;
    }
}

} // namespace orvia::modules::system

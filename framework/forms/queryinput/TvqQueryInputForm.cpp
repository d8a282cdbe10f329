/*
 * Runs a bill window that starts from a list. A chosen query goes through QueryExecute and a short
 * timer to RunQuery, which fills datasetResult; a scroll in that list restarts the refresh timer,
 * whose handler loads the details, tabs, footers and, when needed, the bill itself. Append and
 * edit change the form state first and then open a pop-up, again through a timer, that borrows the
 * form's own input panels. FormState, the ticks in m_marks and the rule's SelectedKeysEvent tie
 * these paths together. Both the input dialog and the query window are built on first use, so
 * their pointers may still be null.
 */
#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include "framework/forms/TQueryConditionBuilder.h"

#include "framework/forms/CompactPanelLayout.h"

#include "framework/common/DateRoutines.h"
#include "framework/controls/ControlRoutines.h"
#include "framework/controls/GridRoutines.h"
#include "framework/forms/ListFields.h"
#include "framework/controls/TFieldGroupNavi.h"
#include "framework/controls/TGridStyle.h"
#include "platform/interfaces/GridLayoutStore.h"
#include "framework/data/bills/TBillPool.h"
#include "framework/data/datamodules/ExamineLists.h"
#include "framework/data/datamodules/FormRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/query/TQueryTemplateStore.h"
#include "framework/forms/BillPrinting.h"
#include "framework/forms/HelpCenterRoutines.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/forms/TBillRemarkDialog.h"
#include "framework/forms/input/TBillRunReport.h"
#include "framework/forms/input/TFieldClassMenu.h"
#include "framework/forms/query/TQueryDefault.h"
#include "framework/forms/query/TQueryListMenu.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "framework/forms/sheet/GridExport.h"
#include "framework/forms/queryinput/ResultDetailDescription.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "framework/forms/queryinput/TQueryInputImages.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "framework/forms/queryinput/TVQDetailForm.h"
#include "framework/forms/queryinput/TVQMyBillQueryFrm.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridEx.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/grid/VQGridEhFooter.h"

#include <QApplication>
#include <algorithm>
#include <optional>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDialog>
#include <QFontMetrics>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Append and edit are treated alike in many places: while one of them runs, the bill on the form
// holds unsaved input and must not be replaced by LoadCurrentBill.
bool isEntering(uint8_t state) { return state == FormStates::Append || state == FormStates::Edit; }

// "查询出错！" with what went wrong.
void showQueryError(TvqBaseInputForm& form, const std::exception& e)
{
    // The platform's own exceptions carry their message as a QString; the others only have what(),
    // whose bytes are read as UTF-8.
    const auto* own = dynamic_cast<const Exception*>(&e);
    form.MessageBox(form.GetMessageParent(), form.PhraseOr(7045, QStringLiteral("查询出错！")) + u'\r' + (own ? own->message() : QString::fromUtf8(e.what())),
                    form.PhraseOr(7008, QStringLiteral("提示")), MB_OK | MB_ICONINFORMATION);
}

QWidget* page(QTabWidget* pages, const char* name, const QString& caption, QWidget* content)
{
    auto* sheet = new QWidget(pages);
    sheet->setObjectName(QString::fromLatin1(name));
    auto* l = new QVBoxLayout(sheet);
    l->setContentsMargins(0, 0, 0, 0);
    if (content) {
        // Giving the content a new parent hides it, so it is shown again once it lies in its page.
        // A null content leaves an empty page.
        content->setParent(sheet);
        l->addWidget(content);
        content->show();
    }
    pages->addTab(sheet, caption);
    // One page shows no tab.
    pages->tabBar()->setVisible(pages->count() > 1);
    return sheet;
}

// These panels belong to the form but stay out of sight until the input dialog or the query window
// takes them over.
QFrame* hiddenPanel(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->hide();
    return f;
}

} // namespace

// The order matters here. layoutParts makes the grids, boxes and the merge button that the column
// setup, the tick helpers and bindActions use afterwards, and the pictures must be loaded before
// bindActions puts them on its actions. The list's events are connected last, when everything
// their handlers touch exists.
TvqQueryInputForm::TvqQueryInputForm(const TBillFormDescriptor& descriptor, QWidget* parent)
    : TvqInputForm(descriptor, parent)
{
    setWindowTitle(QStringLiteral("vqQueryInputForm"));
    // After the base's own handling, the bill pop-up shows the list's bill as it stands now.
    connect(DyPopMenu(), &QMenu::aboutToShow, this, [this] { if (!isEntering(FormState)) LoadCurrentBill(); });
    dataSetResultDetail.SetName(QStringLiteral("dataSetResultDetail"));
    dataSetResultDetail.SetLockType(ltBatchOptimistic);
    RegisterDataSet(&dataSetResultDetail);
    m_srcResultDetail = new TDataSource(this);
    m_srcResultDetail->setDataSet(&dataSetResultDetail);
    m_images = TQueryInputImages::Make(*style());
    layoutParts();
    // The lines under the list show the columns they are entered in, titled as there.
    TDBGridColumns& lines = m_gridDetail->Columns();
    lines.BeginUpdate();
    for (const TDetailColumnDecl& c : descriptor.DetailColumns) {
        TColumn& column = lines.Add(c.Field);
        // A declared width of 0 or an empty title leaves what the grid gives the column by itself.
        if (c.Width > 0) column.SetWidth(c.Width);
        if (!c.Title.isEmpty()) column.SetTitle(c.Title);
    }
    lines.EndUpdate();
    // Runs at each open of the details, as the fields may be new then: captions come from the line
    // table's labels, the row key is hidden, and the general handling of an opened set follows.
    dataSetResultDetail.AfterOpen.add([this](TDataSet&) {
        if (!Descriptor().Detail.TableName.isEmpty() && DataModule()) SetDisplayLabels(dataSetResultDetail, Descriptor().Detail.TableName);
        HideRowKey(dataSetResultDetail);
        DataSetOpened(dataSetResultDetail);
    });
    m_marks = std::make_unique<TResultMarks>(this, ResultGrid(), datasetResult, GetResultMarkFieldName(), ResultKeyField());
    m_marks->OnChanged = [this] { ticksChanged(); };
    // The second helper has neither a mark field nor a key, so the lines cannot be ticked through
    // it; this form uses it for the footer of the detail grid. Its check-all box gets another name
    // to keep it apart from the list's one.
    m_detailMarks = std::make_unique<TResultMarks>(this, m_gridDetail, dataSetResultDetail, QString(), QString());
    m_detailMarks->CheckAllBox()->setObjectName(QStringLiteral("DetailCheckAll"));

    // The timers fire once and run from the event loop, so the action that started one has
    // returned before a dialog opens. A second start within the interval only restarts the wait,
    // and the work is done once.
    auto timer = [this](const char* name, int ms, void (TvqQueryInputForm::*work)()) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setSingleShot(true);
        t->setInterval(ms);
        connect(t, &QTimer::timeout, this, work);
        return t;
    };
    m_inputTimer = timer("InputTimer", 10, &TvqQueryInputForm::InputTimerTimer);
    m_queryTimer = timer("QueryTimer", 10, &TvqQueryInputForm::queryTimer);
    // The inherited refresh timer, quicker here.
    m_refreshTimer = TimerRefresh();
    // Each scroll restarts the 30 ms, so running quickly through the list loads the details for
    // the row where the cursor comes to rest and not for each row passed.
    m_refreshTimer->setInterval(30);
    m_queryList = std::make_unique<TQueryListMenu>(this, [this](QAction* a) { QueryExecute(a); });
    bindActions();

    datasetResult.AfterOpen.add([this](TDataSet&) { resultOpened(); });
    datasetResult.AfterScroll.add([this](TDataSet&) { resultScrolled(); });
}

// A registered panel that still has a parent is deleted by that parent, so only the ones without a
// parent are deleted here. The rule's key callback captures this form and is taken off, because a
// later detail query of the rule would otherwise call into a destroyed object.
TvqQueryInputForm::~TvqQueryInputForm()
{
    // The query window shows one panel at a time; one it gave back stands alone.
    for (const RegisteredCondition& r : m_registered)
        if (r.panel && !r.panel->parent()) delete r.panel.data();
    // The panels lent to the dialog go down with the form.
    if (GetRule()) GetRule()->SelectedKeysEvent = nullptr;
}

// Rearranges what the base form has built: the list goes into a tab widget at the top of the
// splitter, the details into one below it, and the tools of both into a bar at the bottom. The
// input head, lines and feet are only parked hidden here; createInputDialog moves them into the
// pop-up, or FormCreate puts the lines back for in-place entry.
void TvqQueryInputForm::layoutParts()
{
    auto* split = findChild<QSplitter*>(QStringLiteral("splitMain"));
    m_pageMaster = new QTabWidget(split);
    m_pageMaster->setObjectName(QStringLiteral("PageControlMaster"));
    // The caption is empty because a single page shows no tab bar; the tool tip in the next line
    // is what names the page if tabs do appear.
    page(m_pageMaster, "TabSheetMaster", QString(), ResultGrid());
    m_pageMaster->setTabToolTip(0, QStringLiteral("单据记录"));
    m_pageMaster->setMinimumHeight(240);
    split->insertWidget(0, m_pageMaster);
    ResultGrid()->SetRowSelect(true);
    // The quick-query combo at the top of the list's pages (hidden with them).
    m_queryBoxPanel = new QFrame(m_pageMaster);
    m_queryBoxPanel->setObjectName(QStringLiteral("VQ_2_QueryBoxPanel"));
    auto* queryBox = new QHBoxLayout(m_queryBoxPanel);
    queryBox->setContentsMargins(0, 0, 0, 0);
    m_queryCombo = new QComboBox(m_queryBoxPanel);
    m_queryCombo->setObjectName(QStringLiteral("VQ_2_QueryComBox"));
    m_queryCombo->setPlaceholderText(QStringLiteral("查询直通车"));
    m_queryCombo->setMinimumWidth(160);
    queryBox->addWidget(m_queryCombo);
    m_queryCombo->hide();
    m_queryBoxPanel->hide();
    connect(m_queryCombo, &QComboBox::currentIndexChanged, this, [this](int at) { queryComboChanged(at); });
    // The quick-filter bar over the list ("简单查询条件"), collapsed until fields are chosen for it.
    m_panQueryClient = new QFrame(ClientArea());
    m_panQueryClient->setObjectName(QStringLiteral("PanQueryClient"));
    // The filter bar is inserted at the splitter's position in the client area and so ends up
    // directly above the list.
    if (auto* client = qobject_cast<QBoxLayout*>(ClientArea()->layout())) client->insertWidget(client->indexOf(split), m_panQueryClient);
    m_setFilterButton = new QToolButton(m_panQueryClient);
    m_setFilterButton->setObjectName(QStringLiteral("VQ_2_SetFilterBitBtn"));
    m_setFilterButton->setText(QStringLiteral("..."));
    m_setFilterButton->setToolTip(QStringLiteral("设置过滤条件"));
    m_setFilterButton->setAutoRaise(true);
    m_setFilterButton->setFixedSize(18, 18);
    connect(m_setFilterButton, &QToolButton::clicked, this, [this] { SetFilterFields(); });
    // The filter bar's resize event reaches eventFilter, which keeps the field-choice button at
    // the bar's right end.
    m_panQueryClient->installEventFilter(this);

    // The bill's head stays off the form: it is entered in the dialog.
    if (QWidget* head = findChild<QWidget*>(QStringLiteral("panMaster"))) head->hide();
    m_panSingleTable2 = hiddenPanel(this, "panSingleTable2");
    // The foot panels get a layout from the start, since createInputDialog shows a foot only when
    // its layout holds something. Heirs that add nothing leave no empty strip in the dialog.
    new QFormLayout(m_panSingleTable2);
    m_panSingleTable3 = hiddenPanel(this, "panSingleTable3");
    new QHBoxLayout(m_panSingleTable3);
    m_panQuery = hiddenPanel(this, "panQuery");
    // The inherited detail pages hold the input grid for the pop-up dialog;
    // the inherited panDetail shows the list's details.
    const QString inputCaption = QStringLiteral("新增编辑明细记录(弹出录入框中部)");
    if ((m_pageInput = TvqInputForm::PgCtlDetail())) {
        // Existing input pages are taken over with all their sheets; only the first tab gets a new
        // caption. Their new parent is the form itself, outside the splitter, so they take no room
        // until they are moved.
        m_pageInput->setParent(this);
        m_pageInput->setTabText(0, inputCaption);
        m_pageInput->tabBar()->setVisible(m_pageInput->count() > 1);
    } else {
        // Without inherited pages the input grid gets a tab widget of the same name, so the code
        // after this point need not know which case applied.
        m_pageInput = new QTabWidget(this);
        m_pageInput->setObjectName(QStringLiteral("PgCtlDetail"));
        page(m_pageInput, "TabSheet1", inputCaption, DetailGrid());
    }
    m_pageInput->hide();

    // As with the input pages, the inherited pane is used when there is one and an equal one is
    // made otherwise. The same goes for its layout a few lines below, because a widget accepts
    // only one.
    if (!(m_panDetail = TvqInputForm::panDetail())) {
        m_panDetail = new QFrame(split);
        m_panDetail->setObjectName(QStringLiteral("panDetail"));
    }
    // The splitter leaves the details at least 32 px.
    m_panDetail->setMinimumHeight(32);
    auto* detail = qobject_cast<QVBoxLayout*>(m_panDetail->layout());
    if (!detail) detail = new QVBoxLayout(m_panDetail);
    detail->setContentsMargins(0, 0, 0, 0);
    detail->setSpacing(0);
    auto* bar = new QFrame(m_panDetail);
    bar->setObjectName(QStringLiteral("VQ_3_AddUpDetailPan"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 1, 4, 1);
    m_addUpBox = new QCheckBox(QStringLiteral("合计细表"), bar);
    m_addUpBox->setObjectName(QStringLiteral("VQ_3_AddUpDetailBox"));
    m_addUpBox->setToolTip(QStringLiteral("将勾选的主表记录所对应明细记录进行合并显示"));
    m_filterTicked = new QCheckBox(QStringLiteral("只看勾选单据"), bar);
    m_filterTicked->setObjectName(QStringLiteral("VQ_3_FilterRecordsBox"));
    row->addWidget(m_addUpBox);
    row->addWidget(m_filterTicked);
    row->addStretch(1);
    // The operations of the detail tab forms, rebuilt as their pages change.
    m_detailButtons = new QFrame(bar);
    m_detailButtons->setObjectName(QStringLiteral("VQ_2_PanelDetailBtn"));
    auto* buttons = new QHBoxLayout(m_detailButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    m_detailButtons->hide();
    row->addWidget(m_detailButtons);
    // "设置": the operations of the tab form on the page in front, for forms that offer it.
    m_operateButton = new QToolButton(bar);
    m_operateButton->setObjectName(QStringLiteral("VQ_2_OperateBtn"));
    m_operateButton->setText(QStringLiteral("设置"));
    m_operateButton->setAutoRaise(true);
    m_operateButton->setPopupMode(QToolButton::InstantPopup);
    m_operateButton->hide();
    row->addWidget(m_operateButton);
    // The bottom bar (30 px) of the form: the detail list's tools, and in its
    // 30-px right part the button that merges the ticked bills' details.
    auto* bottom = new QFrame(ClientArea());
    bottom->setObjectName(QStringLiteral("BottomBar"));
    bottom->setFixedHeight(30);
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    bottomRow->setSpacing(0);
    // The tool row moves from the detail pane to the bottom bar, so the merge and filter boxes
    // stay in reach while the detail pane is hidden.
    bar->setParent(bottom);
    bottomRow->addWidget(bar, 1);
    auto* addUpBar = new QFrame(bottom);
    addUpBar->setObjectName(QStringLiteral("AddUpBar"));
    addUpBar->setFixedWidth(30);
    addUpBar->setAutoFillBackground(true);
    QPalette addUpColours = addUpBar->palette();
    addUpColours.setColor(QPalette::Window, QColor(0xE7, 0xF1, 0xF8));
    addUpBar->setPalette(addUpColours);
    m_addUpButton = new TToolButton(addUpBar);
    m_addUpButton->setObjectName(QStringLiteral("VQ_3_AddUpButton"));
    m_addUpButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_addUpButton->setAutoRaise(true);
    // The merge button's bar has no layout; the button is placed by hand inside the 30 by 30
    // pixels, from 1 to 27 across and 3 to 27 down.
    m_addUpButton->setGeometry(1, 3, 26, 24);
    bottomRow->addWidget(addUpBar);
    ClientArea()->layout()->addWidget(bottom);
    // The hosts of the lists' side-box buttons, at the top right corner of their pane.
    m_masterStyleHost = new QFrame(m_pageMaster);
    m_masterStyleHost->setObjectName(QStringLiteral("FBitBn"));
    m_masterStyleHost->setFixedSize(20, 20);
    m_masterStyleHost->hide();
    m_pageDetail = new QTabWidget(m_panDetail);
    m_pageDetail->setObjectName(QStringLiteral("PageControl1"));
    m_gridDetail = new TDBGrid(m_pageDetail);
    m_gridDetail->setObjectName(QStringLiteral("GridDetail"));
    m_gridDetail->SetDataSource(m_srcResultDetail);
    m_gridDetail->SetReadOnly(true);
    m_detailStyleHost = new QFrame(m_panDetail);
    m_detailStyleHost->setObjectName(QStringLiteral("FBitBnDetail"));
    m_detailStyleHost->setFixedSize(20, 20);
    m_detailStyleHost->hide();
    m_gridDetail->SetRowSelect(true);
    page(m_pageDetail, "TabSheet2", QStringLiteral("显示明细记录"), m_gridDetail);
    detail->addWidget(m_pageDetail);
    split->addWidget(m_panDetail);
    // The pane cannot be dragged shut. It disappears through HideDetailPane alone, which also
    // keeps the texts of the actions and the corner buttons in step.
    split->setCollapsible(split->indexOf(m_panDetail), false);
    // Extra height is shared two to one between the list and the details.
    split->setStretchFactor(0, 2);
    split->setStretchFactor(split->indexOf(m_panDetail), 1);
    auto corner = [this](QWidget* pane, const char* name, const char* action) {
        auto* b = new QToolButton(pane);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoRaise(true);
        b->setFixedSize(18, 18);
        // The action is looked up at the click and not when the button is made, because the two
        // maximize actions are created later, in bindActions.
        connect(b, &QToolButton::clicked, this, [this, action] {
            if (TAction* a = Action(QString::fromLatin1(action))) a->Execute();
        });
        // The pane's resizes are watched, since its corner button has no layout and must be moved
        // by LayoutCornerButtons.
        pane->installEventFilter(this);
        return b;
    };
    m_bnMaxMast = corner(m_pageMaster, "bnMaxMastPan", "actMaxMastPan");
    m_bnMaxDetail = corner(m_panDetail, "bnMaxDetailPan", "ActMaxDetailPan");
    connect(m_pageDetail, &QTabWidget::currentChanged, this, [this] { LoadDetailPages(); });
    connect(m_addUpBox, &QCheckBox::clicked, this, [this] { AddUpDetailBoxClick(); });
    connect(m_filterTicked, &QCheckBox::clicked, this, [this] { FilterRecordsBoxClick(); });
    ResultGrid()->OnTitleClick = [this](TColumn& column) {
        // The ticks' title sorts nothing and clears the sort.
        if (column.FieldName() == GetResultMarkFieldName()) {
            if (datasetResult.Active()) datasetResult.SetSort(QString());
            return;
        }
        // The list in its new order: the current bill and its details again.
        ShowMemoHint();
        LoadCurrentBill();
        m_refreshTimer->start();
    };
    // The lines sort by their titles (not by their numbers) and are numbered in the new order.
    m_gridDetail->AutoSortMarking = false;
    m_gridDetail->OnTitleClick = [this](TColumn& column) { detailTitleClick(column); };
    // A double click opens the bill through the input timer, not directly, and does nothing on an
    // empty list or while a bill is being entered.
    connect(ResultGrid(), &QAbstractItemView::doubleClicked, this, [this] {
        if (datasetResult.Active() && !datasetResult.IsEmpty() && !isEntering(FormState)) m_inputTimer->start();
    });
}

// Sorts the lines by the clicked title, with Shift passed on to the grid as a flag, and then
// writes 1, 2, 3 and so on into RowNo in the shown order. A click on RowNo itself is ignored, as
// renumbering would undo such a sort at once.
void TvqQueryInputForm::detailTitleClick(TColumn& column)
{
    TDataSet& ds = dataSetResultDetail;
    if (!ds.Active() || column.FieldName().compare(u"RowNo", Qt::CaseInsensitive) == 0) return;
    m_gridDetail->TitleClick(column, QApplication::keyboardModifiers() & Qt::ShiftModifier);
    TField* rowNo = ds.FindField(QStringLiteral("RowNo"));
    // Only a stored, writable field can be renumbered. A calculated RowNo is left to its own
    // calculation.
    if (!rowNo || rowNo->FieldKind() != fkData || rowNo->ReadOnly()) return;
    // The shown rows only: nothing of this is written back.
    auto quiet = ds.AfterScroll.suspend();
    // The scroll event is suspended around this, because numbering moves through the rows and
    // would otherwise run the handlers for each of them.
    NumberRowsInShownOrder(ds, *rowNo);
}

// Replaces the handlers of inherited actions and creates the form's own. The base must have made
// the inherited ones already: some are fetched without a null test, while those that go through
// work are skipped when they are missing.
void TvqQueryInputForm::bindActions()
{
    auto work = [this](const char* name, std::function<void()> f) {
        if (TAction* a = Action(QString::fromLatin1(name))) a->OnExecute = [f = std::move(f)](TAction*) { f(); };
    };
    work("actAppend", [this] { onAppend(); });
    work("actEdit", [this] { onEdit(); });
    work("actPost", [this] { onPost(); });
    work("actCancel", [this] { onCancel(); });
    Action(QStringLiteral("actQuery"))->OnExecute = [this](TAction* a) { QueryExecute(a); };
    TAction* exportAction = Action(QStringLiteral("actExport"));
    exportAction->setTag(TagNoRightNeeded);
    exportAction->setVisible(true);
    exportAction->OnExecute = [this](TAction*) { ExportResult(); };
    // Actions made this way are tagged as needing no right; the three configured ones below get
    // the tag 0 instead.
    auto add = [this](const char* name, const char* caption, std::function<void()> f) {
        TAction* a = ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption), TagNoRightNeeded);
        a->OnExecute = [f = std::move(f)](TAction*) { f(); };
        return a;
    };
    for (const char* name : {"actPrinter", "ActMenuPrint"}) work(name, [this] { Print(); });
    work("actPreview", [this] { Preview(); });
    add("ActExcel", "导出", [this] { ExportResult(); });
    // The caption stays empty, because the action is shown as a picture button at the corner of
    // the input lines. HideInputPane changes its picture and tool tip later.
    TAction* hideInput = add("ActHideInputPan", "", [this] { HideInputPane(); });
    hideInput->setToolTip(QStringLiteral("最大化显示表格"));
    m_images.ApplyTo(*hideInput, TQueryInputImages::Maximize);
    add("ActInputClose", "退出", [this] {
        // Exit closes the dialog and leaves the form open. While no dialog shows, the action does
        // nothing.
        if (m_dialog && m_dialog->isVisible()) closeDialog();
    })->setToolTip(QStringLiteral("退出编辑窗"));
    add("ActRefreshDetail", "合计细表", [this] { RefreshDetail(); })->OnUpdate = [this](TAction*) { updateRefreshDetail(); };
    // The panes are hidden and restored through the maximize buttons.
    add("ActHideDetailPan", "隐藏明细列表", [this] { HideDetailPane(); })->setVisible(false);
    add("actHideMastPan", "隐藏主表", [this] { HideMasterPane(); })->setVisible(false);
    add("actMaxMastPan", "最大化主表", [this] { HideDetailPane(); })->setVisible(false);
    add("ActMaxDetailPan", "最大化明细列表", [this] { HideMasterPane(); })->setVisible(false);
    add("ActMyBillQuery", "我的单据", [this] { MyBillQuery(); })->setVisible(false);
    // Offered for heirs and for the operation bar's configuration; nothing of their own here.
    TAction* hidePan = add("ActHideQueryPan", "隐藏", [] {});
    hidePan->setToolTip(QStringLiteral("隐藏显示信息"));
    hidePan->setVisible(false);
    for (const auto& [name, caption] : {std::pair{"ActListNumScan", "序列号"}, std::pair{"ActConfigure", "配置"},
                                        std::pair{"VQ_2_ActCustiom", "自定义查询"}}) {
        TAction* byName = add(name, caption, [] {});
        // Each one is offered by the object's handle of its name.
        byName->setTag(0);
    }
    add("VQ_2_ActCustiom_2", "自定义查询", [this] { CustomQuery(); });
    for (const auto& [name, caption, hint] :
         {std::tuple{"ActionViewFlowMode", "", "流程模式"}, std::tuple{"VQ_ActHelp", "", "帮助"},
          std::tuple{"ActExaminCheck", "查看审批流设置", ""}, std::tuple{"ActFlowCenter", "", "流程中心"}}) {
        TAction* a = ActionList1()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption), TagNoRightNeeded);
        if (*hint) a->setToolTip(QString::fromUtf8(hint));
        a->OnExecute = [](TAction*) {};
    }
    // "流程中心": the help centre on this object's flow.
    ActionList1()->findAction(QStringLiteral("ActFlowCenter"))->OnExecute = [this](TAction*) {
        ShowHelpCenter(this, htkObject, QString::number(ObjectNo), windowTitle());
    };
    // The quick-filter bar: its field choice, and showing or hiding it once it has fields.
    TAction* filterSet = Action(QStringLiteral("ActFilterSet"));
    filterSet->setTag(TagNoRightNeeded);
    filterSet->setToolTip(QStringLiteral("显示(隐藏)过滤条件"));
    filterSet->setVisible(true);
    filterSet->setEnabled(true);
    filterSet->OnExecute = [this](TAction*) { FilterBarSet(); };
    add("ActiHideNavigationPan", "隐藏条件", [this] { HideNavigationPane(); })->setToolTip(QStringLiteral("隐藏过滤条件"));
    add("VQ_2_ActSetFilter", "", [this] { SetFilterFields(); })->setToolTip(QStringLiteral("设置过滤条件"));
    add("VQ_2_ActAddup", "合", [this] {
        // setChecked does not send clicked, so the handler is called by hand in the next line. A
        // click on the box itself reaches the same handler through the connection made in
        // layoutParts.
        m_addUpBox->setChecked(!m_addUpBox->isChecked());
        AddUpDetailBoxClick();
    })->setToolTip(QStringLiteral("将勾选的主表记录所对应明细记录进行合并显示"));
    // The button takes the action just created, and the picture is put on the action afterwards,
    // so this order lets the button follow it.
    m_addUpButton->setAction(Action(QStringLiteral("VQ_2_ActAddup")));
    showAddUpPicture();
    // The list's own menu: the linked bills, a refresh, the remark and the column choice.
    auto* rightMenu = new QMenu(this);
    rightMenu->setObjectName(QStringLiteral("VQ_2_RightPopupMenu"));
    for (const char* name : {"actViewBackForm", "ActRefresh", "actBillRemark", "ActColumnView"})
        if (TAction* a = Action(QString::fromLatin1(name))) rightMenu->addAction(a);
    ResultGrid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ResultGrid(), &QWidget::customContextMenuRequested, this,
            [this, rightMenu](const QPoint& at) { rightMenu->popup(ResultGrid()->viewport()->mapToGlobal(at)); });
    // The drop-down of the "隐藏" button: the filter bar, the list and the details.
    auto* hideMenu = new QMenu(this);
    hideMenu->setObjectName(QStringLiteral("PopupMenuHidePan"));
    for (const char* name : {"ActiHideNavigationPan", "actHideMastPan", "ActHideDetailPan"}) hideMenu->addAction(Action(QString::fromLatin1(name)));
    ToolBar()->addAction(Action(QStringLiteral("ActExcel")));
    auto* hideButton = new TToolButton(ToolBar());
    hideButton->setObjectName(QStringLiteral("ToolButtonHidePan"));
    hideButton->setAction(Action(QStringLiteral("ActHideQueryPan")));
    hideButton->setMenu(hideMenu);
    hideButton->setPopupMode(QToolButton::MenuButtonPopup);
    ToolBar()->addWidget(hideButton)->setObjectName(QStringLiteral("ToolButtonHidePanItem"));
    auto* flowMenu = new QMenu(this);
    flowMenu->setObjectName(QStringLiteral("VQ_2_PopupMenuFlow"));
    flowMenu->addAction(QStringLiteral("帮助"));
    flowMenu->addAction(QStringLiteral("进入"));
    // After the column choice both footers follow the shown columns; after a
    // class choice the current bill is taken up again as after a scroll.
    for (const auto& [name, after] : {std::pair<const char*, std::function<void()>>{"actViewCol", [this] {
                                          m_marks->RefreshFooter();
                                          refreshDetailFooter();
                                      }},
                                      std::pair<const char*, std::function<void()>>{"ActSettingClass", [this] { resultScrolled(); }}})
        if (TAction* a = Action(QString::fromLatin1(name)))
            a->OnExecute = [inherited = a->OnExecute, after = after](TAction* self) {
                // The handler found on the action is copied and runs first, and the follow-up
                // comes after it. Assigning a plain new handler would lose the inherited column or
                // class choice.
                if (inherited) inherited(self);
                after();
            };
    // The query list's entry of the pool: the pool's own query (its degrees asked first).
    m_poolEntry = new QAction(QStringLiteral("单据池查询"), this);
    // The entry is kept as one object for the life of the form; BuildQueryListMenu adds it again
    // after each clearing, when the bill kind uses the pool.
    m_poolEntry->setObjectName(QStringLiteral("PoolQueryEntry"));
    connect(m_poolEntry, &QAction::triggered, this, [this] { Action(QStringLiteral("VQ_2_actPoolQuery"))->Execute(); });
}

void TvqQueryInputForm::ApplyFunctionConfig()
{
    TvqInputForm::ApplyFunctionConfig();
    // The configuration may be applied more than once, but the panels are compacted the first time
    // only; a second pass would work on positions already moved.
    if (m_panelsCompacted) return;
    m_panelsCompacted = true;
    for (QWidget* panel : {static_cast<QWidget*>(panSingleTable()), static_cast<QWidget*>(m_panSingleTable2),
                           static_cast<QWidget*>(m_panSingleTable3), static_cast<QWidget*>(m_panQuery)})
        if (panel) CompactPanelLayout(*panel);
}

void TvqQueryInputForm::DoDyOperate(TAction* action, const QString& billNos)
{
    // The flow view and the check menu work on the bill as it stands now.
    const QString name = action ? action->objectName() : QString();
    // While a bill is being entered it is not loaded again, as that would replace the unsaved
    // input with the stored bill.
    if (!isEntering(FormState) && (name == u"actDyFlowView" || name == u"actDyOperate")) LoadCurrentBill();
    TvqInputForm::DoDyOperate(action, billNos);
}

void TvqQueryInputForm::FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate)
{
    // The printed lines are those the list shows below the bills, in place of the input lines.
    AddGridToPrintTemplate(*this, printTemplate, m_gridDetail, GetPrintDetailOrigin(), m_pageInput->tabText(0), {5, 1});
}

void TvqQueryInputForm::resultScrolled()
{
    // The quick parts of a row change, the remark hint and the position, happen at once. The
    // database work for the details waits for the refresh timer.
    ShowMemoHint();
    showPosition();
    m_refreshTimer->start();
}

void TvqQueryInputForm::ShowPoolBills(const QString& condition)
{
    // The pool is read under the operator's data rights like every list.
    RunQuery(TSqlCondition().sql(condition), false, true);
}

// ------------------------------------------------------------------ settings

TvqQueryInputForm* TvqQueryInputForm::SetShowContinueBox(bool on)
{
    ShowContinueBox = on;
    // The form returns itself, so the setting can be chained to its creation.
    return this;
}

// The form keeps counting as shown while it lies outside the screen with no size, so its show
// event and timers work as usual.
void TvqQueryInputForm::MoveOffScreen() { setGeometry(-1000, y(), 0, 0); }

// Turns the form into a mere carrier of its dialog: FormShow starts an append at once instead of a
// query, the dialog runs modally, and onPost and onCancel close the form together with a finished
// append.
void TvqQueryInputForm::UseInputDialogOnly()
{
    DialogOnly = true;
    ModalInputDialog = true;
    MoveOffScreen();
}

QString TvqQueryInputForm::ResultKeyField() const
{
    // The bill number identifies a row of the list; a descriptor without one falls back to the
    // general key field. Ticks, the locating of rows and the operation keys go by this name.
    return Descriptor().BillNoField.isEmpty() ? GetKeyFieldName() : Descriptor().BillNoField;
}

QMenu* TvqQueryInputForm::MenuQueryList() const { return m_queryList->Menu(); }

QCheckBox* TvqQueryInputForm::IfCheckAll() const { return m_marks->CheckAllBox(); }

TSqlCondition TvqQueryInputForm::GetStartCondition() const
{
    // The default builds the condition from the descriptor's declared query conditions and the
    // controls of this form.
    return TQueryConditionBuilder::Build(*this, Descriptor().QueryConditions);
}

QString TvqQueryInputForm::GetDefaultCondition() const
{
    // An empty query panel finds nothing.
    const TSqlCondition start = GetStartCondition();
    // The comparison 1 = 2 is false for each row, so a query started without input returns an
    // empty list and not the whole table.
    return start.isEmpty() ? QStringLiteral("1 = 2") : start.LiteralText();
}

QString TvqQueryInputForm::GetFooterCountField() const
{
    // The footer counts by the row number when the list has one, else by the bill key.
    return datasetResult.FindField(QStringLiteral("RowNo")) ? QStringLiteral("RowNo") : ResultKeyField();
}

QString TvqQueryInputForm::GetDetailSelectSQL() const
{
    // The lines under the list are read as the bill's own lines, so the columns
    // their statement makes up are there to be shown and captioned.
    const TDataSetDecl& lines = Descriptor().Detail;
    return lines.SelectSQL.isEmpty() ? QStringLiteral("SELECT * FROM ") + lines.TableName : lines.SelectSQL;
}

// The size follows the panels with a minimum of 750 by 550. A head of 600 by 300 and a filled foot
// of 640 by 60 give a width of 644, raised to 750, and a height of 300 + 60 + 250 = 610. The 250
// leaves room for the lines and the bars.
QPoint TvqQueryInputForm::GetInputDialogSize() const
{
    const QWidget* head = panSingleTable();
    const int w = std::max(head->sizeHint().width(), m_panSingleTable2->sizeHint().width()) + 4;
    const int h = head->sizeHint().height() + (m_panSingleTable2->layout()->count() ? m_panSingleTable2->sizeHint().height() : 0) + 250;
    return {std::max(w, 750), std::max(h, 550)};
}

namespace {

bool canTakeFocus(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// The data-aware combos of some panels (the plain and the lookup ones)
// without their fields and signals for a while, bound again afterwards, also
// when the work in between fails.
class CombosUnbound {
    using BoundCombo = DataAware<TPopupCombo>;

public:
    // Takes the combos found at any depth below the given panels off their fields. Null panels are
    // skipped, so a caller may pass one that does not exist.
    explicit CombosUnbound(std::initializer_list<QWidget*> panels)
    {
        for (QWidget* panel : panels)
            if (panel)
                for (TPopupCombo* combo : panel->findChildren<TPopupCombo*>())
                    if (auto* bound = dynamic_cast<BoundCombo*>(combo)) {
                        // The field name is read and the signals are blocked before the field is
                        // cleared, so clearing it reaches no listener. blockSignals returns the
                        // former setting, which is kept for the way back.
                        m_held.push_back({combo, bound, bound->DataField(), combo->blockSignals(true)});
                        bound->setDataField(QString());
                    }
    }
    ~CombosUnbound()
    {
        for (const Held& h : m_held)
            if (h.combo) {
                // The field is bound again while the signals are still blocked, and only then is
                // the former setting restored. A combo that was already blocked before stays
                // blocked.
                h.bound->setDataField(h.field);
                h.combo->blockSignals(h.wasBlocked);
            }
    }
    // A copy would bind the fields a second time when it is destroyed, so copying is ruled out.
    CombosUnbound(const CombosUnbound&) = delete;
    CombosUnbound& operator=(const CombosUnbound&) = delete;

private:
    struct Held {
        // Both pointers mean the same object. The QPointer turns null if the combo is deleted in
        // the meantime, and the raw one is used only after that test.
        QPointer<TPopupCombo> combo;
        BoundCombo* bound;
        QString field;
        bool wasBlocked;
    };
    std::vector<Held> m_held;
};

} // namespace

void TvqQueryInputForm::OpenEmptyMaster()
{
    // The combos of the head and the first foot are unbound while the empty set opens, so they do
    // not react to each field as it appears. Leaving the function binds them again, also after an
    // exception.
    CombosUnbound unbound{panSingleTable(), m_panSingleTable2};
    TvqInputForm::OpenEmptyMaster();
}

void TvqQueryInputForm::OpenEmptyDetail()
{
    CombosUnbound unbound{m_panDetail, m_pageInput};
    TvqInputForm::OpenEmptyDetail();
}

QWidget* TvqQueryInputForm::GetMessageParent()
{
    // A message belongs to the window the operator is looking at: the query window, then the input
    // dialog, then the form. The input dialog stays on top, so a message owned by the form could
    // be covered by it.
    if (m_templateDialog && m_templateDialog->isVisible()) return m_templateDialog;
    if (m_dialog && m_dialog->isVisible()) return m_dialog;
    return TvqInputForm::GetMessageParent();
}

QWidget* TvqQueryInputForm::GetFocusPanel() const
{
    // The title bar accepts focus but holds no data, which makes it a neutral place to send the
    // focus to while the dialog shows. Otherwise it is the page around the list.
    return m_dialog && m_dialog->isVisible() ? static_cast<QWidget*>(m_dialog->panTitle) : ResultGrid()->parentWidget();
}

void TvqQueryInputForm::FocusBeforeAction()
{
    // Taking the focus from an edit lets it hand over its value before the action runs. If the
    // chosen panel cannot take it during entry, the dialog's tool bar is tried instead.
    TvqInputForm::FocusBeforeAction();
    if (QWidget* panel = GetFocusPanel(); canTakeFocus(panel)) panel->setFocus();
    else if (isEntering(FormState) && m_dialog && canTakeFocus(m_dialog->ToolBar)) m_dialog->ToolBar->setFocus();
}

bool TvqQueryInputForm::GetContinueAppend() const
{
    // Once the dialog exists its own box decides about continuous input; before that the base's
    // setting counts.
    return m_dialog ? m_dialog->ContinueBox->isChecked() : TvqInputForm::GetContinueAppend();
}

// ------------------------------------------------------------------ creation and states

void TvqQueryInputForm::FormCreate()
{
    // The tick and row-number fields are created before the base's FormCreate, so that they are
    // part of the list when the base sets it up.
    m_marks->CreateMarkField();
    createRowNoField();
    // The listed forms query through the plain query (switch 1) or enter in place (switch 2).
    QString name = QString::fromLatin1(metaObject()->className());
    // The class name comes with its namespace: orvia::TvqSomeForm is cut after the last colon to
    // TvqSomeForm. A name without a colon is kept whole, as lastIndexOf then gives -1 and the cut
    // starts at 0.
    name = name.mid(name.lastIndexOf(u':') + 1);
    // The value 3 means that the form is not listed. Otherwise the two bits are the complement: 1
    // becomes 2, entry in place; 2 becomes 1, the plain query; 0 becomes 3, both.
    if (const int style = GetFormInputStyle(name); style != 3) InputStyle = uint8_t(3 - style);
    if (InputStyle & 2) {
        // In place: the head and the lines stay on the form.
        if (QWidget* head = findChild<QWidget*>(QStringLiteral("panMaster"))) head->show();
        auto* split = findChild<QSplitter*>(QStringLiteral("splitMain"));
        // The input pages come into the splitter just above the list's details. This undoes the
        // parking done in layoutParts and has to happen before the base's creation runs.
        split->insertWidget(split->indexOf(m_panDetail), m_pageInput);
        m_pageInput->show();
    }
    TvqInputForm::FormCreate();
    TRule* rule = GetRule();
    if (!rule) return;
    // The details shown under the list: those of the current or the ticked bills.
    AddResultDetailDescription(*rule, Descriptor(), dataSetResultDetail, GetDetailSelectSQL());
    dataSetResultDetail.SetConnection(&DataModule()->DBConn);
    // The rule asks this callback for the ticked keys at each detail query. An empty answer means
    // the current bill, and loadDetails takes the callback off for a while to force that case.
    rule->SelectedKeysEvent = [this] { return GetSelectedKeyList(); };
}

QWidget* TvqQueryInputForm::GetQueryDefaultPanel() { return m_panQuery; }

void TvqQueryInputForm::DoFormCreate()
{
    // The base sets the form up first; the operator's defaults of the query panel are attached
    // afterwards and need the database connection.
    TvqInputForm::DoFormCreate();
    // The operator's defaults of the query panel, kept under the form's name.
    if (!DataModule()) return;
    auto defaults = std::make_unique<TQueryDefault>(DataModule()->DBConn);
    defaults->SetFormName(objectName());
    SetQueryDefault(std::move(defaults));
}

void TvqQueryInputForm::createRowNoField()
{
    // Each listed bill's place in the list ("行号"), the column after the ticks.
    const QString name = QStringLiteral("RowNo");
    if (datasetResult.FindField(name)) return;
    // The field is added while the list is closed, and the list is opened again at the end if it
    // was open before.
    const bool wasOpen = datasetResult.Active();
    datasetResult.Close();
    TField& rowNo = datasetResult.CreateField(name, ftInteger, 0, fkCalculated);
    rowNo.SetDisplayLabel(QStringLiteral("行号"));
    rowNo.SetReadOnly(true);
    datasetResult.OnCalcFields.add([name](TDataSet& ds) {
        // A view reading another row gets that row's number.
        if (TField* f = ds.FindField(name); f && f->FieldKind() == fkCalculated && ds.RecNo() > 0) f->SetAsInteger(ds.RecNo());
    });
    // Tells the tick helper to keep the row number directly behind the tick column when it moves
    // that column to the front.
    m_marks->FollowMark = {name};
    if (wasOpen) datasetResult.Open();
}

void TvqQueryInputForm::FormShow()
{
    // A property on the form marks the first show. The entry query, the field tabs and the extra
    // events are set up once; later shows refresh the looks and bring back a pending dialog.
    const bool first = !property("shownOnce").toBool();
    TvqInputForm::FormShow();
    {
        // Without the blocker, setting the index to -1 would call queryComboChanged, which takes
        // -1 as a request for the general query and would start it.
        const QSignalBlocker quiet(m_queryCombo);
        m_queryCombo->setCurrentIndex(-1);
    }
    LayoutCornerButtons();
    m_marks->PutMarkFirst();
    if (!first) {
        // A dialog still pending comes back with its form.
        if (m_dialog && m_dialog->ClosePending && !m_dialog->isVisible()) m_dialog->show();
        return;
    }
    setProperty("shownOnce", true);
    // The detail pages whose tab shows now are those that take part from here on.
    if (VisiblePages.isEmpty())
        for (int i = 0; i < m_pageDetail->count(); ++i)
            if (m_pageDetail->isTabVisible(i)) VisiblePages << m_pageDetail->widget(i)->objectName();
    // From now on takesPart goes by the recorded names. A tab that is hidden later for want of
    // rows still counts as taking part.
    m_pagesRecorded = true;
    // The operator's layout comes after each open of the list; the ticks stay first all the same.
    datasetResult.AfterOpen.add([this](TDataSet&) { m_marks->PutMarkFirst(); });
    // The grid's own move handler is copied and still runs first; the tick column is then put back
    // in front, since the operator may have dragged another one there.
    if (TGridEx* ex = FindGridEx(ResultGrid()))
        ex->GridMove = [this, moved = ex->GridMove](TDBGrid& grid) {
            if (moved) moved(grid);
            m_marks->PutMarkFirst();
        };
    createFieldNavi();
    // A form that carries only its dialog goes straight to a new bill and loads no list.
    if (DialogOnly) {
        ExecuteAppend();
        return;
    }
    // The operator's entry query runs by itself.
    TvqDM* dm = DataModule();
    if (!dm) return;
    if (ObjectNo > 0) {
        try {
            // The first template that is marked for entry and also has an entry in the query list
            // is run, and the rest of the method is skipped. A marked template without an entry is
            // passed over, so the search goes on.
            TQueryTemplateStore store(dm->DBConn, QString::number(ObjectNo), dm->LoginInfo.HandlerNo);
            for (const QueryTemplateRow& t : store.OperatorTemplates())
                if (t.EnterMark)
                    if (QAction* a = m_queryList->FindEntry(t.TemplateNo)) return QueryExecute(a);
        } catch (const std::exception&) {
            // No entry query: the list opens empty.
        }
    }
    // Without one the list opens empty, with its columns, until the user queries.
    if (!datasetResult.Active()) Query(QStringLiteral(" 1=2 "));
}

void TvqQueryInputForm::hideEvent(QHideEvent* event)
{
    // The dialog hides with its form and stays pending.
    if (m_dialog && m_dialog->isVisible()) {
        m_dialog->hide();
        // Hiding is not closing, so the close query does not run here. The mark is set by hand,
        // and FormShow shows the dialog again when the form returns.
        m_dialog->ClosePending = true;
    }
    TvqInputForm::hideEvent(event);
}

void TvqQueryInputForm::SetFormState(uint8_t state)
{
    // The base changes the state first; the rest carries it over to the parts that the base does
    // not know, among them the extra feet, the filter bar and the dialog.
    TvqInputForm::SetFormState(state);
    // The continuous-input box lives in the dialog here.
    CheckPanel()->hide();
    if (TAction* close = Action(QStringLiteral("ActInputClose"))) close->setEnabled(Action(QStringLiteral("actClose"))->isEnabled());
    const bool entering = isEntering(state);
    m_panSingleTable2->setEnabled(entering);
    m_panSingleTable3->setEnabled(entering);
    // The list is locked during entry, so the current row cannot leave the bill whose input is
    // still unsaved.
    ResultGrid()->setEnabled(!entering);
    m_panQueryClient->setEnabled(!entering);
    if (state == FormStates::FromApprovalList) m_panQueryClient->hide();
    if (m_dialog) {
        // The dialog's title tells what is going on: the form's title with an addition for append
        // and edit, and the plain title when browsing. Other states leave the title as it is.
        if (state == FormStates::Append) m_dialog->setWindowTitle(windowTitle() + QStringLiteral(" 录入"));
        else if (state == FormStates::Edit) m_dialog->setWindowTitle(windowTitle() + QStringLiteral(" 修改"));
        else if (state == FormStates::Browse) m_dialog->setWindowTitle(windowTitle());
    }
}

// ------------------------------------------------------------------ the dialog

void TvqQueryInputForm::createInputDialog()
{
    // Built at the first need and then kept for the life of the form. From then on the input
    // panels live in the dialog, so the form's own pointers to them lead there.
    if (m_dialog) return;
    m_dialog = new TvqQueryInputDialog(this);
    // The dialog floats above the form and does not take the activation when it is shown without
    // being modal.
    m_dialog->setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    m_dialog->setAttribute(Qt::WA_ShowWithoutActivating);
    m_dialog->setDataModule(DataModule());
    m_dialog->ObjectNo = ObjectNo;
    m_dialog->setWindowTitle(windowTitle());
    // The confirm button runs the save action. The dialog's close query also looks at this action:
    // while it is disabled, nothing is being entered and closing is allowed.
    m_dialog->YesAction = Action(QStringLiteral("actPost"));
    m_dialog->CancelAction = Action(QStringLiteral("actCancel"));
    m_dialog->btnYes->show();
    m_dialog->btnCancel()->show();
    const struct {
        TToolButton* button;
        const char* action;
    } bound[] = {{m_dialog->ToolButtonNew, "actAppendButton"},   {m_dialog->ToolButtonEdit, "actEdit"},
                 {m_dialog->ToolButtonDelete, "actDelete"},      {m_dialog->tbPrinter, "actPrinter"},
                 {m_dialog->tbViewBackForm, "actViewBackForm"},
                 {m_dialog->ToolButtonMemo, "actBillRemark"},    {m_dialog->ToolButtonactViewCol, "actViewCol"},
                 {m_dialog->ToolButtonSetRowHeight, "VQ_2_ActSetRowHeight"}, {m_dialog->ToolButtonClose, "ActInputClose"}};
    // A button whose action the form does not have stays without one, and ToolButtonsWidth then
    // leaves it out of the count.
    for (const auto& b : bound)
        if (TAction* a = Action(QString::fromLatin1(b.action))) b.button->setAction(a);
    m_dialog->ToolButtonNew->setMenu(NewMenu());
    m_dialog->tbPrinter->setMenu(PopupMenuPrint());
    m_dialog->tbPrinter->setPopupMode(QToolButton::MenuButtonPopup);
    // The approval button drops down the flow's steps when the kind runs a flow, else the check and audit steps.
    const bool flow = ExamineFlowStarted();
    m_dialog->tbExamine->setAction(Action(flow ? QStringLiteral("VQ_2_actDyOperate") : QStringLiteral("actDyOperate")));
    m_dialog->tbExamine->setMenu(findChild<QMenu*>(flow ? QStringLiteral("VQ_2_pmDyOperate") : QStringLiteral("VQ_2_DyOperateMenu")));
    m_dialog->tbExamine->setPopupMode(QToolButton::MenuButtonPopup);
    // Saving and cancelling have their buttons on the bottom bar. The Post and Cancel tool buttons
    // stay in the bar hidden, and bindApprovalButtons may give them other work.
    for (QToolButton* hidden : {static_cast<QToolButton*>(m_dialog->ToolButtonPost),
                                static_cast<QToolButton*>(m_dialog->ToolButtonCancel),
                                static_cast<QToolButton*>(m_dialog->ToolButtonHint),
                                static_cast<QToolButton*>(m_dialog->BaseToolButton)})
        hidden->setVisible(false);
    m_dialog->AddNavigator({Action(QStringLiteral("actFirst")), Action(QStringLiteral("actPrior")),
                            Action(QStringLiteral("actNext")), Action(QStringLiteral("actLast"))});
    // Two sizes are set because the same dialog may run without blocking or modally, and an heir
    // may want different room for each.
    m_dialog->SetNonModalSize(GetInputDialogSize());
    m_dialog->SetModalSize(GetInputDialogSize2());
    // The form's own panels move in: head on top, lines in the middle, foot below.
    auto* area = static_cast<QVBoxLayout*>(m_dialog->InputArea->layout());
    // The panel is moved and not copied, so its controls keep their data bindings. The new parent
    // hides it, hence the show two lines further down.
    panSingleTable()->setParent(m_dialog->InputArea);
    area->addWidget(panSingleTable());
    panSingleTable()->show();
    auto* host = new QFrame(m_dialog->InputArea);
    host->setObjectName(QStringLiteral("DetailHost"));
    auto* hostLayout = new QVBoxLayout(host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    m_pageInput->setParent(host);
    hostLayout->addWidget(m_pageInput);
    m_pageInput->show();
    // The lines take all spare height; the head and the feet keep the height they ask for.
    area->addWidget(host, 1);
    for (QFrame* foot : {m_panSingleTable2, m_panSingleTable3}) {
        foot->setParent(m_dialog->InputArea);
        area->addWidget(foot);
        // An empty foot would leave a gap under the lines, so it shows only when something has
        // been laid out in it.
        foot->setVisible(foot->layout() && foot->layout()->count() > 0);
    }
    // At the lines' top right corner: the button that gives them the whole
    // dialog, and left of it the side-box button of the lines in front.
    m_hideInputHost = new QFrame(m_pageInput);
    m_hideInputHost->setObjectName(QStringLiteral("PanActHideInput"));
    m_hideInputHost->setFixedSize(18, 18);
    auto* hideInput = new TToolButton(m_hideInputHost);
    hideInput->setObjectName(QStringLiteral("BnActHideInputPanICO"));
    hideInput->setToolButtonStyle(Qt::ToolButtonIconOnly);
    hideInput->setAutoRaise(true);
    hideInput->setAction(Action(QStringLiteral("ActHideInputPan")));
    hideInput->setGeometry(0, 0, 18, 18);
    m_hideInputHost->setVisible(Action(QStringLiteral("ActHideInputPan"))->isVisible());
    m_inputStyleHost = new QFrame(m_pageInput);
    m_inputStyleHost->setObjectName(QStringLiteral("VQ_2_DetailRightPanel"));
    m_inputStyleHost->setFixedSize(20, 20);
    m_inputStyleHost->hide();
    // The corner buttons lie over the pages without a layout. They are placed again when the pages
    // are resized and, through the connection below, when another page comes to the front.
    m_pageInput->installEventFilter(this);
    connect(m_pageInput, &QTabWidget::currentChanged, this, [this] { LayoutCornerButtons(); });
    // Tab leads from the head to the lines and on through both feet, in the order in which they
    // stand in the dialog.
    setTabOrder(panSingleTable(), m_pageInput);
    setTabOrder(m_pageInput, m_panSingleTable2);
    setTabOrder(m_panSingleTable2, m_panSingleTable3);
}

void TvqQueryInputForm::onAppend()
{
    if (InputStyle & 2) CopyAppend = false;
    Append();
    // The dialog opens only if Append really reached the append state. A refusal leaves the state
    // as it was and nothing is shown.
    if (!(InputStyle & 2) && FormState == FormStates::Append) m_inputTimer->start();
}

void TvqQueryInputForm::onEdit()
{
    // Continuous input belongs to new bills, so an edit in the dialog turns it off before it
    // starts.
    if (!(InputStyle & 2)) ContinueAppend = false;
    Edit();
    if (!(InputStyle & 2) && FormState == FormStates::Edit) m_inputTimer->start();
}

// Prepares the dialog for the present state and shows it. The order is: build it, let the heir's
// hook run for append or edit, set the state on the new controls, refresh the bill, then show it
// modally or floating. A dialog already on screen only gets the focus back.
void TvqQueryInputForm::InputTimerTimer()
{
    m_inputTimer->stop();
    createInputDialog();
    QCheckBox* box = m_dialog->ContinueBox;
    box->hide();
    if (FormState == FormStates::Append) BeforeShowAppendDialog();
    if (FormState == FormStates::Edit) {
        box->setChecked(false);
        box->hide();
        BeforeShowEditDialog();
    }
    if (FormState == FormStates::Append) {
        // The tick for continuous input is cleared when the dialog opens afresh, but kept while it
        // stays open from one new bill to the next.
        if (!m_dialog->isVisible()) box->setChecked(false);
        box->setVisible(ShowContinueBox);
    }
    // The state is set a second time on purpose: the dialog may have been created just above and
    // has not yet received its title or the enabling that goes with this state.
    SetFormState(FormState);
    if (m_dialog->isVisible()) {
        if (m_dialog->panTitle->isEnabled()) m_dialog->panTitle->setFocus();
        return;
    }
    if (FormState == FormStates::FromApprovalList) {
        // Opened from the approval list: only the approval work and the way out.
        m_dialog->WithholdSeparators({QStringLiteral("ToolButton8"), QStringLiteral("ToolButton9"), QStringLiteral("ToolButton1"),
                                      QStringLiteral("ToolButton2")});
        m_dialog->ToolButtonHint->hide();
        m_dialog->ToolButtonactViewCol->hide();
        m_dialog->panTitle->hide();
        // The exit action may be disabled or hidden in this state, and it is the button left for
        // leaving the dialog, so it is switched on here.
        TAction* close = Action(QStringLiteral("ActInputClose"));
        close->setEnabled(true);
        close->setVisible(true);
    }
    // Nothing to show outside input without a bill.
    if (!isEntering(FormState) && (!datasetMaster.Active() || datasetMaster.IsEmpty())) return;
    RefreshBeforeDialog();
    // Set before the dialog shows, because the modal call below returns only after the dialog has
    // closed, and setting it later would mark a closed dialog as pending.
    m_dialog->ClosePending = true;
    if (m_showingCurrent || ModalInputDialog) {
        m_dialog->ShowModal();
        return;
    }
    // A form that has been hidden in the meantime shows no floating dialog. The mark set above
    // stays, so its next show brings the dialog up.
    if (!isVisible() && !DialogOnly) return;
    m_dialog->show();
    m_dialog->raise();
}

void TvqQueryInputForm::RefreshBeforeDialog()
{
    // A visible dialog already has its bill. The refresh is meant for the moment just before it
    // opens.
    if (!m_dialog || m_dialog->isVisible()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back on each way out, also when loading the bill throws.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    if (!isEntering(FormState)) LoadCurrentBill();
    RefreshActionStates();
    // The bill shown gets the approval answers its approver may give now.
    if (!isEntering(FormState)) UpdateExamineActions();
}

void TvqQueryInputForm::ShowCurrentInDialog()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    // Remembers whether the dialog is new, because the navigator bar and the first position text
    // are set up only together with a new dialog.
    const bool madeNow = !m_dialog;
    createInputDialog();
    m_dialog->setWindowTitle(windowTitle());
    if (FormState != FormStates::FromApprovalList) {
        // Outside the approval list the dialog serves for viewing, so the tool bar and the title
        // bar are taken away.
        m_dialog->CoolBar->hide();
        m_dialog->panTitle->hide();
    } else {
        m_dialog->CoolBar->show();
        if (madeNow) {
            m_dialog->AddNavigatorBar();
            showPosition();
        }
        // The buttons are bound again at each call, as the approval steps belong to the current
        // bill.
        bindApprovalButtons();
    }
    // From here on the dialog runs modally, whatever ModalInputDialog says.
    m_showingCurrent = true;
    InputTimerTimer();
}

void TvqQueryInputForm::bindApprovalButtons()
{
    // Takes the action and the menu away and hides the button. Without an action it also no longer
    // counts in ToolButtonsWidth.
    auto drop = [](TToolButton* b) {
        b->setAction(nullptr);
        b->setMenu(nullptr);
        b->hide();
    };
    TvqQueryInputDialog& d = *m_dialog;
    if (ExamineFlowStarted()) {
        // The flow's steps of this bill, without the entries every bill has.
        UpdateApprovalDirectionActions();
        for (TToolButton* b : {d.ToolButtonEdit, d.ToolButtonDelete, d.ToolButtonPost, d.ToolButtonCancel}) drop(b);
        QMenu* steps = findChild<QMenu*>(QStringLiteral("VQ_2_pmDyOperate"));
        // The New button becomes a plain drop-down for the approval steps. With its action removed
        // it has to be given a text and enabled by hand.
        d.ToolButtonNew->setAction(nullptr);
        d.ToolButtonNew->setText(QStringLiteral("审批"));
        d.ToolButtonNew->setEnabled(true);
        d.ToolButtonNew->setMenu(steps);
        d.ToolButtonNew->setPopupMode(QToolButton::InstantPopup);
        d.ToolButtonNew->show();
        // The menu belongs to the form and is used again for each bill. Without this mark a
        // further handler would be added each time the dialog is prepared.
        if (steps && !m_stepsMenuChained) {
            m_stepsMenuChained = true;
            // Runs after the form's own handler, which decides the steps.
            connect(steps, &QMenu::aboutToShow, this, [this, steps] {
                // The same menu also serves the form outside the approval list, where its entries
                // must stay, so the handler leaves it alone there.
                if (FormState != FormStates::FromApprovalList) return;
                for (QAction* item : steps->actions())
                    if (auto* a = qobject_cast<TAction*>(item); a && a->Tag() == -1) a->setVisible(false);
            });
        }
    } else {
        // Here the edit, delete, post and cancel buttons run check, cancel check, audit and cancel
        // audit, and the print button shows the flow. The button names no longer tell what they
        // do, so go by this table.
        const struct {
            TToolButton* button;
            const char* action;
        } steps[] = {{d.ToolButtonEdit, "actDyCheck"},
                     {d.ToolButtonDelete, "actDyCancelCheck"},
                     {d.ToolButtonPost, "actDyAudit"},
                     {d.ToolButtonCancel, "actDyCancelAudit"},
                     {d.tbPrinter, "actDyFlowView"}};
        for (const auto& step : steps) step.button->setAction(Action(QString::fromLatin1(step.action)));
        // The print button has lost its print menu and becomes an ordinary button for the flow
        // view.
        d.tbPrinter->setMenu(nullptr);
        d.tbPrinter->setPopupMode(QToolButton::DelayedPopup);
        drop(d.ToolButtonNew);
    }
    for (TToolButton* b : {d.tbExamine, d.tbViewBackForm, d.ToolButtonMemo, d.ToolButtonactViewCol, d.ToolButtonHint}) drop(b);
}

void TvqQueryInputForm::showPosition()
{
    QLabel* label = m_dialog ? m_dialog->PositionLabel() : nullptr;
    // The label exists only after AddNavigatorBar, so in a dialog without that bar this does
    // nothing. Row 3 of 25 is shown as 3/25 followed by two blanks.
    if (!label || !datasetResult.Active()) return;
    label->setText(QStringLiteral("%1/%2  ").arg(datasetResult.RecNo()).arg(datasetResult.RecordCount()));
}

void TvqQueryInputForm::closeDialog()
{
    if (!m_dialog) return;
    // The confirmation is set before close, as the close query runs inside that call. The pending
    // mark is cleared at the end whatever the query left in it, so the form's next show does not
    // bring the dialog back.
    m_dialog->CloseConfirmed = true;
    m_dialog->close();
    m_dialog->ClosePending = false;
}

void TvqQueryInputForm::onPost()
{
    // While a query is being entered, the save action means running the query; no bill is touched.
    if (FormState == FormStates::QueryInput) {
        runTemplateQuery();
        return;
    }
    // A value still in an edit of the dialog is written first.
    if (m_dialog && m_dialog->isVisible()) m_dialog->panTitle->setFocus();
    // Post does not report its result here, so the states before and after are compared. A failed
    // save stays in append or edit, and so does continuous input, which goes on with the next new
    // bill; in both cases the dialog remains open.
    const uint8_t was = FormState;
    Post();
    const bool left = (was == FormStates::Append && FormState != FormStates::Append) ||
                      (was == FormStates::Edit && FormState != FormStates::Edit);
    if (!KeepDialogOpen && left && m_dialog && m_dialog->isVisible()) {
        closeDialog();
        // A form that only carries its dialog has nothing more to show and closes with it.
        if (DialogOnly) close();
    }
    m_refreshTimer->start();
}

void TvqQueryInputForm::onCancel()
{
    // Cancelling a query input brings back the state from before the query, so the list and the
    // current bill stay as they were.
    if (FormState == FormStates::QueryInput) {
        SetState(m_stateBeforeQuery);
        RefreshActionStates();
        if (m_templateDialog && m_templateDialog->isVisible()) m_templateDialog->setModalResult(mrCancel);
        return;
    }
    if (m_dialog && m_dialog->isVisible()) m_dialog->panTitle->setFocus();
    const uint8_t was = FormState;
    Cancel();
    // In contrast to onPost, a dialog that is hidden but still pending is dealt with as well;
    // otherwise it would come back with the form after its bill had been cancelled.
    if (KeepDialogOpen || !m_dialog || !(m_dialog->isVisible() || m_dialog->ClosePending)) return;
    // The dialog closes only when Cancel really left the state. If it was refused, the input stays
    // open.
    if (was == FormStates::Append && FormState != FormStates::Append) {
        closeDialog();
        if (DialogOnly) close();
    } else if (was == FormStates::Edit && FormState != FormStates::Edit) {
        closeDialog();
    }
}

// ------------------------------------------------------------------ querying

void TvqQueryInputForm::QueryExecute(TAction* action) { QueryExecute(static_cast<QAction*>(action)); }

// The entry point for the query button, the query list, the combo and the registered conditions.
// It works out the key of the query, checks a stored template, and then either runs the plain
// query or switches to query input and starts the timer.
void TvqQueryInputForm::QueryExecute(QAction* action)
{
    TAction* query = Action(QStringLiteral("actQuery"));
    // With a list of queries the operator picks one from the drop-down.
    if (action == query && m_queryList->EntryCount() > 1) return;
    // The key tells later steps what to run: 0 for the plain query button, the entry's own name
    // beginning with F_ for a registered condition, and otherwise the template number of the
    // entry. The number -1 stands for the general query and, like the first two, needs no template
    // check.
    const bool registered = registeredOf(action ? action->objectName() : QString()) != nullptr;
    CurrentQueryKey = action == query ? QStringLiteral("0") : registered ? action->objectName() : TQueryListMenu::KeyOf(action);
    if (action != query && !registered && TQueryListMenu::KeyOf(action) != u"-1") {
        ensureTemplateDialog();
        try {
            if (!m_templateDialog->CheckTemplate(CurrentQueryKey)) return;
        } catch (const std::exception& e) {
            // A template that cannot be read starts nothing.
            showQueryError(*this, e);
            return;
        }
    }
    // Kept before the state changes, because onCancel and a failed query return to it.
    m_stateBeforeQuery = FormState;
    if (InputStyle & 1) {
        QueryByDialog();
        return;
    }
    // The query state is set before the timer runs, so that the confirm and cancel actions already
    // act on the query.
    SetState(FormStates::QueryInput);
    m_queryTimer->start();
}

void TvqQueryInputForm::ensureTemplateDialog()
{
    // Made once; the captions, the list statement and the registered conditions are read at that
    // moment, and a condition registered later would not be part of the window.
    if (m_templateDialog) return;
    m_templateDialog = new TVQQueryTemplateDlg(this);
    m_templateDialog->setWindowFlags(Qt::Dialog);
    m_templateDialog->setDataModule(DataModule());
    // The window gets the statement and the table of the list, if the rule describes one, so that
    // its conditions can refer to the same fields.
    if (const TDatasetInfo* list = GetRule() ? GetRule()->GetDatasetInfo(DatasetKind::List) : nullptr) {
        m_templateDialog->ListSql = list->SelectSQL;
        m_templateDialog->ListTable = list->TableName;
    }
    m_templateDialog->ListDataSet = &datasetResult;
    m_templateDialog->KeyField = ResultKeyField();
    m_templateDialog->FormCaption = windowTitle();
    m_templateDialog->CanConfigure = Action(QStringLiteral("ActConfigure"))->isVisible();
    m_templateDialog->setWindowTitle(windowTitle() + QStringLiteral(" 查询"));
    m_templateDialog->SetObjectNo(ObjectNo > 0 ? QString::number(ObjectNo) : QStringLiteral("0"));
    m_templateDialog->SetPanel(m_panQuery);
    // The query panel was hidden when it was made and has to be shown in its new place.
    m_panQuery->show();
    // "设置为默认" just left of OK, for heirs that show it.
    QPushButton* defaults = CreateQueryDefaultButton(m_templateDialog->btnYes->parentWidget());
    defaults->setFixedSize(defaults->width(), m_templateDialog->btnYes->height());
    if (auto* row = qobject_cast<QBoxLayout*>(m_templateDialog->btnYes->parentWidget()->layout()))
        row->insertWidget(row->indexOf(m_templateDialog->btnYes), defaults);
    defaults->hide();
    // The heir's hook fills m_registered and must run before the loop below hands these conditions
    // to the window.
    RegisterQueryConditions();
    std::vector<TSpecQueryItem> special;
    for (const RegisteredCondition& r : m_registered) special.push_back({r.entry->objectName(), r.action, r.panel, r.directRun});
    m_templateDialog->Init(special);
    if (const QString kind = GetQueryTemplateKind(); !kind.isEmpty()) m_templateDialog->SetExtraCondition(kind);
    // The window is sized around the query panel: a panel of 300 by 200 gives 306, raised to 360,
    // by 320.
    m_templateDialog->resize(std::max(m_panQuery->sizeHint().width() + 6, 360), m_panQuery->sizeHint().height() + 120);
}

void TvqQueryInputForm::queryTimer()
{
    m_queryTimer->stop();
    ensureTemplateDialog();
    const QStringList direct = m_templateDialog->GetDirectRunList();
    m_templateDialog->SelectTemplate(CurrentQueryKey);
    // A query set to run directly skips the window. For the others the window opens, unless it is
    // open already.
    if (direct.contains(CurrentQueryKey)) {
        runTemplateQuery();
    } else if (!m_templateDialog->isVisible()) {
        // A caller may replace the modal run with its own function, which gets the window and
        // returns the answer.
        const int answer = runQueryTemplateDialog ? runQueryTemplateDialog(*m_templateDialog) : m_templateDialog->ShowModal();
        // RunQuery may already have finished while the window was open; it then changes the state
        // and closes the window with mrCancel. That answer is no cancellation, and this test keeps
        // it from being treated as one.
        if (FormState == FormStates::QueryInput) {
            if (answer == mrOk) runTemplateQuery();
            else onCancel();
        }
    }
    // The operator may have changed tabs in the window, so the current template is read back and
    // then marked in the rebuilt list.
    CurrentTemplateKey = m_templateDialog->CurrentTemplateNo;
    BuildQueryListMenu();
}

// Adds an entry to the query list that leads to the heir's own action and panel. An action named
// actFind gets an entry named F_actFind, and this prefix is what registeredOf goes by. The panel
// is parked hidden on the form until the query window takes it.
void TvqQueryInputForm::RegisterQueryCondition(TAction* action, QWidget* panel, bool directRun)
{
    auto* entry = new QAction(action->text(), this);
    entry->setObjectName(QStringLiteral("F_") + action->objectName());
    entry->setProperty("templateNo", QStringLiteral("-1"));
    connect(entry, &QAction::triggered, this, [this, entry] { QueryExecute(entry); });
    panel->setParent(this);
    panel->hide();
    m_registered.push_back({entry, action, panel, directRun});
}

const TvqQueryInputForm::RegisteredCondition* TvqQueryInputForm::registeredOf(const QString& key) const
{
    if (!key.startsWith(QStringLiteral("F_"))) return nullptr;
    // The result points into m_registered, so it should be used at once and not kept across a
    // further registration.
    for (const RegisteredCondition& r : m_registered)
        if (r.entry->objectName() == key) return &r;
    return nullptr;
}

void TvqQueryInputForm::RunRegisteredCondition(const QString& key)
{
    const RegisteredCondition* entry = registeredOf(key);
    if (!entry) return;
    try {
        // The heir's action lists the bills itself from its panel.
        {
            // While the action fills the list the scroll handlers stay quiet; the bill is loaded
            // once, after the cursor has gone to the first row.
            auto quiet = datasetResult.AfterScroll.suspend();
            // An action that did not run changes nothing: the list, the state and the window
            // remain as they are.
            if (!entry->action->Execute()) return;
            if (datasetResult.Active()) datasetResult.First();
            LoadCurrentBill();
        }
        SetState(datasetResult.Active() && !datasetResult.IsEmpty() ? FormStates::Browse : FormStates::NoBill);
        RefreshActionStates();
        // The window closes itself once its query has run. mrCancel keeps queryTimer from running
        // the query a second time.
        if (m_templateDialog && m_templateDialog->isVisible()) m_templateDialog->setModalResult(mrCancel);
        m_refreshTimer->start();
    } catch (const std::exception& e) {
        showQueryError(*this, e);
    }
}

// Runs what the query window now shows: a registered condition through its own action, anything
// else through RunQuery. On each way out the query state must not remain, or the save and cancel
// actions would go on acting on the query.
void TvqQueryInputForm::runTemplateQuery()
{
    syncQueryCombo();
    // A tab of a registered query runs that query.
    if (m_templateDialog && registeredOf(m_templateDialog->CurrentTemplateNo)) {
        RunRegisteredCondition(m_templateDialog->CurrentTemplateNo);
        if (FormState == FormStates::QueryInput) SetState(m_stateBeforeQuery);
        return;
    }
    TSqlCondition condition;
    try {
        // The window's own condition comes first. If it is empty, the form's query panel supplies
        // one, joined with the form's fixed condition.
        condition = m_templateDialog ? m_templateDialog->BuildCondition() : TSqlCondition();
        if (condition.isEmpty()) condition = withFixedCondition(GetStartCondition());
    } catch (const std::exception& e) {
        // A condition the panel refuses (a range that ends before it starts) is shown as it says; the former list stays.
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        if (FormState == FormStates::QueryInput) SetState(m_stateBeforeQuery);
        return;
    }
    // RunQuery catches its own errors. After a success it has set the browse state or the state
    // without a bill, so finding the query state still there means that it failed.
    RunQuery(condition, false, true);
    // A failed query ends the query input as well: the former list stays.
    if (FormState == FormStates::QueryInput) SetState(m_stateBeforeQuery);
}

// The brackets keep an OR in either part from reaching the other. A start of a = 1 or b = 2 with a
// fixed part of c = 3 becomes (a = 1 or b = 2) and (c = 3).
TSqlCondition TvqQueryInputForm::withFixedCondition(const TSqlCondition& start) const
{
    // An empty query panel finds nothing.
    if (start.isEmpty()) return TSqlCondition().sql(QStringLiteral("1 = 2"));
    // The form's fixed condition (its own bill kind of a shared table) holds
    // for its own panel as it does for the window's conditions.
    const QString fixed = GetQueryTemplateKind();
    if (fixed.trimmed().isEmpty()) return start;
    TSqlCondition joined(QStringLiteral("QryS"));
    joined.sql(QStringLiteral("("));
    // A condition with parameters is joined together with their values; one without them is added
    // as plain text.
    if (start.Params().empty()) joined.sql(start.Text());
    else joined.statement(start.Text(), start.Params());
    return joined.sql(QStringLiteral(") and (") + fixed + QStringLiteral(")"));
}

// The common way of filling the list. After the query it sorts, goes to the first row and loads
// that bill with the scroll events off, then sets the state and the actions, closes the query
// window and leaves the details to the refresh timer. An error is shown to the operator and not
// passed on to the caller.
void TvqQueryInputForm::RunQuery(const TSqlCondition& condition, bool addToLast, bool withRights)
{
    TRule* rule = GetRule();
    if (!rule || !DataModule()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The box is optional so that it can be taken away early, before an error message appears. A
    // second reset on an empty one does nothing.
    std::optional<WaitBoxScope> wait;
    try {
        // The heir's hook runs inside the try, so an exception from it ends in the same message as
        // a failed query.
        DoAtBeforeQueryPost();
        wait.emplace(GetPhrase(7044));
        datasetResult.SetConnection(&DataModule()->DBConn);
        {
            // Without this, moving to the first row would run the scroll handlers in addition to
            // the explicit load below.
            auto quiet = datasetResult.AfterScroll.suspend();
            rule->Query(condition, addToLast, withRights);
            SortListByDefault();
            datasetResult.First();
            LoadCurrentBill();
        }
        SetState(datasetResult.IsEmpty() ? FormStates::NoBill : FormStates::Browse);
        RefreshActionStates();
        // With mrCancel the modal call ends without asking for another run, because the query is
        // already done.
        if (m_templateDialog && m_templateDialog->isVisible()) m_templateDialog->setModalResult(mrCancel);
        m_refreshTimer->start();
    } catch (const std::exception& e) {
        wait.reset();
        showQueryError(*this, e);
    }
    wait.reset();
    QApplication::restoreOverrideCursor();
    refreshDetailFooter();
}

void TvqQueryInputForm::QueryWithRights()
{
    TRule* rule = GetRule();
    if (!rule || !DataModule()) return;
    // The wait cursor and box are used only when the form has already left the state without a
    // bill; the first fill goes without them.
    const bool wait = FormState != FormStates::NoBill;
    if (wait) QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<WaitBoxScope> box;
    if (wait) box.emplace(GetPhrase(7044));
    try {
        datasetResult.SetConnection(&DataModule()->DBConn);
        {
            auto quiet = datasetResult.AfterScroll.suspend();
            // The operator's rights are part of the text here, so the rule is told not to add them
            // again. Both parts go in through one call of arg, which leaves a percent sign
            // followed by a digit inside the first part alone.
            rule->Query(QStringLiteral(" %1 AND %2 ").arg(GetDefaultQueryCondition(), GetRightsCondition()), false, false);
            datasetResult.First();
            LoadCurrentBill();
        }
        PreviousState = FormStates::Browse;
        SetState(FormStates::Browse);
        RefreshActionStates();
        m_refreshTimer->start();
    } catch (const std::exception& e) {
        box.reset();
        showQueryError(*this, e);
    }
    box.reset();
    if (wait) QApplication::restoreOverrideCursor();
}

// Heirs override this to supply their own window; MyBillWindow makes it once and keeps it.
TVQMyBillQueryFrm* TvqQueryInputForm::CreateMyBillQuery(QWidget* parent) { return new TVQMyBillQueryFrm(parent); }

TVQMyBillQueryFrm* TvqQueryInputForm::MyBillWindow()
{
    if (!m_myBillWindow) {
        m_myBillWindow = CreateMyBillQuery(this);
        m_myBillWindow->setWindowFlags(Qt::Dialog);
    }
    TvqDM* dm = DataModule();
    // The groups can be read only with a connection and a rule. Until both are there the window is
    // returned without being set up, and the next call tries again.
    if (!m_myBillWindow->IsSetUp() && dm && GetRule()) {
        // The registered groups of the kind; the approval groups with its flow.
        LoadApplyRegList(GetRule()->BlKindNo(), &dm->DBConn, m_myBillGroups);
        const DateTime today = BusinessClock::today();
        // The period offered runs from the start of the day one month earlier up to today, by the
        // business clock.
        m_myBillWindow->Setup(m_myBillGroups, ExamineFlowStarted(), GetRelativeDate(rdMonthEarlier, rtStartOfDay, today), today);
    }
    return m_myBillWindow;
}

void TvqQueryInputForm::MyBillQuery()
{
    try {
        TVQMyBillQueryFrm* window = MyBillWindow();
        // The hook runs after the window has been made and before it is shown, so an heir can
        // still adjust it.
        AfterMyBillQuery();
        const int answer = runMyBillWindow ? runMyBillWindow(*window) : window->ShowModal();
        if (answer == mrOk) RunMyBillQuery();
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

void TvqQueryInputForm::RunMyBillQuery()
{
    TvqDM* dm = DataModule();
    TRule* rule = GetRule();
    if (!dm || !rule) return;
    // The rule's period, operator and own parts; the operator's data rights hold here as in every query.
    RunQuery(rule->GetPeriodCondition(rule->BlKindNo(), GetBlNoFieldName(), Variant(dm->LoginInfo.HandlerNo),
                                      MyBillWindow()->GetQueryKey(), m_myBillGroups),
             false, true);
}

void TvqQueryInputForm::BuildQueryListMenu()
{
    // The list is rebuilt from nothing, in this order: the operator's templates, the registered
    // conditions, the pool query and the general query. A failed read leaves out its own entries,
    // and the rest is still built.
    m_queryList->Clear();
    TvqDM* dm = DataModule();
    int templates = 0;
    if (dm && ObjectNo > 0) {
        try {
            templates = m_queryList->AddOperatorTemplates(dm->DBConn, ObjectNo, dm->LoginInfo.HandlerNo);
        } catch (const std::exception&) {
            // Without templates the list goes on with the form's own queries.
        }
    }
    for (const RegisteredCondition& r : m_registered) m_queryList->AddAction(r.entry);
    if (dm && ObjectNo > 0) {
        try {
            if (GetRule() && bills::TBillPool::IsPoolKind(GetRule()->BlKindNo()))
                m_queryList->AddAction(m_poolEntry);
            if (TQueryListMenu::HasRegisteredConditions(dm->DBConn, ObjectNo))
                m_queryList->AddEntry(QStringLiteral("通用查询"), QStringLiteral("-1"));
        } catch (const std::exception&) {
            // Without templates the query button opens the window itself.
        }
    }
    // The captions line up on the widest; the current template is marked.
    m_queryList->MarkCurrent(CurrentTemplateKey, font());
    m_queryBoxPanel->setVisible(templates > 0);
    FillQueryComboBox();
    m_queryList->AttachTo(*ToolBar(), Action(QStringLiteral("actQuery")), 2, OperateBar()->FindActionButton(QStringLiteral("actQuery")));
}

void TvqQueryInputForm::FillQueryComboBox()
{
    // The query chosen stays shown when the list is built again.
    const QString shown = m_queryCombo->currentData().toString();
    m_queryList->FillCombo(*m_queryCombo);
    // The choice made before is looked up again by its caption. If that query is gone, findData
    // gives -1 and the combo shows its placeholder.
    if (!shown.isEmpty()) {
        // Restoring the choice must not start the query again, hence the blocked signals.
        const QSignalBlocker quiet(m_queryCombo);
        m_queryCombo->setCurrentIndex(m_queryCombo->findData(shown));
    }
    m_queryCombo->hide();
    m_queryBoxPanel->adjustSize();
}

void TvqQueryInputForm::queryComboChanged(int index)
{
    if (index < 0) {
        // "查询直通车" again: the general query, when the object has one.
        if (QAction* general = m_queryList->ItemOfCaption(QStringLiteral("通用查询"))) QueryExecute(general);
        return;
    }
    // The combo's data holds the caption of the list entry, and the entry is found by it. A
    // caption that is no longer in the list starts nothing.
    if (QAction* entry = m_queryList->ItemOfCaption(m_queryCombo->itemData(index).toString())) QueryExecute(entry);
}

void TvqQueryInputForm::syncQueryCombo()
{
    if (!m_templateDialog) return;
    // The tab shown in the query window decides what the combo displays. Its signals are blocked
    // below, since a changed index would otherwise start another query.
    const int tab = m_templateDialog->TabControlGroup->currentIndex();
    if (tab < 0) return;
    const QString caption = m_templateDialog->TabControlGroup->tabText(tab);
    const QSignalBlocker quiet(m_queryCombo);
    m_queryCombo->setCurrentIndex(caption == u"通用查询" ? -1 : m_queryCombo->findData(caption));
}

void TvqQueryInputForm::CustomQuery()
{
    TAction* custom = Action(QStringLiteral("VQ_2_ActCustiom"));
    // The custom query is offered by showing its configured action, so an invisible action counts
    // as not allowed and the operator gets a message.
    if (!custom || !custom->isVisible()) {
        MessageBox(this, GetPhrase(1152), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    ensureTemplateDialog();
    m_templateDialog->ActCondNew->trigger();
    // The window may have added a new query, so the list is read again.
    BuildQueryListMenu();
}

void TvqQueryInputForm::SetOperateBarMenus(TDataSet& handleData)
{
    TvqInputForm::SetOperateBarMenus(handleData);
    // The bar's query button offers the query list as the form's own does.
    m_queryList->AttachTo(OperateBar()->FindActionButton(QStringLiteral("actQuery")), 2);
}

void TvqQueryInputForm::SetPope()
{
    TvqInputForm::SetPope();
    if (TAction* mine = Action(QStringLiteral("ActMyBillQuery"))) {
        // Offered with the query to a kind that registers my-bill groups or runs an approval flow.
        bool offered = false;
        // The check needs the query action to be visible and both the connection and the rule to
        // exist. If reading the registration fails, the action is simply not offered.
        if (Action(QStringLiteral("actQuery"))->isVisible() && DataModule() && GetRule()) try {
                offered = HasApplyRegistration(&DataModule()->DBConn, GetRule()->BlKindNo()) || ExamineFlowStarted();
            } catch (const std::exception&) {
                offered = false;
            }
        mine->setVisible(offered);
    }
    // The menu is built after the rights are set, because attaching it deals with the query action
    // and its button.
    BuildQueryListMenu();
}

// ------------------------------------------------------------------ ticks and footers

QStringList TvqQueryInputForm::sumFieldsOf(TDataSet& ds, const QString& noSum, const QString& countField) const
{
    // Names are compared in upper case and split at commas without trimming, so the exclusion list
    // has to be written without blanks: Price,Rate gives PRICE and RATE.
    const QStringList skip = noSum.toUpper().split(u',', Qt::SkipEmptyParts);
    QStringList names;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const TField& f = ds.Fields(i);
        const QString upper = f.FieldName().toUpper();
        if (!f.Visible() || !IsSummableField(f)) continue;
        // Row numbers, ids, the bill key and the counted field may well be numeric, but their sum
        // means nothing, so they are left out along with the excluded names.
        if (upper == u"ROWNO" || upper == u"ID" || upper == ResultKeyField().toUpper() || upper == countField.toUpper() ||
            skip.contains(upper))
            continue;
        names << f.FieldName();
    }
    return names;
}

void TvqQueryInputForm::initFooters()
{
    if (m_footersReady || !datasetResult.Active()) return;
    // An empty first read may not type computed columns yet (SQLite types them by their
    // values): the footer waits for a read that shows what it sums.
    const QStringList sums = sumFieldsOf(datasetResult, GetNoSumFieldNames(), GetFooterCountField());
    // Leaving before the mark is set lets the next open try again. Once the footer is ready, later
    // opens skip this method.
    if (sums.isEmpty()) return;
    m_footersReady = true;
    m_marks->InitFooter(sums, GetFooterCountField());
}

void TvqQueryInputForm::resultOpened()
{
    // The limit may have been changed since the last open, so it is handed over before the helper
    // attaches to the new rows.
    m_marks->CheckAllLimit = CheckAllLimit;
    m_marks->Attach();
    ShowMemoHint();
    initFooters();
    // A new list starts unfiltered; setChecked does not send clicked, so no filter pass is started
    // here.
    m_filterTicked->setChecked(false);
    m_marks->RefreshFooter(true);
    updateRefreshDetail();
    // The grid takes its columns for the new rows after this step: the footer follows then.
    QTimer::singleShot(0, this, [this] { m_marks->RefreshFooter(); });
}

// Runs after each change of the ticks. With no tick left the details return to the current bill;
// with the merge box on they follow the new choice; otherwise they stay, and the refresh action is
// offered instead.
void TvqQueryInputForm::ticksChanged()
{
    m_marks->RefreshFooter();
    if (m_marks->Ticked() == 0) loadDetails(false);
    else if (m_addUpBox->isChecked()) loadDetails(true);
    if (m_filterTicked->isChecked()) {
        // Filtering by ticks with nothing ticked would empty the list, so the box is cleared
        // first. The handler is called by hand, as setChecked does not send clicked.
        if (m_marks->Ticked() == 0) m_filterTicked->setChecked(false);
        FilterRecordsBoxClick();
    }
    refreshDetailFooter();
    updateRefreshDetail();
}

void TvqQueryInputForm::updateRefreshDetail()
{
    // "合计细表" is offered while the ticks differ from those whose details show.
    auto sorted = [](QStringList keys) {
        // Order and case do not count in the comparison: b2, A1 and A1, B2 are the same choice and
        // leave the action disabled.
        for (QString& k : keys) k = k.toUpper();
        keys.sort();
        return keys;
    };
    if (TAction* refresh = Action(QStringLiteral("ActRefreshDetail")))
        refresh->setEnabled(m_marks->Ticked() > 0 && sorted(m_marks->Keys()) != sorted(m_chosenAtRefresh));
}

void TvqQueryInputForm::loadDetails(bool merged)
{
    TRule* rule = GetRule();
    if (!rule || !DataModule()) return;
    // Unmerged, the details follow the current bill: the key list is detached meanwhile.
    std::function<QString()> keys = rule->SelectedKeysEvent;
    // With the callback empty the rule finds no key list and reads the details of the current
    // bill. Restore puts the callback back on leaving, so a later merged load works again.
    if (!merged) rule->SelectedKeysEvent = nullptr;
    struct Restore {
        TRule* rule;
        std::function<QString()> keys;
        ~Restore() { rule->SelectedKeysEvent = keys; }
    } restore{rule, keys};
    try {
        rule->QueryResultDetail();
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

QString TvqQueryInputForm::GetSelectedKeyList()
{
    const TField* current = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FindField(ResultKeyField()) : nullptr;
    // Records which bills the details will show, by default the current one. updateRefreshDetail
    // compares the ticks with this record.
    m_chosenAtRefresh = current ? QStringList{current->AsString()} : QStringList();
    if (m_marks->Ticked() == 0) return {};
    // The record and the returned list are cut at the same limit: with 130 ticks and a limit of
    // 100, both hold the first 100. Without a limit, the length -1 makes mid return all keys.
    m_chosenAtRefresh = m_marks->Keys().mid(0, CheckAllLimit > 0 ? CheckAllLimit : -1);
    return m_marks->KeyList(true, CheckAllLimit > 0 ? CheckAllLimit : 0);
}

void TvqQueryInputForm::RefreshDetail()
{
    const int ticked = m_marks->Ticked();
    // Above the limit the operator is asked first, with No as the default answer. A No leaves the
    // details as they are, and a Yes loads only the first ones up to the limit, since
    // GetSelectedKeyList cuts the list.
    if (CheckAllLimit > 0 && ticked > CheckAllLimit) {
        const QString question =
            QStringLiteral("当前勾选的记录大于%1条，是否只刷新前%1条勾选记录的细表数据？").arg(CheckAllLimit);
        if (MessageBox(this, question, QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
            loadDetails(true);
    } else {
        loadDetails(true);
    }
    refreshDetailFooter();
    if (TAction* refresh = Action(QStringLiteral("ActRefreshDetail"))) refresh->setEnabled(false);
}

void TvqQueryInputForm::AddUpDetailBoxClick()
{
    // Switching the merge on goes through RefreshDetail and thus through its question about the
    // limit. Switching it off loads the current bill's details directly.
    if (m_addUpBox->isChecked()) RefreshDetail();
    else {
        loadDetails(false);
        refreshDetailFooter();
    }
    if (TAction* addUp = Action(QStringLiteral("VQ_2_ActAddup")))
        addUp->setToolTip(m_addUpBox->isChecked() ? QStringLiteral("将勾选的主表记录所对应明细记录取消合并显示")
                                                  : QStringLiteral("将勾选的主表记录所对应明细记录进行合并显示"));
    // The button shows pressed while the details are merged.
    m_addUpButton->setDown(m_addUpBox->isChecked());
    showAddUpPicture();
}

void TvqQueryInputForm::showAddUpPicture()
{
    // The picture hangs on the action, so the button bound to it changes as well.
    if (TAction* addUp = Action(QStringLiteral("VQ_2_ActAddup")))
        m_images.ApplyTo(*addUp, m_addUpBox->isChecked() ? TQueryInputImages::MergeOn : TQueryInputImages::MergeOff);
}

// ------------------------------------------------------------------ the quick-filter bar

void TvqQueryInputForm::SetFilterPanelAndGrid()
{
    // Points the base's filter work at this form's bar and list.
    FilterPanel = m_panQueryClient;
    FilterGrid = ResultGrid();
}

int TvqQueryInputForm::filterBarHeight() const
{
    // The bar keeps a fixed height: 1 while it has no fields.
    const int fixed = m_panQueryClient->maximumHeight();
    // A fixed height shows as a finite maximum, which is valid even while the bar is hidden or not
    // yet laid out. Without one the actual height is used.
    return fixed < QWIDGETSIZE_MAX ? fixed : m_panQueryClient->height();
}

void TvqQueryInputForm::updateNavigationAction()
{
    // The action to hide the bar makes sense only when the bar has fields. A height above 4 here
    // and of at least 5 in FilterBarSet are the same test for whole pixels.
    Action(QStringLiteral("ActiHideNavigationPan"))->setVisible(filterBarHeight() > 4);
    LayoutCornerButtons();
}

void TvqQueryInputForm::HideNavigationPane()
{
    TAction* action = Action(QStringLiteral("ActiHideNavigationPan"));
    // Works as a switch and goes by the bar's own hidden flag. The action always names the step
    // that the next click will do.
    if (!m_panQueryClient->isHidden()) {
        m_panQueryClient->hide();
        action->setToolTip(QStringLiteral("显示过滤条件"));
        action->setText(QStringLiteral("显示条件"));
    } else {
        m_panQueryClient->show();
        action->setToolTip(PhraseOr(1093, QStringLiteral("隐藏过滤条件")));
        action->setText(PhraseOr(1094, QStringLiteral("隐藏条件")));
    }
    LayoutCornerButtons();
}

void TvqQueryInputForm::FilterBarSet()
{
    // A bar with fields is shown or hidden; an empty one asks for its fields first.
    if (filterBarHeight() >= 5) {
        HideNavigationPane();
        return;
    }
    FilterSet();
    // A bar that was hidden while it had no fields is opened once fields have been chosen; if the
    // choice was given up, it stays hidden.
    if (m_panQueryClient->isHidden() && filterBarHeight() >= 5) HideNavigationPane();
    updateNavigationAction();
}

void TvqQueryInputForm::SetFilterFields()
{
    FilterSet();
    updateNavigationAction();
}

void TvqQueryInputForm::FilterChanged()
{
    // The ticks and footers are brought in line with the new filter before the bar's action and
    // buttons are placed.
    RefreshFilterState();
    updateNavigationAction();
}

void TvqQueryInputForm::RefreshFilterState()
{
    // The base applies the filter first, because DropHidden below has to know which rows still
    // show.
    TvqInputForm::RefreshFilterState();
    if (FormState == FormStates::QueryInput) {
        // A new query is under way: no tick carries over.
        if (m_marks->AllChecked() || m_marks->Ticked() > 0) m_marks->ClearTicks();
        m_filterTicked->setChecked(false);
    } else {
        // Ticks of rows the bar no longer shows are dropped (OnChanged follows).
        m_marks->DropHidden();
    }
    m_marks->RefreshFooter();
}

void TvqQueryInputForm::FilterRecord(TDataSet& ds, bool& accept)
{
    // "只看勾选单据": only the ticked rows pass.
    if (accept && m_filterTicked->isChecked())
        if (const TField* key = ds.FindField(ResultKeyField())) accept = m_marks->IsTicked(key->AsString());
}

// Switches between all rows and the ticked ones. Without rows or without ticks the box jumps back
// after a message, and the rest of the method then runs with the filter off.
void TvqQueryInputForm::FilterRecordsBoxClick()
{
    if (m_filterTicked->isChecked()) {
        if (!datasetResult.Active() || datasetResult.IsEmpty()) {
            MessageBox(this, PhraseOr(1158, QStringLiteral("当前没有单据记录！")), PhraseOr(7008, QStringLiteral("提示")),
                       MB_OK | MB_ICONINFORMATION);
            m_filterTicked->setChecked(false);
        } else if (m_marks->Ticked() == 0) {
            MessageBox(this, PhraseOr(1159, QStringLiteral("请先勾选单据记录！")), PhraseOr(7008, QStringLiteral("提示")),
                       MB_OK | MB_ICONINFORMATION);
            m_filterTicked->setChecked(false);
        }
    }
    if (!datasetResult.Active()) return;
    // Only the ticked rows pass while the box is ticked (FilterRecord, asked before the bar's own rule).
    if (!FilterBar() && !m_filterHooked) {
        // The hook is added once, and only if there is no filter bar that already asks
        // FilterRecord. Adding it at each click would test each row several times.
        datasetResult.OnFilterRecord.add([this](TDataSet& ds, bool& accept) { FilterRecord(ds, accept); });
        m_filterHooked = true;
    }
    // Switching off and on again makes the set test its rows anew; when the filter is already on,
    // setting it to true alone need not do so after the ticks have changed.
    datasetResult.SetFiltered(false);
    // The filter stays on for the bar's own conditions even when the tick box is cleared.
    datasetResult.SetFiltered(m_filterTicked->isChecked() || FilterBar());
    m_marks->RefreshFooter(!m_filterTicked->isChecked());
}

void TvqQueryInputForm::refreshDetailFooter()
{
    if (!dataSetResultDetail.Active()) return;
    // The detail footer is set up at the first refresh with an open set, since the fields to sum
    // are known only then. Later calls just renew the values.
    if (!m_detailMarks->HasFooter())
        m_detailMarks->InitFooter(sumFieldsOf(dataSetResultDetail, GetDetailNoSumFieldNames(), QStringLiteral("RowNo")),
                                  dataSetResultDetail.FindField(QStringLiteral("RowNo")) ? QStringLiteral("RowNo") : QString());
    m_detailMarks->RefreshFooter(true);
}

// The delayed work after a scroll, a query or a save. It loads the details, tells the tab forms
// the current bill, shows or hides their tabs, renews the footer and finally decides whether the
// bill itself has to be loaded.
void TvqQueryInputForm::refreshTimer()
{
    m_refreshTimer->stop();
    showPosition();
    // Merged details are read only while the merge box is on and something is ticked; in the other
    // cases they belong to the current row.
    loadDetails(m_addUpBox->isChecked() && m_marks->Ticked() > 0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    try {
        // The detail pages follow the current bill.
        const TField* no = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FindField(GetBlNoFieldName()) : nullptr;
        // The tab forms get an empty number when the list has no row, so each call still reaches
        // them.
        for (TVQDetailForm* tab : m_detailPages) tab->ShowBillDetail(no ? no->AsString() : QString());
        DoRefreshTimer();
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
    // This runs after the tab forms have loaded, because a tab shows only if its form has found
    // rows.
    RefreshDetailPages();
    refreshDetailFooter();
    if (isEntering(FormState) || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    // The bill in the dialog follows the current row.
    const TField* shown = datasetMaster.Active() && !datasetMaster.IsEmpty() ? datasetMaster.FindField(GetBlNoFieldName()) : nullptr;
    const TField* current = datasetResult.FindField(GetBlNoFieldName());
    // The bill is loaded only if the form shows another one and someone needs it: the dialog is
    // open, or no bill has been loaded yet. Otherwise the load is left to the moment when the
    // dialog, the flow or the print asks for it.
    if (current && (!shown || shown->AsString() != current->AsString()) &&
        ((m_dialog && m_dialog->isVisible()) || !datasetMaster.Active() || datasetMaster.IsEmpty()))
        LoadCurrentBill();
    if (m_dialog && m_dialog->isVisible()) RefreshActionStates();
}

// ------------------------------------------------------------------ detail pages

void TvqQueryInputForm::CreateDetailPage(TVQDetailForm* tab, const QString& caption, const QString& pageCode, int rightsMode)
{
    // The sheet becomes the parent of the tab form's view, and the other methods find the page of
    // a tab form through parentWidget.
    auto* sheet = new QWidget(m_pageDetail);
    // The name is built from the page code, and VisiblePages records pages by this name, so two
    // pages need different codes.
    sheet->setObjectName(QStringLiteral("TabSheet") + pageCode);
    m_pageDetail->addTab(sheet, caption);
    m_pageDetail->tabBar()->setVisible(m_pageDetail->count() > 1);
    tab->setWindowTitle(caption);
    tab->InitDetail(DataModule(), GetRule() ? GetRule()->BlKindNo() : Descriptor().BillKind, pageCode, rightsMode, sheet);
    tab->OnSaved = [this, sheet](TVQDetailForm&) {
        // The bill's row shows what the tab changed.
        const uint8_t mode = OperationMode;
        OperationMode = SaveModes::Modify;
        struct Restore {
            uint8_t& mode;
            uint8_t was;
            ~Restore() { mode = was; }
        } restore{OperationMode, mode};
        Refresh();
        // The refresh may bring another page to the front, so the page the operator worked on is
        // chosen again.
        m_pageDetail->setCurrentWidget(sheet);
    };
    m_detailPages << tab;
}

bool TvqQueryInputForm::takesPart(const QWidget* sheet) const
{
    // Before the first show every page does; afterwards those whose tab showed then.
    return !m_pagesRecorded || VisiblePages.contains(sheet->objectName());
}

void TvqQueryInputForm::RefreshDetailPages()
{
    for (TVQDetailForm* tab : m_detailPages) {
        if (!takesPart(tab->parentWidget())) continue;
        const int at = m_pageDetail->indexOf(tab->parentWidget());
        // A page that takes part shows its tab only while its form has rows for the current bill.
        if (at >= 0) m_pageDetail->setTabVisible(at, tab->datasetResult.Active() && !tab->datasetResult.IsEmpty());
    }
    LoadDetailPages();
}

void TvqQueryInputForm::LoadDetailPages()
{
    // Rebuilds the row of operation buttons from nothing, as it depends on the page in front and
    // on which tabs are hidden. Without tab forms there is nothing to rebuild.
    if (m_detailPages.isEmpty()) return;
    QLayout* row = m_detailButtons->layout();
    // A button may be running its operation right now: the old ones go once it returned.
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            // The old widget lives on until the event loop deletes it. Clearing its name keeps a
            // search by name from finding it in place of the new button.
            old->setObjectName(QString());
            old->deleteLater();
        }
        // takeAt hands over the layout item, which must be deleted here; that does not delete the
        // widget it held.
        delete item;
    }
    auto separator = [this, row] {
        auto* line = new QFrame(m_detailButtons);
        line->setFrameShape(QFrame::VLine);
        line->setObjectName(QStringLiteral("VQ_2_DetailBtnPan"));
        row->addWidget(line);
    };
    // Counts the buttons and also numbers their names. The first button gets a separator in front
    // and each one gets one behind, so two buttons stand between three lines.
    int made = 0;
    if (datasetResult.Active() && !datasetResult.IsEmpty()) {
        for (TVQDetailForm* tab : m_detailPages) {
            QWidget* sheet = tab->parentWidget();
            if (!takesPart(sheet)) continue;
            const int at = m_pageDetail->indexOf(sheet);
            const bool active = at == m_pageDetail->currentIndex();
            // The active page and the pages whose tab is hidden offer their operations here.
            if (at < 0 || (!active && m_pageDetail->isTabVisible(at))) continue;
            const QList<QAction*> actions = tab->GetMainTableActions();
            if (actions.isEmpty()) continue;
            if (made == 0) separator();
            auto* button = new QToolButton(m_detailButtons);
            button->setObjectName(QStringLiteral("VQ_2_DetailBtn") + QString::number(made));
            button->setAutoRaise(true);
            // A single operation becomes the button itself, with its text and state; a menu is
            // used only for several.
            if (actions.size() == 1) {
                button->setDefaultAction(actions.front());
            } else {
                // Several operations drop down under the page's caption, navy while the page is in front.
                button->setText(m_pageDetail->tabText(at));
                button->setMenu(tab->PopupEdit());
                button->setPopupMode(QToolButton::InstantPopup);
                QPalette colours = button->palette();
                colours.setColor(QPalette::ButtonText, active ? QColor(Qt::darkBlue) : palette().color(QPalette::WindowText));
                button->setPalette(colours);
            }
            row->addWidget(button);
            separator();
            ++made;
        }
    }
    m_detailButtons->setVisible(made > 0);
    PlaceOperateButton();
}

void TvqQueryInputForm::PlaceOperateButton()
{
    // The settings button follows the page in front.
    TVQDetailForm* front = nullptr;
    // The form on the page in front is found through its sheet. If the front page is the plain
    // detail grid, there is none, and the button loses its menu and is hidden.
    for (TVQDetailForm* tab : m_detailPages)
        if (tab->parentWidget() == m_pageDetail->currentWidget()) front = tab;
    QMenu* menu = front ? front->PopupEdit() : nullptr;
    const bool offered = menu && std::ranges::any_of(menu->actions(), [](const QAction* a) { return a->isVisible() && !a->isSeparator(); });
    m_operateButton->setMenu(menu);
    // Nothing to offer, or no detail pane to offer it for: no button.
    m_operateButton->setVisible(GetDetailPageOption() && offered && !m_panDetail->isHidden());
}

// ------------------------------------------------------------------ panes

void TvqQueryInputForm::HideDetailPane()
{
    // At most one of the two panes may be hidden. A hidden list is brought back first, and that
    // call does not return here a second time because the details are still showing then.
    if (m_pageMaster->isHidden()) HideMasterPane();
    auto* split = qobject_cast<QSplitter*>(m_panDetail->parentWidget());
    TAction* hideDetail = Action(QStringLiteral("ActHideDetailPan"));
    TAction* hideMaster = Action(QStringLiteral("actHideMastPan"));
    if (!m_panDetail->isHidden()) {
        // The sizes are read before hiding, since a hidden pane counts as 0 in the splitter and
        // the former division would be lost.
        if (split) m_paneSizes = split->sizes();
        m_panDetail->hide();
        const QString text = PhraseOr(1103, QStringLiteral("还原主表显示"));
        hideDetail->setText(text);
        hideDetail->setToolTip(text);
        // While the details are hidden the list is the only pane left, so the action that would
        // hide it is switched off.
        hideMaster->setEnabled(false);
    } else {
        m_panDetail->show();
        if (split && !m_paneSizes.isEmpty()) split->setSizes(m_paneSizes);
        const QString text = PhraseOr(1104, QStringLiteral("最大化主表"));
        hideDetail->setText(text);
        hideDetail->setToolTip(text);
        hideMaster->setEnabled(true);
    }
    LayoutCornerButtons();
    PlaceOperateButton();
}

void TvqQueryInputForm::HideMasterPane()
{
    // The counterpart of the test in HideDetailPane: hidden details are restored before the list
    // goes.
    if (m_panDetail->isHidden()) HideDetailPane();
    auto* split = qobject_cast<QSplitter*>(m_pageMaster->parentWidget());
    TAction* hideMaster = Action(QStringLiteral("actHideMastPan"));
    const bool hide = !m_pageMaster->isHidden();
    if (hide) {
        // Both panes share one memory for the sizes, which is enough because they are not hidden
        // at the same time.
        if (split) m_paneSizes = split->sizes();
        m_pageMaster->hide();
    } else {
        m_pageMaster->show();
        if (split && !m_paneSizes.isEmpty()) split->setSizes(m_paneSizes);
    }
    hideMaster->setText(hide ? QStringLiteral("显示主表") : QStringLiteral("隐藏主表"));
    hideMaster->setToolTip(hide ? QStringLiteral("显示主表列表") : QStringLiteral("隐藏主表列表"));
    Action(QStringLiteral("ActHideDetailPan"))->setEnabled(!hide);
    // The box filters the list by its ticks and has no use while the list is out of sight.
    m_filterTicked->setVisible(!hide);
    LayoutCornerButtons();
}

void TvqQueryInputForm::LayoutCornerButtons()
{
    // Places and paints the buttons that lie over the panes without a layout. Everything that
    // resizes, hides or restores a pane calls this, so it only sets states and may run as often as
    // needed.
    const bool offered = CanShowMaxButtons();
    const bool master = !m_pageMaster->isHidden(), detail = !m_panDetail->isHidden();
    m_bnMaxMast->setVisible(offered && master);
    // The same button maximizes and restores. Which of the two it does is read from whether the
    // other pane shows.
    m_bnMaxMast->setToolTip(detail ? QStringLiteral("最大化主表") : QStringLiteral("还原主表显示"));
    m_bnMaxDetail->setVisible(offered && detail);
    m_bnMaxDetail->setToolTip(master ? QStringLiteral("最大化明细列表") : QStringLiteral("还原明细列表显示"));
    // Their pictures: maximize, or restore while the other pane is hidden; greyed while their action is off.
    m_images.ApplyTo(*m_bnMaxMast, detail ? TQueryInputImages::Maximize : TQueryInputImages::Restore,
                     Action(QStringLiteral("actMaxMastPan"))->isEnabled());
    m_images.ApplyTo(*m_bnMaxDetail, master ? TQueryInputImages::Maximize : TQueryInputImages::Restore,
                     Action(QStringLiteral("ActMaxDetailPan"))->isEnabled());
    m_images.ApplyTo(*m_setFilterButton, TQueryInputImages::FilterSetting, Action(QStringLiteral("VQ_2_ActSetFilter"))->isEnabled());    m_bnMaxMast->move(m_pageMaster->width() - 20, 2);
    // The button is 18 pixels wide and starts 20 from the right edge: in a pane of 800 pixels it
    // covers 780 to 798.
    m_bnMaxDetail->move(m_panDetail->width() - 20, 1);
    // Raised so that the tab widget's pages, which may have been added later, do not cover them.
    m_bnMaxMast->raise();
    m_bnMaxDetail->raise();
    // The bar's field choice at its right end.
    m_setFilterButton->move(m_panQueryClient->width() - m_setFilterButton->width() - 3, 2);
    // On a bar without fields, only 1 pixel high, the button would have no room.
    m_setFilterButton->setVisible(filterBarHeight() > 4);
    m_setFilterButton->raise();
    placeStyleButtons();
    PlaceFieldNavi();
}

namespace {

// The grid a page shows at its left edge: the first visible one, nested or not, within 2 px of it.
TDBGrid* gridAtLeftOf(QWidget* page)
{
    if (!page) return nullptr;
    // isVisibleTo asks whether the grid would show once the page does, so it also works while the
    // page is not on screen. Positions are measured against the page, which covers grids nested in
    // further frames.
    for (TDBGrid* grid : page->findChildren<TDBGrid*>())
        if (grid->isVisibleTo(page) && grid->mapTo(page, QPoint(0, 0)).x() <= 2) return grid;
    return nullptr;
}

} // namespace

void TvqQueryInputForm::placeStyleButtons()
{
    // One row for each place: list, details and input lines. With 40 from the right edge and a
    // width of 20, the host in an 800 pixel pane covers 760 to 780 and ends where the maximize
    // button starts. The input lines use 41, which matches their own button at 779.
    const struct {
        TDBGrid* grid;
        QFrame* host;
        QWidget* pane;
        int top;
        int right;
    } places[] = {{ResultGrid(), m_masterStyleHost, m_pageMaster, 2, 40},
                  {gridAtLeftOf(m_pageDetail->currentWidget()), m_detailStyleHost, m_panDetail, 1, 40},
                  {m_inputStyleHost ? gridAtLeftOf(m_pageInput->currentWidget()) : nullptr, m_inputStyleHost, m_pageInput, 2, 41}};
    // Both hosts on the input pages are made with the dialog, so before that the third place is
    // skipped and this button is not moved.
    if (m_hideInputHost) {
        m_hideInputHost->move(m_pageInput->width() - 3 - m_hideInputHost->width(), 2);
        m_hideInputHost->raise();
    }
    for (const auto& place : places) {
        if (!place.host) continue;
        // A button no longer current goes back out of sight.
        for (QToolButton* former : place.host->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) former->hide();
        // A place gets a button only if these buttons are wanted and its grid has a registered
        // style. Otherwise the host is hidden, so it does not cover the tab bar.
        TGridStyle* style = CanShowStyleButtons() && place.grid ? GetGridStyleList().FindByGrid(place.grid) : nullptr;
        QToolButton* button = style ? style->ToggleButton() : nullptr;
        if (button) {
            // The button belongs to the grid's style and is only moved into the host. The new
            // parent hides it, so it is shown again.
            button->setParent(place.host);
            button->setGeometry(0, 0, 20, 20);
            button->show();
        }
        place.host->setVisible(button != nullptr);
        place.host->move(place.pane->width() - place.right, place.top);
        place.host->raise();
    }
}

void TvqQueryInputForm::createFieldNavi()
{
    TvqDM* dm = DataModule();
    // Built once, at the first show, and only with a data module, since the layout store and the
    // operator come from it.
    if (m_fieldNavi || !dm) return;
    // On top of the list's page: the page's own tab shows no row of its own here.
    m_fieldNavi = new TFieldGroupNavi(dm->LayoutStore(), m_pageMaster->widget(0));
    m_fieldNavi->TabPanel->setAutoFillBackground(true);
    QPalette colours = m_fieldNavi->TabPanel->palette();
    colours.setColor(QPalette::Window, QColor(0xE7, 0xF1, 0xF8));
    m_fieldNavi->TabPanel->setPalette(colours);
    // Its tabs as high as the bar.
    m_fieldNavi->TabControl->setFixedHeight(20);
    m_fieldNavi->TabControl->tabBar()->setFixedHeight(20);
    m_fieldNavi->TabControl->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { height: 20px; }"));
    // The tabs' setting button opens the form's own class choice.
    m_fieldNavi->SetSettingHandler([this] { FieldClasses().ActSettingClassExecute(); }, this);
    try {
        // The grid's layout keeper follows a class only when the operator keeps classes for the list;
        // else it keeps his plain layout.
        if (!dm->LayoutStore()
                 .loadColumnSchemes(dm->LoginInfo.HandlerNo, objectName(), columnClassTableMark(*ResultGrid(), ResultGrid()->objectName()))
                 .isEmpty())
            m_fieldNavi->SetLayoutKeeper(FindGridEx(ResultGrid()));
        // The groups are read for this operator, form and grid; the tabs are built from them in
        // the next line.
        m_fieldNavi->LoadGroups(DataModule()->LoginInfo.HandlerNo, objectName(), ResultGrid());
        m_fieldNavi->RefreshTabs();
    } catch (const std::exception& e) {
        // Without its classes the list keeps its columns: an arrangement is a matter of looks.
        qWarning().noquote() << "显示模式读取失败：" << QString::fromUtf8(e.what());
    }
    PlaceFieldNavi();
}

void TvqQueryInputForm::PlaceFieldNavi()
{
    if (!m_fieldNavi) return;
    QWidget* panel = m_fieldNavi->TabPanel;
    QTabWidget* tabs = m_fieldNavi->TabControl;
    // With a single group there is nothing to switch between, so the strip is hidden.
    if (tabs->count() <= 1) {
        panel->hide();
        return;
    }
    const QFontMetrics metrics(tabs->font());
    const int least = metrics.horizontalAdvance(QStringLiteral("基本字段"));
    int strip = 0;
    // Each tab is reckoned at its caption's width, but at least that of the four-character sample,
    // plus 30. If the sample is 56 wide, captions of 40 and 70 give 86 + 100 = 186.
    for (int i = 0; i < tabs->count(); ++i) strip += std::max(metrics.horizontalAdvance(tabs->tabText(i)), least) + 30;
    tabs->setFixedWidth(strip);
    // Right of the list's own tabs when they show, ending clear of the corner buttons.
    const int left = m_pageMaster->tabBar()->isVisible() ? m_pageMaster->count() * m_pageMaster->tabBar()->tabRect(0).width() : 0;
    static_cast<QHBoxLayout*>(panel->layout())->setContentsMargins(left, 0, 120, 0);
    panel->show();
}

void TvqQueryInputForm::HideInputPane()
{
    TAction* action = Action(QStringLiteral("ActHideInputPan"));
    // Switches between the lines alone and the full input. Only the head and the first foot are
    // hidden; the second foot stays as it is.
    if (!panSingleTable()->isHidden()) {
        panSingleTable()->hide();
        m_panSingleTable2->hide();
        action->setToolTip(QStringLiteral("还原显示表格"));
        m_images.ApplyTo(*action, TQueryInputImages::Restore);
        return;
    }
    // Back in their places: the layout keeps the head above and the foot (its tool bar last) below.
    panSingleTable()->show();
    // An empty foot stays hidden, by the same rule as when the dialog was built.
    m_panSingleTable2->setVisible(m_panSingleTable2->layout() && m_panSingleTable2->layout()->count() > 0);
    action->setToolTip(QStringLiteral("最大化显示表格"));
    m_images.ApplyTo(*action, TQueryInputImages::Maximize);
}

bool TvqQueryInputForm::eventFilter(QObject* watched, QEvent* event)
{
    // The four watched widgets carry buttons without a layout, so a resize has to move them. The
    // event is passed on to the base in each case.
    if ((watched == m_pageMaster || watched == m_panDetail || watched == m_panQueryClient || watched == m_pageInput) &&
        event->type() == QEvent::Resize)
        LayoutCornerButtons();
    return TvqInputForm::eventFilter(watched, event);
}

// ------------------------------------------------------------------ listeners

void TvqQueryInputForm::AddListenerForm(const QString& name, QWidget* form) { m_listeners.append({name, QPointer<QWidget>(form)}); }

QStringList TvqQueryInputForm::ListenerFormNames() const
{
    // A form that has been destroyed is still named until the next save removes its entry.
    QStringList names;
    for (const auto& [name, form] : m_listeners) names << name;
    return names;
}

void TvqQueryInputForm::AfterBillSaved()
{
    // The base finishes its own work first; then each listener is sent an event about the saved
    // bill.
    TvqInputForm::AfterBillSaved();
    // The index moves on only after a listener has been told. When an entry is removed, the next
    // one slides into its place and is looked at in the following round.
    for (qsizetype i = 0; i < m_listeners.size();) {
        // The QPointer is copied and turns null when its form is destroyed, so a form closed in
        // the meantime is dropped and not called.
        QPointer<QWidget> form = m_listeners[i].second;
        bool told = false;
        if (form) {
            try {
                TBillSavedEvent saved(this);
                // sendEvent returns only after the listener has handled the event, so the event
                // may live on the stack.
                QCoreApplication::sendEvent(form, &saved);
                told = true;
            } catch (const std::exception&) {
                // A listener that fails is told no more.
            }
        }
        if (told) ++i;
        else m_listeners.removeAt(i);
    }
}

// ------------------------------------------------------------------ keys of the operations

QString TvqQueryInputForm::GetOperateKeys()
{
    // Ticked bills take precedence over the current one; without ticks the base's answer holds.
    return m_marks->Ticked() > 0 ? m_marks->KeyList(false) : TvqInputForm::GetOperateKeys();
}

QString TvqQueryInputForm::GetPoolKeys()
{
    // Without ticks the key of the current row is returned as plain text, and an empty list gives
    // an empty string.
    if (m_marks->Ticked() > 0) return m_marks->KeyList(false);
    const TField* key = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FindField(ResultKeyField()) : nullptr;
    return key ? key->AsString() : QString();
}

QString TvqQueryInputForm::GetVoucherBlNos()
{
    // In contrast to GetPoolKeys, the number of the current row is returned as a quoted literal,
    // ready to stand in SQL.
    if (m_marks->Ticked() > 0) return m_marks->KeyList(true);
    const TField* no = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FindField(GetBlNoFieldName()) : nullptr;
    return no ? sql::quotedLiteral(no->AsString()) : QString();
}

QString TvqQueryInputForm::GetVoucherBlKindNo()
{
    const QString kind = GetRule() ? sql::quotedLiteral(GetRule()->BlKindNo()) : sql::quotedLiteral(QString());
    // Builds the test for one bill. The kind and the number are filled in by one call of arg, so a
    // percent sign followed by a digit in a value is not taken for a place holder.
    auto term = [&kind](const QString& no) {
        return QStringLiteral("BlKindNo = %1 AND BlNo = %2").arg(kind, sql::quotedLiteral(no));
    };
    if (m_marks->Ticked() > 0) {
        // Each ticked bill becomes a bracketed term, and the terms are joined with or. The whole
        // has no brackets of its own, so a caller that adds a further condition with AND has to
        // set them.
        QStringList terms;
        for (const QString& no : m_marks->Keys()) terms << u'(' + term(no) + u')';
        return terms.join(QStringLiteral(" or "));
    }
    const TField* no = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FindField(GetBlNoFieldName()) : nullptr;
    return no ? term(no->AsString()) : QString();
}

// ------------------------------------------------------------------ memo hint

void TvqQueryInputForm::ShowMemoHint() { ShowBillMemoHint(*this); }

// ------------------------------------------------------------------ printing

void TvqQueryInputForm::Print()
{
    const QStringList ticked = m_marks->Keys();
    // With no tick or a single one the ordinary print runs without a question; the question comes
    // from two ticks on.
    if (ticked.size() <= 1) return PrintBill();
    const QString question = FormatPhrase(PhraseOr(PrintTickedPhrase, QStringLiteral("当前勾选了%d张单据，是否全部打印？")),
                                          {QString::number(ticked.size())});
    if (MessageBox(this, question, PhraseOr(7008, QStringLiteral("提示")), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // PrintShownBills gets a function that brings a bill onto the form by its key, and calls it
    // for the bills it prints.
    forEachTicked([this, &ticked](const std::function<bool(const QString&)>& show) { PrintShownBills(*this, ticked, show); });
}

void TvqQueryInputForm::Preview()
{
    const QStringList ticked = m_marks->Keys();
    QDialog* preview = nullptr;
    // Several ticked bills go into one preview; otherwise it is made for the current row alone.
    if (ticked.size() > 1) {
        forEachTicked([this, &ticked, &preview](const std::function<bool(const QString&)>& show) {
            preview = PreviewShownBills(*this, ticked, show);
        });
    } else {
        // The current row's bill, loaded when the form shows another.
        const TField* shown = datasetMaster.Active() && !datasetMaster.IsEmpty() ? datasetMaster.FindField(GetBlNoFieldName()) : nullptr;
        const QString current = GetCurrentKey();
        if (!current.isEmpty() && (!shown || shown->AsString() != current)) LoadCurrentBill();
        preview = PreviewShownBill(*this);
    }
    // The window is shown only after the list has returned to its former row, so the walk through
    // the bills is over when the operator sees it.
    if (preview) preview->show();
}

void TvqQueryInputForm::forEachTicked(const std::function<void(const std::function<bool(const QString&)>&)>& work)
{
    const QString key = ResultKeyField();
    // The key of the current row is noted before the walk, because the work moves the cursor.
    const TField* current = datasetResult.FindField(key);
    const QString former = current ? current->AsString() : QString();
    {
        // Each ticked bill comes onto the form in turn; the list keeps still meanwhile.
        auto quiet = datasetResult.AfterScroll.suspend();
        try {
            work([this, &key](const QString& no) {
                // A ticked bill that is no longer in the list gives false and loads nothing, so
                // the work can pass over it.
                if (!datasetResult.Locate(key, Variant(no))) return false;
                LoadCurrentBill();
                return true;
            });
        } catch (const std::exception& e) {
            ShowOperateError(e);
        }
        // The cursor returns while the scroll events are still off, and also after an error in the
        // work, as that was caught above.
        datasetResult.Locate(key, Variant(former));
    }
    // The form still holds the last bill of the walk. Loading the current row again brings the
    // form and the list back together.
    LoadCurrentBill();
}

void TvqQueryInputForm::GetRelatedVoucherBills(QString& condition, QString& bills)
{
    // Both results are emptied first, so a form without related fields or without rows returns
    // empty texts and not what the caller had in them.
    condition.clear();
    bills.clear();
    const QString kindField = GetRelatedVoucherKind(), noField = GetRelatedVoucherNos();
    if (kindField.isEmpty() || noField.isEmpty() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    QStringList terms;
    auto take = [&] {
        const TField* kind = datasetResult.FindField(kindField);
        const TField* no = datasetResult.FindField(noField);
        if (!kind || !no) return;
        // Each bill is followed by a comma, the last one too: A1 and A2 give the text A1,A2, with
        // a comma at its end. A row without one of the two fields adds nothing to either result.
        bills += no->AsString() + u',';
        terms << QStringLiteral("(BlKindNo = %1 AND BlNo = %2)").arg(sql::quotedLiteral(kind->AsString()), sql::quotedLiteral(no->AsString()));
    };
    if (m_marks->Ticked() == 0) {
        take();
    } else {
        // The ticked rows, the list back on its row afterwards.
        const QString key = ResultKeyField();
        // The row is noted by its key and found again after the walk, with the scroll events off,
        // so the details are not loaded for each ticked row.
        const QString former = datasetResult.FieldByName(key).AsString();
        auto quiet = datasetResult.AfterScroll.suspend();
        for (const QString& ticked : m_marks->Keys())
            if (datasetResult.Locate(key, Variant(ticked))) take();
        datasetResult.Locate(key, Variant(former));
    }
    // The terms are joined with or, and a single one stands alone. Without a term the condition is
    // empty.
    condition = terms.join(QStringLiteral(" or "));
}

// ------------------------------------------------------------------ export

void TvqQueryInputForm::ExportResult()
{
    TDBGrid* grid = ResultGrid();
    // A grid without a data set has nothing to export, so the operator gets a message and no file
    // dialog.
    if (!grid || !grid->DataSet()) {
        MessageBox(this, PhraseOr(11037, QStringLiteral("没有可导出的表格！")), PhraseOr(7008, QStringLiteral("提示")),
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    try {
        // The proposed file name is the window's title followed by the business date as two digits
        // each for year, month and day.
        ExportGridWithSaveDlg(*grid, windowTitle() + BusinessClock::today().date().toString(QStringLiteral("yyMMdd")), QStringLiteral(".xls|.xls"));
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

} // namespace orvia

/*
 * Runs reports whose columns, rows and formulas are stored in database tables, and shows them in a
 * grid with filters, formulas, a trend and sub-reports. Choosing a report leads to
 * MakeReportCurrent, which rebuilds the conditions and grouping items for its number. RunReport
 * then builds the pages, which calls back into calculateReport; that leaves its result in
 * m_structure, from which fillReportGrid derives m_titles. Title swapping, filters, trend and
 * drilling read these two, so they depend on a finished run.
 */
#include "modules/reports/user/TUserDefinedReport.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/formula/ReportEngine.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/formula/TMyNaviTree.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/forms/reports/TReportThread.h"
#include "framework/forms/reports/TvqTrendDialog.h"
#include "framework/forms/input/TMenuByBase.h"
#include "framework/reports/user/UserReportItems.h"
#include "modules/reports/user/UserReportColumns.h"
#include "database/schema/Schema.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/grid/GridTitleLook.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>
#include <map>

namespace orvia {

namespace {

const QString ItemNameField = QStringLiteral("ReportItemName");
const QString MarkField = QStringLiteral("Mark");
// Has to equal the ReportNo that LoadNavigation's SQL gives the home row. MakeReportCurrent turns
// it into an empty report number, which the rest of the form reads as no report chosen.
const QString HomeEntry = QStringLiteral("First");
// The query page is a strip: 30 for its fixed line, 25 a line of the report's parameters.
constexpr int QueryStripHeight = 30;
constexpr int ParameterRowHeight = 25;
constexpr int FormulaPanelHeight = 72;
// The colour of the two fixed columns' titles.
const QColor FixedTitleColour(214, 224, 255);
// The parameters every run sets itself.
const QStringList RunParameterNames = {QStringLiteral("BeginDate"), QStringLiteral("EndDate"), QStringLiteral("DeptNo"),
                                       QStringLiteral("ComNo")};

// The entries of a comma list, trimmed, for exact membership (DNP1 is not DNP16).
QStringList listEntries(const QString& text)
{
    // Entries come out in upper case, so a caller must raise the case of the text it looks for. "
    // dnp1, ,DNP16" gives DNP1 and DNP16; the blank entry is dropped.
    QStringList out;
    for (const QString& e : text.split(u',', Qt::SkipEmptyParts))
        if (!e.trimmed().isEmpty()) out << e.trimmed().toUpper();
    return out;
}

// The column number of a value field: its name up to the first "_".
QString columnOfField(const QString& fieldName) { return fieldName.section(u'_', 0, 0); }

} // namespace

// The calculator is made here and stays owned by the form, because CreatePages hands the page node
// a bare pointer to it. buildComponents comes last, as it relies on the widgets and actions the
// base constructor has made.
TUserDefinedReport::TUserDefinedReport(QWidget* parent) : TvqReportFormExtend(parent)
{
    setObjectName(QStringLiteral("TUserDefinedReport"));
    setWindowTitle(QStringLiteral("自定义报表"));
    // The user report mode: no per-user grid layout, the page's rows in the grid.
    PlainView = true;
    m_calculator = std::make_unique<TUersCalculate>();
    buildComponents();
}

// This body runs before the base's destructor, so widgets of the base outlive the members declared
// here. Filters and connections that lead back into this class are therefore taken off by hand; a
// late signal would otherwise reach a half-destroyed form.
TUserDefinedReport::~TUserDefinedReport()
{
    frmSelectBox->clbLevel->viewport()->removeEventFilter(this);
    VQ_2_BaseClientPanel->removeEventFilter(this);
    // The title lists go with the base's widgets, after this window's part is gone.
    for (QObject* sender : {static_cast<QObject*>(QYM), static_cast<QObject*>(QColumnList), static_cast<QObject*>(BtnYM->menu()),
                            static_cast<QObject*>(BtnColumnList->menu()), static_cast<QObject*>(pcTop), static_cast<QObject*>(BtnSetNaviVisible)})
        sender->disconnect(this);
    // The page data that points at the items goes before them.
    Pages.reset();
}

// Builds the query strip, the navigation list, the formula panel, the timer and the actions in one
// pass. It uses TabSheet1, pnlClient, ReportList and frmSelectBox without a null check, so the
// base must have made them before.
void TUserDefinedReport::buildComponents()
{
    // The query page as a strip: the range, the company and department and the
    // two title lists on one line, the report's own parameters below it.
    auto* query = new QVBoxLayout(TabSheet1);
    query->setContentsMargins(0, 0, 0, 0);
    query->setSpacing(0);
    PanelQueryFixed = new QWidget(TabSheet1);
    PanelQueryFixed->setObjectName(QStringLiteral("PanelQueryFixed"));
    PanelQueryFixed->setFixedHeight(QueryStripHeight);
    auto* fixed = new QHBoxLayout(PanelQueryFixed);
    fixed->setContentsMargins(4, 2, 4, 2);
    fixed->setSpacing(8);
    const auto label = [this](const QString& text) { return new QLabel(text, PanelQueryFixed); };
    DateTimePickerFrom = new QDateEdit(PanelQueryFixed);
    DateTimePickerFrom->setObjectName(QStringLiteral("DateTimePickerFrom"));
    DateTimePickerTo = new QDateEdit(PanelQueryFixed);
    DateTimePickerTo->setObjectName(QStringLiteral("DateTimePickerTo"));
    for (QDateEdit* picker : {DateTimePickerFrom, DateTimePickerTo}) {
        picker->setDisplayFormat(QStringLiteral("yyyy-MM"));
        picker->setMinimumWidth(96);
    }
    qcomNos = new TvqLookUpComboBox2(PanelQueryFixed);
    qcomNos->setObjectName(QStringLiteral("qcomNos"));
    qcomNos->setDispatchCode(QStringLiteral("TAF022"));
    QDeptNo = new TvqLookUpComboBox2(PanelQueryFixed);
    QDeptNo->setObjectName(QStringLiteral("QDeptNo"));
    QDeptNo->setDispatchCode(QStringLiteral("TAF066"));
    for (QWidget* combo : {static_cast<QWidget*>(qcomNos), static_cast<QWidget*>(QDeptNo)}) combo->setFixedWidth(180);
    fixed->addWidget(label(QStringLiteral("期间:")));
    fixed->addWidget(DateTimePickerFrom);
    fixed->addWidget(label(QStringLiteral("至")));
    fixed->addWidget(DateTimePickerTo);
    fixed->addWidget(label(QStringLiteral("公司:")));
    fixed->addWidget(qcomNos);
    fixed->addWidget(label(QStringLiteral("部门:")));
    fixed->addWidget(QDeptNo);
    // The two title lists drop down from their buttons; closing one applies the choice.
    const auto dropTree = [this, fixed](const char* name, const QString& caption, QToolButton*& button) {
        button = new QToolButton(PanelQueryFixed);
        button->setObjectName(QStringLiteral("Btn") + QString::fromLatin1(name));
        button->setText(caption);
        button->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(button);
        auto* tree = new QTreeWidget(menu);
        tree->setObjectName(QString::fromLatin1(name));
        tree->setHeaderLabel(caption);
        tree->setRootIsDecorated(false);
        tree->setMinimumSize(220, 240);
        auto* holder = new QWidgetAction(menu);
        holder->setDefaultWidget(tree);
        menu->addAction(holder);
        button->setMenu(menu);
        connect(menu, &QMenu::aboutToHide, this, [this] { ApplyTitleFilters(); });
        // Setting a check box in code raises itemChanged just as a click does. m_filling is true
        // while FillFilterTrees fills the lists, so that the filter and the reordering behind it
        // do not run once per entry.
        connect(tree, &QTreeWidget::itemChanged, this, [this] {
            if (!m_filling) ApplyTitleFilters();
        });
        fixed->addWidget(button);
        return tree;
    };
    QYM = dropTree("QYM", QStringLiteral("年月列表"), BtnYM);
    QColumnList = dropTree("QColumnList", QStringLiteral("列列表"), BtnColumnList);
    fixed->addStretch();
    query->addWidget(PanelQueryFixed);
    PanelControl = new QWidget(TabSheet1);
    PanelControl->setObjectName(QStringLiteral("PanelControl"));
    PanelControl->hide();
    query->addWidget(PanelControl);
    query->addStretch();

    // The list of reports, left of the report, under a title with the button that hides it.
    PanelReportNavigation = new QWidget;
    PanelReportNavigation->setObjectName(QStringLiteral("PanelReportNavigation"));
    auto* navigation = new QVBoxLayout(PanelReportNavigation);
    navigation->setContentsMargins(0, 0, 0, 0);
    navigation->setSpacing(0);
    PanelNaviTitle = new QWidget(PanelReportNavigation);
    PanelNaviTitle->setObjectName(QStringLiteral("PanelNaviTitle"));
    auto* title = new QHBoxLayout(PanelNaviTitle);
    title->setContentsMargins(6, 2, 2, 2);
    title->addWidget(new QLabel(QStringLiteral("报表导航"), PanelNaviTitle), 1);
    BtnSetNaviVisible = new QPushButton(QStringLiteral("隐藏导航"), PanelNaviTitle);
    BtnSetNaviVisible->setObjectName(QStringLiteral("BtnSetNaviVisible"));
    title->addWidget(BtnSetNaviVisible);
    navigation->addWidget(PanelNaviTitle);
    LeftNaviTree = new TMyNaviTree(PanelReportNavigation);
    LeftNaviTree->setObjectName(QStringLiteral("LeftNaviTree"));
    LeftNaviTree->NormalBackColor = Qt::white;
    LeftNaviTree->SelectBackColor = QColor(231, 238, 248);
    LeftNaviTree->BorderLineColor = QColor(155, 177, 214);
    LeftNaviTree->IfShowEmpItem = false;
    LeftNaviTree->RightType = 3;
    LeftNaviTree->UpDownTop = 8;
    // The key is the ReportNo that LoadNavigation passed to AddItem, so it can go to
    // MakeReportCurrent as it stands.
    LeftNaviTree->ItemClickEvent = [this](const QString& key) {
        // The home entry goes back to the desk; a report becomes current with its own conditions.
        if (key == HomeEntry) Action(QStringLiteral("ActBack"))->Execute();
        else MakeReportCurrent(key);
    };
    navigation->addWidget(LeftNaviTree, 1);
    PanelReportNavigation->setFixedWidth(180);
    VQ_2_SplitterEx->insertWidget(0, PanelReportNavigation);
    // Floats over the report area, at its lower left corner.
    RightBtnPnl = new QWidget(VQ_2_BaseClientPanel);
    // The layout given to this panel below is needed later: BtnSetNaviVisibleClick puts the button
    // in through layout(), which is null on a bare widget.
    RightBtnPnl->setObjectName(QStringLiteral("RightBtnPnl"));
    (new QHBoxLayout(RightBtnPnl))->setContentsMargins(0, 0, 0, 0);
    RightBtnPnl->hide();
    // No layout places RightBtnPnl, so the form watches the client panel's resizes and moves it
    // itself.
    VQ_2_BaseClientPanel->installEventFilter(this);
    connect(BtnSetNaviVisible, &QPushButton::clicked, this, [this] { BtnSetNaviVisibleClick(); });
    connect(pcTop, &QTabWidget::currentChanged, this, [this] { pcTopChange(); });

    // The formula of the current cell, below the grid across a splitter.
    panExpr = new QWidget;
    panExpr->setObjectName(QStringLiteral("panExpr"));
    auto* expr = new QVBoxLayout(panExpr);
    expr->setContentsMargins(2, 2, 2, 2);
    MemoExpr = new QPlainTextEdit(panExpr);
    MemoExpr->setObjectName(QStringLiteral("MemoExpr"));
    MemoExpr->setReadOnly(true);
    expr->addWidget(MemoExpr);
    if (auto* client = qobject_cast<QVBoxLayout*>(pnlClient->layout())) {
        // The grid's row (the level tree, the grid, its scroll bar) moves into the splitter's upper part.
        for (int i = 0; i < client->count(); ++i) {
            // Items that are plain widgets or spacers have no layout and are passed over, as is a
            // row that does not hold the grid's parent widget.
            QLayout* row = client->itemAt(i)->layout();
            if (!row || row->indexOf(ReportList->parentWidget()) < 0) continue;
            // The row has to leave the client layout and lose its parent first, because
            // QWidget::setLayout refuses a layout that already has one.
            client->takeAt(i);
            row->setParent(nullptr);
            auto* upper = new QWidget;
            upper->setObjectName(QStringLiteral("PanelGridRow"));
            upper->setLayout(row);
            ExprSplitter = new QSplitter(Qt::Vertical, pnlClient);
            ExprSplitter->setObjectName(QStringLiteral("ExprSplitter"));
            ExprSplitter->setHandleWidth(5);
            ExprSplitter->setChildrenCollapsible(false);
            ExprSplitter->addWidget(upper);
            ExprSplitter->addWidget(panExpr);
            ExprSplitter->setStretchFactor(0, 1);
            // Index i is the place the row has just left, so the splitter stands where the grid
            // stood. The loop must end here, since the layout it walks over has changed.
            client->insertWidget(i, ExprSplitter, 1);
            break;
        }
    }
    // With no matching row there is no splitter. The panel still needs a parent, or it would be a
    // top-level window that nothing owns; ToggleFormulaPanel tests ExprSplitter for this case.
    if (!ExprSplitter) panExpr->setParent(pnlClient);
    panExpr->hide();

    TimerReportNavigation = new QTimer(this);
    TimerReportNavigation->setObjectName(QStringLiteral("TimerReportNavigation"));
    // Starting a running timer begins its wait anew, so a burst of scrolls within 200 ms of one
    // another ends in a single MakeReportCurrent for the row reached last. Without it, walking
    // through the list would query the database for the reports on the way.
    TimerReportNavigation->setSingleShot(true);
    TimerReportNavigation->setInterval(200);
    connect(TimerReportNavigation, &QTimer::timeout, this, [this] {
        const bool any = DataSetReportNavigation.Active() && !DataSetReportNavigation.IsEmpty();
        // A closed or empty list passes an empty number, which leaves the form with no current
        // report.
        MakeReportCurrent(any ? DataSetReportNavigation.FieldByName(QStringLiteral("ReportNo")).AsString().trimmed() : QString());
    });
    DataSetReportNavigation.AfterOpen.connect([this](TDataSet&) { TimerReportNavigation->start(); });
    DataSetReportNavigation.AfterScroll.connect([this](TDataSet&) { TimerReportNavigation->start(); });

    // The window's own actions.
    const auto add = [this](const char* name, const QString& caption) {
        TAction* a = actListReport->addAction(QString::fromLatin1(name), caption, -1);
        a->setVisible(true);
        return a;
    };
    TAction* showExpr = add("ActShowExpres", QStringLiteral("显示公式"));
    showExpr->setEnabled(false);
    showExpr->OnExecute = [this](TAction*) { ToggleFormulaPanel(); };
    // ReportMade is cleared by FormCreate and set by fillReportGrid, so there is no formula to
    // show before a first grid stands.
    showExpr->OnUpdate = [this](TAction* a) { a->setEnabled(ReportMade); };
    add("ActChangeTiTle", QStringLiteral("切换显示"))->OnExecute = [this](TAction*) { ChangeTitles(); };
    add("ActBack", QStringLiteral("返回台面"))->OnExecute = [this](TAction*) {
        // Nothing is closed here: the host widget goes behind its siblings with the report still
        // in it, and ShowReport raises the same widget again.
        if (parentWidget()) parentWidget()->lower();
    };
    Action(QStringLiteral("actQuery"))->OnExecute = [this](TAction*) { RunReport(); };
    Action(QStringLiteral("actViewCol"))->OnExecute = [this](TAction*) { ViewColumns(); };
    // The base's pages, then the query page back to its strip.
    Action(QStringLiteral("ActQueryCondition"))->OnExecute = [this](TAction*) {
        ActQueryConditionExecute();
        ArrangeQueryStrip();
    };
    Action(QStringLiteral("VQ_2_ActFilterCondition"))->OnExecute = [this](TAction*) {
        VQ_2_ActFilterConditionExecute();
        ArrangeQueryStrip();
    };
    Action(QStringLiteral("actCheckDirection"))->OnExecute = [this](TAction*) { ShowTrend(); };
    // A run in progress disables the trend. A missing report or missing marks do not; ShowTrend
    // answers those with a message that tells the operator what to do first.
    Action(QStringLiteral("actCheckDirection"))->OnUpdate = [this](TAction* a) { a->setEnabled(!Busy); };
    pmAction = new QMenu(this);
    pmAction->setObjectName(QStringLiteral("pmAction"));
    // The menu shares the action objects with the rest of the form, so their enabled state and
    // changed captions, such as that of ActShowExpres, show here too.
    for (const char* name : {"actQuery", "actExportExcel", "ActShowExpres", "actCheckDirection", "actViewCol"})
        pmAction->addAction(Action(QString::fromLatin1(name)));
    if (PrintMenu) {
        // The print sub-menu is named where it stands on its own (a bar's button).
        if (PrintMenu->title().isEmpty()) PrintMenu->setTitle(QStringLiteral("打印"));
        pmAction->addMenu(PrintMenu);
    }
    pmAction->addAction(Action(QStringLiteral("actExit")));

    // A click shows the cell's formula, a double click opens the row's sub-report (after the base's handling).
    ReportList->OnCellClick = [this](TColumn& column) {
        // The view's row is turned into a row of the data set, counted from 0. ShowCellFormula and
        // DrillSubReport expect that count and add 1 for SetRecNo.
        const int row = ReportList->gridModel()->dataSetRow(ReportList->currentIndex().row());
        ReportListCellClick(row, column.FieldName());
        ShowCellFormula(row, column.FieldName());
    };
    connect(ReportList, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) {
        if (const TColumn* column = ReportList->gridModel()->column(at.column()))
            DrillSubReport(ReportList->gridModel()->dataSetRow(at.row()), column->FieldName());
    });
    // The base's cell look, then every cell white: the items' levels show in their names.
    ReportList->OnGetCellParams = [base = ReportList->OnGetCellParams](TCellParams& params) {
        // base is the handler that was in place before this one, copied into the capture before
        // the assignment replaces it; it may be empty. The white goes on last so that it wins over
        // the base's colour.
        if (base) base(params);
        params.background = Qt::white;
    };
    // The date item's level list: its own captions, one period at a time.
    frmSelectBox->clbLevel->viewport()->installEventFilter(this);
    // The zero timer puts the labelling behind the handlers of the same signal, so that whatever
    // they write into the level list is there before labelPeriodLevels sets its own captions.
    connect(frmSelectBox->lbSelected, &QListWidget::itemSelectionChanged, this, [this] { QTimer::singleShot(0, this, [this] { labelPeriodLevels(); }); });
    connect(frmSelectBox->lbSelected, &QListWidget::itemClicked, this, [this] { QTimer::singleShot(0, this, [this] { labelPeriodLevels(); }); });
    // A value column stays within the group of its upper title.
    ReportList->OnColumnMoved = [this](int from, int to) {
        TDBGridColumns& columns = ReportList->Columns();
        if (to < 0 || to >= columns.Count()) return;
        // Gives the part of a title that groups value columns. A place outside the grid and a
        // title without "|" both give an empty text, so a column without a group may stand at the
        // edge or beside another such column.
        const auto upper = [&columns](int i) {
            if (i < 0 || i >= columns.Count()) return QString();
            const QString title = columns[i].Title();
            return title.contains(u'|') ? TitleParts(title).first : QString();
        };
        const QString own = upper(to);
        // The column already stands at its new place and may stay if a neighbour has the same
        // upper title. With A|1, A|2, B|1, B|2, dragging A|1 to the end leaves it beside B|2 and
        // the edge, so it is moved back; dragging it behind A|2 is accepted.
        if (own == upper(to - 1) || own == upper(to + 1)) return;
        columns.Move(to, from);
    };
}

bool TUserDefinedReport::periodItemCurrent() const
{
    QListWidgetItem* current = frmSelectBox->lbSelected->currentItem();
    if (!current) return false;
    const TSelectItem* item = GroupItems.Find(PeriodItemCode);
    // The chosen list holds texts, so the entry is matched to the period item by its caption. Find
    // gives null while GroupItems lacks the item, and that counts as not current.
    return item && item->Selected() && current->text().trimmed() == item->Caption;
}

void TUserDefinedReport::labelPeriodLevels()
{
    if (!periodItemCurrent()) return;
    const QStringList captions{QStringLiteral("月"), QStringLiteral("季"), QStringLiteral("年")};
    QListWidget* levels = frmSelectBox->clbLevel;
    // setText makes the list emit itemChanged, the same signal a change of check gives. The
    // blocker keeps the relabelling from being taken for one.
    const QSignalBlocker quiet(levels);
    // Captions go by position: level 0 is the month, 1 the quarter, 2 the year. The loop stops at
    // the shorter of the two lists, so a list with fewer levels is no error.
    for (int i = 0; i < levels->count() && i < captions.size(); ++i) levels->item(i)->setText(captions[i]);
}

bool TUserDefinedReport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == VQ_2_BaseClientPanel && event->type() == QEvent::Resize) placeRightBtnPnl();
    // A click on another period of the date item gives up the one checked before.
    if (watched == frmSelectBox->clbLevel->viewport() && event->type() == QEvent::MouseButtonPress && periodItemCurrent()) {
        QListWidget* levels = frmSelectBox->clbLevel;
        const QListWidgetItem* target = levels->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // The other levels lose their check at the press, before the list handles it; checking the
        // pressed level is not done here. A press on a checked level or on empty space leaves the
        // checks alone at this point.
        if (target && target->checkState() != Qt::Checked)
            for (int i = levels->count() - 1; i >= 0; --i)
                if (levels->item(i) != target && levels->item(i)->checkState() == Qt::Checked) levels->item(i)->setCheckState(Qt::Unchecked);
    }
    return TvqReportFormExtend::eventFilter(watched, event);
}

void TUserDefinedReport::FormCreate()
{
    TvqReportFormExtend::FormCreate();
    // The default range follows the database server's date rather than the workstation's clock.
    // Without a data module the function gets a null connection.
    const QDate today = GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).toQDateTime().date();
    DateTimePickerFrom->setDate(QDate(today.year(), 1, 1));
    // Both pickers stand on the first of a month. On 17 May the range shows January to May, and
    // calculateReport later stretches the end to 31 May.
    DateTimePickerTo->setDate(QDate(today.year(), today.month(), 1));
    if (TvqDM* dm = DataModule()) {
        // The connections have to be set before LoadNavigation opens its data set further down.
        DataSetPrj.SetConnection(&dm->DBConn);
        DataSetReportNavigation.SetConnection(&dm->DBConn);
    }
    ReportMade = false;
    pnlClient->hide();
    LoadNavigation();
}

void TUserDefinedReport::FormShow()
{
    TvqReportFormExtend::FormShow();
    // These visibilities are set after the base's FormShow, so they hold over whatever it chose
    // for the same actions.
    for (const char* name : {"ActSaveFinanceData", "ActMunePrint", "actPrint"}) Action(QString::fromLatin1(name))->setVisible(false);
    for (const char* name : {"ActCollectCondition", "ActUnitedColumn", "ActOverTurn"}) Action(QString::fromLatin1(name))->setVisible(true);
    if (OnShowCaption && !ReportName.isEmpty()) OnShowCaption(ReportName);
    for (QListWidget* list : {frmSelectBox->lbUnselect, frmSelectBox->lbSelected, frmSelectBox->clbLevel}) list->setMinimumHeight(65);
    // No record marker beside the rows: the marks and the names say which row is which.
    ReportList->verticalHeader()->hide();
    pcTop->setCurrentWidget(TabSheet1);
    // The tab bar is gone for the operator, so pages change through the two condition actions,
    // whose handlers call ArrangeQueryStrip afterwards.
    pcTop->tabBar()->hide();
    ArrangeQueryStrip();
    // A form shown again after a run keeps its grid in view; before the first run the empty area
    // stays hidden until RunReport shows it.
    if (!ReportMade) pnlClient->hide();
}

void TUserDefinedReport::ArrangeQueryStrip()
{
    // The strip, and below it as many lines as the report's parameters take (three a line).
    const int rows = int((ConditionGroups.size() + 2) / 3);
    // Seven parameters take (7 + 2) / 3 = 3 lines and 5 + 3 * 25 = 80 of height, so pcTop becomes
    // 30 + 2 + 80 = 112 high. One parameter takes 5 + 25 = 30, just the minimum; none takes 0 and
    // hides the panel.
    const int parameters = rows == 0 ? 0 : std::max(QueryStripHeight, 5 + rows * ParameterRowHeight);
    PanelControl->setFixedHeight(std::max(parameters, 1));
    PanelControl->setVisible(rows > 0);
    pcTop->setMaximumHeight(QWIDGETSIZE_MAX);
    pcTop->setFixedHeight(QueryStripHeight + 2 + parameters);
}

void TUserDefinedReport::pcTopChange()
{
    // The three lists fill the chooser's frame but for 5 above and below; the first chosen entry is current.
    if (auto* box = frmSelectBox->layout()) {
        const QMargins m = box->contentsMargins();
        box->setContentsMargins(m.left(), 5, m.right(), 5);
    }
    QListWidget* chosen = frmSelectBox->lbSelected;
    if (chosen->count() > 0) {
        chosen->setCurrentRow(0);
        // Setting the current row in code is no click, so the chooser's click handler is called by
        // hand. The period captions come after it, to go over what it leaves in the level list.
        frmSelectBox->lbSelectedClick();
        labelPeriodLevels();
    }
}

void TUserDefinedReport::BtnSetNaviVisibleClick()
{
    // The button goes with the list: on its title while it shows, in the
    // report area's lower left corner while it is hidden.
    const bool show = PanelReportNavigation->isHidden();
    PanelReportNavigation->setVisible(show);
    QWidget* home = show ? PanelNaviTitle : RightBtnPnl;
    // Adding the button to the other layout gives it a new parent as well. Qt can leave a widget
    // hidden after such a change, hence the show() that follows.
    home->layout()->addWidget(BtnSetNaviVisible);
    BtnSetNaviVisible->setText(show ? QStringLiteral("隐藏导航") : QStringLiteral("显示导航"));
    BtnSetNaviVisible->show();
    PanelNaviTitle->setVisible(show);
    RightBtnPnl->setVisible(!show);
    if (!show) {
        RightBtnPnl->adjustSize();
        placeRightBtnPnl();
        RightBtnPnl->raise();
    }
}

void TUserDefinedReport::placeRightBtnPnl()
{
    // The panel's top sits 43 above the lower edge: a client area 600 high puts it at 557.
    // eventFilter also calls this while the panel is hidden, so its place is kept up to date.
    RightBtnPnl->move(3, VQ_2_BaseClientPanel->height() - 43);
}

void TUserDefinedReport::ViewColumns()
{
    // The item names are not the dialog's to hide or move.
    ColumnChoiceLeftOut = {ItemNameField};
    actViewColExecute();
    TDBGridColumns& columns = ReportList->Columns();
    // Whatever the dialog did, the name column comes back visible, in its title colour and at
    // index 1. In a grid of one column the bound makes that index 0.
    if (TColumn* name = columns.FindColumnByField(ItemNameField)) {
        name->SetVisible(true);
        columns.Move(name->Index(), std::min(1, columns.Count() - 1));
        SetTitleColor(*ReportList, ItemNameField, FixedTitleColour);
    }
    OrderColumns();
}

// --- the base's slots -----------------------------------------------------------------------

void TUserDefinedReport::AfterQuery(TDataSet& result)
{
    // The base goes first, so that the three actions end up visible even if it hides them for this
    // result.
    TvqReportFormExtend::AfterQuery(result);
    for (const char* name : {"ActCollectCondition", "ActUnitedColumn", "ActOverTurn"}) Action(QString::fromLatin1(name))->setVisible(true);
}

void TUserDefinedReport::InitGroupItems(TSelectItems& items)
{
    TvqReportFormExtend::InitGroupItems(items);
    TSelectItem& period = items.Add();
    // periodItemCurrent compares the chosen entry with this caption, and finds the item by
    // PeriodItemCode below, so both have to stay in step with it.
    period.Caption = QStringLiteral("日期期间");
    period.FieldName = PeriodItemCode;
    period.NameField = QStringLiteral("QJName");
    period.TagName = QStringLiteral("QJNo");
    period.OffIndex = 0;
    // The 2 goes with the three captions, month, quarter and year, that labelPeriodLevels writes
    // over this item's levels.
    period.SetPeriodCount(2);
    period.SetSelected(true);
    TvqDM* dm = DataModule();
    for (const TReportParameter& p : ReadReportParameters()) {
        // A parameter without a code table still gets an input in the condition panel, but it has
        // nothing to group by.
        if (p.ServiceNo.isEmpty()) continue;
        TSelectItem& item = items.Add();
        item.Caption = p.FieldChs;
        item.FieldName = item.TagName = p.FieldName;
        item.NameField = p.FieldName + QStringLiteral("Nm");
        int depth = -1;
        // The tree's depth: the most "/" of a path ("/A/B/" is two levels down),
        // over the whole code table; table and column checked against the schema.
        const schema::Table* table = schema::Schema::accountSet().table(p.ServiceNo);
        const schema::Column* path = table && !p.NoPathField.isEmpty() ? table->column(p.NoPathField) : nullptr;
        if (dm && table && !table->isView() && path) {
            try {
                // A table or column name cannot be an SQL parameter, so it has to go in as text.
                // The names come from the schema objects found above, not from the strings stored
                // with the report.
                auto paths = bills::openRows(dm->DBConn, QStringLiteral("SELECT MAX(LEN(%1) - LEN(REPLACE(%1, '/', ''))) FROM %2")
                                                             .arg(path->name, table->name));
                // The count of "/" less two is the level: "/A/" has two and gives 0, "/A/B/" has
                // three and gives 1. Paths with fewer than two are held at 0, since -1 stands for
                // no levels.
                depth = std::max(0, paths->Fields(0).AsInteger() - 2);
            } catch (const std::exception&) {
                depth = -1; // without its paths the item offers no levels
            }
        }
        // depth is still -1 here when there is no data module, when the table is unknown or a
        // view, or when it has no path column.
        item.SetPeriodCount(depth);
    }
}

void TUserDefinedReport::ArrangeConditionPanels()
{
    // The base arranges first; the strip's heights are then set over its result.
    TvqReportFormExtend::ArrangeConditionPanels();
    ArrangeQueryStrip();
}

void TUserDefinedReport::CreatePages()
{
    TvqReportFormExtend::CreatePages();
    TPageRecord& page = Pages->AddPage(QStringLiteral("全部"), {}, 1);
    TReportRecordNodeActive* node = page.ActiveNode();
    // calculateReport casts the page's report to TActiveReportEx and throws if it is another type,
    // so this factory and that cast belong together.
    node->MakeReport = [] { return std::make_unique<TActiveReportEx>(); };
    // A bare pointer: m_calculator must live as long as the pages do, which is one reason the
    // destructor resets Pages itself.
    node->Calculator = m_calculator.get();
    // The way from BuildPages back into this form: the rows are not queried by the node but
    // written by calculateReport.
    node->OnBuildRows = [this](TActiveReport& report, int) { calculateReport(report); };
}

void TUserDefinedReport::CreateMenuByBase()
{
    // The rights and functions of the user reports as a whole, under their fixed key.
    TvqDM* dm = DataModule();
    if (!dm) return;
    MenuByBase = new TMenuByBase(this);
    MenuByBase->OnRelatedClick = [this](QAction* item) { OpenMenuObject(item); };
    try {
        MenuByBasePopup = MenuByBase->GetPopupMenu(*dm, dm->LoginInfo.LoginID, QStringLiteral("TAF220Report"), QStringLiteral("1"));
    } catch (const std::exception&) {
        MenuByBasePopup = nullptr; // without the relations the window has no related objects
    }
    if (MenuByBasePopup) {
        MenuByBasePopup->setObjectName(QStringLiteral("MenuByBasePopup"));
        // actions() returns a copy of the list, so removing an entry from the menu does not
        // disturb the loop.
        for (QAction* item : MenuByBasePopup->actions())
            if (item->objectName() == QStringLiteral("BasePopeMenu")) MenuByBasePopup->removeAction(item);
    }
    // The action is hidden both when the menu could not be made and when nothing is left in it
    // after the removal.
    Action(QStringLiteral("VQ_2_ActMenuByBase"))->setVisible(MenuByBasePopup && !MenuByBasePopup->actions().isEmpty());
}

// --- the list of reports and the current one -----------------------------------------------

void TUserDefinedReport::LoadNavigation()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // The home entry, then the reports the operator may view: every one for the
    // super user, else those naming his login ID among their quoted viewers.
    DataSetReportNavigation.Close();
    DataSetReportNavigation.SetCommandText(
        QStringLiteral("SELECT 0 AS ID, 'First' AS ReportNo, '首页' AS ReportName UNION ALL "
                       "SELECT ID, ReportNo, ReportName FROM TAF220 WHERE ReportListKind = '1' AND (:Super = 1 OR "
                       "',' + REPLACE(ISNULL(ExamineManList, ''), ' ', '') + ',' LIKE :Viewer)"));
    const int login = dm->LoginInfo.LoginID;
    DataSetReportNavigation.Parameters().ParamByName(QStringLiteral("Super")).SetValue(login == SuperUserLogin ? 1 : 0);
    // The stored list holds quoted IDs. For login 12 the pattern is %,'12',% and a list '5', '12'
    // becomes ,'5','12', once blanks are dropped and commas added, so it matches; '112' does not,
    // because the quotes are part of the pattern.
    DataSetReportNavigation.Parameters().ParamByName(QStringLiteral("Viewer")).SetValue(QStringLiteral("%,'%1',%").arg(login));
    DataSetReportNavigation.Open();
    LeftNaviTree->Clear();
    for (DataSetReportNavigation.First(); !DataSetReportNavigation.Eof(); DataSetReportNavigation.Next())
        LeftNaviTree->AddItem(DataSetReportNavigation.FieldByName(QStringLiteral("ReportNo")).AsString().trimmed(),
                              DataSetReportNavigation.FieldByName(QStringLiteral("ReportName")).AsString().trimmed());
    DataSetReportNavigation.First();
    // The count includes the home row, so a report to step to exists only above 1. The row left
    // current here is the one the navigation timer then makes the current report.
    if (DataSetReportNavigation.RecordCount() > 1) DataSetReportNavigation.Next();
    if (!DataSetReportNavigation.IsEmpty())
        LeftNaviTree->SelectItem(DataSetReportNavigation.FieldByName(QStringLiteral("ReportNo")).AsString().trimmed());
}

void TUserDefinedReport::MakeReportCurrent(const QString& reportNo)
{
    // The number must be set before the calls below: BuildConditionPanel and InitGroupItems both
    // go through ReadReportParameters, which reads the parameters of ReportNo.
    ReportNo = reportNo == HomeEntry ? QString() : reportNo;
    BuildConditionPanel();
    TvqDM* dm = DataModule();
    // The home entry leaves the name empty, and the host's caption is then not touched.
    ReportName = dm && !ReportNo.isEmpty() ? formula::GetReportName(dm->DBConn, ReportNo) : QString();
    if (OnShowCaption && !ReportName.isEmpty()) OnShowCaption(ReportName);
    // The group items depend on the report's parameters.
    GroupItems.Clear();
    InitGroupItems(GroupItems);
    // The chooser is given the address of GroupItems, whose contents have just been replaced, so
    // it has to be filled again or it would show the previous report's items.
    frmSelectBox->InitItems(&GroupItems);
}

void TUserDefinedReport::OpenReport(const QString& reportNo)
{
    MakeReportCurrent(reportNo);
    show();
    if (QWidget* bar = findChild<QWidget*>(QStringLiteral("CoolBar1"))) bar->hide();
}

void TUserDefinedReport::RunSubReport(const QString& reportNo, const QDate& begin, const QDate& end)
{
    OpenReport(reportNo);
    // The range goes in after OpenReport and before the query action, which reads the pickers.
    // FormCreate writes its default range into the same pickers, so setting them earlier could
    // lose the caller's dates.
    DateTimePickerFrom->setDate(begin);
    DateTimePickerTo->setDate(end);
    Action(QStringLiteral("actQuery"))->Execute();
}

void TUserDefinedReport::ShowReport(const QString& reportNo)
{
    // Its own condition panel and name, so that no run takes another report's conditions.
    if (reportNo != ReportNo) MakeReportCurrent(reportNo);
    // A report that is already current keeps the conditions entered for it; the tree's selection
    // and the host widget are still brought into line.
    LeftNaviTree->SelectItem(reportNo);
    if (parentWidget()) parentWidget()->raise();
}

// Gives the current report's parameters in list order, read from the database on each call.
// Without a data module, a chosen report or its TAF220 row the result is empty, and callers then
// build no conditions.
std::vector<TUserDefinedReport::TReportParameter> TUserDefinedReport::ReadReportParameters() const
{
    std::vector<TReportParameter> out;
    TvqDM* dm = DataModule();
    if (!dm || ReportNo.isEmpty()) return out;
    auto report = bills::openRows(dm->DBConn, QStringLiteral("SELECT ParalExpressionsList, ReportParameList FROM TAF220 WHERE ReportNo = :R"),
                                  {{QStringLiteral("R"), ReportNo}});
    if (report->IsEmpty()) return out;
    // The report names its functions and its parameters in two separate comma lists. A row of
    // TAF318 counts for this report when both lists contain it.
    const QStringList functions = listEntries(report->Fields(0).AsString());
    const QStringList names = listEntries(report->Fields(1).AsString());
    // The left joins keep a parameter that has no type or code table. ISNULL gives it blanks
    // instead, and a blank ServiceNo is what InitGroupItems tests for.
    auto rows = bills::openRows(dm->DBConn,
                                QStringLiteral("SELECT a.GetDataProcNo, a.ParameEnName, a.ParameChsName, ISNULL(b.ParameType, '') AS ParameType, "
                                               "ISNULL(b.NoTableName, '') AS NoTableName, ISNULL(c.NoPathField, '') AS NoPathField, a.ListSn "
                                               "FROM TAF318 a LEFT JOIN TAF319 b ON a.ObjectCommonParameName = b.ParameNo "
                                               "LEFT JOIN TAF320 c ON c.NoTableName = b.NoTableName ORDER BY a.ListSn, a.ID"),
                                {});
    // Whole entries of the two lists, never a part of a longer code.
    std::map<QString, size_t> byName;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString function = rows->Fields(0).AsString().trimmed().toUpper();
        const QString name = rows->Fields(1).AsString().trimmed();
        if (!functions.contains(function) || !names.contains(name.toUpper())) continue;
        // The four run parameters have their inputs in the fixed strip or come from the dates, so
        // they get no second one. Where several functions share a parameter name, the first by
        // ListSn and ID is kept, whatever its case.
        if (RunParameterNames.contains(name, Qt::CaseInsensitive) || byName.count(name.toUpper())) continue;
        byName[name.toUpper()] = out.size();
        out.push_back({name, rows->Fields(2).AsString().trimmed(), rows->Fields(3).AsString().trimmed(),
                       rows->Fields(4).AsString().trimmed(), rows->Fields(5).AsString().trimmed(), rows->Fields(6).AsInteger()});
    }
    return out;
}

void TUserDefinedReport::BuildConditionPanel()
{
    ConditionGroups.clear();
    TClientDataSet fields;
    for (const char* name : {"FieldName", "FieldChs", "ServiceNo", "Type"}) fields.FieldDefs().Add(QString::fromLatin1(name), ftString, 100);
    fields.CreateDataSet();
    // AppendRecord takes the values by position, so their order has to follow the field
    // definitions above.
    for (const TReportParameter& p : ReadReportParameters()) fields.AppendRecord({p.FieldName, p.FieldChs, p.ServiceNo, p.Type});
    fields.First();
    ConditionGroups = CreateConditionControls(fields, 1, PanelControl);
    // Three to a row: label 80 wide, the input 200 beside it, 290 a column, 25 a row.
    TConditionCellLayout layout;
    layout.Columns = 3;
    layout.Top = 2;
    layout.Left = 10;
    layout.ColumnGap = 10;
    layout.RowGap = 2;
    layout.LabelWidth = 80;
    // The 280 holds label and input together. With the left edge at 10 and a gap of 10, the three
    // cells of a row start at 10, 300 and 590.
    layout.CellWidth = 280;
    ApplyConditionLayout(ConditionGroups, LayoutConditionCells(ConditionGroups, layout));
    // Qt does not show a child that is added to a parent already on screen, so the new controls
    // are shown one by one.
    for (const auto& g : ConditionGroups) {
        if (g->LabelControl) g->LabelControl->show();
        if (g->InputControl) g->InputControl->show();
    }
    LoadContainerUI(PanelControl);
    // The height depends on the number of ConditionGroups, so it can be worked out only now that
    // the new ones are there.
    ArrangeQueryStrip();
}

QString TUserDefinedReport::GroupingKeys() const { return UserReportGroupingKeys(GroupItems); }

QString TUserDefinedReport::RunParameters() const
{
    // Both values go through one arg call, so a "%2" inside the first is not taken for a place
    // marker. Departments 01 and company 2 give "DeptNo=01;ComNo=2"; the report's own conditions
    // follow after a semicolon.
    QString text = QStringLiteral("DeptNo=%1;ComNo=%2").arg(QDeptNo->Values(), qcomNos->Values());
    const QString own = GetConditionValues(ConditionGroups);
    if (!own.isEmpty()) text += u';' + own;
    return text;
}

// --- the run --------------------------------------------------------------------------------

void TUserDefinedReport::information(const QString& text)
{
    ShowMsgBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION, 0);
}

// Runs the chosen report from lock to grid. Failures end in a message here and do not reach the
// caller, so a caller cannot tell from the return whether the run succeeded.
void TUserDefinedReport::RunReport()
{
    if (isVisible() && ReportList->isEnabled()) ReportList->setFocus();
    // The guard is a local object, so the lock is let go on each way out of the method, the early
    // returns included.
    TReportRunGuard lock(Caption());
    if (!lock.Held()) {
        information(lock.Holder());
        return;
    }
    if (ReportNo.isEmpty()) {
        information(QStringLiteral("请选择报表名称！"));
        return;
    }
    BeginBusy();
    // The busy display ends whatever happens; the lock goes with the guard.
    struct EndBusyAtExit {
        TUserDefinedReport* form;
        // Declared after the lock and therefore destroyed before it: the busy display has ended by
        // the time another report can take the lock.
        ~EndBusyAtExit() { form->EndBusy(); }
    } endBusy{this};
    try {
        // Marks are kept by row ID, and the rows are about to be replaced, so old marks could
        // point at other items.
        if (RowMarks) RowMarks->UnselectAll();
        Pages->BuildPages();
        Pages->Queried = true;
        // Has to follow BuildPages, which fills m_structure through calculateReport; the grid's
        // titles are taken from there.
        fillReportGrid();
    } catch (const std::exception& e) {
        information(FailedOperationText(e));
        return;
    }
    pnlClient->show();
    TabControl1->hide();
    // The test keeps a later run from executing the action again once TotalsBelow is set.
    if (!TotalsBelow) Action(QStringLiteral("ActOverTurn"))->Execute();
}

// Fills one page in two steps: the engine computes the values, then the report's structure is
// built and the values are put into it. Both steps get the same args, so that the columns of one
// fit the values of the other.
void TUserDefinedReport::calculateReport(TActiveReport& report)
{
    TvqDM* dm = DataModule();
    if (!dm) throw Exception(QStringLiteral("报表没有数据连接"));
    // Read afresh for each run and kept, because ShowCellFormula uses the same names later to put
    // a stored formula into words.
    m_names = formula::FormulaNames::Read(dm->DBConn);
    BeginDate = QDate(DateTimePickerFrom->date().year(), DateTimePickerFrom->date().month(), 1);
    const QDate to = DateTimePickerTo->date();
    // First of the month, plus a month, less a day: any day in February gives 1 March less one,
    // the 28th or the 29th, without a table of month lengths.
    EndDate = QDate(to.year(), to.month(), 1).addMonths(1).addDays(-1);
    DeptValues = QDeptNo->Values();
    formula::RunArguments args{ReportNo, BeginDate, EndDate, GroupingKeys(), RunParameters(), formula::RunMode::None};
    args.checkViewRight = true;
    // Cleared before the calculation, so that a run that fails early does not leave the errors of
    // the one before.
    LastRunError.clear();
    LastCellErrors.clear();
    std::shared_ptr<formula::ReportValueSet> values;
    try {
        formula::ReportCalculation engine(dm->ReportConnection());
        values = engine.CalculateReportValues(args);
        // Taken over inside the try: errors in single cells do not stop the run and are reported
        // together below. If the calculation throws, this line is not reached and the list stays
        // empty.
        LastCellErrors = engine.Errors;
    } catch (const std::exception& e) {
        // The grid still shows the report's structure, without values.
        LastRunError = FailedOperationText(e);
        information(LastRunError);
    }
    if (!LastCellErrors.empty()) information(formula::CellErrorsText(LastCellErrors));
    TReportStructCreate make;
    m_structure = make.BuildReportStructure(dm->ReportConnection(), args);
    // values is null after a failed calculation. The structure is then left without values but
    // still has its rows and columns.
    if (values) TReportStructCreate::FillItemValues(m_structure, *values);
    auto* page = dynamic_cast<TActiveReportEx*>(&report);
    if (!page) throw Exception(QStringLiteral("报表页不是自定义报表页"));
    page->Columns = m_structure.Columns;
    // A bare pointer into m_structure, which the next run replaces; the page has to be given its
    // new root in that same run.
    page->UserRoot = m_structure.Root.get();
    page->WriteUserRows(*page->Rows);
    // Linking needs the rows that WriteUserRows has just put into the data set, so the two calls
    // cannot change places.
    TReportStructCreate::LinkItemRows(m_structure, *page->Rows);
}

void TUserDefinedReport::fillReportGrid()
{
    // These columns are hidden, but their fields stay in use: ShowCellFormula and DrillSubReport
    // read ReportItemNo from the current record.
    for (const char* name : {"ID", "PID", "RcdFlg", "ReportItemNo"})
        if (TColumn* c = ReportList->Columns().FindColumnByField(QString::fromLatin1(name))) c->SetVisible(false);
    for (int i = 0; i < GridConnect.FieldCount(); ++i)
        if (GridConnect.Fields(i).DataType() == ftCurrency) GridConnect.Fields(i).SetDisplayFormat(QStringLiteral("#,###,##0.00"));
    m_titles.clear();
    m_titlesSwapped = false;
    const TUserCols& columns = *m_structure.Columns;
    for (size_t i = 0; i < columns.size(); ++i) {
        const TUserCol& c = *columns[i];
        // Conditions are stored with ";" between their parts, while titles use "|". The same
        // replacement is made in ShowTrend, where conditions are compared with YearMonthList.
        const QString condition = QString(c.Condition).replace(u';', u'|');
        // The name is made from the column's key and its index in Columns. DrillSubReport makes it
        // the same way to find the column again.
        const QString field = MakeColumnFieldName(c.Key, int(i));
        const TField* f = GridConnect.FindField(field);
        if (!f || !f->DisplayLabel().contains(u'|') || !c.Caption.startsWith(condition + u'|')) continue;
        // The condition is cut off as a whole, not at the first "|". With condition "2024-01;A"
        // and caption "2024-01|A|Amount" the pair is "2024-01|A" and "Amount".
        m_titles.insert(field, {condition, c.Caption.mid(condition.size() + 1)});
    }
    // Reads m_titles, so it comes after the loop. OrderColumns closes the sequence and also opens
    // DataSetPrj for the trend.
    FillFilterTrees();
    ReportMade = true;
    Action(QStringLiteral("ActShowExpres"))->setEnabled(true);
    OrderColumns();
}

TDataSet* TUserDefinedReport::gridRows() const
{
    TReportRecordNode* node = Pages ? Pages->GetActiveNode() : nullptr;
    // Null as long as there are no pages, no active node or no report data, so callers have to
    // test the result.
    return node && node->ReportData() ? node->ReportData()->Rows : nullptr;
}

// --- titles, order, filters -------------------------------------------------------------------

void TUserDefinedReport::OrderColumns()
{
    TvqDM* dm = DataModule();
    if (!dm || ReportNo.isEmpty()) return;
    // Closed to take a new command, then left open after the ordering on purpose: ShowTrend walks
    // through the same rows to get the report's columns.
    DataSetPrj.Close();
    DataSetPrj.SetCommandText(QStringLiteral("SELECT ReportColumnNo, ReportColumnNm, ListSn AS Name2 FROM TAF230 WHERE AscrReportNo = :a ORDER BY ListSn"));
    DataSetPrj.Parameters().ParamByName(QStringLiteral("a")).SetValue(ReportNo);
    DataSetPrj.Open();
    QHash<QString, std::pair<QString, int>> columnsByNo;
    for (DataSetPrj.First(); !DataSetPrj.Eof(); DataSetPrj.Next())
        columnsByNo.insert(DataSetPrj.Fields(0).AsString().trimmed().toUpper(),
                           {DataSetPrj.Fields(1).AsString().trimmed(), DataSetPrj.Fields(2).AsInteger()});
    TDBGridColumns& columns = ReportList->Columns();
    std::vector<std::pair<QString, QString>> keyed; // sort key, field
    for (int i = 0; i < columns.Count(); ++i) {
        const TField* f = columns[i].Field();
        // Titles without "|" belong to the fixed columns, which are not sorted.
        if (!f || !f->DisplayLabel().contains(u'|')) continue;
        // The hash is keyed in upper case. A column number it does not know gives an empty name
        // and 0, so the column is still sorted rather than dropped.
        const auto column = columnsByNo.value(columnOfField(f->FieldName()).toUpper());
        keyed.emplace_back(ColumnOrderKey(f->DisplayLabel(), column.first, column.second), f->FieldName());
    }
    // Stable, so that columns with equal keys keep the order they have in the grid.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Counting starts behind the two fixed columns, the mark and the item name. The bound below
    // keeps the place inside a grid with fewer columns.
    int place = 2;
    for (const auto& [key, field] : keyed)
        if (TColumn* c = columns.FindColumnByField(field)) columns.Move(c->Index(), std::min(place++, columns.Count() - 1));
    int visible = 0;
    for (int i = 0; i < columns.Count(); ++i) visible += columns[i].Visible() ? 1 : 0;
    // With two visible columns or fewer, freezing two would leave nothing to scroll, so none is
    // frozen. The filters can bring the count that low.
    ReportList->SetFrozenCols(visible > 2 ? 2 : 0);
    AutoFitColumns();
}

QString TUserDefinedReport::titleOf(const TTitle& t) const
{
    // For condition "2024-01" and column "Amount" the title is "2024-01|Amount", and
    // "Amount|2024-01" when swapped.
    return m_titlesSwapped ? t.column + u'|' + t.condition : t.condition + u'|' + t.column;
}

void TUserDefinedReport::ChangeTitles()
{
    // The condition and the column change places as wholes, so that two swaps
    // give the titles back even where a column's own name holds "|".
    m_titlesSwapped = !m_titlesSwapped;
    // m_titles keeps the two parts and is not changed here; the labels are made from it each time,
    // so they cannot drift over repeated swaps.
    for (auto it = m_titles.cbegin(); it != m_titles.cend(); ++it) {
        TField* f = GridConnect.FindField(it.key());
        if (!f) continue;
        f->SetDisplayLabel(titleOf(it.value()));
        // The grid column has a title of its own, which has to be set along with the field's
        // label.
        if (TColumn* c = ReportList->Columns().FindColumnByField(f->FieldName())) c->SetTitle(f->DisplayLabel());
    }
    // The sort keys are built from the labels, so a swap calls for a new order under the new upper
    // titles.
    OrderColumns();
}

// Replaces the entries and checks them all. Each check raises itemChanged, so the caller has to
// hold m_filling true around the call.
void TUserDefinedReport::fillTree(QTreeWidget* tree, const QStringList& entries)
{
    tree->clear();
    for (const QString& e : entries) {
        auto* item = new QTreeWidgetItem(tree, {e});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
    }
}

QStringList TUserDefinedReport::checkedEntries(const QTreeWidget* tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->checkState(0) == Qt::Checked) out << tree->topLevelItem(i)->text(0);
    return out;
}

void TUserDefinedReport::FillFilterTrees()
{
    YearMonthList.clear();
    ColumnList.clear();
    // Goes through the fields and not through m_titles, so that both lists follow the order of the
    // fields. An entry is listed once, however many columns share it.
    for (int i = 0; i < GridConnect.FieldCount(); ++i) {
        const auto t = m_titles.constFind(GridConnect.Fields(i).FieldName());
        if (t == m_titles.cend()) continue;
        if (!YearMonthList.contains(t->condition)) YearMonthList << t->condition;
        if (!ColumnList.contains(t->column)) ColumnList << t->column;
    }
    m_filling = true;
    fillTree(QYM, YearMonthList);
    fillTree(QColumnList, ColumnList);
    // Released only after both lists are filled: with one still empty, the filter would find
    // nothing checked there and hide the value columns.
    m_filling = false;
}

void TUserDefinedReport::ApplyTitleFilters()
{
    const QStringList periods = checkedEntries(QYM), columns = checkedEntries(QColumnList);
    // A column shows when both its period and its name are checked, so clearing one whole list
    // hides the value columns. Columns without an entry in m_titles, such as the item name, are
    // not touched.
    for (auto it = m_titles.cbegin(); it != m_titles.cend(); ++it)
        if (TColumn* c = ReportList->Columns().FindColumnByField(it.key()))
            c->SetVisible(periods.contains(it->condition) && columns.contains(it->column));
    // The number of visible columns has changed, and OrderColumns works out the frozen ones and
    // the widths from it.
    OrderColumns();
}

// --- the formula of a cell ------------------------------------------------------------------

void TUserDefinedReport::ShowCellFormula(int row, const QString& fieldName)
{
    // The old texts go first, so that a cell without a formula shows an empty panel and not the
    // formula of the cell clicked before.
    FormulaText.clear();
    SubjectText.clear();
    MemoExpr->clear();
    TvqDM* dm = DataModule();
    if (!dm || fieldName.compare(ItemNameField, Qt::CaseInsensitive) == 0 || fieldName.compare(MarkField, Qt::CaseInsensitive) == 0)
        return;
    if (row < 0 || !GridConnect.Active() || row >= GridConnect.RecordCount()) return;
    // SetRecNo counts from 1 and row from 0. The record stays current after the call.
    GridConnect.SetRecNo(row + 1);
    const QString item = GridConnect.FieldByName(QStringLiteral("ReportItemNo")).AsString().trimmed();
    const QString column = columnOfField(fieldName);
    // Gives the first field of the first row, or an empty text when there is none. The steps below
    // take an empty text as a sign to look in the next place.
    const auto text = [dm](const QString& sql, const std::vector<std::pair<QString, Variant>>& params) {
        auto rows = bills::openRows(dm->DBConn, sql, params);
        return rows->IsEmpty() ? QString() : rows->Fields(0).AsString().trimmed();
    };
    // A formula is looked for in three places: the column's own, then the row's, then the single
    // cell's. The first that is not blank is shown, so a cell formula is not read where its column
    // has one.
    QString stored = text(QStringLiteral("SELECT ColumnExpressions FROM TAF230 WHERE AscrReportNo = :R AND ReportColumnNo = :C"),
                          {{QStringLiteral("R"), ReportNo}, {QStringLiteral("C"), column}});
    if (stored.isEmpty())
        stored = text(QStringLiteral("SELECT ProjExpressions FROM TAF221 WHERE ReportNo = :R AND ReportProjNo = :P"),
                      {{QStringLiteral("R"), ReportNo}, {QStringLiteral("P"), item}});
    if (stored.isEmpty()) {
        auto cell = bills::openRows(dm->DBConn,
                                    QStringLiteral("SELECT Expressions, PayOutSubjectNos FROM TAF222 WHERE ReportProjNo = :P AND ReportColumnNo = :C"),
                                    {{QStringLiteral("P"), item}, {QStringLiteral("C"), column}});
        if (!cell->IsEmpty()) {
            stored = cell->Fields(0).AsString().trimmed();
            const QString subjects = cell->Fields(1).AsString().trimmed();
            if (stored.compare(QStringLiteral("DNP16"), Qt::CaseInsensitive) != 0 && !subjects.isEmpty()) {
                QStringList names;
                for (const QString& no : subjects.split(u',', Qt::SkipEmptyParts)) {
                    // One query per number; a number without a name in the table is left out of
                    // the line.
                    const QString name = text(QStringLiteral("SELECT ChargeSubjectName FROM TAC001 WHERE ChargeSubjectNo = :S"),
                                              {{QStringLiteral("S"), no.trimmed()}});
                    if (!name.isEmpty()) names << name;
                }
                SubjectText = QStringLiteral("科目:") + names.join(QStringLiteral("、"));
            }
            if (stored.compare(QStringLiteral("DNP16"), Qt::CaseInsensitive) == 0) {
                // A manual cell of a row with a sub-report shows the sub-report.
                const QString sub = subReportOf(item);
                // Without a sub-report the manual cell goes on to the common end and shows its
                // stored code like any formula.
                if (!sub.isEmpty()) {
                    FormulaText = formula::GetReportName(dm->DBConn, sub);
                    MemoExpr->setPlainText(FormulaText);
                    return;
                }
            }
        }
    }
    if (stored.isEmpty()) return;
    FormulaText = QStringLiteral("公式:") + formula::FormulaToDisplayEx(dm->DBConn, stored, m_names, ReportNo);
    MemoExpr->setPlainText(SubjectText.isEmpty() ? FormulaText : FormulaText + u'\n' + SubjectText);
}

void TUserDefinedReport::ToggleFormulaPanel()
{
    FormulaShown = !FormulaShown;
    // Shown before the sizes are set, since QSplitter gives a hidden child no room.
    panExpr->setVisible(FormulaShown);
    if (FormulaShown && ExprSplitter) {
        // A few lines for the formula; the grid keeps the rest.
        const int total = ExprSplitter->height();
        // A splitter 400 high is shared out as 328 and 72. The lower bound of 0 covers one that is
        // lower than the formula panel.
        ExprSplitter->setSizes({std::max(0, total - FormulaPanelHeight), FormulaPanelHeight});
    }
    TAction* a = Action(QStringLiteral("ActShowExpres"));
    a->setText(FormulaShown ? QStringLiteral("隐藏公式") : QStringLiteral("显示公式"));
    a->setToolTip(a->text());
}

// --- trend and drill ------------------------------------------------------------------------

void TUserDefinedReport::ShowTrend()
{
    if (!ReportMade) {
        information(QStringLiteral("请制表后再查看趋势！"));
        return;
    }
    QStringList marked;
    if (RowMarks) RowMarks->GetSelectedList(marked);
    if (marked.isEmpty()) {
        information(QStringLiteral("请勾选需要查看项目后再查看趋势！"));
        return;
    }
    {
        // The braces end this object's life before the window opens, so the wait cursor does not
        // stay on over the dialog.
        WaitCursor wait;
        // The dialog is made once and kept as a child of the form. What belongs to a run, its
        // axis, series and matrix, is therefore reset further down on each call.
        if (!TrendDialog) {
            TrendDialog = new TvqTrendDialog(this);
            TrendDialog->SetTitle(Caption() + QStringLiteral("趋势分析"));
            TrendDialog->ColumnCaption = QStringLiteral("年月");
            TrendDialog->RowCaption = QStringLiteral("项目");
            TrendDialog->PanelTop->hide();
        }
        TvqTrendDialog& dialog = *TrendDialog;
        // The report's columns in order; for each marked item and column one
        // row over the entries of the year-month list, which are the run's
        // whole conditions: a run by period and company shows each pair.
        std::vector<std::pair<QString, QString>> reportColumns;
        DataSetPrj.First();
        for (; DataSetPrj.Active() && !DataSetPrj.Eof(); DataSetPrj.Next())
            reportColumns.emplace_back(DataSetPrj.Fields(0).AsString().trimmed(), DataSetPrj.Fields(1).AsString().trimmed());
        QHash<QString, TReportUserItem*> byId;
        // The marks hold row IDs as text, so the items are indexed the same way.
        for (const auto& [no, item] : m_structure.Items) byId.insert(QString::number(item->ID), item);
        const TUserCols& columns = *m_structure.Columns;
        dialog.FillAxisFields();
        dialog.ClearSeries();
        // The most it can need, with one extra row and column for the headings: 2 marked items, 3
        // report columns and 4 periods give 7 by 5.
        dialog.SetMatrixSize(int(marked.size() * reportColumns.size()) + 1, int(YearMonthList.size()) + 1);
        for (int p = 0; p < YearMonthList.size(); ++p) dialog.Matrix[0][size_t(p + 1)] = Variant(YearMonthList[p]);
        size_t r = 0;
        // Both start at 0, so the axis takes in zero even when the values are all positive or all
        // negative.
        double low = 0, high = 0;
        for (const QString& id : marked) {
            TReportUserItem* item = byId.value(id, nullptr);
            // A mark without an item in this structure adds no rows; r then stays below the size
            // set above.
            if (!item) continue;
            for (const auto& [columnNo, columnName] : reportColumns) {
                ++r;
                dialog.Matrix[r][0] = Variant(item->ReportItemName + columnName);
                for (int p = 0; p < YearMonthList.size(); ++p) {
                    // Several columns of the run can share a column number and condition, and
                    // their values are added up. Empty values are left out, so a cell with no
                    // value at all becomes 0.
                    Currency sum;
                    for (size_t c = 0; c < columns.size(); ++c)
                        if (columns[c]->ColumnNo.compare(columnNo, Qt::CaseInsensitive) == 0 &&
                            QString(columns[c]->Condition).replace(u';', u'|') == YearMonthList[p]) {
                            // c is the index in m_structure.Columns, which is also how an item's
                            // values are numbered.
                            const Variant v = item->GetItemValue(int(c));
                            if (!v.isEmpty()) sum += v.toCurrency();
                        }
                    dialog.Matrix[r][size_t(p + 1)] = Variant(sum);
                    low = std::min(low, sum.toDouble());
                    high = std::max(high, sum.toDouble());
                }
            }
        }
        // Cut down to the rows really filled, so that skipped marks leave no blank rows at the
        // end.
        dialog.SetMatrixSize(int(r) + 1, int(YearMonthList.size()) + 1);
        dialog.SetAxisRange(high, low);
        dialog.RebuildRows();
    }
    // The hook, when set, takes the place of the modal window and gets the dialog already filled.
    if (RunTrendWindow) RunTrendWindow(*TrendDialog);
    else TrendDialog->ShowModal();
}

QString TUserDefinedReport::subReportOf(const QString& item) const
{
    TvqDM* dm = DataModule();
    if (!dm || item.isEmpty()) return {};
    auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT ReportNo FROM TAF220 WHERE ParentReport = :R AND ParentReportProj = :P"),
                                {{QStringLiteral("R"), ReportNo}, {QStringLiteral("P"), item}});
    // With several sub-reports for one row, the first one the query returns is taken.
    return rows->IsEmpty() ? QString() : rows->Fields(0).AsString().trimmed();
}

void TUserDefinedReport::DrillSubReport(int row, const QString& fieldName)
{
    // Nothing opens without the host's OnOpenReport, since this form does not create the second
    // window itself. The row test also covers a double click that has no data row behind it.
    if (!OnOpenReport || row < 0 || !GridConnect.Active() || row >= GridConnect.RecordCount()) return;
    GridConnect.SetRecNo(row + 1);
    const QString sub = subReportOf(GridConnect.FieldByName(QStringLiteral("ReportItemNo")).AsString().trimmed());
    if (sub.isEmpty()) return;
    // A period column narrows the range to its period; any other keeps the run's.
    QDate begin = BeginDate, end = EndDate;
    if (const TField* f = GridConnect.FindField(fieldName); f && f->DisplayLabel().contains(u'|')) {
        // c has to be a reference: its address less the start of the vector gives the index that
        // MakeColumnFieldName needs, and a copy would have an unrelated address. A condition
        // without a period gives no range, and the run's own dates stay.
        for (const auto& c : *m_structure.Columns)
            if (MakeColumnFieldName(c->Key, int(&c - m_structure.Columns->data())) == fieldName)
                if (const auto range = ConditionPeriodRange(c->Condition, BeginDate, EndDate)) std::tie(begin, end) = *range;
    }
    // The host may give null, and then nothing is run. Otherwise the range goes along, so the
    // sub-report covers the period of the column that was clicked.
    if (TUserDefinedReport* other = OnOpenReport(sub, 5)) other->RunSubReport(sub, begin, end);
}

} // namespace orvia

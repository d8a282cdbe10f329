/*
 * Shows a list of reports beside the structure of the chosen one: a grid of items by columns whose
 * cells name the kind of formula that gives their value. Moving in the list starts a timer that
 * ends in ShowReport and SelectReport, which loads m_formulas and then rebuilds datasetStruct from
 * it. A click stores the cell in m_current and puts its formula into Memo. The formula actions
 * open an editor, write through m_formulas and finish with refreshReport, which loads everything
 * again; CellSource pointers must not be kept beyond that. FormCreate makes m_formulas and
 * connects the datasets, so it comes before any load.
 */
#include "modules/reports/budget/setup/TTAF221_1Form.h"

#include "modules/reports/budget/columns/TTAF230Form.h"
#include "modules/reports/budget/items/TTAF221_1Rule.h"
#include "modules/reports/budget/items/TTAF221_BatchSetExprForm.h"
#include "modules/reports/budget/pickers/TTAF221_1SelectExpFrm.h"
#include "modules/reports/budget/pickers/ChoiceDialogs.h"
#include "modules/reports/budget/registration/TTAF220Form.h"
#include "modules/reports/budget/rights/ReportRights.h"
#include "modules/reports/budget/rights/TTAF220Report_ApplyPopeFrm.h"
#include "modules/reports/budget/rights/TTAF221_1_CheckPopeFrm.h"
#include "modules/reports/budget/rights/TTAF221_PopeListForm.h"
#include "modules/reports/budget/viewers/TTAF220ViewManFrm.h"
#include "modules/reports/budget/viewers/TTAF220_ViewManListFrm.h"
#include "modules/reports/budget/viewers/ViewerRows.h"

#include "framework/controls/TMenuOnHover.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/formula/ReportLookups.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace orvia::modules::budget {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }
// Fields that describe the row itself. isReportColumn keeps them out, so no formula is set or
// shown for them.
const QStringList FixedFields{QStringLiteral("RowNo"), QStringLiteral("ReportProjName")};

} // namespace

TTAF221_1Form::TTAF221_1Form(QWidget* parent) : TBudgetItemTreeForm(parent)
{
    setObjectName(QStringLiteral("TAF221_1Form"));
    setWindowTitle(QStringLiteral("全面预算统计表报表设置"));
    DataSetReportNavigation.SetName(QStringLiteral("DataSetReportNavigation"));
    datasetStruct.SetName(QStringLiteral("datasetStruct"));
    // The order matters: makeActions looks up the bar "panTitle" by name and fills m_actionMenu,
    // and both are made in makeLayout.
    makeLayout();
    makeActions();
}

void TTAF221_1Form::makeLayout()
{
    auto* sides = findChild<QSplitter*>(QStringLiteral("Splitter2"));
    auto* list = new QFrame(this);
    list->setObjectName(QStringLiteral("panReportNavigation"));
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    auto* listTitle = new QLabel(QStringLiteral(" 报表清单"), list);
    listTitle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    listLayout->addWidget(listTitle);
    GridReportNavigation = new TDBGrid(list);
    GridReportNavigation->setObjectName(QStringLiteral("GridReportNavigation"));
    GridReportNavigation->SetReadOnly(true);
    GridReportNavigation->SetRowSelect(true);
    listLayout->addWidget(GridReportNavigation);

    auto* main = new QFrame(this);
    main->setObjectName(QStringLiteral("panMain"));
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QFrame(main);
    bar->setObjectName(QStringLiteral("panTitle"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(2, 2, 2, 2);
    mainLayout->addWidget(bar);
    gridStruct = new TDBGrid(main);
    gridStruct->setObjectName(QStringLiteral("gridStruct"));
    gridStruct->SetReadOnly(true);
    gridStruct->AutoSortMarking = false;
    mainLayout->addWidget(gridStruct, 1);
    // The clicked cell's formula in words, below the grid.
    auto* memoPanel = new QFrame(main);
    memoPanel->setObjectName(QStringLiteral("Panel8_X"));
    memoPanel->setFixedHeight(64);
    Memo = new QPlainTextEdit(memoPanel);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    (new QVBoxLayout(memoPanel))->addWidget(Memo);
    memoPanel->layout()->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(memoPanel);

    // The list goes in front of what the base put into the splitter and the structure behind it.
    // Of the four sizes the list gets 160 and the structure 600; the zeros are for the parts
    // between them.
    if (sides) {
        sides->insertWidget(0, list);
        sides->addWidget(main);
        sides->setSizes({160, 0, 0, 600});
    }
    // The item tree stays hidden until asked for; the structure takes the list's place.
    if (QWidget* tree = findChild<QWidget*>(QStringLiteral("pnlLeft"))) tree->setVisible(false);
    if (QWidget* splitMain = findChild<QWidget*>(QStringLiteral("splitMain"))) splitMain->setVisible(false);

    // Each scroll starts the 200 ms again, so running quickly through ten reports loads the one
    // the list rests on and not all ten. That matters because a load reads the items, the formulas
    // and the structure from the database.
    TimerReportNavigation = new QTimer(this);
    TimerReportNavigation->setObjectName(QStringLiteral("TimerReportNavigation"));
    TimerReportNavigation->setSingleShot(true);
    TimerReportNavigation->setInterval(200);
    connect(TimerReportNavigation, &QTimer::timeout, this, [this] {
        // An empty or closed list is passed on as an empty number instead of being skipped;
        // otherwise the current report would stay the one shown before, for instance after the
        // last report was deleted.
        const bool none = !DataSetReportNavigation.Active() || DataSetReportNavigation.IsEmpty();
        ShowReport(none ? QString() : DataSetReportNavigation.FieldByName(field("ReportNo")).AsString().trimmed());
    });
    m_listScroll = DataSetReportNavigation.AfterScroll.connect([this](TDataSet&) { TimerReportNavigation->start(); });
    m_listOpen = DataSetReportNavigation.AfterOpen.connect([this](TDataSet&) { TimerReportNavigation->start(); });
    // The rule's list follows the structure's row, so the item actions work on it.
    m_structScroll = datasetStruct.AfterScroll.connect([this](TDataSet&) {
        // While SelectReport rebuilds the structure its cursor moves through rows that say nothing
        // about the user's choice. Those moves are ignored, and SelectReport places the list
        // itself once at its end.
        if (m_loading || !datasetResult.Active()) return;
        const QString item = currentItem();
        if (!item.isEmpty()) datasetResult.Locate(field("ReportProjNo"), Variant(item));
    });
    gridStruct->OnCellClick = [this](TColumn& c) { ClickCell(c.FieldName()); };
    gridStruct->OnTitleClick = [this](TColumn& c) { ClickTitle(c.FieldName()); };
    connect(gridStruct, &QAbstractItemView::doubleClicked, this, [this] { CellDoubleClicked(); });
    // A double click in the report list shows the current item in the dialog, as a double click on a list does.
    connect(GridReportNavigation, &QAbstractItemView::doubleClicked, this, [this] { ShowInputDialog(); });
    gridStruct->setContextMenuPolicy(Qt::CustomContextMenu);

    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, bar);
        b->setObjectName(QString::fromLatin1(name));
        barLayout->addWidget(b);
        return b;
    };
    m_actionMenu = new QMenu(this);
    m_actionMenu->setObjectName(QStringLiteral("PopupMenu1"));
    connect(m_actionMenu, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
    // The bar's buttons and their menus are made with the actions (makeActions).
    Q_UNUSED(button);
}

void TTAF221_1Form::makeActions()
{
    const auto add = [this](const char* name, const QString& caption, std::function<void()> work) { return AddWork(name, caption, std::move(work)); };
    Action(field("actAppend"))->setText(QStringLiteral("添加行"));
    Action(field("actEdit"))->setText(QStringLiteral("修改行"));
    Action(field("actDelete"))->setText(QStringLiteral("删除行"));
    // The base's delete refuses an item with sub-items; after a delete the structure follows.
    const auto baseDelete = Action(field("actDelete"))->OnExecute;
    Action(field("actDelete"))->OnExecute = [this, baseDelete](TAction* a) {
        // The delete handler returns no result, so success is read from the row count: 12 rows
        // before and 11 after is a delete, 12 and 12 a refusal or a Cancel. The old handler was
        // copied out before OnExecute is replaced; calling through the action here would run this
        // function again without end.
        const int before = datasetResult.Active() ? datasetResult.RecordCount() : 0;
        baseDelete(a);
        if (datasetResult.Active() && datasetResult.RecordCount() < before) itemsChanged();
    };
    add("actTaxis", QStringLiteral("排序"), [this] { sortItems(); });
    // The work is done by a window looked up by name, as with the structure import and the formula
    // setup below. While none is found the action is disabled.
    add("actImportProject", QStringLiteral("导入项目"), [this] { importItems(); })->OnUpdate = [](TAction* a) {
        a->setEnabled(FindReportWindow(windows::ItemImport) != nullptr);
    };
    add("actAddCol", QStringLiteral("新增列"), [this] { columnAction("actAppend"); });
    add("actEditCol", QStringLiteral("修改列"), [this] { columnAction("actEdit"); });
    add("actDeleteCol", QStringLiteral("删除列"), [this] { columnAction("actDelete"); });
    add("ActSortCol", QStringLiteral("排序"), [this] { sortColumns(); });
    add("actAppendReport", QStringLiteral("新增"), [this] { reportAction("actAppend"); });
    add("actEditReport", QStringLiteral("修改"), [this] { reportAction("actEdit"); });
    add("actDeleteReport", QStringLiteral("删除"), [this] { reportAction("actDelete"); });
    add("actRefreshReportGrid", QStringLiteral("刷新"), [this] { ReloadReportList(); });
    add("actRefreshReport", QStringLiteral("刷新"), [this] { refreshReport(); })->setToolTip(QStringLiteral("刷新报表结构"));
    add("ActImportFromExcel", QStringLiteral("导入"), [this] { importStructure(); })->OnUpdate = [](TAction* a) {
        a->setEnabled(FindReportWindow(windows::StructureImport) != nullptr);
    };
    add("actSetReportExpr", QStringLiteral("报表取数设置"), [this] { formulaSetup(); })->OnUpdate = [](TAction* a) {
        a->setEnabled(FindReportWindow(windows::FormulaSetup) != nullptr);
    };
    add("actSetRowExpr", QStringLiteral("设置行公式"), [this] { setRowFormula(); });
    add("actSetColExpr", QStringLiteral("设置列公式"), [this] { setColumnFormula(); });
    add("actSetCellExpr", QStringLiteral("设置单元格公式"), [this] { setCellFormula(); });
    add("actBatchSetInput", QStringLiteral("设置录入项"), [this] { batchEntry(); });
    add("ActCopyExp", QStringLiteral("复制公式"), [this] { copyFormula(); });
    add("ActPastExp", QStringLiteral("粘贴公式"), [this] { pasteFormula(); })->OnUpdate = [this](TAction* a) { a->setEnabled(m_copied.kind != 0); };
    add("ActShowProjTree", QStringLiteral("√"), [this] {
        // SelectReport leaves the tree unread while it is hidden, so it may still hold the items
        // of an earlier report. Showing it therefore goes together with reading it, and the two
        // actions swap their visibility so that one of them is on offer.
        if (QWidget* tree = findChild<QWidget*>(QStringLiteral("pnlLeft"))) tree->setVisible(true);
        ReloadTree();
        Action(field("ActShowProjTree"))->setVisible(false);
        Action(field("actHideProjTree"))->setVisible(true);
    })->setToolTip(QStringLiteral("显示项目导航树"));
    add("actHideProjTree", QStringLiteral("×"), [this] {
        // Hiding does not touch the chosen node or the structure's filter; the next SelectReport
        // goes back to the top node.
        if (QWidget* tree = findChild<QWidget*>(QStringLiteral("pnlLeft"))) tree->setVisible(false);
        Action(field("ActShowProjTree"))->setVisible(true);
        Action(field("actHideProjTree"))->setVisible(false);
    })->setToolTip(QStringLiteral("隐藏项目导航树"));
    Action(field("actHideProjTree"))->setVisible(false);
    add("ActAddViewMan", QStringLiteral("添加查看人"), [this] { addViewers(); });
    add("ActCheckViewMan", QStringLiteral("报表权限查看"), [this] { checkViewers(); });
    add("ActApplyView", QStringLiteral("申请查看"), [this] { applyToView(); });
    add("ActSetViewMan", QStringLiteral("设置查看人"), [this] { setViewers(); });
    add("ActReportPermission", QStringLiteral("权限"), [this] { viewerList(); });

    // Menus and buttons find the actions by name from here on, so an action has to be made above
    // this point before its name can appear in a menu. They share the action object, so its
    // caption and enabled state are the same in each place.
    const auto sub = [&](const QString& title, std::initializer_list<const char*> names) {
        QMenu* menu = title.isEmpty() ? m_actionMenu : m_actionMenu->addMenu(title);
        for (const char* n : names) menu->addAction(Action(QString::fromLatin1(n)));
    };
    sub(QStringLiteral("行"), {"actAppend", "actEdit", "actDelete", "actImportProject", "actTaxis"});
    sub(QStringLiteral("列"), {"actAddCol", "actEditCol", "actDeleteCol"});
    sub(QStringLiteral("取数设置"), {"actSetReportExpr", "actSetRowExpr", "actSetColExpr", "actSetCellExpr", "actBatchSetInput"});
    sub({}, {"ActCopyExp", "ActPastExp", "actRefreshReport"});

    // The title bar's buttons, each with its menu or action.
    auto* bar = findChild<QFrame*>(QStringLiteral("panTitle"));
    // A menu button's menu comes when the pointer moves over it, raised above the button by 19 pixels an item, then shifted.
    const auto menuButton = [&](const char* name, const QString& caption, const char* menuName, std::initializer_list<const char*> names, int shift) {
        auto* b = new QPushButton(caption, bar);
        b->setObjectName(QString::fromLatin1(name));
        auto* menu = new QMenu(b);
        menu->setObjectName(QString::fromLatin1(menuName));
        for (const char* n : names) menu->addAction(Action(QString::fromLatin1(n)));
        // The menu's place is worked out when it opens, from the number of actions then in it.
        // Three report actions with shift 12 give 12 - 19 * 3 = -45, so that menu starts 45 pixels
        // above the button's upper edge; four row actions with shift -6 give -82.
        b->setMenu(menu);
        (new TMenuOnHover(b))->Place = [b, menu, shift] { return b->mapToGlobal(QPoint(0, shift - 19 * int(menu->actions().size()))); };
        bar->layout()->addWidget(b);
    };
    const auto actionButton = [&](const char* name, const QString& caption, const char* action) {
        auto* b = new QPushButton(caption, bar);
        b->setObjectName(QString::fromLatin1(name));
        // The lambda keeps the bare pointer, so the name passed in must live as long as the
        // button; the string literals used below do. The action is looked up at the click.
        connect(b, &QPushButton::clicked, this, [this, action] { Action(QString::fromLatin1(action))->Execute(); });
        bar->layout()->addWidget(b);
    };
    menuButton("SetViewManBitBtn", QStringLiteral("设置"), "ReportEditMenu", {"actAppendReport", "actEditReport", "actDeleteReport"}, 12);
    actionButton("BitBtn19", QStringLiteral("刷新"), "actRefreshReport");
    actionButton("BitBtn20", QStringLiteral("导入"), "ActImportFromExcel");
    menuButton("RowBitBtn", QStringLiteral("行操作"), "RowPopupMenu", {"actAppend", "actEdit", "actDelete", "actTaxis"}, -6);
    menuButton("ColBitBtn", QStringLiteral("列操作"), "COLPopupMenu", {"actAddCol", "actEditCol", "actDeleteCol", "ActSortCol"}, -6);
    menuButton("CellBitBtn", QStringLiteral("公式设置"), "ExprPopupMenu", {"actSetRowExpr", "actSetColExpr", "actSetCellExpr", "actBatchSetInput"}, -6);
    // The viewer windows of the report sit beside the rights views.
    menuButton("BtnSetPermission", QStringLiteral("权限"), "PermissionPopupMenu",
               {"ActAddViewMan", "ActCheckViewMan", "ActSetViewMan", "ActReportPermission"}, -6);
    actionButton("BtnApplyView", QStringLiteral("申请查看"), "ActApplyView");
    static_cast<QHBoxLayout*>(bar->layout())->addStretch(1);
    actionButton("BtnExit", QStringLiteral("退出"), "actClose");
    actionButton("BtnProjTree", QStringLiteral("项目"), "ActShowProjTree");

    // The report list's menu.
    auto* listMenu = new QMenu(GridReportNavigation);
    listMenu->setObjectName(QStringLiteral("PopupMenu2"));
    for (const char* n : {"actAppendReport", "actEditReport", "actDeleteReport", "actRefreshReportGrid"}) listMenu->addAction(Action(QString::fromLatin1(n)));
    GridReportNavigation->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GridReportNavigation, &QWidget::customContextMenuRequested, listMenu, [listMenu](const QPoint&) { listMenu->popup(QCursor::pos()); });
    // The structure's menu: the columns' over the titles, the formulas' over the cells, none off the report's columns.
    connect(gridStruct, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // m_reportColumn is set by ClickCell, which the grid's cell and title clicks lead to. The
        // pointer's position here decides just between the two menus.
        if (!m_reportColumn) return;
        // The position counts from the grid's upper edge, so a y smaller than the header's height
        // lies on the titles. The menus are the ones the bar's buttons own, found by the object
        // names given in menuButton.
        auto* menu = findChild<QMenu*>(at.y() < gridStruct->horizontalHeader()->height() ? QStringLiteral("COLPopupMenu") : QStringLiteral("ExprPopupMenu"));
        if (menu) menu->popup(gridStruct->mapToGlobal(at));
    });
}

QWidget* TTAF221_1Form::GetFocusPanel() const { return gridStruct; }

void TTAF221_1Form::FormCreate()
{
    TBudgetItemTreeForm::FormCreate();
    // TStructureFormulas holds the connection by reference, so it is made here, where the data
    // module is at hand, and not in the constructor.
    m_formulas = std::make_unique<TStructureFormulas>(DataModule()->DBConn);
    DataSetReportNavigation.SetConnection(&DataModule()->DBConn);
    DataSetReportNavigation.SetCommandText(QStringLiteral("select * from TAF220 where ReportListKind = '1' "));
    auto* source = new TDataSource(this);
    source->setDataSet(&DataSetReportNavigation);
    GridReportNavigation->SetDataSource(source);
    auto* structSource = new TDataSource(this);
    structSource->setDataSet(&datasetStruct);
    gridStruct->SetDataSource(structSource);
    ColumnFitter = new TGridColumnAutoFit(gridStruct);
    ColumnFitter->setParent(gridStruct);
    // Once more when the window has its size, a second after it was made.
    QTimer::singleShot(1000, ColumnFitter, [fitter = ColumnFitter] { fitter->AutoFit(); });
    // The items are saved as they stand: their formulas are set from the structure.
    if (TTAF221_1Rule* rule = ItemRule()) rule->StructureOnly = true;
    // Opening the list starts the timer through AfterOpen, so the first report is loaded about 200
    // ms later from the event loop and not inside FormCreate.
    ReloadReportList();
}

void TTAF221_1Form::FormShow() { TBudgetItemTreeForm::FormShow(); }

void TTAF221_1Form::ReloadReportList()
{
    // The row the list stands on is remembered before Close loses it; with no row to ask, the
    // current report takes its place.
    const QString kept = DataSetReportNavigation.Active() && !DataSetReportNavigation.IsEmpty()
                             ? DataSetReportNavigation.FieldByName(field("ReportNo")).AsString().trimmed()
                             : CurrentReport();
    DataSetReportNavigation.Close();
    DataSetReportNavigation.Open();
    // The query selects whole rows, so the fields are hidden first and the name alone is shown
    // again. The grid's columns are rebuilt afterwards because they are taken from the fields.
    for (int i = 0; i < DataSetReportNavigation.FieldCount(); ++i) DataSetReportNavigation.Fields(i).SetVisible(false);
    DataSetReportNavigation.FieldByName(field("ReportName")).SetVisible(true);
    DataSetReportNavigation.FieldByName(field("ReportName")).SetDisplayLabel(QStringLiteral("报表名称"));
    GridReportNavigation->Columns().RebuildFromFields(DataSetReportNavigation);
    if (!kept.isEmpty()) DataSetReportNavigation.Locate(field("ReportNo"), Variant(kept));
}

void TTAF221_1Form::ShowReport(const QString& reportNo)
{
    // A load asked for directly makes a waiting timer needless; left running, it would load once
    // more.
    TimerReportNavigation->stop();
    SelectReport(reportNo);
    // Kept for viewerList. refreshReport goes straight to SelectReport and so leaves this value as
    // the last ShowReport read it.
    m_mayManageViewers = MayManageViewers(*DataModule());
}

QString TTAF221_1Form::CurrentReportName() { return ReportName(CurrentReport()); }

// Loads a report in a fixed order. The report number comes first, since the list, the tree and the
// formulas are read by it. m_formulas follows before the structure is built, since both the rows'
// values and the cells' texts are looked up in it. The selection is read before any of this and
// put back at the end.
void TTAF221_1Form::SelectReport(const QString& reportNo)
{
    m_loading = true;
    // The column is remembered by position, so it carries over to another report. The item is
    // remembered by number and just for the same report, and it has to be read before
    // SetCurrentReport, after which the comparison would always hold.
    const int column = gridStruct->SelectedColumn() ? gridStruct->Columns().IndexOf(gridStruct->SelectedColumn()) : -1;
    const QString item = CurrentReport() == reportNo.trimmed() ? currentItem() : QString();
    SetCurrentReport(reportNo);
    ++StructureLoads;
    ReadListUnderCondition();
    // The item tree is read when it is shown; hidden, it stays on "全部" (the list then has no filter to drop).
    if (QWidget* tree = findChild<QWidget*>(QStringLiteral("pnlLeft")); tree && tree->isVisibleTo(this)) ReloadTree();
    else if (SelectedKey() != TopKey) SelectNode(TopKey);
    m_formulas->Load(CurrentReport());
    // These connections belong to the fields of the former structure. They are given up before the
    // dataset is built again and new ones are made for its new fields.
    m_cellTexts.clear();
    TADOConnection& c = DataModule()->DBConn;
    // Keeps the grid from following each row while the dataset is filled. EnableControls below
    // must be reached in step with it, before the grid is fitted and positioned.
    datasetStruct.DisableControls();
    // Each cell holds its own formula and shows which formula gives its value.
    QHash<QString, std::vector<const CellSource*>> own;
    // A cell without a row of its own can hold no formula of its own and is left out. Grouping by
    // item spares a search through all cells for each row. The item number is upper-cased here and
    // in the callback, so a difference in case does not lose a cell. The pointers lead into
    // m_formulas' list and are good until its next Load.
    for (const CellSource& cell : m_formulas->Cells())
        if (cell.hasCellRow) own[cell.item.toUpper()].push_back(&cell);
    formula::BuildStructureDataset(c, datasetStruct, CurrentReport(), 2000, ftString, [&own](TDataSet& row) {
        const auto cells = own.constFind(row.FieldByName(QStringLiteral("ReportProjNo")).AsString().trimmed().toUpper());
        if (cells == own.cend()) return;
        for (const CellSource* cell : *cells)
            if (TField* f = row.FindField(cell->column)) f->SetValue(Variant(cell->cellExp));
    });
    // The names are collected first and the handlers attached after. Hidden fields and the row's
    // own fields get no handler and show their plain value.
    QStringList columns;
    for (int i = 0; i < datasetStruct.FieldCount(); ++i)
        if (isReportColumn(datasetStruct.Fields(i).FieldName()) && datasetStruct.Fields(i).Visible()) columns << datasetStruct.Fields(i).FieldName();
    // The field's value stays the cell's own formula while the grid shows a word for it: a cell
    // ruled by its column may hold an empty value and still read "列公式". The item is taken from the
    // row being drawn, so one handler serves the whole column.
    for (const QString& col : columns)
        m_cellTexts.push_back(datasetStruct.FieldByName(col).OnGetText.connect([this, col](TField& f, QString& text, bool) {
            text = CellKindText(m_formulas->Cell(f.DataSet()->FieldByName(QStringLiteral("ReportProjNo")).AsString().trimmed(), col));
        }));
    datasetStruct.EnableControls();
    ColumnFitter->AutoFit();
    datasetStruct.First();
    if (!item.isEmpty()) datasetStruct.Locate(field("ReportProjNo"), Variant(item));
    // Another report may have fewer columns: a remembered position 7 is dropped when there are 5,
    // and the grid keeps the selection it has.
    if (column >= 0 && column < gridStruct->Columns().Count()) gridStruct->SetSelectedColumn(&gridStruct->Columns()[column]);
    m_loading = false;
    // The list follows the structure's row; a list already on it is left alone (a move reads the item again).
    if (const QString at = currentItem(); !at.isEmpty() && datasetResult.Active() && !datasetResult.IsEmpty() &&
                                          datasetResult.FieldByName(field("ReportProjNo")).AsString().trimmed() != at)
        datasetResult.Locate(field("ReportProjNo"), Variant(at));
    // m_current still names the field clicked last, so the memo is worked out again for that field
    // in the row the structure now stands on.
    showFormulaText();
}

void TTAF221_1Form::ApplyResultFilter()
{
    TBudgetItemTreeForm::ApplyResultFilter();
    // The base can apply its filter before a structure was ever built; there is nothing to filter
    // then.
    if (!datasetStruct.Active()) return;
    // The chosen node with its sub-items; "全部" all of them.
    const QString key = SelectedKey();
    datasetStruct.SetFiltered(false);
    if (key == TopKey) return;
    // The slashes on both sides make the pattern match whole numbers: for the key RN1 it is
    // %/RN1/%, which finds /RN1/ and /RN1/RN7/ but not /RN10/. An empty key is replaced by -10000,
    // since the pattern would otherwise shrink to %//%.
    datasetStruct.SetFilter(QStringLiteral("NoPath like %1").arg(sql::quotedLiteral(u"%/" + (key.isEmpty() ? QStringLiteral("-10000") : key) + u"/%")));
    datasetStruct.SetFiltered(true);
}

void TTAF221_1Form::SetFormState(uint8_t state)
{
    TBudgetItemTreeForm::SetFormState(state);
    // While an item is being added or changed neither grid may move: a scroll in the report list
    // would load another report, and one in the structure would move the list away from the record
    // being edited.
    if (GridReportNavigation) GridReportNavigation->setEnabled(state != FormStates::Append && state != FormStates::Edit);
    if (gridStruct) gridStruct->setEnabled(state != FormStates::Append && state != FormStates::Edit);
}

void TTAF221_1Form::BeforeShowInputDialog()
{
    TBudgetItemTreeForm::BeforeShowInputDialog();
    if (InputDialog()) InputDialog()->setWindowTitle(QStringLiteral("报表行 录入"));
}

void TTAF221_1Form::AfterBillSaved()
{
    TBudgetItemTreeForm::AfterBillSaved();
    // The structure is a dataset of its own built from the saved items, so a new name or place
    // shows there after a rebuild and not by itself.
    itemsChanged();
}

void TTAF221_1Form::itemsChanged()
{
    // The rule dropped the report's levels with the change.
    refreshReport();
}

void TTAF221_1Form::refreshReport()
{
    ReloadReportList();
    // Reopening the list and locating the row have just started the timer. It is stopped because
    // the report is loaded directly in the next step; otherwise the same structure would be built
    // twice.
    TimerReportNavigation->stop();
    SelectReport(CurrentReport());
}

void TTAF221_1Form::ReportChanged(const QString& reportNo)
{
    // No load is asked for here: reopening and locating start the timer, and that shows the report
    // the list ends on. After a delete the number is empty and the list's own row decides.
    ReloadReportList();
    if (!reportNo.isEmpty()) DataSetReportNavigation.Locate(field("ReportNo"), Variant(reportNo));
}

// ---- the structure's cells ----------------------------------------------------------------------

QString TTAF221_1Form::currentItem() const
{
    return datasetStruct.Active() && !datasetStruct.IsEmpty() ? datasetStruct.FieldByName(field("ReportProjNo")).AsString().trimmed() : QString();
}

QString TTAF221_1Form::currentItemName() const
{
    return datasetStruct.Active() && !datasetStruct.IsEmpty() ? datasetStruct.FieldByName(field("ReportProjName")).AsString() : QString();
}

QString TTAF221_1Form::selectedField() const
{
    // The grid's selection goes first; the field clicked last stands in when the grid has no
    // selected column. The result can be a field that is no report column, so callers test it with
    // isReportColumn.
    if (const TColumn* c = gridStruct->SelectedColumn()) return c->FieldName();
    return m_current.FieldName;
}

bool TTAF221_1Form::isReportColumn(const QString& f) const
{
    // Works by exclusion: a name that is not listed counts as a report column, even one the
    // structure does not have. A new helper field in the structure must be added here, or it would
    // be offered for formulas and for sorting.
    if (f.isEmpty() || FixedFields.contains(f, Qt::CaseInsensitive)) return false;
    for (const char* hidden : {"Level", "ReportProjNo", "ListSn", "NoPath"})
        if (f.compare(QLatin1String(hidden), Qt::CaseInsensitive) == 0) return false;
    return true;
}

QString TTAF221_1Form::columnLabel(const QString& f) const
{
    const TField* fld = datasetStruct.Active() ? datasetStruct.FindField(f) : nullptr;
    return fld ? fld->DisplayLabel() : QString();
}

// Before FormCreate there is no m_formulas, and the text is empty.
QString TTAF221_1Form::CellText(const QString& item, const QString& column) const { return m_formulas ? CellKindText(m_formulas->Cell(item, column)) : QString(); }

void TTAF221_1Form::ClickCell(const QString& fieldName)
{
    const TField* f = datasetStruct.Active() ? datasetStruct.FindField(fieldName) : nullptr;
    // AsString gives the stored value, which is the cell's own formula, and not the word the grid
    // draws. An unknown field leaves label and value empty.
    m_current = {fieldName, f ? f->DisplayLabel() : QString(), f && !datasetStruct.IsEmpty() ? f->AsString() : QString()};
    m_reportColumn = isReportColumn(fieldName);
    // A click that comes from code, not from the grid, may name a column that is not selected. The
    // selection is moved to it, so that selectedField and m_current speak of the same column.
    if (const TColumn* c = gridStruct->SelectedColumn(); !c || c->FieldName() != fieldName)
        for (int i = 0; i < gridStruct->Columns().Count(); ++i)
            if (gridStruct->Columns()[i].FieldName() == fieldName) gridStruct->SetSelectedColumn(&gridStruct->Columns()[i]);
    showFormulaText();
}

void TTAF221_1Form::ClickTitle(const QString& fieldName)
{
    ClickCell(fieldName);
    // A title stands for the whole column, so no single value is kept. The memo, written by
    // ClickCell just before, still shows the formula for the current row in that column.
    m_current.Value.clear();
}

void TTAF221_1Form::showFormulaText()
{
    if (!Memo) return;
    const QString column = m_current.FieldName;
    const CellSource* cell = isReportColumn(column) ? m_formulas->Cell(currentItem(), column) : nullptr;
    TADOConnection& c = DataModule()->DBConn;
    // The names are read only for a formula to show.
    const auto shown = [&](const QString& stored) { return formula::FormulaToDisplayEx(c, stored, formula::FormulaNames::Read(c), CurrentReport()); };
    // The cell is null for the row's own fields and where no cell is found. ShownFormulaOf must
    // answer None for null, because the other three branches read the cell without a test.
    switch (ShownFormulaOf(cell)) {
    case ShownFormula::Column:
        Memo->setPlainText(QStringLiteral("列公式：") + shown(cell->colExp));
        break;
    case ShownFormula::Row:
        Memo->setPlainText(QStringLiteral("行公式：") + shown(cell->rowExp));
        break;
    case ShownFormula::Cell:
        Memo->setPlainText(QStringLiteral("单元格公式：") + shown(cell->cellExp));
        break;
    case ShownFormula::None:
        Memo->clear();
        break;
    }
}

// ---- formulas -----------------------------------------------------------------------------------

std::optional<FormulaEditResult> TTAF221_1Form::runEditor(const FormulaEditRequest& request) { return RunFormulaEditor(editFormula, request); }

void TTAF221_1Form::setRowFormula()
{
    const QString item = currentItem();
    if (item.isEmpty()) return;
    // One query serves two purposes: its rows are the names the editor offers, and the current
    // item's row gives the formula to start from. It is read from the table here, so the editor
    // starts from what is stored now and not from the last Load.
    TADODataSet rows;
    rows.SetConnection(&DataModule()->DBConn);
    rows.SetCommandText(QStringLiteral("SELECT ReportProjNo AS ID, ReportProjName AS NAME, ParentNo, ProjExpressions FROM TAF221 WHERE ReportNo = %1 "
                                       "ORDER BY NoPath, ListSn")
                            .arg(sql::quotedLiteral(CurrentReport())));
    rows.Open();
    rows.FieldByName(field("ParentNo")).SetVisible(false);
    const CellSource* cell = m_formulas->Cell(item, selectedField());
    FormulaEditRequest r;
    r.reportNo = CurrentReport();
    r.kind = FormulaKind::Row;
    r.key = item;
    // The request keeps just the address, so the dataset has to outlive the call to the editor.
    // The same holds for the column, cell and paste cases below.
    r.names = &rows;
    r.formula = rows.Locate(field("ID"), Variant(item)) ? rows.FieldByName(field("ProjExpressions")).AsString() : QString();
    r.caption = QStringLiteral("设置行公式");
    r.information = QStringLiteral("行：") + currentItemName().trimmed();
    // The boxes for the row formula and for entered data are set each time. The one for the cell's
    // formula depends on the selected cell: it must exist and hold more than blanks. On a title
    // such as the item's name there is no cell, and the box stays off.
    r.cellBox = cell && !cell->cellExp.trimmed().isEmpty();
    r.rowBox = true;
    r.manualBox = true;
    r.hideCheckButton = r.hideFunctionPanel = true;
    const std::optional<FormulaEditResult> result = runEditor(r);
    // Without a result the editor was not closed with OK, and neither a write nor a reload takes
    // place. An empty expression is a result and is passed on.
    if (!result) return;
    m_formulas->SetRowFormula(item, result->expression, result->manual);
    refreshReport();
}

void TTAF221_1Form::setColumnFormula()
{
    const QString column = selectedField();
    if (!isReportColumn(column)) {
        MessageBox(this, QStringLiteral("请选择报表列！"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TADODataSet columns;
    columns.SetConnection(&DataModule()->DBConn);
    columns.SetCommandText(QStringLiteral("SELECT ReportColumnNo AS ID, ReportColumnNm AS Name, ColumnExpressions FROM TAF230 WHERE AscrReportNo = %1 "
                                          "ORDER BY ListSn")
                               .arg(sql::quotedLiteral(CurrentReport())));
    columns.Open();
    const CellSource* cell = m_formulas->Cell(currentItem(), column);
    FormulaEditRequest r;
    r.reportNo = CurrentReport();
    r.kind = FormulaKind::Column;
    r.names = &columns;
    // The structure's fields bear the column numbers as their names, so the field name can be
    // located as the ID. If the column is not found, the editor starts empty.
    r.formula = columns.Locate(field("ID"), Variant(column)) ? columns.FieldByName(field("ColumnExpressions")).AsString() : QString();
    r.caption = QStringLiteral("设置列公式");
    r.information = QStringLiteral("列：") + columnLabel(column);
    r.cellBox = cell && !cell->cellExp.trimmed().isEmpty();
    r.columnBox = r.manualBox = true;
    const std::optional<FormulaEditResult> result = runEditor(r);
    if (!result) return;
    m_formulas->SetColumnFormula(column, result->expression, result->manual);
    refreshReport();
}

void TTAF221_1Form::setCellFormula()
{
    const QString column = selectedField();
    const QString item = currentItem();
    if (!isReportColumn(column) || item.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择报表单元格！"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TADODataSet functions;
    functions.SetConnection(&DataModule()->DBConn);
    functions.SetCommandText(QStringLiteral("SELECT GetDataProcNo AS ID, GetDataProcName AS NAME FROM TAF224"));
    functions.Open();
    const CellSource* cell = m_formulas->Cell(item, column);
    const QString name = currentItemName().trimmed();
    FormulaEditRequest r;
    r.reportNo = CurrentReport();
    r.kind = FormulaKind::Cell;
    // The key packs four parts with commas: item RN3 named Rent in column COL2 labelled Plan
    // becomes "RN3,Rent,COL2,Plan". pasteFormula builds it in the same order, and the two have to
    // stay alike for the editor.
    r.key = item + u',' + name + u',' + column + u',' + columnLabel(column);
    r.names = &functions;
    r.formula = cell ? cell->cellExp : QString();
    r.caption = QStringLiteral("设置单元格公式");
    r.information = QStringLiteral("单元格：(") + name + u',' + columnLabel(column) + u')';
    r.cellBox = r.manualBox = true;
    // Row and column are offered as sources just when the cell has such a formula; choosing one
    // that is blank would leave the cell pinned to nothing.
    r.rowBox = cell && !cell->rowExp.trimmed().isEmpty();
    r.columnBox = cell && !cell->colExp.trimmed().isEmpty();
    const std::optional<FormulaEditResult> result = runEditor(r);
    if (!result) return;
    // The whole result goes along, not just the expression as for rows and columns, because the
    // boxes ticked decide which mark the cell gets.
    m_formulas->SetCellFormula(item, column, *result);
    refreshReport();
}

// Picks one formula of the clicked cell, the column's before the row's before its own. A cell with
// a row formula and an own one but no column formula thus gives kind 2, and its own formula is not
// copied. Column and own formula also need a field name with "COL" in it.
void TTAF221_1Form::copyFormula()
{
    const QString item = currentItem();
    const QString column = m_current.FieldName;
    const CellSource* cell = m_formulas->Cell(item, column);
    const bool isColumn = column.contains(QLatin1String("COL"), Qt::CaseInsensitive);
    // The former copy is dropped first, so a cell without any formula leaves nothing to paste
    // instead of an older formula the user no longer expects.
    m_copied = {};
    if (isColumn && cell && !cell->colExp.trimmed().isEmpty()) m_copied.kind = 1;
    else if (cell ? !cell->rowExp.trimmed().isEmpty()
                  : !bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ProjExpressions FROM TAF221 WHERE ReportProjNo = :I"),
                                     {{field("I"), Variant(item)}})->Fields(0).AsString().trimmed().isEmpty())
        m_copied.kind = 2;
    else if (isColumn && cell && !cell->cellExp.trimmed().isEmpty()) m_copied.kind = 3;
    if (m_copied.kind == 0) return;
    // Just the place is remembered, not the text. pasteFormula reads the formula when it is
    // needed, so a change made in between is what gets pasted.
    m_copied.item = item;
    m_copied.column = column;
    UpdateActions();
}

void TTAF221_1Form::pasteFormula()
{
    if (m_copied.kind == 0) return;
    const Copied copied = m_copied;
    // The copy is used up before the target is checked: it serves one paste, even when the target
    // does not fit or the editor is cancelled. The local copy carries the rest of the method.
    m_copied = {};
    const QString item = currentItem();
    const QString column = selectedField();
    // Looked up in the report loaded now, so it can be null after a change of report; column and
    // cell pastes then start with an empty formula. A row formula is read from the table by its
    // item number and does not depend on the loaded report.
    const CellSource* source = m_formulas->Cell(copied.item, copied.column);
    FormulaEditRequest r;
    r.reportNo = CurrentReport();
    r.hideCheckButton = true;
    TADODataSet names;
    names.SetConnection(&DataModule()->DBConn);
    r.names = &names;
    if (copied.kind == 1) {
        if (!isReportColumn(column)) return;
        names.SetCommandText(QStringLiteral("SELECT ReportColumnNo AS ID, ReportColumnNm AS Name, ColumnExpressions FROM TAF230 WHERE AscrReportNo = %1 "
                                            "ORDER BY ListSn")
                                 .arg(sql::quotedLiteral(CurrentReport())));
        r.kind = FormulaKind::Column;
        r.formula = source ? source->colExp : QString();
        r.caption = QStringLiteral("设置“") + columnLabel(column) + QStringLiteral("”的公式");
    } else if (copied.kind == 2) {
        if (item.isEmpty()) return;
        names.SetCommandText(QStringLiteral("SELECT ReportProjNo AS ID, ReportProjName AS NAME, ParentNo, ProjExpressions FROM TAF221 WHERE ReportNo = %1 "
                                            "ORDER BY NoPath, ListSn")
                                 .arg(sql::quotedLiteral(CurrentReport())));
        r.kind = FormulaKind::Row;
        r.key = copied.item;
        r.formula = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ProjExpressions FROM TAF221 WHERE ReportProjNo = :I"),
                                    {{field("I"), Variant(copied.item)}})->Fields(0).AsString();
        r.caption = QStringLiteral("设置“") + currentItemName().trimmed() + QStringLiteral("”的公式");
    } else {
        if (!isReportColumn(column) || item.isEmpty()) return;
        names.SetCommandText(QStringLiteral("SELECT GetDataProcNo AS ID, GetDataProcName AS NAME FROM TAF224"));
        r.kind = FormulaKind::Cell;
        r.key = item + u',' + currentItemName().trimmed() + u',' + column + u',' + columnLabel(column);
        // The copied cell's own formula is what the target starts from.
        r.formula = source ? source->cellExp : QString();
        r.caption = QStringLiteral("设置单元格(") + currentItemName().trimmed() + u',' + columnLabel(column) + QStringLiteral(")的公式");
    }
    // The query differs by kind, so the dataset is opened after the branches. A branch that
    // returned early for an unfit target has opened nothing.
    names.Open();
    const std::optional<FormulaEditResult> result = runEditor(r);
    if (!result) return;
    // The target is the cell selected now, and its kind is that of the copy. Just the expression
    // is taken from the result; the boxes of the editor play no part in a paste.
    if (copied.kind == 1) m_formulas->PasteColumnFormula(column, result->expression);
    else if (copied.kind == 2) m_formulas->PasteRowFormula(item, result->expression);
    else m_formulas->PasteCellFormula(item, column, result->expression);
    refreshReport();
}

void TTAF221_1Form::batchEntry()
{
    if (RunBatchEntry(runBatchEntry)) refreshReport();
}

void TTAF221_1Form::CellDoubleClicked()
{
    const QString column = selectedField();
    const CellSource* cell = isReportColumn(column) ? m_formulas->Cell(currentItem(), column) : nullptr;
    // The choice is offered in one case: the cell has both a column and a row formula and its mark
    // is 4, so neither is used. With another mark, or with one of the two formulas blank, a double
    // click does nothing.
    if (!cell || cell->colExp.trimmed().isEmpty() || cell->rowExp.trimmed().isEmpty() || cell->mark != u"4") return;
    bool chosen = false;
    // A function set by the caller takes the dialog's place. Either way the answer tells whether a
    // source was chosen, and the structure is loaded again just then.
    if (chooseCellSource) chosen = chooseCellSource(cell->item, cell->column);
    else {
        TTAF221_1SelectExpFrm choice(this);
        choice.setDataModule(DataModule());
        choice.Initialize();
        choice.SetCell(cell->item, cell->column);
        chosen = choice.ShowModal() == mrOk;
    }
    if (chosen) refreshReport();
}

// ---- items, columns and reports -----------------------------------------------------------------

void TTAF221_1Form::sortItems()
{
    if (!datasetStruct.Active() || datasetStruct.IsEmpty() || !runOrderDialog) return;
    // The rows shown, in their order, over all levels.
    QStringList entries;
    TDataSet walk;
    // The rows are walked on a clone, so the grid keeps its row and the scroll handler does not
    // drag the item list along. Filter and its switch are copied over by hand to make the clone
    // show the same rows as the grid.
    walk.Clone(datasetStruct);
    walk.SetFilter(datasetStruct.Filter());
    walk.SetFiltered(datasetStruct.Filtered());
    for (walk.First(); !walk.Eof(); walk.Next())
        entries << walk.FieldByName(field("ReportProjName")).AsString() + u'\t' + walk.FieldByName(field("ReportProjNo")).AsString().trimmed();
    if (!runOrderDialog(entries)) return;
    QStringList keys;
    for (const QString& e : entries) keys << e.section(u'\t', 1);
    // The keys go over in their new order. With a node chosen in the tree they are the keys of the
    // filtered rows, not of the whole report.
    SaveNodeOrder(keys);
    refreshReport();
}

void TTAF221_1Form::sortColumns()
{
    if (!datasetStruct.Active() || !runOrderDialog) return;
    // A label's levels are divided by "|", and the group is everything before the last one:
    // "2024|Q1|Plan" belongs to "2024|Q1". A label without "|" is its own group.
    const auto groupOf = [](const QString& label) { return label.contains(u'|') ? label.section(u'|', 0, -2) : label; };
    // The selected column decides what is sorted: with "2024|Q1|Plan" the entries are the visible
    // columns under "2024|Q1". When the selected field has no label, the columns without a group
    // are listed instead.
    const QString current = columnLabel(selectedField());
    QStringList entries;
    for (int i = 0; i < datasetStruct.FieldCount(); ++i) {
        const TField& f = datasetStruct.Fields(i);
        if (!isReportColumn(f.FieldName()) || !f.Visible()) continue;
        // The columns of the current column's header group.
        if (current.isEmpty() ? f.DisplayLabel().contains(u'|') : groupOf(f.DisplayLabel()) != groupOf(current)) continue;
        entries << f.DisplayLabel() + u'\t' + f.FieldName();
    }
    if (entries.isEmpty() || !runOrderDialog(entries)) return;
    TADOConnection& c = DataModule()->DBConn;
    // The new positions belong to one transaction, committed after the last UPDATE, so a group is
    // not stored half in the old order and half in the new. The commit also has to come before
    // refreshReport reads the columns again.
    TADOTransaction guard(c);
    // Positions count from 1 in the order of the dialog: entries C, A, B store 1, 2, 3. Columns
    // outside the listed group keep their numbers. The report number is part of the condition, so
    // the same column number in another report is not touched.
    for (int i = 0; i < entries.size(); ++i)
        bills::execute(c, QStringLiteral("UPDATE TAF230 SET ListSn = :S WHERE AscrReportNo = :R AND ReportColumnNo = :C"),
                       {{field("S"), Variant(i + 1)}, {field("R"), Variant(CurrentReport())}, {field("C"), Variant(entries[i].section(u'\t', 1))}});
    guard.commit();
    refreshReport();
}

TTAF230Form* TTAF221_1Form::columnForm()
{
    // Kept hidden in the same way as the registration form: one child of size 0, used again for
    // each column action, whose own actions do the work.
    if (!m_columns) {
        m_columns = new TTAF230Form(this);
        m_columns->setWindowFlags(Qt::Widget);
        m_columns->setDataModule(DataModule());
        m_columns->setFixedSize(0, 0);
        m_columns->Initialize();
        m_columns->show();
    }
    return m_columns;
}

void TTAF221_1Form::columnAction(const char* action)
{
    if (CurrentReport().isEmpty()) return;
    TTAF230Form* form = columnForm();
    // The column form is shared by all reports, so its header tree is set to the current one
    // before each action.
    form->LoadHeaderTree(CurrentReport());
    const QString report = CurrentReport();
    // Set anew on each call, because the report number is captured by value. A callback left from
    // an earlier call would load the report that was current then.
    form->OnColumnsChanged = [this, report] { SelectReport(report); };
    // Adding needs no existing column. Changing and deleting work on the row the hidden form
    // stands on, so its list is read for this report and moved to the clicked column first; if
    // that is not found, nothing is run.
    if (qstrcmp(action, "actAppend") != 0) {
        form->Query(QStringLiteral("AscrReportNo = %1").arg(sql::quotedLiteral(report)));
        const QString column = m_current.FieldName.isEmpty() ? selectedField() : m_current.FieldName;
        if (!isReportColumn(column) || !form->datasetResult.Locate(field("ReportColumnNo"), Variant(column))) return;
    }
    form->Action(QString::fromLatin1(action))->Execute();
}

void TTAF221_1Form::reportAction(const char* action)
{
    TTAF220Form* form = RegistrationForm();
    // The report is taken from the list's row and not from CurrentReport, which follows up to 200
    // ms later through the timer. A quick click after a scroll thus works on the report the user
    // sees marked.
    const QString report = DataSetReportNavigation.Active() && !DataSetReportNavigation.IsEmpty()
                               ? DataSetReportNavigation.FieldByName(field("ReportNo")).AsString().trimmed()
                               : QString();
    // Read again without a condition, so the Locate below can find a report added since the last
    // action. Once the action has saved or deleted, the form reports back through ReportChanged.
    form->Query(QStringLiteral("1=1"));
    if (qstrcmp(action, "actAppend") != 0 && (report.isEmpty() || !form->datasetResult.Locate(field("ReportNo"), Variant(report)))) return;
    form->Action(QString::fromLatin1(action))->Execute();
}

// ---- viewers and rights -----------------------------------------------------------------------

void TTAF221_1Form::SetPope()
{
    TBudgetItemTreeForm::SetPope();
    // Setting viewers has no switch of its own here: it is visible just when adding a report is.
    // The base call comes first, so the visibility is read after the base has done its part.
    if (TAction* set = Action(field("ActSetViewMan"))) set->setVisible(Action(field("actAppendReport"))->isVisible());
}

void TTAF221_1Form::addViewers()
{
    TTAF220Report_ApplyPopeFrm dialog(this);
    dialog.setDataModule(DataModule());
    // The prepare functions here and in the methods below get the dialog once its data module is
    // set and before it is opened, so a caller can still change it.
    if (prepareApplication) prepareApplication(dialog);
    if (dialog.AddViewers() == mrOk) ReportChanged(CurrentReport());
}

void TTAF221_1Form::checkViewers()
{
    TTAF221_1_SelectCheckModeFrm mode(this);
    mode.setDataModule(DataModule());
    mode.Initialize();
    // The mode is asked for first, by runCheckMode when the caller gave one; any answer but OK
    // ends here, before the rights view is made.
    if ((runCheckMode ? runCheckMode(mode) : mode.ShowModal()) != mrOk) return;
    TTAF221_1_CheckPopeFrm view(this);
    view.setDataModule(DataModule());
    if (prepareRightsView) prepareRightsView(view);
    // Whether the user may manage viewers is asked afresh for this view, while viewerList uses the
    // value from the last ShowReport.
    view.ShowRights(mode.GetMode(), CurrentReport(), MayManageViewers(*DataModule()), QString::number(DataModule()->LoginInfo.LoginID));
}

void TTAF221_1Form::applyToView()
{
    TTAF221_PopeListForm list(this);
    list.setDataModule(DataModule());
    list.Initialize();
    if (prepareApplicationList) prepareApplicationList(list);
    const QString me = QString::number(DataModule()->LoginInfo.LoginID);
    // The list is made before it is known to be needed, because it counts the applications. If
    // there are some they are shown, and no new one is offered.
    if (list.ApplicationCount() > 0) {
        list.ShowApplications(me, CurrentReport());
        return;
    }
    // The second button is the default, so pressing Enter at once answers No and starts no
    // application.
    if (MessageBox(this, QStringLiteral("不存在自定义权限申请，是否进行权限申请？\n"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDNO)
        return;
    TTAF220Report_ApplyPopeFrm dialog(this);
    dialog.setDataModule(DataModule());
    if (prepareApplication) prepareApplication(dialog);
    // After a sent application the list made above is shown, now with the new entry to be found.
    // Cancelling the dialog ends without it.
    if (dialog.OpenApplication({me}, {CurrentReport()}, 2) == mrOk) list.ShowApplications(me, CurrentReport());
}

void TTAF221_1Form::setViewers()
{
    if (CurrentReport().isEmpty()) return;
    TTAF220ViewManFrm dialog(this);
    dialog.setDataModule(DataModule());
    if (prepareViewers) prepareViewers(dialog);
    dialog.Execute(CurrentReport(), CurrentReportName(), ReportViewerList(DataModule()->DBConn, CurrentReport()));
    // The dialog's outcome is not asked for; the report list is read again in either case and
    // returns to this report.
    ReportChanged(CurrentReport());
}

void TTAF221_1Form::viewerList()
{
    if (CurrentReport().isEmpty()) return;
    TTAF220_ViewManListFrm list(this);
    list.setDataModule(DataModule());
    if (prepareViewerList) prepareViewerList(list);
    // The flag is passed on as ShowReport read it for the report on display.
    list.Execute(CurrentReport(), m_mayManageViewers);
}

void TTAF221_1Form::importItems()
{
    if (CurrentReport().isEmpty()) {
        MessageBox(this, QStringLiteral("请选择报表后再进行导入！"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The window is looked up again although the action is disabled without one, so a call by
    // another way does nothing instead of using a null pointer. The window's answer is not used:
    // the structure is loaded again after it closes.
    if (const ReportWindow* w = FindReportWindow(windows::ItemImport)) {
        (*w)(this, *DataModule(), CurrentReport(), CurrentReportName());
        refreshReport();
    }
}

void TTAF221_1Form::importStructure()
{
    if (CurrentReport().isEmpty()) return;
    // Here the window's answer counts: the structure is loaded again when it returns true, and a
    // cancelled import leaves the grid as it is.
    if (const ReportWindow* w = FindReportWindow(windows::StructureImport); w && (*w)(this, *DataModule(), CurrentReport(), CurrentReportName()))
        refreshReport();
}

void TTAF221_1Form::formulaSetup()
{
    if (CurrentReport().isEmpty()) return;
    if (const ReportWindow* w = FindReportWindow(windows::FormulaSetup)) (*w)(this, *DataModule(), CurrentReport(), CurrentReportName());
}

} // namespace orvia::modules::budget

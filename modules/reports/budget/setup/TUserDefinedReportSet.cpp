/*
 * Sets up budget reports on two pages: a chart of all reports, and the items of one report with
 * their row, budget and execution formulas. SetReport is the hub: it makes a report current,
 * refills the in-memory lookups from the tables, then reads the item list, whose calculated
 * columns take their values from those lookups. In the item dialog, formulas are loaded into radio
 * groups and expression members, edited there, and handed to the item rule when the item is
 * posted. Anything that changes items or cell formulas must therefore refill the lookups before
 * the list is shown again.
 */
#include "modules/reports/budget/setup/TUserDefinedReportSet.h"

#include "modules/reports/budget/items/TTAF221_1Rule.h"
#include "modules/reports/budget/items/TTAF221_BatchSetExprForm.h"
#include "modules/reports/budget/pickers/TTAF221_ProjSelForm.h"
#include "modules/reports/budget/registration/TTAF220Form.h"

#include "framework/controls/TMenuOnHover.h"
#include "framework/controls/content/TTreeChartGrid.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/formula/ReportLookups.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace orvia::modules::budget {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }
// The stored expression of a cell whose value is typed in by hand. It is compared without regard
// to case, shown as 录入数据, and left out of the function lists offered for formulas.
const QString Manual = QStringLiteral("DNP16");
// Builds the key of m_cells. Filling and reading both go through it, so " a01" with column "c1"
// and "A01" with column "C1 " both give "A01|C1" and meet in the hash.
QString cellKey(const QString& item, const QString& column) { return item.trimmed().toUpper() + u'|' + column.trimmed().toUpper(); }

// Puts a caption and two radio buttons into one grid row. The ids 0 and 1 given here are what the
// rest of the class reads back through checkedId(), so they must keep matching the choices tested
// there.
QButtonGroup* radioGroup(QWidget* parent, QGridLayout* grid, int row, const QString& name, const QString& caption, const QString& first,
                         const QString& second)
{
    auto* group = new QButtonGroup(parent);
    group->setObjectName(name);
    grid->addWidget(new QLabel(caption, parent), row, 0);
    auto* a = new QRadioButton(first, parent);
    auto* b = new QRadioButton(second, parent);
    a->setObjectName(name + QStringLiteral("_0"));
    b->setObjectName(name + QStringLiteral("_1"));
    group->addButton(a, 0);
    group->addButton(b, 1);
    grid->addWidget(a, row, 1);
    grid->addWidget(b, row, 2);
    return group;
}

// Checks the button with the given id, or clears the group when the id is negative. Checking by
// code does not emit idClicked, so callers must run showValues themselves.
void choose(QButtonGroup* group, int id)
{
    if (id < 0) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
        // the buttons are cleared.
        group->setExclusive(false);
        for (QAbstractButton* b : group->buttons()) b->setChecked(false);
        group->setExclusive(true);
    } else if (QAbstractButton* b = group->button(id)) {
        b->setChecked(true);
    }
}

} // namespace

// Prepares the calculated columns, display texts, pages and actions without touching the database;
// the connection and the first queries come in FormCreate.
TUserDefinedReportSet::TUserDefinedReportSet(QWidget* parent) : TBudgetItemTreeForm(parent)
{
    setObjectName(QStringLiteral("UserDefinedReportSet"));
    setWindowTitle(QStringLiteral("全面预算统计表报表设置"));
    datasetReports.SetName(QStringLiteral("datasetReports"));
    // The list's values: a row formula, or the budget and execution cells.
    datasetResult.CreateField(field("BudgetSum"), ftString, 2000, fkCalculated).SetDisplayLabel(QStringLiteral("预算值"));
    datasetResult.CreateField(field("ExecSum"), ftString, 2000, fkCalculated).SetDisplayLabel(QStringLiteral("执行值"));
    datasetResult.CreateField(field("ExecRate"), ftString, 20, fkCalculated).SetDisplayLabel(QStringLiteral("执行率"));
    // Keeps the stored form of the expressions; the OnGetText handlers below turn them into words.
    // A row formula holds for the whole item, so it fills both columns and hides any cell
    // expressions. Without one, each column looks up its own cell in m_cells, and a cell that is
    // not there gives an empty string.
    datasetResult.OnCalcFields.add([this](TDataSet& ds) {
        const TField* formula = ds.FindField(field("ProjExpressions"));
        const QString row = formula ? formula->AsString() : QString();
        const QString item = ds.FieldByName(field("ReportProjNo")).AsString();
        const bool rowFormula = !row.trimmed().isEmpty();
        ds.FieldByName(field("BudgetSum")).SetValue(Variant(rowFormula ? row : m_cells.value(cellKey(item, BudgetColumn))));
        ds.FieldByName(field("ExecSum")).SetValue(Variant(rowFormula ? row : m_cells.value(cellKey(item, ExecColumn))));
        ds.FieldByName(field("ExecRate")).SetValue(Variant(QStringLiteral("执行值/预算值")));
    });
    // The text handlers are attached anew on each open, after the list kept from the previous open
    // has been emptied, so they do not pile up with every report change.
    datasetResult.AfterOpen.add([this](TDataSet& ds) {
        m_texts.clear();
        const auto rowFormulaOf = [](TField& f) {
            const TField* formula = f.DataSet()->FindField(QStringLiteral("ProjExpressions"));
            return formula && !formula->AsString().trimmed().isEmpty();
        };
        m_texts.push_back(ds.FieldByName(field("BudgetSum")).OnGetText.connect([this, rowFormulaOf](TField& f, QString& text, bool) {
            text = BudgetText(f.AsString(), rowFormulaOf(f));
        }));
        m_texts.push_back(ds.FieldByName(field("ExecSum")).OnGetText.connect([this, rowFormulaOf](TField& f, QString& text, bool) {
            text = ExecText(f.AsString(), rowFormulaOf(f));
        }));
        if (TField* name = ds.FindField(field("ReportProjName")))
            m_texts.push_back(name->OnGetText.connect([](TField& f, QString& text, bool display) {
                // Indentation is for display alone; without this test the text used for editing
                // would begin with the indent. A missing Level field counts as level 1.
                if (!display) return;
                const TField* level = f.DataSet()->FindField(QStringLiteral("Level"));
                text = formula::IndentText(level ? level->AsInteger() : 1) + f.AsString();
            }));
        // These fields are hidden but still needed: the handlers above read ReportProjNo,
        // ProjExpressions and Level from the same row.
        for (const char* hidden : {"ReportNo", "ReportName", "ReportProjNo", "ListSn", "ParentNo", "NoPath", "ProjExpressions", "NamePath",
                                   "PayoutSubjects", "ID", "RowParameList", "TextMark", "ParentName", "Level"})
            if (TField* f = ds.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    });
    // The parent, chosen among the current report's items under "全部" (stored as none).
    MasterLookup(field("ParentNo"), QString(), QStringLiteral("上级项目:"));
    // makeActions finds its buttons by object name, so the pages that create them must be made
    // first.
    makePages();
    makeFormulaPanel();
    makeActions();
}

// Stacks the two tab bars and the chart panel at the top of the client area and the button row at
// its end. Both parts stay in the layout, and the page switch changes their visibility. The client
// area must have a QVBoxLayout, as the cast is unchecked.
void TUserDefinedReportSet::makePages()
{
    auto* layout = static_cast<QVBoxLayout*>(ClientArea()->layout());
    TabControlTop = new QTabBar(ClientArea());
    TabControlTop->setObjectName(QStringLiteral("TabControlTop"));
    TabControlTop->addTab(QStringLiteral("报表结构"));
    TabControlTop->addTab(QStringLiteral("报表"));
    tbcNavigation = new QTabBar(ClientArea());
    tbcNavigation->setObjectName(QStringLiteral("tbcNavigation"));
    auto* manage = new QFrame(ClientArea());
    manage->setObjectName(QStringLiteral("panReportManage"));
    auto* manageLayout = new QVBoxLayout(manage);
    manageLayout->setContentsMargins(0, 0, 0, 0);
    TreeChartGrid = new TTreeChartGrid(manage);
    TreeChartGrid->setObjectName(QStringLiteral("TreeChartGrid"));
    manageLayout->addWidget(TreeChartGrid, 1);
    auto* buttons = new QFrame(manage);
    buttons->setObjectName(QStringLiteral("Panel4"));
    auto* row = new QHBoxLayout(buttons);
    auto* report = new QPushButton(QStringLiteral("预算"), buttons);
    report->setObjectName(QStringLiteral("BitBtn8"));
    row->addWidget(report);
    row->addStretch(1);
    manageLayout->addWidget(buttons);
    layout->insertWidget(0, TabControlTop);
    layout->insertWidget(1, tbcNavigation);
    layout->insertWidget(2, manage, 1);

    auto* act = new QFrame(ClientArea());
    act->setObjectName(QStringLiteral("panReportSetAct"));
    auto* actRow = new QHBoxLayout(act);
    for (auto [name, caption] : {std::pair{"BitBtn12", "预算"}, {"BitBtn13", "项目"}, {"BitBtn15", "退出"}}) {
        auto* b = new QPushButton(QString::fromUtf8(caption), act);
        b->setObjectName(QString::fromLatin1(name));
        actRow->addWidget(b);
    }
    actRow->addStretch(1);
    layout->addWidget(act);

    // Connected after the tabs are added, because QTabBar makes the first added tab current and
    // would otherwise run this handler while the form is still being built. Going to the item page
    // carries the chart's report along as the wanted tab.
    connect(TabControlTop, &QTabBar::currentChanged, this, [this](int index) {
        if (index == 1) {
            ShowItemSetup();
            FillReportTabs(ChartReport());
        } else {
            ShowReportChart();
        }
    });
    connect(tbcNavigation, &QTabBar::currentChanged, this, [this](int index) {
        // While FillReportTabs rebuilds the bar, the current tab changes several times without
        // meaning a choice, and an emptied bar reports index -1. Neither may load a report.
        if (m_fillingTabs || index < 0) return;
        const QString name = tbcNavigation->tabText(index);
        // A tab holds just the report's name, so the number is looked up in the report list. A
        // name that is not found leads to an empty report number.
        SetReport(datasetReports.Locate(field("ReportName"), Variant(name)) ? datasetReports.FieldByName(field("ReportNo")).AsString().trimmed()
                                                                            : QString());
    });
}

// Lays out the formula part of the item dialog. Mind the numbering: wwRadioGroup3 belongs to the
// budget value and wwRadioGroup2 to the execution value. Under each group sits the label that
// shows its formula in words.
void TUserDefinedReportSet::makeFormulaPanel()
{
    auto* panel = new QFrame(panSingleTable());
    panel->setObjectName(QStringLiteral("panExpr"));
    auto* grid = new QGridLayout(panel);
    wwRadioGroup1 = radioGroup(panel, grid, 0, QStringLiteral("wwRadioGroup1"), QStringLiteral("公式类型"), QStringLiteral("行公式"), QStringLiteral("非行公式"));
    RowExpr = new QLabel(panel);
    RowExpr->setObjectName(QStringLiteral("RowExpr"));
    grid->addWidget(RowExpr, 1, 1, 1, 2);
    wwRadioGroup3 = radioGroup(panel, grid, 2, QStringLiteral("wwRadioGroup3"), QStringLiteral("预算值"), QStringLiteral("录入"), QStringLiteral("取其它预算"));
    BudgetExpr = new QLabel(panel);
    BudgetExpr->setObjectName(QStringLiteral("BudgetExpr"));
    grid->addWidget(BudgetExpr, 3, 1, 1, 2);
    wwRadioGroup2 = radioGroup(panel, grid, 4, QStringLiteral("wwRadioGroup2"), QStringLiteral("执行值"), QStringLiteral("录入"), QStringLiteral("取数"));
    ExecExpr = new QLabel(panel);
    ExecExpr->setObjectName(QStringLiteral("ExecExpr"));
    grid->addWidget(ExecExpr, 5, 1, 1, 2);
    if (QLayout* l = panSingleTable()->layout()) l->addWidget(panel);
    // idClicked comes from the user's clicks alone, so filling the groups by code does not run
    // showValues once per button.
    for (QButtonGroup* g : {wwRadioGroup1, wwRadioGroup2, wwRadioGroup3}) connect(g, &QButtonGroup::idClicked, this, [this] { showValues(); });
}

void TUserDefinedReportSet::makeActions()
{
    const auto add = [this](const char* name, const QString& caption, std::function<void()> work) { return AddWork(name, caption, std::move(work)); };
    Action(field("actAppend"))->setText(QStringLiteral("新增项目"));
    Action(field("actEdit"))->setText(QStringLiteral("修改项目"));
    Action(field("actDelete"))->setText(QStringLiteral("删除项目"));
    // The inherited delete is kept and called first; the lookups are read afterwards, so the
    // deleted item is gone from the names and from the parent list.
    const auto baseDelete = Action(field("actDelete"))->OnExecute;
    Action(field("actDelete"))->OnExecute = [this, baseDelete](TAction* a) {
        baseDelete(a);
        reloadLookups();
    };
    add("actImportProject", QStringLiteral("导入项目"), [this] { importItems(); });
    // Opens the ordinary edit dialog with m_formulaOnly set. LoadItemFormulas reads the flag to
    // lock the name and the parent, and SetFormState drops it on any state other than editing.
    TAction* formulaOnly = add("actSetExpr", QStringLiteral("设置公式"), [this] {
        m_formulaOnly = true;
        Action(field("actEdit"))->Execute();
    });
    formulaOnly->OnUpdate = [this](TAction* a) { a->setEnabled(Action(field("actEdit"))->isEnabled()); };
    add("actSetProjExpr", QStringLiteral("设置"), [this] { setRowFormula(); });
    add("actSetExecExpr", QStringLiteral("设置执行值公式"), [this] { setExecFormula(); });
    add("actSetBudgetExpr", QStringLiteral("设置预算值公式"), [this] { setBudgetFormula(); });
    add("actBatchSetInput", QStringLiteral("批量设置录入"), [this] { batchEntry(); });
    add("actAppendReport", QStringLiteral("新增"), [this] { reportAction("actAppend"); });
    add("actEditReport", QStringLiteral("修改"), [this] { reportAction("actEdit"); });
    add("actDeleteReport", QStringLiteral("删除"), [this] { reportAction("actDelete"); });
    add("actRefreshReportGrid", QStringLiteral("刷新"), [this] {
        datasetReports.Close();
        datasetReports.Open();
        RebuildChart();
    });

    // Hangs a menu of existing actions on a button. The actions are shared, so the report entries
    // under BitBtn12 and BitBtn8 are the same objects and do the same work on either page.
    const auto menuOn = [&](const char* button, const char* menuName, std::initializer_list<const char*> names) {
        auto* b = findChild<QPushButton*>(QString::fromLatin1(button));
        auto* menu = new QMenu(b);
        menu->setObjectName(QString::fromLatin1(menuName));
        for (const char* n : names) menu->addAction(Action(QString::fromLatin1(n)));
        b->setMenu(menu);
    };
    menuOn("BitBtn12", "PopupMenu2", {"actAppendReport", "actEditReport", "actDeleteReport", "actRefreshReportGrid"});
    menuOn("BitBtn8", "PopupMenu2_1", {"actAppendReport", "actEditReport", "actDeleteReport", "actRefreshReportGrid"});
    menuOn("BitBtn13", "PopupMenu3", {"actAppend", "actEdit", "actDelete", "actImportProject", "actSetExpr"});
    // The menus come when the pointer moves over their buttons, placed by the buttons' panels.
    for (const auto& [name, offset] : {std::pair{"BitBtn12", QPoint(0, -80)}, {"BitBtn8", QPoint(0, -60)}, {"BitBtn13", QPoint(75, 0)}}) {
        auto* button = findChild<QPushButton*>(QString::fromLatin1(name));
        // A plain copy for the lambda, since a structured binding cannot be captured by name
        // before C++20.
        const QPoint at = offset;
        (new TMenuOnHover(button))->Place = [button, at] { return button->parentWidget()->mapToGlobal(at); };
    }
    connect(findChild<QPushButton*>(QStringLiteral("BitBtn15")), &QPushButton::clicked, this, [this] {
        if (TAction* close = Action(field("actClose"))) close->Execute();
    });
}

// Opens the report list before anything that reads it: the chart draws from it, and the first
// record gives the starting report. With no reports, SetReport gets an empty number.
void TUserDefinedReportSet::FormCreate()
{
    TBudgetItemTreeForm::FormCreate();
    datasetReports.SetConnection(&DataModule()->DBConn);
    datasetReports.SetCommandText(QStringLiteral("select * from TAF220 where ReportListKind = '1'"));
    datasetReports.Open();
    TreeChartGrid->DataSet = &datasetReports;
    TreeChartGrid->KeyField = field("ReportNo");
    TreeChartGrid->DisplayField = field("ReportName");
    TreeChartGrid->ParentKeyField = field("ParentReport");
    // Wide enough for a report's name on one line.
    TreeChartGrid->CellDefaultWidth = 110;
    TreeChartGrid->CellDefaultHeight = 25;
    TreeChartGrid->TitleHeight = 30;
    TreeChartGrid->ShowTitle = false;
    TreeChartGrid->NullCellVisible = true;
    TreeChartGrid->AutoFitColWidths = false;
    // A report's cell is a plain block with the report's name, without title or "更多..." bar.
    TreeChartGrid->OnDrawDataCell = [this](TChartCell* cell, const QString& text) {
        // Locate also serves as the test for a real report: a cell whose key is not in the list
        // keeps its default look. It moves the cursor of datasetReports, so code elsewhere should
        // not count on the position surviving a repaint.
        if (!datasetReports.Active() || !datasetReports.Locate(QStringLiteral("ReportNo"), cell->GetKey())) return;
        cell->SetBlockType(VQBlockControl::Text);
        cell->SetTitleBarVisible(false);
        cell->SetMoreBarVisible(false);
        cell->SetText(text);
    };
    SetReport(datasetReports.IsEmpty() ? QString() : datasetReports.FieldByName(field("ReportNo")).AsString().trimmed());
    RebuildChart();
    TabControlTop->setCurrentIndex(0);
    // Called directly because setting the tab to 0 emits no change when 0 is already current, and
    // the item page's panels would then stay visible.
    ShowReportChart();
}

void TUserDefinedReportSet::RebuildChart()
{
    // The selected report is remembered by number before the rebuild, not by its cell, and is
    // looked up again among the new cells. A report that has vanished leaves the selection as the
    // rebuild made it.
    const QString kept = ChartReport();
    TreeChartGrid->Rebuild();
    if (!kept.isEmpty()) SelectChartReport(kept);
}

// The report the chart stands on: the key of the current cell, or, when there is no cell or its
// key is blank, the current record of the report list. Empty when the list is closed or has no
// rows.
QString TUserDefinedReportSet::ChartReport() const
{
    if (TChartCell* cell = TreeChartGrid->CurrentCell())
        if (const QString key = cell->GetKey().toStringOr(QString()).trimmed(); !key.isEmpty()) return key;
    return datasetReports.Active() && !datasetReports.IsEmpty() ? datasetReports.FieldByName(field("ReportNo")).AsString().trimmed() : QString();
}

// Returns whether a cell for the report was found. An empty number never matches, even if a cell
// has an empty key.
bool TUserDefinedReportSet::SelectChartReport(const QString& reportNo)
{
    for (TChartCell* cell : TreeChartGrid->Cells())
        if (cell->GetKey().toStringOr(QString()).trimmed() == reportNo && !reportNo.isEmpty()) {
            TreeChartGrid->SetCurrentCell(cell);
            return true;
        }
    return false;
}

// The counterpart of ShowItemSetup: the two name the same panels with opposite visibility, so a
// panel added to one belongs in the other too.
void TUserDefinedReportSet::ShowReportChart()
{
    for (const char* hidden : {"tbcNavigation", "Splitter2", "panReportSetAct"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(hidden))) w->setVisible(false);
    if (QWidget* w = findChild<QWidget*>(QStringLiteral("panReportManage"))) w->setVisible(true);
}

void TUserDefinedReportSet::ShowItemSetup()
{
    for (const char* shown : {"tbcNavigation", "Splitter2", "panReportSetAct"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(shown))) w->setVisible(true);
    if (QWidget* w = findChild<QWidget*>(QStringLiteral("panReportManage"))) w->setVisible(false);
}

// The order matters. The lookups are read for CurrentReport(), so the report is set first; the
// calculated columns read m_cells, so the lookups are filled before the list is queried. Calling
// it with the report that is already current works as a full refresh.
void TUserDefinedReportSet::SetReport(const QString& reportNo)
{
    SetCurrentReport(reportNo);
    reloadLookups();
    if (auto* title = findChild<QLabel*>(QStringLiteral("pnlLeftTitle"))) title->setText(ReportName(CurrentReport()));
    requery();
}

// Reads the items and rebuilds the tree with the controls detached, so they do not follow the
// half-finished state, then goes back to the top node.
void TUserDefinedReportSet::requery()
{
    datasetResult.DisableControls();
    ReadListUnderCondition();
    ReloadTree();
    datasetResult.EnableControls();
    SelectNode(TopKey);
}

// Makes one tab per report and loads the wanted one once, at the end. With three reports and the
// third wanted, adding the first tab and then selecting the third would each start a load; the
// flag holds both back and SetReport runs a single time. If reportNo is empty or not listed, no
// report is loaded here.
void TUserDefinedReportSet::FillReportTabs(const QString& reportNo)
{
    datasetReports.Close();
    datasetReports.Open();
    // Also protects the loop below: the tab handler calls Locate on datasetReports, which would
    // move the cursor the loop is walking with.
    m_fillingTabs = true;
    while (tbcNavigation->count() > 0) tbcNavigation->removeTab(0);
    QString wanted;
    for (datasetReports.First(); !datasetReports.Eof(); datasetReports.Next()) {
        const int tab = tbcNavigation->addTab(datasetReports.FieldByName(field("ReportName")).AsString());
        if (!reportNo.isEmpty() && datasetReports.FieldByName(field("ReportNo")).AsString().trimmed() == reportNo) {
            tbcNavigation->setCurrentIndex(tab);
            wanted = reportNo;
        }
    }
    m_fillingTabs = false;
    if (!wanted.isEmpty()) SetReport(wanted);
}

// Reads the report list again and refreshes the visible page. On the item page the report is found
// again by its tab's name. If that name is no longer listed, for instance after renaming "A" to
// "B", the report on which the registration form's list stands is taken instead, and its tab gets
// the new name.
void TUserDefinedReportSet::RefreshReports()
{
    datasetReports.Close();
    datasetReports.Open();
    if (TabControlTop->currentIndex() == 1) {
        const int tab = tbcNavigation->currentIndex();
        QString report;
        if (tab >= 0 && datasetReports.Locate(field("ReportName"), Variant(tbcNavigation->tabText(tab))))
            report = datasetReports.FieldByName(field("ReportNo")).AsString().trimmed();
        else if (TTAF220Form* form = RegistrationForm(); form->datasetResult.Active() && !form->datasetResult.IsEmpty())
            report = form->datasetResult.FieldByName(field("ReportNo")).AsString().trimmed();
        FillReportTabs(report);
    } else {
        RebuildChart();
    }
}

void TUserDefinedReportSet::ReportChanged(const QString&) { RefreshReports(); }

// Runs an append, edit or delete of the registration form for the report chosen here: the current
// tab on the item page, otherwise the chart's report.
void TUserDefinedReportSet::reportAction(const char* action)
{
    QString report;
    const int tab = tbcNavigation->currentIndex();
    if (TabControlTop->currentIndex() == 1 && tab >= 0) {
        if (datasetReports.Locate(field("ReportName"), Variant(tbcNavigation->tabText(tab))))
            report = datasetReports.FieldByName(field("ReportNo")).AsString().trimmed();
    } else {
        report = ChartReport();
    }
    TTAF220Form* form = RegistrationForm();
    // The condition lets every row through, so the report can be located whatever the registration
    // form was filtered to before.
    form->Query(QStringLiteral("1=1"));
    const bool found = !report.isEmpty() && form->datasetResult.Locate(field("ReportNo"), Variant(report));
    // Appending goes ahead without a located report; editing and deleting need one and stop
    // quietly if there is none.
    if (qstrcmp(action, "actAppend") == 0) {
        if (found) form->PresetParentReport.clear();
    } else if (!found) {
        return;
    }
    form->Action(QString::fromLatin1(action))->Execute();
}

// Refills everything held in memory for the current report: item names for row formulas, function
// names for cell formulas, the items of all listed reports for references to other budgets, the
// cell expressions and the parent choices. It does not refresh the item list; callers that need
// that run requery afterwards.
void TUserDefinedReportSet::reloadLookups()
{
    TADOConnection& c = DataModule()->DBConn;
    m_rowNames.clear();
    m_cellNames.clear();
    m_allProjects.clear();
    m_cells.clear();
    const bills::SqlArgs report{{field("R"), Variant(CurrentReport())}};
    auto rows = bills::openRows(c, QStringLiteral("SELECT ReportProjNo, ReportProjName FROM TAF221 WHERE ReportNo = :R ORDER BY NoPath, ListSn"), report);
    for (rows->First(); !rows->Eof(); rows->Next()) m_rowNames.insert(rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString());
    // The manual entry code is excluded here because BudgetText and ExecText give it a text of
    // their own before any name lookup.
    auto functions = bills::openRows(c, QStringLiteral("SELECT GetDataProcNo AS ID, GetDataProcName AS NAME FROM TAF224 WHERE GetDataType = 2 AND "
                                                       "GetDataProcNo <> 'DNP16'"));
    for (functions->First(); !functions->Eof(); functions->Next()) m_cellNames.insert(functions->Fields(0).AsString().trimmed(), functions->Fields(1).AsString());
    // Covers all reports, not just the current one, because a budget value may come from an item
    // of another report. The keys are upper-cased to match the lookup in otherBudgetText.
    auto all = bills::openRows(c, QStringLiteral("SELECT TAF221.ReportProjNo, TAF221.ReportProjName, TAF221.ReportNo, TAF220.ReportName FROM TAF221 "
                                                 "LEFT JOIN TAF220 ON TAF221.ReportNo = TAF220.ReportNo WHERE TAF220.ReportListKind = '1' "
                                                 "ORDER BY TAF221.ReportNo, TAF221.NoPath, TAF221.ListSn"));
    for (all->First(); !all->Eof(); all->Next())
        m_allProjects.insert(all->Fields(0).AsString().trimmed().toUpper(), {all->Fields(1).AsString(), all->Fields(3).AsString()});
    auto cells = bills::openRows(c, QStringLiteral("SELECT ReportProjNo, ReportColumnNo, Expressions FROM TAF222 WHERE ReportProjNo IN "
                                                   "(SELECT ReportProjNo FROM TAF221 WHERE ReportNo = :R)"),
                                 report);
    for (cells->First(); !cells->Eof(); cells->Next()) m_cells.insert(cellKey(cells->Fields(0).AsString(), cells->Fields(1).AsString()), cells->Fields(2).AsString());
    // The fixed row '-1' stands for 全部. Its empty NoPath and ListSn 0 put it ahead of the items
    // under the ORDER BY, which applies to the whole union.
    dsParents.Close();
    dsParents.SetConnection(&c);
    dsParents.SetCommandText(QStringLiteral("SELECT '-1' AS ID, '' AS Code, '全部' AS Name, '' AS NoPath, 0 AS ListSn UNION ALL "
                                            "SELECT ReportProjNo, '', ReportProjName, NoPath, ListSn FROM TAF221 WHERE ReportNo = :R ORDER BY NoPath, ListSn"));
    dsParents.Parameters().ParamByName(field("R")).SetValue(Variant(CurrentReport()));
    dsParents.Open();
    if (auto* parents = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("ParentNo")))) parents->SetDataSet(&dsParents);
}

QString TUserDefinedReportSet::shownOf(const QString& stored, const QHash<QString, QString>& names) const
{
    return formula::FormulaToDisplay(names, stored);
}

// Describes a budget value taken from another item. The stored text is either an item number or a
// cell reference, of which the item part is used. If item A01 is 差旅费 in report 部门预算, "a01" gives
// "部门预算 差旅费 的预算值". An unknown item gives an empty string, which BudgetText takes as "not a
// reference to a budget".
QString TUserDefinedReportSet::otherBudgetText(const QString& stored) const
{
    QString item = stored.trimmed();
    if (const auto cell = formula::ParseCellReference(item)) item = cell->first;
    const auto it = m_allProjects.constFind(item.toUpper());
    return it == m_allProjects.cend() ? QString() : it->reportName.trimmed() + u' ' + it->name.trimmed() + QStringLiteral(" 的预算值");
}

// Tries the readings in a fixed order: row formula, manual entry, another item's budget value, and
// last a formula of functions. A row formula is worded with item names, a cell formula with
// function names, so the flag must fit the stored text.
QString TUserDefinedReportSet::BudgetText(const QString& stored, bool rowFormula) const
{
    if (rowFormula) return shownOf(stored, m_rowNames);
    if (stored.trimmed().compare(Manual, Qt::CaseInsensitive) == 0) return QStringLiteral("录入数据");
    if (const QString other = otherBudgetText(stored); !other.isEmpty()) return other;
    return shownOf(stored, m_cellNames);
}

// Works like BudgetText but without the step for other budgets, since an execution value is either
// entered or fetched by functions.
QString TUserDefinedReportSet::ExecText(const QString& stored, bool rowFormula) const
{
    if (rowFormula) return shownOf(stored, m_rowNames);
    if (stored.trimmed().compare(Manual, Qt::CaseInsensitive) == 0) return QStringLiteral("录入数据");
    return shownOf(stored, m_cellNames);
}

// ---- the item dialog -----------------------------------------------------------------------------

bool TUserDefinedReportSet::RowFormulaChosen() const { return wwRadioGroup1->checkedId() == 0; }
void TUserDefinedReportSet::ChooseRowFormula(bool row)
{
    choose(wwRadioGroup1, row ? 0 : 1);
    showValues();
}
// The kind is used directly as the button id, so the values of ValueKind must agree with the ids 0
// and 1 assigned in radioGroup.
void TUserDefinedReportSet::ChooseExecKind(ValueKind kind)
{
    choose(wwRadioGroup2, kind);
    showValues();
}
void TUserDefinedReportSet::ChooseBudgetKind(ValueKind kind)
{
    choose(wwRadioGroup3, kind);
    showValues();
}

// Brings the dialog in line with the radio groups. A row formula hides the budget and execution
// choices; otherwise a value's formula label and its action are available just when Other is
// chosen. With nothing checked, checkedId() is -1, so no formula label is shown and all three
// actions are disabled.
void TUserDefinedReportSet::showValues()
{
    const bool row = RowFormulaChosen();
    for (QAbstractButton* b : wwRadioGroup2->buttons()) b->setVisible(!row);
    for (QAbstractButton* b : wwRadioGroup3->buttons()) b->setVisible(!row);
    RowExpr->setVisible(row);
    ExecExpr->setVisible(!row && wwRadioGroup2->checkedId() == Other);
    BudgetExpr->setVisible(!row && wwRadioGroup3->checkedId() == Other);
    Action(field("actSetProjExpr"))->setEnabled(row);
    Action(field("actSetExecExpr"))->setEnabled(!row && wwRadioGroup2->checkedId() == Other);
    Action(field("actSetBudgetExpr"))->setEnabled(!row && wwRadioGroup3->checkedId() == Other);
}

// Fills the dialog's formula part for the item being opened. Everything is cleared first, so
// nothing of the item opened before can be saved with this one. A new item starts as a non-row
// item with both values entered by hand.
void TUserDefinedReportSet::LoadItemFormulas()
{
    for (QButtonGroup* g : {wwRadioGroup1, wwRadioGroup2, wwRadioGroup3}) choose(g, -1);
    RowExpr->clear();
    ExecExpr->clear();
    BudgetExpr->clear();
    RowExpression.clear();
    ExecExpression.clear();
    BudgetExpression.clear();
    SubReportNo.clear();
    if (FormState == FormStates::Append) {
        choose(wwRadioGroup1, 1);
        choose(wwRadioGroup2, Entered);
        choose(wwRadioGroup3, Entered);
    } else if (TTAF221_1Rule* rule = ItemRule(); rule && datasetMaster.Active()) {
        const QString item = datasetMaster.FieldByName(field("ReportProjNo")).AsString().trimmed();
        const ItemExpressions e = rule->GetItemExpressions(CurrentReport(), item);
        if (!e.row.trimmed().isEmpty()) {
            choose(wwRadioGroup1, 0);
            RowExpression = e.row;
            // A row formula wins: the cell expressions are not looked at once it is present.
            RowExpr->setText(shownOf(e.row, m_rowNames));
        } else if (!e.exec.isEmpty() || !e.budget.isEmpty()) {
            // One stored cell expression is enough to get here. With an empty exec and budget
            // "DNP16", the execution value becomes Other with no text, because empty is not the
            // manual code, while the budget value becomes Entered. If both are empty, all groups
            // stay unchecked.
            choose(wwRadioGroup1, 1);
            const bool execEntered = e.exec.trimmed().compare(Manual, Qt::CaseInsensitive) == 0;
            choose(wwRadioGroup2, execEntered ? Entered : Other);
            if (!execEntered) {
                ExecExpression = e.exec;
                ExecExpr->setText(shownOf(e.exec, m_cellNames));
            }
            const bool budgetEntered = e.budget.trimmed().compare(Manual, Qt::CaseInsensitive) == 0;
            choose(wwRadioGroup3, budgetEntered ? Entered : Other);
            if (!budgetEntered) {
                BudgetExpression = e.budget;
                // The sub-report is kept next to the expression because setBudgetFormula opens the
                // choice on it and prepareRule passes it on with the formula.
                SubReportNo = rule->GetSubReportOfItem(CurrentReport(), item);
                BudgetExpr->setText(otherBudgetText(e.budget));
            }
        }
    }
    // With 设置公式 only the formulas change, not the item's name or place.
    const bool formulasOnly = FormState == FormStates::Edit && m_formulaOnly;
    // Set on each opening in both directions, so a normal edit after 设置公式 gets its fields back.
    for (const char* f : {"ParentNo", "ReportProjName"})
        if (QWidget* edit = MasterControl(QString::fromLatin1(f))) edit->setEnabled(!formulasOnly);
    showValues();
}

void TUserDefinedReportSet::BeforeShowInputDialog()
{
    TBudgetItemTreeForm::BeforeShowInputDialog();
    LoadItemFormulas();
}

// While an item is being added or edited, the tabs, chart and buttons are disabled, so the current
// report cannot be switched under the open dialog.
void TUserDefinedReportSet::SetFormState(uint8_t state)
{
    TBudgetItemTreeForm::SetFormState(state);
    if (state != FormStates::Edit) m_formulaOnly = false;
    const bool open = state == FormStates::Append || state == FormStates::Edit;
    for (const char* page : {"TabControlTop", "tbcNavigation", "panReportManage", "Splitter2", "panReportSetAct"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(page))) w->setEnabled(!open);
}

// Hands the dialog's choices to the item rule. It must run before the inherited DoPost, which does
// the saving.
void TUserDefinedReportSet::prepareRule()
{
    TTAF221_1Rule* rule = ItemRule();
    if (!rule) return;
    rule->ReportNo = CurrentReport();
    // This dialog edits formulas along with the item, so the save must not be limited to the
    // structure.
    rule->StructureOnly = false;
    rule->IsRowFormulaItem = RowFormulaChosen();
    if (rule->IsRowFormulaItem) {
        rule->SubReportNo.clear();
        rule->ExecExpression.clear();
        rule->BudgetExpression.clear();
        // A field can be set only while the record is in an edit state, so a record still in
        // browse state is switched first.
        if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
        datasetMaster.FieldByName(field("ProjExpressions")).SetValue(Variant(RowExpression));
        return;
    }
    rule->SubReportNo = SubReportNo;
    // Every state other than Other, including an unchecked group, is saved as manual entry. The
    // text of a formula left over from an earlier choice of Other is then not used.
    rule->ExecExpression = wwRadioGroup2->checkedId() == Other ? ExecExpression.trimmed() : Manual;
    rule->BudgetExpression = wwRadioGroup3->checkedId() == Other ? BudgetExpression.trimmed() : Manual;
}

void TUserDefinedReportSet::DoPost()
{
    if (FormState == FormStates::Append || FormState == FormStates::Edit) prepareRule();
    TBudgetItemTreeForm::DoPost();
}

// Saving can change an item's name, its place and its cell expressions, all of which are held in
// the lookups.
void TUserDefinedReportSet::AfterBillSaved()
{
    TBudgetItemTreeForm::AfterBillSaved();
    reloadLookups();
}


// Lets the user edit the row formula over the items of the current report. The result stays in
// RowExpression until prepareRule writes it on posting, so cancelling the dialog afterwards drops
// it. The local dataset is passed by address and must outlive the editor's run.
void TUserDefinedReportSet::setRowFormula()
{
    TADODataSet names;
    names.SetConnection(&DataModule()->DBConn);
    names.SetCommandText(QStringLiteral("SELECT ReportProjNo AS ID, ReportProjName AS NAME, ParentNo FROM TAF221 WHERE ReportNo = %1 ORDER BY NoPath, ListSn")
                             .arg(sql::quotedLiteral(CurrentReport())));
    names.Open();
    FormulaEditRequest r;
    r.reportNo = CurrentReport();
    r.kind = FormulaKind::Row;
    r.key = datasetMaster.FieldByName(field("ReportProjNo")).AsString().trimmed();
    r.names = &names;
    r.formula = RowExpression;
    const auto result = RunFormulaEditor(editFormula, r);
    if (!result) return;
    RowExpression = result->expression;
    RowExpr->setText(shownOf(RowExpression, m_rowNames));
}

void TUserDefinedReportSet::setExecFormula()
{
    TADODataSet names;
    names.SetConnection(&DataModule()->DBConn);
    names.SetCommandText(QStringLiteral("SELECT GetDataProcNo AS ID, GetDataProcName AS NAME FROM TAF224 WHERE GetDataType = 2 AND GetDataProcNo <> 'DNP16'"));
    names.Open();
    FormulaEditRequest r;
    r.reportNo = CurrentReport();
    r.kind = FormulaKind::Cell;
    r.names = &names;
    // The manual code is not a formula, so the editor starts empty instead of showing it.
    r.formula = ExecExpression.trimmed().compare(Manual, Qt::CaseInsensitive) == 0 ? QString() : ExecExpression;
    const auto result = RunFormulaEditor(editFormula, r);
    if (!result) return;
    ExecExpression = result->expression;
    ExecExpr->setText(shownOf(ExecExpression, m_cellNames));
}

// Picks the item of a sub-report whose budget value this item takes over. A cancelled choice
// leaves both the expression and the sub-report as they were.
void TUserDefinedReportSet::setBudgetFormula()
{
    TTAF221_ProjSelForm choice(this);
    choice.setDataModule(DataModule());
    choice.Rule = ItemRule();
    // Only the current report's own sub-reports are offered.
    QList<QPair<QString, QString>> subReports;
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT ReportNo, ReportName FROM TAF220 WHERE ParentReport = :R AND ReportListKind = '1' ORDER BY ReportNo"),
                                {{field("R"), Variant(CurrentReport())}});
    for (; !rows->Eof(); rows->Next()) subReports.append({rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed()});
    choice.SetSubReports(subReports, SubReportNo);
    QString item = BudgetExpression.trimmed();
    if (const auto cell = formula::ParseCellReference(item)) item = cell->first;
    choice.CurrentItemNo = item;
    // The tree is opened for the sub-report the form reports after receiving the list and the
    // stored choice, so SetSubReports must come first.
    ItemRule()->OpenItemTree(choice.SubReportNo(), &dsTreeSetBudgetExpr);
    choice.SetItemDataSet(&dsTreeSetBudgetExpr);
    choice.FillTree();
    if ((runItemChoice ? runItemChoice(choice) : choice.ShowModal()) != mrOk) return;
    // Only the part before the first comma is kept: a result of "A01,A02" is stored as "A01". The
    // sub-report is taken over together with it, since the two describe one reference.
    BudgetExpression = choice.GetResult().section(u',', 0, 0);
    SubReportNo = choice.SubReportNo();
    BudgetExpr->setText(otherBudgetText(BudgetExpression));
}

// Needs a current report and asks for one otherwise. With no import window registered, nothing
// happens.
void TUserDefinedReportSet::importItems()
{
    if (CurrentReport().isEmpty()) {
        MessageBox(this, QStringLiteral("请选择报表后再进行导入！"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (const ReportWindow* w = FindReportWindow(windows::ItemImport)) {
        (*w)(this, *DataModule(), CurrentReport(), ReportName(CurrentReport()));
        // The new items' names and cells must be in the lookups before the list calculates its
        // columns from them.
        reloadLookups();
        requery();
    }
}

void TUserDefinedReportSet::batchEntry()
{
    // Setting the same report again refreshes both the lookups and the list, as the batch run may
    // have changed many cells; a run that returns false changes nothing on screen.
    if (RunBatchEntry(runBatchEntry)) SetReport(CurrentReport());
}

} // namespace orvia::modules::budget

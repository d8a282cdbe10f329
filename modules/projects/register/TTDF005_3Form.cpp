/*
 * Lets the user edit, split and finish projects of type C, shown as a list or as a tree of blocks.
 * The constructor creates the edits and actions, then the block view, whose menus reuse those
 * actions, and last the search fields that GetQueryCondition reads. The current row of
 * datasetResult decides which project is split or finished and which actions are open.
 * RebuildBlocks copies projects and, if wanted, tasks into BlockRows, the in-memory rows behind
 * the tree. A click on a project block moves both BlockRows and the list, and GanttItems starts
 * from the current row of BlockRows.
 */
#include "modules/projects/register/TTDF005_3Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/content/TTreeChartGrid.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/projects/register/TTDF005_3Rule.h"
#include "modules/contracts/progress/TvqGranttForm.h"
#include "modules/projects/common/HoverMenu.h"
#include "modules/projects/register/TTDF005_3_TaskViewForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::projects {

namespace {

// Blank text is stored as null, so that a project without a parent has no parent number rather
// than an empty one.
Variant textOrNull(const QString& s) { return s.trimmed().isEmpty() ? Variant::null() : Variant(s.trimmed()); }

// DataSetOpened compares these names without regard to case and hides the other fields of the
// list.
const char* const ListColumns[] = {"ProjNo", "ProjName", "StartDt", "EndDt", "ProjDescr", "RegManNm", "RegTime",
                                   "BlProcStateName", "BlActStateName", "Memo", "WithinProjNo"};

QString field(const char* name) { return QString::fromLatin1(name); }

// The day is taken in UTC so that the local time zone cannot move it; a null field gives an
// invalid QDate.
QDate dayOf(const TField& f) { return f.IsNull() ? QDate() : f.AsDateTime().toQDateTime(Qt::UTC).date(); }

// The projects of the register and the tasks under them, with the paths the blocks and the chart are cut by.
const char* const ProjectRows = "SELECT ProjNo, ParentProjNo, ProjName, ProjDescr, NoPath, FinishState, StartDt, EndDt FROM TDF005 "
                                "WHERE ProjTypeNo = 'C' AND ProjNo LIKE 'XD%' ORDER BY NoPath, ProjNo";
// NoPath here is the path of the task's project. RebuildBlocks and GanttItems append the task
// number and a "/" to place the task below that project.
const char* const TaskRows = "SELECT T.TaskNo, T.ProjNo, T.TaskName, T.TaskExp, T.TaskState, T.PlanStartDt, T.PlanEndDt, P.NoPath "
                             "FROM TDF003 T JOIN TDF005 P ON P.ProjNo = T.ProjNo "
                             "WHERE P.ProjTypeNo = 'C' AND P.ProjNo LIKE 'XD%' ORDER BY T.ProjNo, T.TaskNo";

} // namespace

// Neither statement limits the project type; for the list that is left to GetQueryCondition.
TBillFormDescriptor TTDF005_3Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTDF005_3Rule::Kind();
    d.KeyField = QStringLiteral("ID");
    d.BillNoField = QStringLiteral("ProjNo");
    d.Master = {QStringLiteral("TDF005"), QStringLiteral("SELECT * FROM TDF005"),
                QStringLiteral("ProjNo,ProjName,StartDt,EndDt,ProjTypeNo,ProjDescr,RegManNo,RegTime,BlProcStateNo,BlActStateNo,FinishState,Memo,"
                               "ParentProjNo,NoPath,WithinProjNo"),
                QStringLiteral("ProjNo")};
    d.Result = {QStringLiteral("VDF005"), QStringLiteral("SELECT * FROM VDF005"), {}, QStringLiteral("NoPath")};
    d.Lookups = {{QStringLiteral("RegManNo"), QStringLiteral("TAF074")}, {QStringLiteral("ParentProjNo"), QStringLiteral("TDF005_1")}};
    d.Rule = RuleOf<TTDF005_3Rule>();
    return d;
}

// The actions must exist before buildBlockChart runs, because it looks them up for its menus.
TTDF005_3Form::TTDF005_3Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TDF005_3Form"));
    setWindowTitle(QStringLiteral("项目登记单"));
    MasterEdit(QStringLiteral("ProjNo"), QStringLiteral("项目号:"))->setEnabled(false);
    MasterEdit(QStringLiteral("ProjName"), QStringLiteral("项目名称:"));
    // The cast is unchecked: the panel's layout has to be a QFormLayout.
    auto* layout = static_cast<QFormLayout*>(panSingleTable()->layout());
    for (const auto& [field, caption] : {std::pair{"StartDt", "开始日期:"}, {"EndDt", "结束日期:"}}) {
        auto* day = new TDBDateEdit(panSingleTable());
        day->setObjectName(QLatin1String(field));
        day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        day->setDataSource(DataSourceMaster());
        day->setDataField(QLatin1String(field));
        layout->addRow(QString::fromUtf8(caption), day);
    }
    MasterEdit(QStringLiteral("ProjDescr"), QStringLiteral("项目说明:"));
    MasterLookup(QStringLiteral("RegManNo"), QStringLiteral("TAF074"), QStringLiteral("登记人:"))->setEnabled(false);
    MasterEdit(QStringLiteral("Memo"), QStringLiteral("备注:"));
    TvqDBLookUpComboBox2* parentBox = MasterLookup(QStringLiteral("ParentProjNo"), QStringLiteral("TDF005_1"), QStringLiteral("上级项目:"));
    // Only projects of type C are offered as a parent.
    parentBox->SetFilter(QStringLiteral("ProjTypeNo = 'C'"));
    parentBox->SetFiltered(true);
    MasterEdit(QStringLiteral("WithinProjNo"), QStringLiteral("项目内部编号:"));

    ActSplit = ActionList()->addAction(QStringLiteral("ActSplit"), QStringLiteral("分解项目"));
    ActSplit->OnExecute = [this](TAction*) {
        // Set before Append, because InitNewRecord takes the parent number from here and then
        // clears it.
        DefaultParentProjNo = ListedProjNo();
        Append();
    };
    ActFinish = ActionList()->addAction(QStringLiteral("ActFinish"), QStringLiteral("完结"));
    ActFinish->OnExecute = [this](TAction*) { FinishListed(true); };
    ActCancelFinish = ActionList()->addAction(QStringLiteral("ActCancelFinish"), QStringLiteral("取消完结"));
    ActCancelFinish->OnExecute = [this](TAction*) { FinishListed(false); };
    const auto viewTasks = [this](int mode) {
        // The view lives on the stack and is gone when the lambda returns, so a RunTaskView
        // callback must not keep a reference to it.
        TTDF005_3_TaskViewForm view(DataModule()->DBConn, this);
        view.setDataModule(DataModule());
        view.SetMode(mode);
        // A callback, if set, gets the view already shown and without a modal loop; otherwise the
        // user closes the modal view.
        if (RunTaskView) {
            view.show();
            RunTaskView(view);
        } else {
            view.ShowModal();
        }
    };
    ActTasksByAssignee = ActionList()->addAction(QStringLiteral("ActTasksByAssignee"), QStringLiteral("按承担人查看"));
    // viewTasks is captured by value, since the action runs long after this constructor has ended.
    ActTasksByAssignee->OnExecute = [viewTasks](TAction*) { viewTasks(TTDF005_3_TaskViewForm::ByAssignee); };
    ActTasksByProject = ActionList()->addAction(QStringLiteral("ActTasksByProject"), QStringLiteral("按项目查看"));
    ActTasksByProject->OnExecute = [viewTasks](TAction*) { viewTasks(TTDF005_3_TaskViewForm::ByProject); };
    ActViewRate = ActionList()->addAction(QStringLiteral("ActViewRate"), QStringLiteral("查看进度"));
    ActViewRate->OnExecute = [this](TAction*) { viewRate(); };
    buildBlockChart();

    auto* host = new QWidget(panCondition());
    host->setObjectName(QStringLiteral("panConditionEdits"));
    auto* conditions = new QFormLayout(host);
    // The host goes into the panel's existing layout; a second layout on the same panel would be
    // refused by Qt.
    if (QLayout* outer = panCondition()->layout()) outer->addWidget(host);
    else (new QVBoxLayout(panCondition()))->addWidget(host);
    const auto typed = [&](const char* name, const char* caption) {
        auto* edit = new QLineEdit(host);
        edit->setObjectName(QLatin1String(name));
        conditions->addRow(QString::fromUtf8(caption), edit);
        return edit;
    };
    QProjNo = typed("QProjNo", "项目号:");
    QProjName = typed("QProjName", "项目名称:");
    QProjDescr = typed("QProjDescr", "项目说明:");
    const auto day = [&](const char* name) {
        auto* edit = new TDateEdit(host);
        edit->setObjectName(QLatin1String(name));
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // An empty date means no limit: GetQueryCondition skips it.
        edit->clearDate();
        return edit;
    };
    QStartFrom = day("QStartDtFrom");
    QStartTo = day("QStartDtTo");
    conditions->addRow(QStringLiteral("开始日期从:"), QStartFrom);
    conditions->addRow(QStringLiteral("到:"), QStartTo);
}

// Sets up the in-memory rows, the bar with the view choices and the chart itself, places the chart
// beside the list and connects the signals last, so that setting the start values does not rebuild
// anything.
void TTDF005_3Form::buildBlockChart()
{
    for (const char* f : {"ProjNo", "ParentProjNo", "NoPath"}) BlockRows.FieldDefs().Add(field(f), ftWideString, 500);
    for (const char* f : {"ProjName", "BlockText"}) BlockRows.FieldDefs().Add(field(f), ftWideString, 100);
    BlockRows.FieldDefs().Add(field("ProjDescr"), ftWideString, 3000);
    for (const char* f : {"FinishState", "BlockKind"}) BlockRows.FieldDefs().Add(field(f), ftInteger);
    // The fields must all be defined by now; RebuildBlocks then only empties and refills this
    // dataset.
    BlockRows.CreateDataSet();

    auto* bar = new QWidget(panTitle());
    bar->setObjectName(QStringLiteral("panShowMode"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    ShowMode = new QComboBox(bar);
    ShowMode->setObjectName(QStringLiteral("ShowMode"));
    ShowMode->addItems({QStringLiteral("列表"), QStringLiteral("分块")});
    BlockState = new QComboBox(bar);
    BlockState->setObjectName(QStringLiteral("BlockState"));
    BlockState->addItems({QStringLiteral("全部"), QStringLiteral("未完结"), QStringLiteral("已完结")});
    // Starts with the open projects; RebuildBlocks goes by the index, so the order of the three
    // entries matters.
    BlockState->setCurrentIndex(1);
    IncludeTasks = new QCheckBox(QStringLiteral("包含任务"), bar);
    IncludeTasks->setObjectName(QStringLiteral("IncludeTasks"));
    // "查看任务": the mouse over it drops down the two task views.
    ViewTasks = new QToolButton(bar);
    ViewTasks->setObjectName(QStringLiteral("btnViewTask"));
    ViewTasks->setText(QStringLiteral("查看任务"));
    ViewTasks->setAutoRaise(true);
    auto* taskViews = new QMenu(ViewTasks);
    taskViews->addAction(ActTasksByProject);
    taskViews->addAction(ActTasksByAssignee);
    DropMenuOnHover(*ViewTasks, [taskViews] { return taskViews; });
    for (QWidget* w : std::initializer_list<QWidget*>{ViewTasks, ShowMode, BlockState, IncludeTasks}) row->addWidget(w);
    if (QLayout* title = panTitle()->layout()) title->addWidget(bar);
    // State choice and task box matter only to the blocks, so they stay hidden until showBlocks
    // turns them on.
    BlockState->hide();
    IncludeTasks->hide();

    BlockChart = new TTreeChartGrid(this);
    BlockChart->setObjectName(QStringLiteral("BlockChart"));
    BlockChart->DataSet = &BlockRows;
    BlockChart->KeyField = field("ProjNo");
    BlockChart->ParentKeyField = field("ParentProjNo");
    // The block's own text ("项目：" or "任务：" and the name), so that its width fits what it shows.
    BlockChart->DisplayField = field("BlockText");
    // Cells of the grid's default 52 × 25, widths and heights fitted; no title row.
    BlockChart->ShowTitle = false;
    BlockChart->SetTitleEnable(false);
    BlockChart->FitToText = true;
    BlockChart->NullCellVisible = true; // a block holds its text alone
    m_projectMenu = new QMenu(this);
    // The menu holds the same actions as the rest of the form, so what RefreshActionStates enables
    // or hides applies here too. An action that is not found is left out.
    for (const char* name : {"actEdit", "actDelete", "ActFinish", "ActCancelFinish", "ActSplit", "ActViewRate"})
        if (TAction* a = Action(field(name))) m_projectMenu->addAction(a);
    // Tasks cannot be edited, split or finished from here; their menu offers the progress chart
    // alone.
    m_taskMenu = new QMenu(this);
    m_taskMenu->addAction(ActViewRate);
    BlockChart->OnDrawDataCell = [this](TChartCell* cell, const QString& text) {
        // The cell carries just a key, so the set filled by RebuildBlocks tells tasks from
        // projects.
        const bool task = m_taskBlocks.contains(cell->GetKey().toStringOr(QString()));
        cell->SetBlockType(VQBlockControl::Text);
        cell->SetTitleBarVisible(false);
        cell->SetMoreBarVisible(false);
        cell->SetMaxButtonVisible(false);
        cell->SetText(u' ' + text + QStringLiteral("    ")); // room for the frame and margins the fit does not measure
        cell->SetBlockPopupMenu(task ? m_taskMenu : m_projectMenu);
    };
    // A click on a project block moves the list to that project.
    const auto locate = [this](TChartCell* cell) {
        const QString key = cell->GetKey().toStringOr(QString());
        // Done for tasks as well: GanttItems takes the current row of BlockRows as its starting
        // point.
        BlockRows.Locate(field("ProjNo"), Variant(key));
        // A task has no row in the project list, so the list stays where it is and the caller
        // learns that nothing was found.
        if (m_taskBlocks.contains(key) || !datasetResult.Active()) return false;
        // Can fail for a block that is shown, because the blocks do not follow the typed search
        // conditions that limit the list.
        const bool found = datasetResult.Locate(field("ProjNo"), Variant(key));
        // The list may have moved to a project with another finish state, so the actions are
        // worked out again.
        RefreshActionStates();
        return found;
    };
    BlockChart->OnCellClick = [locate](TChartCell* cell) { locate(cell); };
    BlockChart->OnCellDbClick = [this, locate](TChartCell* cell) {
        // The input dialog edits the listed project, so it opens only if the list has reached the
        // block's project and no edit is under way.
        if (locate(cell) && GetFormState() == FormStates::Browse) ShowInputDialog();
    };
    BlockChart->hide();
    if (TDBGrid* grid = ResultGrid()) {
        QWidget* host = grid->parentWidget();
        // Directly after the grid, so the chart takes the list's place when showBlocks swaps the
        // two.
        if (auto* split = qobject_cast<QSplitter*>(host)) split->insertWidget(split->indexOf(grid) + 1, BlockChart);
        else if (auto* box = host ? qobject_cast<QBoxLayout*>(host->layout()) : nullptr) {
            BlockChart->setParent(host);
            box->insertWidget(box->indexOf(grid) + 1, BlockChart, 1);
        }
    }
    // Index 1 is "分块", the same test as in BlocksShown.
    connect(ShowMode, &QComboBox::currentIndexChanged, this, [this](int index) { showBlocks(index == 1); });
    connect(BlockState, &QComboBox::currentIndexChanged, this, [this] { RebuildBlocks(); });
    connect(IncludeTasks, &QCheckBox::toggled, this, [this] { RebuildBlocks(); });
}

bool TTDF005_3Form::BlocksShown() const { return ShowMode && ShowMode->currentIndex() == 1; }

// Swaps list and blocks, gives the chart more room and fills it. The tree is not kept up to date
// while hidden, hence the rebuild on each switch to it.
void TTDF005_3Form::showBlocks(bool blocks)
{
    if (ResultGrid()) ResultGrid()->setVisible(!blocks);
    BlockChart->setVisible(blocks);
    BlockState->setVisible(blocks);
    IncludeTasks->setVisible(blocks);
    // The blocks take the room of the list and more: a tree is wider and taller than its rows.
    if (auto* split = qobject_cast<QSplitter*>(BlockChart->parentWidget()); split && blocks) {
        QList<int> sizes = split->sizes();
        int total = 0;
        for (int size : sizes) total += size;
        // The other panes share a third of the room and the chart takes what is left, rounding
        // included. With three panes and 1000 pixels, rest is 1000 / 3 / 2 = 166 and the chart
        // gets 1000 - 332 = 668.
        const int at = split->indexOf(BlockChart), rest = sizes.size() > 1 ? total / 3 / (sizes.size() - 1) : 0;
        for (int i = 0; i < sizes.size(); ++i) sizes[i] = i == at ? total - rest * (sizes.size() - 1) : rest;
        split->setSizes(sizes);
    }
    if (blocks) RebuildBlocks();
}

// Reads the projects anew and goes through them twice: first to find the roots of the marked ones,
// then to fill BlockRows with those that pass the state and root limits.
void TTDF005_3Form::RebuildBlocks()
{
    // Callers need not check the view themselves: in list mode, or before chart and data module
    // exist, this does nothing.
    if (!BlockChart || !DataModule() || !BlocksShown()) return;
    while (!BlockRows.IsEmpty()) {
        BlockRows.First();
        BlockRows.Delete();
    }
    m_taskBlocks.clear();
    // Marked projects keep only the trees of their root projects: the path up to its second "/".
    QStringList marked;
    // With no marks the roots stay empty and the tree is not limited to any of them.
    if (RowSelect()) RowSelect()->GetSelectedList(marked);
    auto projects = bills::openRows(DataModule()->DBConn, QString::fromLatin1(ProjectRows));
    QSet<QString> roots;
    for (projects->First(); !projects->Eof(); projects->Next())
        if (marked.contains(projects->FieldByName(field("ProjNo")).AsString().trimmed())) {
            const QString path = projects->FieldByName(field("NoPath")).AsString().trimmed();
            // A path "/XD01/XD02/" gives the root "/XD01/". The closing "/" keeps "/XD01/" from
            // matching a path that begins with "/XD011/".
            roots.insert(path.section(u'/', 0, 1) + u'/');
        }
    const int state = BlockState->currentIndex(); // 0 all, 1 open, 2 closed
    // Adds one project (kind 0) or task (kind 1) unless the state choice or the marked roots leave
    // it out. Rows are tested one by one, so a finished project can be missing while an open one
    // below it is shown.
    const auto add = [&](const QString& no, const QString& parent, const QString& name, const QString& descr, const QString& path, int finished, int kind) {
        if ((state == 1 && finished) || (state == 2 && !finished)) return;
        if (!roots.isEmpty() && std::none_of(roots.begin(), roots.end(), [&](const QString& root) { return path.contains(root); })) return;
        BlockRows.Append();
        BlockRows.FieldByName(field("ProjNo")).SetValue(Variant(no));
        // Null marks a project without a parent.
        BlockRows.FieldByName(field("ParentProjNo")).SetValue(parent.isEmpty() ? Variant::null() : Variant(parent));
        BlockRows.FieldByName(field("ProjName")).SetValue(Variant(name));
        BlockRows.FieldByName(field("BlockText")).SetValue(Variant((kind == 1 ? QStringLiteral("任务：") : QStringLiteral("项目：")) + name));
        BlockRows.FieldByName(field("ProjDescr")).SetValue(Variant(descr));
        BlockRows.FieldByName(field("NoPath")).SetValue(Variant(path));
        BlockRows.FieldByName(field("FinishState")).SetValue(Variant(finished));
        BlockRows.FieldByName(field("BlockKind")).SetValue(Variant(kind));
        BlockRows.Post();
        // Only tasks that were really added are noted; the drawing and click handlers rely on this
        // set.
        if (kind == 1) m_taskBlocks.insert(no);
    };
    const auto text = [](TDataSet& d, const char* f) { return d.FieldByName(field(f)).AsString().trimmed(); };
    for (projects->First(); !projects->Eof(); projects->Next()) {
        // A null finish state counts as open.
        const TField& done = projects->FieldByName(field("FinishState"));
        add(text(*projects, "ProjNo"), text(*projects, "ParentProjNo"), text(*projects, "ProjName"), text(*projects, "ProjDescr"),
            text(*projects, "NoPath"), !done.IsNull() && done.AsBoolean() ? 1 : 0, 0);
    }
    if (IncludeTasks->isChecked()) {
        auto tasks = bills::openRows(DataModule()->DBConn, QString::fromLatin1(TaskRows));
        for (tasks->First(); !tasks->Eof(); tasks->Next()) {
            const QString no = text(*tasks, "TaskNo");
            // The task hangs under its project by ParentProjNo. Its path, for example
            // "/XD01/XD02/" with "T1/" added, contains the root's path, so the root test works for
            // tasks too. Task state "4" counts as finished.
            add(no, text(*tasks, "ProjNo"), text(*tasks, "TaskName"), text(*tasks, "TaskExp"), text(*tasks, "NoPath") + no + u'/',
                text(*tasks, "TaskState") == u"4" ? 1 : 0, 1);
        }
    }
    // Appending leaves the last row current; the first one becomes the starting point for
    // GanttItems until a block is clicked.
    BlockRows.First();
    BlockChart->Rebuild();
}

// Collects all projects and tasks, whatever the state choice and the task box say, then keeps
// those below the parent of the current block. For a block under XD01 these are all descendants of
// XD01, its siblings included. If the block has no parent, or BlockRows is empty, everything is
// returned.
std::vector<contracts::TGanttItem> TTDF005_3Form::GanttItems()
{
    struct Row {
        contracts::TGanttItem item;
        QString path;
    };
    std::vector<Row> rows;
    QHash<QString, QString> paths;
    const auto text = [](TDataSet& d, const char* f) { return d.FieldByName(field(f)).AsString().trimmed(); };
    auto projects = bills::openRows(DataModule()->DBConn, QString::fromLatin1(ProjectRows));
    for (projects->First(); !projects->Eof(); projects->Next()) {
        rows.push_back({{text(*projects, "ProjNo"), text(*projects, "ParentProjNo"), text(*projects, "ProjName"),
                         dayOf(projects->FieldByName(field("StartDt"))), dayOf(projects->FieldByName(field("EndDt")))},
                        text(*projects, "NoPath")});
        // Remembers each project's path by its number, to look up the parent's path once all are
        // read.
        paths.insert(rows.back().item.Node, rows.back().path);
    }
    auto tasks = bills::openRows(DataModule()->DBConn, QString::fromLatin1(TaskRows));
    for (tasks->First(); !tasks->Eof(); tasks->Next()) {
        const QString no = text(*tasks, "TaskNo"), name = text(*tasks, "TaskName");
        // A task without a name is shown by its description.
        rows.push_back({{no, text(*tasks, "ProjNo"), name.isEmpty() ? text(*tasks, "TaskExp") : name, dayOf(tasks->FieldByName(field("PlanStartDt"))),
                         dayOf(tasks->FieldByName(field("PlanEndDt")))},
                        text(*tasks, "NoPath") + no + u'/'});
    }
    // Below the current block's parent only, its children on top.
    const QString parent = BlockRows.Active() && !BlockRows.IsEmpty() ? BlockRows.FieldByName(field("ParentProjNo")).AsString().trimmed() : QString();
    // Empty for a missing or unknown parent, which turns the limit below off.
    const QString parentPath = paths.value(parent);
    std::vector<contracts::TGanttItem> items;
    for (Row& r : rows) {
        if (!parentPath.isEmpty()) {
            // The parent itself contains its own path too, so it is taken out by the second test.
            if (!r.path.contains(parentPath) || r.path == parentPath) continue;
            // The parent is not among the items, so its direct children become the top level.
            if (r.item.ParentNode == parent) r.item.ParentNode.clear();
        }
        items.push_back(std::move(r.item));
    }
    return items;
}

void TTDF005_3Form::viewRate()
{
    // The chart is a local object: a RunGantt callback may use it only until it returns. The items
    // are set before it is shown.
    contracts::TvqGranttForm chart(this);
    // Makes the form a window of its own; with a parent and no window flag it would be drawn
    // inside this form.
    chart.setWindowFlags(Qt::Dialog);
    chart.setDataModule(DataModule());
    chart.SetItems(GanttItems());
    if (RunGantt) {
        chart.show();
        RunGantt(chart);
    } else {
        chart.ShowModal();
    }
}

// The rule works on the form's own master and list datasets, not on copies.
std::unique_ptr<TRule> TTDF005_3Form::CreateRule()
{
    return std::make_unique<TTDF005_3Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

// Reads the list on showing unless it has been opened already.
void TTDF005_3Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (!datasetResult.Active()) ReadListUnderCondition();
}

// The trimmed number of the list's current project, or an empty string if the list is closed or
// has no rows; callers take empty as nothing to act on.
QString TTDF005_3Form::ListedProjNo() const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return {};
    return datasetResult.FieldByName(QStringLiteral("ProjNo")).AsString().trimmed();
}

// Fills a new record after the base class has done its part. Type "C" is what the list, the blocks
// and the parent box select by. The registration time comes from the database server, so the clock
// of the workstation does not matter.
void TTDF005_3Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    TvqDM* dm = DataModule();
    const auto set = [this](const char* field, const Variant& value) { datasetMaster.FieldByName(QLatin1String(field)).SetValue(value); };
    set("ProjTypeNo", Variant(QStringLiteral("C")));
    set("BlProcStateNo", Variant(QStringLiteral("STA")));
    set("BlActStateNo", Variant(QStringLiteral("Active")));
    set("RegManNo", textOrNull(dm->LoginInfo.HandlerNo));
    set("RegTime", Variant(GetServerDateTime(&dm->DBConn)));
    set("FinishState", Variant(false));
    set("ParentProjNo", textOrNull(DefaultParentProjNo));
    // Used up by this one record: the next project added without a split must not inherit the
    // parent.
    DefaultParentProjNo.clear();
    SavedProjNo.clear();
}

// Keeps the number of the stored project in SavedProjNo, which InitNewRecord empties, and shows
// the change in the blocks if they are visible.
void TTDF005_3Form::AfterPost()
{
    TvqBaseCustomizeTableForm::AfterPost();
    SavedProjNo = datasetMaster.FieldByName(QStringLiteral("ProjNo")).AsString().trimmed();
    RebuildBlocks();
}

// Captions go to every dataset opened here; the choice of columns and the rebuilding of the blocks
// concern the list alone.
void TTDF005_3Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, QStringLiteral("VDF005"));
    for (const auto& [field, caption] : {std::pair{"ProjNo", "项目号"}, {"ProjName", "项目名称"}, {"ProjDescr", "项目说明"}})
        if (TField* f = dataSet.FindField(QLatin1String(field))) f->SetDisplayLabel(QString::fromUtf8(caption));
    if (&dataSet != &datasetResult) return;
    // A newly read list may come with other marks and changed projects, so the blocks are read
    // again as well.
    RebuildBlocks();
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField& f = dataSet.Fields(i);
        bool shown = false;
        for (const char* c : ListColumns) shown = shown || f.FieldName().compare(QLatin1String(c), Qt::CaseInsensitive) == 0;
        if (f.FieldName() != u"VQResultMark") f.SetVisible(shown);
    }
}

// Tells whether a statement returns any row for the listed project. The statement must name its
// one parameter :No. Each call with a listed project queries the database.
bool TTDF005_3Form::listedHas(const char* sql) const
{
    const QString no = ListedProjNo();
    if (no.isEmpty() || !DataModule()) return false;
    return !bills::openRows(DataModule()->DBConn, QString::fromLatin1(sql), {{QStringLiteral("No"), Variant(no)}})->IsEmpty();
}

void TTDF005_3Form::RefreshActionStates()
{
    TvqBaseCustomizeTableForm::RefreshActionStates();
    // The states can be refreshed before the constructor has created the actions.
    if (!ActSplit) return;
    const bool browsing = GetFormState() == FormStates::Browse && !ListedProjNo().isEmpty();
    // Outside browsing there is no state, so finished is false: "完结" is then visible but disabled.
    const TField* state = browsing ? datasetResult.FindField(QStringLiteral("FinishState")) : nullptr;
    const bool finished = state && !state->IsNull() && state->AsBoolean();
    // A project that already has tasks cannot be split. The query comes second, so it is not run
    // while editing or without a listed project.
    ActSplit->setEnabled(browsing && !listedHas("SELECT 1 FROM TDF003 WHERE ProjNo = :No"));
    // Exactly one of the two finish actions is visible at a time.
    ActFinish->setVisible(!finished);
    ActCancelFinish->setVisible(finished);
    ActFinish->setEnabled(browsing && !finished);
    ActCancelFinish->setEnabled(browsing && finished);
}

// Finishes or reopens the listed project through the rule, then reads the list again so that it
// shows the new state.
void TTDF005_3Form::FinishListed(bool finish)
{
    const QString no = ListedProjNo();
    if (no.isEmpty()) return;
    try {
        TTDF005_3Rule::Finish(DataModule()->DBConn, no, finish);
    } catch (const std::exception& e) {
        // The project stays as it was, and so does the list.
        ShowOperateError(e);
        return;
    }
    // The number was copied at the start because this call reads the list anew; it is handed over
    // so the reading knows which project was meant.
    ReadListUnderCondition(Variant(no));
    RefreshActionStates();
}

// Joins the fixed limits with the search fields that are filled in. Typed text and dates are
// passed through value and never become part of the SQL text.
TSqlCondition TTDF005_3Form::GetQueryCondition() const
{
    TSqlCondition c;
    // Has to come first: each later piece begins with " AND ".
    c.sql(QStringLiteral("ProjTypeNo = 'C' AND ProjNo LIKE 'XD%'"));
    // Blank input adds nothing. Other text is trimmed and looked for anywhere in the field; the
    // ESCAPE clause belongs to the pattern, so that a typed "%" can be searched for as a
    // character.
    const auto contains = [&c](const char* field, const QString& typed) {
        if (!typed.trimmed().isEmpty())
            c.sql(QStringLiteral(" AND %1 LIKE ").arg(QLatin1String(field))).value(Variant(LikeContainsPattern(typed.trimmed()))).sql(QStringLiteral(" ESCAPE '\\'"));
    };
    contains("ProjNo", QProjNo->text());
    contains("ProjName", QProjName->text());
    contains("ProjDescr", QProjDescr->text());
    // A "to" day takes in that whole day: the list stops before the next one.
    if (!QStartFrom->isEmpty()) c.sql(QStringLiteral(" AND StartDt >= ")).value(Variant(DateTime::fromQDate(QStartFrom->date())));
    if (!QStartTo->isEmpty()) c.sql(QStringLiteral(" AND StartDt < ")).value(Variant(DateTime::fromQDate(QStartTo->date().addDays(1))));
    return c;
}

} // namespace orvia::modules::projects

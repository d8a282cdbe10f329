/*
 * Runs the duty table: a list of duties narrowed by query fields and by three trees (class,
 * department, employee), with the current duty's texts in a side pane. A click in a tree stores
 * its key, and GetQueryCondition joins the stored keys with the query fields for the next Query;
 * the key "-1" means no restriction. FormShow fills the trees and opens the data, so the data
 * module must be set by then. A duty can be dragged onto a class, which saves it through the
 * ordinary edit and post actions. The remaining actions open dialogs through runDialog, some
 * created once and kept.
 */
#include "modules/organisation/duties/TTAX040Form.h"
#include "framework/forms/PlaceBesideList.h"

#include "modules/organisation/KeyTree.h"
#include "modules/organisation/TreeDrop.h"
#include "modules/organisation/TConditionPanel.h"
#include "modules/organisation/classes/TTAX041Form.h"
#include "modules/organisation/duties/TDutyCardsDialog.h"
#include "modules/organisation/duties/TTAX040Rule.h"
#include "modules/organisation/duties/TTAX040_KFrom.h"
#include "modules/organisation/duties/TTAX040_TaskForm.h"
#include "modules/organisation/duties/TTDF003Form.h"
#include "modules/organisation/duties/TWorkFrequencyDialog.h"
#include "framework/controls/TvqFoldingPanel.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/content/TTDA022Form.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>

#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace orvia::modules::organisation {

namespace {
// The hint of the grid row under the pointer, asked when the pointer rests.
class TRowHint : public QObject {
public:
    // The grid becomes the parent, so the filter lives as long as the grid. It is installed on the
    // viewport because that is where a Qt item view receives its pointer events, with positions
    // that indexAt understands.
    TRowHint(QAbstractItemView* grid, std::function<QString(int row)> hint) : QObject(grid), m_grid(grid), m_hint(std::move(hint))
    {
        grid->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Other events are passed on untouched. A tool tip request is consumed even without a
        // text, so the grid's own tool tip, which describes the current record, does not appear in
        // place of the hint for the row under the pointer.
        if (event->type() != QEvent::ToolTip || watched != m_grid->viewport()) return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex at = m_grid->indexAt(help->pos());
        const QString text = at.isValid() ? m_hint(at.row()) : QString();
        if (text.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(help->globalPos(), text, m_grid->viewport());
        return true;
    }

private:
    QAbstractItemView* m_grid;
    std::function<QString(int)> m_hint;
};
} // namespace


namespace {
// The duty classes' object: who may keep them sees their action here.
constexpr int DutyClassObject = 1909;
// The object of the work register's schedule.
const QString ScheduleKind = QStringLiteral("TDF005_2");
// Given to both the drag source on the list and the drop target on the class tree; the two have to
// use the same type for a drag to be recognised.
const QString DutyMime = QStringLiteral("application/x-orvia-duty");

// The column must already have a layout, as the panel is added to it here. The tree must stay a
// direct child of its folding panel: the constructor and ShareNavigationHeights reach the panel
// through the tree's parentWidget.
QTreeWidget* navigationTree(QWidget* column, const char* name, const char* panelName, const QString& caption)
{
    auto* panel = new TvqFoldingPanel(column);
    panel->setObjectName(QString::fromLatin1(panelName));
    panel->SetTitleText(caption);
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(0, 0, 0, 0);
    auto* tree = new QTreeWidget(panel);
    tree->setObjectName(QString::fromLatin1(name));
    tree->setHeaderHidden(true);
    inner->addWidget(tree);
    column->layout()->addWidget(panel);
    panel->SetExpanded(true);
    return tree;
}
} // namespace

static TBillFormDescriptor describeDuties()
{
    TBillFormDescriptor d;
    d.SequenceKey = QStringLiteral("TAX040");
    d.Rule = RuleOf<TTAX040Rule>();
    d.BillKind = QStringLiteral("TAX040");
    d.KeyField = d.BillNoField = QStringLiteral("DutyNo");
    d.Master = {QStringLiteral("TAX040"), QStringLiteral("SELECT * FROM TAX040"),
                QStringLiteral("DutyNo,DutyName,DutyCode,DutyClsNo,DutyDescr,WorkCriterion,StopUseState"), QStringLiteral("ListSn")};
    // The list reads the view, which also supplies the holder and department names used in hints,
    // while editing goes to the table itself. Both are tied together by DutyNo.
    d.Result = {QStringLiteral("VAX040_01"), QStringLiteral("SELECT * FROM VAX040_01"), {}, QStringLiteral("ListSn")};
    d.Lookups.push_back({QStringLiteral("DutyClsNo"), QStringLiteral("TAX041_1")});
    return d;
}

TTAX040Form::TTAX040Form(QWidget* parent) : TvqBaseCustomizeTableForm(describeDuties(), parent)
{
    setObjectName(QStringLiteral("TAX040Form"));
    setWindowTitle(QStringLiteral("职责编码表"));
    MasterEdit(QStringLiteral("DutyName"), QStringLiteral("职责名称"));
    MasterEdit(QStringLiteral("DutyCode"), QStringLiteral("职责简称"));
    // Leaf classes only: a duty stands in a class without sub-classes.
    MasterLookup(QStringLiteral("DutyClsNo"), QStringLiteral("TAX041_1"), QStringLiteral("职责类别"));
    MasterEdit(QStringLiteral("DutyDescr"), QStringLiteral("职责范围"))->setMaxLength(250);
    MasterEdit(QStringLiteral("WorkCriterion"), QStringLiteral("工作规范"))->setMaxLength(250);
    TConditionPanel conditions(panCondition());
    QNo = conditions.Edit(QStringLiteral("QNo"), QStringLiteral("职责编码:"));
    QName = conditions.Edit(QStringLiteral("QName"), QStringLiteral("职责名称:"));
    QShort = conditions.Edit(QStringLiteral("QShort"), QStringLiteral("职责简称:"));

    // Three navigations at the left, each narrowing the list on its own field.
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("TreePanel"));
    column->setMaximumWidth(220);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    TreeView = navigationTree(column, "TreeView", "DutyPanel", QStringLiteral("职责类别导航"));
    TreeView1 = navigationTree(column, "TreeView1", "DeptPanel", QStringLiteral("部门导航"));
    TreeView2 = navigationTree(column, "TreeView2", "EmpPanel", QStringLiteral("员工导航"));
    FQDW = new QPlainTextEdit(this);
    FQDW->setObjectName(QStringLiteral("FQDW"));
    FQDW->setReadOnly(true);
    FQDW->setMaximumWidth(220);
    PlaceBesideList(ClientArea(), column, 220, QStringLiteral("splitSides"), FQDW);
    // Every fold of a panel or a node shares the column again.
    for (QTreeWidget* tree : {TreeView, TreeView1, TreeView2}) {
        connect(tree, &QTreeWidget::itemExpanded, this, [this] { ShareNavigationHeights(); });
        connect(tree, &QTreeWidget::itemCollapsed, this, [this] { ShareNavigationHeights(); });
        connect(qobject_cast<TvqFoldingPanel*>(tree->parentWidget()), &TvqFoldingPanel::Expand, this, [this] { ShareNavigationHeights(); });
    }
    connect(TreeView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { SelectDepartment(item ? item->data(0, KeyRole).toString() : QStringLiteral("-1")); });
    connect(TreeView2, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { SelectEmployee(item ? item->data(0, KeyRole).toString() : QStringLiteral("-1")); });
    // A duty dragged from the list onto a class.
    new TRowDrag(ResultGrid()->viewport(), DutyMime, [this] {
        if (GetFormState() != FormStates::Browse || !datasetResult.Active() || datasetResult.IsEmpty()) return QByteArray();
        return datasetResult.FieldByName(QStringLiteral("DutyNo")).AsString().trimmed().toUtf8();
    });
    new TTreeDrop(TreeView, DutyMime, [this](QTreeWidgetItem* target) { return AcceptsClassDrop(target); },
                  [this](QTreeWidgetItem* target) { DropOnClass(target); });
    connect(TreeView, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { SelectClass(item ? item->data(0, KeyRole).toString() : QStringLiteral("-1")); });
    // Each move in the list brings the side pane and the grid's tool tip to the new current
    // record.
    datasetResult.AfterScroll.add([this](TDataSet&) {
        showScope();
        ResultGrid()->setToolTip(DutyHint());
    });
    new TRowHint(ResultGrid(), [this](int row) { return DutyHint(row); });

    // 203 is also the operation number with which AssignDuties and RemoveDuties open their
    // transactions.
    ActionList()->addAction(QStringLiteral("ActAssign"), QStringLiteral("分配"), 203)->OnExecute = [this](TAction*) { OpenAssignment(); };
    ActionList()->addAction(QStringLiteral("ActTask"), QStringLiteral("任务"))->OnExecute = [this](TAction*) { OpenTasks(); };
    ActionList()->addAction(QStringLiteral("ActTAX041"), QStringLiteral("职责类别编码设置"))->OnExecute = [this](TAction*) { OpenClasses(); };
    ActionList()->addAction(QStringLiteral("ActTAX040_Browse"), QStringLiteral("职责浏览"))->OnExecute = [this](TAction*) { OpenCards(); };
    ActionList()->addAction(QStringLiteral("ActTAX040_Work"), QStringLiteral("工作频率"))->OnExecute = [this](TAction*) { OpenWorkFrequency(); };
}

TTAX040Form::~TTAX040Form() = default;

// The class action is shown to login 1 or to a user with right 104 on the classes' object; a
// missing permission object hides it from everybody else. Without a data module the visibility
// stays as the base class left it.
void TTAX040Form::SetPope()
{
    TvqBaseCustomizeTableForm::SetPope();
    TvqDM* dm = DataModule();
    if (TAction* classes = Action(QStringLiteral("ActTAX041")); classes && dm)
        classes->setVisible(dm->LoginInfo.LoginID == 1 ||
                            (dm->Permission && dm->Permission->RightsOn(DutyClassObject)->hasRight(104)));
}

void TTAX040Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // A duty in the chosen class when that class takes duties (has no sub-classes).
    if (const QTreeWidgetItem* node = TreeView->currentItem(); node && node->childCount() == 0 && m_cls != u"-1")
        datasetMaster.FieldByName(QStringLiteral("DutyClsNo")).SetValue(Variant(m_cls));
    // Despite its name the flag is set on records in use: the queries here select them with
    // StopUseState = 1.
    datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(true);
}

void TTAX040Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetResult) SetDisplayLabels(dataSet, QStringLiteral("VAX040_01"));
    if (&dataSet == &datasetMaster) SetDisplayLabels(dataSet, QStringLiteral("TAX040"));
    if (&dataSet == &datasetResult) {
        showScope();
        // Tasks belong to the current duty, so an empty list offers none; OpenTasks makes the same
        // test again.
        if (TAction* tasks = Action(QStringLiteral("ActTask"))) tasks->setEnabled(!datasetResult.IsEmpty());
    }
}

void TTAX040Form::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    // No other class is chosen while a duty is entered.
    if (TreeView) TreeView->setEnabled(state != FormStates::Append && state != FormStates::Edit);
}

// The heights come last because they depend on the rows the trees have just received. The list is
// queried only if it is not open yet, so a result that is already there is not read a second time.
void TTAX040Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    fillTree();
    FillKeyTree(TreeView1, DataModule()->DBConn,
                QStringLiteral("SELECT DeptNo, DeptNm, Up FROM TAF066 WHERE StopUseState = 1 ORDER BY NoPath, ListSn"), QStringLiteral("全部部门"));
    fillEmployeeTree();
    openEmployees();
    if (!datasetResult.Active()) Query(GetQueryCondition().LiteralText());
    ShareNavigationHeights();
}

// A closed panel gets its title height of 22. An open one gets title plus rows, with the rows
// capped at 220 and the whole at least 82, or 200 for the first. The last open panel takes what is
// left. With total 700, row height 25 and panels (open, 10 rows), (open, 3), (closed, 40) the
// heights are 242, 97 and 22, together 361; the second then grows by 339 to 436.
std::vector<int> TTAX040Form::NavigationHeights(int total, const std::vector<std::pair<bool, int>>& panels, int rowHeight)
{
    constexpr int Title = 22, FewRows = 82, MostRows = 220, ClassPanel = 200;
    std::vector<int> heights;
    int used = 0, last = -1;
    for (size_t i = 0; i < panels.size(); ++i) {
        const auto [open, rows] = panels[i];
        int h = Title;
        if (open) {
            h = std::max(Title + std::min(rows * rowHeight, MostRows), FewRows);
            if (i == 0) h = std::max(h, ClassPanel);
            last = int(i);
        }
        heights.push_back(h);
        used += h;
    }
    // Heights are only ever stretched: if the sum exceeds the total they stay, and with every
    // panel closed the rest of the column remains unassigned.
    if (last >= 0 && used < total) heights[size_t(last)] += total - used;
    return heights;
}

void TTAX040Form::ShareNavigationHeights()
{
    std::vector<TvqFoldingPanel*> panels;
    std::vector<std::pair<bool, int>> shape;
    for (QTreeWidget* tree : {TreeView, TreeView1, TreeView2}) {
        auto* panel = qobject_cast<TvqFoldingPanel*>(tree->parentWidget());
        if (!panel) return;
        // Counts the rows that take up space, that is, nodes whose ancestors are all expanded. A
        // collapsed root with five children counts as one row, and expanding it makes six.
        int rows = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            bool shown = true;
            for (QTreeWidgetItem* up = (*it)->parent(); up && shown; up = up->parent()) shown = up->isExpanded();
            rows += shown;
        }
        panels.push_back(panel);
        shape.emplace_back(panel->Expanded(), rows);
    }
    // All three panels sit in the same column, so the first one's parent gives the height to
    // share.
    QWidget* column = panels.front()->parentWidget();
    const std::vector<int> heights = NavigationHeights(column->height(), shape, fontMetrics().height() + 8);
    // The calculated height is fixed on open panels alone; for a closed one it has only served to
    // reserve the title's space in the sum.
    for (size_t i = 0; i < panels.size(); ++i)
        if (panels[i]->Expanded()) panels[i]->setFixedHeight(heights[i]);
}

// The restrictions add up: a class, a department and an employee chosen together must all apply to
// a duty. Keys from the trees go in through value() rather than being pasted into the SQL text.
TSqlCondition TTAX040Form::GetQueryCondition() const
{
    TSqlCondition c = TQueryConditionBuilder::Build(*this, {{QStringLiteral("DutyNo"), QStringLiteral("="), QStringLiteral("QNo")},
                                                           {QStringLiteral("DutyName"), QStringLiteral("like"), QStringLiteral("QName")},
                                                           {QStringLiteral("DutyCode"), QStringLiteral("like"), QStringLiteral("QShort")}});
    // A class or department with every one below it, by the whole key inside the path.
    if (m_cls != u"-1" && !m_cls.isEmpty())
        c.sql(QStringLiteral(" AND DutyClsNo IN (SELECT DutyClsNo FROM TAX041 WHERE NoPath LIKE "))
            .value(Variant(QString(QStringLiteral("%/") + m_cls + QStringLiteral("/%"))))
            .sql(QStringLiteral(")"));
    if (m_dept != u"-1" && !m_dept.isEmpty())
        c.sql(QStringLiteral(" AND DeptNo IN (SELECT DeptNo FROM TAF066 WHERE NoPath LIKE "))
            .value(Variant(QString(QStringLiteral("%/") + m_dept + QStringLiteral("/%"))))
            .sql(QStringLiteral(")"));
    // Employees form a flat list without a subtree, so a plain comparison replaces the path
    // search.
    if (m_emp != u"-1" && !m_emp.isEmpty()) c.sql(QStringLiteral(" AND EmpNo = ")).value(Variant(m_emp));
    return c;
}

// The employee choice is dropped because the employee tree is rebuilt for the new department and
// may no longer contain him; the list would stay narrowed by somebody not on view. m_dept has to
// be set before fillEmployeeTree, which reads it.
void TTAX040Form::SelectDepartment(const QString& deptNo)
{
    m_dept = deptNo.isEmpty() ? QStringLiteral("-1") : deptNo;
    m_emp = QStringLiteral("-1");
    fillEmployeeTree();
    Query(GetQueryCondition().LiteralText());
}

// The chosen class and department stay in force, and the root's "-1" lifts only the employee
// restriction.
void TTAX040Form::SelectEmployee(const QString& empNo)
{
    m_emp = empNo.isEmpty() ? QStringLiteral("-1") : empNo;
    Query(GetQueryCondition().LiteralText());
}

// Supplies the employee list of the work frequency dialog. The inner join drops employees without
// a started and not ended TAF182 row. The outer joins multiply rows: two TAX017 rows and three
// duties give at least six rows for one employee. The tests on the department sit in the ON clause
// on purpose; in a WHERE they would remove employees without a department in use, who now appear
// with a null DeptNo.
void TTAX040Form::openEmployees()
{
    DataSetEmpNo.Close();
    DataSetEmpNo.SetConnection(&DataModule()->DBConn);
    DataSetEmpNo.SetCommandText(QStringLiteral(
        "SELECT E.EmpNo, E.EmpCode, E.EmpNm, C.ComNo, R.MessageClsNo, K.MessageClsName, R.MessageReg, H.DutyNo, M.DeptNo "
        "FROM TAF074 E INNER JOIN TAF182 C ON C.EmpNo = E.EmpNo AND C.Start1State = 1 AND C.StopUseDt IS NULL "
        "LEFT OUTER JOIN TAX017 R ON R.ManNo = E.EmpNo LEFT OUTER JOIN TAX019 K ON K.MessageClsNo = R.MessageClsNo "
        "LEFT OUTER JOIN TAX042 H ON H.EmpNo = E.EmpNo "
        "LEFT OUTER JOIN TAF183 M ON M.EmpNo = E.EmpNo AND M.StopUseState = 1 "
        "AND M.DeptNo IN (SELECT DeptNo FROM TAF066 WHERE StopUseState = 1) ORDER BY E.EmpNo"));
    DataSetEmpNo.Open();
    SetDisplayLabels(DataSetEmpNo, QStringLiteral("VAX017"));
    DataSourceEmpNo.setDataSet(&DataSetEmpNo);
}

// The columns follow the same order as in the other trees, key, caption, parent; the NULL parent
// makes a flat list below the root. The department is matched through the employee's own TAF183
// rows, whereas GetQueryCondition matches the DeptNo of the duty.
void TTAX040Form::fillEmployeeTree()
{
    // The employees in use holding a duty in use, of the chosen department's subtree.
    TSqlCondition rows;
    rows.sql(QStringLiteral("SELECT EmpNo, EmpNm, NULL FROM TAF074 WHERE StopUseState = 1 AND EmpNo IN "
                            "(SELECT EmpNo FROM VAX040_01 WHERE StopUseState = 1)"));
    if (m_dept != u"-1" && !m_dept.isEmpty())
        rows.sql(QStringLiteral(" AND EmpNo IN (SELECT EmpNo FROM TAF183 WHERE StopUseState = 1 AND DeptNo IN "
                                "(SELECT DeptNo FROM TAF066 WHERE StopUseState = 1 AND NoPath LIKE "))
            .value(Variant(QString(QStringLiteral("%/") + m_dept + QStringLiteral("/%"))))
            .sql(QStringLiteral("))"));
    rows.sql(QStringLiteral(" ORDER BY EmpCode, EmpNo"));
    FillKeyTree(TreeView2, DataModule()->DBConn, rows.LiteralText(), QStringLiteral("全部员工"));
}

// Empty when the grid has no row selection or nothing is ticked; the card dialog then shows every
// duty in use.
QStringList TTAX040Form::TickedDuties() const
{
    QStringList out;
    if (RowSelect()) RowSelect()->GetSelectedList(out);
    return out;
}

// A negative row means the current record. Other rows are read by index without moving the record,
// since a move would fire AfterScroll and change the side pane while the pointer merely rests on a
// row. A row beyond the record count gives no hint, and neither does a duty with no department and
// no holder.
QString TTAX040Form::DutyHint(int row)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty() || row >= datasetResult.RecordCount()) return {};
    const auto text = [&](const char* field) {
        TField& f = datasetResult.FieldByName(QLatin1String(field));
        return (row < 0 ? f.AsString() : datasetResult.ValueAt(row, f.Index()).toStringOr(QString())).trimmed();
    };
    const QString dept = text("DeptNm");
    const QString holder = text("EmpNm");
    QString hint;
    if (!dept.isEmpty()) hint = QStringLiteral("部门：") + dept;
    if (!holder.isEmpty()) hint += QStringLiteral("   责任人：") + holder;
    return hint;
}

// Asked while dragging and once more on the drop. The class already chosen in the tree is refused,
// and so are nodes with the keys "-1" (the root) and "-2", which are not taken as classes to
// assign.
bool TTAX040Form::AcceptsClassDrop(const QTreeWidgetItem* target) const
{
    if (!target || target == TreeView->currentItem() || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    if (GetFormState() != FormStates::Browse) return false;
    const QString key = target->data(0, KeyRole).toString();
    return key != u"-1" && key != u"-2";
}

bool TTAX040Form::DropOnClass(QTreeWidgetItem* target)
{
    if (!AcceptsClassDrop(target)) return false;
    const QString question = QStringLiteral("是否将职责的“类别”设为“%1”？").arg(target->text(0));
    // The second button, cancel, is the default, so a hasty Enter after an accidental drop changes
    // nothing.
    if (messageBox(this, question, QStringLiteral("提示"), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK) return false;
    // The count and the duty are noted before the change because Refresh reads the list again. If
    // 8 duties of class A are listed and one moves to an unrelated class, 7 remain and there is
    // nothing to find; with all classes listed the count stays 8 and the duty is made current
    // again.
    const int rows = datasetResult.RecordCount();
    const QString duty = datasetResult.FieldByName(QStringLiteral("DutyNo")).AsString().trimmed();
    const QString refused = SetDutyClass(target->data(0, KeyRole).toString());
    Refresh();
    if (datasetResult.RecordCount() == rows) datasetResult.Locate(QStringLiteral("DutyNo"), Variant(duty));
    return refused.isEmpty();
}

void TTAX040Form::SelectClass(const QString& clsNo)
{
    m_cls = clsNo.isEmpty() ? QStringLiteral("-1") : clsNo;
    Query(GetQueryCondition().LiteralText());
}

// Returns an empty text on success, otherwise a short reason. The change runs through the form's
// own edit and post actions, so it takes the same path as an edit by hand.
QString TTAX040Form::SetDutyClass(const QString& clsNo)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty() || clsNo.isEmpty() || clsNo == u"-1") return QStringLiteral("(no duty)");
    const QString duty = datasetResult.FieldByName(QStringLiteral("DutyNo")).AsString().trimmed();
    // The action may run without the form entering edit, so the state is tested too before a field
    // is written.
    if (!Action(QStringLiteral("actEdit"))->Execute() || GetFormState() != FormStates::Edit) return QStringLiteral("(not in edit)");
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(QStringLiteral("DutyClsNo")).SetValue(Variant(clsNo));
    Action(QStringLiteral("actPost"))->Execute();
    // The form's state tells the outcome: back in Browse means the post went through. In any other
    // state the edit is cancelled, so that a failed drop does not leave the form in edit with the
    // new class entered.
    if (GetFormState() == FormStates::Browse) {
        datasetResult.Locate(QStringLiteral("DutyNo"), Variant(duty));
        return {};
    }
    Action(QStringLiteral("actCancel"))->Execute();
    return QStringLiteral("(not saved)");
}

void TTAX040Form::fillTree()
{
    FillKeyTree(TreeView, DataModule()->DBConn,
                QStringLiteral("SELECT DutyClsNo, DutyClsName, ParentDutyClsNo FROM TAX041 WHERE StopUseState = 1 ORDER BY NoPath, ListSn"),
                QStringLiteral("全部职责类别"));
}

void TTAX040Form::showScope()
{
    if (!FQDW) return;
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return FQDW->clear();
    FQDW->setPlainText(QStringLiteral("职责范围：\n") + datasetResult.FieldByName(QStringLiteral("DutyDescr")).AsString() +
                       QStringLiteral("\n\n工作规范：\n") + datasetResult.FieldByName(QStringLiteral("WorkCriterion")).AsString());
}

// A RunDialog callback, when set, takes the place of the modal showing. Some callers pass a form
// that lives on their stack and act on the result right after, so the callback must be finished
// with the dialog when it returns.
void TTAX040Form::runDialog(TForm& dialog)
{
    if (RunDialog) RunDialog(dialog);
    else dialog.ShowModal();
}

void TTAX040Form::OpenAssignment()
{
    TTAX040_KFrom assign(this);
    assign.setWindowFlags(Qt::Dialog);
    assign.setDataModule(DataModule());
    // The number has to be set before Initialize. A form opened without an object of its own falls
    // back to DutyObject.
    assign.ObjectNo = ObjectNo > 0 ? ObjectNo : DutyObject;
    assign.Initialize();
    runDialog(assign);
    // Holders may have changed in the dialog, and the list shows their names.
    Refresh();
}

// Finds the child by the instance name that OpenTasks gives it; the two texts must stay equal.
TTDF003Form* TTAX040Form::TaskForm() const { return qobject_cast<TTDF003Form*>(FindChildForm(QStringLiteral("TDF003Form_40"))); }

void TTAX040Form::OpenTasks()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    // The dialog and its task form are built at the first call and used again afterwards. What
    // depends on the current duty is therefore set below, outside this block, at each opening.
    if (!m_taskDialog) {
        m_taskDialog = new TTAX040_TaskForm(this);
        TvqDM* dm = DataModule();
        // A negative object number is turned into 0, as is a missing data module.
        const int taskObject = dm ? std::max(0, dm->GetObjectNoOfBillKind(QStringLiteral("TDF003"))) : 0;
        CreateChildForm(TTDF003Form::staticMetaObject, m_taskDialog->PanTask, QStringLiteral("TDF003Form_40"), false,
                        QStringLiteral("TDF003Form_40"), taskObject);
        m_taskDialog->BindTasks(*TaskForm());
    }
    TTDF003Form* tasks = TaskForm();
    tasks->setWindowTitle(QStringLiteral("职责任务"));
    // The tasks are saved as the duties' work: the rule answers to the duty object.
    if (tasks->GetRule()) tasks->GetRule()->ObjectNo = ObjectNo > 0 ? ObjectNo : DutyObject;
    tasks->RefreshForm = this;
    tasks->SetDuty(datasetResult.FieldByName(QStringLiteral("DutyNo")).AsString().trimmed(),
                   datasetResult.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed());
    m_taskDialog->FQDutyNm->setText(datasetResult.FieldByName(QStringLiteral("DutyName")).AsString().trimmed());
    runDialog(*m_taskDialog);
}

void TTAX040Form::OpenCards()
{
    if (!m_cards) m_cards = new TDutyCardsDialog(DataModule()->DBConn, DataModule()->LoginInfo.HandlerNo.trimmed(), this);
    // Handed over at each opening, as the dialog is kept and would otherwise show the ticks of the
    // previous time.
    m_cards->SetTickedDuties(TickedDuties());
    runDialog(*m_cards);
}

void TTAX040Form::OpenWorkFrequency()
{
    if (!m_work) {
        m_work = new TWorkFrequencyDialog(this);
        // The list draws on the data set that openEmployees opened in FormShow, so it shows the
        // employees as of that moment.
        m_work->listDuty->setDataSource(&DataSourceEmpNo);
        m_work->listDuty->setDataField(QStringLiteral("ComNo"));
        m_work->OnSchedule = [this] {
            // The work register in schedule mode: a new entry at once.
            const QMetaObject* register_ = GetBillClass(QStringLiteral("TDF006"));
            if (!register_) return;
            // The pointer deletes the form when the callback ends, although the form also has this
            // window as its parent. newInstance yields null if the class has no invokable
            // constructor taking a QWidget*, and the cast below then ends the callback.
            std::unique_ptr<QObject> made(register_->newInstance(Q_ARG(QWidget*, this)));
            auto* form = qobject_cast<TvqBaseCustomizeTableForm*>(made.get());
            if (!form) return;
            form->setWindowFlags(Qt::Dialog);
            form->setWindowTitle(QStringLiteral("日程安排"));
            form->setDataModule(DataModule());
            TvqDM* dm = DataModule();
            form->ObjectNo = dm ? std::max(0, dm->GetObjectNoOfBillKind(ScheduleKind)) : 0;
            form->Initialize();
            // The rule keeps an object number of its own, so the schedule's number is set there as
            // well as on the form.
            if (form->GetRule()) form->GetRule()->ObjectNo = form->ObjectNo;
            // Off screen with its entry dialog alone, in schedule mode: a new entry at once.
            form->UseInputDialogOnly();
            // Set before the form runs, so the mode is already known when it is shown.
            form->setProperty("ScheduleMode", true);
            runDialog(*form);
        };
    }
    // The kept dialog is put back to its initial state before each showing.
    m_work->Reset();
    runDialog(*m_work);
}

void TTAX040Form::OpenClasses()
{
    TTAX041Form classes(this);
    classes.setWindowFlags(Qt::Dialog);
    classes.setWindowTitle(QStringLiteral("职责类别设置"));
    classes.setDataModule(DataModule());
    classes.resize(700, 550);
    classes.Initialize();
    runDialog(classes);
    // Classes may have been added, renamed or moved, which affects both the tree and the list.
    fillTree();
    Refresh();
}

} // namespace orvia::modules::organisation

/*
 * Shows which reports one operator may view, or which operators may view one report, and removes a
 * viewer from a report. ShowRights asks for the operator or the report, keeps the answer in
 * m_operator or m_report and runs the dialog. ApplyView then fills the in-memory sets Reports or
 * Employees from the database, and runs again when the view is switched or a row removed. The
 * department tree filters the employees alone.
 */
#include "modules/reports/budget/rights/TTAF221_1_CheckPopeFrm.h"

#include "modules/reports/budget/rights/ReportRights.h"
#include "modules/reports/budget/rights/ViewerChoice.h"
#include "modules/reports/budget/viewers/ViewerRows.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/formula/ReportLookups.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QPushButton>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::budget {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// Rebuilds an in-memory set from nothing. The old fields and definitions must go first, because
// ApplyView calls this again on the same sets and would otherwise add the same names twice. A
// field with a null label stays in the set but is hidden, as the row's key is.
void makeRows(TClientDataSet& rows, std::initializer_list<std::pair<const char*, const char*>> fields)
{
    rows.Close();
    while (rows.FieldCount() > 0) rows.RemoveField(rows.Fields(rows.FieldCount() - 1));
    rows.FieldDefs().Clear();
    for (const auto& [name, label] : fields) rows.FieldDefs().Add(QString::fromLatin1(name), ftString, 500);
    rows.CreateDataSet();
    for (const auto& [name, label] : fields) {
        TField& f = rows.FieldByName(QString::fromLatin1(name));
        f.SetVisible(label != nullptr);
        if (label) f.SetDisplayLabel(QString::fromUtf8(label));
    }
}

// The grid belongs to the parent widget and its data source to the owner. The rows are held by
// reference, so they must live as long as both.
TDBGrid* gridOn(QWidget* parent, const char* name, TDataSet& rows, QObject* owner)
{
    auto* grid = new TDBGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetReadOnly(true);
    grid->SetRowSelect(true);
    auto* source = new TDataSource(owner);
    source->setDataSet(&rows);
    grid->SetDataSource(source);
    return grid;
}

// One pick of the multiple choice: the first chosen ID.
std::function<std::optional<QString>(const QString&)> single(ListChoice choice)
{
    // The choice is captured by value, so the returned function does not depend on the argument's
    // lifetime. An empty preset becomes an empty list, not a list with one empty ID, and an empty
    // answer counts as cancelled.
    return [choice](const QString& preset) -> std::optional<QString> {
        const std::optional<QStringList> chosen = choice(preset.isEmpty() ? QStringList{} : QStringList{preset});
        if (!chosen || chosen->isEmpty()) return std::nullopt;
        return chosen->first();
    };
}

} // namespace

TTAF221_1_CheckPopeFrm::TTAF221_1_CheckPopeFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAF221_1_CheckPopeFrm"));
    setWindowTitle(QStringLiteral("报表权限查看"));
    auto* layout = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    ViewStateBox = new QComboBox(ClientArea());
    ViewStateBox->setObjectName(QStringLiteral("ViewStateBox"));
    ViewStateBox->addItems({QStringLiteral("查看员工能操作的报表"), QStringLiteral("查看可操作报表的员工")});
    top->addWidget(ViewStateBox);
    View1Panel = new QLabel(ClientArea());
    View1Panel->setObjectName(QStringLiteral("View1Panel"));
    View2Panel = new QLabel(ClientArea());
    View2Panel->setObjectName(QStringLiteral("View2Panel"));
    top->addWidget(View1Panel);
    top->addWidget(View2Panel);
    top->addStretch(1);
    layout->addLayout(top);
    auto* body = new QSplitter(Qt::Horizontal, ClientArea());
    body->setObjectName(QStringLiteral("splitBody"));
    DeptTree = new QTreeWidget(body);
    DeptTree->setObjectName(QStringLiteral("DeptTreeView"));
    DeptTree->setHeaderHidden(true);
    GridReports = gridOn(body, "GridReports", Reports, this);
    GridEmployees = gridOn(body, "GridEmployees", Employees, this);
    layout->addWidget(body, 1);
    btnCancel()->setText(QStringLiteral("退出"));
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(ViewStateBox, &QComboBox::currentIndexChanged, this, [this] { ApplyView(); });
    // The item is null when the tree loses its current node, and the filter is then left alone.
    // The node marked -1 stands for no department and lifts the filter.
    connect(DeptTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) FilterByDepartment(item->data(0, Qt::UserRole).toString() == u"-1" ? QString() : item->text(0));
    });

    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    // The flag names the grid to work on: true removes the selected report from the operator,
    // false the selected employee from the report.
    AddActionButton(*m_actions, QStringLiteral("ActDeleteObj"), QStringLiteral("删除"), QStringLiteral("删除报表"), [this] { removeSelected(true); });
    AddActionButton(*m_actions, QStringLiteral("ActDeleteEmp"), QStringLiteral("删除"), QStringLiteral("删除员工"), [this] { removeSelected(false); });
    AddActionButton(*m_actions, QStringLiteral("ActHideNavi"), QStringLiteral("隐藏部门导航"), QStringLiteral("隐藏部门导航"), [this] {
        DeptTree->setVisible(false);
    });
    AddActionButton(*m_actions, QStringLiteral("ActShowNavi"), QStringLiteral("显示部门导航"), QStringLiteral("显示部门导航"), [this] {
        DeptTree->setVisible(true);
    });
    chooseOperator = single(ViewerChoice(this, QStringLiteral("选择操作者")));
    chooseReport = single(ReportListChoice(this, QStringLiteral("选择报表")));
}

TAction* TTAF221_1_CheckPopeFrm::Action(const QString& name) const { return m_actions->findAction(name); }
// The mode is the position in the combo box, so the order of its two entries matters: 0 is by
// operator, 1 by report.
int TTAF221_1_CheckPopeFrm::Mode() const { return ViewStateBox->currentIndex(); }

// Returns false when the first choice is cancelled, and true once the dialog has run, however it
// was closed. The number or login passed in is just the preset of the chooser; the answer replaces
// it.
bool TTAF221_1_CheckPopeFrm::ShowRights(int mode, const QString& reportNo, bool mayDelete, const QString& loginId)
{
    Initialize();
    m_operator = loginId.trimmed();
    m_report = reportNo.trimmed();
    Action(QStringLiteral("ActDeleteObj"))->setEnabled(mayDelete);
    Action(QStringLiteral("ActDeleteEmp"))->setEnabled(mayDelete);
    const auto& choose = mode == 0 ? chooseOperator : chooseReport;
    const std::optional<QString> chosen = choose ? choose(mode == 0 ? m_operator : m_report) : std::nullopt;
    if (!chosen) return false;
    (mode == 0 ? m_operator : m_report) = chosen->trimmed();
    // Filled once and kept for later calls on the same dialog.
    if (DeptTree->topLevelItemCount() == 0) FillDepartmentTree(DataModule()->DBConn, *DeptTree);
    {
        // Without the blocker a changed index would run ApplyView through the signal and again
        // below. The explicit call stays necessary, because an unchanged index sends no signal.
        const QSignalBlocker quiet(ViewStateBox);
        ViewStateBox->setCurrentIndex(mode == 0 ? 0 : 1);
    }
    ApplyView();
    DeptTree->setVisible(false);
    setModalResult(mrNone);
    if (runModal) runModal(*this);
    else ShowModal();
    return true;
}

// Builds both sets anew, including the one out of view, so no rows of the previous operator or
// report linger.
void TTAF221_1_CheckPopeFrm::ApplyView()
{
    TADOConnection& c = DataModule()->DBConn;
    const bool byOperator = Mode() == 0;
    View1Panel->setVisible(byOperator);
    View2Panel->setVisible(!byOperator);
    GridReports->setVisible(byOperator);
    GridEmployees->setVisible(!byOperator);
    makeRows(Reports, {{"ReportNo", nullptr}, {"ReportName", "报表名称"}});
    makeRows(Employees, {{"LoginID", nullptr}, {"EmpNm", "员工"}, {"DeptNm", nullptr}, {"DeptNmPath", nullptr}});
    // makeRows has replaced the field objects, so the grid columns must be made again from the new
    // ones.
    GridReports->Columns().RebuildFromFields(Reports);
    GridEmployees->Columns().RebuildFromFields(Employees);
    if (byOperator) {
        static_cast<QLabel*>(View1Panel)->setText(QStringLiteral("操作者：") + m_operator);
        // The reports whose list holds the operator's whole quoted ID.
        auto rows = bills::openRows(c, QStringLiteral("SELECT ReportNo, ReportName, ExamineManList FROM TAF220 ORDER BY ID"));
        for (rows->First(); !rows->Eof(); rows->Next())
            if (ViewersOfList(rows->Fields(2).AsString()).contains(m_operator))
                Reports.AppendRecord({Variant(rows->Fields(0).AsString().trimmed()), Variant(rows->Fields(1).AsString())});
        Reports.First();
        return;
    }
    static_cast<QLabel*>(View2Panel)->setText(QStringLiteral("报表：") + formula::GetReportName(c, m_report));
    struct Person {
        QString name, dept, path;
    };
    // Details by login ID. The outer joins keep logins that have no employee or department, and
    // when a login has several rows the first one read counts.
    QHash<QString, Person> people;
    auto staff = bills::openRows(c, QStringLiteral("SELECT CONVERT(varchar(20), Q.LoginID), E.EmpNm, D.DeptNm, D.NamePath FROM TAQ005 Q "
                                                   "LEFT OUTER JOIN TAF074 E ON E.EmpNo = Q.HandlerNo "
                                                   "LEFT OUTER JOIN TAF183 P ON P.EmpNo = E.EmpNo AND P.StopUseState = 1 "
                                                   "LEFT OUTER JOIN TAF066 D ON D.DeptNo = P.DeptNo"));
    for (staff->First(); !staff->Eof(); staff->Next())
        if (!people.contains(staff->Fields(0).AsString().trimmed()))
            people.insert(staff->Fields(0).AsString().trimmed(), {staff->Fields(1).AsString(), staff->Fields(2).AsString(), staff->Fields(3).AsString()});
    // A viewer without a staff row gets empty details but is still listed, so the entry can be
    // seen and removed.
    for (const QString& id : ViewersOfList(ReportViewerList(c, m_report))) {
        const Person p = people.value(id);
        Employees.AppendRecord({Variant(id), Variant(p.name), Variant(p.dept), Variant(p.path)});
    }
    Employees.First();
    // Puts the chosen department's filter back on the new rows, since the tree keeps its selection
    // when the view is rebuilt.
    if (QTreeWidgetItem* node = DeptTree->currentItem(); node && node->data(0, Qt::UserRole).toString() != u"-1") FilterByDepartment(node->text(0));
}

// Looks for the department as a whole step of the path, so units below it are included: "Sales"
// gives '%/Sales/%', which matches /Head/Sales/East/ but not /Head/Presales/. The old filter is
// switched off first, so an empty name shows everybody.
void TTAF221_1_CheckPopeFrm::FilterByDepartment(const QString& deptName)
{
    Employees.SetFiltered(false);
    if (deptName.isEmpty()) return;
    Employees.SetFilter(QStringLiteral("DeptNmPath like %1").arg(sql::quotedLiteral(QStringLiteral("%/") + deptName + QStringLiteral("/%"))));
    Employees.SetFiltered(true);
}

void TTAF221_1_CheckPopeFrm::removeSelected(bool byOperator)
{
    TDataSet& rows = byOperator ? static_cast<TDataSet&>(Reports) : Employees;
    // Refuses when the request does not belong to the view shown: with the employees on screen, a
    // call for the reports grid does nothing.
    if (!rows.Active() || rows.IsEmpty() || (Mode() == 0) != byOperator) return;
    if (messageBox(this, QStringLiteral("你确实想删除数据吗？"), captionHint(), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    // One half of the pair comes from the selected row and the other from the operator or report
    // the view was opened for.
    const QString report = byOperator ? rows.FieldByName(field("ReportNo")).AsString().trimmed() : m_report;
    const QString who = byOperator ? m_operator : rows.FieldByName(field("LoginID")).AsString().trimmed();
    ReportRights(DataModule()->DBConn).ChangeViewers({report}, {who}, ViewerChange::Remove);
    // Reads the rights again from the database, so the grid shows what is stored after the change.
    ApplyView();
}

} // namespace orvia::modules::budget

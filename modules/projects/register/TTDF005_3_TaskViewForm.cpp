/*
 * Shows a read-only grid of tasks whose query is rebuilt from the filter controls. The constructor
 * wires each filter to LoadTasks, which composes the SQL and its parameters and reopens Tasks; the
 * grid follows that dataset. SetMode decides whether the assignee or the project choice is
 * visible, and LoadTasks reads that visibility to pick its filter. The first FormShow loads the
 * rows and takes the assignee choices from them.
 */
#include "modules/projects/register/TTDF005_3_TaskViewForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TSqlCondition.h"
#include "modules/projects/common/ShownColumns.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::projects {

TTDF005_3_TaskViewForm::TTDF005_3_TaskViewForm(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TDF005_3_TaskViewForm"));
    setWindowTitle(QStringLiteral("按承担人查看任务"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    FilterLabel = new QLabel(QStringLiteral("承担人"), ClientArea());
    top->addWidget(FilterLabel);
    Assignee = new TvqLookUpComboBox2(ClientArea());
    Assignee->setObjectName(QStringLiteral("QTakeOnManNo"));
    Assignee->setDispatchCode(QStringLiteral("TAF074"));
    Assignee->setDisplayNullText(TvqLookUpComboBox2::AllText);
    top->addWidget(Assignee);
    Project = new TvqLookUpComboBox2(ClientArea());
    Project->setObjectName(QStringLiteral("QProjNo"));
    Project->setDispatchCode(QStringLiteral("TDF005"));
    Project->setFilter(QStringLiteral("ProjTypeNo='C'"));
    Project->setFiltered(true);
    // Starts hidden to match the assignee title and label set above; SetMode swaps the two
    // choices.
    Project->setVisible(false);
    top->addWidget(Project);
    State = new QComboBox(ClientArea());
    State->setObjectName(QStringLiteral("QState"));
    State->addItems({QStringLiteral("全部"), QStringLiteral("未计划"), QStringLiteral("进行中")});
    top->addWidget(State);
    Unassigned = new QCheckBox(QStringLiteral("含未安排任务"), ClientArea());
    Unassigned->setObjectName(QStringLiteral("QUnassigned"));
    top->addWidget(Unassigned);
    top->addStretch();
    column->addLayout(top);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("GridTasks"));
    m_grid->SetReadOnly(true);
    m_grid->SetFrozenCols(1);
    m_grid->SetDataSet(&Tasks);
    column->addWidget(m_grid);
    Tasks.SetConnection(&connection);
    // Runs after each open, so the labels and the choice of columns are applied again whenever
    // LoadTasks reopens the dataset.
    Tasks.AfterOpen.add([this](TDataSet& rows) {
        SetDisplayLabels(rows, QStringLiteral("VDF003"));
        ShowOnlyColumns(rows, {{"TakeOnManNm", "承担人"}, {"TaskExp", "任务名称"}, {"PlanStartDt", "计划开始日期"}, {"PlanEndDt", "计划结束日期"},
                               {"ProjName", "项目名称"}});
    });
    for (TvqLookUpComboBox2* choice : {Assignee, Project}) connect(choice, &TvqLookUpComboBox2::VQOnChange, this, [this] { LoadTasks(); });
    // Connected after addItems, because filling an empty combo box moves its index from -1 to 0
    // and would otherwise run a query during construction.
    connect(State, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) { LoadTasks(); });
    connect(Unassigned, &QCheckBox::toggled, this, [this](bool) { LoadTasks(); });
    btnCancel()->setText(QStringLiteral("关闭"));
    SetModalSize(QPoint(760, 480));
}

// Tasks is a member and is destroyed before the base class deletes the child widgets, so the grid
// must let go of it first.
TTDF005_3_TaskViewForm::~TTDF005_3_TaskViewForm() { m_grid->SetDataSet(nullptr); }

// Only switches the texts and the visible choice; it does not query. Called before the first show,
// the mode is picked up by FormShow's load; called later, it needs a LoadTasks after it.
void TTDF005_3_TaskViewForm::SetMode(int mode)
{
    const bool byProject = mode == ByProject;
    setWindowTitle(byProject ? QStringLiteral("按项目查看任务") : QStringLiteral("按承担人查看任务"));
    FilterLabel->setText(byProject ? QStringLiteral("项目") : QStringLiteral("承担人"));
    Assignee->setVisible(!byProject);
    Project->setVisible(byProject);
}

void TTDF005_3_TaskViewForm::LoadTasks()
{
    TSqlCondition c;
    c.sql(QStringLiteral("SELECT V.*, F.NoPath AS ProjNoPath FROM VDF003 V INNER JOIN TDF005 F ON F.ProjNo = V.ProjNo "
                         "WHERE V.ProjNo LIKE 'XD%'"));
    // The plan start date alone decides the state: index 1 keeps tasks without one, index 2 those
    // with one, and index 0 adds no term.
    if (State->currentIndex() == 1) c.sql(QStringLiteral(" AND V.PlanStartDt IS NULL"));
    if (State->currentIndex() == 2) c.sql(QStringLiteral(" AND V.PlanStartDt IS NOT NULL"));
    // isVisible() is false for both choices until the dialog itself is on screen, so a load before
    // that falls to the assignee term and leaves the project out.
    if (Assignee->isVisible() || !Project->isVisible()) purchasing::AddChoiceTerm(c, QStringLiteral("V.TakeOnManNo"), Assignee);
    // A project stands for itself and every project below it.
    if (const QString project = Project->isVisible() ? Project->Value().trimmed() : QString(); !project.isEmpty()) {
        auto path = bills::openRows(m_connection, QStringLiteral("SELECT NoPath FROM TDF005 WHERE ProjNo = :No"), {{QStringLiteral("No"), Variant(project)}});
        const QString noPath = path->IsEmpty() ? QString() : path->FieldByName(QStringLiteral("NoPath")).AsString().trimmed();
        // With no row or no stored path there is nothing to search the tree by, so the project's
        // own number is matched and its sub-projects are left out.
        if (noPath.isEmpty()) c.sql(QStringLiteral(" AND F.ProjNo = ")).value(Variant(project));
        else purchasing::AddContainsTerm(c, QStringLiteral("F.NoPath"), noPath);
    }
    // COALESCE makes a NULL assignee equal to an empty one, so both kinds are dropped unless the
    // box is ticked.
    if (!Unassigned->isChecked()) c.sql(QStringLiteral(" AND COALESCE(V.TakeOnManNo, '') <> ''"));
    c.sql(QStringLiteral(" ORDER BY V.TakeOnManNm, V.TaskNo"));
    Tasks.Close();
    Tasks.SetCommandText(c.Text());
    // The values are bound by name, so they are set after the command text that names them.
    for (const auto& [name, value] : c.Params()) Tasks.Parameters().ParamByName(name).SetValue(value);
    Tasks.Open();
}

void TTDF005_3_TaskViewForm::FormShow()
{
    TvqDialog::FormShow();
    // Later shows keep the rows and the assignee list of the first one.
    if (m_shown) return;
    m_shown = true;
    LoadTasks();
    // The assignee list holds those the tasks have.
    QStringList takers;
    // Each number is taken once: tasks of M1, M2, M1 give "M1,M2". With no takers the list stays
    // unlimited.
    for (Tasks.First(); !Tasks.Eof(); Tasks.Next())
        if (const QString no = Tasks.FieldByName(QStringLiteral("TakeOnManNo")).AsString().trimmed(); !no.isEmpty() && !takers.contains(no)) takers << no;
    if (!takers.isEmpty()) Assignee->setLimitIDs(takers.join(u','));
    // The walk above left the cursor at the end; this puts the grid back on its first row.
    Tasks.First();
}

} // namespace orvia::modules::projects

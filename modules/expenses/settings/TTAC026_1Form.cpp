/*
 * Lists employees by department and shows the expense subjects of the current one in a second
 * grid. Choosing a department in the tree reloads the list under GetQueryCondition, and
 * LoadCurrentBill then fills the second grid from the list's current row. ModifyOperant hands the
 * ticked employees to the relation dialog and reloads that grid when the dialog ends with OK. The
 * second dataset belongs to this form rather than to the descriptor, so the form opens and labels
 * it itself.
 */
#include "modules/expenses/settings/TTAC026_1Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/NavigationPanel.h"
#include "modules/expenses/settings/TRelevancyForm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QVBoxLayout>

namespace orvia::modules::expenses::settings {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TBillFormDescriptor TTAC026_1Form::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = field("EmpNo");
    d.BillNoField = field("EmpNo");
    // Table, key and bill number all rest on EmpNo, so a "bill" of this form is one employee.
    d.Master = {QStringLiteral("TAC026"), QStringLiteral("SELECT * FROM TAC026"), field("EmpNo"), field("EmpNo")};
    // The employees who log in, the super user left out.
    d.Result = {QStringLiteral("VAF074"),
                QStringLiteral("SELECT E.EmpNo, E.EmpNm, E.EmpCode, E.GH, E.DeptNo, E.DeptNm, E.StopUseState FROM VAF074 E INNER JOIN TAQ005 Q "
                               "ON Q.HandlerNo = E.EmpNo WHERE Q.LoginID <> 1"),
                {}, field("EmpNo")};
    return d;
}

TTAC026_1Form::TTAC026_1Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC026_1Form"));
    setWindowTitle(QStringLiteral("可报科目设置"));
    DataSetTAC026.SetName(QStringLiteral("DataSetTAC026"));
    // The subjects grid goes below the list only if the panel has a box layout. Without one no
    // grid is made, yet LoadCurrentBill still opens the dataset.
    if (auto* column = qobject_cast<QBoxLayout*>(ListPanel()->layout())) {
        column->addWidget(new QLabel(QStringLiteral("可报科目"), ListPanel()));
        auto* source = new TDataSource(this);
        source->setDataSet(&DataSetTAC026);
        auto* grid = new TDBGrid(ListPanel());
        grid->setObjectName(QStringLiteral("GridTAC026"));
        grid->SetDataSource(source);
        grid->SetReadOnly(true);
        column->addWidget(grid);
    }
    TAction* set = ActionList()->addAction(QStringLiteral("actModifyOperant"), QStringLiteral("设置"), 203);
    set->OnExecute = [this](TAction*) { ModifyOperant(); };
    if (QVBoxLayout* column = AddLeftPanel(*this, ClientArea())) {
        // The first SELECT makes the root node '-1'. A department whose UP is null or empty gets
        // '-1' as its parent: NULLIF turns '' into NULL and COALESCE turns that into '-1'. The
        // same '/-1' is put before each NoPath, so that the paths agree with the root's.
        m_depts = AddNavigationTree(*column, "DeptTreeView", "部门导航",
                                    QStringLiteral("SELECT '-1' AS ID, NULL AS PID, '全部部门' AS Name, '/-1/' AS NoPath, 0 AS ListSn UNION "
                                                   "SELECT DeptNo AS ID, COALESCE(NULLIF(UP, ''), '-1') AS PID, DeptNm AS Name, '/-1' + NoPath AS NoPath, "
                                                   "ListSn FROM TAF066 WHERE StopUseState = 1 ORDER BY NoPath, ListSn"));
        // The list follows the tree only in the three browsing states; in any other state a new
        // choice does not reload it.
        connect(m_depts->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
            if (FormState == FormStates::Browse || FormState == FormStates::BrowseOnly || FormState == FormStates::NoBill) ReadListUnderCondition();
        });
    }
}

TSqlCondition TTAC026_1Form::GetQueryCondition() const
{
    TSqlCondition c = TvqBaseCustomizeTableForm::GetQueryCondition();
    // The department term starts with AND, so an empty base condition is first replaced by one
    // that is always true.
    if (c.LiteralText().trimmed().isEmpty()) c.sql(QStringLiteral("1=1"));
    if (const QString dept = ChosenNode(m_depts); !dept.isEmpty()) c.sql(QStringLiteral(" AND DeptNo = ")).value(Variant(dept));
    return c;
}

void TTAC026_1Form::FormShow()
{
    // The tree is filled before the base class shows the form and before the first query, as the
    // list's condition reads the chosen node.
    if (DataModule()) FillTreeOnce(m_depts, DataModule()->DBConn);
    TvqBaseCustomizeTableForm::FormShow();
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTAC026_1Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    // The subjects grid takes its labels from VAC026; the datasets of the base form take theirs
    // from VAF074.
    SetDisplayLabels(dataSet, &dataSet == &DataSetTAC026 ? QStringLiteral("VAC026") : QStringLiteral("VAF074"));
}

void TTAC026_1Form::LoadCurrentBill()
{
    TvqBaseCustomizeTableForm::LoadCurrentBill();
    if (!DataModule()) return;
    // With no current employee the number stays empty and the query below still runs, so the
    // subjects of the employee shown before do not linger in the grid.
    const QString emp = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("EmpNo")).AsString().trimmed() : QString();
    DataSetTAC026.Close();
    DataSetTAC026.SetConnection(&DataModule()->DBConn);
    DataSetTAC026.SetCommandText(
        QStringLiteral("SELECT ChargeSubjectCode, ChargeSubjectName, ChargeSubjectNo, EmpNo FROM VAC026 WHERE EmpNo = :Emp ORDER BY NoPath, ListSn"));
    DataSetTAC026.Parameters().ParamByName(QStringLiteral("Emp")).SetValue(Variant(emp));
    DataSetTAC026.Open();
    // Called by hand so that this form's own dataset gets its labels each time it is reopened.
    DataSetOpened(DataSetTAC026);
}

void TTAC026_1Form::ModifyOperant()
{
    if (!DataModule()) return;
    if (!datasetResult.Active() || datasetResult.IsEmpty()) {
        MessageBox(this, QStringLiteral("没有员工，不能设置员工可报科目！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    QStringList employees;
    if (RowSelect()) RowSelect()->GetSelectedList(employees);
    // Without ticks the current row stands in, so the dialog is given at least one entry.
    if (employees.isEmpty()) employees << datasetResult.FieldByName(field("EmpNo")).AsString().trimmed();
    TTAC001_1RelateExForm dialog(DataModule()->DBConn, ObjectNo, this);
    // The numbers go in as one comma-joined text, for example E01,E02, and before LoadRelation, so
    // that the dialog knows its employees when it loads.
    dialog.SetEmployees(employees.join(u','));
    dialog.LoadRelation();
    // A runRelateDialog that is set takes the place of the modal dialog and answers with the same
    // result code. Any result but mrOk leaves the subjects grid as it was.
    if ((runRelateDialog ? runRelateDialog(dialog) : dialog.ShowModal()) == mrOk) LoadCurrentBill();
}

} // namespace orvia::modules::expenses::settings

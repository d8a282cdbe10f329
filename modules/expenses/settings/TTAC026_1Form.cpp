#include "modules/expenses/settings/TTAC026_1Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/expenses/settings/TRelevancyForm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QBoxLayout>
#include <QLabel>

namespace orvia::modules::expenses::settings {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TBillFormDescriptor TTAC026_1Form::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = field("EmpNo");
    d.BillNoField = field("EmpNo");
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
}

void TTAC026_1Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTAC026_1Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &DataSetTAC026 ? QStringLiteral("VAC026") : QStringLiteral("VAF074"));
}

void TTAC026_1Form::LoadCurrentBill()
{
    TvqBaseCustomizeTableForm::LoadCurrentBill();
    if (!DataModule()) return;
    const QString emp = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("EmpNo")).AsString().trimmed() : QString();
    DataSetTAC026.Close();
    DataSetTAC026.SetConnection(&DataModule()->DBConn);
    DataSetTAC026.SetCommandText(
        QStringLiteral("SELECT ChargeSubjectCode, ChargeSubjectName, ChargeSubjectNo, EmpNo FROM VAC026 WHERE EmpNo = :Emp ORDER BY NoPath, ListSn"));
    DataSetTAC026.Parameters().ParamByName(QStringLiteral("Emp")).SetValue(Variant(emp));
    DataSetTAC026.Open();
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
    if (employees.isEmpty()) employees << datasetResult.FieldByName(field("EmpNo")).AsString().trimmed();
    TTAC001_1RelateExForm dialog(DataModule()->DBConn, ObjectNo, this);
    dialog.SetEmployees(employees.join(u','));
    dialog.LoadRelation();
    if ((runRelateDialog ? runRelateDialog(dialog) : dialog.ShowModal()) == mrOk) LoadCurrentBill();
}

} // namespace orvia::modules::expenses::settings

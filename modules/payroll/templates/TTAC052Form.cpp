/*
 * Keeps the income templates: Describe() names the tables, views and fields the base form works
 * with, and the rule attached there checks each save. The list's ExistStopMan flag drives the
 * rest: the check box filters the list by it, and RefreshActionStates() offers the delete action
 * by it. DeleteStoppedEmployees() then works on the detail rows, not on the list.
 */
#include "modules/payroll/templates/TTAC052Form.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QCheckBox>

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QSet>

namespace orvia::modules::payroll {

namespace {

// One code in several roles: master table, sequence key, label key of the master, and @Kind of the
// delete check.
const QString Kind = QStringLiteral("TAC052");

QString field(const char* name) { return QString::fromLatin1(name); }

class TTAC052Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return field("IncomeBillKindNo"); }

protected:
    // A delete takes its own short path, as the name and row checks matter only for a template
    // that stays. Otherwise a failed check throws, so the base step at the end is reached only by
    // a record that passed them all.
    void BeforeSave() override
    {
        TDataSet& master = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        const QString number = master.FieldByName(field("IncomeBillKindNo")).AsString().trimmed();
        if (SaveMode == SaveModes::Delete) {
            // In the batch, before the rows go: a template in use stays.
            bills::callProcedure(*Connection(), QStringLiteral("CheckPayrollRecord;1"),
                                 {{QStringLiteral("@Kind"), Variant(Kind)}, {QStringLiteral("@Key"), Variant(number)},
                                  {QStringLiteral("@Mode"), Variant(QStringLiteral("DELETE"))}});
            TDescribedRule::BeforeSave();
            return;
        }
        // The template's own number is left out of the search, so saving 003 again under its old
        // name does not collide with itself; another number with that name does.
        if (!bills::openRows(*Connection(), QStringLiteral("SELECT TOP 1 ID FROM TAC052 WHERE IncomeBillKindName = :Name AND IncomeBillKindNo <> :No"),
                             {{QStringLiteral("Name"), Variant(master.FieldByName(field("IncomeBillKindName")).AsString().trimmed())},
                              {QStringLiteral("No"), Variant(number)}})
                 ->IsEmpty())
            throw EDatabaseError(QStringLiteral("登记单种类名称不能重复！"));
        checks::CheckRequiredFields(master, QStringLiteral("IncomeBillKindName,IncomeKindNo,OperationEmpNo,OperationDeptNo"));
        // The walk uses a clone, so First() and Next() are called on it and not on the detail
        // dataset the form shows.
        TDataSet rows;
        rows.Clone(*GetDatasetInfo(DatasetKind::Detail)->DataSet);
        if (rows.IsEmpty()) throw EDatabaseError(QStringLiteral("明细记录不能为空。"));
        QSet<QString> employees;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            checks::CheckRequiredFields(rows, QStringLiteral("EmpNo,GrantComNo"));
            // An amount of 0 is accepted, -0.01 is not.
            if (rows.FieldByName(field("IncomeSum")).AsCurrency() < Currency()) throw EDatabaseError(QStringLiteral("收入金额不能小于0"));
            // Numbers are compared trimmed and in upper case: "a01 " and "A01" count as the same
            // employee.
            const QString employee = rows.FieldByName(field("EmpNo")).AsString().trimmed().toUpper();
            if (employees.contains(employee)) throw EDatabaseError(QStringLiteral("不能存在重复的员工！"));
            employees.insert(employee);
        }
        // A change is dated when it is saved.
        if (SaveMode == SaveModes::Modify) {
            // A master already being edited is left in that state for the code that began it; only
            // one found browsing is edited and posted here.
            const bool browsing = master.State() == dsBrowse;
            if (browsing) master.Edit();
            master.FieldByName(field("RecDt")).SetValue(Variant(GetServerDateTime(Connection())));
            if (browsing) master.Post();
        }
        TDescribedRule::BeforeSave();
    }
};

} // namespace

// Static because the constructor passes the result to the base class before the form's own members
// exist. The detail is read from the view VAC053 but names TAC053 as its table; GH is a grid
// column yet absent from the detail's field list.
TBillFormDescriptor TTAC052Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = QString();
    d.SequenceKey = Kind;
    d.KeyField = field("ID");
    d.BillNoField = field("IncomeBillKindNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TAC052"),
                QStringLiteral("IncomeBillKindNo,IncomeBillKindName,IncomeKindNo,OperationEmpNo,RecManNo,RecDt,Memo,StopUseState,OperationDeptNo"),
                field("ID")};
    d.Detail = {field("TAC053"), QStringLiteral("SELECT * FROM VAC053"), QStringLiteral("IncomeBillKindNo,EmpNo,IncomeSum,RowMark,RowNo,GrantComNo"),
                field("RowNo")};
    d.Result = {field("VAC052"), QStringLiteral("SELECT * FROM VAC052"), {}, field("IncomeBillKindNo")};
    d.Lookups = {{field("IncomeKindNo"), field("TAC051_1")}, {field("OperationDeptNo"), field("TAF066")},
                 {field("OperationEmpNo"), field("TAF074")},  {field("EmpNo"), field("TAF074")},
                 {field("GrantComNo"), field("TAF022")}};
    d.MasterEdits = {{field("IncomeBillKindNo"), QStringLiteral("模板编号"), true}, {field("IncomeBillKindName"), QStringLiteral("模板名称")},
                     {field("IncomeKindNo"), QStringLiteral("收入种类")},           {field("OperationEmpNo"), QStringLiteral("业务员")},
                     {field("OperationDeptNo"), QStringLiteral("业务部门")},        {field("RecDt"), QStringLiteral("制单日期"), true},
                     {field("Memo"), QStringLiteral("备注")}};
    d.DetailColumns = {{field("RowNo"), 50, TCellEditorKind::Auto, true}, {field("EmpNo"), 100}, {field("GH"), 80, TCellEditorKind::Auto, true},
                       {field("IncomeSum"), 90, TCellEditorKind::Auto, false, true}, {field("GrantComNo"), 120}};
    d.MoneyFields = {field("IncomeSum"), field("IncomeTotal")};
    d.Rule = RuleOf<TTAC052Rule>();
    return d;
}

TTAC052Form::TTAC052Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC052Form"));
    setWindowTitle(QStringLiteral("收入模板设置"));
    ActDelStopMan = ActionList()->addAction(QStringLiteral("ActDelStopMan"), QStringLiteral("删除停用员工"));
    ActDelStopMan->OnExecute = [this](TAction*) { DeleteStoppedEmployees(); };
    QWidget* list = ResultGrid() ? ResultGrid()->parentWidget() : nullptr;
    chkShowStop = new QCheckBox(QStringLiteral("只显示含停用员工模板"), list ? list : this);
    chkShowStop->setObjectName(QStringLiteral("chkShowStop"));
    if (auto* column = list ? qobject_cast<QBoxLayout*>(list->layout()) : nullptr) column->insertWidget(0, chkShowStop);
    // The handler only narrows: a row refused before it stays refused, and with the box unchecked
    // nothing changes. It reads chkShowStop, so the box is created first.
    datasetResult.OnFilterRecord.add([this](TDataSet& row, bool& accept) {
        if (accept && chkShowStop->isChecked()) accept = row.FieldByName(field("ExistStopMan")).AsString().trimmed() == u"1";
    });
    connect(chkShowStop, &QCheckBox::toggled, this, [this] { RefreshFilterState(); });
}

void TTAC052Form::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    // The flag comes from the current list row, so an open and non-empty list is tested before the
    // field is read.
    const bool stopped = GetFormState() == FormStates::Edit && datasetResult.Active() && !datasetResult.IsEmpty() &&
                         datasetResult.FieldByName(field("ExistStopMan")).AsString().trimmed() == u"1";
    ActDelStopMan->setVisible(stopped);
    ActDelStopMan->setEnabled(stopped);
}

void TTAC052Form::DeleteStoppedEmployees()
{
    if (GetFormState() != FormStates::Edit || !datasetDetail.Active()) return;
    datasetDetail.First();
    while (!datasetDetail.Eof()) {
        // A null state counts as in use; only an explicit false marks a stopped employee.
        const TField& inUse = datasetDetail.FieldByName(field("StopUseState"));
        // Delete() leaves the cursor on the following row, so no Next() comes after it. With A and
        // B stopped and C in use, A goes, then B, and C is stepped over; an extra Next() would
        // miss B.
        if (!inUse.IsNull() && !inUse.AsBoolean()) datasetDetail.Delete();
        else datasetDetail.Next();
    }
    datasetDetail.First();
    // The deletes do not change ExistStopMan in the list row, so the action is switched off
    // directly.
    ActDelStopMan->setEnabled(false);
}

void TTAC052Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TvqDM* dm = DataModule();
    const auto set = [this](const char* name, const Variant& value) { datasetMaster.FieldByName(field(name)).SetValue(value); };
    set("StopUseState", Variant(true));
    set("RecDt", Variant(GetServerDateTime(&dm->DBConn)));
    // Without a handler number in the login, RecManNo stays as the base left it.
    if (const QString me = dm->LoginInfo.HandlerNo.trimmed(); !me.isEmpty()) set("RecManNo", me);
}

void TTAC052Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? field("VAC052") : &dataSet == &datasetDetail ? field("VAC053") : Kind);
}

} // namespace orvia::modules::payroll

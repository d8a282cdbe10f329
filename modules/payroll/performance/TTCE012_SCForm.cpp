#include "modules/payroll/performance/TTCE012_SCForm.h"

#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/payroll/performance/AssessmentPay.h"
#include "modules/payroll/performance/TTCE012Rule.h"
#include "modules/payroll/registration/TTCE001Form.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::payroll {

namespace {

const QString Kind = QStringLiteral("TCE012");

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TBillFormDescriptor TTCE012_SCForm::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.Master = {Kind, QStringLiteral("SELECT * FROM TCE012"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,OperationDeptNo,OperationEmpNo,RegType,RecManNo,RecDt,BlProcStateNo,BlActStateNo,Memo"),
                field("BlNo")};
    // The pay and the income bill of a row are written by the income bill's save only.
    d.Detail = {field("TCE013"), QStringLiteral("SELECT * FROM VCE013_1"), QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,EmpNo,AssessTypeNo,Num"),
                field("RowNo")};
    d.Result = {field("VCE012_1"), QStringLiteral("SELECT * FROM VCE012_1"), {}, QStringLiteral("BlNo DESC")};
    d.Lookups = {{field("OperationDeptNo"), field("TAF066")}, {field("OperationEmpNo"), field("TAF074")},
                 {field("EmpNo"), field("TAF074")},           {field("AssessTypeNo"), field("TCE015_E")}};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("单据编号"), true},    {field("OperationDt"), QStringLiteral("考核日期")},
                     {field("OperationDeptNo"), QStringLiteral("业务部门")}, {field("OperationEmpNo"), QStringLiteral("业务员")},
                     {field("RegType"), QStringLiteral("按考核类型录入")},  {field("Memo"), QStringLiteral("备注")}};
    d.DetailColumns = {{field("EmpNo"), 90},
                       {field("AssessTypeNo"), 120},
                       {field("Num"), 90, TCellEditorKind::Number, false, true},
                       {field("MeasUnitName"), 70, TCellEditorKind::Auto, true},
                       {field("Sum"), 90, TCellEditorKind::Auto, true, true},
                       {field("RelevancyEmpIncomeBN"), 110, TCellEditorKind::Auto, true}};
    d.MoneyFields = {field("Sum")};
    d.Rule = RuleOf<TTCE012Rule>();
    return d;
}

TTCE012_SCForm::TTCE012_SCForm(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCE012_SCForm"));
    setWindowTitle(QStringLiteral("绩效考核登记单"));
    ActIncomeReg = ActionList()->addAction(QStringLiteral("actinput"), QStringLiteral("生成收入单"));
    ActIncomeReg->OnExecute = [this](TAction*) { GenerateIncome(); };
}

void TTCE012_SCForm::GenerateIncome()
{
    IncomeForms.clear();
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString bill = datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    std::vector<AssessmentIncome> incomes;
    try {
        incomes = AssessmentPay(DataModule()->DBConn).incomeOf({bill});
    } catch (const std::exception& e) {
        ShowMessage(QString::fromUtf8(e.what()));
        return;
    }
    for (const AssessmentIncome& income : incomes) {
        bool paid = false;
        for (const EmployeePay& e : income.employees) paid = paid || e.pay != Currency();
        if (!paid) {
            ShowMessage(QStringLiteral("考核类型“%1”的考核值算出的收入都为0，不能生成收入登记单。").arg(income.assessTypeName));
            continue;
        }
        TTCE001Form* form = TTCE001Form::OpenForAssessment(*this, DataModule(), income);
        IncomeForms << form;
    }
}

void TTCE012_SCForm::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TvqDM* dm = DataModule();
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    const DateTime now = GetServerDateTime(&dm->DBConn);
    const auto set = [this](const char* name, const Variant& value) { datasetMaster.FieldByName(field(name)).SetValue(value); };
    set("BlKindNo", Kind);
    set("BlProcStateNo", QStringLiteral("STA"));
    set("BlActStateNo", QStringLiteral("Active"));
    set("RegType", Variant(false));
    set("RecDt", Variant(DateTime::fromQDate(now.date())));
    if (datasetMaster.FieldByName(field("OperationDt")).IsNull()) set("OperationDt", Variant(DateTime::fromQDate(now.date())));
    if (!me.isEmpty()) {
        set("RecManNo", me);
        if (datasetMaster.FieldByName(field("OperationEmpNo")).IsNull()) set("OperationEmpNo", me);
    }
}

void TTCE012_SCForm::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    const bool entering = GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit;
    if (ActIncomeReg) ActIncomeReg->setEnabled(!entering && datasetResult.Active() && !datasetResult.IsEmpty());
}

void TTCE012_SCForm::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? field("VCE012_1") : &dataSet == &datasetDetail ? field("VCE013_1") : Kind);
}

} // namespace orvia::modules::payroll

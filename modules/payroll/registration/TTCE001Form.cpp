#include "modules/payroll/registration/TTCE001Form.h"

#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/payroll/registration/TTCE001Rule.h"
#include "platform/db/Field.h"

namespace orvia::modules::payroll {

namespace {

const QString Kind = QStringLiteral("TCE001");

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TBillFormDescriptor TTCE001Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.Master = {Kind, QStringLiteral("SELECT * FROM TCE001"),
                QStringLiteral("BlKindNo,BlNo,IncomeBillKindNo,IncomeKindNo,OperationDeptNo,OperationDt,OperationEmpNo,Memo,RecDt,RecManNo,"
                               "BlProcStateNo,BlActStateNo,IncomeName,ChargeApportType,MinusMark"),
                field("BlNo")};
    d.Detail = {field("TCE002"), QStringLiteral("SELECT * FROM VCE002_3 WHERE ISNULL(SplitMark,'')<>'F'"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,IncomeManNo,IncomeSum,Memo,GrantComNo,DecreaseMark,IncomeID,IncomeDeptNo,GrantDt,GrantState"),
                field("RowNo")};
    d.Result = {field("VCE001"), QStringLiteral("SELECT * FROM VCE001"), {}, QStringLiteral("BlNo DESC")};
    d.Lookups = {{field("IncomeKindNo"), field("TAC051_1")}, {field("OperationDeptNo"), field("TAF066")},
                 {field("OperationEmpNo"), field("TAF074")},  {field("IncomeManNo"), field("TAF074")},
                 {field("IncomeDeptNo"), field("TAF066")},    {field("GrantComNo"), field("TAF022")}};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("单据编号"), true}, {field("IncomeName"), QStringLiteral("收入名称")},
                     {field("IncomeKindNo"), QStringLiteral("收入种类")}, {field("OperationDt"), QStringLiteral("业务日期")},
                     {field("OperationDeptNo"), QStringLiteral("业务部门")}, {field("OperationEmpNo"), QStringLiteral("业务员")},
                     {field("Memo"), QStringLiteral("备注")}};
    d.DetailColumns = {{field("IncomeManNo"), 90},  {field("IncomeDeptNo"), 90}, {field("IncomeSum"), 90, TCellEditorKind::Auto, false, true},
                       {field("GrantComNo"), 90},   {field("GrantDt"), 80},      {field("IncomeID"), 80, TCellEditorKind::Auto, true},
                       {field("GrantStateName"), 60, TCellEditorKind::Auto, true}, {field("Memo"), 150}};
    d.MoneyFields = {field("IncomeSum"), field("TotalIncomeSum"), field("IncomeTaxSum")};
    d.Rule = RuleOf<TTCE001Rule>();
    return d;
}

TTCE001Form::TTCE001Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCE001Form"));
    setWindowTitle(QStringLiteral("收入登记单"));
}

void TTCE001Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TvqDM* dm = DataModule();
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    const DateTime now = GetServerDateTime(&dm->DBConn);
    const auto set = [this](const char* name, const Variant& value) { datasetMaster.FieldByName(field(name)).SetValue(value); };
    set("BlKindNo", Kind);
    set("BlProcStateNo", QStringLiteral("STA"));
    set("BlActStateNo", QStringLiteral("Active"));
    set("MinusMark", Variant(false));
    set("RecDt", Variant(DateTime::fromQDate(now.date())));
    if (datasetMaster.FieldByName(field("OperationDt")).IsNull()) set("OperationDt", Variant(DateTime::fromQDate(now.date())));
    if (!me.isEmpty()) {
        set("RecManNo", me);
        if (datasetMaster.FieldByName(field("OperationEmpNo")).IsNull()) set("OperationEmpNo", me);
    }
}

void TTCE001Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? field("VCE001") : &dataSet == &datasetDetail ? field("VCE002_3") : Kind);
}

} // namespace orvia::modules::payroll

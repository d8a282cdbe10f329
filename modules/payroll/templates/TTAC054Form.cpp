/*
 * Describes the grant bill kinds to the base form and checks them on save. Describe() supplies the
 * datasets, lookups and editors together with TTAC054Rule; InitNewRecord() dates a new kind and
 * names its recorder, and DataSetOpened() labels the columns. A save passes through the rule's
 * BeforeSave(), where a throw keeps it from reaching the base step.
 */
#include "modules/payroll/templates/TTAC054Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::payroll {

namespace {

const QString Kind = QStringLiteral("TAC054");

QString field(const char* name) { return QString::fromLatin1(name); }

class TTAC054Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return field("GrantBillKindNo"); }

protected:
    // A delete skips the checks and goes straight to the base rule.
    void BeforeSave() override
    {
        if (SaveMode != SaveModes::Delete) {
            TDataSet& master = *GetDatasetInfo(DatasetKind::Master)->DataSet;
            // Required fields come first, so the search below has a name to look for.
            checks::CheckRequiredFields(master, QStringLiteral("GrantBillKindName,PaymentKindNo,OperationEmpNo"));
            // Leaving out the kind's own number lets it be saved again under its present name.
            if (!bills::openRows(*Connection(), QStringLiteral("SELECT TOP 1 ID FROM TAC054 WHERE GrantBillKindName = :Name AND GrantBillKindNo <> :No"),
                                 {{QStringLiteral("Name"), Variant(master.FieldByName(field("GrantBillKindName")).AsString().trimmed())},
                                  {QStringLiteral("No"), Variant(master.FieldByName(field("GrantBillKindNo")).AsString().trimmed())}})
                     ->IsEmpty())
                throw EDatabaseError(QStringLiteral("发放单种类名称不能重复"));
            TDataSet rows;
            rows.Clone(*GetDatasetInfo(DatasetKind::Detail)->DataSet);
            // With no detail rows the loop does not run and the kind passes. The clone is walked
            // in place of the form's own detail dataset.
            for (rows.First(); !rows.Eof(); rows.Next()) checks::CheckRequiredFields(rows, QStringLiteral("EmpNo,GrantSum"));
        }
        TDescribedRule::BeforeSave();
    }
};

} // namespace

// Called while the base class is being constructed, so it cannot use form members. Detail rows are
// read from VAC055 and name TAC055 as their table, with ID as their key.
TBillFormDescriptor TTAC054Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = QString();
    d.SequenceKey = Kind;
    d.KeyField = field("ID");
    d.BillNoField = field("GrantBillKindNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TAC054"), QStringLiteral("GrantBillKindNo,GrantBillKindName,PaymentKindNo,OperationEmpNo,RecManNo,RecDt,Memo"),
                field("ID")};
    d.Detail = {field("TAC055"), QStringLiteral("SELECT * FROM VAC055"), QStringLiteral("GrantBillKindNo,EmpNo,GrantSum"), field("ID")};
    d.Result = {field("VAC054"), QStringLiteral("SELECT * FROM VAC054"), {}, field("GrantBillKindNo")};
    d.Lookups = {{field("PaymentKindNo"), field("TAC050")}, {field("OperationEmpNo"), field("TAF074")}, {field("EmpNo"), field("TAF074")}};
    d.MasterEdits = {{field("GrantBillKindName"), QStringLiteral("代扣模板名称")}, {field("PaymentKindNo"), QStringLiteral("支付种类")},
                     {field("OperationEmpNo"), QStringLiteral("业务员")},       {field("Memo"), QStringLiteral("备注")},
                     {field("RecDt"), QStringLiteral("制单日期"), true}};
    d.DetailColumns = {{field("EmpNo"), 120}, {field("GrantSum"), 100, TCellEditorKind::Auto, false, true}};
    d.MoneyFields = {field("GrantSum")};
    d.Rule = RuleOf<TTAC054Rule>();
    return d;
}

TTAC054Form::TTAC054Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC054Form"));
    setWindowTitle(QStringLiteral("收入发放单种类设置"));
}

void TTAC054Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TvqDM* dm = DataModule();
    // The date is taken through the database connection, not from the workstation's clock.
    datasetMaster.FieldByName(field("RecDt")).SetValue(Variant(GetServerDateTime(&dm->DBConn)));
    if (const QString me = dm->LoginInfo.HandlerNo.trimmed(); !me.isEmpty()) datasetMaster.FieldByName(field("RecManNo")).SetValue(me);
}

void TTAC054Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    // Here the detail is the fallback: a dataset that is neither list nor master gets the labels
    // of VAC055.
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? field("VAC054") : &dataSet == &datasetMaster ? Kind : field("VAC055"));
}

} // namespace orvia::modules::payroll

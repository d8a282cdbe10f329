/*
 * Maintains the table of measuring units. Describe names the datasets, key and numbering for the
 * base form, which the constructor passes up before it adds the two edit fields. On a save the
 * rule checks the name, and on a delete it asks a server procedure; an exception from either ends
 * the operation before the base rule's own step.
 */
#include "modules/payroll/performance/TTCE014_SCForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

namespace orvia::modules::payroll {

namespace {

// One text serves as sequence key, master dataset name, label key and the kind given to the server
// procedure, so changing it affects all four.
const QString Kind = QStringLiteral("TCE014");

QString field(const char* name) { return QString::fromLatin1(name); }

class TTCE014Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("MeasUnitNo"); }

protected:
    TDataSet& record() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }
    void BeforeSave() override
    {
        const QString no = record().FieldByName(field("MeasUnitNo")).AsString().trimmed();
        // A delete skips the name checks, and a save skips the server procedure.
        if (SaveMode == SaveModes::Delete) {
            bills::callProcedure(*Connection(), QStringLiteral("CheckPerformanceRecord;1"),
                                 {{QStringLiteral("@Kind"), Variant(Kind)}, {QStringLiteral("@Key"), Variant(no)},
                                  {QStringLiteral("@Mode"), Variant(QStringLiteral("DELETE"))}});
        } else {
            checks::CheckRequiredFields(record(), QStringLiteral("MeasUnitName"));
            // The record's own code is excluded, otherwise saving an edited unit under its
            // unchanged name would find itself as a duplicate.
            auto same = bills::openRows(*Connection(), QStringLiteral("SELECT TOP 1 ID FROM TCE014 WHERE MeasUnitName = :Name AND MeasUnitNo <> :No"),
                                        {{QStringLiteral("Name"), Variant(record().FieldByName(field("MeasUnitName")).AsString().trimmed())},
                                         {QStringLiteral("No"), Variant(no)}});
            if (!same->IsEmpty()) throw EDatabaseError(QStringLiteral("计量单位名称不能重复！"));
        }
        TDescribedRule::BeforeSave();
    }
};

} // namespace

// Static because the constructor calls it for the base class argument, before the form object
// exists.
TBillFormDescriptor TTCE014_SCForm::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = Kind;
    d.KeyField = field("ID");
    d.BillNoField = field("MeasUnitNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TCE014"), QStringLiteral("MeasUnitNo,MeasUnitName,StopUseState"), field("ID")};
    d.Result = {field("VCE014"), QStringLiteral("SELECT * FROM VCE014"), {}, field("ID")};
    d.Rule = RuleOf<TTCE014Rule>();
    return d;
}

TTCE014_SCForm::TTCE014_SCForm(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCE014_SCForm"));
    setWindowTitle(QStringLiteral("绩效计量单位编码设置"));
    MasterEdit(field("MeasUnitNo"), QStringLiteral("计量单位编号:"))->setReadOnly(true);
    MasterEdit(field("MeasUnitName"), QStringLiteral("计量单位名称:"));
}

void TTCE014_SCForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The condition 1=1 lists the whole table. A result that is already open is left as it is.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTCE014_SCForm::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // Set after the base has initialised the record, so this value is the one that stands.
    datasetMaster.FieldByName(field("StopUseState")).SetValue(Variant(true));
}

void TTCE014_SCForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? field("VCE014") : Kind);
}

} // namespace orvia::modules::payroll

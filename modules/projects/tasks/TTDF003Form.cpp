#include "modules/projects/tasks/TTDF003Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>

namespace orvia::modules::projects {

namespace {

const QString TaskKind = QStringLiteral("TDF003");

Variant textOrNull(const QString& text) { return text.trimmed().isEmpty() ? Variant::null() : Variant(text.trimmed()); }

// A task needs what it asks and who takes it on; one the issuer gives himself is in hand at once.
// Its delete frees the work records booked on it, in the delete's transaction.
class TTDF003Rule : public TDescribedRule {
public:
    TTDF003Rule(TADOConnection& connection, const TBillFormDescriptor& d, TADODataSet* master, TADODataSet* list)
        : TDescribedRule(connection, d, master, nullptr, list)
    {
    }
    QString GetBillNoField() override { return QStringLiteral("TaskNo"); }

protected:
    void BeforeSave() override
    {
        TDataSet& task = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        if (SaveMode != SaveModes::Delete) {
            checks::CheckRequiredFields(task, QStringLiteral("TaskExp,TakeOnManNo,OrderManNo"));
            if (SaveMode == SaveModes::Append) {
                if (task.State() == dsBrowse) task.Edit();
                const bool own = task.FieldByName(QStringLiteral("TakeOnManNo")).AsString().trimmed() ==
                                 task.FieldByName(QStringLiteral("OrderManNo")).AsString().trimmed();
                task.FieldByName(QStringLiteral("TaskState")).SetValue(Variant(QString::fromLatin1(own ? "3" : "1")));
            }
        }
        TDescribedRule::BeforeSave();
    }
    void BeforeDeleteBill() override
    {
        TDescribedRule::BeforeDeleteBill();
        const TDataSet& task = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        bills::execute(*Connection(), QStringLiteral("UPDATE TDF006 SET TaskNo = NULL WHERE TaskNo = :No"),
                       {{QStringLiteral("No"), Variant(task.FieldByName(QStringLiteral("TaskNo")).AsString().trimmed())}});
    }
};

} // namespace

TBillFormDescriptor TTDF003Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = d.SequenceKey = TaskKind;
    d.KeyField = d.BillNoField = QStringLiteral("TaskNo");
    d.Master = {TaskKind, QStringLiteral("SELECT * FROM TDF003"),
                QStringLiteral("TaskNo,ProjNo,OrderManNo,OrderTime,DemandCompDt,DemandCompTime,TakeOnManNo,TaskExp,RegTime,RegManNo,"
                               "PlanStartDt,PlanStartTime,PlanEndDt,PlanEndTime,TaskState,FinishCircs"),
                QStringLiteral("TaskNo")};
    // Tasks without a planned start first, then by their number.
    d.Result = {QStringLiteral("VDF003"), QStringLiteral("SELECT * FROM VDF003 WHERE DutyNo IS NULL"), {},
                QStringLiteral("CASE WHEN PlanStartDt IS NULL THEN 0 ELSE 1 END, TaskNo")};
    d.Lookups = {{QStringLiteral("TakeOnManNo"), QStringLiteral("TAF074")}, {QStringLiteral("OrderManNo"), QStringLiteral("TAF074")}};
    return d;
}

TTDF003Form::TTDF003Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TDF003Form"));
    setWindowTitle(QStringLiteral("任务分派"));
    MasterEdit(QStringLiteral("TaskExp"), QStringLiteral("任务说明:"));
    MasterLookup(QStringLiteral("TakeOnManNo"), QStringLiteral("TAF074"), QStringLiteral("承接人:"));
    MasterLookup(QStringLiteral("OrderManNo"), QStringLiteral("TAF074"), QStringLiteral("下达人:"));
    auto* layout = static_cast<QFormLayout*>(panSingleTable()->layout());
    auto* due = new TDBDateEdit(panSingleTable());
    due->setObjectName(QStringLiteral("DemandCompDt"));
    due->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    due->setDataSource(DataSourceMaster());
    due->setDataField(QStringLiteral("DemandCompDt"));
    layout->addRow(QStringLiteral("要求完成日期:"), due);
}

std::unique_ptr<TRule> TTDF003Form::CreateRule()
{
    auto rule = std::make_unique<TTDF003Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
    if (rule->BillNumber()) rule->BillNumber()->Kind = 1;
    return rule;
}

void TTDF003Form::QueryFixed()
{
    ClearDefaultValues();
    AddDefaultValue(QStringLiteral("ProjNo"), textOrNull(FixedProjNo));
    QueryByDefaults();
    if (!CurrentTaskNo.isEmpty()) datasetResult.Locate(QStringLiteral("TaskNo"), Variant(CurrentTaskNo));
}

void TTDF003Form::WriteByOperation(int objectNo, int handleNo)
{
    m_opener = {objectNo, handleNo};
    m_opener.applyTo(*this);
}

void TTDF003Form::SetPope()
{
    TvqBaseCustomizeTableForm::SetPope();
    m_opener.applyTo(*this);
}

void TTDF003Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Opened from the menu the form lists every record at once; an opener lists its own first.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTDF003Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    TvqDM* dm = DataModule();
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    const DateTime now = GetServerDateTime(&dm->DBConn);
    const auto set = [this](const char* field, const Variant& value) { datasetMaster.FieldByName(QLatin1String(field)).SetValue(value); };
    set("ProjNo", textOrNull(FixedProjNo));
    set("OrderManNo", textOrNull(me));
    set("OrderTime", Variant(now));
    set("RegManNo", textOrNull(me));
    set("RegTime", Variant(now));
    set("TaskState", Variant(QStringLiteral("1")));
    if (!CopyDemandData) return;
    if (!DefaultDemandCompDt.isNull()) set("DemandCompDt", DefaultDemandCompDt);
    QString what = DefaultTaskExp.trimmed();
    if (!DemandDetailText.isEmpty()) what += (what.isEmpty() ? QString() : QStringLiteral("\n")) + DemandDetailText;
    set("TaskExp", textOrNull(what));
}

void TTDF003Form::AfterPost()
{
    TvqBaseCustomizeTableForm::AfterPost();
    CurrentTaskNo = datasetMaster.FieldByName(QStringLiteral("TaskNo")).AsString().trimmed();
}

void TTDF003Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? QStringLiteral("VDF003") : TaskKind);
}

} // namespace orvia::modules::projects

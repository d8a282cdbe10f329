/*
 * Builds a whole code-table form from one Settings record, so that a derived form needs little
 * more than a constructor naming its table, view, fields and captions. describe() turns the
 * settings into the base form's descriptor, and the constructor then makes the query and edit
 * controls that match it. TMeteringCodeRule, created through the descriptor, checks saves and
 * deletions. After a save the SavedListener, if there is one, is told by an event.
 */
#include "modules/facilities/metering/TMeteringCodeForms.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/forms/TConditionRows.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

#include <QCoreApplication>

namespace orvia::modules::facilities {

namespace {

// The required fields before anything else; a record other tables name stays.
class TMeteringCodeRule : public TDescribedRule {
public:
    // The rule keeps its own copies of the names: number field and table from the descriptor,
    // required fields from the settings. The base gets null for the dataset between master and
    // list, as one table is edited here.
    TMeteringCodeRule(TADOConnection& connection, const TBillFormDescriptor& d, TADODataSet* master, TADODataSet* list, QString required)
        : TDescribedRule(connection, d, master, nullptr, list), m_code(d.BillNoField), m_kind(d.Master.TableName), m_required(std::move(required))
    {
    }
    QString GetBillNoField() override { return m_code; }

protected:
    void BeforeSave() override
    {
        TADODataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        // Checked before the base does its part, so that an empty required field is the first
        // thing refused. A deletion needs no filled fields.
        if (SaveMode != SaveModes::Delete) checks::CheckRequiredFields(m, m_required);
        TDescribedRule::BeforeSave();
    }
    void BeforeDeleteBill() override
    {
        TDescribedRule::BeforeDeleteBill();
        // The table name tells the procedure which kind of record is meant, so one procedure
        // serves each code table, for example TCG002 with a MeasUnitNo.
        bills::callProcedure(*Connection(), QStringLiteral("CheckRecordUnused;1"),
                             {{QStringLiteral("@Kind"), Variant(m_kind)},
                              {QStringLiteral("@Key"), GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(m_code).Value()}});
    }

private:
    QString m_code, m_kind, m_required;
};

} // namespace

// Static and fed from s alone, because it runs for the base class before m_settings is set.
TBillFormDescriptor TMeteringCodeForm::describe(const Settings& s)
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QLatin1String(s.table);
    d.BillNoField = QLatin1String(s.code);
    // The extra edits go between the abbreviation and StopUseState. For TCG001 the list ends in
    // EquipmentTypeCode,MeasUnitNo,Price,ServiceChargeNo,StopUseState.
    QStringList written{QLatin1String(s.code), QLatin1String(s.name), QLatin1String(s.abbreviation)};
    for (const Edit& e : s.edits) written << QLatin1String(e.field);
    written << QStringLiteral("StopUseState");
    d.Master = {QLatin1String(s.table), QStringLiteral("SELECT * FROM ") + QLatin1String(s.table), written.join(u','), QLatin1String(s.code)};
    d.Result = {QLatin1String(s.view), QStringLiteral("SELECT * FROM ") + QLatin1String(s.view), {}, QLatin1String(s.code)};
    for (const Edit& e : s.edits)
        if (e.lookup) d.Lookups.push_back({QLatin1String(e.field), QLatin1String(e.lookup)});
    // The last part names the query edit and must match the name the constructor gives it: Q and
    // the field, as in QMeasUnitName.
    for (const char* f : {s.code, s.name, s.abbreviation})
        d.QueryConditions.push_back({QLatin1String(f), QStringLiteral("like"), QStringLiteral("Q") + QLatin1String(f)});
    const QString required = QLatin1String(s.required);
    // The rule may be made after this call has returned, so the lambda holds its own copy of the
    // required fields and no reference to s.
    d.Rule = [required](TADOConnection& c, const TBillFormDescriptor& desc, TADODataSet* m, TADODataSet*, TADODataSet* l) -> std::unique_ptr<TRule> {
        return std::make_unique<TMeteringCodeRule>(c, desc, m, l, required);
    };
    return d;
}

TMeteringCodeForm::TMeteringCodeForm(const Settings& s, QWidget* parent) : TvqBaseCustomizeTableForm(describe(s), parent), m_settings(s)
{
    setObjectName(QLatin1String(s.table) + QStringLiteral("Form"));
    setWindowTitle(QString::fromUtf8(s.caption));
    TConditionRows rows = QueryPanelRows();
    const QString noun = QString::fromUtf8(s.noun);
    for (const auto& [f, what] : {std::pair{s.code, "编码:"}, {s.name, "名称:"}, {s.abbreviation, "简称:"}}) {
        // Both byte arrays need a name of their own: constData() points into them and has to stay
        // valid during rows.Edit().
        const QByteArray name = QByteArray("Q") + f;
        const QByteArray caption = (noun + QString::fromUtf8(what)).toUtf8();
        rows.Edit(name.constData(), caption.constData());
        TDBEdit* edit = MasterEdit(QLatin1String(f), noun + QString::fromUtf8(what));
        // This compares pointers, not texts, which works because f was taken from the same s. The
        // number is shown but cannot be typed.
        if (f == s.code) edit->setReadOnly(true);
    }
    for (const Edit& e : s.edits) {
        if (e.lookup)
            MasterLookup(QLatin1String(e.field), QLatin1String(e.lookup), QString::fromUtf8(e.caption));
        else
            MasterEdit(QLatin1String(e.field), QString::fromUtf8(e.caption));
    }
}

QString TMeteringCodeForm::GetUniqueFieldNames() const
{
    return QLatin1String(m_settings.name) + u',' + QLatin1String(m_settings.abbreviation);
}

void TMeteringCodeForm::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // True stands for a record in use, whatever the field's name suggests; the meter register
    // likewise lists only types where it is 1.
    datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(Variant(true));
}

void TMeteringCodeForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TMeteringCodeForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, QLatin1String(m_settings.view));
    if (&dataSet != &datasetResult) return;
    QStringList shown;
    for (const char* f : m_settings.shown) shown << QLatin1String(f);
    // Each column is set either way, so a view column missing from the settings' shown list is
    // hidden, whatever its state was before.
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField& f = dataSet.Fields(i);
        f.SetVisible(shown.contains(f.FieldName(), Qt::CaseInsensitive));
    }
}

TTCG002Form::TTCG002Form(QWidget* parent)
    : TMeteringCodeForm({"TCG002", "VCG002", "MeasUnitNo", "MeasUnitName", "MeasUnitCode", "计量单位表", "单位", "MeasUnitName,MeasUnitCode", {},
                         {"MeasUnitName", "MeasUnitCode", "StopUseState"}},
                        parent)
{
}

// The unit and the service item are edited by their numbers through lookups, while the list shows
// their names from the view.
TTCG001Form::TTCG001Form(QWidget* parent)
    : TMeteringCodeForm({"TCG001", "VCG001", "MeasEquipmentTypeNo", "MeasEquipmentTypeName", "EquipmentTypeCode", "计量设备类型表", "类型",
                         "MeasEquipmentTypeName,EquipmentTypeCode",
                         {{"MeasUnitNo", "单位:", "TCG002"}, {"Price", "单价:"}, {"ServiceChargeNo", "服务收入名称:", "TAF070"}},
                         {"MeasEquipmentTypeName", "EquipmentTypeCode", "MeasUnitName", "Price", "ServiceChargeName", "StopUseState"}},
                        parent)
{
}

void TMeteringCodeForm::AfterBillSaved()
{
    TvqBaseCustomizeTableForm::AfterBillSaved();
    if (SavedListener) {
        // sendEvent() delivers before it returns and does not take the event over, so it can live
        // on the stack. The listener is a QPointer and reads as null once that widget is gone.
        TBillSavedEvent saved(this);
        QCoreApplication::sendEvent(SavedListener, &saved);
    }
}

} // namespace orvia::modules::facilities

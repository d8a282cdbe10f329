/*
 * Runs the bills that adjust one value of fixed assets, either the original value or the
 * accumulated depreciation. One shared form does the work, and a TAssetChangeKind supplies the
 * tables, the row view, the field for the increase and the column the current figure is read from.
 * Describe turns the kind into the form's layout, and opening the detail rows attaches the change
 * handlers. Picking a unit fetches its value before the change; after that, entering either the
 * increase or the value after the change recomputes the other. The handlers share m_busy, so that
 * one handler's writes do not set off another.
 */
#include "modules/assets/changes/TAssetChangeForm.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"

#include "modules/assets/common/ComputedValue.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/assets/changes/TAssetChangeRule.h"
#include "modules/assets/picker/TUnitPicking.h"
#include "platform/db/Field.h"

#include <QScopedValueRollback>

namespace orvia::modules::assets {

namespace {

} // namespace

// Evaluated as an argument of the base constructor, before m_kind is set, so it has to work from
// its parameter alone.
TBillFormDescriptor TAssetChangeForm::Describe(const TAssetChangeKind& k)
{
    TBillFormDescriptor d;
    d.BillKind = k.kind;
    d.Master = {k.master, QStringLiteral("SELECT * FROM ") + k.master,
                QStringLiteral("BlKindNo,BlNo,ComNo,ChangeTypeNo,ChangeDt,ChangeExp,RecDt,RecManNo"), QStringLiteral("BlNo")};
    // Rows are read through the view, while the field list names the kind's increase but not the
    // unit name or the before and after values. For TCD010 it becomes
    // "BlNo,RowNo,BankrollSysNo,IncreasePrimalValue,Memo".
    d.Detail = {k.rows, QStringLiteral("SELECT * FROM ") + k.rowView, QStringLiteral("BlNo,RowNo,BankrollSysNo,%1,Memo").arg(k.increase),
                QStringLiteral("RowNo")};
    d.MasterEdits = {{QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("ChangeDt"), QStringLiteral("变动日期")},
                     {QStringLiteral("ChangeExp"), QStringLiteral("变动说明")},
                     {QStringLiteral("BlNo"), QStringLiteral("单据号码"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")}, {QStringLiteral("RecManNo"), QStringLiteral("TAF074")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true},
                       {QStringLiteral("BankrollSysNo"), 110},
                       {QStringLiteral("BankrollName"), 140, TCellEditorKind::Auto, true},
                       {QStringLiteral("ChangeBeforeValue"), 100, TCellEditorKind::Number, true, true},
                       {k.increase, 100, TCellEditorKind::Number, false, true},
                       {QStringLiteral("ChangeAfterValue"), 100, TCellEditorKind::Number, false, true},
                       {QStringLiteral("Memo"), 160}};
    d.MoneyFields = {k.increase, QStringLiteral("ChangeBeforeValue"), QStringLiteral("ChangeAfterValue")};
    d.RelationCodes = {{QStringLiteral("BANKROLLACCOUNT"), {}}};
    d.Rule = RuleOf<TAssetChangeRule>();
    d.PrintTemplate = k.kind;
    return d;
}

TAssetChangeForm::TAssetChangeForm(const TAssetChangeKind& kind, QWidget* parent) : TvqQueryInputForm(Describe(kind), parent), m_kind(kind)
{
    setObjectName(kind.kind + QStringLiteral("Form"));
    setWindowTitle(kind.caption);
    new TUnitPicking(*this, kind.kind);
    // A change bill takes the change types of its own kind.
    ChangeTypeLookup = MasterLookup(QStringLiteral("ChangeTypeNo"), QStringLiteral("TAC067"), QStringLiteral("变动类型:"));
    // For the original value form this reads BlKindNo = 'TCD010'. The filter text has no effect
    // until filtering is switched on in the next step.
    ChangeTypeLookup->SetFilter(QStringLiteral("BlKindNo = '%1'").arg(kind.kind));
    ChangeTypeLookup->SetFiltered(true);
}

TAssetChangeForm::~TAssetChangeForm() = default;

// Limits the form to bills of its own kind. InitNewRecord writes the same code into BlKindNo, so a
// newly entered bill meets this condition too.
TSqlCondition TAssetChangeForm::GetStartCondition() const
{
    TSqlCondition c;
    return c.sql(QStringLiteral("BlKindNo = ")).value(m_kind.kind);
}

// The row handlers do nothing outside these two states, so field changes while a bill is merely
// being shown leave its figures alone.
bool TAssetChangeForm::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

void TAssetChangeForm::InitNewRecord()
{
    // The base goes first, so the values set below win over anything it puts into the same fields.
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    // One reading of the clock serves both dates, so they cannot fall on different days around
    // midnight. RecDt keeps the time of day and ChangeDt only the date.
    const DateTime now = GetServerDateTime(conn);
    datasetMaster.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(now));
    datasetMaster.FieldByName(QStringLiteral("ChangeDt")).SetValue(Variant(now.datePart()));
    datasetMaster.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(m_kind.kind));
    if (DataModule()) datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(Variant(DataModule()->LoginInfo.HandlerNo));
}

void TAssetChangeForm::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetDetail) return;
    // The detail set can be opened more than once. Links and helpers from the previous opening are
    // dropped first, or they would pile up with each one.
    m_rowLinks.clear();
    m_rowHelpers.clear();
    m_rowHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_rowLinks.push_back(datasetDetail.FieldByName(QStringLiteral("BankrollSysNo")).OnChange.connect([this](TField&) { unitChanged(); }));
    m_rowLinks.push_back(datasetDetail.FieldByName(m_kind.increase).OnChange.connect([this](TField&) { increaseChanged(); }));
    m_rowLinks.push_back(datasetDetail.FieldByName(QStringLiteral("ChangeAfterValue")).OnChange.connect([this](TField&) { afterChanged(); }));
}

void TAssetChangeForm::unitChanged()
{
    if (!entering() || m_busy || !DataModule()) return;
    // A blank unit number ends the method here and leaves the row's name and figures as they were.
    const QString sysNo = datasetDetail.FieldByName(QStringLiteral("BankrollSysNo")).AsString().trimmed();
    if (sysNo.isEmpty()) return;
    // The rollback restores the flag on every way out, including an exception from the queries
    // below; otherwise one failed lookup would leave all three handlers switched off.
    QScopedValueRollback<bool> busy(m_busy, true);
    TADOStoredProc figures;
    figures.SetConnection(&DataModule()->DBConn);
    figures.SetProcedureName(QStringLiteral("RCD009_02;1"));
    figures.Parameters().ParamByName(QStringLiteral("@SysNos")).SetValue(sysNo);
    // The figure is requested for the bill's change date as it stands now, so the date has to be
    // filled in before a unit is picked; InitNewRecord presets it.
    figures.Parameters().ParamByName(QStringLiteral("@Date")).SetValue(datasetMaster.FieldByName(QStringLiteral("ChangeDt")).Value());
    figures.Open();
    // No row from the procedure counts as a value of 0. The kind decides which column is read:
    // PrimalValue for TCD010, AddupDepreciSum for TCD012.
    const Currency before = figures.IsEmpty() ? Currency() : figures.FieldByName(m_kind.figure).AsCurrency();
    auto unit = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT EquipmentName FROM VCD009 WHERE SysNo = :No"),
                                {{QStringLiteral("No"), sysNo}});
    // A number the view does not know clears the name, so that the previous unit's name does not
    // remain beside the new number.
    putComputed(datasetDetail.FieldByName(QStringLiteral("BankrollName")),
        unit->IsEmpty() ? Variant::null() : unit->FieldByName(QStringLiteral("EquipmentName")).Value());
    putComputed(datasetDetail.FieldByName(QStringLiteral("ChangeBeforeValue")), Variant(before));
    // An increase already in the row is kept and applied to the new unit: 10000 before and 500
    // increase give 10500 after.
    const Currency increase = datasetDetail.FieldByName(m_kind.increase).AsCurrency();
    putComputed(datasetDetail.FieldByName(QStringLiteral("ChangeAfterValue")), Variant(before + increase));
}

void TAssetChangeForm::increaseChanged()
{
    if (!entering() || m_busy) return;
    QScopedValueRollback<bool> busy(m_busy, true);
    // A negative increase lowers the value: 10000 before and -200 give 9800 after.
    putComputed(datasetDetail.FieldByName(QStringLiteral("ChangeAfterValue")),
        Variant(datasetDetail.FieldByName(QStringLiteral("ChangeBeforeValue")).AsCurrency() +
                datasetDetail.FieldByName(m_kind.increase).AsCurrency()));
}

void TAssetChangeForm::afterChanged()
{
    if (!entering() || m_busy) return;
    QScopedValueRollback<bool> busy(m_busy, true);
    // The reverse of increaseChanged: 9800 after less 10000 before gives an increase of -200. The
    // value before the change is never altered here.
    putComputed(datasetDetail.FieldByName(m_kind.increase),
        Variant(datasetDetail.FieldByName(QStringLiteral("ChangeAfterValue")).AsCurrency() -
                datasetDetail.FieldByName(QStringLiteral("ChangeBeforeValue")).AsCurrency()));
}

const TAssetChangeKind& TTCD010Form::Kind()
{
    // Static, so the reference outlives the call and all forms of this class share one kind. The
    // last two names are the row field that takes the increase and the procedure's column with the
    // value before it.
    static const TAssetChangeKind k{QStringLiteral("TCD010"), QStringLiteral("原值调整"), QStringLiteral("TCD010"), QStringLiteral("TCD011"),
                                    QStringLiteral("VCD011_01"), QStringLiteral("IncreasePrimalValue"), QStringLiteral("PrimalValue")};
    return k;
}

TTCD010Form::TTCD010Form(QWidget* parent) : TAssetChangeForm(Kind(), parent) {}

const TAssetChangeKind& TTCD012Form::Kind()
{
    // The code TCD012 is at once the bill kind stored in BlKindNo, the master table's name and the
    // print template's name.
    static const TAssetChangeKind k{QStringLiteral("TCD012"), QStringLiteral("累计折旧调整"), QStringLiteral("TCD012"), QStringLiteral("TCD013"),
                                    QStringLiteral("VCD013_01"), QStringLiteral("IncreaseDepreci"), QStringLiteral("AddupDepreciSum")};
    return k;
}

TTCD012Form::TTCD012Form(QWidget* parent) : TAssetChangeForm(Kind(), parent) {}

} // namespace orvia::modules::assets

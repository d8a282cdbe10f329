/*
 * Holds what the forms over a unit's rows share: which unit they are bound to, how new rows start
 * and how columns are captioned. UnitNo is the shared state. SetUnitNo, WMOpenForUnit and, with
 * OneUnitOnly, AfterBillSaved set it; the conditions, the control state and new records read it.
 * OneUnitOnly decides whether the default condition itself is tied to the unit. Derived forms set
 * it and ShownColumns in their constructors, before the result first opens.
 */
#include "modules/customers/rows/TUnitRowsForm.h"

#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/links/TTAD006Rule.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/grid/DBGrid.h"

namespace orvia::modules::customers {

TUnitRowsForm::TUnitRowsForm(const TBillFormDescriptor& descriptor, QString unitField, QString viewName,
                             std::vector<std::pair<const char*, const char*>> captions, QWidget* parent)
    : TvqBaseCustomizeTableForm(descriptor, parent), m_unitField(std::move(unitField)), m_view(std::move(viewName)),
      m_captions(std::move(captions))
{
    // The list's own columns only, under the form's captions, whatever else the view holds.
    datasetResult.AfterOpen.add([this](TDataSet& rows) {
        // An empty list leaves both visibility and captions untouched here, and DataSetOpened
        // alone sets the labels.
        if (ShownColumns.isEmpty()) return;
        for (int i = 0; i < rows.FieldCount(); ++i) {
            TField& f = rows.Fields(i);
            const bool shown = ShownColumns.contains(f.FieldName(), Qt::CaseInsensitive);
            f.SetVisible(shown);
            // Field and grid column are set separately, since a column may already exist when the
            // set opens; a field without one is passed over.
            if (TColumn* column = ResultGrid()->Columns().FindColumnByField(f.FieldName())) column->SetVisible(shown);
        }
        for (const auto& [field, label] : m_captions)
            if (TField* f = rows.FindField(QString::fromLatin1(field))) {
                f->SetDisplayLabel(QString::fromUtf8(label));
                if (TColumn* column = ResultGrid()->Columns().FindColumnByField(f->FieldName())) column->SetTitle(QString::fromUtf8(label));
            }
    });
}

void TUnitRowsForm::SetUnitNo(const QString& unitNo)
{
    UnitNo = unitNo.trimmed();
    // A list not yet open is left alone, as FormShow queries an inactive result with the unit
    // already in place.
    if (datasetResult.Active()) Query(GetDefaultCondition());
}

void TUnitRowsForm::WMOpenForUnit(const QString& text)
{
    UnitNo = text.trimmed();
    // The connection is set here so that the query does not depend on an earlier step having set
    // it.
    if (DataModule()) datasetResult.SetConnection(&DataModule()->DBConn);
    Query(GetDefaultCondition());
}

// For CustNo and unit U1 the bound form gets CustNo = 'U1'. Without OneUnitOnly, UnitNo plays no
// part here and enters through GetQueryCondition.
QString TUnitRowsForm::GetDefaultCondition() const
{
    if (!OneUnitOnly) return TvqBaseCustomizeTableForm::GetDefaultCondition();
    return QStringLiteral("%1 = %2").arg(m_unitField, sql::quotedLiteral(UnitNo));
}

TSqlCondition TUnitRowsForm::GetQueryCondition() const
{
    TSqlCondition c = TvqBaseCustomizeTableForm::GetQueryCondition();
    // The text opens with AND, so the base condition must already hold a term. The number travels
    // as a value, apart from the SQL text.
    if (!UnitNo.isEmpty()) c.sql(QStringLiteral(" AND %1 = ").arg(m_unitField)).value(Variant(UnitNo));
    return c;
}

void TUnitRowsForm::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    // Comes after the base class so that its handling of the state cannot enable the unit again.
    if (QWidget* unit = MasterControl(m_unitField); unit && !UnitNo.isEmpty()) unit->setEnabled(false);
}

void TUnitRowsForm::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    datasetMaster.FieldByName(m_unitField).SetValue(Variant(UnitNo));
    // The list covers the flags of several tables; FindField skips those the form's own table
    // lacks.
    for (const char* flag : {"IfReceiveGoodsAddress", "IfReceiveInvAddress", "IfReceiveGoodsDept", "IfReceiveInvDept", "IfReceiveGoodsMan",
                             "IfReceiveInvMan", "ContactMark"})
        if (TField* f = datasetMaster.FindField(QLatin1String(flag))) f->SetValue(Variant(false));
    if (TField* f = datasetMaster.FindField(QStringLiteral("StopUseState"))) f->SetValue(Variant(true));
    // A new row is registered by the operator under his department, on the server's date.
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    if (TField* f = datasetMaster.FindField(QStringLiteral("RegManNo"))) f->SetValue(nullIfEmpty(me));
    // Only the date part is kept, and it comes from the server, so a wrong clock on the client
    // does not matter.
    if (TField* f = datasetMaster.FindField(QStringLiteral("RegDt"))) f->SetValue(Variant(DateTime::fromQDate(GetServerDateTime(&dm->DBConn).date())));
    if (TField* f = datasetMaster.FindField(QStringLiteral("DeptNo"))) f->SetValue(nullIfEmpty(TTAD006Rule::DepartmentOf(dm->DBConn, me)));
}

void TUnitRowsForm::AfterBillSaved()
{
    // Continued input stays with the unit of the row saved here.
    if (const QString unit = fieldText(datasetMaster, m_unitField); OneUnitOnly && !unit.isEmpty()) UnitNo = unit;
    TvqBaseCustomizeTableForm::AfterBillSaved();
}

void TUnitRowsForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster && &dataSet != &datasetResult) return;
    SetDisplayLabels(dataSet, m_view);
    for (const auto& [field, label] : m_captions)
        if (TField* f = dataSet.FindField(QString::fromLatin1(field)); f && f->DisplayLabel() == f->FieldName())
            f->SetDisplayLabel(QString::fromUtf8(label));
}

void TUnitRowsForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (!datasetResult.Active()) Query(GetDefaultCondition());
}

} // namespace orvia::modules::customers

/*
 * Gives the production rules their common checks and writes. Nothing here runs by itself: a
 * derived rule calls the steps from its own save. SaveMode decides what the two checks do, and
 * both pass over a delete. The kind given to the constructor is what StampKind() later writes to
 * the master and the lines.
 */
#include "modules/production/common/TProductionRule.h"

#include "framework/data/checks/ClosedPeriods.h"
#include "framework/forms/TCheckFields.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::production {

Currency QuantityOf(const TField& field) { return field.IsNull() ? Currency() : field.Value().toCurrency(); }

TProductionRule::TProductionRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                 TADODataSet* detail, TADODataSet* list, const QString& kind)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
    SetBlKindNo(kind);
}

TADODataSet& TProductionRule::Master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

TADODataSet& TProductionRule::Lines() const { return *GetDatasetInfo(DatasetKind::Detail)->DataSet; }

void TProductionRule::CheckBillFields(const QString& masterFields, const QString& lineFields, const QString& quantityField)
{
    if (SaveMode == SaveModes::Delete) return;
    // A browsing master with a row is put in edit state before the check and is not posted here.
    if (Master().State() == dsBrowse && !Master().IsEmpty()) Master().Edit();
    TCheckFields check(&Master(), QString(), &Lines(), Connection());
    check.RequiredMasterFields = masterFields;
    check.RequiredDetailFields = lineFields;
    check.QuantityField = quantityField;
    check.TaxRateField.clear();
    check.WriteMode = SaveMode;
    check.Check();
}

void TProductionRule::CheckProductionClosing(const QString& table, const QString& dateField)
{
    if (SaveMode == SaveModes::Delete) return;
    const TField& date = Master().FieldByName(dateField);
    // A missing date is not refused here; CheckBillFields() does that when the field is among its
    // masterFields.
    if (date.IsNull()) return;
    const QString kind = QStringLiteral("PRODUCTACCOUNT");
    const QString company = Master().FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    const QString refusal = QStringLiteral("业务日期不能小于结账日期！！！");
    // A new bill has no stored date, so its own date alone is tested; a change compares the stored
    // date with the new one.
    if (SaveMode == SaveModes::Append) {
        if (!checks::IsAfterCheckoutMonth(kind, company, date.AsDateTime(), Connection())) throw EDatabaseError(refusal);
        return;
    }
    // The date as stored: a table and field of the bill's own, never typed.
    auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT %1 FROM %2 WHERE BlNo = :BlNo").arg(dateField, table),
                                  {{QStringLiteral("BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString()}});
    if (stored->Eof() || stored->Fields(0).IsNull()) return;
    // Only a result of 3 refuses the change; any other lets it pass.
    if (checks::GetCheckoutCompareState(kind, company, stored->Fields(0).AsDateTime(), date.AsDateTime(), Connection()) == 3)
        throw EDatabaseError(refusal);
}

void TProductionRule::StampKind()
{
    TADODataSet& master = Master();
    if (master.State() == dsBrowse) master.Edit();
    master.FieldByName(QStringLiteral("BlKindNo")).SetValue(BlKindNo());
    // Posted in either case, so a master that was already being edited ends in browse state as
    // well.
    master.Post();
    SetFieldValueAll(Lines(), QStringLiteral("BlKindNo"), BlKindNo());
}

void TProductionRule::Queue(const QString& procedure, const bills::SqlArgs& args) { bills::callProcedure(*Connection(), procedure, args); }

} // namespace orvia::modules::production

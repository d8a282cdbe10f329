#include "modules/customers/rows/TUnitRowsRule.h"

#include "database/schema/Schema.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/checks/StockRoutines.h"
#include "modules/customers/common/CustomerRoutines.h"

namespace orvia::modules::customers {

TUnitRowsRule::TUnitRowsRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list,
                             TUnitRowsSpec spec)
    : TDescribedRule(connection, descriptor, master, nullptr, list), m_spec(std::move(spec)), m_number(descriptor.BillNoField)
{
}

TADODataSet& TUnitRowsRule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

QString TUnitRowsRule::Number() const { return fieldText(master(), m_number); }

void TUnitRowsRule::BeforeSave()
{
    if (SaveMode != SaveModes::Delete) checks::CheckRequiredFields(master(), m_spec.requiredFields);
    TDescribedRule::BeforeSave();
}

void TUnitRowsRule::afterWrite()
{
    // The marks of this row are cleared on the unit's other rows, in this save.
    checks::ResetOtherDefaultContacts(m_spec.table, master());
    if (!m_spec.checkKind.isEmpty()) queueCustomerCheck(*Connection(), m_spec.checkKind, Number(), QStringLiteral("SAVE"));
}

void TUnitRowsRule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    afterWrite();
}

void TUnitRowsRule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    afterWrite();
}

void TUnitRowsRule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    if (!m_spec.checkKind.isEmpty()) queueCustomerCheck(*Connection(), m_spec.checkKind, Number(), QStringLiteral("DELETE"));
    if (!m_spec.sideTable.isEmpty() && schema::Schema::accountSet().table(m_spec.sideTable))
        bills::execute(*Connection(), QStringLiteral("DELETE FROM %1 WHERE %2 = :No").arg(m_spec.sideTable, m_spec.sideField),
                       {{QStringLiteral("No"), Variant(Number())}});
}

} // namespace orvia::modules::customers

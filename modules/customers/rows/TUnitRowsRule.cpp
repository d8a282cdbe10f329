/*
 * The steps around the write of one row are chosen by the TUnitRowsColumns given to the
 * constructor. Required fields are tested before the base's own BeforeSave; after an append or
 * edit the base finishes first, then afterWrite clears marks and queues the check. A deletion
 * queues its check and removes dependent rows before the row itself goes.
 */
#include "modules/customers/rows/TUnitRowsRule.h"

#include "database/schema/Schema.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/checks/StockRoutines.h"
#include "modules/customers/common/CustomerRoutines.h"

namespace orvia::modules::customers {

TUnitRowsRule::TUnitRowsRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list,
                             TUnitRowsColumns columns)
    : TDescribedRule(connection, descriptor, master, nullptr, list), m_columns(std::move(columns)), m_number(descriptor.BillNoField)
{
}

TADODataSet& TUnitRowsRule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

QString TUnitRowsRule::Number() const { return fieldText(master(), m_number); }

void TUnitRowsRule::BeforeSave()
{
    // A deletion skips this test, so a row with blank required fields can still be removed.
    if (SaveMode != SaveModes::Delete) checks::CheckRequiredFields(master(), m_columns.requiredFields);
    TDescribedRule::BeforeSave();
}

void TUnitRowsRule::afterWrite()
{
    // The marks of this row are cleared on the unit's other rows, in this save.
    checks::ResetOtherDefaultContacts(m_columns.table, master());
    if (!m_columns.checkKind.isEmpty()) queueCustomerCheck(*Connection(), m_columns.checkKind, Number(), QStringLiteral("SAVE"));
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
    if (!m_columns.checkKind.isEmpty()) queueCustomerCheck(*Connection(), m_columns.checkKind, Number(), QStringLiteral("DELETE"));
    // An account set without the side table skips the statement, which would otherwise fail and
    // stop the deletion. Identifiers cannot be bound, so they are put into the text; the number is
    // a parameter.
    if (!m_columns.sideTable.isEmpty() && schema::Schema::accountSet().table(m_columns.sideTable))
        bills::execute(*Connection(), QStringLiteral("DELETE FROM %1 WHERE %2 = :No").arg(m_columns.sideTable, m_columns.sideField),
                       {{QStringLiteral("No"), Variant(Number())}});
}

} // namespace orvia::modules::customers

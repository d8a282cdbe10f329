/*
 * Checks an opening invoice row around its save: the base rule runs first, a delete then ends
 * there, and a new or changed row must have its required fields.
 */
#include "modules/purchasing/invoices/TTBA005InputRule.h"

#include "framework/data/checks/RecordChecks.h"
#include "platform/db/Field.h"

namespace orvia::modules::purchasing {

TTBA005InputRule::TTBA005InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* list)
    : TPurchaseBillRule(connection, descriptor, master, nullptr, list, QStringLiteral("TBA005"))
{
}

void TTBA005InputRule::BeforeSave()
{
    TPurchaseBillRule::BeforeSave();
    // Returning here lets a row with blank fields still be deleted.
    if (SaveMode == SaveModes::Delete) return;
    if (Master().State() == dsBrowse && !Master().IsEmpty()) Master().Edit();
    checks::CheckRequiredFields(Master(), QStringLiteral("ComNo,SquareManTypeNo,CAUnitNo,BlNo,Sum"));
}

void TTBA005InputRule::BeforeDeleteBill()
{
    QueueNotTakenCheck();
    TPurchaseBillRule::BeforeDeleteBill();
}

} // namespace orvia::modules::purchasing

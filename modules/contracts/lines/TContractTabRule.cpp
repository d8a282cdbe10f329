/*
 * Frames each save of a contract tab: BeginWrite opens the operation and then drops or stores an
 * edition if the tab left such an order, and AfterSave checks the contract's sums.
 */
#include "modules/contracts/lines/TContractTabRule.h"

#include "framework/data/bills/BillEditions.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/contracts/rules/TTBC046_BaseRule.h"
#include "platform/db/ClientDataSet.h"

namespace orvia::modules::contracts {

namespace {
constexpr int ModifyHandle = 203;
}

void TContractTabRule::BeginWrite()
{
    OpenOperation(*Connection(), TOperation::OfBill(BillKind, ModifyHandle, {BillNo}));
    if (DropEdition) {
        // The order is copied and cleared before it is carried out, so it serves one save only,
        // even if the call below throws.
        const TDrop drop = *DropEdition;
        DropEdition.reset();
        bills::DeleteEdition(BillKind, BillNo, drop.tableMark, *Connection(), drop.editionSn);
    }
    if (!Edition) return;
    const TEdition edition = *Edition;
    Edition.reset();
    TClientDataSet values;
    // Reads through the caller's dataset, which must still be open.
    bills::DataSetToEditionRows(edition.fields, *edition.rows, values, QStringLiteral("RowNo"));
    bills::SaveEdition(BillKind, BillNo, edition.tableMark, *Connection(), values, GetServerDateTime(Connection()), edition.handlerNo,
                       edition.reason);
}

void TContractTabRule::AfterSave() { CheckContractSums(*Connection(), BillKind, BillNo); }

} // namespace orvia::modules::contracts

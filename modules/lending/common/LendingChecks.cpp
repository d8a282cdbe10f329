/*
 * Hooks a lending bill up to its checks at two moments. While a line is typed, PromptRowStock
 * compares it with stock and hands the answer straight back. During the save, the two queue
 * functions add server procedures to the connection's batch, naming the bill by kind and number.
 */
#include "modules/lending/common/LendingChecks.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TStockCheck.h"
#include "framework/data/datamodules/TDM.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::lending {

void QueueClosedMonthCheck(TADOConnection& connection, const QString& kind, const QString& billNo)
{
    bills::callProcedure(connection, QStringLiteral("CheckClosedMonth;1"),
                         {{QStringLiteral("@BlKindNo"), Variant(kind)}, {QStringLiteral("@BlNo"), Variant(billNo)}});
}

void QueueIndirectReturnCheck(TADOConnection& connection, const QString& kind, const QString& billNo, const QString& mode)
{
    bills::callProcedure(connection, QStringLiteral("CheckIndirectReturn;1"),
                         {{QStringLiteral("@BlKindNo"), Variant(kind)}, {QStringLiteral("@BlNo"), Variant(billNo)},
                          {QStringLiteral("@Mode"), Variant(mode)}});
}

bool PromptRowStock(QWidget* owner, TvqDM* dataModule, TDataSet& master, TDataSet& line, uint8_t mode, const QString& quantityField,
                    const QString& kind)
{
    auto* dm = dynamic_cast<TDM*>(dataModule);
    // A null module, or one that is not a TDM, ends here with the same false as a line that is not
    // short, so false can also mean that nothing was checked.
    if (!dm) return false;
    const TStockCheck check(dm->FillDetailStock,
                            [owner](const QString& text) { messageBox(owner, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); },
                            &dm->CodeTableDispatch);
    return check.CheckRowStock(master, line, mode, quantityField, kind);
}

} // namespace orvia::modules::lending

#include "modules/lending/common/LendingChecks.h"

#include "framework/data/bills/BillSql.h"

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

} // namespace orvia::modules::lending

#pragma once
// "交易查询窗": for the units of the master's list, their sales amount, gross
// margin and receivable balance. Sales deliveries and service income add,
// returns subtract; rebates lower amount and margin; the balance is the
// receivables pool's signed sum. A part whose tables the account set lacks
// counts 0, so an account set without sales shows 0 everywhere. The rows are
// read again only when the list's condition changed.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/rights/TSqlCondition.h"

#include <QSet>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::customers {

class TCustomerTradeQuery {
public:
    TADODataSet JYDataSet;

    // Reads the sums of the units under the condition (on VAF071_01) unless the last read had the same one;
    // answers whether it read.
    bool Open(TADOConnection& connection, const TSqlCondition& condition);
    // Whether the account set holds the sales tables.
    static bool HasSalesTables(TADOConnection& connection);
    // "SELECT CAUnitNo, JYSum, MLSum FROM ... GROUP BY CAUnitNo": each unit's sales amount and margin over its
    // deliveries, returns and service income, the lines' heads (alias H) narrowed by `where` when given.
    static void AppendSalesTotals(TSqlCondition& q, const TSqlCondition& where);
    // Only the listed units show (the list's own filters and narrowers).
    void ShowOnly(const QSet<QString>& units);

private:
    QString m_statement;
    QSet<QString> m_shown;
    bool m_filterHooked = false;
    bool m_limited = false;
};

} // namespace orvia::modules::customers

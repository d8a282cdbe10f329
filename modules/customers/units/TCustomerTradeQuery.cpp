/*
 * One statement per read puts a unit's sales, rebates and receivables side by side. Open probes
 * which tables exist, joins just those parts to the units under the caller's condition and
 * remembers the statement, so that an unchanged one is not run again. ShowOnly then narrows the
 * rows already in JYDataSet by a filter, without a new read. AppendSalesTotals writes the sales
 * part and can also be used alone with a narrower condition.
 */
#include "modules/customers/units/TCustomerTradeQuery.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

namespace orvia::modules::customers {

namespace {

// Whether the account set holds the table (older ones lack the sales and rebate tables).
bool hasTable(TADOConnection& connection, const char* table)
{
    // The condition 1=0 makes the probe cheap, as no row has to be counted. Any exception is taken
    // as "no such table".
    try {
        bills::openRows(connection, QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE 1=0").arg(QLatin1String(table)));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool TCustomerTradeQuery::HasSalesTables(TADOConnection& connection)
{
    return hasTable(connection, "TBC003") && hasTable(connection, "TBC004");
}

// A delivery with TxSum 113, UnTxSum 100 and SaleCost 70 gives amount 113 and margin 30; a return
// of 22.6, 20 and 14 takes off 22.6 and 6, leaving 90.4 and 24.
void TCustomerTradeQuery::AppendSalesTotals(TSqlCondition& q, const TSqlCondition& where)
{
    // Deliveries and service income add, returns subtract; the margin of a delivery is its amount without tax less
    // its cost, of service income the amount without tax.
    q.sql(QStringLiteral(
        "SELECT H.CAUnitNo, "
        "SUM(CASE WHEN H.BlKindNo = 'TBC003_2' THEN -COALESCE(L.TxSum, 0) ELSE COALESCE(L.TxSum, 0) END) AS JYSum, "
        "SUM(CASE WHEN H.BlKindNo = 'TBC003_2' THEN -(COALESCE(L.UnTxSum, 0) - COALESCE(L.SaleCost, 0)) "
        "WHEN H.BlKindNo = 'TBC003' THEN COALESCE(L.UnTxSum, 0) - COALESCE(L.SaleCost, 0) ELSE COALESCE(L.UnTxSum, 0) END) AS MLSum "
        "FROM TBC003 H INNER JOIN TBC004 L ON L.BlNo = H.BlNo AND L.BlKindNo = H.BlKindNo "
        "WHERE H.BlKindNo IN ('TBC003', 'TBC003_2', 'TBC003_4')"));
    // The text above already has a WHERE, so the extra condition joins with AND, and its
    // parameters travel with it.
    if (!where.isEmpty()) q.sql(QStringLiteral(" AND ")).statement(where.Text(), where.Params());
    q.sql(QStringLiteral(" GROUP BY H.CAUnitNo"));
}

bool TCustomerTradeQuery::Open(TADOConnection& connection, const TSqlCondition& condition)
{
    const bool sales = HasSalesTables(connection);
    const bool rebates = hasTable(connection, "TBB007") && hasTable(connection, "TBB008");
    const bool pool = hasTable(connection, "TCC010");
    const QString rebate = rebates ? QStringLiteral("COALESCE(t2.RtnSum, 0)") : QStringLiteral("0");
    TSqlCondition q(QStringLiteral("TradeV"));
    // Sales of 1000 with margin 300 and rebates of 50 show as 950 and 250. COALESCE is needed
    // because a unit without a matching row comes out of the outer join as NULL, which would blank
    // the whole sum.
    q.sql(QStringLiteral("SELECT t4.CAUnitNo, t4.CAUnitNm, t4.CAUnitCode, t4.StopUseState, %1 - %2 AS JYSum, %3 - %2 AS MLSum, %4 AS YSSum "
                         "FROM (SELECT CAUnitNo, CAUnitCode, CAUnitNm, StopUseState FROM VAF071_01 WHERE ")
              .arg(sales ? QStringLiteral("COALESCE(t1.JYSum, 0)") : QStringLiteral("0"), rebate,
                   sales ? QStringLiteral("COALESCE(t1.MLSum, 0)") : QStringLiteral("0"),
                   pool ? QStringLiteral("COALESCE(t3.YSSum, 0)") : QStringLiteral("0")))
        .statement(condition.Text(), condition.Params())
        .sql(QStringLiteral(") t4"));
    // Each joined part is grouped to one row per unit first; joining raw lines would multiply the
    // sums. The flags must match those used in the SELECT, which names t1, t2 and t3 only when
    // they are joined.
    if (sales) {
        q.sql(QStringLiteral(" LEFT OUTER JOIN ("));
        AppendSalesTotals(q, TSqlCondition());
        q.sql(QStringLiteral(") t1 ON t4.CAUnitNo = t1.CAUnitNo"));
    }
    if (rebates)
        q.sql(QStringLiteral(" LEFT OUTER JOIN (SELECT R.CAUnitNo, SUM(COALESCE(RL.RtnSum, 0)) AS RtnSum FROM TBB007 R "
                             "INNER JOIN TBB008 RL ON RL.BlNo = R.BlNo GROUP BY R.CAUnitNo) t2 ON t4.CAUnitNo = t2.CAUnitNo"));
    if (pool)
        q.sql(QStringLiteral(" LEFT OUTER JOIN (SELECT SquareManNo, SUM(Orientation * COALESCE([Sum], 0)) AS YSSum FROM TCC010 "
                             "WHERE GathPayTypeNo = '1' GROUP BY SquareManNo) t3 ON t4.CAUnitNo = t3.SquareManNo"));
    q.sql(QStringLiteral(" ORDER BY t4.CAUnitNm"));
    // Figures booked since the last read do not appear while the statement stays the same and the
    // dataset is open.
    if (JYDataSet.Active() && q.LiteralText() == m_statement) return false;
    JYDataSet.Close();
    OpenSqlCondition(JYDataSet, connection, q);
    // This is stored after the open succeeds. If the open throws, the dataset is closed and the
    // next call reads again.
    m_statement = q.LiteralText();
    const std::pair<const char*, const char*> labels[] = {{"CAUnitNm", "客户名"}, {"JYSum", "交易金额"}, {"MLSum", "毛利"}, {"YSSum", "应收账款余额"}};
    for (const auto& [field, label] : labels)
        if (TField* f = JYDataSet.FindField(QLatin1String(field))) f->SetDisplayLabel(QString::fromUtf8(label));
    for (const char* hidden : {"CAUnitNo", "CAUnitCode", "StopUseState"})
        if (TField* f = JYDataSet.FindField(QLatin1String(hidden))) f->SetVisible(false);
    return true;
}

// An empty set hides every row. The row's number is trimmed before the lookup, so the set must
// hold trimmed numbers.
void TCustomerTradeQuery::ShowOnly(const QSet<QString>& units)
{
    m_shown = units;
    m_limited = true;
    if (!m_filterHooked) {
        // The handler is added once and reads m_shown through this, so later calls just replace
        // the set, and the object must stay at its address. Testing accept first keeps a row that
        // an earlier handler refused hidden.
        JYDataSet.OnFilterRecord.add([this](TDataSet& row, bool& accept) {
            if (accept && m_limited) accept = m_shown.contains(row.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed());
        });
        m_filterHooked = true;
    }
    // Switching the filter off and on makes the dataset test its rows against the new set.
    JYDataSet.SetFiltered(false);
    JYDataSet.SetFiltered(true);
}

} // namespace orvia::modules::customers

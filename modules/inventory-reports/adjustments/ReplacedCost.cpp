#include "modules/inventory-reports/adjustments/ReplacedCost.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

#include <QDate>

namespace orvia::modules::inventory_reports {

void TReplacedCosts::setConnection(TADOConnection* connection)
{
    if (connection != m_connection) forget();
    m_connection = connection;
}

void TReplacedCosts::forget()
{
    m_marks.clear();
    m_costs.clear();
}

const TCalCostMarks& TReplacedCosts::marksOf(const QString& company)
{
    auto at = m_marks.find(company);
    if (at == m_marks.end()) at = m_marks.insert(company, m_connection && !company.isEmpty() ? GetCalCostMark(*m_connection, company) : TCalCostMarks{});
    return *at;
}

TReplacedCost TReplacedCosts::of(const QString& company, const QString& depot, const DateTime& day, const QString& product)
{
    const QString key = QStringList{company, depot, day.datePart().toString(), product}.join(u'\t');
    auto at = m_costs.find(key);
    if (at == m_costs.end()) at = m_costs.insert(key, read(company, depot, day, product));
    return *at;
}

TReplacedCost TReplacedCosts::read(const QString& company, const QString& depot, const DateTime& day, const QString& product)
{
    if (!m_connection || company.isEmpty() || product.isEmpty()) return {};
    const TCalCostMarks& marks = marksOf(company);
    const bool byDepot = marks.mark1;
    bills::SqlArgs args{{QStringLiteral("Com"), company}, {QStringLiteral("Prd"), product}};
    if (byDepot) args.push_back({QStringLiteral("Depot"), depot});
    const QString depotTerm = byDepot ? QStringLiteral(" AND DepotNo = :Depot") : QString();
    QString sums;
    if (marks.text1.trimmed() == u"D") {
        args.push_back({QStringLiteral("Day"), Variant(day.datePart())});
        auto latest = bills::openRows(*m_connection,
                                      QStringLiteral("SELECT MAX(OperationDt) AS OperationDt FROM TBC043 WHERE ComNo = :Com AND PrdWithinNo = :Prd%1 AND OperationDt < :Day")
                                          .arg(depotTerm),
                                      args);
        if (latest->Eof() || latest->Fields(0).IsNull()) return {};
        args.back() = {QStringLiteral("Day"), latest->Fields(0).Value()};
        sums = QStringLiteral("SELECT SUM(COALESCE(StCost, 0)) AS CostSum, SUM(StNum) AS Num FROM TBC043 WHERE ComNo = :Com AND PrdWithinNo = :Prd%1 "
                              "AND StNum <> 0 AND COALESCE(StCost, 0) <> 0 AND OperationDt = :Day GROUP BY OperationDt")
                   .arg(depotTerm);
    } else {
        const QDate d = day.date();
        args.push_back({QStringLiteral("Month"), Variant(DateTime::fromDate(d.year(), d.month(), 1))});
        sums = QStringLiteral("SELECT SUM(COALESCE(CostSum, 0)) AS CostSum, SUM(Num) AS Num FROM TBC031 WHERE ComNo = :Com AND PrdWithinNo = :Prd%1 "
                              "AND Num <> 0 AND COALESCE(CostSum, 0) <> 0 AND OperationDt < :Month GROUP BY OperationDt ORDER BY OperationDt DESC")
                   .arg(depotTerm);
    }
    auto row = bills::openRows(*m_connection, sums, args);
    if (row->Eof() || row->Fields(1).IsNull() || row->Fields(1).AsFloat() == 0) return {};
    return {row->Fields(1).AsFloat(), row->Fields(0).AsFloat()};
}

TAdjustmentFigures FiguresOf(const TReplacedCost& held, double adjCostPrice, bool found)
{
    TAdjustmentFigures f;
    f.AdjPrice = adjCostPrice;
    if (!found) return f;
    f.KCNum = held.num;
    f.FinCost = held.costPrice();
    f.AdjPrice = adjCostPrice - f.FinCost;
    f.KCCostSum = f.FinCost * held.num;
    f.AdjCostSum = adjCostPrice * held.num;
    f.AdjustCostLose = adjCostPrice * held.num - held.costSum;
    return f;
}

} // namespace orvia::modules::inventory_reports

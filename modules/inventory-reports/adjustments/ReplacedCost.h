#pragma once
// The stock and cost a cost adjustment line replaces: the latest balance of
// the product in its company (and depot, when the company costs per depot)
// before the bill takes effect. A company costed by month reads the month-end
// balances (TBC031) of a month before the bill's month; one costed by moving
// average the daily balances (TBC043) of the latest day before the bill's day.
// Balances with no quantity or no cost are passed over. The server reads
// them ("GetReplacedStockCost;1"), as it does for the adjustments' report.

#include "framework/data/bills/StockBillRoutines.h"
#include "platform/core/DateTime.h"

#include <QHash>
#include <QString>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::inventory_reports {

struct TReplacedCost {
    double num = 0;
    double costSum = 0;
    double costPrice() const { return num == 0 ? 0 : costSum / num; }
};

class TReplacedCosts {
public:
    explicit TReplacedCosts(TADOConnection* connection) : m_connection(connection) {}
    void setConnection(TADOConnection* connection);
    // The company's costing marks, read once a company.
    const TCalCostMarks& marksOf(const QString& company);
    // The balance a line of the product replaces; none (zeros) before any balance.
    TReplacedCost of(const QString& company, const QString& depot, const DateTime& day, const QString& product);
    // Balances and marks are read again (the bill's company, depot or date changed, or a costing ran).
    void forget();

private:
    TReplacedCost read(const QString& company, const QString& depot, const DateTime& day, const QString& product);

    TADOConnection* m_connection;
    QHash<QString, TCalCostMarks> m_marks;
    QHash<QString, TReplacedCost> m_costs;
};

// Each figure a line shows beside its new unit cost.
struct TAdjustmentFigures {
    double KCNum = 0, FinCost = 0, AdjPrice = 0, KCCostSum = 0, AdjCostSum = 0, AdjustCostLose = 0;
};
TAdjustmentFigures FiguresOf(const TReplacedCost& held, double adjCostPrice, bool found);

} // namespace orvia::modules::inventory_reports

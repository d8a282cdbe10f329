#pragma once
// "核算成本单价" beside bill lines: the plan price of each line's product in
// the bill's depot on its business day, as the plan-price procedure gives it.
// The column is the lines' own calculated field "TxPlanPrice" (read-only,
// "#,##0.00"); the prices are read again whenever the depot, the day or the
// products change (Refresh), never per row shown.

#include "platform/db/Event.h"

#include <QHash>
#include <QString>

namespace orvia {

class TADOConnection;
class TDataSet;
class TDBGrid;
class TField;

namespace modules::lending {

class TPlanPriceColumn {
public:
    explicit TPlanPriceColumn(TDataSet& lines, QString productField = QStringLiteral("PrdWithinNo"));

    // The prices of the lines' products in the depot on the day (none without either); the grid shows them at once.
    void Refresh(TADOConnection& connection, const QString& depot, const TField* day, TDBGrid* grid = nullptr);
    // The price shown for the product; 0 for none.
    double Price(const QString& product) const { return m_prices.value(product.trimmed()); }

private:
    TDataSet& m_lines;
    QString m_product;
    QHash<QString, double> m_prices;
    Event<TDataSet&>::Connection m_calc;
};

} // namespace modules::lending
} // namespace orvia

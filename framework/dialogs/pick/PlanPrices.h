#pragma once
// The planned prices with tax of a product in depots on the server's date, by
// depot, as the database's "CalTxPlanPrice;1" gives them.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orvia {

class TADOConnection;

QHash<QString, double> PlanPrices(TADOConnection& connection, const QString& product, QStringList depots);
// The same for several products, keyed "product<TAB>depot".
QHash<QString, double> PlanPricesOf(TADOConnection& connection, const QStringList& products, QStringList depots);

// The stock of a product per depot (by depot number) with its lowest sale
// price, cost price and planned price; only depots that hold some, if asked.
struct DepotPrice {
    QString depot;
    QString depotName;
    double stock = 0;
    std::optional<double> lowestPrice;
    double costPrice = 0;
    std::optional<double> plannedPrice;
};
std::vector<DepotPrice> DepotPrices(TADOConnection& connection, const QString& product, bool inStockOnly);

} // namespace orvia

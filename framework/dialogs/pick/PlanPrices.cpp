/*
 * Reads planned prices by product and depot, and joins them to the stock rows of one product.
 * PlanPricesOf tidies the depot list and asks for prices at the server's time; PlanPrices narrows
 * that to one product, and DepotPrices uses it to complete its rows.
 */
#include "framework/dialogs/pick/PlanPrices.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/StockBillRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QSet>

namespace orvia {

QHash<QString, double> PlanPricesOf(TADOConnection& connection, const QStringList& products, QStringList depots)
{
    // The list is the function's own copy, so the caller's order survives; the same depots give
    // the same list in whatever order they came.
    depots.removeDuplicates();
    depots.sort();
    return OpenPlanPrices(connection, depots, products, GetServerDateTime(&connection));
}

QHash<QString, double> PlanPrices(TADOConnection& connection, const QString& product, QStringList depots)
{
    QHash<QString, double> out;
    const QString prefix = product.trimmed() + u'\t';
    const QHash<QString, double> all = PlanPricesOf(connection, {product}, std::move(depots));
    // Only the prefix length is cut off: for product "P1" the key "P1<TAB>03" loses three
    // characters and becomes "03".
    for (auto it = all.constBegin(); it != all.constEnd(); ++it) out.insert(it.key().mid(prefix.size()), it.value());
    return out;
}

std::vector<DepotPrice> DepotPrices(TADOConnection& connection, const QString& product, bool inStockOnly)
{
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT TBC017.DepotNo, TAF062.DepotName, TBC017.SepDepotStNum, "
                                               "TBC017.MinSalePrc, TBC017.StCostPrice FROM TBC017 "
                                               "LEFT OUTER JOIN TAF062 ON TAF062.DepotNo = TBC017.DepotNo "
                                               "WHERE TBC017.PrdWithinNo = :product ORDER BY TBC017.DepotNo"),
                                {{QStringLiteral("product"), Variant(product)}});
    std::vector<DepotPrice> out;
    QStringList depots;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // Only a stock of exactly zero is skipped; negative stock stays in.
        if (inStockOnly && rows->Fields(2).AsFloat() == 0) continue;
        DepotPrice p;
        // Trimmed because this number is the key for the planned price lookup below.
        p.depot = rows->Fields(0).AsString().trimmed();
        p.depotName = rows->Fields(1).AsString();
        p.stock = rows->Fields(2).AsFloat();
        // A NULL price stays unset, which keeps it apart from a price of 0.
        if (!rows->Fields(3).IsNull()) p.lowestPrice = rows->Fields(3).AsFloat();
        p.costPrice = rows->Fields(4).AsFloat();
        depots << p.depot;
        out.push_back(std::move(p));
    }
    const QHash<QString, double> planned = PlanPrices(connection, product, depots);
    for (DepotPrice& p : out)
        if (planned.contains(p.depot)) p.plannedPrice = planned.value(p.depot);
    return out;
}

} // namespace orvia

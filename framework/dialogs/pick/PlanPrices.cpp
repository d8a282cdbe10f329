#include "framework/dialogs/pick/PlanPrices.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QSet>

namespace orvia {

QHash<QString, double> PlanPricesOf(TADOConnection& connection, const QStringList& products, QStringList depots)
{
    depots.removeDuplicates();
    depots.sort();
    QHash<QString, double> out;
    if (depots.isEmpty() || products.isEmpty()) return out;
    QStringList quoted;
    for (const QString& depot : depots) quoted << sql::quotedLiteral(depot);
    QStringList quotedProducts;
    for (const QString& product : products) quotedProducts << sql::quotedLiteral(product.trimmed());
    QString productList = quotedProducts.join(u',');
    // A list too long for the parameter asks for every product, and the rows are kept for the listed ones.
    if (productList.size() > 4000) productList = QStringLiteral("'%'");
    QSet<QString> wanted;
    for (const QString& product : products) wanted.insert(product.trimmed());
    TADOStoredProc proc;
    proc.SetConnection(&connection);
    proc.SetProcedureName(QStringLiteral("CalTxPlanPrice;1"));
    proc.Parameters().Refresh();
    proc.Parameters().ParamByName(QStringLiteral("@DepotNo")).SetValue(quoted.join(u','));
    proc.Parameters().ParamByName(QStringLiteral("@PrdWithinNo")).SetValue(productList);
    proc.Parameters().ParamByName(QStringLiteral("@Date")).SetValue(GetServerDateTime(&connection));
    proc.Open();
    for (proc.First(); !proc.Eof(); proc.Next()) {
        const QString product = proc.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
        if (!wanted.contains(product)) continue;
        out.insert(product + u'\t' + proc.FieldByName(QStringLiteral("DepotNo")).AsString().trimmed(),
                   proc.FieldByName(QStringLiteral("TxPlanPrice")).AsFloat());
    }
    return out;
}

QHash<QString, double> PlanPrices(TADOConnection& connection, const QString& product, QStringList depots)
{
    QHash<QString, double> out;
    const QString prefix = product.trimmed() + u'\t';
    const QHash<QString, double> all = PlanPricesOf(connection, {product}, std::move(depots));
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
        if (inStockOnly && rows->Fields(2).AsFloat() == 0) continue;
        DepotPrice p;
        p.depot = rows->Fields(0).AsString().trimmed();
        p.depotName = rows->Fields(1).AsString();
        p.stock = rows->Fields(2).AsFloat();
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

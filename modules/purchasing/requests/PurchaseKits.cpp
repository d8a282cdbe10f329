/*
 * Reads the kit rows of several finished products in one query and flattens them into a vector,
 * each entry naming its product, so that callers can regroup or number them as they need.
 */
#include "modules/purchasing/requests/PurchaseKits.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/rights/TSqlCondition.h"
#include "platform/db/Field.h"

namespace orvia::modules::purchasing {

std::vector<TKitComponent> ReadKitComponents(TADOConnection& connection, const QStringList& products)
{
    std::vector<TKitComponent> out;
    // With no products the IN list would have no values, so nothing is queried.
    if (products.isEmpty()) return out;
    TSqlCondition c;
    // A component without a TAF068 row still comes back, with a null unit and Bought 0, because
    // the request's rule counts unbought rows when it numbers with gaps. A null HomemadeMark
    // counts as 0, hence as bought.
    c.sql(QStringLiteral("SELECT H.PrdWithinNo AS Prd, K.PrdWithinNo, K.RationNum, T.MainMeasUnitNo, CASE WHEN T.PrdWithinNo IS NOT "
                         "NULL AND COALESCE(T.HomemadeMark, 0) = 0 THEN 1 ELSE 0 END AS Bought FROM TAF092 K JOIN TAF091 H ON "
                         "H.StockMatchNo = K.StockMatchNo LEFT OUTER JOIN TAF068 T ON T.PrdWithinNo = K.PrdWithinNo WHERE "
                         "H.PrdWithinNo IN "))
        .valueList(products)
        .sql(QStringLiteral(" ORDER BY H.PrdWithinNo, H.StockMatchNo, K.RowNo, K.ID"));
    TADODataSet rows;
    OpenSqlCondition(rows, connection, c);
    for (rows.First(); !rows.Eof(); rows.Next())
        out.push_back({rows.FieldByName(QStringLiteral("Prd")).AsString().trimmed(), rows.FieldByName(QStringLiteral("PrdWithinNo")).Value(),
                       rows.FieldByName(QStringLiteral("MainMeasUnitNo")).Value(), rows.FieldByName(QStringLiteral("RationNum")).AsFloat(),
                       rows.FieldByName(QStringLiteral("Bought")).AsInteger() == 1});
    return out;
}

} // namespace orvia::modules::purchasing

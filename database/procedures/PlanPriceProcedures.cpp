#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QSet>

namespace orvia::procedures {

namespace {

// The values of a list as callers write it ("'D1','D2'" or a single value),
// without their quotes; "%" alone stands for every value (an empty list).
QStringList listValues(const QString& text, bool* all = nullptr)
{
    QStringList out;
    for (QString v : text.split(u',', Qt::SkipEmptyParts)) {
        v = sql::literalText(v.trimmed()).trimmed();
        if (v == u"%") {
            if (all) *all = true;
            return {};
        }
        if (!v.isEmpty()) out << v;
    }
    return out;
}

// The planned price with tax of each product in each depot on the date: the
// price of the latest planned-price bill of that depot whose change date is
// not after the date and whose end date, if any, is not before it.
std::unique_ptr<db::Cursor> calTxPlanPrice(const ProcedureCall& call)
{
    const QStringList depots = listValues(textParam(call, "@DepotNo"));
    bool allProducts = false;
    const QStringList products = listValues(textParam(call, "@PrdWithinNo"), &allProducts);
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("DepotNo", ftString, 20), column("PrdWithinNo", ftString, 20), column("TxPlanPrice", ftFloat)});
    if (depots.isEmpty() || (products.isEmpty() && !allProducts)) return out;
    const DateTime at = call.param(QStringLiteral("@Date")).value.toDateTime();
    const Variant day(DateTime::fromQDate(at.date()));
    std::vector<Variant> args{Variant(at), day};
    for (const QString& d : depots) args.emplace_back(d);
    QString sql = QStringLiteral("SELECT TBB018.DepotNo, TBB019.PrdWithinNo, TBB019.TxPlanPrice FROM TBB019 "
                                 "INNER JOIN TBB018 ON TBB018.BlNo = TBB019.BlNo "
                                 "WHERE TBB018.ChangePriceDt <= ? AND (TBB018.AdjCloseDt IS NULL OR TBB018.AdjCloseDt >= ?) "
                                 "AND TBB018.DepotNo IN (%1)")
                      .arg(parameterMarks(depots.size()));
    if (!allProducts) {
        sql += QStringLiteral(" AND TBB019.PrdWithinNo IN (%1)").arg(parameterMarks(products.size()));
        for (const QString& p : products) args.emplace_back(p);
    }
    sql += QStringLiteral(" ORDER BY TBB018.ChangePriceDt DESC, TBB018.ID DESC");
    ProcSql q(call.connection());
    auto rows = q.open(sql, std::span<const Variant>(args));
    QSet<QString> seen;
    while (rows->next()) {
        const QString depot = rows->getString(0).trimmed();
        const QString product = rows->getString(1).trimmed();
        if (seen.contains(depot + u'\x1f' + product)) continue;
        seen.insert(depot + u'\x1f' + product);
        out->addRow({Variant(depot), Variant(product), rows->isNull(2) ? Variant::null() : Variant(rows->getDouble(2))});
    }
    return out;
}

} // namespace

std::vector<ProcedureDefinition> planPriceProcedures()
{
    return {{QStringLiteral("CalTxPlanPrice;1"),
             {returnValue(), input("@DepotNo", ftString, 4000), input("@PrdWithinNo", ftString, 8000),
              input("@Date", ftDateTime)},
             calTxPlanPrice}};
}

} // namespace orvia::procedures

#include "database/procedures/stock/CostAdjustmentChecks.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/stock/StockCosting.h"
#include "platform/core/DateTime.h"

#include <QDate>

namespace orvia::procedures {

namespace {

const QString Kind = QStringLiteral("TBC041");

QString adjustedTwiceRefusal(ProcSql& sql, const QString& billNo)
{
    auto bill = sql.open(QStringLiteral("SELECT B.ComNo, C.ComNm, B.DepotNo, B.OperationDt FROM TBC041 B LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo "
                                        "WHERE B.BlKindNo = ? AND B.BlNo = ?"),
                         {Variant(Kind), Variant(billNo)});
    if (!bill->next() || bill->isNull(3)) return {};
    const QString company = bill->getString(0).trimmed();
    const QString companyName = bill->isNull(1) ? company : bill->getString(1).trimmed();
    const QString depot = bill->isNull(2) ? QString() : bill->getString(2).trimmed();
    const QDate day = bill->getDateTime(3).date();
    // Another session saving for the company waits here until this save ends, and then sees this bill.
    sql.execute(QStringLiteral("UPDATE TAF022 SET ComNo = ComNo WHERE ComNo = ?"), {Variant(company)});
    const CostSettings settings = costSettingsOf(sql.connection(), company);
    const bool byDay = settings.dayMark() == u"D";
    const QDate from = byDay ? day : QDate(day.year(), day.month(), 1);
    const QDate to = byDay ? day.addDays(1) : from.addMonths(1);
    QString text = QStringLiteral("SELECT DISTINCT P.PrdNm, D.DepotName FROM TBC042 L INNER JOIN TBC041 B ON B.BlKindNo = L.BlKindNo AND B.BlNo = L.BlNo "
                                  "LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo LEFT OUTER JOIN TAF062 D ON D.DepotNo = B.DepotNo "
                                  "WHERE B.BlKindNo = ? AND B.BlNo <> ? AND B.ComNo = ? AND B.OperationDt >= ? AND B.OperationDt < ? "
                                  "AND L.PrdWithinNo IN (SELECT PrdWithinNo FROM TBC042 WHERE BlKindNo = ? AND BlNo = ?)");
    std::vector<Variant> args{Variant(Kind), Variant(billNo), Variant(company), Variant(DateTime::fromQDate(from)), Variant(DateTime::fromQDate(to)),
                              Variant(Kind), Variant(billNo)};
    const bool depotTerm = settings.byDepot && !depot.isEmpty();
    if (depotTerm) {
        text += QStringLiteral(" AND (B.DepotNo = ? OR COALESCE(B.DepotNo, '') = '')");
        args.push_back(Variant(depot));
    }
    auto met = sql.open(text + QStringLiteral(" ORDER BY P.PrdNm"), std::span<const Variant>(args));
    QStringList names;
    QString depotName;
    while (met->next()) {
        const QString name = met->isNull(0) ? QString() : met->getString(0).trimmed();
        if (!names.contains(name)) names << name;
        if (depotName.isEmpty() && !met->isNull(1)) depotName = met->getString(1).trimmed();
    }
    if (names.isEmpty()) return {};
    QString refusal = QStringLiteral("以下商品%1已做过库存成本调整，不能重复调整：\n%2\n\n公司：%3\n")
                          .arg(byDay ? QStringLiteral("在同一天") : QStringLiteral("在同一月份"), names.join(u','), companyName);
    if (settings.byDepot && !depotName.isEmpty()) refusal += QStringLiteral("仓库：%1\n").arg(depotName);
    return refusal;
}

} // namespace

std::vector<ProcedureDefinition> costAdjustmentCheckProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back(refusalCheck(QStringLiteral("CheckCostAdjustment"), {returnValue(), input("@BlNo", ftString, 30)},
                               [](ProcSql& sql, const ProcedureCall& call) {
                                   requireRightOnKind(call, Kind);
                                   return adjustedTwiceRefusal(sql, textParam(call, "@BlNo").trimmed());
                               }));
    return out;
}

} // namespace orvia::procedures

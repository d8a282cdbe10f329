/*
 * Finds out whether another TBC041 bill of the same company already adjusts one of this bill's
 * products in the same period, and words the refusal. The bill must already be stored, because its
 * company, depot, date and products are read back from the tables. The company's cost settings
 * decide whether the period is a day or a month and whether depots are told apart. An empty text
 * means that no such bill was met.
 */
#include "database/procedures/stock/CostAdjustmentChecks.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/stock/StockCosting.h"
#include "database/schema/declarations/InventoryReportsDeclaration.h"
#include "platform/core/DateTime.h"

#include <QDate>
#include <QStringList>

namespace orvia::procedures {

namespace {

const QString Kind = QStringLiteral("TBC041");

// The account set's wording of the refusal (ours when it has none), each "%s" taking the next argument.
QString phraseWith(ProcSql& sql, int no, const QStringList& args)
{
    const auto stored = sql.scalar(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = ?"), {Variant(no)});
    // The built-in wordings are indexed from 9060, so 9062 reads element 2. Only numbers that
    // array covers may be passed.
    QString text = stored && !stored->isNull() && !stored->toString().trimmed().isEmpty() ? stored->toString().trimmed()
                                                                                       : QString::fromUtf8(schema::declarations::CostAdjustedTwicePhrases[no - 9060].text);
    QString out;
    qsizetype from = 0, next = 0;
    // Only the template is searched, so a "%s" inside a product name is left as it is. Markers
    // beyond the arguments vanish: "%s a %s" with the single argument X gives "X a ".
    for (qsizetype at = text.indexOf(QLatin1String("%s")); at >= 0; at = text.indexOf(QLatin1String("%s"), from)) {
        out += text.mid(from, at - from);
        if (next < args.size()) out += args.at(next++);
        from = at + 2;
    }
    return out + text.mid(from);
}

QString adjustedTwiceRefusal(ProcSql& sql, const QString& billNo)
{
    auto bill = sql.open(QStringLiteral("SELECT B.ComNo, C.ComNm, B.DepotNo, B.OperationDt FROM TBC041 B LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo "
                                        "WHERE B.BlKindNo = ? AND B.BlNo = ?"),
                         {Variant(Kind), Variant(billNo)});
    // Without a stored bill or an operation date there is no period to compare, so nothing is
    // refused.
    if (!bill->next() || bill->isNull(3)) return {};
    const QString company = bill->getString(0).trimmed();
    const QString companyName = bill->isNull(1) ? company : bill->getString(1).trimmed();
    const QString depot = bill->isNull(2) ? QString() : bill->getString(2).trimmed();
    const QDate day = bill->getDateTime(3).date();
    // Another session saving for the company waits here until this save ends, and then sees this bill.
    sql.execute(QStringLiteral("UPDATE TAF022 SET ComNo = ComNo WHERE ComNo = ?"), {Variant(company)});
    const CostSettings settings = costSettingsOf(sql.connection(), company);
    const bool byDay = settings.dayMark() == u"D";
    // The range includes its start and excludes its end, so times within the last day still count.
    // A bill of 17 March covers 1 March up to 1 April by month, or 17 March up to 18 March by day.
    const QDate from = byDay ? day : QDate(day.year(), day.month(), 1);
    const QDate to = byDay ? day.addDays(1) : from.addMonths(1);
    // The bill itself is excluded by number. The outer joins keep a met product that has no name
    // record, so it still causes a refusal.
    QString text = QStringLiteral("SELECT DISTINCT P.PrdNm, D.DepotName FROM TBC042 L INNER JOIN TBC041 B ON B.BlKindNo = L.BlKindNo AND B.BlNo = L.BlNo "
                                  "LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo LEFT OUTER JOIN TAF062 D ON D.DepotNo = B.DepotNo "
                                  "WHERE B.BlKindNo = ? AND B.BlNo <> ? AND B.ComNo = ? AND B.OperationDt >= ? AND B.OperationDt < ? "
                                  "AND L.PrdWithinNo IN (SELECT PrdWithinNo FROM TBC042 WHERE BlKindNo = ? AND BlNo = ?)");
    // The order follows the question marks in the text. The depot is added last because its
    // condition is appended last.
    std::vector<Variant> args{Variant(Kind), Variant(billNo), Variant(company), Variant(DateTime::fromQDate(from)), Variant(DateTime::fromQDate(to)),
                              Variant(Kind), Variant(billNo)};
    // When depots are not costed apart, or this bill has none, no depot condition is added and
    // bills of every depot are met.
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
        // DISTINCT works on pairs of product and depot, so a product met in two depots comes back
        // twice and is listed once here.
        if (!names.contains(name)) names << name;
        // Comes from the bills met, not from this one, and stays empty when none of them has a
        // named depot.
        if (depotName.isEmpty() && !met->isNull(1)) depotName = met->getString(1).trimmed();
    }
    if (names.isEmpty()) return {};
    const QString lf = QStringLiteral("\n");
    // The line breaks are arguments too, so each takes up one "%s" of the wording; adding or
    // dropping one shifts everything after it.
    QStringList words{lf, names.join(u','), lf, lf, companyName, lf};
    const bool withDepot = settings.byDepot && !depotName.isEmpty();
    if (withDepot) words << depotName << lf;
    // A day period adds 2 to 9060 and a depot adds 1, so a day with a depot gives 9063. The number
    // has to agree with the words collected above.
    return phraseWith(sql, byDay ? (withDepot ? 9063 : 9062) : (withDepot ? 9061 : 9060), words);
}

} // namespace

std::vector<ProcedureDefinition> costAdjustmentCheckProcedures()
{
    std::vector<ProcedureDefinition> out;
    // The right on the kind is required first, so an operator without it learns nothing about
    // other bills.
    out.push_back(refusalCheck(QStringLiteral("CheckCostAdjustment"), {returnValue(), input("@BlNo", ftString, 30)},
                               [](ProcSql& sql, const ProcedureCall& call) {
                                   requireRightOnKind(call, Kind);
                                   return adjustedTwiceRefusal(sql, textParam(call, "@BlNo").trimmed());
                               }));
    return out;
}

} // namespace orvia::procedures

/*
 * Lists and stores the monthly apportioned cost and charge rates of home-made products for one
 * company. Both procedures first check the same right and reduce the given day to its month
 * through monthOf, so rows are written and looked up under the first day of the month. Reading
 * fills a missing rate from an earlier month without storing it; only a save creates a row for the
 * month.
 */
#include "database/procedures/production/Apportionment.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

const QString RatesKind = QStringLiteral("TEA011_1");

// A half-open range: first belongs to the month, next is the first day after it.
struct Month {
    Variant first, next;
};

Month monthOf(const ProcedureCall& call)
{
    const Variant day = call.param(QStringLiteral("@YearMonth")).value;
    if (day.isNull()) throw EDatabaseError(QStringLiteral("请选择年月。"));
    const QDate d = day.toDateTime().toQDateTime(Qt::UTC).date();
    // Any day of the month leads to the same key: 17 March gives 1 March and 1 April, and 17
    // December runs on to 1 January of the next year.
    const QDate first(d.year(), d.month(), 1), next = first.addMonths(1);
    return {Variant(DateTime::fromDate(first.year(), first.month(), 1)), Variant(DateTime::fromDate(next.year(), next.month(), 1))};
}

// A rate of the month, else of the product's latest earlier month.
QString rate(const char* column)
{
    // The fallback works per column, so a null in the month's own row is filled as well, even
    // though HasRow is then 1. Each use adds two placeholders, company and month, in that order.
    return QStringLiteral("COALESCE(R.%1, (SELECT TOP 1 E.%1 FROM TEC013 E WHERE E.ComNo = ? AND E.PrdWithinNo = P.PrdWithinNo AND "
                          "E.YearMonth < ? ORDER BY E.YearMonth DESC)) AS %1")
        .arg(QString::fromLatin1(column));
}

std::unique_ptr<db::Cursor> rates(const ProcedureCall& call)
{
    requireRightOnKind(call, RatesKind);
    const Variant company(textParam(call, "@ComNo").trimmed());
    const Month m = monthOf(call);
    ProcSql sql(call.connection());
    // The nine parameters follow the text: company and both month bounds for the receipts, company
    // and month for each of the two rates, then company and month for the join to TEC013. A change
    // to the order of the columns must move the parameters with it. Both sums are subqueries, so
    // several routing steps or receipts do not multiply the product's row.
    return sql.open(
        QStringLiteral("SELECT P.PrdWithinNo, P.PrdCode, P.PrdNm, P.FinishedProductMark, P.PartsMark, K.NoPath, CASE WHEN R.ID IS NULL THEN 0 ELSE 1 END AS "
                       "HasRow, COALESCE((SELECT SUM(S.StandardWorkTime) FROM TEA002 T JOIN TEA003 S ON S.TechnicsNo = T.TechnicsNo WHERE "
                       "T.PrdWithinNo = P.PrdWithinNo), 0) AS WorkTime, COALESCE((SELECT SUM(L.ExaQualityEligibleNum) FROM TEC006 L JOIN TEC005 H "
                       "ON H.BlKindNo = L.BlKindNo AND H.BlNo = L.BlNo WHERE H.BlKindNo = 'TEC005' AND H.ComNo = ? AND H.InStDt >= ? AND "
                       "H.InStDt < ? AND L.PrdWithinNo = P.PrdWithinNo), 0) AS ExaQualityEligibleNum, ") +
            rate("ProduceCostApport") + QStringLiteral(", ") + rate("ProduceChargeApport") +
            QStringLiteral(" FROM TAF068 P LEFT OUTER JOIN TEC013 R ON R.ComNo = ? AND R.YearMonth = ? AND R.PrdWithinNo = P.PrdWithinNo "
                           "LEFT OUTER JOIN TAF075 B ON B.BrdClsNo = P.BrdClsNo LEFT OUTER JOIN TAF067 K ON K.ClsNo = B.ClsNo "
                           "WHERE P.HomemadeMark = 1 AND P.StopUseState = 1 AND (P.FinishedProductMark = 1 OR P.PartsMark = 1) "
                           "ORDER BY P.PrdCode, P.PrdWithinNo"),
        {company, m.first, m.next, company, m.first, company, m.first, company, m.first});
}

std::unique_ptr<db::Cursor> save(const ProcedureCall& call)
{
    requireRightOnKind(call, RatesKind);
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    const Variant company(textParam(call, "@ComNo").trimmed()), product(textParam(call, "@PrdWithinNo").trimmed());
    const Month m = monthOf(call);
    // A rate left null is stored as 0, so the row then counts as having a value and the listing no
    // longer falls back to an earlier month for it.
    const auto amount = [&](const char* name) {
        const Variant v = call.param(QString::fromLatin1(name)).value;
        return v.isNull() ? Variant(Currency()) : Variant(v.toCurrency());
    };
    const Variant cost = amount("@Cost"), charge = amount("@Charge");
    ProcSql sql(call.connection());
    // The update goes first and its row count tells whether the month has a row; only at 0 is one
    // inserted. RecManNo and RecDt are set by the insert alone, so a later change keeps the first
    // recorder and time.
    if (sql.execute(QStringLiteral("UPDATE TEC013 SET ProduceCostApport = ?, ProduceChargeApport = ? WHERE ComNo = ? AND YearMonth = ? AND "
                                   "PrdWithinNo = ?"),
                    {cost, charge, company, m.first, product}) == 0)
        sql.execute(QStringLiteral("INSERT INTO TEC013 (ComNo, YearMonth, PrdWithinNo, ProduceCostApport, ProduceChargeApport, RecManNo, RecDt) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {company, m.first, product, cost, charge, login ? Variant(login->handlerNo) : Variant::null(), Variant(BusinessClock::now())});
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> apportionmentProcedures()
{
    return {{QStringLiteral("TEC013Rates"), {returnValue(), input("@ComNo", ftString, 20), input("@YearMonth", ftDateTime)}, rates},
            {QStringLiteral("TEC013Save"),
             {returnValue(), input("@ComNo", ftString, 20), input("@YearMonth", ftDateTime), input("@PrdWithinNo", ftString, 20),
              input("@Cost", ftBCD), input("@Charge", ftBCD)},
             save}};
}

} // namespace orvia::procedures

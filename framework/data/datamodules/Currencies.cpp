/*
 * Supplies the database side of the currency decisions: it fetches account currencies, stored
 * rates and the base currency, then hands them to the overloads of the same names in
 * CurrencyRules. Each routine settles its connection once and uses it for all its reads, so the
 * facts compared come from one account set.
 */
#include "framework/data/datamodules/Currencies.h"

#include "framework/common/CurrencyRules.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

QString baseCurrency(TADOConnection& connection) { return GetSysCfgText(QStringLiteral("BWB"), &connection).trimmed(); }

} // namespace

bool IsSameCurrency(const QString& account1, const QString& account2, TADOConnection* connection)
{
    TADOConnection& conn = RoutineConnection(connection);
    auto rows = bills::openRows(conn, QStringLiteral("SELECT AccountNo, MoneyKindNo FROM TAC009 WHERE AccountNo = :A1 OR AccountNo = :A2"),
                                {{QStringLiteral("A1"), Variant(account1)}, {QStringLiteral("A2"), Variant(account2)}});
    QString currency1, currency2;
    // Rows arrive in no fixed order, so each is matched by its number, ignoring case. The two
    // tests are independent because one account may be passed twice, and its single row must then
    // fill both currencies.
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString account = rows->FieldByName(QStringLiteral("AccountNo")).AsString();
        const QString currency = rows->FieldByName(QStringLiteral("MoneyKindNo")).AsString().trimmed();
        if (account.compare(account1, Qt::CaseInsensitive) == 0) currency1 = currency;
        if (account.compare(account2, Qt::CaseInsensitive) == 0) currency2 = currency;
    }
    // An account without a row leaves its currency empty, and the rule is given the base currency
    // to settle that case.
    return IsSameCurrency(currency1, currency2, baseCurrency(conn));
}

double GetExchangeRate(const QString& from, const QString& to, DateTime date, TADOConnection* connection)
{
    TADOConnection& conn = RoutineConnection(connection);
    const ExchangeRateLookup lookup = [&conn](const QString& currency, const QDate& day) -> std::optional<double> {
        // The limit is the last second of the day, so a rate stored with a time of day still
        // counts. With rates from 1 March and from 10 March 15:00, 10 March takes the later and 9
        // March the earlier.
        const DateTime dayEnd = DateTime::fromParts(day.year(), day.month(), day.day(), 23, 59, 59);
        auto rows = bills::openRows(conn,
                                    QStringLiteral("select top 1 ExchangeRate from TAC063 where MoneyKindNo = :Currency "
                                                   "and ExchangeRateDt <= :DayEnd order by ExchangeRateDt desc"),
                                    {{QStringLiteral("Currency"), Variant(currency)}, {QStringLiteral("DayEnd"), Variant(dayEnd)}});
        if (rows->IsEmpty()) return std::nullopt;
        // A row whose rate is null gives 0.0, which differs from nullopt, the answer when no rate
        // exists up to that day.
        return rows->Fields(0).Value().toDoubleOr(0.0);
    };
    return GetExchangeRate(from, to, date, baseCurrency(conn), lookup);
}

bool IsForeignCurrencyUsed(TADOConnection* connection)
{
    TADOConnection& conn = RoutineConnection(connection);
    // Asked first, so the accounts are not read when the function is off; the rule below can then
    // be given a plain true.
    if (!IsFunctionInUse(QStringLiteral("60"), &conn)) return false;
    auto rows = bills::openRows(conn, QStringLiteral("select DISTINCT MoneyKindNo from TAC009 where ISNULL(MoneyKindNo,'')<>''"), {});
    QStringList currencies;
    for (rows->First(); !rows->Eof(); rows->Next()) currencies << rows->Fields(0).AsString().trimmed();
    return IsForeignCurrencyUsed(true, currencies, baseCurrency(conn));
}

} // namespace orvia

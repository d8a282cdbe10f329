/*
 * Maintains the exchange rates by day and the choice of base currency. Both entry points follow
 * one path: check the operator's right on the currency kind, open a transaction, validate the
 * currencies against TAC062, write, and commit once nothing has thrown. They share TAC063: saving
 * rates edits single days there, while a change of base currency clears the old base's rates from
 * it.
 */
#include "database/procedures/ledger/CurrencyProcedures.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <cmath>
#include <map>

namespace orvia::procedures {

namespace {

constexpr int ModifyHandle = 203;
const QString CurrencyKind = QStringLiteral("TAC062");

QString baseCurrency(ProcSql& sql)
{
    const auto base = sql.scalar(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'BWB'"), {});
    return base && !base->isEmpty() ? base->toString().trimmed() : QString();
}

void requireCurrency(ProcSql& sql, const QString& currency)
{
    if (currency.isEmpty() || !sql.scalar(QStringLiteral("SELECT 1 FROM TAC062 WHERE MoneyKindNo = ?"), {currency}))
        throw EDatabaseError(QStringLiteral("币种“%1”不存在。").arg(currency));
}

// The days and their rates of the text; a day given twice keeps its last rate.
std::map<QDate, double> ratesOf(const QString& text)
{
    std::map<QDate, double> out;
    for (const QString& item : text.split(u';', Qt::SkipEmptyParts)) {
        // Without "=" the index is -1 and left(-1) yields the whole item; the eq < 0 test refuses
        // it even if the text is a valid day.
        const qsizetype eq = item.indexOf(u'=');
        const QDate day = QDate::fromString(item.left(eq).trimmed(), Qt::ISODate);
        if (eq < 0 || !day.isValid()) throw EDatabaseError(QStringLiteral("汇率“%1”无效。").arg(item));
        const QString value = item.mid(eq + 1).trimmed();
        bool ok = true;
        // An empty value becomes 0, which saveRates turns into a delete: "2024-03-01=" removes the
        // rate of 1 March.
        const double rate = value.isEmpty() ? 0.0 : value.toDouble(&ok);
        if (!ok || !std::isfinite(rate)) throw EDatabaseError(QStringLiteral("汇率“%1”无效。").arg(item));
        if (rate < 0) throw EDatabaseError(QStringLiteral("有负汇率存在，不能保存数据。"));
        out[day] = rate;
    }
    return out;
}

std::unique_ptr<db::Cursor> saveRates(const ProcedureCall& call)
{
    requireHandleOnKind(call, CurrencyKind, ModifyHandle);
    const QString currency = textParam(call, "@MoneyKindNo").trimmed(), book = textParam(call, "@BookMoneyNo").trimmed();
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    requireCurrency(sql, currency);
    requireCurrency(sql, book);
    if (currency.compare(book, Qt::CaseInsensitive) == 0) throw EDatabaseError(QStringLiteral("本币与外币相同，不能保存数据。"));
    // The whole text is parsed before the first pass of the loop, so a bad item is refused before
    // a rate is touched.
    for (const auto& [day, rate] : ratesOf(textParam(call, "@Rates"))) {
        const Variant at = DateTime::fromQDate(day);
        if (rate == 0) {
            sql.execute(QStringLiteral("DELETE FROM TAC063 WHERE MoneyKindNo = ? AND BookMoneyNo = ? AND ExchangeRateDt = ?"), {currency, book, at});
            continue;
        }
        // An update that hits no row means the day has no rate yet, and only then is a row
        // inserted; saving a day again replaces its rate.
        if (sql.execute(QStringLiteral("UPDATE TAC063 SET ExchangeRate = ? WHERE MoneyKindNo = ? AND BookMoneyNo = ? AND ExchangeRateDt = ?"),
                        {Variant(rate), currency, book, at}) == 0)
            sql.execute(QStringLiteral("INSERT INTO TAC063 (MoneyKindNo, BookMoneyNo, ExchangeRateDt, ExchangeRate) VALUES (?, ?, ?, ?)"),
                        {currency, book, at, Variant(rate)});
    }
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> setBookCurrency(const ProcedureCall& call)
{
    requireHandleOnKind(call, CurrencyKind, ModifyHandle);
    const QString chosen = textParam(call, "@MoneyKindNo").trimmed();
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    requireCurrency(sql, chosen);
    const QString old = baseCurrency(sql);
    if (old.compare(chosen, Qt::CaseInsensitive) != 0) {
        // Subjects kept in the old base currency itself do not block the change. Without an old
        // base the check is skipped.
        if (!old.isEmpty() &&
            sql.scalar(QStringLiteral("SELECT 1 FROM TAF134 WHERE COALESCE(ExteriorMoneyNo, '') <> '' AND ExteriorMoneyNo <> ?"), {old}))
            throw EDatabaseError(QStringLiteral("已有科目使用外币核算，不能更改本币！"));
        sql.execute(QStringLiteral("UPDATE TAF022 SET BookMoneyNo = ?"), {chosen});
        // The old base can stand on either side of a rate, as the currency or as the book
        // currency.
        if (!old.isEmpty()) sql.execute(QStringLiteral("DELETE FROM TAC063 WHERE MoneyKindNo = ? OR BookMoneyNo = ?"), {old, old});
        if (sql.execute(QStringLiteral("UPDATE TAS007 SET CfgText = ? WHERE CfgNo = 'BWB'"), {chosen}) == 0)
            sql.execute(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText, Exp) VALUES ('BWB', ?, '本位币')"), {chosen});
    }
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> currencyProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("SaveExchangeRates;1"),
                   {returnValue(), input("@MoneyKindNo", ftString, 40), input("@BookMoneyNo", ftString, 20), input("@Rates", ftMemo)}, saveRates});
    out.push_back({QStringLiteral("SetBookCurrency;1"), {returnValue(), input("@MoneyKindNo", ftString, 40)}, setBookCurrency});
    return out;
}

} // namespace orvia::procedures

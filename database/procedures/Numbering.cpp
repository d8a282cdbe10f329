#include "database/procedures/Numbering.h"
#include "platform/core/BusinessClock.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

#include <QDate>

namespace orvia::procedures {

namespace {

// The most numbers one call may draw.
constexpr int MaxNumbersPerCall = 100000;

struct BillNumbering {
    QString counterKey;
    QString head; // what comes before the serial
    int digits = 4;
};

BillNumbering numberingOf(db::Connection& connection, const QString& billKind)
{
    ProcSql sql(connection);
    auto row = sql.open(QStringLiteral("SELECT UserIdntNo, NowBNPType FROM TAS030 WHERE BlKindNo = ?"), {billKind});
    QString prefix;
    int mode = 3;
    if (row->next()) {
        prefix = row->getString(0).trimmed();
        if (!row->isNull(1)) mode = int(row->getInt64(1));
    }
    const QString kindKey = QStringLiteral("bill|") + billKind.trimmed().toLower();
    if (mode == 1) return {kindKey, QString()};
    if (mode == 2) return {kindKey, prefix};
    const QString day = BusinessClock::currentDate().toString(QStringLiteral("yyMMdd"));
    return {kindKey + u'|' + day, prefix + day};
}

QString format(const BillNumbering& n, int64_t serial)
{
    return n.head + QString::number(serial).rightJustified(n.digits, u'0');
}

} // namespace

int64_t drawCounter(db::Connection& connection, const QString& key, int64_t count)
{
    if (count < 1) count = 1;
    const Variant args[] = {key, count};
    const QString text = connection.backend() == db::Backend::PostgreSQL
                             ? QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) VALUES ($1, $2) "
                                              "ON CONFLICT (CounterKey) DO UPDATE SET Value = NumberCounter.Value + $2 "
                                              "RETURNING Value")
                             : QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) VALUES (?1, ?2) "
                                              "ON CONFLICT (CounterKey) DO UPDATE SET Value = Value + ?2 RETURNING Value");
    auto row = connection.query(text, args);
    if (!row->next()) throw EDatabaseError(QStringLiteral("编号计数器“%1”没有返回值").arg(key));
    const int64_t last = row->getInt64(0);
    while (row->next()) {
    }
    return last;
}

int64_t peekCounter(db::Connection& connection, const QString& key)
{
    ProcSql sql(connection);
    const auto value = sql.scalar(QStringLiteral("SELECT Value FROM NumberCounter WHERE CounterKey = ?"), {key});
    return (value && !value->isEmpty() ? value->toInt64() : 0) + 1;
}

QStringList drawBillNumbers(db::Connection& connection, const QString& billKind, int count)
{
    if (billKind.trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("取单据编号时没有给出单据种类"));
    if (count < 1 || count > MaxNumbersPerCall)
        throw EDatabaseError(QStringLiteral("一次取单据编号的个数（%1）无效").arg(count));
    const BillNumbering n = numberingOf(connection, billKind);
    const int64_t last = drawCounter(connection, n.counterKey, count);
    QStringList out;
    out.reserve(count);
    for (int64_t serial = last - count + 1; serial <= last; ++serial) out << format(n, serial);
    return out;
}

QString nextBillNumber(db::Connection& connection, const QString& billKind)
{
    const BillNumbering n = numberingOf(connection, billKind);
    return format(n, peekCounter(connection, n.counterKey));
}

} // namespace orvia::procedures

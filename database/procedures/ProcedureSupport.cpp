/*
 * Runs the procedures' SQL through a runner made per statement on the call's connection, and
 * builds the parameter readers and table checks on top. Both forms of open, and scalar, end in the
 * span overload, which counts the read; execute and executeDeferred are not counted. The readers
 * look parameters up through the call, so a missing one raises EDatabaseError.
 */
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/TranslatorCatalogue.h"
#include "platform/core/Exceptions.h"
#include "platform/db/drivers/SqlRunner.h"
#include <algorithm>
#include <atomic>

namespace orvia::procedures {

namespace {

std::shared_ptr<const sql::SqlTranslator> translator()
{
    // Built on first use, which the language makes thread-safe; later runners share it, so the
    // catalogue is not rebuilt per statement.
    static const auto shared =
        std::make_shared<const sql::SqlTranslator>(std::make_shared<schema::TranslatorCatalogue>(schema::Schema::accountSet()));
    return shared;
}

} // namespace

ProcSql::ProcSql(db::Connection& connection) : m_connection(connection) {}

ProcedureDefinition refusalCheck(QString name, std::vector<ProcedureParameter> parameters, RefusalRoutine routine)
{
    return {std::move(name), std::move(parameters),
            [routine = std::move(routine)](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                ProcSql sql(call.connection());
                if (const QString refusal = routine(sql, call); !refusal.isEmpty()) throw EDatabaseError(refusal);
                call.setReturnValue(0);
                return nullptr;
            }};
}

std::unique_ptr<db::Cursor> ProcSql::open(const QString& text, std::initializer_list<Variant> args)
{
    return open(text, std::span<const Variant>(args.begin(), args.size()));
}

namespace {
std::atomic<int64_t> readsOpened{0};
}

int64_t ProcSql::ReadsOpened() { return readsOpened.load(std::memory_order_relaxed); }

std::unique_ptr<db::Cursor> ProcSql::open(const QString& text, std::span<const Variant> args)
{
    readsOpened.fetch_add(1, std::memory_order_relaxed);
    db::SqlRunner run(m_connection, translator());
    return run.open(text, args);
}

int64_t ProcSql::execute(const QString& text, std::span<const Variant> args)
{
    db::SqlRunner run(m_connection, translator());
    return run.execute(text, args);
}

int64_t ProcSql::execute(const QString& text, std::initializer_list<Variant> args)
{
    db::SqlRunner run(m_connection, translator());
    return run.execute(text, std::span<const Variant>(args.begin(), args.size()));
}

void ProcSql::executeDeferred(const QString& text, std::initializer_list<Variant> args)
{
    db::SqlRunner run(m_connection, translator());
    run.executeDeferred(text, std::span<const Variant>(args.begin(), args.size()));
}

void ProcSql::executeDeferred(const QString& text, std::span<const Variant> args)
{
    db::SqlRunner run(m_connection, translator());
    run.executeDeferred(text, args);
}

std::optional<Variant> ProcSql::scalar(const QString& text, std::initializer_list<Variant> args)
{
    auto cursor = open(text, args);
    // No row gives nullopt, while a row whose first column is null still gives a value; the
    // existence tests below depend on this difference.
    if (!cursor->next()) return std::nullopt;
    return cursor->value(0);
}

void storeKeyedValue(ProcSql& sql, const char* table, const char* column, const Variant& key, const Variant& value,
                     const Variant& exp, bool withExp)
{
    // A "?" can stand only for a value, so the table and column names are spliced into the text.
    const QString t = QString::fromLatin1(table), c = QString::fromLatin1(column);
    // A new row gets a null [Exp] when withExp is false, while an existing row keeps the
    // explanation it has.
    if (!sql.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE CfgNo = ?").arg(t), {key}))
        sql.execute(QStringLiteral("INSERT INTO %1 (CfgNo, %2, [Exp]) VALUES (?, ?, ?)").arg(t, c),
                    {key, value, withExp ? exp : Variant::null()});
    else if (withExp)
        sql.execute(QStringLiteral("UPDATE %1 SET %2 = ?, [Exp] = ? WHERE CfgNo = ?").arg(t, c), {value, exp, key});
    else
        sql.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE CfgNo = ?").arg(t, c), {value, key});
}

QString textParam(const ProcedureCall& call, const char* name)
{
    return call.param(QString::fromLatin1(name)).value.toString();
}

int intParam(const ProcedureCall& call, const char* name)
{
    const Variant& v = call.param(QString::fromLatin1(name)).value;
    // Text is trimmed first, so " 12 " reads as 12. An empty value and a failed conversion both
    // fall through to the one error below.
    if (!v.isEmpty()) {
        try {
            return v.isText() ? Variant(v.toString().trimmed()).toInt() : v.toInt();
        } catch (const Exception&) {
        }
    }
    throw EDatabaseError(QStringLiteral("参数%1的值不是整数").arg(QString::fromLatin1(name)));
}

QByteArray fileContentsParam(const ProcedureCall& call, const char* name)
{
    const Variant& v = call.param(QString::fromLatin1(name)).value;
    if (v.isEmpty()) return {};
    if (v.isText()) {
        const QString text = v.toString();
        // Each character below 0x100 becomes one byte, so é gives E9. A single character above
        // that, such as U+4E2D, turns the whole text to UTF-8, where é takes the two bytes C3 A9.
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; }) ? text.toLatin1() : text.toUtf8();
    }
    return v.toBytes();
}

bool kindNeedsCheckStep(ProcSql& sql, const QString& kind)
{
    const auto check = sql.scalar(QStringLiteral("SELECT COALESCE(IFNeedCheck, 0) FROM TAS033 WHERE BlKindNo = ?"), {Variant(kind)});
    // A kind without a row and a null IFNeedCheck, read as 0, both mean no check step.
    return check && check->toInt64() != 0;
}

bool billPostedOut(ProcSql& sql, const QString& kind, const QString& billNo)
{
    // A row's existence decides, so a null OutAccountNo or VoucherID still counts; TCC007 is read
    // only when TCC013 has no row.
    return sql.scalar(QStringLiteral("SELECT OutAccountNo FROM TCC013 WHERE BlKindNo = ? AND BlNo = ?"), {Variant(kind), Variant(billNo)}) ||
           sql.scalar(QStringLiteral("SELECT VoucherID FROM TCC007 WHERE BlKindNo = ? AND BlNo = ?"), {Variant(kind), Variant(billNo)});
}

QString parameterMarks(qsizetype n)
{
    // Joining puts commas only between marks: n = 3 gives "?,?,?", and zero or a negative n gives
    // an empty string.
    return n > 0 ? QStringList(n, QStringLiteral("?")).join(u',') : QString();
}

} // namespace orvia::procedures

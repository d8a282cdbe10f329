#include "platform/db/drivers/SqlRunner.h"

#include <algorithm>
#include <unordered_map>

namespace orvia::db {

namespace {

sql::SqlDialect dialectOf(Backend b)
{
    return b == Backend::SQLite ? sql::SqlDialect::SQLite : sql::SqlDialect::PostgreSQL;
}

// The statement's own slice of the text's parameters.
std::span<const Variant> slice(const sql::TranslatedStatement& s, std::span<const Variant> params)
{
    if (s.firstParameter < 0 || size_t(s.firstParameter) + size_t(s.parameterCount) > params.size())
        throw EDbError(DbErrorKind::Other, QStringLiteral("参数个数不符：语句需要第%1至%2个参数，给出%3个")
                                               .arg(s.firstParameter + 1).arg(s.firstParameter + s.parameterCount)
                                               .arg(params.size()));
    return params.subspan(size_t(s.firstParameter), size_t(s.parameterCount));
}

// The field type of a result column of that kind on the backend. Integers, texts
// and binaries are left to PostgreSQL, which knows their exact types by itself;
// SQLite tells a computed column's type by the first row's value only, which a
// whole amount or a NULL misleads.
TFieldType fieldTypeOf(sql::ColumnKind kind, Backend backend)
{
    const bool sqlite = backend == Backend::SQLite;
    switch (kind) {
    case sql::ColumnKind::Money: return ftCurrency;
    case sql::ColumnKind::Decimal: return ftFMTBcd;
    case sql::ColumnKind::Float: return ftFloat;
    case sql::ColumnKind::DateTime: return ftDateTime;
    case sql::ColumnKind::Integer: return sqlite ? ftLargeint : ftUnknown;
    case sql::ColumnKind::Binary: return sqlite ? ftBlob : ftUnknown;
    case sql::ColumnKind::Text: case sql::ColumnKind::Unknown: break;
    }
    return ftUnknown;
}

} // namespace

StatementOptions SqlRunner::optionsFor(const sql::TranslatedStatement& s, Backend backend)
{
    StatementOptions options;
    options.columnNames = s.columnNames;
    // Columns after a "*" are counted from the end, the ones before it from the start.
    qsizetype firstStar = -1, lastStar = -1;
    for (qsizetype i = 0; i < s.columnNames.size(); ++i)
        if (s.columnNames[i].endsWith(u'*')) {
            if (firstStar < 0) firstStar = i;
            lastStar = i;
        }
    const size_t kinds = s.columnKinds.size();
    const size_t leading = firstStar < 0 ? kinds : std::min(kinds, size_t(firstStar));
    for (size_t i = 0; i < leading; ++i) options.columnTypes.push_back(fieldTypeOf(s.columnKinds[i], backend));
    if (lastStar >= 0)
        for (size_t i = size_t(lastStar) + 1; i < kinds; ++i)
            options.lastColumnTypes.push_back(fieldTypeOf(s.columnKinds[i], backend));
    return options;
}

SqlRunner::SqlRunner(Connection& connection, std::shared_ptr<const sql::SqlTranslator> translator)
    : m_connection(connection), m_translator(std::move(translator))
{
}

std::unique_ptr<Cursor> SqlRunner::query(const sql::TranslatedStatement& s, std::span<const Variant> params)
{
    return m_connection.query(s.sql, slice(s, params), optionsFor(s, m_connection.backend()));
}

namespace {

// The most statements of texts in a row held back at once; more go as a batch of their own.
constexpr size_t HeldBackWrites = 100;

bool isPlainWrite(const sql::Step& step)
{
    const sql::StatementKind k = step.statement.kind;
    return step.kind == sql::Step::Kind::Statement
           && (k == sql::StatementKind::Insert || k == sql::StatementKind::Update || k == sql::StatementKind::Delete);
}

} // namespace

void SqlRunner::runSteps(const std::vector<sql::Step>& steps, std::span<const Variant> params, Outcome& out)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        const sql::Step& step = steps[i];
        const sql::TranslatedStatement& s = step.statement;
        // Writes in a row inside a transaction go to the backend together, in
        // order: the first that fails stops the rest and rolls back with the
        // transaction, as one after another would.
        size_t run = i;
        while (run < steps.size() && isPlainWrite(steps[run])) ++run;
        if (run - i > 1 && m_connection.inTransaction()) {
            writeTogether(std::span(steps).subspan(i, run - i), params, out);
            i = run - 1;
            continue;
        }
        if (step.kind == sql::Step::Kind::Conditional) {
            const bool holds = query(s, params)->next();
            runSteps(holds ? step.thenSteps : step.elseSteps, params, out);
        } else if (s.kind == sql::StatementKind::Select) {
            out.results.push_back(query(s, params));
        } else {
            out.rowsAffected += m_connection.execute(s.sql, slice(s, params));
        }
    }
}

void SqlRunner::writeTogether(std::span<const sql::Step> steps, std::span<const Variant> params, Outcome& out)
{
    // A statement written for many rows is prepared once.
    std::unordered_map<QString, std::unique_ptr<Statement>> prepared;
    std::vector<BatchItem> items;
    items.reserve(steps.size());
    for (const sql::Step& step : steps) {
        std::unique_ptr<Statement>& st = prepared[step.statement.sql];
        if (!st) st = m_connection.prepare(step.statement.sql);
        items.push_back({st.get(), slice(step.statement, params)});
    }
    m_connection.executeBatch(items, [&](size_t, int64_t changed) { out.rowsAffected += changed; });
}

void SqlRunner::executeInOrder(std::span<const Work> works, const Check& check, size_t& failed, const NamingOf& namingOf)
{
    // Texts of plain writes waiting to go together, with the values bound to them.
    struct Waiting {
        std::shared_ptr<const sql::TranslatedBatch> batch;
        std::vector<Variant> values;
        size_t work = 0;
    };
    std::vector<Waiting> waiting;
    waiting.reserve(works.size());
    const auto send = [&] {
        if (waiting.empty()) return;
        // Taken out first: what fails is not sent again.
        const std::vector<Waiting> sending = std::move(waiting);
        waiting.clear();
        size_t statements = 0;
        for (const Waiting& w : sending) statements += w.batch->steps.size();
        if (namingOf && statements <= HeldBackWrites) {
            for (const Waiting& w : sending) {
                failed = w.work;
                const DeferredWriteNaming naming(m_connection, namingOf(w.work));
                for (const sql::Step& step : w.batch->steps)
                    m_connection.executeDeferred(step.statement.sql, slice(step.statement, w.values));
            }
            return;
        }
        std::unordered_map<QString, std::unique_ptr<Statement>> prepared;
        std::vector<BatchItem> items;
        std::vector<size_t> workOf;
        for (const Waiting& w : sending)
            for (const sql::Step& step : w.batch->steps) {
                failed = w.work;
                std::unique_ptr<Statement>& st = prepared[step.statement.sql];
                if (!st) st = m_connection.prepare(step.statement.sql);
                items.push_back({st.get(), slice(step.statement, w.values)});
                workOf.push_back(w.work);
            }
        size_t counted = 0;
        // The items before the failing one were counted.
        failed = workOf.front();
        m_connection.executeBatch(items, [&](size_t, int64_t) {
            if (++counted < workOf.size()) failed = workOf[counted];
        });
    };
    bool aheadFailed = false;
    const std::function<void()> sendAhead = [&] {
        try {
            send();
        } catch (...) {
            aheadFailed = true;
            throw;
        }
    };
    const bool together = m_connection.inTransaction();
    for (size_t i = 0; i < works.size(); ++i) {
        try {
            check(i, sendAhead);
        } catch (...) {
            if (aheadFailed) throw; // `failed` names the text before that failed
            send(); // what comes before a refused text runs first, and may fail first
            failed = i;
            throw;
        }
        const Work& work = works[i];
        Waiting w;
        w.work = i;
        failed = i;
        try {
            sql::SqlTranslator::Lifted t = translated(work.text, !work.params.empty());
            w.batch = std::move(t.batch);
            w.values = work.params.empty() ? std::move(t.values) : work.params;
        } catch (...) {
            send();
            failed = i;
            throw;
        }
        if (together && std::all_of(w.batch->steps.begin(), w.batch->steps.end(), isPlainWrite)) {
            waiting.push_back(std::move(w));
            continue;
        }
        send();
        failed = i;
        Outcome out;
        runSteps(w.batch->steps, w.values, out);
    }
    send();
}

sql::SqlTranslator::Lifted SqlRunner::translated(const QString& text, bool valuesGiven) const
{
    const sql::SqlDialect dialect = dialectOf(m_connection.backend());
    if (valuesGiven) return {m_translator->translate(text, dialect, m_caching), {}};
    // A text of values: they are bound, so that its form is translated and
    // prepared once for all the texts like it.
    return m_translator->translateLifted(text, dialect, m_caching);
}

SqlRunner::Outcome SqlRunner::run(const QString& text, std::span<const Variant> params)
{
    Outcome out;
    const sql::SqlTranslator::Lifted t = translated(text, !params.empty());
    runSteps(t.batch->steps, params.empty() ? std::span<const Variant>(t.values) : params, out);
    return out;
}

std::unique_ptr<Cursor> SqlRunner::open(const QString& text, std::span<const Variant> params)
{
    Outcome out = run(text, params);
    if (out.results.empty())
        throw EDbError(DbErrorKind::Other, QStringLiteral("语句没有返回记录集：%1").arg(text));
    return std::move(out.results.back());
}

int64_t SqlRunner::execute(const QString& text, std::span<const Variant> params)
{
    return run(text, params).rowsAffected;
}

void SqlRunner::executeDeferred(const QString& text, std::span<const Variant> params)
{
    const sql::SqlTranslator::Lifted t = translated(text, !params.empty());
    if (params.empty()) params = t.values;
    const std::vector<sql::Step>& steps = t.batch->steps;
    if (!std::all_of(steps.begin(), steps.end(), isPlainWrite)) {
        Outcome out;
        runSteps(steps, params, out);
        return;
    }
    for (const sql::Step& step : steps) m_connection.executeDeferred(step.statement.sql, slice(step.statement, params));
}

} // namespace orvia::db

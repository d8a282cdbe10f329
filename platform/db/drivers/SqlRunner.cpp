#include "platform/db/drivers/SqlRunner.h"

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

} // namespace

SqlRunner::SqlRunner(Connection& connection, std::shared_ptr<const sql::SqlTranslator> translator)
    : m_connection(connection), m_translator(std::move(translator))
{
}

std::unique_ptr<Cursor> SqlRunner::query(const sql::TranslatedStatement& s, std::span<const Variant> params)
{
    StatementOptions options;
    options.columnNames = s.columnNames;
    return m_connection.query(s.sql, slice(s, params), options);
}

void SqlRunner::runSteps(const std::vector<sql::Step>& steps, std::span<const Variant> params, Outcome& out)
{
    for (const sql::Step& step : steps) {
        const sql::TranslatedStatement& s = step.statement;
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

SqlRunner::Outcome SqlRunner::run(const QString& text, std::span<const Variant> params)
{
    auto batch = m_translator->translate(text, dialectOf(m_connection.backend()), m_caching);
    Outcome out;
    runSteps(batch->steps, params, out);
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

} // namespace orvia::db

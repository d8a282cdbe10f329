#pragma once
// Rows for one table gathered and written many rows a statement, so that a
// procedure writing thousands of rows pays a statement's cost a hundred rows
// at a time rather than per row. Rows go in at flush() (or when a statement's
// worth has gathered); a procedure flushes before it reads what it wrote.

#include "database/procedures/ProcedureSupport.h"

#include <QStringList>

#include <vector>

namespace orvia::procedures {

class BatchedInsert {
public:
    // `columns` as the INSERT names them, `row` a row's values as the
    // statement writes them, e.g. "(?, ?, 1, 0)": add() gives its parameters.
    BatchedInsert(ProcSql& sql, const QString& table, const QString& columns, const QString& row)
        : m_sql(sql), m_head(QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns)), m_row(row), m_columns(int(row.count(u'?')))
    {
    }
    ~BatchedInsert() = default;
    BatchedInsert(const BatchedInsert&) = delete;
    BatchedInsert& operator=(const BatchedInsert&) = delete;

    void add(std::initializer_list<Variant> row)
    {
        Q_ASSERT(row.size() == size_t(m_columns));
        m_args.insert(m_args.end(), row.begin(), row.end());
        if (m_args.size() >= size_t(m_columns) * RowsPerStatement) flush();
    }

    void flush()
    {
        if (m_args.empty()) return;
        const qsizetype rows = qsizetype(m_args.size() / size_t(m_columns));
        m_sql.execute(m_head + QStringList(rows, m_row).join(QStringLiteral(", ")), std::span<const Variant>(m_args));
        m_args.clear();
    }

private:
    static constexpr size_t RowsPerStatement = 100;
    ProcSql& m_sql;
    const QString m_head, m_row;
    const int m_columns;
    std::vector<Variant> m_args;
};

} // namespace orvia::procedures

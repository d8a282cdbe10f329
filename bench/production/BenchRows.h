#pragma once
// What the production benchmarks share: many rows written by inserts of a
// thousand rows each, and a result read to its last cell.

#include "database/procedures/ProcedureSupport.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace orvia::bench {

inline void insertMany(procedures::ProcSql& sql, const QString& head, int count, const std::function<QString(int)>& values)
{
    QStringList chunk;
    for (int i = 0; i < count; ++i) {
        chunk << values(i);
        if (chunk.size() == 1000 || i == count - 1) {
            sql.execute(head + chunk.join(u','));
            chunk.clear();
        }
    }
}

inline int64_t readAll(procedures::ProcSql& sql, const QString& text)
{
    auto rows = sql.open(text);
    int64_t cells = 0;
    while (rows->next())
        for (int c = 0; c < rows->columnCount(); ++c) cells += rows->isNull(c) ? 0 : rows->getString(c).size();
    return cells;
}

} // namespace orvia::bench

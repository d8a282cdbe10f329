#pragma once
// Rows for the assets benchmarks, written a few hundred per statement.

#include "database/procedures/ProcedureSupport.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace orvia::bench {

// Inserts `count` rows of `columns` placeholders each after `head` ("INSERT INTO T (…) VALUES ").
inline void insertRows(procedures::ProcSql& sql, const QString& head, int columns, int count,
                       const std::function<void(int, std::vector<Variant>&)>& row)
{
    const QString one = QStringLiteral("(") + QStringList(columns, QStringLiteral("?")).join(u',') + u')';
    std::vector<Variant> values;
    int pending = 0;
    const auto flush = [&] {
        if (!pending) return;
        sql.execute(head + QStringList(pending, one).join(u','), values);
        values.clear();
        pending = 0;
    };
    for (int i = 0; i < count; ++i) {
        row(i, values);
        if (++pending == 200) flush();
    }
    flush();
}

} // namespace orvia::bench

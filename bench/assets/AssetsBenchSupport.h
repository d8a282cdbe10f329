#pragma once
// What the assets benchmarks share: rows written a few hundred per statement,
// and a procedure run straight on a connection with its rows read through.

#include "database/procedures/ProcedureRegistry.h"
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

// Runs the registered procedure with the named values and reads every row it returns.
inline void callProcedure(db::Connection& connection, const char* name, std::initializer_list<std::pair<const char*, Variant>> values)
{
    const procedures::ProcedureDefinition* def = procedures::ProcedureRegistry::instance().find(QString::fromLatin1(name));
    std::vector<procedures::ProcedureParameter> params = def->parameters;
    for (procedures::ProcedureParameter& p : params)
        for (const auto& [n, v] : values)
            if (p.name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) p.value = v;
    auto rows = def->body(procedures::ProcedureCall(connection, params));
    if (rows)
        while (rows->next()) {
        }
}

} // namespace orvia::bench

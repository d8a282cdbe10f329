#pragma once
// A query's rows as golden files write them: values joined by " | ", NULL for null.

#include "platform/db/drivers/Driver.h"

#include <QStringList>

namespace orvia::testing {

inline QStringList queryRows(db::Connection& connection, const QString& query)
{
    QStringList out;
    auto c = connection.query(query);
    while (c->next()) {
        QStringList values;
        for (int i = 0; i < c->columnCount(); ++i)
            values << (c->isNull(i) ? QStringLiteral("NULL") : c->value(i).toString().trimmed());
        out << values.join(QStringLiteral(" | "));
    }
    return out;
}

} // namespace orvia::testing

/*
 * Runs the reads of the checks and supplies what their statements are built from: a connection, a
 * table name, a list of parameter marks. Values travel as arguments, while a table name becomes
 * statement text and so passes through bills::identifier first.
 */
#include "framework/data/checks/CheckSql.h"

#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::checks {

TADOConnection& connectionOr(TADOConnection* connection)
{
    if (connection) return *connection;
    if (TvqDM* dm = TvqDM::Instance()) return dm->DBConn;
    throw EDatabaseError(QStringLiteral("没有可用的数据库连接。"));
}

// No row, a null and a blank name all end as an empty string, which a caller must test before
// building a statement.
QString BlKindTableName(const QString& blKindNo, TADOConnection& connection)
{
    const Variant v = firstValue(connection, QStringLiteral("SELECT TableName FROM TAS003 WHERE BlKindNo = :Kind"),
                                 {{QStringLiteral("Kind"), blKindNo}});
    const QString name = v.isEmpty() ? QString() : v.toString().trimmed();
    if (name.isEmpty()) return {};
    return bills::identifier(name);
}

Variant firstValue(TADOConnection& connection, const QString& text, const SqlArgs& args)
{
    auto ds = bills::openRows(connection, text, args);
    if (ds->IsEmpty()) return {};
    return ds->Fields(0).Value();
}

// Two lists in one statement need different prefixes, or their names collide. An empty list gives
// "()", which SQL does not accept after IN.
QString inList(const QStringList& values, const QString& prefix, SqlArgs& args)
{
    QStringList marks;
    for (int i = 0; i < values.size(); ++i) {
        const QString name = prefix + QString::number(i);
        marks << u':' + name;
        args.push_back({name, values[i]});
    }
    return u'(' + marks.join(QStringLiteral(", ")) + u')';
}

QStringList columnValues(TADOConnection& connection, const QString& text, const SqlArgs& args)
{
    auto ds = bills::openRows(connection, text, args);
    QStringList out;
    for (ds->First(); !ds->Eof(); ds->Next())
        if (!ds->Fields(0).IsNull()) out << ds->Fields(0).AsString();
    return out;
}

} // namespace orvia::checks

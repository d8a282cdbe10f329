// The blocking monitor's procedures: which backends of the caller's own
// database block others, which named relations they hold locks on, and the
// end of one of them with a database administrator's login. They read the
// backend's own catalogue, which no client statement may name; other
// databases of the server belong to other account sets and are never shown
// nor ended. SQLite has no server processes: the lists are empty.

#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/db/drivers/PgConnection.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

constexpr char ProcessSql[] =
    "SELECT a.pid AS SPID, COALESCE((pg_blocking_pids(a.pid))[1], 0) AS Blk, RTRIM(COALESCE(a.usename, '')) AS LoginNm,"
    " RTRIM(COALESCE(a.client_hostname, host(a.client_addr), '')) AS HostName, a.datname::text AS DBName,"
    " RTRIM(COALESCE(a.application_name, '')) AS Program_Name, RTRIM(COALESCE(LEFT(a.query, 200), '')) AS Cmd,"
    " RTRIM(COALESCE(a.state, '')) AS Status"
    " FROM pg_stat_activity a"
    " WHERE a.datname = current_database()"
    "   AND (cardinality(pg_blocking_pids(a.pid)) > 0"
    "        OR a.pid IN (SELECT unnest(pg_blocking_pids(b.pid)) FROM pg_stat_activity b"
    "                     WHERE b.datname = current_database()))"
    " ORDER BY 2, 1";

constexpr char LockSql[] =
    "SELECT l.pid AS SPID, d.datname::text AS DBName, c.relname::text AS ObjectNm"
    " FROM pg_locks l JOIN pg_class c ON c.oid = l.relation LEFT JOIN pg_database d ON d.oid = l.database"
    " WHERE l.relation IS NOT NULL AND l.pid IS NOT NULL AND c.relnamespace <> 'pg_catalog'::regnamespace"
    "   AND d.datname = current_database()"
    " GROUP BY l.pid, d.datname, c.relname ORDER BY 1, 3";

// The rows of a catalogue query on PostgreSQL, copied with the columns the
// monitor reads (so that also an empty list has them); none elsewhere.
std::unique_ptr<db::Cursor> catalogueRows(const ProcedureCall& call, const char* sql, std::vector<db::ColumnInfo> columns)
{
    requireClientLogin(call);
    auto rows = std::make_unique<RowsCursor>(columns);
    if (call.connection().backend() == db::Backend::PostgreSQL) {
        auto c = call.connection().query(QString::fromLatin1(sql));
        while (c->next()) {
            std::vector<Variant> row;
            for (size_t i = 0; i < columns.size(); ++i)
                row.push_back(columns[i].type == ftInteger ? Variant(int(c->getInt64(int(i)))) : Variant(c->getString(int(i))));
            rows->addRow(std::move(row));
        }
    }
    call.setReturnValue(0);
    return rows;
}

// Ends the backend through a connection of the administrator's own, opened
// for this call; the password serves that connection only.
std::unique_ptr<db::Cursor> killProcess(const ProcedureCall& call)
{
    requireClientLogin(call);
    call.setReturnValue(0);
    auto* pg = dynamic_cast<db::PgConnection*>(&call.connection());
    if (!pg) return nullptr;
    db::ConnectionSettings admin = pg->endpoint();
    admin.user = textParam(call, "@Login").trimmed();
    admin.password = textParam(call, "@Password");
    if (admin.user.isEmpty()) throw EDatabaseError(QStringLiteral("请输入数据库管理员登录名。"));
    auto connection = db::Connection::open(admin);
    const Variant pid[] = {Variant(intParam(call, "@SPID"))};
    auto ended = connection->query(QStringLiteral("SELECT pg_terminate_backend(a.pid) FROM pg_stat_activity a "
                                                  "WHERE a.pid = $1 AND a.datname = current_database()"),
                                   pid);
    call.setReturnValue(ended->next() && ended->value(0).toBool() ? 1 : 0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> blockingProcedures()
{
    std::vector<ProcedureDefinition> out;
    // "@Supported" answers whether the database has server processes at all.
    out.push_back({QStringLiteral("DbBlockingProcesses;1"), {returnValue(), output("@Supported", ftInteger)},
                   [](const ProcedureCall& call) {
                       call.param(QStringLiteral("@Supported")).value =
                           Variant(call.connection().backend() == db::Backend::PostgreSQL ? 1 : 0);
                       return catalogueRows(call, ProcessSql,
                                            {column("SPID", ftInteger), column("Blk", ftInteger),
                                             column("LoginNm", ftString, 128), column("HostName", ftString, 128),
                                             column("DBName", ftString, 128), column("Program_Name", ftString, 128),
                                             column("Cmd", ftString, 200), column("Status", ftString, 30)});
                   }});
    out.push_back({QStringLiteral("DbLockedObjects;1"), {returnValue()}, [](const ProcedureCall& call) {
                       return catalogueRows(call, LockSql,
                                            {column("SPID", ftInteger), column("DBName", ftString, 128),
                                             column("ObjectNm", ftString, 128)});
                   }});
    out.push_back({QStringLiteral("DbKillProcess;1"),
                   {returnValue(), input("@SPID", ftInteger), input("@Login", ftString, 128),
                    input("@Password", ftString, 128)},
                   killProcess});
    return out;
}

} // namespace orvia::procedures

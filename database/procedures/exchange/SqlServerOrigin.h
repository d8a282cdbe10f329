#pragma once
// An outside origin kept on SQL Server, reached through FreeTDS's DB-Library:
// the data server signs on with the origin's own SQL Server login (never a
// Windows one) and makes only the reads of an import: a view's columns from
// the catalogue and a view's rows. DB-Library sends no statement parameters,
// so the values of a read travel as T-SQL literals made here.

#include "platform/core/FieldType.h"
#include "platform/core/Variant.h"
#include "platform/db/drivers/Driver.h"

#include <QString>
#include <memory>
#include <span>

struct tds_dblib_dbprocess;

namespace orvia::procedures {

// Where and as whom an origin signs on. The origin's server text is
// "host", "host,port" (as SQL Server's own tools write it), "host:port" or
// "host\instance".
struct SqlServerLogin {
    QString host;
    int port = 0; // 0: the instance's or the default port
    QString instance;
    QString database, user, password;
    // The server name as DB-Library takes it.
    QString serverName() const;
};

// Raises EDatabaseError with what is wrong in the server text.
SqlServerLogin sqlServerLogin(const QString& server, const QString& database, const QString& user, const QString& password);

// The field type a column of a DB-Library type (SYBINT4, SYBVARCHAR, ...) reads as; `size` tells the
// variable-length integers and floats apart.
TFieldType sqlServerFieldType(int type, int size = 0);

// A value written in T-SQL: NULL, a number, N'text' with quotes doubled, a date as '…' in ISO form,
// binary as 0x…; an identifier as [name] with "]" doubled.
QString sqlServerLiteral(const Variant& value);
QString sqlServerName(const QString& name);

// One signed-on connection, closed with the object.
class SqlServerOrigin {
public:
    // Signs on; raises EDatabaseError with the reasons the server or the library gave.
    explicit SqlServerOrigin(const SqlServerLogin& login);
    ~SqlServerOrigin();
    SqlServerOrigin(const SqlServerOrigin&) = delete;
    SqlServerOrigin& operator=(const SqlServerOrigin&) = delete;

    // The rows of the first result of a statement, read into memory; raises EDatabaseError with the
    // server's message.
    std::unique_ptr<db::Cursor> query(const QString& sql);

private:
    tds_dblib_dbprocess* m_process = nullptr;
};

} // namespace orvia::procedures

#include "platform/db/drivers/DbError.h"

#include <sqlite3.h>

namespace orvia::db {

DbErrorKind classifySqlState(const QString& state)
{
    if (state == QLatin1String("23505")) return DbErrorKind::UniqueViolation;
    if (state == QLatin1String("23503")) return DbErrorKind::ForeignKey;
    if (state == QLatin1String("23502")) return DbErrorKind::NotNull;
    // deadlock, serialization failure, lock not available, lock timeout
    if (state == QLatin1String("40P01") || state == QLatin1String("40001") || state == QLatin1String("55P03"))
        return DbErrorKind::DeadlockOrBusy;
    if (state.startsWith(QLatin1String("42"))) return DbErrorKind::Syntax;
    if (state == QLatin1String("57014")) return DbErrorKind::Cancelled; // statement timeout or cancel request
    // A protocol violation is a fault of the request (wrong parameter count), not of the link.
    if (state == QLatin1String("08P01")) return DbErrorKind::Other;
    // connection exceptions; administrator shutdown, crash shutdown, cannot connect now
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") || state == QLatin1String("57P02")
        || state == QLatin1String("57P03"))
        return DbErrorKind::ConnectionLost;
    return DbErrorKind::Other;
}

DbErrorKind classifySqliteCode(int code, bool duringPrepare)
{
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return DbErrorKind::UniqueViolation;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return DbErrorKind::ForeignKey;
    case SQLITE_CONSTRAINT_NOTNULL:
        return DbErrorKind::NotNull;
    case SQLITE_INTERRUPT:
        return DbErrorKind::Cancelled;
    case SQLITE_READONLY_DBMOVED: // the file was removed or renamed under the open connection
        return DbErrorKind::ConnectionLost;
    default:
        break;
    }
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbErrorKind::DeadlockOrBusy;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_MISUSE:
        return DbErrorKind::ConnectionLost;
    case SQLITE_ERROR:
        // Errors found while compiling a statement are those of its text: syntax,
        // unknown tables, columns and functions.
        return duringPrepare ? DbErrorKind::Syntax : DbErrorKind::Other;
    default:
        return DbErrorKind::Other;
    }
}

} // namespace orvia::db

namespace orvia::db {

QString sqliteConstraintTable(const QString& text)
{
    // "UNIQUE constraint failed: T.a, T.b" and "NOT NULL constraint failed: T.a".
    const int colon = text.indexOf(QLatin1String("constraint failed: "));
    if (colon < 0) return {};
    const QString rest = text.mid(colon + int(qstrlen("constraint failed: ")));
    const int dot = rest.indexOf(u'.');
    return dot > 0 ? rest.left(dot).trimmed() : QString();
}

} // namespace orvia::db

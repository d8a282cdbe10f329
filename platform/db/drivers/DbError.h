#pragma once
// One classification of backend errors, the same for every backend, so that callers
// can react to a duplicate key or a lost connection without knowing where it came from.

#include "platform/core/Exceptions.h"

#include <optional>

namespace orvia::db {

enum class DbErrorKind {
    UniqueViolation,
    ForeignKey,
    NotNull,
    DeadlockOrBusy,
    Syntax,          // also unknown tables, columns and functions: the statement cannot run as written
    ConnectionLost,
    Cancelled,       // the statement ran past its time limit or was cancelled from outside
    Other,
};

// The kind's name, as error answers carry it (inline: clients read kinds without the drivers).
inline QString dbErrorKindName(DbErrorKind kind)
{
    switch (kind) {
    case DbErrorKind::UniqueViolation: return QStringLiteral("UniqueViolation");
    case DbErrorKind::ForeignKey: return QStringLiteral("ForeignKey");
    case DbErrorKind::NotNull: return QStringLiteral("NotNull");
    case DbErrorKind::DeadlockOrBusy: return QStringLiteral("DeadlockOrBusy");
    case DbErrorKind::Syntax: return QStringLiteral("Syntax");
    case DbErrorKind::ConnectionLost: return QStringLiteral("ConnectionLost");
    case DbErrorKind::Cancelled: return QStringLiteral("Cancelled");
    case DbErrorKind::Other: return QStringLiteral("Other");
    }
    return QStringLiteral("Other");
}

// The kind of a name dbErrorKindName gave; none for any other text.
inline std::optional<DbErrorKind> dbErrorKindFromName(const QString& name)
{
    for (DbErrorKind k : {DbErrorKind::UniqueViolation, DbErrorKind::ForeignKey, DbErrorKind::NotNull,
                          DbErrorKind::DeadlockOrBusy, DbErrorKind::Syntax, DbErrorKind::ConnectionLost,
                          DbErrorKind::Cancelled, DbErrorKind::Other})
        if (dbErrorKindName(k) == name) return k;
    return std::nullopt;
}

// The error a driver raises. message() is the backend's own text; backendCode() is the
// SQLSTATE on PostgreSQL and the extended result code (as decimal text) on SQLite.
// table() names the table of a broken constraint where the backend tells it
// (PostgreSQL's table diagnostic; SQLite's "UNIQUE constraint failed: T.col").
class EDbError : public EDatabaseError {
public:
    EDbError(DbErrorKind kind, QString backendText, QString backendCode = {}, QString table = {})
        : EDatabaseError(std::move(backendText)), m_kind(kind), m_code(std::move(backendCode)),
          m_table(std::move(table)) {}

    DbErrorKind kind() const noexcept { return m_kind; }
    const QString& backendText() const noexcept { return message(); }
    const QString& backendCode() const noexcept { return m_code; }
    const QString& table() const noexcept { return m_table; }

private:
    DbErrorKind m_kind;
    QString m_code;
    QString m_table;
};

// The backend codes of the limits a connection enforces itself (ConnectionSettings):
// a write that held the write lock too long, and a value or result too large.
inline QString writeHeldTooLongCode() { return QStringLiteral("ORVIA_WRITE_HOLD"); }
inline QString valueTooLargeCode() { return QStringLiteral("ORVIA_TOO_LARGE"); }
inline QString resultTooLargeCode() { return QStringLiteral("ORVIA_RESULT_TOO_LARGE"); }

// The table of "UNIQUE constraint failed: T.col" (and of the NOT NULL twin); empty otherwise.
QString sqliteConstraintTable(const QString& text);

// Maps a five-character SQLSTATE to the kind.
DbErrorKind classifySqlState(const QString& sqlState);
// Maps an SQLite extended result code (and, for SQLITE_ERROR, the phase) to the kind.
DbErrorKind classifySqliteCode(int extendedCode, bool duringPrepare);

} // namespace orvia::db

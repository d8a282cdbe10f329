#pragma once
// One classification of backend errors, the same for every backend, so that callers
// can react to a duplicate key or a lost connection without knowing where it came from.

#include "platform/core/Exceptions.h"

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

QString dbErrorKindName(DbErrorKind kind);

// The error a driver raises. message() is the backend's own text; backendCode() is the
// SQLSTATE on PostgreSQL and the extended result code (as decimal text) on SQLite.
class EDbError : public EDatabaseError {
public:
    EDbError(DbErrorKind kind, QString backendText, QString backendCode = {})
        : EDatabaseError(std::move(backendText)), m_kind(kind), m_code(std::move(backendCode)) {}

    DbErrorKind kind() const noexcept { return m_kind; }
    const QString& backendText() const noexcept { return message(); }
    const QString& backendCode() const noexcept { return m_code; }

private:
    DbErrorKind m_kind;
    QString m_code;
};

// Maps a five-character SQLSTATE to the kind.
DbErrorKind classifySqlState(const QString& sqlState);
// Maps an SQLite extended result code (and, for SQLITE_ERROR, the phase) to the kind.
DbErrorKind classifySqliteCode(int extendedCode, bool duringPrepare);

} // namespace orvia::db

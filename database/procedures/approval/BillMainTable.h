#pragma once
// The process state of a bill in its kind's main table (TAS003), read and
// written by key. A written state that crosses the kind's pool entry state
// hands the bill to the receivables-and-payables pool or takes it back out, in
// the caller's transaction. The table and field names come from configuration
// and are used only when they are plain identifiers.

#include "domain/approval/ExamineLogin.h"
#include "platform/db/drivers/Driver.h"

#include <QString>

namespace orvia::approval {

class BillMainTable {
public:
    // Raises EDatabaseError when the kind has no main table, a name is not a
    // plain identifier, or the table is one written only through procedures.
    BillMainTable(db::Connection& connection, const QString& kind, const QString& stateField, const QString& keyField,
                  const ExamineLogin* login = nullptr);

    // Whether TAS003 has a row for the kind (a kind without one keeps no states).
    static bool isRegistered(db::Connection& connection, const QString& kind);

    const QString& table() const { return m_table; }
    const QString& keyField() const { return m_keyField; }

    // Empty when the bill has no row.
    QString state(const QString& billNo) const;
    // Writes the state and makes the pool step the change asks for. Raises,
    // with nothing written, when the bill has not exactly one row.
    void setState(const QString& billNo, const QString& state) const;

private:
    db::Connection& m_connection;
    QString m_kind;
    QString m_table;
    QString m_stateField;
    QString m_keyField;
    QString m_loginInstanceId;
};

} // namespace orvia::approval

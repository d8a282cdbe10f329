#pragma once
// The process state of a bill in its kind's main table (TAS003), read and
// written by key. The table and field names come from configuration and are
// used only when they are plain identifiers.

#include "platform/db/drivers/Driver.h"

#include <QString>

namespace orvia::approval {

class BillMainTable {
public:
    // Raises EDatabaseError when the kind has no main table or a name is not a plain identifier.
    BillMainTable(db::Connection& connection, const QString& kind, const QString& stateField, const QString& keyField);

    // Empty when the bill has no row.
    QString state(const QString& billNo) const;
    void setState(const QString& billNo, const QString& state) const;

private:
    db::Connection& m_connection;
    QString m_table;
    QString m_stateField;
    QString m_keyField;
};

} // namespace orvia::approval

#pragma once
// The fields an operator chose for the quick-filter bar of a grid (TAS068,
// individuation type 2): one row per operator, form and grid, the field names
// joined by ";" (";" and "," are both read as separators).

#include <QString>

namespace orvia {

class TADOConnection;

class TFilterFieldStore {
public:
    TFilterFieldStore(TADOConnection& connection, QString handlerNo, QString formName, QString gridName);

    // The chosen fields as a comma list; empty when none are stored.
    QString Read() const;
    // Replaces the stored list (a comma list) in one transaction.
    void Write(const QString& fields) const;

private:
    TADOConnection& m_connection;
    QString m_handlerNo, m_formName, m_gridName;
};

} // namespace orvia

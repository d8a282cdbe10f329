#pragma once
// The default query conditions of a form for an operator (TAF003): one text of
// "control=value" pairs joined by ";", written over the old one in one
// transaction, values as parameters.

#include <QString>

namespace orvia {

class TADOConnection;

class TQueryDefaultStore {
public:
    TQueryDefaultStore(TADOConnection& connection, QString user) : m_connection(connection), m_user(std::move(user)) {}

    // False when the write failed (nothing is changed then).
    bool Save(const QString& formName, const QString& conditionText) const;
    // Empty when the form has no stored defaults.
    QString Read(const QString& formName) const;

private:
    TADOConnection& m_connection;
    QString m_user;
};

} // namespace orvia

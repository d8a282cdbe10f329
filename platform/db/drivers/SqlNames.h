#pragma once
// The spellings of the identifiers in an SQL text, found by their lower-case form.
// PostgreSQL gives result columns back folded to lower case; the text the system
// wrote tells the case to give them back.

#include <QHash>
#include <QString>

namespace orvia::db {

class SqlNames {
public:
    explicit SqlNames(const QString& sql);
    // The first spelling of the identifier in the text, or an empty text.
    QString spelling(const QString& lowerName) const { return m_names.value(lowerName); }
    // The spelling when it carries case of its own (not all lower case), else empty.
    QString casedSpelling(const QString& lowerName) const
    {
        QString s = m_names.value(lowerName);
        return s == lowerName ? QString() : s;
    }
    bool isEmpty() const { return m_names.isEmpty(); }

private:
    QHash<QString, QString> m_names;
};

} // namespace orvia::db

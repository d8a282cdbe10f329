#pragma once
// Key lists of the lookup controls. A comma list of keys is a set: each key is
// trimmed, empty ones are dropped, and a key given twice counts once. Where a
// list must become SQL, every key is a quoted literal with its quotes doubled.

#include <QSet>
#include <QString>
#include <QStringList>

namespace orvia {

// "3, 5,3,,9" → 3, 5, 9 (first occurrences, in order).
QStringList parseKeyList(const QString& commaList);
// 3, 5 → '3','5'; empty for no keys.
QString quotedKeyList(const QStringList& keys);
// field IN ('3','5'); empty for no keys.
QString keyInCondition(const QString& field, const QStringList& keys);

// The hint of a multiple choice: one name a line, at most `maxLines` lines; a
// longer list says in its last line how many were chosen.
QString hintOfNames(const QStringList& names, int maxLines = 20);

// The allowed keys of a control: empty allows every key.
class TLimitKeys {
public:
    void set(const QString& commaList);
    const QString& text() const { return m_text; }
    bool isEmpty() const { return m_keys.isEmpty(); }
    bool allows(const QString& key) const { return m_keys.isEmpty() || m_set.contains(key.trimmed()); }
    const QStringList& keys() const { return m_keys; }

private:
    QString m_text;
    QStringList m_keys;
    QSet<QString> m_set;
};

} // namespace orvia

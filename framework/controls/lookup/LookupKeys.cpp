/*
 * Turns comma lists of keys into ordered, duplicate-free lists, and those into SQL conditions or
 * hint text. TLimitKeys parses once in set, so later checks are hash lookups.
 */
#include "framework/controls/lookup/LookupKeys.h"

#include "platform/db/sql/SqlLiteral.h"

namespace orvia {

QStringList parseKeyList(const QString& commaList)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString& part : commaList.split(u',')) {
        const QString key = part.trimmed();
        if (key.isEmpty() || seen.contains(key)) continue;
        seen.insert(key);
        out << key;
    }
    return out;
}

QString quotedKeyList(const QStringList& keys)
{
    QStringList quoted;
    quoted.reserve(keys.size());
    for (const QString& k : keys) quoted << sql::quotedLiteral(k);
    return quoted.join(u',');
}

QString keyInCondition(const QString& field, const QStringList& keys)
{
    // An empty list yields an empty string rather than IN (), which standard SQL rejects.
    if (keys.isEmpty()) return {};
    return field + QStringLiteral(" IN (") + quotedKeyList(keys) + u')';
}

QString hintOfNames(const QStringList& names, int maxLines)
{
    if (names.size() <= maxLines) return names.join(u'\n');
    // One line is kept for the total: 25 names with maxLines 20 give 19 names and a line counting
    // 25.
    QStringList lines = names.mid(0, maxLines - 1);
    lines << QStringLiteral("……共 %1 项").arg(names.size());
    return lines.join(u'\n');
}

void TLimitKeys::set(const QString& commaList)
{
    m_text = commaList;
    m_keys = parseKeyList(commaList);
    m_set = QSet<QString>(m_keys.begin(), m_keys.end());
}

} // namespace orvia

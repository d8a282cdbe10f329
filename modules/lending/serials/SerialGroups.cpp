/*
 * Reads a configuration text of numbered groups, each listing the parts a serial number consists
 * of, and uses it to pack part values into one stored text and unpack them again. Join and Split
 * must agree on the format: plain text without a configuration, otherwise "part:value" items
 * separated by commas.
 */
#include "modules/lending/serials/SerialGroups.h"

namespace orvia::modules::lending {

TSerialGroups::TSerialGroups(const QString& configText)
{
    // Taken before the default group is added, so an empty configuration still offers part 1 but
    // stores it plain.
    m_configured = !configText.trimmed().isEmpty();
    QString text = configText.trimmed();
    if (!text.contains(QStringLiteral("[1:"))) text += (text.isEmpty() || text.endsWith(u';') ? QString() : QStringLiteral(";")) + QStringLiteral("0、[1:序列号]");
    for (const QString& group : text.split(u';', Qt::SkipEmptyParts)) {
        const int mark = group.indexOf(u'、');
        const int open = group.indexOf(u'[');
        if (mark < 0 || open < 0) continue;
        const QString no = group.left(mark).trimmed();
        // Takes what lies between the bracket and the group's last character, so "]" has to end
        // the group: "5、[1:A,2:B]" yields "1:A,2:B".
        const QString list = group.mid(open + 1, group.size() - open - 2);
        QStringList parts;
        for (const QString& definition : list.split(u',', Qt::SkipEmptyParts)) {
            const int colon = definition.indexOf(u':');
            if (colon <= 0) continue;
            const QString part = definition.left(colon).trimmed();
            parts << part;
            // A part shared by several groups keeps its first name, and its first appearance sets
            // its place in Join.
            if (!m_parts.contains(part)) {
                m_parts << part;
                m_names.insert(part, definition.mid(colon + 1).trimmed());
            }
        }
        m_groups.emplace_back(no, parts);
    }
}

// A blank group counts as "0"; an unknown one falls back to group "0", then to the first group,
// then to part 1 alone.
QStringList TSerialGroups::PartsOf(const QString& group) const
{
    const QString wanted = group.trimmed().isEmpty() ? QStringLiteral("0") : group.trimmed();
    for (const auto& [no, parts] : m_groups)
        if (no == wanted) return parts;
    for (const auto& [no, parts] : m_groups)
        if (no == u"0") return parts;
    return m_groups.empty() ? QStringList{QStringLiteral("1")} : m_groups.front().second;
}

// Blank values are left out: 1 = A7, 2 blank and 3 = C9 give "1:A7,3:C9". Parts the configuration
// doesn't list are dropped.
QString TSerialGroups::Join(const QMap<QString, QString>& values) const
{
    if (!m_configured) return values.value(QStringLiteral("1")).trimmed();
    QStringList items;
    for (const QString& part : m_parts)
        if (const QString v = values.value(part).trimmed(); !v.isEmpty()) items << part + u':' + v;
    return items.join(u',');
}

QMap<QString, QString> TSerialGroups::Split(const QString& stored) const
{
    QMap<QString, QString> values;
    if (!m_configured) {
        values.insert(QStringLiteral("1"), stored.trimmed());
        return values;
    }
    for (const QString& item : stored.split(u',', Qt::SkipEmptyParts)) {
        // Only the first colon divides, so "2:AB:CD" gives part 2 the value "AB:CD". An item
        // without a colon is read as part 1, which keeps plainly stored numbers readable.
        const int colon = item.indexOf(u':');
        if (colon < 0) values.insert(QStringLiteral("1"), item.trimmed());
        else values.insert(item.left(colon).trimmed(), item.mid(colon + 1).trimmed());
    }
    return values;
}

} // namespace orvia::modules::lending

#pragma once
// The parts a serial number is made of, per product group, from the
// configuration text "TBC025": groups separated by ";", each "n、[p:name,...]"
// (group n, its parts p with their names). Without a part 1 anywhere the group
// "0、[1:序列号]" is there too. A serial number of several parts is stored as
// "1:A1,2:B7" (its filled parts in part order); with no groups configured, as
// the value of part 1 alone.

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace orvia::modules::lending {

class TSerialGroups {
public:
    explicit TSerialGroups(const QString& configText);

    // Whether the configuration text gave any group.
    bool Configured() const { return m_configured; }
    // The part numbers of all groups, in the order met, and their names.
    const QStringList& Parts() const { return m_parts; }
    QString PartName(const QString& part) const { return m_names.value(part); }
    // The parts of a product's group ("0" when it has none, else the first group when unknown).
    QStringList PartsOf(const QString& group) const;

    // The stored text of the part values (by part number), and the values of a stored text.
    QString Join(const QMap<QString, QString>& values) const;
    QMap<QString, QString> Split(const QString& stored) const;

private:
    bool m_configured = false;
    QStringList m_parts;
    QMap<QString, QString> m_names;
    std::vector<std::pair<QString, QStringList>> m_groups;
};

} // namespace orvia::modules::lending

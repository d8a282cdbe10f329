#pragma once
// The units a navigation condition selects, read once per navigation change
// so that the list's record filter only tests membership. When more than
// half of the listed units match, the others are kept instead (a
// complement), so the set never holds more than half the list.

#include "framework/data/rights/TSqlCondition.h"

#include <QSet>
#include <QString>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::customers {

class TUnitSet {
public:
    // Reads the units of TAF071 (aliased VI) that meet the condition; `listSize` is the number of listed rows.
    void Read(TADOConnection& connection, const TSqlCondition& condition, int listSize);
    // No set read: every unit passes.
    void Clear();
    bool Active() const { return m_active; }
    bool Complement() const { return m_complement; }
    int Size() const { return int(m_units.size()); }
    bool Passes(const QString& unitNo) const;

private:
    QSet<QString> m_units;
    bool m_active = false;
    bool m_complement = false;
};

} // namespace orvia::modules::customers

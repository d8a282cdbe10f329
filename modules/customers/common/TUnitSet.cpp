#include "modules/customers/common/TUnitSet.h"

#include "framework/data/ado/TCustomADODataSet.h"

namespace orvia::modules::customers {

void TUnitSet::Clear()
{
    m_units.clear();
    m_active = m_complement = false;
}

void TUnitSet::Read(TADOConnection& connection, const TSqlCondition& condition, int listSize)
{
    const auto read = [&](bool others) {
        // The others are the units outside the matching ones: NOT over the condition itself would lose the
        // units for which a part of it is unknown (a null area, say).
        TSqlCondition q(QStringLiteral("NaviV"));
        q.sql(QLatin1String(others ? "SELECT CAUnitNo FROM TAF071 WHERE CAUnitNo NOT IN (SELECT VI.CAUnitNo FROM TAF071 VI WHERE "
                                   : "SELECT CAUnitNo FROM TAF071 VI WHERE "))
            .statement(condition.Text(), condition.Params())
            .sql(QLatin1String(others ? ")" : ""));
        TADODataSet rows;
        OpenSqlCondition(rows, connection, q);
        QSet<QString> units;
        for (rows.First(); !rows.Eof(); rows.Next()) units.insert(rows.Fields(0).AsString().trimmed());
        return units;
    };
    m_active = true;
    m_complement = false;
    m_units = read(false);
    if (m_units.size() > listSize / 2.0) {
        m_units = read(true);
        m_complement = true;
    }
}

bool TUnitSet::Passes(const QString& unitNo) const
{
    if (!m_active) return true;
    if (m_units.isEmpty()) return m_complement;
    return m_units.contains(unitNo.trimmed()) != m_complement;
}

} // namespace orvia::modules::customers

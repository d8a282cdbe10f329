/*
 * Keeps the typed CashPointRate values by row position while the rows hold fractions, so no row
 * may be added, removed or reordered between WriteFractions and RestorePercentages.
 */
#include "modules/purchasing/common/TPaymentTermRates.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orvia::modules::purchasing {

void TPaymentTermRates::WriteFractions(TDataSet& terms)
{
    m_typed.clear();
    TDataSet rows;
    rows.Clone(terms);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const Variant typed = rows.FieldByName(QStringLiteral("CashPointRate")).Value();
        m_typed.push_back(typed);
        // A typed 2.5 becomes 0.025; a null stays null but was still remembered above, which keeps
        // the positions aligned.
        if (!typed.isNull()) rows.SettleFieldValue(QStringLiteral("CashPointRate"), Variant(typed.toDouble() / 100.0));
    }
}

void TPaymentTermRates::RestorePercentages(TDataSet* terms)
{
    // After one restore the memory is empty, so a second call changes nothing.
    if (m_typed.empty() || !terms || !terms->Active()) return;
    TDataSet rows;
    rows.Clone(*terms);
    size_t at = 0;
    for (rows.First(); !rows.Eof() && at < m_typed.size(); rows.Next())
        rows.SettleFieldValue(QStringLiteral("CashPointRate"), m_typed[at++]);
    m_typed.clear();
}

} // namespace orvia::modules::purchasing

#pragma once
// Rows that keep an amount and its side (JDOrientation 1 debit, -1 credit,
// Sum) but are typed in a debit and a credit column: a value typed in one
// column clears the other and sets side and amount; both cleared leave the
// row on no side at nothing.

#include "platform/db/Event.h"

#include <QString>
#include <vector>

namespace orvia {
class TDataSet;
class TField;
}

namespace orvia::modules::ledger {

class SidedAmounts {
public:
    SidedAmounts(TDataSet& rows, QString debitField, QString creditField);
    // Clears every row's amounts.
    void ClearAll();

private:
    void typed(int side);
    TDataSet& m_rows;
    QString m_debit, m_credit;
    std::vector<Event<TField&>::Connection> m_links;
    bool m_busy = false;
};

} // namespace orvia::modules::ledger

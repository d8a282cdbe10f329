#pragma once
// What the purchasing bills' rules share: a bill kind saved under the
// operations append (201), modify (203) and delete (204) of its object, and
// the field check before a save: required master and line fields, lines,
// quantities above zero and, where the lines have one, tax rates not above 1.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::purchasing {

class TPurchaseBillRule : public TDescribedRule {
public:
    TPurchaseBillRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                      TADODataSet* list, const QString& kind);

protected:
    TADODataSet& Master() const;
    TADODataSet& Lines() const;
    // Puts the master into edit state and runs the field check in the save's mode (nothing on delete);
    // with a source table, the lines' quantities also against what its lines still hold.
    void CheckBillFields(const QString& masterFields, const QString& lineFields, bool taxRates,
                         const QString& sourceTable = QString());
    // Queues the server's refusal of a change or delete of a bill later bills took (first in the batch).
    void QueueNotTakenCheck();
};

} // namespace orvia::modules::purchasing

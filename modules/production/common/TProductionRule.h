#pragma once
// What the production rules share: the master and line datasets of a
// described form, the required-field check of a save, and the queued server
// checks that hold inside the save's batch whatever the client sent.

#include "framework/forms/TBillFormDescriptor.h"
#include "framework/data/bills/BillSql.h"
#include "platform/core/Currency.h"

namespace orvia {
class TField;
}

namespace orvia::modules::production {

// A quantity as typed or stored, exact; nothing typed is 0.
Currency QuantityOf(const TField& field);

class TProductionRule : public TDescribedRule {
public:
    TProductionRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                    TADODataSet* list, const QString& kind);

protected:
    TADODataSet& Master() const;
    TADODataSet& Lines() const;
    // Required master and line fields, a line at least and quantities above zero (the named field); nothing on delete.
    void CheckBillFields(const QString& masterFields, const QString& lineFields, const QString& quantityField);
    // The production closing: a new bill's business date lies after its company's last production-closed
    // month, and a changed one does not move from an open month into a closed one.
    void CheckProductionClosing(const QString& table, const QString& dateField);
    // The rule's kind on the master and every line, before they are written.
    void StampKind();
    // Queues a procedure of the server behind what the save queued so far.
    void Queue(const QString& procedure, const bills::SqlArgs& args = {});
};

} // namespace orvia::modules::production

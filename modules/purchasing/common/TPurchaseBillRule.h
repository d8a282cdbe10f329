#pragma once
// What the purchasing bills' rules share: a bill kind saved under the
// operations append (201), modify (203) and delete (204) of its object, and
// the field check before a save: required master and line fields, lines,
// quantities above zero and, where the lines have one, tax rates not above 1.

#include "framework/forms/TBillFormDescriptor.h"
#include "modules/purchasing/common/TPaymentTermRates.h"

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
    // Rows of the bill in a table of their own (keyed by ID, tied by BlNo, in RowNo order), written and
    // deleted with it.
    void AddBillRows(int key, TADODataSet* rows, const QString& table, const QString& fields);
    // The bill's payment terms (TCB008) among them: their shares, typed as percentages, are stored as
    // fractions.
    void AddPaymentTerms(int key, TADODataSet* rows);
    TADODataSet* PaymentTermRows() const { return m_terms; }
    void BeforeSaveDetail(TADODataSet& dataSet) override;
    void AfterSaveDetail(TADODataSet& dataSet) override;
    void DoSave(int mode) override;

private:
    TADODataSet* m_terms = nullptr;
    TPaymentTermRates m_rates;
};

} // namespace orvia::modules::purchasing

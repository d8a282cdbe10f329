#pragma once
// The save of an address, department or person of one external unit: its
// required fields filled on append and modify, the receive and contact marks
// it carries cleared on the unit's other rows inside the same save, the
// server's check of the row as written queued in the batch, and the rows
// that belong to it (a person's information values) deleted with it.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::customers {

struct TUnitRowsColumns {
    QString table, ownerField, requiredFields;
    QString checkKind;     // the server's check of the row (empty: none)
    QString sideTable, sideField; // rows keyed by this row's number that go with it (empty: none)
};

class TUnitRowsRule : public TDescribedRule {
public:
    TUnitRowsRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list,
                  TUnitRowsColumns columns);
    QString GetBillNoField() override { return m_number; }
    QString Number() const;

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;
    TADODataSet& master() const;

private:
    void afterWrite();
    TUnitRowsColumns m_columns;
    QString m_number;
};

} // namespace orvia::modules::customers

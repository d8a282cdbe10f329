#pragma once
// "会计期间": the twelve periods of the general ledger's year with their first
// days. "生成期间" makes them once, month by month from the first of January
// of the year asked; afterwards only their first days are changed.

#include "modules/ledger/settings/LedgerCodeTableForm.h"

namespace orvia::modules::ledger {

class TTAF138Form : public LedgerCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF138Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    // Makes the twelve periods of the year in one transaction; refused when periods exist.
    void MakePeriods(int year);

protected:
    std::unique_ptr<TRule> CreateRule() override;
};

} // namespace orvia::modules::ledger

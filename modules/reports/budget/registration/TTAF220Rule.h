#pragma once
// The rule of a registered budget report (TAF220, "ReportListKind" 1): a
// name of its own, a parent that is none of its own descendants, the number
// "N" + the "TAF220" sequence, and a delete that takes the report's items,
// columns, cell formulas, manual figures, companies and calculation levels
// with it in the save's transaction. A report that is the parent of another
// budget report stays.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::budget {

class TTAF220Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("ReportNo"); }
    // The parent checks of the current save (raises with the reason).
    void CheckParentReport();

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void BeforeDeleteBill() override;

private:
    TDataSet& master() const;
};

} // namespace orvia::modules::budget

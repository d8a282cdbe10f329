#pragma once
// The assessment registration bill's rule: a date, department and operator
// and one measured value per row. Every row needs its employee, type and
// value; a bill by assessment type holds one type and each employee once, a
// bill by employee one employee and each type once. The server refuses in the
// same batch to change or delete a bill whose values are priced into income.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::payroll {

class TTCE012Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void BeforeEditPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void queueCheck(const char* mode);
    // Rows 1..n in their order, of the bill's kind.
    void numberRows();
};

} // namespace orvia::modules::payroll

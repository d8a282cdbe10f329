#pragma once
// "部门岗位变动记录": the department and post records of the employees.

#include "modules/organisation/employees/TChangeRecordForm.h"

namespace orvia::modules::organisation {

class TTAF183Form : public TChangeRecordForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF183Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    // A change must change the department or the post.
    bool SamePlace(const Current& current) const override;
};

} // namespace orvia::modules::organisation

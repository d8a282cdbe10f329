#pragma once
// "公司变动记录": the company records of the employees.

#include "modules/organisation/employees/TChangeRecordForm.h"

namespace orvia::modules::organisation {

class TTAF182Form : public TChangeRecordForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF182Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
};

} // namespace orvia::modules::organisation

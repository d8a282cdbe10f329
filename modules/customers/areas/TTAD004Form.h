#pragma once
// "行政区域编码设置": the administrative areas as a tree. An area a unit in
// use names is not stopped, nor is an area any unit names deleted; the
// server checks both inside the write, whoever writes.

#include "modules/customers/common/TCustomerTreeForm.h"

namespace orvia::modules::customers {

class TTAD004Form : public TCustomerTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD004Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    void SetStopUse() override;

protected:
    std::unique_ptr<TRule> CreateRule() override;
};

} // namespace orvia::modules::customers

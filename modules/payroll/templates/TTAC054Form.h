#pragma once
// "收入发放单种类设置": the income grant bill kinds, each a payment kind, a
// salesman and the employees with the amount granted to each. A kind's name
// is unique; every employee row has its employee and amount.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

namespace orvia::modules::payroll {

class TTAC054Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC054Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
};

} // namespace orvia::modules::payroll

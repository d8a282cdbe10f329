#pragma once
// "收入登记单": the income of one income kind and business month, one row per
// employee with the company that grants it and its grant month. The list shows
// each bill with its total and grant state; a granted or paid bill stays as it is.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

namespace orvia::modules::payroll {

class TTCE001Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCE001Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
};

} // namespace orvia::modules::payroll

#pragma once
// "收入模板设置": income templates, each an income kind and the employees who
// receive it with a default amount and the granting company. A template's
// name is unique, its employees appear once, its amounts are never below 0,
// and a template an income bill was made from is not deleted.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

namespace orvia::modules::payroll {

class TTAC052Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC052Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
};

} // namespace orvia::modules::payroll

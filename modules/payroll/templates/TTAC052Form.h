#pragma once
// "收入模板设置": income templates, each an income kind and the employees who
// receive it with a default amount and the granting company. A template's
// name is unique, its employees appear once, its amounts are never below 0,
// and a template an income bill was made from is not deleted.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

class QCheckBox;

namespace orvia::modules::payroll {

class TTAC052Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC052Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // "删除停用员工": while a template is changed, the rows of its stopped employees go (offered only
    // when it has some).
    TAction* ActDelStopMan = nullptr;
    void DeleteStoppedEmployees();
    // "只显示含停用员工模板": the list keeps the templates with stopped employees only.
    QCheckBox* chkShowStop = nullptr;

protected:
    void RefreshActionStates() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
};

} // namespace orvia::modules::payroll

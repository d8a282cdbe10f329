#pragma once
// "登记业务事件": the contacts of employees with customers, newest day first.
// A new event is the operator's, on the server's day, numbered within its
// customer; the customer's department and person are chosen among that
// customer's own. Embedded by the customer forms, it lists the events of
// the host's current unit (the default value of CustNo).

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia {
class TvqDBLookUpComboBox2;
class TvqLookUpComboBox2;
}

class QLineEdit;

namespace orvia::modules::projects {

class TTBD006Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBD006Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    TvqDBLookUpComboBox2 *EmpNo = nullptr, *CustNo = nullptr, *CustDeptNo = nullptr, *CustEmpNo = nullptr, *SaleProjNo = nullptr;
    // The condition: work kind and project codes, a text of the description, employee and customer.
    QLineEdit *QOperationSwitchNo = nullptr, *QSwitchDescr = nullptr, *QSaleProjNo = nullptr;
    TvqLookUpComboBox2 *QEmpNo = nullptr, *QCustNo = nullptr;
    TSqlCondition GetQueryCondition() const override;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BlNo"); }
    QString GetViewName() override { return QStringLiteral("VBD006"); }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    bool CheckBeforePost() override;
    void SaveCurrentBill() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;

private:
    // The customer's rows only in the lookups of his department, person and project (none without a customer).
    void limitToCustomer(TvqDBLookUpComboBox2* box);
    QString m_loadedCustomer;
};

} // namespace orvia::modules::projects

#pragma once
// "采购返款承诺单": what a supplier has promised to pay back, a line per
// rebate kind ascribed to a department and an employee. Promises are the
// promised side of the rebate verification; one in a verification keeps only
// its remarks open and is not deleted.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

class QLineEdit;

namespace orvia {
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

class TTBA022Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA022Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    TvqLookUpComboBox2* QueryCompany() const { return m_qCom; }
    TvqLookUpComboBox2* QuerySupplier() const { return m_qSupplier; }
    TSqlCondition GetStartCondition() const override;

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBA022'"); }

private:
    QLineEdit* m_qBlNo = nullptr;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qSupplier = nullptr;
};

} // namespace orvia::modules::purchasing

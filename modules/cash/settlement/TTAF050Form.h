#pragma once
// "结算方式设置" (TAF050): the ways money is settled, each a bank or a cash
// method. A new method is a bank method in use; the code can be changed while
// editing, unless payments use the method.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QRadioButton;

namespace orvia::modules::cash {

class TTAF050Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF050Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QRadioButton *BankMethod = nullptr, *CashMethod = nullptr;

protected:
    QString GetViewName() override { return QStringLiteral("VAF050"); }
    QString GetKeyFieldName() const override { return QStringLiteral("SquareTypeNo"); }
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void SetFormState(uint8_t state) override;
    void FormShow() override;

private:
    bool m_listed = false;
};

} // namespace orvia::modules::cash

#pragma once
// "所得税率表设置": the progressive income tax levels, each with its upper
// income limit, rate and quick deduction. New levels go above the highest, an
// edit stays between its neighbours, only the highest level is deleted, and the
// quick deductions are written again in every save's transaction. The rate is
// typed as a percentage (12.5 stores 0.125).

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QLineEdit;

namespace orvia::modules::payroll {

class TTAC057Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC057Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    QLineEdit* RateEdit() const { return m_rate; }

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ID"); }
    QString GetViewName() override { return QStringLiteral("VAC057"); }
    QString GetFixedFilter() const override { return QStringLiteral("TaxrateKind=0"); }
    void InitNewRecord() override;
    void FormShow() override;
    void SetFormState(uint8_t state) override;
    void BeforePost() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    QLineEdit* m_rate = nullptr;
};

} // namespace orvia::modules::payroll

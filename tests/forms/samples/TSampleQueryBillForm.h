#pragma once
// A list-first test bill form over the test bills (kind TST001): the query
// panel takes a bill number, the list sums its amounts, the lines are
// entered in the pop-up dialog. The pattern of a query-input bill form.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

class QLineEdit;

namespace orvia::samples {

class TSampleQueryBillForm : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TSampleQueryBillForm(QWidget* parent = nullptr);
    TSampleQueryBillForm(const TBillFormDescriptor& descriptor, QWidget* parent);
    static TBillFormDescriptor Describe();
    QLineEdit* QueryBlNo() const { return m_queryBlNo; }

protected:
    TSqlCondition GetStartCondition() const override;

private:
    QLineEdit* m_queryBlNo;
};

} // namespace orvia::samples

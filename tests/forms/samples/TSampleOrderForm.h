#pragma once
// A test order (kind TST002) with lines, as a module bill form is written:
// its descriptor, a rule that refuses lines without product or quantity,
// and one hook that works out a line's amount from quantity and price.

#include "framework/forms/TvqInputForm.h"

namespace orvia::samples {

class TSampleOrderRule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;

protected:
    void BeforeSave() override;
};

class TSampleOrderForm : public TvqInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TSampleOrderForm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    // The tables of the order, on both backends.
    static QStringList TablesSql(bool postgres);

protected:
    TSampleOrderForm(const TBillFormDescriptor& descriptor, QWidget* parent);
    void DataSetOpened(TDataSet& dataSet) override;
};

} // namespace orvia::samples

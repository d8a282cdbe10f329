#pragma once
// A test bill (kind TST001) with lines: the number comes from the kind's
// numbering, every line needs a product and a positive quantity, and a bill
// without lines is not saved. The pattern of a bill form with its rule.

#include "framework/forms/TvqInputForm.h"

namespace orvia::samples {

class TSampleBillRule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;

protected:
    // Each line must have a product and a quantity above zero.
    void BeforeSave() override;
};

class TSampleBillForm : public TvqInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TSampleBillForm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    // The sample under another descriptor (tests vary its declarations).
    TSampleBillForm(const TBillFormDescriptor& descriptor, QWidget* parent);
    void BeforePost() override;
};

} // namespace orvia::samples

#pragma once
// The rule of the opening entries (TBC019): one record gives the quantity of a
// product in a company's depot on the day before the company's opening date;
// its cost only moves the company's total of the product (TBC020), which the
// server keeps by increments inside the entry's save: a change takes the
// stored entry out of its total and puts the new one into its own, so a new
// company or product moves the values between totals, and a delete takes the
// entry's quantity and share of the cost out.

#include "modules/purchasing/common/TPurchaseBillRule.h"

namespace orvia::modules::stock_receipts {

class TTBC019InputRule : public purchasing::TPurchaseBillRule {
public:
    TTBC019InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                     TADODataSet* detail, TADODataSet* list);
    static const QString& Kind();
    // A second entry of the company, depot, product and date, and missing values, are refused.
    void CheckOpeningEntry();

protected:
    void BeforeSave() override;
    void BeforeEditPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void checkRequired();
    void setDate();
    void summary(const QString& mode);
};

} // namespace orvia::modules::stock_receipts

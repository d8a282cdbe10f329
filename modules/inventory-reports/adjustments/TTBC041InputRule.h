#pragma once
// The rule of the stock cost adjustment bill ("TBC041"): the bill's company,
// date, department, staff and lines with their products, units and new unit
// costs are required; the business date lies after the last closing and the
// company's opening. A bill of the financial planned cost of a company costed
// by monthly weighted average covers whole months: it starts on the first day
// of its start month and ends at the last second of its end month. Saving
// writes the bill alone; the server refuses, inside the save, products
// another adjustment of the company already adjusts in the same period
// ("CheckCostAdjustment;1").

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::inventory_reports {

class TTBC041InputRule : public TDescribedRule {
public:
    TTBC041InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                     TADODataSet* list);
    static const QString& Kind();

protected:
    void BeforeSave() override;
    void AppendSave() override;
    void EditSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;

private:
    TADODataSet& master() const;
    TADODataSet& lines() const;
    void wholeMonths();
    void SetDetailKeys();
    void queueAdjustedTwiceCheck();
};

} // namespace orvia::modules::inventory_reports

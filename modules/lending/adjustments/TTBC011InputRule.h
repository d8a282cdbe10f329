#pragma once
// The rule of the stock adjustment bill ("TBC011"): one depot of one company
// corrected by decrease lines ("调减明细", "TJ") and increase lines ("调增明细",
// "TZ") in one line table. Each line needs its product, unit and a quantity
// above zero (the page, not a sign, gives the direction), a decrease line
// also its cost; the lines' marks are unique over both pages. The stock
// effect is the server's ("Time_calculate;1") in the save's batch: the
// decrease lines leave at the depot's cost price, the increase lines come in
// at their cost. A bill held back for a shortage ("MAK") books nothing until
// it is referred ("提交出货").

#include "modules/purchasing/common/TPurchaseBillRule.h"

#include <functional>

namespace orvia::modules::lending {

class TTBC011InputRule : public purchasing::TPurchaseBillRule {
public:
    TTBC011InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                     TADODataSet* list);
    static const QString& Kind();

    // The increase lines, saved with the bill beside the decrease lines (the form's detail).
    void SetIncreaseLines(TADODataSet* lines);
    // Shows the shortage list when negative-stock control only warns.
    std::function<void(const QString&)> WarnShortage;
    // The increase cost minus the decrease cost.
    Currency NetCostSum() const;

protected:
    bool UseBillFlow() override;
    void BeforeSave() override;
    void AppendSave() override;
    void EditSave() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    bool held() const;
    void checkLines();
    void markRows();
    void stampRows();
    void queueClosedMonth();

    TADODataSet* m_increase = nullptr;
};

} // namespace orvia::modules::lending

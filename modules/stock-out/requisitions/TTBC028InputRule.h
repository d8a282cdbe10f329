#pragma once
// The rule of the requisition (kind TBC028): staff take goods out of a depot
// for their own use, a department, a project or a contract. A requisition
// needs its number, business type, dates, company, department, employee,
// maker, states and depot, and lines with product, a quantity above zero and
// a tax rate not above 1. Saving takes the goods out of stock, unless the
// negative-stock control only warns of a shortage: then the bill waits
// ("MAK", PutInMark 1), stays outside the approval flow and moves nothing
// until it is referred. A requisition made from lend-outs moves no stock: the
// goods left the depot when they were lent. A requisition that stock-outs or
// returns took a line of cannot be deleted (the server refuses it).

#include "modules/purchasing/common/TPurchaseBillRule.h"

#include <functional>

namespace orvia::modules::stock_out {

class TTBC028InputRule : public purchasing::TPurchaseBillRule {
public:
    TTBC028InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                     TADODataSet* detail, TADODataSet* list);
    static const QString& Kind();

    // Shows the shortage list when negative-stock control only warns.
    std::function<void(const QString&)> WarnShortage;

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
    bool fromLendOuts() const;
    void stampKind();
};

} // namespace orvia::modules::stock_out

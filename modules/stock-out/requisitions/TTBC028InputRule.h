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
//
// A requisition of lent goods (from outside or internal lend-outs) keeps one
// line per product; each lent line it takes is linked (TBC018) and turned
// within what was lent, and a lend-return of the lend-out's return kind gives
// the goods back on paper, in the requisition's states.

#include "modules/purchasing/common/TPurchaseBillRule.h"

#include <functional>
#include <memory>

namespace orvia::bills {
class TLentGoodsSale;
}

namespace orvia::modules::stock_out {

class TTBC028InputRule : public purchasing::TPurchaseBillRule {
public:
    TTBC028InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                     TADODataSet* detail, TADODataSet* list);
    ~TTBC028InputRule() override;
    static const QString& Kind();
    // Made from the lent goods of outside or internal lend-outs.
    bool FromLendOuts() const;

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
    void BeforeAppendPost() override;

private:
    bool held() const;
    void stampKind();
    void prepareLentGoods();
    void copyStatesToLendReturn();
    void checkContractLines();
    // The same within the save's batch, through the server with the contract locked.
    void recheckContractLines();
    std::unique_ptr<bills::TLentGoodsSale> m_lentGoods;
};

} // namespace orvia::modules::stock_out

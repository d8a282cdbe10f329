#pragma once
// The rule of the linked return ("TBC009_6"): a company of the group takes
// back, into its own depot, goods its linked lend-outs lent another company,
// never itself ("\"还入公司\"不能与\"还出公司\"相同!", also refused by the
// server). It is the return of lent goods (links per lend-out line, merged
// lines, the write-back within each line's quantity) and in the same save it
// keeps the borrowing company's mirror return-out ("TBC005_4", found by its
// kind and the return's kind and number): written with it, rewritten on every
// change under the same number and row marks, deleted with it, companies
// swapped, the returning-out depot its own, its states the return's. A line is
// not cut below what the depots moved of it or of its mirror line.

#include "modules/lending/returns/TTBC009_2InputRule.h"
#include "modules/lending/common/TLinkedMirror.h"

namespace orvia::modules::lending {

class TTBC009_6InputRule : public TTBC009_2InputRule {
public:
    TTBC009_6InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                       TADODataSet* list);
    static const stock_receipts::TMirrorBillShape& MirrorShape();

protected:
    void BeforeSave() override;
    void AppendSave() override;
    void EditSave() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    TLinkedMirror mirror();
    // "数量应大于或等于已入数和已出数！": a merged line keeps what its depot or its mirror's depot moved of it.
    void checkMovedLines(const stock_receipts::TMirrorBill& pair);
};

} // namespace orvia::modules::lending

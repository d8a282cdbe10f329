#pragma once
// The rule of the linked lend-out ("TBC009_5"): one company of the group lends
// goods out of its depot to another, never to itself ("借出公司不能等于借入公司",
// also refused by the server). In the same save it keeps the borrowing
// company's mirror borrow-in ("TBC005_3", found by its kind and the
// lend-out's kind and number): written with it, rewritten on every change
// under the same number and row marks, deleted with it; the companies
// swapped, the borrowing depot its own, its states the lend-out's. The goods
// leave the lending depot and come into the borrowing one; a bill waiting
// for "提交出货" ("MAK") books neither until referred. A line is not cut below
// what later bills took of it or of its mirror line ("数量不能小于被导出数！").

#include "modules/lending/lendout/TTBC009InputRule.h"
#include "modules/lending/common/TLinkedMirror.h"

namespace orvia::modules::lending {

class TTBC009_5Rule : public TTBC009InputRule {
public:
    TTBC009_5Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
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
    void checkTakenLines();
};

} // namespace orvia::modules::lending

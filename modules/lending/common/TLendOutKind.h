#pragma once
// What tells the lend-out kinds apart, as data: the kind, its caption, who
// borrows (a customer, or one of the company's employees), what a bill needs
// to be saved, and whether it can be made from sales orders.

#include <QString>

namespace orvia::modules::lending {

struct TLendOutKind {
    QString kind;
    QString title;
    QString partyCaption;  // the borrower's caption on the bill and in the query
    QString partyLookup;   // its code table
    QString settlesWith;   // SquareManTypeNo of every bill
    // The master fields a bill must have, by hand and when made from a sales order.
    QString requiredFields;
    QString requiredFromOrder;
    bool fromOrders = false;     // "销售订单转入"
    bool borrowerIsEmployee = false; // EmpNo follows the borrower (CAUnitNo)
    QString pairedKind;          // the borrowing company's mirror bill, kept in the same save

    // "外部借出": to a customer, by hand or from the open lines of approved sales orders.
    static const TLendOutKind& Outside();
    // "内部借出": to an employee of the company, by hand.
    static const TLendOutKind& Internal();
    // "关联借出": to another company of the group, which borrows it in by a mirror borrow-in.
    static const TLendOutKind& Linked();
};

} // namespace orvia::modules::lending

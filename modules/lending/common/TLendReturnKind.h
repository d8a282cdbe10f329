#pragma once
// What tells the returns of lent goods apart, as data: the kind and the
// lend-out kind it gives back, who brings the goods back (the customer who
// borrowed them, or an employee), what a bill needs to be saved, and the
// words of its picker.

#include <QString>

namespace orvia::modules::lending {

struct TLendReturnKind {
    QString kind;
    QString sourceKind;    // the lend-outs it gives back
    QString title;
    QString partyCaption;  // the borrower's caption on the bill
    QString partyLookup;   // its code table
    QString settlesWith;   // SquareManTypeNo of every bill
    QString partyField;    // the lend-outs of one return share it
    int partyRefusal = 0;  // the phrase shown when a lend-out of another borrower is marked
    QString requiredFields;
    QString importAction;  // the new-bill menu's action
    QString importCaption;
    QString pickTitle;
    QString pickPopup;
    QString pickName;
    bool borrowerIsEmployee = false; // CAUnitNo follows the employee (EmpNo)
    QString pairedKind;    // the borrowing company's mirror bill, kept in the same save
    QString sourceView = QStringLiteral("VBC009"); // the lend-outs as the picker lists them

    // "外部借出还入": a customer brings back what outside lend-outs ("TBC009") lent him.
    static const TLendReturnKind& Outside();
    // "内部借出还入": an employee brings back what internal lend-outs ("TBC009_3") lent him.
    static const TLendReturnKind& Internal();
    // "关联借出还入单": a company of the group takes back what its linked lend-outs ("TBC009_5") lent another.
    static const TLendReturnKind& Linked();
};

} // namespace orvia::modules::lending

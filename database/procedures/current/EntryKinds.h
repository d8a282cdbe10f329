#pragma once
// The bill kinds whose saved bills the pool turns into current-account
// entries, and how each one is read: which table holds the bill, which of its
// columns give the company, the party, the department, the employee, the
// business date and the amount, and the type and direction its entry takes.
// Every writer of pool entries reads its kinds here.

#include <QString>

namespace orvia::procedures::current {

struct EntryKind {
    const char* kind;
    int gathPayType;   // the type when the bill names none
    int orientation;   // 1 debit, -1 credit
    bool positiveSum;  // a return: its amount is entered as a credit (or debit) with a positive Sum
    const char* source; // one row of the bill: ComNo, SquareManTypeNo, SquareManNo, DeptNo, EmpNo,
                        // OperationDt, ContractNo, Memo, GathPayTypeNo, OtherGathPayClsNo, amount;
                        // parameters: the kind and the number
};

// The kind's entry reading, or null for a kind the pool enters without amounts.
const EntryKind* entryKindOf(const QString& blKindNo);

} // namespace orvia::procedures::current

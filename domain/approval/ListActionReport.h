#pragma once
// What an approval action on a list of bills did: the action bill by bill,
// then the refresh of their states. The engine fills it in; the client reads
// it back from the engine's answer.

#include <QStringList>

namespace orvia::approval {

// What a batch did with each bill of its list.
struct BillActionReport {
    QStringList done;
    QStringList refused;
    QStringList failed;   // with failures[i] the error of failed[i]
    QStringList failures;
};

// What the refresh of a list's states did with each bill.
struct RefreshReport {
    QStringList refreshed;
    QStringList takenBack; // left as they are: their approval marks are taken back
    QStringList failed;    // only after a list action: rolled back, with failures[i] the error of failed[i]
    QStringList failures;
};

// An approval action on a list, followed by the refresh of the same list.
struct ListActionReport {
    BillActionReport actions;
    RefreshReport refresh;
};

} // namespace orvia::approval

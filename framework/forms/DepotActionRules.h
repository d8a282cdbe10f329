#pragma once
// When the stock actions of a bill form may run for the selected bill: stock
// in and out, each with its cancel, and both at once. A bill qualifies when
// it is active and effective ("REA"; a "TEC005" only when ended, a "TBC007"
// also when ended); the stock states say whether anything is left to move
// (0: nothing left, 2: nothing moved yet).

#include <QString>
#include <optional>

namespace orvia {

struct TDepotBillState {
    bool sourceBill = false; // not entering, a listed bill with number and process state
    QString kind, actState, procState;
    std::optional<int> inState, outState; // InDepotStateNo, OutDepotStateNo when the list has them
};

struct TDepotActions {
    bool inDepot = false, cancelInDepot = false, outDepot = false, cancelOutDepot = false, outInDepot = false,
         cancelOutInDepot = false;
};

TDepotActions DepotActionsFor(const TDepotBillState& bill);
// Whether stock in (or out) itself runs for the bill.
bool MayStockIn(const TDepotBillState& bill);
bool MayStockOut(const TDepotBillState& bill);

} // namespace orvia

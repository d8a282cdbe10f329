/*
 * Turns the states of the selected bill into six action flags. Both directions share one
 * qualification and then test the process state by kind; the stock states only narrow what those
 * tests allow.
 */
#include "framework/forms/DepotActionRules.h"

namespace orvia {

namespace {

// Case and outer spaces of the active state do not matter.
bool qualifies(const TDepotBillState& b) { return b.sourceBill && b.actState.trimmed().toUpper() == u"ACTIVE"; }

} // namespace

bool MayStockIn(const TDepotBillState& b)
{
    // Stock in needs a kind, while stock out also accepts a bill without one.
    if (!qualifies(b) || b.kind.isEmpty()) return false;
    const QString kind = b.kind.toUpper(), state = b.procState.trimmed().toUpper();
    if (kind == u"TEC005") return state == u"END";
    if (kind == u"TBC007") return state == u"END" || state == u"REA";
    return state == u"REA";
}

bool MayStockOut(const TDepotBillState& b)
{
    if (!qualifies(b)) return false;
    const QString state = b.procState.trimmed().toUpper();
    return state == u"REA" || (b.kind.toUpper() == u"TBC007" && state == u"END");
}

TDepotActions DepotActionsFor(const TDepotBillState& b)
{
    TDepotActions a;
    const bool in = MayStockIn(b), out = MayStockOut(b);
    // A missing state differs from every value, so a list without that column does not block the
    // single moves.
    const auto notValue = [](const std::optional<int>& s, int v) { return !s || *s != v; };
    a.inDepot = in && notValue(b.inState, 0);
    a.cancelInDepot = in && notValue(b.inState, 2);
    a.outDepot = out && notValue(b.outState, 0);
    a.cancelOutDepot = out && notValue(b.outState, 2);
    // Here a missing state does not count: one known state other than 0 is needed. With in 0 and
    // out 2, inDepot is off, outDepot and outInDepot are on, and cancelOutInDepot is off.
    a.outInDepot = out && ((b.inState && *b.inState != 0) || (b.outState && *b.outState != 0));
    a.cancelOutInDepot = out && notValue(b.inState, 2) && notValue(b.outState, 2);
    return a;
}

} // namespace orvia

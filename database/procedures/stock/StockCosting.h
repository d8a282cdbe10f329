#pragma once
// The monthly stock costing of a company, run on the server over the stock
// movement lines (TBC030): the cost marks of the company's settings (TBC047),
// the negative-stock check, the costing by monthly weighted average ("YJQ") or
// moving weighted average ("YDJQ", per depot when the company costs per
// depot), the balances it leaves (TBC031 month-end, TBC043 daily) and the
// write-back of the issues' costs. A run takes its company's row of
// CostingRun for its whole transaction, so one run of a company at a time.

#include "database/procedures/ProcedureRegistry.h"

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

#include <vector>

namespace orvia::procedures {

// The settings of a company as the costing reads them.
struct CostSettings {
    bool byDepot = false;
    QString means;       // "YJQ", "YDJQ" or another code of TAS040
    bool withAdjustments = false;
    // "M" monthly weighted average, "D" moving average, empty without settings.
    QString dayMark() const;
};
CostSettings costSettingsOf(db::Connection& connection, const QString& company);

// An issue's share of a value held: value × quantity ÷ quantity held, to the
// cent, half away from zero (quantities to four places).
Currency costShare(Currency value, double quantity, double held);

// Takes the company's run row for the rest of the transaction (which may then
// hold the account set's write lock as long as its work needs); returns the
// run's number. A run of the same company that started meanwhile (and made
// this one wait) makes this one refuse.
int takeCostingRun(db::Connection& connection, const QString& company);

std::vector<ProcedureDefinition> stockCostingProcedures();

} // namespace orvia::procedures

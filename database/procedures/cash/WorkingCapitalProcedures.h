#pragma once
// What a company's working capital stands at, read by the fund structure
// ledger and charted by its trend. Every value is bound or computed; the
// choices arrive as lists, never as SQL text.
//
// "PRO_TCC010;1" (@Todate, @TSquareManTypeNo "NOGL" leaves out the group's
// own companies, @NoHang 1 leaves out suspended entries, @IfBalance true the
// open amounts as they stood at the end of the day, else the whole): per
// company the six current-account items,
// signed (debit items add, credit items take away); columns id, comno,
// typefield, sum.
//
// "CalcuStockCost;1" (@UpperDate, @BillStates lines "kind<TAB>state,state":
// a line booked from a bill of such a kind counts only while the bill stands
// in one of them): per company the value of its booked stock up to and
// including the day; columns id, comno, ItemNo, ItemName, sum.
//
// "RCD009_03;1" (@EndYearMonth, @WhereStr the company codes, one a line):
// the fixed assets' net values by asset type; no rows while the account set
// keeps no fixed assets.
//
// "CalcuWorkingCapital;1" (@LowerDate, @UpperDate, @CaculType 1 day, 2 week
// ending Saturday, 3 ten days, 4 month, 5 year, then the chosen stock items,
// accounts, current-account items and asset types as lines "company<TAB>key",
// the bill states, @NoGL, @NoHang): one row per period, the balances at its
// last day: PointDt, AccountMoney, WLMoney, CHMoney, ZCMoney, SumMoney.
//
// "CalcuWorkingCapital_01;1" (@BeginDate, @EndDate, @ComNo the company codes
// one a line, none or "0" alone every company, @Kind): the working-capital
// structure, a row per item of VCB002_Working (id, PID, RcdFlg, ReportProjNo,
// JDOrg, ReportItemName), its figure at the end of the year before the start
// (Beginning) and at the end of each month from the start's to the end's (a
// column "yyyyMM" each).

#include "database/procedures/ProcedureRegistry.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

namespace orvia::procedures {

// The periods of a unit (1 … 5) covering [from, to]: label and last day (at
// most `to`). An empty list for an unknown unit.
std::vector<std::pair<QString, QDate>> workingCapitalPeriods(QDate from, QDate to, int unit);

std::vector<ProcedureDefinition> workingCapitalProcedures();

} // namespace orvia::procedures

#pragma once
// The grant of income rows and its cancellation, with the income tax of every
// employee month they touch, each one procedure call and so one transaction:
//
//   "RCE002_1" (@IDs, @Msg out, @GrantDt): grants the listed income rows ('id1','id2'),
//       an empty grant month first set to @GrantDt when given; an empty list only
//       recomputes nothing. A refusal in @Msg leaves every row as it was.
//   "RCE002_2" (@BlNos, @Msg out): cancels the grant of the listed bills and
//       computes again the tax of the rows left granted in the same employee months.
//   "CalculateIncomeTax" (@AscrpMonth, @Success out): the tax of every employee
//       month of that month, as the grant computes it.
//
// The tax of a month is the progressive scale of TAC057 (kind 0) over the
// month's granted taxable income I (income kinds taxable and paid through
// payment kind "1", deductions counted negative): nothing up to the limit of
// level 0; above it (I - limit0) x rate - quick deduction of the level whose
// range holds I, the top level open. It is rounded half to even to the fen and
// spread over the month's rows in proportion to what each adds, the rest on the
// last, and stored negative.

#include "database/procedures/ProcedureRegistry.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace orvia::procedures {

class ProcSql;

struct TaxLevel {
    int level = 0;
    Currency upperLimit;
    int64_t rateMillionths = 0; // 0.15 is 150000
    Currency quickDeduction;
};

// The income tax of every employee month of the month, as the grant computes it; false, with
// nothing changed, when the account set has no tax scale.
bool calculateMonthIncomeTax(ProcSql& sql, const QDate& month);

// The month's tax of the taxable income, by the levels in order (none: no tax).
Currency incomeTaxOf(Currency taxableIncome, const std::vector<TaxLevel>& levels);

// Refuses a client operator who holds no operation `handleNo` on `objectNo`
// (the names stand for them where the rights list has none); the super user
// and the server's own calls pass.
void requirePayrollOperation(const ProcedureCall& call, int objectNo, int handleNo, const QString& objectName, const QString& handleName);

// The quoted list read as plain codes; nullopt when an item is not one.
std::optional<QStringList> quotedCodes(const QString& list);

std::vector<ProcedureDefinition> incomeGrantProcedures();

} // namespace orvia::procedures

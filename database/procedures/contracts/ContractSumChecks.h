#pragma once
// The checks of a contract's sums, run by the server inside the batch that
// changes the contract or what hangs on it, so that two clients cannot both
// take the last of a contract. "CheckContractSums;1" (@BlKindNo, @BlNo) first
// locks the contract's row (concurrent batches on one contract run one after
// the other), then:
//   - numbers the contract's new plan rows and lines (RowMark empty) after
//     the largest of the contract's own in their table (goods and material
//     lines together), in the order they were written;
//   - where the contract's class makes its sum of its lines (goods, service
//     income, payout), sets ContractSum to the sum of those lines;
//   - refuses plan rows that total more than the contract sum.
// The caller must hold a right on the contract's kind.

#include "database/procedures/ProcedureRegistry.h"

#include <QString>

namespace orvia::procedures {

class ProcSql;

// The refusal's text, empty when the contract passes (its numbering and sum written).
QString contractSumRefusal(ProcSql& sql, const QString& blKindNo, const QString& blNo);

std::vector<ProcedureDefinition> contractSumProcedures();

} // namespace orvia::procedures

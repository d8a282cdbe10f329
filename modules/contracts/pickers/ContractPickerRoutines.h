#pragma once
// The contract routines bills of other modules reach by name through the
// method registry (the bills lie below the contracts in the layers):
//
//   "SelectContract"        std::optional<QString>(TvqDM&, QWidget* owner, const QString& callerSql,
//                                                  const TSqlCondition& extraCondition)
//       the bill number of the contract chosen in "合同号选择窗", none unless OK;
//   "SelectContractStages"  bool(TvqDM&, QWidget* owner, int payKind, const QString& excludedBill, bool plansOptional,
//                                QString& comNo, QString& unitNo, QString& contractNo, QString& blNo, Currency& open,
//                                int& rowMark)
//       the contract and plan row a payment (kind 1 application, 2 direct payment) or a receipt (kind 3) takes,
//       with what is left of it; the row mark -1 where the contract has no plan rows.

#include "framework/data/rights/TSqlCondition.h"
#include "platform/core/Currency.h"

#include <QString>
#include <optional>

class QWidget;

namespace orvia {
class TvqDM;
} // namespace orvia

namespace orvia::modules::contracts {

inline constexpr int ReceiptStages = 3;

using SelectContractMethod = std::optional<QString>(TvqDM&, QWidget*, const QString&, const TSqlCondition&);
using SelectContractStagesMethod = bool(TvqDM&, QWidget*, int, const QString&, bool, QString&, QString&, QString&, QString&, Currency&, int&);

// Opens the receipt stage picker for kind 3, the payment picker for the others; true with the choice written
// back after OK, the caller's values left as they were otherwise.
bool SelectContractStages(TvqDM& dm, QWidget* owner, int payKind, const QString& excludedBill, bool plansOptional, QString& comNo,
                          QString& unitNo, QString& contractNo, QString& blNo, Currency& open, int& rowMark);

void registerContractPickerRoutines();

} // namespace orvia::modules::contracts

#pragma once
// The lines of a budget as a workbook: the sheet the budget form exports
// (one row per line under the grid's titles) read back as subject and amount.
// The subject column is the one titled "预算科目" (or "支出科目", "科目名称",
// "科目编码"), the amount column "预算金额".

#include "platform/core/Currency.h"

#include <QString>
#include <utility>
#include <vector>

namespace orvia::modules::budgets {

struct BudgetSheetLine {
    int row = 0;     // the sheet row, from 1
    QString subject; // the text of the subject cell
    Currency amount;
};

// Raises with the row when an amount is not a number or a column is missing.
std::vector<BudgetSheetLine> ReadBudgetLineSheet(const QString& fileName);

} // namespace orvia::modules::budgets

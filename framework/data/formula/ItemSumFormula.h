#pragma once
// The display formula of a sum of report items, as the formula dialogs
// build it from ticked rows: each added (加项) or subtracted (减项) item as
// Report('item'), joined by "+" and "-", the leading "+" dropped; blanks and
// full-width blanks removed.
//
//     BuildItemFormula("利润表", rows);      // 利润表('收入')-利润表('成本')

#include <QString>
#include <vector>

namespace orvia {

struct TItemTick {
    QString ReportProjNo;
    QString Name;
    bool Addition = false;
    bool Subtrahend = false;
};

QString BuildItemFormula(const QString& reportName, const std::vector<TItemTick>& rows);
// The preview of the same sum: " + " and " - " between the plain names.
QString ItemFormulaPreview(const QString& reportName, const std::vector<TItemTick>& rows);
// Ticks from a comma list in which each item number follows its sign
// ("+,RN1,-,RN2"); an empty list ticks every row as added.
void ApplyInitialSelection(std::vector<TItemTick>& rows, const QString& list);

} // namespace orvia

#pragma once
// Setting an income kind's formula: the display text a user typed is read
// against the items formulas may use (IVAC051_1), its stored and expanded
// forms are made, a cycle through any kind is refused naming its chain, and the
// kind's formula with the expanded formula of every kind that reads it (in the
// order they read each other) is written in one transaction.

#include <QString>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::payroll {

class TExpression;

// Registers the items of IVAC051_1 with their names in brackets ("[基本工资]").
void LoadFormulaItems(TADOConnection& connection, TExpression& expression);

// Stores the formula of the kind; raises the reason when it is refused (nothing is written then).
void SetIncomeKindFormula(TADOConnection& connection, const QString& incomeKindNo, const QString& displayFormula);

} // namespace orvia::modules::payroll

#pragma once
// The formulas of the income kinds as a whole: a kind's formula expanded down to
// items that have no formula of their own (what the registration evaluates per
// employee), the cycle check, and the kinds to expand again when one changes, in
// the order in which each comes after every kind it reads.

#include <QHash>
#include <QString>
#include <QStringList>

namespace orvia::modules::payroll {

// Item code -> stored formula; items without one are entered or parameters.
using FormulaMap = QHash<QString, QString>;

// The items a stored formula names (numbers and function keywords left out).
QStringList formulaReferences(const QString& stored);

// The formula of `code` with every item that has a formula put in brackets in its
// place, down to entered items. Raises QString naming the chain when a formula reads itself.
QString expandFormula(const QString& code, const FormulaMap& formulas);

// The kinds whose formulas read `code` through any chain, each after the kinds it reads.
QStringList dependentsInOrder(const QString& code, const FormulaMap& formulas);

} // namespace orvia::modules::payroll

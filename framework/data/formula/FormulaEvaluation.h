#pragma once
// A formula in cell form valued in exact currency: the lexer cuts it, each
// operand is valued by the caller (a number, a cell, a call ...), and the
// report evaluator (TCalculateExpressions) puts the operators in their order.
// Whatever cannot be valued is an error of the formula, never a silent 0:
//
//     EvaluateFormula("1/0+7", numbers)   // no value, error "公式中的除数为零"

#include "platform/core/Currency.h"

#include <QString>
#include <functional>
#include <optional>

namespace orvia::formula {

struct OperandValue {
    std::optional<Currency> value;
    QString error; // why there is no value
};

struct FormulaResult {
    std::optional<Currency> value;
    QString error;
    bool ok() const { return value.has_value(); }
};

using OperandValuer = std::function<OperandValue(const QString& operand)>;

FormulaResult EvaluateFormula(const QString& formula, const OperandValuer& valueOf);

// A decimal text as currency (four decimals); nullopt when it is no number.
std::optional<Currency> NumberOf(const QString& text);

} // namespace orvia::formula

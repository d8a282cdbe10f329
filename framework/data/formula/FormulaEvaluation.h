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
#include <memory>
#include <optional>
#include <vector>

namespace orvia {
class TCalculateExpressions;
}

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

// A formula cut and put in operator order once, valued as often as needed
// (the same formula under every condition of a run).
class CompiledFormula {
public:
    explicit CompiledFormula(const QString& formula);
    ~CompiledFormula();
    CompiledFormula(const CompiledFormula&) = delete;
    CompiledFormula& operator=(const CompiledFormula&) = delete;
    FormulaResult Evaluate(const OperandValuer& valueOf);
    // The operands' texts in the order they stand; none when the formula
    // cannot be valued at all.
    const std::vector<QString>& Operands() const { return m_operands; }
    bool Valuable() const { return m_error.isEmpty(); }

private:
    std::vector<QString> m_operands;
    std::unique_ptr<TCalculateExpressions> m_evaluator;
    QString m_error; // why the formula cannot be valued at all
};

// A decimal text as currency (four decimals); nullopt when it is no number.
std::optional<Currency> NumberOf(const QString& text);

} // namespace orvia::formula

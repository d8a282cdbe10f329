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
    // The same, each operand valued by its place among Operands().
    FormulaResult EvaluateAt(const std::function<OperandValue(size_t operand)>& valueAt) const;
    // The operands' texts in the order they stand; none when the formula
    // cannot be valued at all.
    const std::vector<QString>& Operands() const { return m_operands; }
    bool Valuable() const { return m_error.isEmpty(); }

private:
    // The evaluator's postfix list as steps, read once: valuing a formula under
    // every condition of a run then walks them without reading a text.
    struct Step {
        enum Kind { Operand, Zero, Unknown, Add, Subtract, Multiply, Divide } kind = Unknown;
        size_t operand = 0;
        bool negated = false;
        QString token; // as the list holds it, for the message of an operand without a value
    };
    std::vector<QString> m_operands;
    std::vector<Step> m_steps;
    QString m_error; // why the formula cannot be valued at all
};

// A decimal text as currency (four decimals); nullopt when it is no number.
std::optional<Currency> NumberOf(const QString& text);
// Whether the text, blanks aside, reads as a number (as QString::toDouble reads one).
bool IsNumberText(const QString& text);

} // namespace orvia::formula

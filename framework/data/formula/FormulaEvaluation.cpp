#include "framework/data/formula/FormulaEvaluation.h"

#include "framework/data/formula/FormulaLexer.h"
#include "framework/data/formula/TCalculateExpressions.h"

#include <vector>

namespace orvia::formula {

std::optional<Currency> NumberOf(const QString& text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    if (auto exact = Currency::parse(text.trimmed())) return exact->rounded(4);
    return Currency::fromDouble(d);
}

FormulaResult EvaluateFormula(const QString& formula, const OperandValuer& valueOf)
{
    FormulaResult out;
    const FormulaTokens tokens = SplitNormalised(formula);
    if (tokens.empty()) {
        out.error = QStringLiteral("公式为空");
        return out;
    }
    // Operands stand in the evaluator as v0, v1, ...: what they hold (brackets,
    // commas, dates) never reaches its parsing.
    std::vector<QString> operands;
    QString text;
    for (const FormulaToken& t : tokens) {
        if (!t.isOperand()) {
            text += t.text;
            continue;
        }
        text += QStringLiteral("v%1").arg(operands.size());
        operands.push_back(t.text);
    }
    TCalculateExpressions evaluator;
    if (!evaluator.Parse(text)) {
        out.error = QStringLiteral("公式无法解析：%1").arg(formula);
        return out;
    }
    QString operandError;
    out.value = evaluator.CalculateExact([&](const QString& name) -> std::optional<Currency> {
        if (name == u"0") return Currency(); // the evaluator's own 0 in front of a leading sign
        bool ok = false;
        const qsizetype at = name.mid(1).toLongLong(&ok);
        if (!name.startsWith(u'v') || !ok || at < 0 || size_t(at) >= operands.size()) return std::nullopt;
        OperandValue v = valueOf(operands[size_t(at)]);
        if (!v.value && operandError.isEmpty()) operandError = v.error;
        return v.value;
    });
    if (!out.value) out.error = operandError.isEmpty() ? evaluator.ErrorText : operandError;
    return out;
}

} // namespace orvia::formula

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

CompiledFormula::CompiledFormula(const QString& formula) : m_evaluator(std::make_unique<TCalculateExpressions>())
{
    const FormulaTokens tokens = SplitNormalised(formula);
    if (tokens.empty()) {
        m_error = QStringLiteral("公式为空");
        return;
    }
    // Operands stand in the evaluator as v0, v1, ...: what they hold (brackets,
    // commas, dates) never reaches its parsing.
    QString text;
    for (const FormulaToken& t : tokens) {
        if (!t.isOperand()) {
            text += t.text;
            continue;
        }
        text += QStringLiteral("v%1").arg(m_operands.size());
        m_operands.push_back(t.text);
    }
    if (!m_evaluator->Parse(text)) m_error = QStringLiteral("公式无法解析：%1").arg(formula);
}

CompiledFormula::~CompiledFormula() = default;

FormulaResult CompiledFormula::Evaluate(const OperandValuer& valueOf)
{
    FormulaResult out;
    if (!m_error.isEmpty()) {
        out.error = m_error;
        return out;
    }
    QString operandError;
    out.value = m_evaluator->CalculateExact([&](const QString& name) -> std::optional<Currency> {
        if (name == u"0") return Currency(); // the evaluator's own 0 in front of a leading sign
        bool ok = false;
        const qsizetype at = name.mid(1).toLongLong(&ok);
        if (!name.startsWith(u'v') || !ok || at < 0 || size_t(at) >= m_operands.size()) return std::nullopt;
        OperandValue v = valueOf(m_operands[size_t(at)]);
        if (!v.value && operandError.isEmpty()) operandError = v.error;
        return v.value;
    });
    if (!out.value) out.error = operandError.isEmpty() ? m_evaluator->ErrorText : operandError;
    return out;
}

FormulaResult EvaluateFormula(const QString& formula, const OperandValuer& valueOf) { return CompiledFormula(formula).Evaluate(valueOf); }

} // namespace orvia::formula

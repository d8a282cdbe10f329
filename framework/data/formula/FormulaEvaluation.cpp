#include "framework/data/formula/FormulaEvaluation.h"

#include "framework/data/formula/FormulaLexer.h"
#include "framework/data/formula/TCalculateExpressions.h"

#include <vector>

namespace orvia::formula {

namespace {

// A number starts with a digit, a sign or a point, or is an infinity or "nan": every
// other text (a cell, a call, a name) is no number without being read as one, which
// the formulas ask of each of their operands.
bool mayBeNumber(const QString& text)
{
    for (const QChar c : text) {
        if (c.isSpace()) continue;
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || u == u'+' || u == u'-' || u == u'.' || u == u'i' || u == u'I' || u == u'n' || u == u'N';
    }
    return false;
}

} // namespace

bool IsNumberText(const QString& text)
{
    if (!mayBeNumber(text)) return false;
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

std::optional<Currency> NumberOf(const QString& text)
{
    if (!mayBeNumber(text)) return std::nullopt;
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    if (auto exact = Currency::parse(text.trimmed())) return exact->rounded(4);
    return Currency::fromDouble(d);
}

CompiledFormula::CompiledFormula(const QString& formula)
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
    TCalculateExpressions evaluator;
    if (!evaluator.Parse(text)) {
        m_error = QStringLiteral("公式无法解析：%1").arg(formula);
        return;
    }
    // The steps of the postfix list as the exact calculation reads it: a sign in
    // front of an operand negates it, "0" is the evaluator's own 0 in front of a
    // leading sign, any other name than v0, v1 ... has no value.
    for (const QString& token : std::as_const(evaluator.PostfixItems)) {
        if (token.isEmpty() || token == u"@") continue;
        Step step;
        step.token = token;
        if (token == u"+") step.kind = Step::Add;
        else if (token == u"-") step.kind = Step::Subtract;
        else if (token == u"*") step.kind = Step::Multiply;
        else if (token == u"/") step.kind = Step::Divide;
        else {
            step.negated = token.size() > 1 && token.front() == u'-';
            const bool signedToken = step.negated || (token.size() > 1 && token.front() == u'+');
            const QString name = signedToken ? token.mid(1) : token;
            bool ok = false;
            const qsizetype at = name.mid(1).toLongLong(&ok);
            if (name == u"0") step.kind = Step::Zero;
            else if (name.startsWith(u'v') && ok && at >= 0 && size_t(at) < m_operands.size()) {
                step.kind = Step::Operand;
                step.operand = size_t(at);
            }
        }
        m_steps.push_back(std::move(step));
    }
}

CompiledFormula::~CompiledFormula() = default;

FormulaResult CompiledFormula::Evaluate(const OperandValuer& valueOf)
{
    return EvaluateAt([&](size_t operand) { return valueOf(m_operands[operand]); });
}

FormulaResult CompiledFormula::EvaluateAt(const std::function<OperandValue(size_t operand)>& valueAt) const
{
    FormulaResult out;
    if (!m_error.isEmpty()) {
        out.error = m_error;
        return out;
    }
    std::vector<Currency> stack;
    stack.reserve(m_steps.size());
    for (const Step& step : m_steps) {
        switch (step.kind) {
        case Step::Operand:
        case Step::Zero:
        case Step::Unknown: {
            std::optional<Currency> v;
            if (step.kind == Step::Zero) v = Currency();
            else if (step.kind == Step::Operand) {
                OperandValue operand = valueAt(step.operand);
                if (!operand.value) {
                    out.error = operand.error.isEmpty() ? QStringLiteral("公式中的%1没有值").arg(step.token) : operand.error;
                    return out;
                }
                v = operand.value;
            }
            if (!v) {
                out.error = QStringLiteral("公式中的%1没有值").arg(step.token);
                return out;
            }
            stack.push_back(step.negated ? -*v : *v);
            continue;
        }
        default: break;
        }
        if (stack.size() < 2) break;
        const Currency right = stack.back();
        stack.pop_back();
        const Currency left = stack.back();
        stack.pop_back();
        if (step.kind == Step::Divide && right == Currency()) {
            out.error = QStringLiteral("公式中的除数为零");
            return out;
        }
        stack.push_back(step.kind == Step::Add ? left + right : step.kind == Step::Subtract ? left - right : step.kind == Step::Multiply ? left * right : left / right);
    }
    if (stack.size() != 1) {
        out.error = QStringLiteral("公式不完整");
        return out;
    }
    out.value = stack.front();
    return out;
}

FormulaResult EvaluateFormula(const QString& formula, const OperandValuer& valueOf) { return CompiledFormula(formula).Evaluate(valueOf); }

} // namespace orvia::formula

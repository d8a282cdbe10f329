#pragma once
// A formula over two values A and B as the import's field rows give it
// ("A+B", "A/B", "A/(A+B)"): numbers, A, B, + - * / and brackets. A division
// by zero gives no value.

#include <QString>
#include <optional>

namespace orvia::modules::exchange {

class TwoFieldFormula {
public:
    explicit TwoFieldFormula(QString text) : m_text(std::move(text)) {}
    // Raises EDatabaseError for a text that is not such a formula.
    std::optional<double> Evaluate(double a, double b) const;

private:
    QString m_text;
};

} // namespace orvia::modules::exchange

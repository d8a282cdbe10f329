#pragma once
// What a number box of production takes as it is typed: nothing, or a
// quantity of at least zero with at most the places a quantity keeps.

#include <QValidator>

namespace orvia::modules::production {

class TEditFormat : public QValidator {
    Q_OBJECT
public:
    explicit TEditFormat(int decimals = 4, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;

private:
    int m_decimals;
};

} // namespace orvia::modules::production

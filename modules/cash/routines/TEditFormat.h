#pragma once
// The guard of a fund bill's amount box: as it is typed the box holds a money
// value of at most two places and not above 100,000,000,000 (a sign alone, or
// nothing, while it is begun); a key that would make it anything else is not
// taken. A box left half-typed (".", "-.") keeps the amount it had.

#include <QValidator>

namespace orvia {
class TDBEdit;
}

namespace orvia::modules::cash {

class TEditFormat : public QValidator {
    Q_OBJECT
public:
    explicit TEditFormat(QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

    // Puts a guard, owned by the box, on the amount box.
    static void Guard(TDBEdit& edit);

protected:
    // A box left half-typed shows its amount again, which stays as it was.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace orvia::modules::cash

#pragma once
// "审定窗": the amount and day of a plan row or payment stage as the auditor
// confirms them; he may change both before the audit.

#include "platform/core/Currency.h"
#include "platform/core/Variant.h"

#include <QDialog>

#include <functional>

class QLineEdit;

namespace orvia::modules::contracts {

class TPlanAuditDialog : public QDialog {
    Q_OBJECT
public:
    // `amountCaption` and `dayCaption` name the two values; a plan row may be audited at any amount it holds,
    // a stage only above 0 when `positiveAmount`.
    TPlanAuditDialog(const QString& amountCaption, const QString& dayCaption, bool positiveAmount, QWidget* parent = nullptr);
    void SetValues(const Currency& amount, const Variant& day);
    // The values as confirmed; false (after telling why) when the amount or the day will not do.
    bool Confirmed(Currency& amount, Variant& day);
    QLineEdit *Amount = nullptr, *Day = nullptr;

private:
    bool m_positive;
};

// Runs the window (through `run` when given) until its values will do; false when the auditor cancels, or when
// `run` answered with values that will not do.
bool RunPlanAuditDialog(TPlanAuditDialog& window, const std::function<int(TPlanAuditDialog&)>& run, Variant& amount, Variant& day);

} // namespace orvia::modules::contracts

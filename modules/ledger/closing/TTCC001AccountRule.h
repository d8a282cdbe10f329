#pragma once
// The general ledger's month end for one company: "结账" closes the next
// open month, "反结账" takes back the last closed one. The rule finds the
// month, asks the server whether it may be closed and shows why not, asks
// the operator, and has the server close or reopen it; the server checks
// the operator's rights for the month and does the work in one transaction.

#include "framework/forms/TRule.h"

#include <QString>

namespace orvia::modules::ledger {

namespace ClosingModes {
inline constexpr int Close = 13;
inline constexpr int Reopen = 14;
} // namespace ClosingModes

class TTCC001AccountRule : public TRule {
public:
    explicit TTCC001AccountRule(TADOConnection& connection);

    void SetCloseParams(const QString& comNo, const QString& empNo, int year, int month);
    // Runs the mode and writes its log entry; a failure is logged and raised.
    void Run(int mode);
    // The month the last run closed or reopened (year × 100 + month), 0 when it did neither.
    int DoneMonth() const { return m_done; }
    int Year = 0;
    int Month = 0;

protected:
    void DoSave(int mode) override;

private:
    void CloseMonth();
    void ReopenMonth();
    QString companyName(bool inUseOnly) const;
    int m_done = 0;
};

} // namespace orvia::modules::ledger

#pragma once
// The rule of an expense accrual (one TCC026 row, its employees' shares in
// TCC027). A save asks for the company, a leaf accrual subject that exists,
// the month and a total that is not zero, and refuses a second accrual of the
// same company, subject and month. Shares of nothing are not kept. The data
// server refuses, inside the save's batch, a bill of a month its company closed
// for business and one already carried into a voucher.

#include "framework/forms/TBillFormDescriptor.h"
#include "platform/core/Currency.h"

#include <functional>
#include <vector>

namespace orvia::modules::ledger {

class TTCC026Rule : public TDescribedRule {
public:
    TTCC026Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);
    static const QString& Kind();

    // Called before a subject or duplicate error is raised (the form reloads its subjects).
    std::function<void()> OnCheckFailed;

    // `total` over `count` shares: each but the last the total ÷ count to the
    // cent (halves away from zero), the last what is left.
    static std::vector<Currency> EvenShares(const Currency& total, int count);

protected:
    void BeforeSave() override;
    void AfterAppendPost() override { queueServerCheck(); }
    void AfterEditPost() override { queueServerCheck(); }
    void BeforeDeleteBill() override;

private:
    void refuse(const QString& message);
    void checkSubject(const QString& subject);
    void checkMonthFree(TADODataSet& master);
    void tidyShares(TADODataSet& master);
    void queueServerCheck();
};

} // namespace orvia::modules::ledger

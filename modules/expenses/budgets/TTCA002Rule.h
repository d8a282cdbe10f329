#pragma once
// The rule of an expense budget (one TCA002 row and its subject lines TCA003).
// A save checks the bill (required fields, lines present and not negative, no
// subject beside one of its own ancestors), drops the lines left without
// amounts and numbers the rest 1..n, and in its batch, before the rows are
// written, has the server refuse what would leave a line or the whole bill
// below what was used, or a sub-budget beyond its top budget. A budget in use
// is not deleted. Approval, close and reopen are the server's state procedure,
// for the listed budgets at once.

#include "framework/forms/TBillFormDescriptor.h"

#include <QStringList>

namespace orvia::modules::budgets {

class TTCA002Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    static const QString& Kind();

    // The server's state procedure moves a budget's states, not the save.
    bool UseBillFlow() override { return false; }

    // While the form sets over-budget allowances: the lines' AdjSum is what changes and is checked.
    bool OverBudgetMode = false;

    // "approve", "close" or "reopen" for each budget of the list; what the
    // user reads of the budgets left out (empty when all moved); raises when
    // the operator may not run the action.
    QString ChangeStates(const QString& action, const QStringList& budgetNos, int* moved = nullptr);

    // The month amounts of a split budget ("yyyy-mm-dd|subject=amount" joined by ";"),
    // saved by the server in one transaction; the month budgets it made. Raises its refusal.
    QStringList SaveSplit(const QString& budgetNo, const QString& cells);
    // Removes the month budgets of those months; what the server answered of the months left.
    // What the server would refuse a save of these cells for ("yyyy-mm-dd|subject=amount;..."), nothing written; empty when none.
    QString CheckSplit(const QString& budgetNo, const QString& cells);
    QString CancelSplit(const QString& budgetNo, const QStringList& months, int* done = nullptr);

    // Whether two subject paths ("/a/b/") lie one under the other, by whole segments.
    static bool PathsRelated(const QString& a, const QString& b);

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void BeforeEditPost() override;
    void BeforeDeleteBill() override;

private:
    TADODataSet& master() const;
    TADODataSet* lines() const;
    void checkRequired();
    void checkLines();
    void checkFiliation();
    void dropEmptyLines();
    void queueCheck(int mode);
};

} // namespace orvia::modules::budgets

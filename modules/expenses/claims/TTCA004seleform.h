#pragma once
// "预算查询选择框": the budgets a claim of a department may be charged to
// (those of the department and of the departments above it, in force) and,
// under the current one, the subjects it can claim: the leaf expense subjects
// under each budget line, with the line's amount, its overrun allowance and
// what the budget's other claims spent of it. OK (or a double click) takes
// the subject of the current row.

#include "framework/forms/query/TvqMasterDetailQueryDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/ClientDataSet.h"

#include <QStringList>
#include <functional>

namespace orvia::modules::expenses {

class TTCA004seleform : public TvqMasterDetailQueryDialog {
    Q_OBJECT
public:
    explicit TTCA004seleform(TADOConnection& connection, QWidget* parent = nullptr);
    // Reads the department's budgets; false when there are none. `claimNo` is left out of what was spent.
    bool OpenBudgets(const QString& deptNo, const QString& claimNo);
    // The budget's subject lines, the cursor on `subject` when it is among them.
    void FillLines(const QString& subject = {});
    TADODataSet Budgets;
    TClientDataSet Lines;
    QString SelectedSubjectNo;
    QString SelectedBudgetNo() const;
    // The subjects a claim on the budget may take: the leaf subjects under its lines.
    static QStringList LineSubjects(TADOConnection& connection, const QString& budgetNo, const QString& claimNo);

private:
    void choose();
    // Each leaf subject under each line of the budget, with the line's balance row (cursor on it).
    static void forEachLeaf(TADOConnection& connection, const QString& budgetNo, const QString& claimNo,
                            const std::function<void(TDataSet& balance, TDataSet& leaf)>& take);
    TADOConnection& m_connection;
    QString m_claimNo;
};

} // namespace orvia::modules::expenses

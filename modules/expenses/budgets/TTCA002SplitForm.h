#pragma once
// "预算分解窗": a planning budget in force split into month budgets. One row
// per subject line of the budget, one column per month of its period; the
// months already split are shown, their closed months read-only and marked
// grey, months used by claims or payments marked blue. The user types or
// generates month amounts ("自动分解" over the ticked months) and saves:
// the server checks every month strictly and writes them in one transaction.
// "取消分解" removes the ticked months' budgets that are neither closed nor
// used.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

class QTableWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::budgets {

class TTCA002Rule;

class TTCA002SplitForm : public TvqDialog {
    Q_OBJECT
public:
    TTCA002SplitForm(TTCA002Rule& rule, TADOConnection& connection, QWidget* parent = nullptr);

    // The first days of the months from the month of `from` while not after `to`.
    static std::vector<QDate> SplitMonths(const QDate& from, const QDate& to);
    // The amount of one month: way 1 the subject's budget with its adjustments
    // over all `months`, way 2 what is left unsplit over the `unsplit` months;
    // cut to whole currency units. Nothing when the way has no month to divide by.
    static std::optional<Currency> MonthAmount(int way, const Currency& budget, const Currency& adjusted, const Currency& split,
                                               int months, int unsplit);

    // Loads the budget for splitting; the refusal when it may not be split, empty when loaded.
    QString Load(const QString& budgetNo);
    QTableWidget* Grid() const { return m_grid; }
    const std::vector<QDate>& Months() const { return m_months; }
    bool IsClosed(const QDate& month) const { return m_closed.contains(month); }
    bool IsUsed(const QDate& month) const { return m_used.contains(month); }
    // The months whose titles the user ticked.
    QList<QDate> MarkedMonths;
    void ToggleMark(const QDate& month);
    // "自动分解" in way 1 or 2 over the ticked months; the message shown, empty when written.
    QString AutoSplit(int way);
    // "保存": the months shown; empty when saved, else the refusal.
    QString Save();
    // "取消分解" of the ticked months; what the server answered.
    QString CancelMarked();
    bool Saved = false;

private:
    int columnOf(const QDate& month) const;
    void paint();
    TTCA002Rule& m_rule;
    TADOConnection& m_connection;
    QTableWidget* m_grid = nullptr;
    QString m_budget;
    std::vector<QDate> m_months;
    QStringList m_subjects;
    std::vector<Currency> m_budgetSums, m_adjusted;
    QList<QDate> m_closed, m_used, m_split;
};

} // namespace orvia::modules::budgets

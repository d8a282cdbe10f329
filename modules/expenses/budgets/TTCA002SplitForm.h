#pragma once
// "预算分解窗": a planning budget in force split into month budgets. One row
// per subject line of the budget, one column per month of its period; the
// months already split are shown, their closed months read-only and marked
// grey, months used by claims or payments marked blue. The user types or
// generates month amounts ("自动分解" over the ticked months) and saves:
// the server checks every month strictly and writes them in one transaction.
// "取消分解" removes the ticked months' budgets that are neither closed nor
// used. "选择月份" chooses the months shown and "继承结余金额" carries what
// closed months left unused into one open month.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QMap>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QTableWidget;

namespace orvia {
class TADOConnection;
class TDataSet;
}

namespace orvia::modules::budgets {

class TTCA002Rule;
class TTCA002_SetSplitYMForm;
class TTCA002AutoSplitDlg;
class TTCA002CloseSumDlg;
class TTCA002_CancelSplitDlg;

class TTCA002SplitForm : public TvqDialog {
    Q_OBJECT
public:
    TTCA002SplitForm(TTCA002Rule& rule, TADOConnection& connection, QWidget* parent = nullptr);

    // The first days of the months from the month of `from` while not after `to`.
    static std::vector<QDate> SplitMonths(const QDate& from, const QDate& to);
    // The amount of one month: way 1 the subject's budget with its adjustments
    // over all `months`, way 2 what is left unsplit (with what closed months left
    // unused when `include`) over the `unsplit` months, ways 3 and 4 the same
    // amounts by the month's `factor`; cut to whole currency units toward zero,
    // never below 0 for what is left. Nothing when way 1 has no month to divide by.
    static std::optional<Currency> MonthAmount(int way, const Currency& budget, const Currency& adjusted, const Currency& split,
                                               int months, int unsplit, const Currency& closing = {}, bool include = false,
                                               const Currency& factor = {});

    // Loads the budget for splitting; the refusal when it may not be split, empty when loaded.
    QString Load(const QString& budgetNo);
    // Loads any budget's split to be looked at only (no typing, tools or saving); false when the budget is missing.
    bool LoadForBrowse(const QString& budgetNo);
    QTableWidget* Grid() const { return m_grid; }
    // "预算种类: … 父预算单号: … 预算部门: … 预算类型: …" of the budget loaded.
    QLabel* Head() const { return m_head; }
    const std::vector<QDate>& Months() const { return m_months; }
    bool IsClosed(const QDate& month) const { return m_closed.contains(month); }
    bool IsUsed(const QDate& month) const { return m_used.contains(month); }
    // The months whose titles the user ticked.
    QList<QDate> MarkedMonths;
    void ToggleMark(const QDate& month);
    // "自动分解" in a way of the split tool over the ticked months (or the factors'
    // months, when given); the message shown, empty when written.
    QString AutoSplit(int way, bool includeClosed = false, const QList<std::pair<QDate, Currency>>& factors = {});
    // The button: the ticked months checked, the way asked in its dialog, then written.
    QString RunAutoSplit();
    std::function<int(TTCA002AutoSplitDlg&)> runAutoSplitDialog;
    // "选择月份": the months shown, chosen in the month chooser.
    void ChooseMonths();
    std::function<int(TTCA002_SetSplitYMForm&)> runMonthChooser;
    int VisibleMonthCount() const;
    // "继承结余金额": what the chosen closed months left unused of each subject
    // added into the one ticked open month; the refusal, empty when carried or left.
    QString AddCloseSum();
    std::function<int(TTCA002CloseSumDlg&)> runBalanceWindow;
    // The button "取消分解": the months chosen in the cancel dialog go; the message shown.
    QString RunCancelSplit();
    std::function<int(TTCA002_CancelSplitDlg&)> runCancelDialog;
    // A month cell typed: what a save of its month would be refused for, shown at
    // once (the amount stays; the save checks again). Empty when it would pass.
    QString CheckTypedCell(int row, int column);
    // "保存": the months shown; empty when saved, else the refusal.
    QString Save();
    // "取消分解" of the ticked months; what the server answered.
    QString CancelMarked();
    bool Saved = false;

private:
    void fill(const QString& budgetNo, TDataSet& head);
    int columnOf(const QDate& month) const;
    void paint();
    TTCA002Rule& m_rule;
    TADOConnection& m_connection;
    QTableWidget* m_grid = nullptr;
    QLabel* m_head = nullptr;
    QString m_budget;
    std::vector<QDate> m_months;
    QStringList m_subjects;
    std::vector<Currency> m_budgetSums, m_adjusted;
    QString cancelMonths(const QList<QDate>& months);
    QList<QDate> m_closed, m_used, m_split;
    QMap<QDate, QString> m_monthBudgets;
    bool m_reusable = false;
};

} // namespace orvia::modules::budgets

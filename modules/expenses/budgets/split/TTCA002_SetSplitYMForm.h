#pragma once
// "选择分解月份": which months of a planning budget's period the split window
// shows. One box per month from the budget's first day on, ticked where a
// month budget already stands; "全选" and "全不选" tick or clear them all.

#include "framework/forms/TvqDialog.h"

#include <QDate>
#include <QList>

class QCheckBox;
class QLabel;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::budgets {

class TTCA002_SetSplitYMForm : public TvqDialog {
    Q_OBJECT
public:
    TTCA002_SetSplitYMForm(TADOConnection& connection, QWidget* parent = nullptr);

    QString BudgetNo;
    // The budget's first and last day; invalid when it does not exist.
    void ReadBudgetPeriod(QDate& start, QDate& close);
    // One box per month from `start` itself while not after `close`.
    void ListPeriodMonths(const QDate& close, const QDate& start);
    void ShowBudgetPeriod(const QDate& close, const QDate& start);
    // The boxes in month order, and the month (its first day) a box stands for.
    const QList<QCheckBox*>& Boxes() const { return m_boxes; }
    static QDate MonthOf(const QCheckBox& box);
    void CheckAll(bool checked);
    QLabel* PeriodLabel() const { return m_period; }

private:
    TADOConnection& m_connection;
    QWidget* m_area = nullptr;
    QLabel* m_period = nullptr;
    QList<QCheckBox*> m_boxes;
};

} // namespace orvia::modules::budgets

#pragma once
// "选择关闭结余月份": what each subject's closed month budgets left unused,
// month by month. The user ticks the months whose balances go into the one
// open month chosen in the split window; "已选合计" shows what each subject gets.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <vector>

class QTableWidget;

namespace orvia::modules::budgets {

class TTCA002CloseSumDlg : public TvqDialog {
    Q_OBJECT
public:
    struct Row {
        QString subject, name;
        std::vector<Currency> balances; // one per closed month, never below 0
    };
    explicit TTCA002CloseSumDlg(QWidget* parent = nullptr);

    void Fill(const QList<QDate>& closedMonths, const std::vector<Row>& rows);
    QTableWidget* Grid() const { return m_grid; }
    void ToggleMark(const QDate& month);
    const QList<QDate>& Marked() const { return m_marked; }
    // What the row's subject gets: the balances of the ticked months.
    Currency Selected(int row) const;
    const std::vector<Row>& Rows() const { return m_rows; }
    // "确定": refused while no month is ticked; the refusal, empty when closed with OK.
    QString Confirm();

private:
    void paint();
    QTableWidget* m_grid = nullptr;
    QList<QDate> m_months, m_marked;
    std::vector<Row> m_rows;
};

} // namespace orvia::modules::budgets

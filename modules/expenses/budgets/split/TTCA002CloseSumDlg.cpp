/*
 * Shows closed-month balances in a grid, one row per subject, and lets the user mark months by
 * clicking their headers. Fill must come first: it stores months and rows, clears the marks and
 * creates the cells that paint later changes. Each toggle goes through paint, which redraws
 * headers, colours and the selected sums from m_marked. After an OK the caller can read Marked,
 * Rows and Selected.
 */
#include "modules/expenses/budgets/split/TTCA002CloseSumDlg.h"

#include "modules/expenses/budgets/split/SplitMonths.h"
#include "platform/ui/MessageBox.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::budgets {

namespace {

// Row number and subject come first, then the months, then the two totals. With three months these
// are columns 2 to 4, the full total is column 5 and the selected total column 6.
constexpr int FirstMonthColumn = 2;
const QColor MarkedColour(0xC0, 0xDC, 0xC0);

QTableWidgetItem* readOnly(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

TTCA002CloseSumDlg::TTCA002CloseSumDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TCA002CloseSumDlg"));
    setWindowTitle(QStringLiteral("选择关闭结余月份"));
    m_grid = new QTableWidget(ClientArea());
    m_grid->setObjectName(QStringLiteral("BalanceGrid"));
    (new QVBoxLayout(ClientArea()))->addWidget(m_grid);
    // Turns a header column into a month index: column 3 is month 1. Clicks on the two leading
    // columns or the totals do nothing.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column >= FirstMonthColumn && column - FirstMonthColumn < m_months.size()) ToggleMark(m_months[column - FirstMonthColumn]);
    });
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (const QString refusal = Confirm(); !refusal.isEmpty()) MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    });
    resize(680, 300);
}

void TTCA002CloseSumDlg::Fill(const QList<QDate>& closedMonths, const std::vector<Row>& rows)
{
    m_months = closedMonths;
    m_rows = rows;
    m_marked.clear();
    QStringList titles{QStringLiteral("行号"), QStringLiteral("支出科目")};
    for (const QDate& m : m_months) titles << MonthShortCaption(m);
    titles << QStringLiteral("关闭结余合计") << QStringLiteral("已选合计");
    // Removes old cells and headers, so a refill with fewer months leaves nothing behind.
    m_grid->clear();
    m_grid->setColumnCount(int(titles.size()));
    m_grid->setHorizontalHeaderLabels(titles);
    m_grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const Row& row = m_rows[size_t(r)];
        m_grid->setItem(r, 0, readOnly(QString::number(r + 1)));
        m_grid->setItem(r, 1, readOnly(row.name.isEmpty() ? row.subject : row.name));
        Currency total;
        for (int m = 0; m < m_months.size(); ++m) {
            // A row with fewer balances than months counts as zero for the rest; Selected applies
            // the same rule, so both totals agree.
            const Currency balance = size_t(m) < row.balances.size() ? row.balances[size_t(m)] : Currency();
            total += balance;
            m_grid->setItem(r, FirstMonthColumn + m, readOnly(balance.toString()));
        }
        m_grid->setItem(r, FirstMonthColumn + int(m_months.size()), readOnly(total.toString()));
        // The cell has to exist before paint runs, since paint writes the sum into it without a
        // null test.
        m_grid->setItem(r, FirstMonthColumn + int(m_months.size()) + 1, readOnly(QStringLiteral("0")));
    }
    m_grid->setColumnWidth(1, 160);
    paint();
}

// With balances 100, 50, 30 and the first and third months marked, the result is 130. A row
// outside the list gives zero.
Currency TTCA002CloseSumDlg::Selected(int row) const
{
    Currency sum;
    if (row < 0 || row >= int(m_rows.size())) return sum;
    for (int m = 0; m < m_months.size(); ++m)
        if (m_marked.contains(m_months[m]) && size_t(m) < m_rows[size_t(row)].balances.size()) sum += m_rows[size_t(row)].balances[size_t(m)];
    return sum;
}

// Months that Fill did not receive are ignored. Marks are appended, so Marked follows the order of
// ticking, not the calendar.
void TTCA002CloseSumDlg::ToggleMark(const QDate& month)
{
    if (!m_months.contains(month)) return;
    if (m_marked.contains(month)) m_marked.removeAll(month);
    else m_marked << month;
    paint();
}

// Rebuilds each header from its month rather than editing the old text, so box signs do not pile
// up. An empty brush takes the colour off an unmarked column again.
void TTCA002CloseSumDlg::paint()
{
    const int selectedColumn = FirstMonthColumn + int(m_months.size()) + 1;
    for (int m = 0; m < m_months.size(); ++m) {
        const bool marked = m_marked.contains(m_months[m]);
        if (QTableWidgetItem* title = m_grid->horizontalHeaderItem(FirstMonthColumn + m))
            title->setText((marked ? QStringLiteral("☑") : QStringLiteral("☐")) + MonthShortCaption(m_months[m]));
        for (int r = 0; r < m_grid->rowCount(); ++r)
            m_grid->item(r, FirstMonthColumn + m)->setBackground(marked ? QBrush(MarkedColour) : QBrush());
    }
    for (int r = 0; r < m_grid->rowCount(); ++r) m_grid->item(r, selectedColumn)->setText(Selected(r).toString());
}

// Returns the refusal instead of showing it; the button's handler opens the message. With no
// closed months nothing can be marked, so OK stays refused.
QString TTCA002CloseSumDlg::Confirm()
{
    if (m_marked.isEmpty()) return QStringLiteral("请勾选结余月份！");
    setModalResult(mrOk);
    return {};
}

} // namespace orvia::modules::budgets

/*
 * Asks how an amount is to be spread over months, on one page for the way and a second for
 * percentages. The caller sets Months, calls ShowFirstPage to reset an earlier run, and after an
 * OK reads ChosenWay, IncludeClosed and Factors. Confirm drives the flow: it closes the dialog or
 * builds one grid row per month and turns the page. Grid rows and Months are matched by position,
 * so Months must stay unchanged from the page turn until Factors is read.
 */
#include "modules/expenses/budgets/split/TTCA002AutoSplitDlg.h"

#include "modules/expenses/budgets/split/SplitMonths.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::budgets {

namespace {

const QString TooMuch = QStringLiteral("比例值合计不能超过100%");

// A missing cell or text that does not parse counts as 0, so totals and factors need no error
// path. The percent sign is optional: "25%" and "25" both give 25.
Currency percentOf(const QTableWidgetItem* item)
{
    const auto v = item ? Currency::parse(item->text().trimmed().remove(u'%')) : std::nullopt;
    return v ? *v : Currency();
}

} // namespace

TTCA002AutoSplitDlg::TTCA002AutoSplitDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TCA002AutoSplitDlg"));
    m_pages = new QStackedWidget(ClientArea());
    (new QVBoxLayout(ClientArea()))->addWidget(m_pages);
    auto* first = new QWidget(m_pages);
    auto* column = new QVBoxLayout(first);
    m_ways = new QListWidget(first);
    m_ways->setObjectName(QStringLiteral("lbWays"));
    // The order must follow the Way enum, since ChosenWay is the row plus 1: the third entry, row
    // 2, is AllByPercent = 3.
    m_ways->addItems({QStringLiteral("全部月份平均"), QStringLiteral("剩余月份平均"), QStringLiteral("按全部指定比例"), QStringLiteral("按剩余指定比例")});
    column->addWidget(m_ways);
    auto* include = new QHBoxLayout;
    include->addWidget(new QLabel(QStringLiteral("可分金额是否包含关闭结余："), first));
    m_include = new QCheckBox(QStringLiteral("不包含"), first);
    m_include->setObjectName(QStringLiteral("cbIncludeClosed"));
    include->addWidget(m_include, 1);
    column->addLayout(include);
    // Added first, this page gets index 0 and the grid below index 1; OnPercentPage and Confirm
    // rely on these numbers.
    m_pages->addWidget(first);
    m_percents = new QTableWidget(0, 2, m_pages);
    m_percents->setObjectName(QStringLiteral("PercentGrid"));
    m_percents->setHorizontalHeaderLabels({QStringLiteral("年月"), QStringLiteral("比例")});
    m_percents->horizontalHeader()->setStretchLastSection(true);
    m_pages->addWidget(m_percents);
    auto* fillDown = new QAction(QStringLiteral("下填数据"), m_percents);
    fillDown->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // Keeps Ctrl+D working while a cell editor inside the grid has the focus.
    fillDown->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_percents->addAction(fillDown);
    m_percents->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(fillDown, &QAction::triggered, this, [this] { FillDown(m_percents->currentRow()); });
    // Warns as soon as an edit lifts the total above 100 but leaves the entry in place; Confirm is
    // what refuses to go on.
    connect(m_percents, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 1 && m_percents->signalsBlocked() == false && percentTotal() > Currency::fromInt(100))
            MessageBox(this, TooMuch, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    });
    connect(m_percents->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        if (QWidget* editor = m_percents->indexWidget(m_percents->currentIndex())) editor->clearFocus();
    });
    m_confirm = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (const QString refusal = Confirm(); !refusal.isEmpty()) MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    });
    btnCancel()->setText(QStringLiteral("退出"));
    // Connected after the confirm button exists, because wayChanged sets that button's text.
    connect(m_ways, &QListWidget::currentRowChanged, this, [this] { wayChanged(); });
    connect(m_include, &QCheckBox::toggled, this, [this](bool on) { m_include->setText(on ? QStringLiteral("包含") : QStringLiteral("不包含")); });
    resize(420, 300);
    ShowFirstPage();
}

void TTCA002AutoSplitDlg::ShowFirstPage()
{
    // Makes Factors return nothing until the percent page is opened again, although old rows may
    // still be in the grid.
    m_percentPageUsed = false;
    m_pages->setCurrentIndex(0);
    setWindowTitle(QStringLiteral("自动分解设置"));
    m_include->setChecked(false);
    ChooseWay(AllEven);
    // Called directly because setCurrentRow emits no signal when the first row is already current,
    // and the button could keep the text of the percent page.
    wayChanged();
}

// Out-of-range ways are pulled to the nearest one: 0 selects row 0, and 9 becomes 4 and selects
// row 3.
void TTCA002AutoSplitDlg::ChooseWay(int way) { m_ways->setCurrentRow(std::clamp(way, 1, 4) - 1); }

int TTCA002AutoSplitDlg::ChosenWay() const { return m_ways->currentRow() + 1; }

// A tick survives a switch to a way that disables the box, so the enabled state has to be tested
// as well.
bool TTCA002AutoSplitDlg::IncludeClosed() const { return m_include->isEnabled() && m_include->isChecked(); }

bool TTCA002AutoSplitDlg::OnPercentPage() const { return m_pages->currentIndex() == 1; }

void TTCA002AutoSplitDlg::wayChanged()
{
    const int way = ChosenWay();
    m_include->setEnabled(way == RestEven || way == RestByPercent);
    if (!OnPercentPage()) m_confirm->setText(way == AllByPercent || way == RestByPercent ? QStringLiteral("下一步") : QStringLiteral("确定"));
}

Currency TTCA002AutoSplitDlg::percentTotal() const
{
    Currency total;
    for (int r = 0; r < m_percents->rowCount(); ++r) total += percentOf(m_percents->item(r, 1));
    return total;
}

// With 10, 25, 0, 0 in the grid, FillDown(1) leaves 10, 25, 25, 25. A row outside the grid, such
// as the -1 of no current cell, is ignored. The start row is rewritten too, so unreadable text
// there becomes zero.
void TTCA002AutoSplitDlg::FillDown(int row)
{
    if (row < 0 || row >= m_percents->rowCount()) return;
    const QString value = percentOf(m_percents->item(row, 1)).toString();
    // Without this each changed cell could raise the over-100 message. The total is not tested
    // here: 40 filled into four rows makes 160, which Confirm then refuses.
    const QSignalBlocker quiet(m_percents);
    for (int r = row; r < m_percents->rowCount(); ++r) m_percents->item(r, 1)->setText(value);
    m_percents->setCurrentCell(row, 1);
}

QString TTCA002AutoSplitDlg::Confirm()
{
    if (!OnPercentPage()) {
        const int way = ChosenWay();
        if (way == AllEven || way == RestEven) {
            setModalResult(mrOk);
            return {};
        }
        // One row per ticked month, all at 0.
        const QSignalBlocker quiet(m_percents);
        // Rows are rebuilt from scratch, so row r stands for Months[r] and percentages from an
        // earlier pass are dropped.
        m_percents->setRowCount(0);
        for (const QDate& month : Months) {
            const int r = m_percents->rowCount();
            m_percents->insertRow(r);
            auto* caption = new QTableWidgetItem(MonthLongCaption(month));
            caption->setFlags(caption->flags() & ~Qt::ItemIsEditable);
            m_percents->setItem(r, 0, caption);
            m_percents->setItem(r, 1, new QTableWidgetItem(QStringLiteral("0")));
        }
        m_percentPageUsed = true;
        m_pages->setCurrentIndex(1);
        setWindowTitle(QStringLiteral("设置月份比例"));
        // Set here because wayChanged leaves the button alone once the percent page is showing.
        m_confirm->setText(QStringLiteral("确定"));
        return {};
    }
    if (percentTotal() > Currency::fromInt(100)) return TooMuch;
    setModalResult(mrOk);
    return {};
}

// A row of 25 yields 25 × 0.01 = 0.25. The loop stops at the shorter of grid and Months, so
// neither is read past its end.
QList<std::pair<QDate, Currency>> TTCA002AutoSplitDlg::Factors() const
{
    QList<std::pair<QDate, Currency>> out;
    if (!m_percentPageUsed) return out;
    for (int r = 0; r < m_percents->rowCount() && r < Months.size(); ++r)
        out.append({Months[r], percentOf(m_percents->item(r, 1)) * *Currency::parse(QStringLiteral("0.01"))});
    return out;
}

} // namespace orvia::modules::budgets

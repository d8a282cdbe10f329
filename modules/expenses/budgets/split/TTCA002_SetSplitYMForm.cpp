/*
 * Offers the months of a budget's period as check boxes, ticking those already split. BudgetNo
 * must be set before ReadBudgetPeriod and ListPeriodMonths, as both query TCA002 with it. The
 * dates read by the first are passed to the other two period methods, where invalid ones mean no
 * period. Mind the argument order: ReadBudgetPeriod takes start then close, the other two close
 * then start.
 */
#include "modules/expenses/budgets/split/TTCA002_SetSplitYMForm.h"

#include "framework/data/bills/BillSql.h"
#include "modules/expenses/budgets/split/SplitMonths.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvia::modules::budgets {

namespace {

// A null field becomes an invalid QDate, which the period methods test for.
QDate dateOf(const TField& f) { return f.IsNull() ? QDate() : f.AsDateTime().toQDateTime().date(); }

} // namespace

TTCA002_SetSplitYMForm::TTCA002_SetSplitYMForm(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TCA002SetSplitYMForm"));
    setWindowTitle(QStringLiteral("选择分解月份"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("预算区间："), ClientArea()));
    m_period = new QLabel(ClientArea());
    m_period->setObjectName(QStringLiteral("labPeriod"));
    head->addWidget(m_period, 1);
    column->addLayout(head);
    auto* scroll = new QScrollArea(ClientArea());
    m_area = new QWidget(scroll);
    scroll->setWidget(m_area);
    // The boxes are placed by hand without a layout, so the area keeps the size that
    // ListPeriodMonths gives it.
    scroll->setWidgetResizable(false);
    column->addWidget(scroll, 1);
    connect(AddButton(QStringLiteral("btnCancelChoice"), QStringLiteral("取消")), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(AddButton(QStringLiteral("btnNone"), QStringLiteral("全不选")), &QPushButton::clicked, this, [this] { CheckAll(false); });
    connect(AddButton(QStringLiteral("btnAll"), QStringLiteral("全选")), &QPushButton::clicked, this, [this] { CheckAll(true); });
    // The dialog adds its own cancel button above, so the inherited one would be a second.
    btnCancel()->hide();
    resize(460, 340);
}

void TTCA002_SetSplitYMForm::ReadBudgetPeriod(QDate& start, QDate& close)
{
    auto row = bills::openRows(m_connection, QStringLiteral("SELECT BudgetStartDt, BudgetCloseDt FROM TCA002 WHERE BlNo = :B"),
                               {{QStringLiteral("B"), Variant(BudgetNo)}});
    start = row->IsEmpty() ? QDate() : dateOf(row->Fields(0));
    close = row->IsEmpty() ? QDate() : dateOf(row->Fields(1));
}

void TTCA002_SetSplitYMForm::ListPeriodMonths(const QDate& close, const QDate& start)
{
    // The old boxes go before anything else, so a repeated call does not stack them and a missing
    // period leaves the area empty.
    qDeleteAll(m_boxes);
    m_boxes.clear();
    QList<QDate> split;
    auto months = bills::openRows(m_connection, QStringLiteral("SELECT TimeTypeBudgetDt FROM TCA002 WHERE ParentBudgetNo = :B AND TimeTypeBudgetDt IS NOT NULL"),
                                  {{QStringLiteral("B"), Variant(BudgetNo)}});
    // Reduced to the first of the month, so a split dated the 15th still matches its box.
    for (months->First(); !months->Eof(); months->Next()) split << FirstOfMonth(dateOf(months->Fields(0)));
    if (!start.isValid() || !close.isValid()) return;
    // From the budget's own first day, a month at a time: a month whose day of the start falls after the close is not offered.
    int i = 0;
    // Counts from the start each time, not from the previous day: 31 January 2023 gives 28
    // February and then 31 March, where stepping on from February would stay at 28.
    for (QDate day = start; day <= close; day = start.addMonths(++i)) {
        auto* box = new QCheckBox(MonthLongCaption(day), m_area);
        box->setProperty("month", FirstOfMonth(day));
        box->setChecked(split.contains(FirstOfMonth(day)));
        // Three boxes to a row: i = 4 is column 1 of row 1, placed at 144, 56.
        box->move(24 + 120 * (i % 3), 24 + 32 * (i / 3));
        // Needed when the area is already visible, and it clears the hidden state for which
        // CheckAll would skip the box.
        box->show();
        m_boxes << box;
    }
    // By now i is the number of boxes, and adding 2 rounds the rows up: 7 boxes take 3 rows, so
    // the height is 24 + 96 + 8 = 128.
    m_area->resize(24 + 120 * 3, 24 + 32 * ((i + 2) / 3) + 8);
}

void TTCA002_SetSplitYMForm::ShowBudgetPeriod(const QDate& close, const QDate& start)
{
    if (!start.isValid() || !close.isValid()) return m_period->clear();
    m_period->setText(QStringLiteral("从 %1年%2月 到 %3年%4月").arg(start.year()).arg(start.month()).arg(close.year()).arg(close.month()));
}

// Reads the property set in ListPeriodMonths, so the month does not depend on the caption; a box
// without it gives an invalid date.
QDate TTCA002_SetSplitYMForm::MonthOf(const QCheckBox& box) { return box.property("month").toDate(); }

void TTCA002_SetSplitYMForm::CheckAll(bool checked)
{
    for (QCheckBox* box : m_boxes)
        if (!box->isHidden()) box->setChecked(checked);
}

} // namespace orvia::modules::budgets

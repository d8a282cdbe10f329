/*
 * Lists the budgets a department may pay from and, below them, the lines of the current budget,
 * and answers which budget was taken. OpenBudgets fills the upper grid and selects its first row;
 * a change of the current cell there makes showLines read the lower grid afresh. A budget counts
 * as chosen only while one of its lines is current, so OK and the double click share one check
 * before the dialog closes. The free function at the end uses no dialog and describes a single
 * budget as text.
 */
#include "modules/cash/pickers/TPaymentBudgetDialog.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

// Rounds to two places before formatting, so 1234.5 shows as "1234.50".
QString plain(const Currency& c) { return QString::number(c.rounded(2).toDouble(), 'f', 2); }
// A null date becomes an empty cell.
QString day(const TField& f) { return f.IsNull() ? QString() : f.AsDateTime().date().toString(QStringLiteral("yyyy-MM-dd")); }

// A read-only grid with no rows yet, owned by its parent. The order of the captions fixes the
// columns, so the cell lists built in OpenBudgets and showLines must keep the same order.
QTableWidget* grid(const char* name, const QStringList& captions, QWidget* parent)
{
    auto* g = new QTableWidget(0, int(captions.size()), parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setHorizontalHeaderLabels(captions);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

TPaymentBudgetDialog::TPaymentBudgetDialog(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TTCA004seleform"));
    setWindowTitle(QStringLiteral("预算查询选择框"));
    LabelCaption()->setText(windowTitle());
    auto* column = new QVBoxLayout(ClientArea());
    m_rows = grid("gridBudgets",
                  {QStringLiteral("预算单号"), QStringLiteral("预算名称"), QStringLiteral("预算种类"), QStringLiteral("开始日期"),
                   QStringLiteral("结束日期"), QStringLiteral("预算金额"), QStringLiteral("可超金额"), QStringLiteral("已付金额"),
                   QStringLiteral("预算余额")},
                  ClientArea());
    column->addWidget(m_rows, 3);
    m_lines = grid("gridBudgetLines", {QStringLiteral("预算科目"), QStringLiteral("预算金额"), QStringLiteral("可超额度"), QStringLiteral("备注")},
                   ClientArea());
    column->addWidget(m_lines, 2);
    // The signal also comes when the current cell moves to another column of the same row; the
    // lines are then read again and the first one becomes current.
    connect(m_rows, &QTableWidget::currentCellChanged, this, [this] { showLines(); });
    const auto take = [this] {
        // The test covers two cases, told apart by m_linesOf: empty means no budget is current,
        // filled means the budget is there but none of its lines is current. A budget without
        // lines therefore cannot be taken.
        if (ChosenBudget().isEmpty()) {
            messageBox(this, m_linesOf.isEmpty() ? QStringLiteral("请选择预算单！") : QStringLiteral("请选择预算明细！"), QStringLiteral("提示"),
                       MB_OK | MB_ICONINFORMATION);
            return;
        }
        setModalResult(mrOk);
    };
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, take);
    connect(m_lines, &QTableWidget::cellDoubleClicked, this, take);
    connect(AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消")), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    resize(820, 420);
}

// The path condition finds the departments above: a department D qualifies when its NoPath begins
// the path of the given one. With the path 0102, departments at 01 and 0102 match and 0103 does
// not; '%' also matches nothing, which lets the department itself in. The inner join leaves out
// budgets that have no balance row in VCA002_04.
void TPaymentBudgetDialog::OpenBudgets(const QString& deptNo, const QString& ownBudget, const Currency& ownAmount)
{
    // The department's own budgets and those of the departments its path runs through.
    auto rows = bills::openRows(m_connection,
                                QStringLiteral("SELECT V.BlNo, V.BudgetName, V.BudgetKindName, V.BudgetStartDt, V.BudgetCloseDt, V.TrueBudgetTatalSum, "
                                               "V.OverBudgetSum, V.PaySum, B.Balance, V.ProjNo FROM VCA002 V INNER JOIN VCA002_04 B ON B.BlNo = V.BlNo "
                                               "WHERE V.DeptNo IN (SELECT D.DeptNo FROM TAF066 D, TAF066 M WHERE M.DeptNo = :Dept "
                                               "AND M.NoPath LIKE D.NoPath || '%') ORDER BY V.BlNo"),
                                {{QStringLiteral("Dept"), Variant(deptNo.trimmed())}});
    m_rows->setRowCount(0);
    // Holds one project for each row, in row order, because ChosenProject looks it up by row
    // number. Sorting the grid or skipping a row in only one of the two would pair budgets with
    // the wrong projects.
    m_projects.clear();
    const auto money = [&](const char* name) { return rows->FieldByName(QString::fromLatin1(name)).AsCurrency(); };
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString no = rows->FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        Currency left = money("Balance"), paid = money("PaySum");
        // Both figures move by the same amount: with a balance of 300, 700 paid and an own amount
        // of 200, the row shows 500 left and 500 paid. Only the display changes; nothing is
        // written back.
        if (!ownBudget.isEmpty() && no == ownBudget.trimmed()) {
            left += ownAmount;
            paid -= ownAmount;
        }
        const QStringList cells{no,
                                rows->FieldByName(QStringLiteral("BudgetName")).AsString().trimmed(),
                                rows->FieldByName(QStringLiteral("BudgetKindName")).AsString().trimmed(),
                                day(rows->FieldByName(QStringLiteral("BudgetStartDt"))),
                                day(rows->FieldByName(QStringLiteral("BudgetCloseDt"))),
                                plain(money("TrueBudgetTatalSum")),
                                plain(money("OverBudgetSum")),
                                plain(paid),
                                plain(left)};
        const int at = m_rows->rowCount();
        m_rows->insertRow(at);
        for (int c = 0; c < cells.size(); ++c) m_rows->setItem(at, c, new QTableWidgetItem(cells[c]));
        m_projects << rows->FieldByName(QStringLiteral("ProjNo")).AsString().trimmed();
    }
    if (m_rows->rowCount() > 0) m_rows->selectRow(0);
    // Needed for an empty result too: no row is selected then, and this call clears the lower grid
    // and m_linesOf.
    showLines();
}

// The current budget's lines; a line's amount counts the approved adjustments of its subject.
void TPaymentBudgetDialog::showLines()
{
    const int row = m_rows->currentRow();
    const QString budget = row >= 0 && m_rows->item(row, 0) ? m_rows->item(row, 0)->text() : QString();
    // Set before the early return, so that it is empty whenever no budget is current; ChosenBudget
    // and the refusal message rely on that.
    m_linesOf = budget;
    m_lines->setRowCount(0);
    if (budget.isEmpty()) return;
    // The adjustments are summed by budget and subject before the join, so several of them do not
    // repeat a line: 1000 with adjustments of 200 and 50 gives one line of 1250. Only those whose
    // bill is in state REA count. The outer join and COALESCE keep a line without adjustments at
    // its own amount.
    auto lines = bills::openRows(m_connection,
                                 QStringLiteral("SELECT S.ChargeSubjectName, COALESCE(L.BudgetSum, 0) + COALESCE(A.AdjSum, 0) AS BudgetSum, "
                                                "L.AdjSum AS OverBudgetSum, L.Memo FROM TCA003 L "
                                                "LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = L.BudgetSubjectNo "
                                                "LEFT OUTER JOIN (SELECT T.ShiftToBN, T.PayOutChargeSubjectNo, SUM(T.AdjSum) AS AdjSum FROM TCA011 T "
                                                "INNER JOIN TCA010 H ON H.BlNo = T.BlNo WHERE H.BlProcStateNo = 'REA' "
                                                "GROUP BY T.ShiftToBN, T.PayOutChargeSubjectNo) A "
                                                "ON A.ShiftToBN = L.BlNo AND A.PayOutChargeSubjectNo = L.BudgetSubjectNo "
                                                "WHERE L.BlNo = :Budget ORDER BY L.ListSn, L.ID"),
                                 {{QStringLiteral("Budget"), Variant(budget)}});
    for (lines->First(); !lines->Eof(); lines->Next()) {
        const QStringList cells{lines->FieldByName(QStringLiteral("ChargeSubjectName")).AsString().trimmed(),
                                plain(lines->FieldByName(QStringLiteral("BudgetSum")).AsCurrency()),
                                plain(lines->FieldByName(QStringLiteral("OverBudgetSum")).AsCurrency()),
                                lines->FieldByName(QStringLiteral("Memo")).AsString().trimmed()};
        const int at = m_lines->rowCount();
        m_lines->insertRow(at);
        for (int c = 0; c < cells.size(); ++c) m_lines->setItem(at, c, new QTableWidgetItem(cells[c]));
    }
    // Makes the first line current, so OK works at once without a click in the lower grid.
    if (m_lines->rowCount() > 0) m_lines->selectRow(0);
}

// The number is read from the first cell of the current budget row, but only while a line is
// current below; otherwise the answer is empty.
QString TPaymentBudgetDialog::ChosenBudget() const
{
    const int row = m_rows->currentRow();
    if (m_lines->currentRow() < 0 || m_linesOf.isEmpty()) return {};
    return row >= 0 && m_rows->item(row, 0) ? m_rows->item(row, 0)->text() : QString();
}

// Looks up m_projects by the current budget row; a row outside the list gives an empty text.
QString TPaymentBudgetDialog::ChosenProject() const
{
    const int row = m_rows->currentRow();
    return row >= 0 && row < m_projects.size() ? m_projects[row] : QString();
}

// A blank number returns before any query, and a number that is not found gives an empty text as
// well. The paid sum is shown as stored: unlike OpenBudgets, nothing gives a payment's own amount
// back here. The budget amount comes from BudgetTatalSum, while the list shows TrueBudgetTatalSum.
QString BudgetInfoText(TADOConnection& connection, const QString& budgetNo)
{
    if (budgetNo.trimmed().isEmpty()) return {};
    auto row = bills::openRows(connection, QStringLiteral("SELECT BudgetName, BudgetTatalSum, ExpenseSum, PaySum FROM VCA002 WHERE BlNo = :No"),
                               {{QStringLiteral("No"), Variant(budgetNo.trimmed())}});
    if (row->IsEmpty()) return {};
    const auto money = [&](const char* name) { return plain(row->FieldByName(QString::fromLatin1(name)).AsCurrency()); };
    const QString gap = QStringLiteral(" ，  ");
    return QStringLiteral("预算名称：") + row->FieldByName(QStringLiteral("BudgetName")).AsString().trimmed() + gap + QStringLiteral("预算金额：") +
           money("BudgetTatalSum") + gap + QStringLiteral("已报金额：") + money("ExpenseSum") + gap + QStringLiteral("已付金额：") + money("PaySum");
}

} // namespace orvia::modules::cash

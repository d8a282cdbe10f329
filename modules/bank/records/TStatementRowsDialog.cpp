/*
 * Shows the planned transactions of a statement file in a read-only table, with the file's faults
 * above it, and lets the user remove rows before saving. The rows live in m_rows; fill() redraws
 * the table from them and DeleteCurrent() changes them and redraws. The caller runs the dialog and
 * reads Kept() after it closes with mrOk.
 */
#include "modules/bank/records/TStatementRowsDialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::bank {

// Only the transactions are moved out of `plan`; its faults are still intact for the label below.
TStatementRowsDialog::TStatementRowsDialog(StatementImportPlan plan, QWidget* parent) : TvqDialog(parent), m_rows(std::move(plan.transactions))
{
    setObjectName(QStringLiteral("TStatementRowsDialog"));
    setWindowTitle(QStringLiteral("从网银文件导入"));
    resize(1000, 480);
    auto* column = new QVBoxLayout(ClientArea());
    Faults = new QLabel(plan.faults.join(QStringLiteral("\n")), ClientArea());
    Faults->setObjectName(QStringLiteral("Faults"));
    Faults->setVisible(!plan.faults.isEmpty());
    Faults->setWordWrap(true);
    column->addWidget(Faults);
    const QStringList captions{QStringLiteral("账户"),     QStringLiteral("结算日期"), QStringLiteral("方向"),   QStringLiteral("结算金额"),
                               QStringLiteral("银行结算号"), QStringLiteral("对方单位名称"), QStringLiteral("对方账号"), QStringLiteral("对方行号"),
                               QStringLiteral("用途"),     QStringLiteral("摘要"),     QStringLiteral("附言")};
    Rows = new QTableWidget(0, int(captions.size()), ClientArea());
    Rows->setObjectName(QStringLiteral("Rows"));
    Rows->setHorizontalHeaderLabels(captions);
    Rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    Rows->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(Rows, 1);
    btnSave = AddButton(QStringLiteral("btnSave"), QStringLiteral("保存"));
    btnDelete = AddButton(QStringLiteral("btnDelete"), QStringLiteral("删除"));
    // Nothing is written here. The button only closes the dialog with mrOk, and the caller does
    // the saving.
    connect(btnSave, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteCurrent(); });
    fill();
}

void TStatementRowsDialog::fill()
{
    // Table row r must stay m_rows[r], because DeleteCurrent uses the table's current row as the
    // index to erase. Letting the table sort itself would break this.
    Rows->setRowCount(int(m_rows.size()));
    const QLocale english(QLocale::English);
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const StatementTransaction& t = m_rows[size_t(r)].transaction;
        const QStringList cells{t.ownAccounts,     t.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), t.direction,
                                english.toString(t.amount.toDouble(), 'f', 2), t.voucher, t.counterName, t.counterAccounts, t.counterBank,
                                t.used,            t.brief,                                                 t.postscript};
        for (int c = 0; c < int(cells.size()); ++c) Rows->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    btnSave->setEnabled(!m_rows.empty());
}

void TStatementRowsDialog::DeleteCurrent()
{
    const int r = Rows->currentRow();
    // The current row is -1 when no cell is current, for instance in an empty table.
    if (r < 0 || r >= int(m_rows.size())) return;
    m_rows.erase(m_rows.begin() + r);
    fill();
    // The selection stays at the same index, or moves to the new last row: removing index 4 of
    // five rows leaves four, and min(4, 3) selects index 3.
    if (!m_rows.empty()) Rows->setCurrentCell(std::min(r, int(m_rows.size()) - 1), 0);
}

} // namespace orvia::modules::bank

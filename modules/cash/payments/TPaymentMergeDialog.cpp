/*
 * Lists the payments that can be merged, lets the user tick them, and reduces the ticked ones to
 * one set of shared values with totals. The constructor reads the rows once and stores each
 * record's full column list in its tick item; the running total and Check work from that stored
 * list, not from the cell texts. The OK button closes the dialog only when Check yields a result.
 */
#include "modules/cash/payments/TPaymentMergeDialog.h"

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

// The columns read for each payment; the first five are shown after the tick.
const char* const Columns[] = {"PayBN", "SquareManNo", "AccountNo", "SquareSum", "Memo", "ComNo", "SquareManTypeNo", "MoneyKindNo", "GathPayTypeNo",
                               "OtherGathPayClsNo", "ExteriorMoneySum"};
// The grid has one column more than this, for the tick. Check and ticksChanged address the record
// by position, so reordering the column names above means changing their indexes as well.
constexpr int Shown = 5;

// For display only: two decimals, so 1234.5 shows as 1234.50.
QString plain(const Currency& c) { return QString::number(c.rounded(2).toDouble(), 'f', 2); }

} // namespace

TPaymentMergeDialog::TPaymentMergeDialog(TADOConnection& connection, const QString& kind, const QString& company, QWidget* parent)
    : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TTCB002_PayUniteFrm"));
    setWindowTitle(QStringLiteral("付款合并查询"));
    LabelCaption()->setText(QStringLiteral("付款合并查询"));
    auto* column = new QVBoxLayout(ClientArea());
    m_grid = new QTableWidget(0, Shown + 1, ClientArea());
    m_grid->setObjectName(QStringLiteral("gridResult"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("选择"), QStringLiteral("单据编号"), QStringLiteral("收款单位"), QStringLiteral("付款账户"),
                                       QStringLiteral("结算金额"), QStringLiteral("备注")});
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    column->addWidget(m_grid);
    m_total = new QLabel(ClientArea());
    m_total->setObjectName(QStringLiteral("labTotal"));
    column->addWidget(m_total);
    QStringList names;
    for (const char* c : Columns) names << QString::fromLatin1(c);
    // An empty company or "-1" lists all companies. The SQL text and its arguments both depend on
    // this flag, so that :Com is bound exactly when it occurs.
    const bool one = !company.trimmed().isEmpty() && company != u"-1";
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT %1 FROM TCB002 WHERE BlKindNo = :Kind AND UPPER(BlProcStateNo) = 'REA' "
                                               "AND COALESCE(UniteSplitMark, '') = '' AND UniteSplitBlNo IS NULL%2 ORDER BY PayBN")
                                    .arg(names.join(u','), one ? QStringLiteral(" AND ComNo = :Com") : QString()),
                                one ? bills::SqlArgs{{QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("Com"), Variant(company.trimmed())}}
                                    : bills::SqlArgs{{QStringLiteral("Kind"), Variant(kind)}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        tick->setCheckState(Qt::Unchecked);
        QStringList all;
        for (int c = 0; c < int(std::size(Columns)); ++c) all << rows->Fields(c).AsString().trimmed();
        // The whole record rides on the tick item, which gives later steps the columns that are
        // not shown and the amount before it is rounded for display.
        tick->setData(Qt::UserRole, all);
        m_grid->setItem(r, 0, tick);
        for (int c = 0; c < Shown; ++c) m_grid->setItem(r, c + 1, new QTableWidgetItem(c == 3 ? plain(rows->Fields(c).AsCurrency()) : all[c]));
    }
    // Connected after the rows are filled, so building the grid does not recompute the total for
    // each item. Only column 0 matters, as the ticks are there.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 0) ticksChanged();
    });
    // The result is not kept here; the ticks stay as they are, so calling Check again after the
    // dialog closes gives the same values.
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (Check()) setModalResult(mrOk);
    });
    ticksChanged();
    resize(640, 400);
}

bool TPaymentMergeDialog::Tick(const QString& payBn, bool on)
{
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (m_grid->item(r, 1)->text() == payBn) {
            // Changing the check state emits itemChanged, so the total follows a tick set from
            // code just as one set by the user.
            m_grid->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            return true;
        }
    return false;
}

QStringList TPaymentMergeDialog::Chosen() const
{
    QStringList out;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (m_grid->item(r, 0)->checkState() == Qt::Checked) out << m_grid->item(r, 1)->text();
    return out;
}

// Recomputes the sum over all rows instead of adding and subtracting, so it cannot drift. An
// amount that does not parse counts as zero.
void TPaymentMergeDialog::ticksChanged()
{
    Currency total;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (m_grid->item(r, 0)->checkState() == Qt::Checked)
            total += Currency::parse(m_grid->item(r, 0)->data(Qt::UserRole).toStringList().at(3)).value_or(Currency());
    m_total->setText(QStringLiteral("合计: %1").arg(plain(total)));
}

// Stops at the first row that disagrees and shows one message. The count is tested last, so with
// nothing ticked the user gets the message about two payments.
std::optional<TPaymentMergeDialog::Merged> TPaymentMergeDialog::Check()
{
    const auto refuse = [this](const QString& text) {
        messageBox(this, text, captionHint(), MB_OK | MB_ICONINFORMATION);
        return std::nullopt;
    };
    std::optional<Merged> merged;
    int ticked = 0;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        if (m_grid->item(r, 0)->checkState() != Qt::Checked) continue;
        ++ticked;
        const QStringList v = m_grid->item(r, 0)->data(Qt::UserRole).toStringList();
        const Merged row{v[5], v[6], v[1], v[2], v[7], v[8], v[9], {}, {}};
        // The first ticked row sets the values the others are compared with. Payment type and
        // class come from it without being compared, and the currency is compared without regard
        // to case.
        if (!merged) merged = row;
        else if (row.company != merged->company || row.payeeType != merged->payeeType || row.payee != merged->payee || row.account != merged->account ||
                 row.currency.compare(merged->currency, Qt::CaseInsensitive) != 0)
            return refuse(QStringLiteral("所选付款单的公司、收款单位、付款账户或币种不同，不能合并！"));
        merged->sum += Currency::parse(v[3]).value_or(Currency());
        // A row without a foreign amount adds its settlement amount instead. Rows of 100 with none
        // and 200 with 30 give a sum of 300 and a foreign total of 130.
        merged->foreign += Currency::parse(v[10].isEmpty() ? v[3] : v[10]).value_or(Currency());
    }
    if (ticked < 2) return refuse(QStringLiteral("请至少选择两张付款单合并！"));
    return merged;
}

} // namespace orvia::modules::cash

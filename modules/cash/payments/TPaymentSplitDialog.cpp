/*
 * Splits one bank payment into pieces and has the server store them. Load resolves the number it
 * is given to the source payment, checks that it may be split and fills the grid through
 * AppendPiece, which, like a typed amount or a deletion, ends in piecesChanged for renumbering,
 * shares and the total. SaveSplit gathers the amounts of the unpaid rows and sends them under
 * m_source, so Load has to succeed first. The grid itself is the working state: the amounts live
 * as cell text, and the paid flag sits in the state cell's UserRole data.
 */
#include "modules/cash/payments/TPaymentSplitDialog.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

// The order matches the header labels, and the loops over a row's cells run to a literal 4, so a
// new column means changing those too.
enum Column { SnColumn, ScaleColumn, SumColumn, StateColumn };

// Rounds as Currency before going to double, so the conversion prints an amount already at two
// decimals: 33.3333 gives "33.33" and zero gives "0.00".
QString plain(const Currency& c) { return QString::number(c.rounded(2).toDouble(), 'f', 2); }

} // namespace

TPaymentSplitDialog::TPaymentSplitDialog(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TvqSplitDialog1"));
    setWindowTitle(QStringLiteral("拆分付款"));
    LabelCaption()->setText(QStringLiteral("银行付款单"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* head = new QFormLayout;
    m_number = new QLabel(ClientArea());
    m_number->setObjectName(QStringLiteral("PayBN"));
    m_amount = new QLabel(ClientArea());
    m_amount->setObjectName(QStringLiteral("SquareSum"));
    head->addRow(QStringLiteral("付款单号:"), m_number);
    head->addRow(QStringLiteral("结算金额:"), m_amount);
    column->addLayout(head);
    m_grid = new QTableWidget(0, 4, ClientArea());
    m_grid->setObjectName(QStringLiteral("gridResult"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("比例"), QStringLiteral("拆分金额"), QStringLiteral("付款状态")});
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(m_grid);
    m_total = new QLabel(ClientArea());
    m_total->setObjectName(QStringLiteral("labTotal"));
    column->addWidget(m_total);
    // Setting cell text from code raises cellChanged just as typing does. The m_loading flag and
    // the column test keep piecesChanged from being called again by its own writes to the number
    // and share cells.
    connect(m_grid, &QTableWidget::cellChanged, this, [this](int, int c) {
        if (!m_loading && c == SumColumn) piecesChanged();
    });
    connect(AddButton(QStringLiteral("btnAppend"), QStringLiteral("新增")), &QPushButton::clicked, this, [this] { AppendPiece(); });
    connect(AddButton(QStringLiteral("btnDelete"), QStringLiteral("删除")), &QPushButton::clicked, this, [this] { DeletePiece(); });
    connect(AddButton(QStringLiteral("BitBtn1"), QStringLiteral("保存拆分")), &QPushButton::clicked, this, [this] { SaveSplit(); });
    resize(572, 360);
}

// The flag in UserRole decides, not the displayed text. Rows from AppendPiece carry no such data,
// so toBool() gives false and they count as unpaid until Load marks them.
bool TPaymentSplitDialog::paidRow(int row) const
{
    const QTableWidgetItem* state = m_grid->item(row, StateColumn);
    return state && state->data(Qt::UserRole).toBool();
}

// Fills the dialog in three reads: the chosen payment, its source and the source's pieces. The
// refusals come before m_source and the grid are touched, so a refused number leaves the earlier
// contents in place.
bool TPaymentSplitDialog::Load(const QString& payBn)
{
    const auto refuse = [this](const QString& text) {
        messageBox(this, text, captionHint(), MB_OK | MB_ICONINFORMATION);
        return false;
    };
    auto row = bills::openRows(m_connection, QStringLiteral("SELECT PayBN, UniteSplitMark, UniteSplitBlNo, BlProcStateNo FROM TCB002 WHERE PayBN = :No"),
                               {{QStringLiteral("No"), Variant(payBn.trimmed())}});
    if (row->IsEmpty()) return refuse(QStringLiteral("付款单%1不存在！").arg(payBn));
    const auto value = [&](const char* f) { return row->FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
    if (value("UniteSplitMark") == u"T") return refuse(QStringLiteral("合并单据不能进行拆分"));
    // The state is tested just for payments not yet split; with mark F this check is passed
    // whatever BlProcStateNo says.
    if (value("UniteSplitMark") != u"F" && value("BlProcStateNo").toUpper() != u"REA") return refuse(QStringLiteral("该单据不是已生效状态，不能拆分！"));
    // A piece stands for the payment it was split from.
    m_source = value("UniteSplitMark") == u"F" && !value("UniteSplitBlNo").isEmpty() ? value("UniteSplitBlNo") : value("PayBN");
    // Kind and amount are read from the source, since a chosen piece has its own SquareSum. If
    // piece B carries UniteSplitBlNo A, the dialog shows A's amount and the pieces of A.
    auto source = bills::openRows(m_connection, QStringLiteral("SELECT BlKindNo, SquareSum FROM TCB002 WHERE PayBN = :No"), {{QStringLiteral("No"), Variant(m_source)}});
    m_kind = source->Fields(0).AsString().trimmed();
    m_sum = source->Fields(1).AsCurrency();
    m_number->setText(m_source);
    m_amount->setText(plain(m_sum));
    auto pieces = bills::openRows(m_connection,
                                  QStringLiteral("SELECT SquareSum, CASE WHEN UPPER(BlProcStateNo) = 'END' THEN 1 ELSE 0 END AS Paid FROM TCB002 "
                                                 "WHERE UniteSplitBlNo = :No ORDER BY CASE WHEN UPPER(BlProcStateNo) = 'END' THEN 0 ELSE 1 END, ID"),
                                  {{QStringLiteral("No"), Variant(m_source)}});
    m_grid->setRowCount(0);
    for (pieces->First(); !pieces->Eof(); pieces->Next()) {
        AppendPiece(pieces->Fields(0).AsCurrency());
        if (pieces->Fields(1).AsInteger() == 1) {
            // AppendPiece adds at the bottom, so the piece just read is the last row.
            const int r = m_grid->rowCount() - 1;
            m_grid->item(r, StateColumn)->setText(QStringLiteral("已付款"));
            m_grid->item(r, StateColumn)->setData(Qt::UserRole, true);
            m_grid->item(r, SumColumn)->setFlags(m_grid->item(r, SumColumn)->flags() & ~Qt::ItemIsEditable);
            // Runs to the same four columns AppendPiece creates, so the item pointers exist.
            for (int c = 0; c < 4; ++c) m_grid->item(r, c)->setBackground(QColor(253, 253, 138));
        }
    }
    // A payment without pieces starts with one blank row to type into.
    if (m_grid->rowCount() == 0) AppendPiece();
    return true;
}

// Adds an unpaid row at the end. piecesChanged dereferences the cells unchecked, so the row gets
// its four items first, with m_loading holding the signal back, and the recalculation follows
// once.
void TPaymentSplitDialog::AppendPiece(const Currency& sum)
{
    const bool was = m_loading;
    m_loading = true;
    const int r = m_grid->rowCount();
    m_grid->insertRow(r);
    for (int c = 0; c < 4; ++c) {
        auto* item = new QTableWidgetItem;
        if (c != SumColumn) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(r, c, item);
    }
    // Zero is shown as a blank cell, which piecesChanged reads back as zero.
    m_grid->item(r, SumColumn)->setText(sum == Currency() ? QString() : plain(sum));
    m_grid->item(r, StateColumn)->setText(QStringLiteral("未付款"));
    m_loading = was;
    piecesChanged();
}

void TPaymentSplitDialog::DeletePiece()
{
    const int r = m_grid->currentRow();
    if (r < 0) return;
    if (paidRow(r)) {
        messageBox(this, QStringLiteral("当前拆分记录已付款，不能删除！"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_grid->removeRow(r);
    // The grid is kept from running empty: removing the last row puts a blank one in its place.
    if (m_grid->rowCount() == 0) AppendPiece();
    piecesChanged();
}

void TPaymentSplitDialog::piecesChanged()
{
    // The rows are numbered from 1; each shows its share of the payment, the foot the total.
    const bool was = m_loading;
    m_loading = true;
    Currency total;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        m_grid->item(r, SnColumn)->setText(QString::number(r + 1));
        // Blank text or text that does not parse counts as zero, so a half-typed amount does not
        // stop the recalculation.
        const Currency sum = Currency::parse(m_grid->item(r, SumColumn)->text().trimmed()).value_or(Currency());
        total += sum;
        // A piece of 100 in a payment of 300 gives 100 * 100 / 300, shown as 33.33%. With a
        // payment amount of zero the share stays blank, which avoids the division.
        m_grid->item(r, ScaleColumn)->setText(m_sum == Currency() ? QString() : plain(sum * Currency::fromInt(100) / m_sum) + u'%');
    }
    m_total->setText(QStringLiteral("合计: %1").arg(plain(total)));
    m_loading = was;
}

// Returns true and closes with mrOk once the commit has gone through; on an exception the message
// is shown and the grid keeps what was typed.
bool TPaymentSplitDialog::SaveSplit()
{
    QStringList sums;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (!paidRow(r)) sums << m_grid->item(r, SumColumn)->text().trimmed();
    try {
        WaitCursor wait;
        // The pieces are written as the source payment's change, in one transaction on the server.
        TOperationScope scope(m_connection, TOperation::OfBill(m_kind, 203, {m_source}, QStringLiteral("PayBN")));
        // The sums travel as one comma-separated text in row order. Rows of 100.00 (paid), 120.00
        // and 80.00 send "120.00,80.00".
        bills::callProcedure(m_connection, QStringLiteral("SplitPayment;1"),
                             {{QStringLiteral("@PayBN"), Variant(m_source)}, {QStringLiteral("@Sums"), Variant(sums.join(u','))}});
        scope.commit();
    } catch (const std::exception& e) {
        // The application's own Exception carries its text as a QString; other exceptions give
        // what(), read as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        messageBox(this, own ? own->message() : QString::fromUtf8(e.what()), captionHint(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    m_saved = true;
    setModalResult(mrOk);
    return true;
}

} // namespace orvia::modules::cash

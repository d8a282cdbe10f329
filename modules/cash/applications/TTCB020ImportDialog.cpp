/*
 * Lists the applications that can still be paid and turns the chosen one into the source of a
 * payment. One shared condition filters both the list and the later read of a single application,
 * so a row paid since it was listed is refused when chosen. The constructor fills the list once
 * and the query button refills it. PaymentSourceOfApplication stands apart from the dialog, and
 * the application form's pay command uses it as well.
 */
#include "modules/cash/applications/TTCB020ImportDialog.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

// Callers put this after WHERE or AND and may add further AND terms. It therefore has to remain a
// plain chain of ANDs; an OR inside would need parentheses.
const QString Payable = QStringLiteral("UnSquareSum > 0 AND UPPER(BlProcStateNo) = 'REA' AND BlActStateNo = 'Active'");

// Display text with two decimals, so 12.3 shows as 12.30. Payments take their sum from the
// database, not from this text.
QString plain(const Currency& c) { return QString::number(c.rounded(2).toDouble(), 'f', 2); }

} // namespace

// Returns nothing when the number is unknown or the application fails the payable condition; the
// caller cannot tell these apart. Otherwise the payment fields are copied with their text trimmed.
std::optional<TPaymentSource> PaymentSourceOfApplication(TADOConnection& connection, const QString& blNo)
{
    auto row = bills::openRows(connection, QStringLiteral("SELECT * FROM VCB020 WHERE BlNo = :No AND ") + Payable,
                               {{QStringLiteral("No"), Variant(blNo.trimmed())}});
    if (row->IsEmpty()) return std::nullopt;
    const auto value = [&](const char* name) { return row->FieldByName(QString::fromLatin1(name)).AsString().trimmed(); };
    TPaymentSource source;
    source.company = value("ComNo");
    source.partyType = value("SquareManTypeNo");
    source.party = value("SquareManNo");
    source.deptNo = value("DeptNo");
    source.empNo = value("EmpNo");
    source.sourceKind = QStringLiteral("TCB020");
    source.sourceNo = value("BlNo");
    // An application without a payment type is paid with type 4.
    source.gathPayType = value("GathPayTypeNo").isEmpty() ? QStringLiteral("4") : value("GathPayTypeNo");
    source.gathPayClass = value("OtherGathPayTypeNo");
    source.payeeAccount = value("SquareManAccountNo");
    source.contractNo = value("ContractNo");
    source.projectNo = value("ProjNo");
    source.budgetNo = value("BudgetBlNo");
    source.memo = value("Memo");
    // The sum is what is still open, not what was applied for, so a partly paid application
    // proposes only its remainder.
    source.sum = row->FieldByName(QStringLiteral("UnSquareSum")).AsCurrency();
    return source;
}

// A company of -1 is turned into an empty string, which QueryApplications takes as no company
// filter.
TTCB020ImportDialog::TTCB020ImportDialog(TADOConnection& connection, const QString& company, QWidget* parent)
    : TvqDialog(parent), m_connection(connection), m_company(company.trimmed() == u"-1" ? QString() : company.trimmed())
{
    setObjectName(QStringLiteral("TTCB020ImportDialog"));
    setWindowTitle(QStringLiteral("付款申请单选择窗"));
    LabelCaption()->setText(QStringLiteral("查询付款申请单"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* conditions = new QFormLayout;
    m_number = new QLineEdit(ClientArea());
    m_number->setObjectName(QStringLiteral("QBlNo"));
    conditions->addRow(QStringLiteral("单据号:"), m_number);
    column->addLayout(conditions);
    m_rows = new QTableWidget(0, 6, ClientArea());
    m_rows->setObjectName(QStringLiteral("gridResult"));
    m_rows->setHorizontalHeaderLabels({QStringLiteral("单据号"), QStringLiteral("公司"), QStringLiteral("收款单位"), QStringLiteral("申请金额"),
                                       QStringLiteral("已付金额"), QStringLiteral("付款日期")});
    m_rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_rows->setSelectionMode(QAbstractItemView::SingleSelection);
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rows->verticalHeader()->hide();
    m_rows->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(m_rows);
    connect(AddButton(QStringLiteral("btnQuery"), QStringLiteral("查询")), &QPushButton::clicked, this, [this] { QueryApplications(); });
    // Chosen is called here as a check, and its result is not kept. When it finds nothing it has
    // already told the user, and the dialog stays open.
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (Chosen()) setModalResult(mrOk);
    });
    connect(m_rows, &QTableWidget::cellDoubleClicked, this, [this] {
        if (Chosen()) setModalResult(mrOk);
    });
    resize(720, 420);
    // Comes last because the query reads the number edit and fills the table, both of which must
    // exist by then.
    QueryApplications();
}

// Each optional condition adds its SQL and its parameter together, so the two always match.
// Without a company and a typed number, every payable application is listed.
void TTCB020ImportDialog::QueryApplications()
{
    QString sql = QStringLiteral("SELECT BlNo, ComNm, SquareManName, ApplyPaySum, SquareSum, PayDt FROM VCB020 WHERE ") + Payable;
    bills::SqlArgs args;
    if (!m_company.isEmpty()) {
        sql += QStringLiteral(" AND ComNo = :Com");
        args.push_back({QStringLiteral("Com"), Variant(m_company)});
    }
    if (const QString typed = m_number->text().trimmed(); !typed.isEmpty()) {
        // The typed text is matched anywhere in the number. The literal gives SQL a single
        // backslash as the escape character, which has to agree with the pattern built by
        // LikeContainsPattern.
        sql += QStringLiteral(" AND BlNo LIKE :No ESCAPE '\\'");
        args.push_back({QStringLiteral("No"), Variant(LikeContainsPattern(typed))});
    }
    auto rows = bills::openRows(m_connection, sql + QStringLiteral(" ORDER BY BlNo"), args);
    m_rows->setRowCount(0);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int at = m_rows->rowCount();
        m_rows->insertRow(at);
        // The order follows both the SELECT list and the six headers, so a column has to be
        // changed in all three. The number must stay first, because Chosen reads it back from
        // column 0. A null payment day shows as blank.
        const QStringList cells{rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed(), rows->Fields(2).AsString().trimmed(),
                                plain(rows->Fields(3).AsCurrency()), plain(rows->Fields(4).AsCurrency()),
                                rows->Fields(5).IsNull() ? QString() : rows->Fields(5).AsDateTime().date().toString(QStringLiteral("yyyy-MM-dd"))};
        for (int c = 0; c < cells.size(); ++c) m_rows->setItem(at, c, new QTableWidgetItem(cells[c]));
    }
    // The first row is selected so that the choice can be confirmed at once; an empty list leaves
    // nothing selected.
    if (m_rows->rowCount() > 0) m_rows->selectRow(0);
}

// Reads the application again by the number in the current row instead of using the shown cells,
// which may be out of date. Nothing is returned when no row is current or the application can no
// longer be paid, and each case has its own message.
std::optional<TPaymentSource> TTCB020ImportDialog::Chosen()
{
    const int row = m_rows->currentRow();
    if (row < 0 || !m_rows->item(row, 0)) {
        messageBox(this, QStringLiteral("请选择付款申请单！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return std::nullopt;
    }
    std::optional<TPaymentSource> source = PaymentSourceOfApplication(m_connection, m_rows->item(row, 0)->text());
    if (!source) messageBox(this, QStringLiteral("该付款申请单已全部付款或不能付款！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return source;
}

} // namespace orvia::modules::cash

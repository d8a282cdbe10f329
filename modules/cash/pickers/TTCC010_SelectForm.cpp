/*
 * Lists a company's open payables with a tick box each and turns the ticked ones into the source
 * of one payment. OpenForPayment stores whose payables are wanted and starts the query;
 * QueryEntries fills the grid and m_entries side by side, so that row r always shows entry r.
 * ReadChosenEntries goes by the ticks, not by the selected rows, and takes its values from
 * m_entries rather than from the cell texts.
 */
#include "modules/cash/pickers/TTCC010_SelectForm.h"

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

QString plain(const Currency& c) { return QString::number(c.rounded(2).toDouble(), 'f', 2); }

// The comparison is exact, so any kind other than GS and YG gets the caption for external units.
QString captionOf(const QString& partyType)
{
    if (partyType == u"GS") return QStringLiteral("付公司应付账款");
    if (partyType == u"YG") return QStringLiteral("付员工报销款");
    return QStringLiteral("付外部单位应付账款");
}

} // namespace

TTCC010_SelectForm::TTCC010_SelectForm(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TTCC010_SelectForm"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* conditions = new QFormLayout;
    m_number = new QLineEdit(ClientArea());
    m_number->setObjectName(QStringLiteral("QBlNo"));
    conditions->addRow(QStringLiteral("单据号:"), m_number);
    column->addLayout(conditions);
    m_rows = new QTableWidget(0, 8, ClientArea());
    m_rows->setObjectName(QStringLiteral("gridEntries"));
    m_rows->setHorizontalHeaderLabels({QStringLiteral(" "), QStringLiteral("单据类型"), QStringLiteral("单据编号"), QStringLiteral("结算人"),
                                       QStringLiteral("往来类型"), QStringLiteral("业务日期"), QStringLiteral("未付金额"), QStringLiteral("备注")});
    m_rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Stops typing into cells only; the tick boxes still react to the mouse, since that depends on
    // the item's flags.
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rows->verticalHeader()->hide();
    m_rows->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(m_rows);
    connect(AddButton(QStringLiteral("btnQuery"), QStringLiteral("查询")), &QPushButton::clicked, this, [this] { QueryEntries(); });
    // ReadChosenEntries serves as the check here and gives its own message on refusal, which keeps
    // the dialog open. The source it builds is dropped, but ticks and entries stay, so a later
    // call builds it again.
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (ReadChosenEntries()) setModalResult(mrOk);
    });
    connect(AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消")), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    resize(860, 460);
}

// The values must be stored before the query, which reads them. The number edit is not cleared, so
// text left in it still narrows the list.
void TTCC010_SelectForm::OpenForPayment(const QString& partyType, const QString& company, const QString& payment, const QString& party)
{
    m_partyType = partyType.trimmed();
    m_company = company.trimmed();
    m_payment = payment.trimmed();
    m_party = party.trimmed();
    setWindowTitle(captionOf(m_partyType));
    LabelCaption()->setText(windowTitle());
    QueryEntries();
}

// An entry passes when its PayBN is blank or is the payment being edited. Without a payment "-" is
// bound, so in effect only blank ones pass. An entry with a verification number needs a TCC009 row
// whose BlStateMark is known and not 1: where the outer join finds none, the comparison yields
// null and the entry is left out.
void TTCC010_SelectForm::QueryEntries()
{
    // What the company owes (credit entries with something open), held by nothing and in no closed verification.
    QString sql = QStringLiteral(
        "SELECT V.CANo, V.BlKindNo, V.BlKindName, V.BlNo, V.SquareManNo, V.SquareManName, V.GathPayTypeNo, V.GathPayTypeName, "
        "V.OtherGathPayClsNo, V.OperationDt, V.NoVerifySum, V.DeptNo, V.OperationEmpNo, V.Memo, V.PayBN FROM VCC010 V "
        "LEFT OUTER JOIN TCC009 G ON G.MoneyVerifyNo = V.MoneyVerifyNo WHERE V.ComNo = :Com AND V.SquareManTypeNo = :PartyType "
        "AND V.Orientation = -1 AND V.NoVerifySum <> 0 AND (V.PayBN IS NULL OR V.PayBN = '' OR V.PayBN = :Payment) AND V.AdjustBN IS NULL "
        "AND (V.MoneyVerifyNo IS NULL OR NOT G.BlStateMark = 1)");
    bills::SqlArgs args{{QStringLiteral("Com"), Variant(m_company)},
                        {QStringLiteral("PartyType"), Variant(m_partyType)},
                        {QStringLiteral("Payment"), Variant(m_payment.isEmpty() ? QStringLiteral("-") : m_payment)}};
    if (!m_party.isEmpty()) {
        sql += QStringLiteral(" AND V.SquareManNo = :Party");
        args.push_back({QStringLiteral("Party"), Variant(m_party)});
    }
    // The typed text goes in as a parameter. The ESCAPE clause makes a backslash the escape
    // character, so an escaped % or _ in the pattern matches itself instead of acting as a
    // wildcard.
    if (const QString typed = m_number->text().trimmed(); !typed.isEmpty()) {
        sql += QStringLiteral(" AND V.BlNo LIKE :No ESCAPE '\\'");
        args.push_back({QStringLiteral("No"), Variant(LikeContainsPattern(typed))});
    }
    auto rows = bills::openRows(m_connection, sql + QStringLiteral(" ORDER BY V.SquareManNo, V.OperationDt, V.BlNo"), args);
    // Entries and rows are emptied and refilled together to keep their numbering equal. Ticks set
    // by hand are lost on every query; each row starts again from its PayBN.
    m_entries.clear();
    m_rows->setRowCount(0);
    const auto text = [&](const char* name) { return rows->FieldByName(QString::fromLatin1(name)).AsString().trimmed(); };
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const Currency open = rows->FieldByName(QStringLiteral("NoVerifySum")).AsCurrency();
        // A credit's open amount is what is owed, whichever sign the pool keeps it with.
        m_entries.push_back({text("CANo"), text("BlKindNo"), text("BlNo"), text("SquareManNo"), text("GathPayTypeNo"), text("OtherGathPayClsNo"),
                             text("DeptNo"), text("OperationEmpNo"), open < Currency() ? -open : open});
        const int at = m_rows->rowCount();
        m_rows->insertRow(at);
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // What the payment settles already stays chosen.
        tick->setCheckState(!m_payment.isEmpty() && text("PayBN") == m_payment ? Qt::Checked : Qt::Unchecked);
        m_rows->setItem(at, 0, tick);
        const TField& day = rows->FieldByName(QStringLiteral("OperationDt"));
        const QStringList cells{text("BlKindName"), text("BlNo"), text("SquareManName"), text("GathPayTypeName"),
                                day.IsNull() ? QString() : day.AsDateTime().date().toString(QStringLiteral("yyyy-MM-dd")),
                                plain(m_entries.back().open), text("Memo")};
        // Column 0 holds the tick, so the seven texts go into columns 1 to 7.
        for (int c = 0; c < cells.size(); ++c) m_rows->setItem(at, c + 1, new QTableWidgetItem(cells[c]));
    }
}

// Only adds ticks and never removes one. A bill with several entries gets all of them ticked, and
// numbers not in the current list are ignored, so the query has to come first.
void TTCC010_SelectForm::TickBills(const QStringList& billNos)
{
    for (int r = 0; r < m_rows->rowCount() && r < int(m_entries.size()); ++r)
        if (billNos.contains(m_entries[size_t(r)].billNo) && m_rows->item(r, 0)) m_rows->item(r, 0)->setCheckState(Qt::Checked);
}

// The first ticked entry sets party, type and class, and the others are measured against it.
// Nothing is stored in the dialog, so a refusal leaves the ticks as they were.
std::optional<TPaymentSource> TTCC010_SelectForm::ReadChosenEntries()
{
    const auto refuse = [this](const QString& text) {
        messageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return std::nullopt;
    };
    // These point into m_entries and hold only until the next query refills it.
    std::vector<const Entry*> chosen;
    for (int r = 0; r < m_rows->rowCount() && r < int(m_entries.size()); ++r)
        if (m_rows->item(r, 0) && m_rows->item(r, 0)->checkState() == Qt::Checked) chosen.push_back(&m_entries[size_t(r)]);
    if (chosen.empty()) return refuse(QStringLiteral("请选择要付款的往来记录！"));
    const Entry& first = *chosen.front();
    TPaymentSource source;
    source.company = m_company;
    source.partyType = m_partyType;
    source.party = first.party;
    source.gathPayType = first.type;
    source.gathPayClass = first.cls;
    source.deptNo = first.dept;
    source.empNo = first.emp;
    QStringList entries, bills;
    for (const Entry* e : chosen) {
        // One payment pays one party under one current-account type.
        if (e->party != first.party || e->type != first.type || e->cls != first.cls)
            return refuse(QStringLiteral("所选往来记录必须是同一结算人、同一往来类型！"));
        // A department or employee survives only when all ticked entries agree. With D1, D2, D1
        // the second entry clears the department, and the third differs from the blank and leaves
        // it blank.
        if (e->dept != source.deptNo) source.deptNo.clear();
        if (e->emp != source.empNo) source.empNo.clear();
        // Each entry number is put in single quotes for the joined list, as in 'A1','A2'.
        entries << u'\'' + e->caNo + u'\'';
        if (!bills.contains(e->billNo)) bills << e->billNo;
        // Adds amounts already freed of their sign: entries stored as -300 and -200 make 500.
        source.sum += e->open;
    }
    source.entries = entries.join(u',');
    source.settlesPayables = true;
    // The bill paid is named when it is one.
    if (bills.size() == 1) {
        source.sourceKind = first.kind;
        source.sourceNo = first.billNo;
    }
    return source;
}

} // namespace orvia::modules::cash

/*
 * Lets the user tick one contract payment stage to apply for. The constructor builds the window
 * and runs a first query; QueryStages fills both the Stages dataset and the table, and puts each
 * stage's ID and RowMark into the data of its row's first cell. From then on the tick boxes say
 * what is chosen: CheckImport guards the OK button, GetCheckedRowMark reads the stored mark, and
 * CheckedStage uses the stored ID to read the stage afresh.
 */
#include "modules/cash/applications/TTCB020StageImportDialog.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TSqlCondition.h"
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

// Rounds as Currency first and turns to double only for the text, which has two decimals and no
// thousands separators.
QString plain(const Currency& c) { return QString::number(c.rounded(2).toDouble(), 'f', 2); }

// Ends inside its WHERE clause, so callers can go on with AND: QueryStages adds the contract
// filter, CheckedStage the ID. Both are thus held to the same conditions. TBC046_1 gives
// GathPayTypeNo '2'; the ELSE can only mean TBC046_2, since the IN list lets no other kind
// through.
const QString StageSelect = QStringLiteral(
    "SELECT V.*, 'WLDW' AS SquareManTypeNo, CASE V.BlKindNo WHEN 'TBC046_1' THEN '2' ELSE '3' END AS GathPayTypeNo "
    "FROM VBF002 V WHERE V.AuditState = 1 AND V.UnShiftSum > 0 AND V.BlKindNo IN ('TBC046_1', 'TBC046_2')");

} // namespace

TTCB020StageImportDialog::TTCB020StageImportDialog(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TBF002ImportDlg"));
    setWindowTitle(QStringLiteral("选择合同付款分期"));
    LabelCaption()->setText(QStringLiteral("查询合同付款分期"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* conditions = new QFormLayout;
    m_contract = new QLineEdit(ClientArea());
    m_contract->setObjectName(QStringLiteral("QContractNo"));
    conditions->addRow(QStringLiteral("合同号:"), m_contract);
    column->addLayout(conditions);
    m_rows = new QTableWidget(0, 7, ClientArea());
    m_rows->setObjectName(QStringLiteral("ImportDetail"));
    m_rows->setHorizontalHeaderLabels({QStringLiteral("合同号"), QStringLiteral("序号"), QStringLiteral("付款条件"), QStringLiteral("比例"),
                                       QStringLiteral("金额"), QStringLiteral("未结转金额"), QStringLiteral("应付日期")});
    m_rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The highlighted row has no say in the choice, which is made by the tick box in the first
    // column.
    m_rows->setSelectionMode(QAbstractItemView::SingleSelection);
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rows->verticalHeader()->hide();
    m_rows->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(m_rows);
    connect(AddButton(QStringLiteral("btnQuery"), QStringLiteral("查询")), &QPushButton::clicked, this, [this] { QueryStages(); });
    // A refusal leaves the window open with its ticks as they are; mrOk is set only when exactly
    // one stage is ticked.
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (const QString refusal = CheckImport(); !refusal.isEmpty())
            messageBox(this, QStringLiteral("操作失败：\n") + refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        else
            setModalResult(mrOk);
    });
    resize(760, 420);
    QueryStages();
}

void TTCB020StageImportDialog::QueryStages()
{
    // What is left of a stage is what is neither applied for nor paid of it.
    TSqlCondition c;
    c.sql(StageSelect);
    // An empty field adds no condition, so all stages that meet the select's own conditions are
    // listed.
    if (const QString typed = m_contract->text().trimmed(); !typed.isEmpty())
        c.sql(QStringLiteral(" AND V.ContractNo LIKE ")).value(Variant(LikeContainsPattern(typed))).sql(QStringLiteral(" ESCAPE '\\'"));
    c.sql(QStringLiteral(" ORDER BY V.ContractNo, V.RowNo"));
    Stages.Close();
    OpenSqlCondition(Stages, m_connection, c);
    // The table is built anew from nothing, so ticks set before the query are lost.
    m_rows->setRowCount(0);
    for (Stages.First(); !Stages.Eof(); Stages.Next()) {
        const auto text = [&](const char* name) { return Stages.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); };
        const int at = m_rows->rowCount();
        m_rows->insertRow(at);
        const TField& due = Stages.FieldByName(QStringLiteral("MustGathPayDt"));
        const QStringList cells{text("ContractNo"), text("RowNo"), text("CondName"), text("Scale"),
                                plain(Stages.FieldByName(QStringLiteral("Sum")).AsCurrency()),
                                plain(Stages.FieldByName(QStringLiteral("UnShiftSum")).AsCurrency()),
                                due.IsNull() ? QString() : due.AsDateTime().date().toString(QStringLiteral("yyyy-MM-dd"))};
        for (int col = 0; col < cells.size(); ++col) m_rows->setItem(at, col, new QTableWidgetItem(cells[col]));
        QTableWidgetItem* first = m_rows->item(at, 0);
        first->setFlags(first->flags() | Qt::ItemIsUserCheckable);
        first->setCheckState(Qt::Unchecked);
        // Both numbers travel with the tick box cell, so reading the choice does not depend on
        // which record Stages stands on.
        first->setData(Qt::UserRole + 0, Stages.FieldByName(QStringLiteral("ID")).AsInteger());
        first->setData(Qt::UserRole + 1, Stages.FieldByName(QStringLiteral("RowMark")).AsInteger());
    }
}

// The boxes do not know of each other, so two can be ticked at once; this count is what holds the
// choice to one. Empty text means the choice is valid.
QString TTCB020StageImportDialog::CheckImport() const
{
    int ticked = 0;
    for (int i = 0; i < m_rows->rowCount(); ++i)
        if (m_rows->item(i, 0)->checkState() == Qt::Checked) ++ticked;
    if (ticked == 0) return QStringLiteral("没有选择付款分期！");
    if (ticked > 1) return QStringLiteral("只能选择一个付款分期！");
    return {};
}

// Returns the first ticked row from the top. With two ticks the lower one is ignored, so the
// result is a definite choice only after CheckImport has returned empty text.
int TTCB020StageImportDialog::checkedRow() const
{
    for (int i = 0; i < m_rows->rowCount(); ++i)
        if (m_rows->item(i, 0)->checkState() == Qt::Checked) return i;
    return -1;
}

int TTCB020StageImportDialog::GetCheckedRowMark() const
{
    const int row = checkedRow();
    return row < 0 ? -1 : m_rows->item(row, 0)->data(Qt::UserRole + 1).toInt();
}

std::unique_ptr<TADODataSet> TTCB020StageImportDialog::CheckedStage() const
{
    // Read again: what is left of the stage as it stands now.
    const int row = checkedRow();
    // With nothing ticked the query asks for ID -1. The conditions of the select apply again as
    // well: a stage whose UnShiftSum has meanwhile dropped to 0 comes back as no row, so the
    // caller has to test for an empty result.
    return bills::openRows(m_connection, StageSelect + QStringLiteral(" AND V.ID = :ID"),
                           {{QStringLiteral("ID"), Variant(row < 0 ? -1 : m_rows->item(row, 0)->data(Qt::UserRole).toInt())}});
}

} // namespace orvia::modules::cash

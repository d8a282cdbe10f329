/*
 * Shows the price-limit records of one bill in a read-only grid, merged from TBA020 and TBB027 by
 * a single query. The constructor wires the grid to DataSet through a data source while the set is
 * still closed; SetBill then fills the two head fields, opens the query and names the columns.
 * SetBill can be called again for another bill, as it closes the set first.
 */
#include "framework/forms/prices/TTBC001ViewPriceFrm.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TTBC001ViewPriceFrm::TTBC001ViewPriceFrm(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TBC001ViewPriceFrm"));
    setWindowTitle(QStringLiteral("限价审批记录查看"));
    resize(560, 360);
    auto* column = new QVBoxLayout(ClientArea());
    auto* head = new QFormLayout;
    m_kind = new QLineEdit(ClientArea());
    m_kind->setObjectName(QStringLiteral("BlKindNoEdit"));
    m_kind->setReadOnly(true);
    head->addRow(QStringLiteral("单据种类："), m_kind);
    m_no = new QLineEdit(ClientArea());
    m_no->setObjectName(QStringLiteral("BlNoEdit"));
    m_no->setReadOnly(true);
    head->addRow(QStringLiteral("单 据 号："), m_no);
    column->addLayout(head);
    m_source = new TDataSource(this);
    // The set is a member of the dialog, so each SetBill refreshes the same grid without wiring it
    // again.
    m_source->setDataSet(&DataSet);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_grid->SetDataSource(m_source);
    m_grid->SetReadOnly(true);
    column->addWidget(m_grid, 1);
    btnCancel()->setText(QStringLiteral("关闭"));
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TTBC001ViewPriceFrm::SetBill(const QString& blKindNo, const QString& blNo)
{
    auto kind = bills::openRows(m_connection, QStringLiteral("SELECT BlKindName FROM TAS030 WHERE BlKindNo = :BlKindNo"),
                                {{QStringLiteral("BlKindNo"), blKindNo.trimmed()}});
    // A kind that TAS030 does not know is shown by its code.
    m_kind->setText(kind->IsEmpty() ? blKindNo.trimmed() : kind->Fields(0).AsString().trimmed());
    m_no->setText(blNo.trimmed());
    // Closed before the connection and command change, since an earlier SetBill may have left it
    // open. In the query below, the first SELECT of the UNION names the columns for both halves,
    // and a State other than 1, null included, reads as a cancel.
    DataSet.Close();
    DataSet.SetConnection(&m_connection);
    // The highest-price approvals of the purchase bills and the lowest-price ones of the sales bills together.
    DataSet.SetCommandText(QStringLiteral(
        "SELECT R.BlKindNo, R.BlNo, CASE WHEN R.State = 1 THEN '限价审批' ELSE '取消限价审批' END AS StateNm, E.EmpNm, R.FTime, R.Memo "
        "FROM (SELECT BlKindNo, BlNo, TiptopPrcExamineState AS State, TiptopPrcExamineMan AS Man, TiptopPrcExamineTime AS FTime, Memo, ID "
        "FROM TBA020 WHERE BlKindNo = :BlKindNo AND BlNo = :BlNo UNION ALL SELECT BlKindNo, BlNo, LimitPrcExamineState, LimitExamineManNo, "
        "LimitPrcExamineDt, Memo, ID FROM TBB027 WHERE BlKindNo = :Kind2 AND BlNo = :No2) R LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.Man "
        "ORDER BY R.FTime, R.ID"));
    // Each half of the UNION has its own parameter names, so the same kind, and below it the same
    // number, is bound twice.
    for (const char* kind : {"BlKindNo", "Kind2"}) DataSet.Parameters().ParamByName(QString::fromLatin1(kind)).SetValue(blKindNo.trimmed());
    for (const char* no : {"BlNo", "No2"}) DataSet.Parameters().ParamByName(QString::fromLatin1(no)).SetValue(blNo.trimmed());
    DataSet.Open();
    // The labels come after Open, when the fields of the result exist; a name that is not found is
    // skipped.
    for (const auto& [field, label] : {std::pair{"StateNm", "审批类型"}, {"EmpNm", "审批人"}, {"FTime", "审批时间"}, {"Memo", "备注"},
                                       {"BlKindNo", "单据种类"}, {"BlNo", "单据号"}})
        if (TField* f = DataSet.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
}

} // namespace orvia

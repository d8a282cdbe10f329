/*
 * Offers one contract's payment stages as a list of check boxes and hands back the single one
 * ticked. LoadStages fills the Stages dataset and the list from the same rows, each item carrying
 * its RowMark; it must run first, and a false result means the user has already been told. "确定"
 * goes through Import, which closes the dialog only when CheckImport has no objection, and the
 * caller then asks GetChosenRowMark for the stage.
 */
#include "modules/contracts/lines/TTBF002ImportDlg.h"

#include "framework/data/rights/TSqlCondition.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::contracts {

TTBF002ImportDlg::TTBF002ImportDlg(TADOConnection& connection, QWidget* parent) : QDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TBF002ImportDlg"));
    setWindowTitle(QStringLiteral("选择合同付款分期"));
    resize(600, 400);
    auto* box = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ImportDetail"));
    box->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TTBF002ImportDlg::Import);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    box->addWidget(buttons);
}

bool TTBF002ImportDlg::LoadStages(const QString& blKindNo, const QString& blNo)
{
    // Two conditions on BlKindNo apply together, so a kind other than the two listed gives no
    // rows, whatever its number.
    TSqlCondition c;
    c.sql(QStringLiteral("SELECT * FROM VBF002 WHERE AuditState = 1 AND ApplyState = 0 AND BlKindNo IN ('TBC046_1', 'TBC046_2') AND BlKindNo = "))
        .value(Variant(blKindNo))
        .sql(QStringLiteral(" AND BlNo = "))
        .value(Variant(blNo))
        .sql(QStringLiteral(" ORDER BY RowNo"));
    Stages.Close();
    OpenSqlCondition(Stages, m_connection, c);
    m_list->clear();
    for (Stages.First(); !Stages.Eof(); Stages.Next()) {
        const auto text = [&](const char* name) { return Stages.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); };
        // Filling all five places in one arg call keeps a "%1" inside a condition name from being
        // replaced; the percent sign after %3 stays as text, so a Scale of 30 shows as "30%".
        auto* item = new QListWidgetItem(QStringLiteral("%1  %2  %3%  金额 %4  未结转 %5")
                                             .arg(text("RowNo"), text("CondName"), text("Scale"), text("Sum"), text("UnShiftSum")),
                                         m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The check box appears only once a check state is set; the flag alone does not draw it.
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, Stages.FieldByName(QStringLiteral("RowMark")).AsInteger());
    }
    if (Stages.IsEmpty()) {
        messageBox(parentWidget(), QStringLiteral("找不到相应的单据记录！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

QString TTBF002ImportDlg::CheckImport() const
{
    // Ticks count, not the highlighted line, so a row merely selected is still refused as nothing
    // chosen.
    int ticked = 0;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked) ++ticked;
    if (ticked == 0) return QStringLiteral("没有选择付款分期！");
    if (ticked > 1) return QStringLiteral("只能选择一个付款分期！");
    return {};
}

int TTBF002ImportDlg::GetChosenRowMark()
{
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked) {
            const int mark = m_list->item(i)->data(Qt::UserRole).toInt();
            // The loading loop left Stages past its last row; without this the caller would not
            // read the ticked stage's fields.
            Stages.Locate(QStringLiteral("RowMark"), Variant(mark));
            return mark;
        }
    return -1;
}

void TTBF002ImportDlg::Import()
{
    if (const QString refusal = CheckImport(); !refusal.isEmpty()) {
        messageBox(this, QStringLiteral("操作失败：\n") + refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    accept();
}

} // namespace orvia::modules::contracts

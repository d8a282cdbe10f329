/*
 * Shows who approves, the day and a remark, and hands back only the remark. ShowApproval must run
 * before each showing, since the dialog keeps its former texts and its former button state.
 */
#include "modules/sales-deliveries/deliveries/TCreditApprovalDialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::modules::sales_deliveries {

TCreditApprovalDialog::TCreditApprovalDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("PanelDisCred"));
    setWindowTitle(GetPhrase(8044));
    resize(382, 252);
    auto* rows = new QFormLayout(ClientArea());
    const auto edit = [&](const char* name, const char* caption) {
        auto* box = new QLineEdit(ClientArea());
        box->setObjectName(QString::fromLatin1(name));
        rows->addRow(QString::fromUtf8(caption), box);
        return box;
    };
    m_approver = edit("CredStandingExamineManNo", "信誉审批人:");
    m_day = edit("CredStandingExamineTime", "信誉审批日期:");
    m_memo = edit("CredMemo", "备注:");
    m_approver->setReadOnly(true);
    m_day->setReadOnly(true);
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
}

void TCreditApprovalDialog::ShowApproval(const QString& approver, const DateTime& day, const QString& memo, bool approved)
{
    m_approver->setText(approver);
    // A stored approval shows its full time of day; one about to be given shows the day alone.
    m_day->setText(day.toString(approved ? QStringLiteral("yyyy-MM-dd hh:mm:ss") : QStringLiteral("yyyy-MM-dd")));
    m_memo->setText(memo);
    // A given approval is taken back with its own action, not changed here.
    m_memo->setReadOnly(approved);
    // With the button disabled a stored approval cannot end in mrOk here, so the caller's next
    // step is not started by mistake.
    if (QPushButton* ok = findChild<QPushButton*>(QStringLiteral("btnOK"))) ok->setEnabled(!approved);
}

// Blanks around the remark are dropped, so one of blanks only comes back empty.
QString TCreditApprovalDialog::Memo() const { return m_memo->text().trimmed(); }

} // namespace orvia::modules::sales_deliveries

/*
 * Asks for a submission date and ends with OK only when one is entered and the closed-month check
 * accepts it, for which ComNo and Connection must be set before Confirm runs; GetReferDate then
 * gives the day.
 */
#include "framework/forms/input/TGetReferDateDialog.h"

#include "framework/data/checks/ClosedPeriods.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QPushButton>

namespace orvia {

TGetReferDateDialog::TGetReferDateDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("GetReferDateDialog"));
    setWindowTitle(QStringLiteral("设置提交日期"));
    auto* rows = new QFormLayout(ClientArea());
    m_date = new TDateEdit(ClientArea());
    m_date->setObjectName(QStringLiteral("OperationDt"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    rows->addRow(QStringLiteral("提交日期:"), m_date);
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
}

DateTime TGetReferDateDialog::GetReferDate() const
{
    return DateTime::fromQDate(m_date->date());
}

void TGetReferDateDialog::Confirm()
{
    // Tested first, because GetReferDate below converts whatever the edit holds and needs a real
    // day.
    if (m_date->isEmpty()) {
        MessageBox(this, QStringLiteral("请输入提交日期！"), GetPhrase(7008), MB_OK);
        return;
    }
    // A refused day returns without a modal result, so the dialog stays open for another try.
    if (!checks::IsAfterCheckoutMonth(QStringLiteral("SETTLEACCOUNT"), ComNo, GetReferDate(), Connection)) {
        MessageBox(this, QStringLiteral("提交日期小于结账日期，请重新确认提交日期！"), GetPhrase(7008), MB_OK);
        return;
    }
    setModalResult(mrOk);
}

} // namespace orvia

/*
 * Asks for a completion time and hands it back through CompleteDateTime. The opener sets
 * TargetComNo before the dialog runs, since both date limits are looked up for that company, and
 * reads the time after OK.
 */
#include "modules/production/scheduling/TTEB003SetForm.h"

#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QDateTimeEdit>
#include <QFormLayout>

namespace orvia::modules::production {

TTEB003SetForm::TTEB003SetForm(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TEB003SetForm"));
    setWindowTitle(QStringLiteral("排产完工"));
    auto* form = new QFormLayout(ClientArea());
    eCompleteTime = new QDateTimeEdit(ClientArea());
    eCompleteTime->setObjectName(QStringLiteral("eCompleteTime"));
    eCompleteTime->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    eCompleteTime->setCalendarPopup(true);
    // The server's time when the dialog is made; later uses show the time chosen last.
    eCompleteTime->setDateTime(GetServerDateTime(&m_connection).toQDateTime(Qt::UTC));
    form->addRow(QStringLiteral("完工时间:"), eCompleteTime);
    AddActionButton(*new TActionList(this, QStringLiteral("ActionList1")), QStringLiteral("BitBtn1"), QStringLiteral("确定"), QStringLiteral("确定"), [this] { BitBtn1Click(); });
    resize(320, 120);
}

bool TTEB003SetForm::BitBtn1Click()
{
    const DateTime chosen = DateTime::fromQDateTime(eCompleteTime->dateTime());
    // Days are compared as text, which leaves the time of day out. This needs GetDateText to give
    // text that sorts by date, as 2024-04-30 sorts before 2024-05-01.
    const QString day = GetDateText(chosen);
    // Both limits are tested before leaving, so a day that breaks both brings two messages.
    bool refused = false;
    const auto refuse = [&](const QString& text) {
        MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        refused = true;
    };
    if (const DateTime closed = checks::GetLastCheckoutMonth(QStringLiteral("PRODUCTACCOUNT"), TargetComNo, &m_connection);
        closed.serial() != 0 && GetDateText(closed) > day)
        refuse(QStringLiteral("完工日期小于生产结账日期！"));
    // A serial of 0 means no opening day is known, and no limit applies. With an opening day of
    // 2024-05-01, 2024-04-30 is refused and 2024-05-01 itself passes.
    if (const DateTime opened = GetTotalStartAccountDt(TargetComNo); opened.serial() != 0 && GetDateText(opened) > day)
        refuse(QStringLiteral("完工日期小于公司开账日期！"));
    if (refused) return false;
    // Set after the checks, so a refusal leaves the earlier value in place.
    CompleteDateTime = chosen;
    setModalResult(mrOk);
    return true;
}

} // namespace orvia::modules::production

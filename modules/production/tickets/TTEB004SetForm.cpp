/*
 * Asks for one completion time and applies it to every ticket in Tickets, which the opener must
 * fill before the button is pressed. The calls share one transaction, so an exception from any of
 * them undoes those made before it.
 */
#include "modules/production/tickets/TTEB004SetForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QDateTimeEdit>
#include <QFormLayout>

namespace orvia::modules::production {

TTEB004SetForm::TTEB004SetForm(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TEB004SetForm"));
    setWindowTitle(QStringLiteral("设置随工单完工率"));
    auto* form = new QFormLayout(ClientArea());
    eCompleteTime = new QDateTimeEdit(ClientArea());
    eCompleteTime->setObjectName(QStringLiteral("eCompleteTime"));
    eCompleteTime->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    eCompleteTime->setCalendarPopup(true);
    // The server's time when the dialog is made; later uses show the time chosen last.
    eCompleteTime->setDateTime(GetServerDateTime(&m_connection).toQDateTime(Qt::UTC));
    form->addRow(QStringLiteral("完工时间:"), eCompleteTime);
    // The action list is owned by the dialog and goes with it.
    AddActionButton(*new TActionList(this, QStringLiteral("ActionList1")), QStringLiteral("BitBtn1"), QStringLiteral("确定"), QStringLiteral("确定"),
                    [this] { BitBtn1Click(); });
    resize(320, 120);
}

bool TTEB004SetForm::BitBtn1Click()
{
    // Read once before the loop, so all tickets get the same time. An empty list makes no call and
    // still ends with OK.
    const Variant at(DateTime::fromQDateTime(eCompleteTime->dateTime()));
    try {
        m_connection.BeginTrans();
        for (const QString& ticket : Tickets)
            bills::callProcedure(m_connection, QStringLiteral("TEB004Completed;1"),
                                 {{QStringLiteral("@BlNo"), ticket}, {QStringLiteral("@Mode"), QStringLiteral("SET")}, {QStringLiteral("@CompleteTime"), at}});
        m_connection.CommitTrans();
    } catch (const std::exception& e) {
        // The exception may come from BeginTrans itself, so the rollback runs only when a
        // transaction is open. The modal result stays unset, and the user can choose another time.
        if (m_connection.InTransaction()) m_connection.RollbackTrans();
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Reached only after the commit, so OK tells the opener that the whole list went through.
    setModalResult(mrOk);
    return true;
}

} // namespace orvia::modules::production

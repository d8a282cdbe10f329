/*
 * Reloads the current bill, grants the permits of all operated bills in one call and reports the
 * result in a message naming those bills.
 */
#include "framework/forms/input/TPrintAdmission.h"

#include "framework/data/checks/PrintPermits.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/input/TBillRunReport.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>

namespace orvia {

void TPrintAdmission::Grant()
{
    TvqDM* dm = m_form.DataModule();
    if (!dm) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back on each way out, including the early return in the
    // handler and an exception from the reload.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    m_form.ReloadCurrentBill();
    const QString bills = m_form.GetOperateKeys();
    const QString caption = m_form.GetPhrase(7008);
    int granted = 0;
    try {
        granted = checks::GrantPrintAdmissions(m_form.GetBlKindNo(), SplitKeys(bills), &dm->DBConn);
    } catch (const std::exception&) {
        m_form.MessageBox(&m_form, FormatPhrase(m_form.GetPhrase(7309), {bills}), caption, MB_ICONINFORMATION);
        return;
    }
    // A count of zero picks phrase 1079 and any other count phrase 2024; both are given the bill
    // list.
    m_form.MessageBox(&m_form, FormatPhrase(m_form.GetPhrase(granted == 0 ? 1079 : 2024), {bills}), caption,
                      MB_ICONINFORMATION);
}

} // namespace orvia

/*
 * Puts bills into the operator's pool, takes them out, lists them and changes their degree. Apart
 * from Query, the commands start from the chosen bills and make their change in one transaction on
 * the form's connection, for the logged-in operator and the form's bill kind. A failure becomes a
 * message box and does not leave the method.
 */
#include "framework/forms/input/TBillPoolActions.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/TBillPool.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/ImportantSelDialog.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/input/TBillRunReport.h"
#include "platform/ui/MessageBox.h"

namespace orvia {

namespace {
// Passed in each pool call here, so that Put, Delete, Query and SetImportance address the same
// sort of marks.
constexpr int BillData = 1;
}

// Replaces whatever the list held. On false the user has been told, so callers return without a
// message of their own.
bool TBillPoolActions::chosen(QStringList& bills)
{
    bills = SplitKeys(m_form.GetPoolKeys());
    if (bills.isEmpty()) m_form.MessageBox(&m_form, m_form.GetPhrase(1131), m_form.GetPhrase(7008), 0);
    return !bills.isEmpty();
}

void TBillPoolActions::Put()
{
    QStringList bills;
    TvqDM* dm = m_form.DataModule();
    if (!dm || !chosen(bills)) return;
    const QString user = dm->LoginInfo.HandlerNo;
    // Without an operator number there is no pool to put the bills in, and the command ends
    // silently.
    if (user.isEmpty()) return;
    const std::vector<bills::ImportDegree> degrees = bills::LoadImportDegrees(dm->DBConn);
    // The degree loaded first is the starting one; when none are set up an empty degree is passed.
    const QString first = degrees.empty() ? QString() : degrees.front().no;
    try {
        // Declared inside the try, so an exception skips the commit and ends the transaction
        // before the box is shown. The success message is reached only after the commit.
        TADOTransaction tx(dm->DBConn);
        bills::TBillPool(&dm->DBConn).SetImportDegree(BillData, m_form.GetBlKindNo(), bills, {user}, first, user);
        tx.commit();
    } catch (const std::exception&) {
        m_form.MessageBox(&m_form, m_form.GetPhrase(1132), m_form.GetPhrase(7008), 0);
        return;
    }
    m_form.MessageBox(&m_form, QStringLiteral("放入单据池成功！"), m_form.GetPhrase(7008), 0);
}

void TBillPoolActions::Delete()
{
    QStringList bills;
    TvqDM* dm = m_form.DataModule();
    if (!dm || !chosen(bills)) return;
    // Asked before the transaction begins, so none stays open while the user thinks.
    if (m_form.MessageBox(&m_form, m_form.GetPhrase(1133), m_form.GetPhrase(7008), MB_OKCANCEL) != IDOK) return;
    try {
        TADOTransaction tx(dm->DBConn);
        bills::TBillPool(&dm->DBConn).DeleteMarks(BillData, m_form.GetBlKindNo(), dm->LoginInfo.HandlerNo, bills);
        tx.commit();
    } catch (const std::exception&) {
        m_form.MessageBox(&m_form, m_form.GetPhrase(1135), m_form.GetPhrase(7008), 0);
        return;
    }
    m_form.MessageBox(&m_form, m_form.GetPhrase(1134), m_form.GetPhrase(7008), 0);
    // Only a successful removal reloads the form; after a failure the method has already returned.
    m_form.Refresh();
}

void TBillPoolActions::Query()
{
    TvqDM* dm = m_form.DataModule();
    if (!dm) return;
    const QString condition = bills::QueryImportDegree(dm->DBConn, m_form.GetBlNoFieldName(), BillData,
                                                       dm->LoginInfo.HandlerNo, m_form.GetBlKindNo(), &m_form);
    // The text -1 means that no listing is wanted. Any other condition, an empty one included,
    // goes to the form.
    if (condition != u"-1") m_form.ShowPoolBills(condition);
}

void TBillPoolActions::SetImportance()
{
    QStringList bills;
    TvqDM* dm = m_form.DataModule();
    if (!dm || !chosen(bills)) return;
    bills::TVQImportantSelDialog dialog(dm->DBConn, &m_form);
    // The mode has to be set before the dialog runs.
    dialog.Mode = QStringLiteral("SetImportDegree");
    if (m_form.RunDialog(dialog) != mrOk) return;
    try {
        TADOTransaction tx(dm->DBConn);
        // Success is silent here; only a failure shows a box.
        bills::TBillPool(&dm->DBConn).UpdateImportDegree(BillData, m_form.GetBlKindNo(), dialog.ChosenDegree(),
                                                          dm->LoginInfo.HandlerNo, bills);
        tx.commit();
    } catch (const std::exception&) {
        m_form.MessageBox(&m_form, m_form.GetPhrase(1136), m_form.GetPhrase(7008), 0);
    }
}

} // namespace orvia

/*
 * Writes, changes and deletes the filing record of the form's current bill. File first looks the
 * record up, and the result decides both what the dialog starts with and whether an UPDATE or an
 * INSERT follows. CancelFiling deletes the record after a confirmation. Both reload the bill
 * before taking its number and refresh the form at the end.
 */
#include "framework/forms/input/TBillFiling.h"

#include "framework/data/ado/TADOCommand.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/input/TPigeOnHoleDlg.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

namespace orvia {

namespace {

// Serves the lookup, the write and the delete alike, so each of these statements has to name its
// key parameters :Kind and :BlNo.
void bindKey(TParameters& params, const QString& kind, const QString& billNo)
{
    params.ParamByName(QStringLiteral("Kind")).SetValue(kind);
    params.ParamByName(QStringLiteral("BlNo")).SetValue(billNo);
}

} // namespace

void TBillFiling::File()
{
    TvqDM* dm = m_form.DataModule();
    if (!dm) return;
    // Must come before GetCurrentKey, so the number is that of the reloaded bill; an empty one
    // means there is nothing to file.
    m_form.ReloadCurrentBill();
    const QString kind = m_form.GetBlKindNo();
    const QString billNo = m_form.GetCurrentKey();
    if (billNo.isEmpty()) return;
    TPigeOnHoleDlg dialog(dm->DBConn, &m_form);
    TADODataSet row;
    row.SetConnection(&dm->DBConn);
    row.SetCommandText(QStringLiteral("SELECT PigeOnHoleTime, PigeOnHoleManNo, Memo FROM TAF216 WHERE BlKindNo = :Kind AND BlNo = :BlNo"));
    bindKey(row.Parameters(), kind, billNo);
    row.Open();
    // Read once, before the dialog opens, and used again for the choice of statement after it
    // closes.
    const bool filed = !row.IsEmpty();
    if (filed)
        dialog.SetValues(row.FieldByName(QStringLiteral("PigeOnHoleTime")).AsDateTime(),
                         row.FieldByName(QStringLiteral("PigeOnHoleManNo")).AsString(),
                         row.FieldByName(QStringLiteral("Memo")).AsString());
    else
        dialog.SetValues(GetServerDateTime(&dm->DBConn), dm->LoginInfo.HandlerNo, QString());
    // Leaving the dialog without OK writes nothing and skips the refresh.
    if (m_form.RunDialog(dialog) != mrOk) return;
    try {
        // The table's unique key on kind and number keeps one row per bill,
        // whoever files it at the same time.
        TADOCommand write;
        write.SetConnection(&dm->DBConn);
        // The two statements use the same five parameter names, so the bindings below fit either
        // one. If another user files the bill while the dialog is open, the INSERT breaks the
        // unique key and ends in the catch.
        write.SetCommandText(filed ? QStringLiteral("UPDATE TAF216 SET PigeOnHoleTime = :Time, PigeOnHoleManNo = :Man, Memo = :Memo "
                                                    "WHERE BlKindNo = :Kind AND BlNo = :BlNo")
                                   : QStringLiteral("INSERT INTO TAF216 (BlKindNo, BlNo, PigeOnHoleTime, PigeOnHoleManNo, Memo) "
                                                    "VALUES (:Kind, :BlNo, :Time, :Man, :Memo)"));
        bindKey(write.Parameters(), kind, billNo);
        write.Parameters().ParamByName(QStringLiteral("Time")).SetValue(dialog.Time());
        write.Parameters().ParamByName(QStringLiteral("Man")).SetValue(dialog.EmpNo());
        write.Parameters().ParamByName(QStringLiteral("Memo")).SetValue(dialog.Memo());
        write.Execute();
    } catch (const std::exception&) {
        m_form.MessageBox(m_form.GetMessageParent(), m_form.GetPhrase(1084), m_form.GetPhrase(7008), MB_ICONINFORMATION);
    }
    // Runs after a failed write too, so the form shows what the database holds.
    m_form.Refresh();
}

void TBillFiling::CancelFiling()
{
    TvqDM* dm = m_form.DataModule();
    if (!dm) return;
    // MB_DEFBUTTON2 makes Cancel the default, so a bare Enter does not remove the filing.
    if (m_form.MessageBox(m_form.GetMessageParent(), m_form.GetPhrase(1085), m_form.GetPhrase(7008),
                          MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK)
        return;
    m_form.ReloadCurrentBill();
    const QString billNo = m_form.GetCurrentKey();
    if (billNo.isEmpty()) return;
    TADOCommand remove;
    remove.SetConnection(&dm->DBConn);
    remove.SetCommandText(QStringLiteral("DELETE FROM TAF216 WHERE BlKindNo = :Kind AND BlNo = :BlNo"));
    bindKey(remove.Parameters(), m_form.GetBlKindNo(), billNo);
    // For a bill that is not filed the DELETE matches no row and raises no error. A database error
    // is not caught here and goes to the caller, without the refresh.
    remove.Execute();
    m_form.Refresh();
}

} // namespace orvia

/*
 * Runs the confirmation of one fund bill as a temporary mode of its form. LoadCurrent comes first,
 * since Begin edits whatever bill the master dataset holds; Begin then locks the controls and
 * opens the dialog. Finish checks, saves through the rule and calls End, which undoes what Begin
 * changed. m_active tells Begin, once the dialog returns, whether the mode was already left, and
 * m_done carries the outcome to the form.
 */
#include "modules/cash/routines/FundBillConfirmation.h"

#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TRule.h"
#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>

#include <algorithm>

namespace orvia::modules::cash {

namespace {

// Where a control keeps whether it was enabled before the confirmation.
const char* const WasEnabled = "confirmWasEnabled";

} // namespace

// The form, `done` and `runDialog` are held by reference and must outlive this object. A dialog
// handler assigned after construction is therefore still used.
TFundBillConfirmation::TFundBillConfirmation(TvqBaseCustomizeTableForm& form, QStringList openFields, int refusedPhrase, int titlePhrase,
                                             bool& done, std::function<int(TForm&)>& runDialog, Hooks hooks)
    : m_form(form), m_openFields(std::move(openFields)), m_refusedPhrase(refusedPhrase), m_titlePhrase(titlePhrase), m_done(done),
      m_runDialog(runDialog), m_hooks(std::move(hooks))
{
}

void TFundBillConfirmation::tell(const QString& text) const { m_form.MessageBox(&m_form, text, captionHint(), MB_OK | MB_ICONINFORMATION); }

bool TFundBillConfirmation::LoadCurrent()
{
    // Cleared before the checks, so a start that is turned down does not leave the previous
    // success standing.
    m_done = false;
    if (m_form.GetFormState() != FormStates::Browse || !m_form.datasetResult.Active() || m_form.datasetResult.IsEmpty()) return false;
    // Keeps the list's scroll handler from running while the bill is being loaded; the suspension
    // lasts until the return.
    const auto quiet = m_form.datasetResult.AfterScroll.suspend();
    m_form.ReloadCurrentBill();
    return true;
}

void TFundBillConfirmation::Begin()
{
    // Set before the refresh, so that the hook already sees Active() as true when it decides on
    // the actions.
    m_active = true;
    m_hooks.refreshActions();
    for (QWidget* w : m_form.panSingleTable()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLabel*>(w)) continue;
        const QString name = w->objectName();
        // The earlier state is kept on the control itself, which lets End restore exactly the
        // controls changed here. Labels are skipped and keep their look.
        w->setProperty(WasEnabled, w->isEnabled());
        // Matching is by the end of the name: the open field SquareDt leaves a control named
        // qSquareDt enabled. It would also open any control whose longer field name ends the same
        // way.
        w->setEnabled(std::any_of(m_openFields.begin(), m_openFields.end(), [&](const QString& f) { return name.endsWith(f); }));
    }
    // "确定" finishes the confirmation, "取消" leaves it.
    for (const char* name : {"actPost", "actCancel"}) m_form.Action(QString::fromLatin1(name))->setEnabled(true);
    m_form.ShowInputDialog();
    TvqCodeInputDialog* dialog = m_form.InputDialog();
    // Without a dialog nobody could end the mode, so the controls are restored at once, before the
    // bill goes into edit.
    if (!dialog) return End();
    m_form.datasetMaster.Edit();
    if (m_runDialog) {
        m_runDialog(*dialog);
    } else {
        // ShowInputDialog has already put the window up, and Qt applies a change of modality only
        // when a window is shown anew, hence the hide first.
        dialog->hide();
        dialog->ShowModal();
    }
    // Closed without "确定": nothing changed.
    if (m_active) End();
}

void TFundBillConfirmation::End()
{
    // Throws away what was typed if the bill is still in edit, be it after a cancel or a refused
    // save.
    if (m_form.datasetMaster.State() == dsEdit) m_form.datasetMaster.Cancel();
    for (QWidget* w : m_form.panSingleTable()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (const QVariant was = w->property(WasEnabled); was.isValid()) {
            w->setEnabled(was.toBool());
            // Storing an invalid QVariant removes the property, so a second End finds nothing to
            // restore and cannot bring back outdated states.
            w->setProperty(WasEnabled, QVariant());
        }
    m_active = false;
    for (const char* name : {"actPost", "actCancel"}) m_form.Action(QString::fromLatin1(name))->setEnabled(false);
    if (TvqCodeInputDialog* dialog = m_form.InputDialog(); dialog && dialog->isVisible()) {
        // Only a running modal loop needs a result to end it. A dialog answered through
        // m_runDialog may have none.
        if (dialog->isModalRunning()) dialog->setModalResult(mrOk);
        m_form.CloseInputDialog();
    }
    m_hooks.refreshActions();
}

// A failed check returns with the mode still on and the dialog open, so the cashier can correct
// the entry and confirm again.
void TFundBillConfirmation::Finish(int mode, const QString& noAccount, const QString& noDate)
{
    const TField* account = m_form.datasetMaster.FindField(QStringLiteral("AccountNo"));
    if (!account || account->AsString().trimmed().isEmpty()) return tell(noAccount);
    const TField& day = m_form.datasetMaster.FieldByName(QStringLiteral("SquareDt"));
    if (day.IsNull()) return tell(noDate);
    const QString company = m_form.datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    // Closing is judged per company: the money day must lie after the closed fund period of the
    // bill's own company.
    if (!checks::IsAfterMoneyCheckout(day.AsDateTime(), company, &m_form.DataModule()->DBConn)) return tell(QStringLiteral("该期间已结账"));
    // Save must precede End, which cancels an open edit. End and the reload follow a refused save
    // as well, so m_done alone tells whether the confirmation was stored.
    Save(mode);
    End();
    ReloadCurrent();
}

void TFundBillConfirmation::Save(int mode)
{
    try {
        m_form.GetRule()->SaveBill(mode);
        m_done = true;
    } catch (const std::exception& e) {
        // The program's own exceptions carry their text as a QString; the text of others is read
        // as UTF-8. Either way the exception stops here and m_done stays as it was.
        const auto* own = dynamic_cast<const Exception*>(&e);
        m_form.MessageBox(&m_form, m_form.GetPhrase(m_refusedPhrase) + u'\n' + (own ? own->message() : QString::fromUtf8(e.what())),
                   m_form.GetPhrase(m_titlePhrase) + QStringLiteral("(%1)").arg(m_refusedPhrase), MB_OK | MB_ICONINFORMATION);
    }
}

void TFundBillConfirmation::ReloadCurrent()
{
    TDataSet& list = m_form.datasetResult;
    // The key is taken before the list is queried again, because the requery loses the current
    // row. An inactive or empty list hands the hook an empty Variant.
    const TField* key = list.Active() && !list.IsEmpty() ? list.FindField(m_form.GetKeyFieldName()) : nullptr;
    m_hooks.requeryAndLocate(key ? key->Value() : Variant());
    const auto quiet = list.AfterScroll.suspend();
    m_form.ReloadCurrentBill();
    // The bill as stored now decides what may be done next ("取消收款" after "收款确认").
    m_hooks.refreshActions();
}

} // namespace orvia::modules::cash

/*
 * Connects a bill form to routines that are registered by name and handle bills taken from
 * outside. The constructor adds the two actions and calls Refresh, which has to be called again
 * whenever the form's state or listed bill changes, as it sets their visibility and enabling. Each
 * operation looks its routine up afresh, checks the listed bill where it needs one, runs the
 * routine through the form's rule, shows the errors and brings the form up to date.
 */
#include "framework/forms/queryinput/TOutsideBillActions.h"

#include "framework/controls/lookup/RefreshLookupCombos.h"
#include "framework/data/datamodules/OutsideMapping.h"
#include "framework/data/datamodules/RowRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QMenu>

namespace orvia {

namespace {

// Null when nothing is registered under the name; callers test for that before calling.
template <class Signature>
const std::function<Signature>* routine(const QString& name)
{
    return TVQMethodRegist::GetMethod<Signature>(name);
}

} // namespace

TOutsideBillActions::TOutsideBillActions(TvqBaseInputForm& form, const QString& blKindNo, const QString& listView,
                                         const QString& numberField)
    : m_form(form), m_kind(blKindNo), m_listView(listView), m_numberField(numberField)
{
    m_import = form.NewMenuActionList()->addAction(QStringLiteral("actImportOtherForNew"), QStringLiteral("导入新增"));
    // The handler captures this object, so it must live as long as the action can be triggered.
    m_import->OnExecute = [this](TAction*) { ImportForNew(); };
    if (QMenu* menu = form.NewMenu()) menu->addAction(m_import);
    m_resync = form.ActionList()->addAction(QStringLiteral("ActUpdate"), QStringLiteral("同步"));
    m_resync->OnExecute = [this](TAction*) { Resync(); };
    Refresh();
}

QString TOutsideBillActions::listedBill() const
{
    const TADODataSet& list = m_form.datasetResult;
    // A closed or empty list gives an empty string, which the callers treat as no bill.
    return list.Active() && !list.IsEmpty() ? list.FieldByName(m_numberField).AsString().trimmed() : QString();
}

bool TOutsideBillActions::listedBillMapped() const
{
    const QString bill = listedBill();
    TvqDM* dm = m_form.DataModule();
    // The cheap tests come first, so the mapping is looked up only with a data module and a bill
    // number at hand.
    return dm && !bill.isEmpty() && !IsOutsideNoUnmapped(m_kind, bill, false, &dm->DBConn);
}

void TOutsideBillActions::Refresh()
{
    m_import->setVisible(routine<outside::ImportOutsideBills>(outside::ImportOutsideBillsName) != nullptr);
    const bool resyncs = routine<outside::ResyncOutsideBills>(outside::ResyncOutsideBillsName) != nullptr;
    m_resync->setVisible(resyncs);
    const bool browsing = m_form.GetFormState() == FormStates::Browse || m_form.GetFormState() == FormStates::NoBill;
    // The mapping lookup stands last, so it is skipped while the form is editing or no routine is
    // registered.
    m_resync->setEnabled(resyncs && browsing && listedBillMapped());
}

void TOutsideBillActions::reloadLookups()
{
    RefreshLookupCombos(&m_form);
}

bool TOutsideBillActions::ImportForNew()
{
    const auto* import = routine<outside::ImportOutsideBills>(outside::ImportOutsideBillsName);
    TvqDM* dm = m_form.DataModule();
    if (!import || !dm || !m_form.GetRule()) return false;
    QStringList imported, errors;
    (*import)(*m_form.GetRule(), m_kind, imported, errors);
    reloadLookups();
    // Errors do not end the import: when two of three bills succeed, the third's message is shown
    // and the two are still added to the list.
    if (!errors.isEmpty()) m_form.ShowMessage(errors.join(u','));
    if (imported.isEmpty()) return false;
    AppendRecordsWhereIn(imported, m_listView, m_form.datasetResult, m_numberField);
    // The new records are appended, so moving to the last row makes one of them current before its
    // bill is loaded.
    m_form.datasetResult.Last();
    m_form.ReloadCurrentBill();
    return true;
}

bool TOutsideBillActions::Resync()
{
    const auto* resync = routine<outside::ResyncOutsideBills>(outside::ResyncOutsideBillsName);
    if (!resync || !m_form.GetRule() || !listedBillMapped()) return false;
    QStringList errors;
    (*resync)(*m_form.GetRule(), m_kind, listedBill(), errors);
    if (errors.isEmpty()) {
        // Lookup lists are reloaded only after full success, while the form itself is refreshed
        // below in either case.
        reloadLookups();
        m_form.ShowMessage(QStringLiteral("同步成功！"));
    } else {
        m_form.ShowMessage(errors.join(u','));
    }
    m_form.Refresh();
    return errors.isEmpty();
}

// The return value tells the form whether to go on with its own delete. A bill with no outside
// mapping, or no registered routine, gives true.
bool TOutsideBillActions::BeforeDelete()
{
    const auto* remove = routine<outside::DeleteOutsideBills>(outside::DeleteOutsideBillsName);
    if (!remove || !m_form.GetRule() || !listedBillMapped()) return true;
    // Cancel is the default button, and choosing it returns false, so the form's delete stops too.
    if (m_form.MessageBox(&m_form, m_form.GetPhrase(1002), m_form.GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK)
        return false;
    const QString error = (*remove)(*m_form.GetRule(), m_kind, {listedBill()});
    m_form.Refresh();
    if (!error.isEmpty()) m_form.ShowMessage(error);
    // False even after an error, since otherwise the form would go on to delete the bill itself
    // and bypass the routine that also handles its mapping.
    return false;
}

} // namespace orvia

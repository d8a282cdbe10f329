/*
 * Shows the information values of the current unit in a read-only panel and edits them in a second
 * panel inside a dialog. The host calls LoadUnitValues() first, which remembers the unit and
 * creates the main panel; setContent() then loads the dialog's panel for the same unit, and post()
 * saves that panel and reloads the main one. browseStates() and editStates() switch the actions
 * between showing and editing. m_readOnly is false while an edit runs, which is how setContent()
 * learns afterwards whether post() or cancel() has ended it.
 */
#include "modules/customers/information/TTAF071_MessageForm.h"

#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "modules/customers/information/TExteriorUnitDynamicControl.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvia::modules::customers {

TTAF071_MessageForm::TTAF071_MessageForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TAF071_MessageForm"));
    setWindowTitle(QStringLiteral("外部信息设置"));
    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    AddActionList(m_actions);
    // The lambda captures by reference and is used only inside the constructor; the work itself is
    // moved into OnExecute, so it outlives this scope.
    const auto action = [&](const char* name, const char* caption, std::function<void()> work) {
        TAction* a = m_actions->addAction(QLatin1String(name), QString::fromUtf8(caption));
        a->OnExecute = [work = std::move(work)](TAction*) { work(); };
        return a;
    };
    ActSetContent = action("ActSetContent", "设置", [this] { setContent(); });
    ActPost = action("ActPost", "确定", [this] { post(); });
    ActCancel = action("ActCancel", "取消", [this] { cancel(); });
    ActDelete = action("ActDelete", "删除", [this] { remove(); });
    ActClose = action("ActClose", "退出", [this] { close(); });
    ActInputClose = action("ActInputClose", "退出", [this] {
        if (m_dialog && m_dialog->isVisible()) {
            m_dialog->CloseConfirmed = true;
            m_dialog->close();
        }
    });
    ActPost->setVisible(false);
    ActCancel->setVisible(false);
    // A widget takes only one layout, so one is made only where the base has left the client area
    // without.
    if (!ClientArea()->layout()) new QVBoxLayout(ClientArea());
    // Its own buttons, kept also where a host hides the bar.
    auto* bar = new QWidget(ClientArea());
    bar->setObjectName(QStringLiteral("ToolBar1"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    for (TAction* a : {ActSetContent, ActPost, ActCancel, ActDelete}) {
        auto* b = new QToolButton(bar);
        b->setDefaultAction(a);
        row->addWidget(b);
    }
    row->addStretch(1);
    ClientArea()->layout()->addWidget(bar);
    PanelMain = new QWidget(ClientArea());
    PanelMain->setObjectName(QStringLiteral("PanelMain"));
    new QVBoxLayout(PanelMain);
    ClientArea()->layout()->addWidget(PanelMain);
}

TTAF071_MessageForm::~TTAF071_MessageForm() = default;

// The owner is set before ShowValues(), so that the values read are those of m_unit and not of the
// unit shown before.
void TTAF071_MessageForm::loadPanel(TExteriorUnitDynamicControl& panel, bool keepControls, bool readOnly)
{
    panel.OwnerNo = m_unit;
    panel.ShowValues(keepControls, 2);
    panel.SetReadOnly(readOnly);
}

// The unit is kept even without a data module, but then no panel is created. Later calls reuse the
// panel and pass keepControls as true.
void TTAF071_MessageForm::LoadUnitValues(const QString& unitNo)
{
    m_unit = unitNo.trimmed();
    if (!DataModule()) return;
    if (!m_values) {
        m_values = new TExteriorUnitDynamicControl(DataModule()->DBConn, TDynamicFieldTables::Units(), PanelMain);
        m_values->setObjectName(QStringLiteral("ExteriorUnitDynamicControl"));
        PanelMain->layout()->addWidget(m_values);
    }
    loadPanel(*m_values, true, m_readOnly);
    browseStates();
}

// Setting values needs at least one field defined in TDH001; deleting also needs a row of this
// unit in TDH002. An empty unit skips the second query and leaves deleting disabled.
void TTAF071_MessageForm::browseStates()
{
    TADOConnection& c = DataModule()->DBConn;
    const bool fields = ExistsRecordOn(c, QStringLiteral("TDH001"), QStringLiteral("1=1"));
    const bool stored = !m_unit.isEmpty() &&
                        ExistsRecordOn(c, QStringLiteral("TDH002"), QStringLiteral("ExteriorUnitNo = :Unit"), {{QStringLiteral("Unit"), Variant(m_unit)}});
    ActSetContent->setEnabled(fields);
    ActDelete->setEnabled(fields && stored);
    for (TAction* a : {ActPost, ActCancel}) {
        a->setEnabled(false);
        a->setVisible(false);
    }
    ActInputClose->setEnabled(true);
}

void TTAF071_MessageForm::editStates()
{
    ActSetContent->setEnabled(false);
    ActDelete->setEnabled(false);
    for (TAction* a : {ActPost, ActCancel}) {
        a->setEnabled(true);
        a->setVisible(true);
    }
    ActInputClose->setEnabled(false);
}

void TTAF071_MessageForm::setContent()
{
    // Stays false after a failed save too, since the dialog is still open then; post() and
    // cancel() set it back before they close the dialog.
    m_readOnly = false;
    editStates();
    // The dialog and its panel are built on the first edit and reused; the values are loaded anew
    // each time below, so text left from a cancelled edit does not come back.
    if (!m_dialog) {
        m_dialog = new TvqBaseCustDialog(this);
        m_dialog->setObjectName(QStringLiteral("MessageInputDialog"));
        m_dialog->setWindowTitle(windowTitle() + GetPhrase(1087));
        m_dialog->ContinueBox->setChecked(false);
        m_dialog->ContinueBox->hide();
        m_dialog->YesAction = ActPost;
        m_dialog->CancelAction = ActCancel;
        m_dialogValues = new TExteriorUnitDynamicControl(DataModule()->DBConn, TDynamicFieldTables::Units(), m_dialog->pnlMain);
        m_dialogValues->setObjectName(QStringLiteral("DialogValues"));
        (new QVBoxLayout(m_dialog->pnlMain))->addWidget(m_dialogValues);
        m_dialog->pnlMain->show();
    }
    loadPanel(*m_dialogValues, false, false);
    // Tall enough for its buttons, never taller than 700.
    const int height = m_dialogValues->ContentHeight <= 384 ? 485 : std::min(m_dialogValues->ContentHeight + 100, 700);
    // Content of 384 or less gives 485, 500 gives 600, and 650 is cut to 700. The two cases meet
    // without a jump, as 385 + 100 is 485 again.
    m_dialog->SetModalSize(QPoint(m_dialogValues->ContentWidth + 50, height));
    if (runDialog) runDialog(*m_dialog);
    else m_dialog->ShowModal();
    // Closed by its window button: as 取消.
    if (!m_readOnly) {
        m_readOnly = true;
        browseStates();
    }
}

void TTAF071_MessageForm::post()
{
    // Nothing has been edited before the first setContent(), so there is nothing to save.
    if (!m_dialogValues) return;
    try {
        m_dialogValues->SaveValues(m_unit, false, true);
    } catch (const std::exception& e) {
        // Rolled back by the panel; said, and the dialog stays with what was typed.
        showFailure(e);
        return;
    }
    // Set before the close, so that setContent() does not take the end of the dialog for a
    // cancelled edit.
    m_readOnly = true;
    loadPanel(*m_values, true, true);
    browseStates();
    m_dialog->CloseConfirmed = true;
    m_dialog->close();
}

// The platform's own exceptions carry their message as a QString; the text of others is read as
// UTF-8.
void TTAF071_MessageForm::showFailure(const std::exception& e)
{
    const auto* own = dynamic_cast<const Exception*>(&e);
    MessageBox(this, own ? own->message() : QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONERROR);
}

void TTAF071_MessageForm::cancel()
{
    // The second button is the default, so a hasty Enter goes on editing; nothing has changed at
    // this point.
    if (MessageBox(this, GetPhrase(1003), GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK) return;
    m_readOnly = true;
    browseStates();
    if (m_dialog) {
        m_dialog->CloseConfirmed = true;
        m_dialog->close();
    }
}

void TTAF071_MessageForm::remove()
{
    if (MessageBox(this, QStringLiteral("您确定想删除这些信息吗？"), GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK)
        return;
    try {
        // The second argument is true here and false in post(): the same call then removes the
        // unit's values instead of writing them.
        m_values->SaveValues(m_unit, true, true);
    } catch (const std::exception& e) {
        // Rolled back by the panel: the stored values show again.
        showFailure(e);
    }
    // Runs after success and failure alike, so the panel and the delete action follow what is
    // stored.
    loadPanel(*m_values, true, true);
    browseStates();
}

} // namespace orvia::modules::customers

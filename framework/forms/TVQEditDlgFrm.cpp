/*
 * Gives record windows their frame and the fixed order in which heirs' hooks run. The three
 * OpenFor methods go through open, which stores the key and mode and then calls the load hooks.
 * The OK button runs actPost, which checks, saves and closes with mrOk; Cancel closes with
 * mrCancel without calling any hook.
 */
#include "framework/forms/TVQEditDlgFrm.h"

#include "framework/forms/DialogParts.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TVQEditDlgFrm::TVQEditDlgFrm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("VQEditDlgFrm"));
    setWindowTitle(QString());
    resize(693, 400);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pnlEdit = dialogparts::whitePanel(this, QStringLiteral("pnlEdit"));
    layout->addWidget(m_pnlEdit, 1);
    m_panButton = dialogparts::buttonPanel(this, 23);
    layout->addWidget(m_panButton);
    m_actions = new TActionList(this, QStringLiteral("actEditList"));
    m_actPost = m_actions->addAction(QStringLiteral("actPost"), QStringLiteral("确定"));
    m_actPost->OnExecute = [this](TAction*) { actPostExecute(); };
    m_btnOK = dialogparts::addButton(m_panButton, QStringLiteral("btnOK"), QStringLiteral("确定"));
    m_btnOK->setDefault(true);
    connect(m_btnOK, &QPushButton::clicked, this, [this] { m_actPost->Execute(); });
    m_btnCancel = dialogparts::addButton(m_panButton, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TVQEditDlgFrm::FormCreate()
{
    TvqRootForm::FormCreate();
    // Called from here and not from the constructor, where a virtual call would not reach the
    // heir's override.
    InitEditDialog();
}

void TVQEditDlgFrm::open(const QString& key, uint8_t mode)
{
    Initialize();
    // Key and mode are set before the hooks run because LoadEditData has only these members to
    // tell which record is wanted. Edit and View differ here only in the value of EditMode, so
    // heirs have to act on it themselves.
    EditKey = key;
    EditMode = mode;
    LoadEditData();
    if (mode == Append) InitNewEditRecord();
    AfterEditOpen();
}

void TVQEditDlgFrm::OpenForAppend() { open(NewKey, Append); }
void TVQEditDlgFrm::OpenForEdit(const QString& key) { open(key, Edit); }
void TVQEditDlgFrm::OpenForView(const QString& key) { open(key, View); }

QWidget* TVQEditDlgFrm::GetEditFocusPanel() { return m_panButton; }

void TVQEditDlgFrm::FocusFirstEdit()
{
    QWidget* panel = GetEditFocusPanel();
    // isVisible is false until the window itself is on screen, so a call made before showing does
    // nothing.
    if (!panel || !panel->isVisible() || !panel->isEnabled()) return;
    panel->setFocus();
    if (QWidget* next = panel->nextInFocusChain()) next->setFocus(Qt::TabFocusReason);
}

void TVQEditDlgFrm::actPostExecute()
{
    try {
        // A false result ends quietly with the window open; CheckEditData has to tell the user
        // why.
        if (!CheckEditData()) return;
        SaveEditData();
        // Reached only when SaveEditData returns normally, so mrOk tells the caller that no
        // exception came out of the save.
        setModalResult(mrOk);
    } catch (const Exception& e) {
        MessageBox(this, e.message(), captionHint(), MB_ICONINFORMATION, 0);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), captionHint(), MB_ICONINFORMATION, 0);
    }
}

} // namespace orvia

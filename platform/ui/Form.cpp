#include "platform/ui/Form.h"

#include "platform/ui/Action.h"
#include "platform/ui/Components.h"
#include "platform/ui/PopupCombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

namespace orvia {

TForm::TForm(QWidget* parent) : QWidget(parent) {}

TForm::~TForm()
{
    if (m_keyPreview)
        qApp->removeEventFilter(this);
    if (m_loop)
        m_loop->quit();
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    if (style == m_borderStyle) return;
    m_borderStyle = style;
    BorderStyleChanged();
}

bool TForm::IsSizeable() const
{
    return m_borderStyle == TFormBorderStyle::bsSizeable || m_borderStyle == TFormBorderStyle::bsSizeToolWin;
}

void TForm::setCaption(const QString& caption)
{
    setWindowTitle(caption);
    if (m_tabs) {
        const int index = m_tabs->indexOf(this);
        if (index >= 0)
            m_tabs->setTabText(index, caption);
    }
}

void TForm::Initialize()
{
    if (m_created)
        return;
    m_created = true;
    FormCreate();
}

void TForm::ShowAsPage(QTabWidget* tabs)
{
    Initialize();
    m_tabs = tabs;
    if (tabs->indexOf(this) < 0)
        tabs->addTab(this, windowTitle());
    tabs->setCurrentWidget(this);
    show();
}

void TForm::ShowAsWindow()
{
    Initialize();
    if (!isWindow())
        setWindowFlags(Qt::Window);
    show();
    raise();
    activateWindow();
}

int TForm::ShowModal()
{
    Initialize();
    if (!isWindow())
        setWindowFlags(Qt::Window);
    m_modalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    m_loop = &loop;
    QPointer<TForm> self(this);
    show();
    raise();
    activateWindow();
    if (m_modalResult == mrNone && isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (!self)
        return mrCancel;
    m_loop = nullptr;
    setWindowModality(Qt::NonModal);
    if (isVisible())
        hide();
    return m_modalResult == mrNone ? mrCancel : m_modalResult;
}

void TForm::setModalResult(int result)
{
    m_modalResult = result;
    if (result != mrNone && m_loop)
        close();
}

void TForm::Release()
{
    if (!m_destroyed) {
        m_destroyed = true;
        FormDestroy();
    }
    leavePage();
    deleteLater();
}

QObject* TForm::FindComponent(const QString& name) const { return findComponent(this, name); }

void TForm::UpdateActions()
{
    for (auto* list : findChildren<TActionList*>())
        list->UpdateActions();
}

void TForm::setRights(const IRights* rights)
{
    m_rights = rights;
    for (auto* list : findChildren<TActionList*>())
        list->setRights(rights);
}

void TForm::setKeyPreview(bool on)
{
    if (on == m_keyPreview)
        return;
    m_keyPreview = on;
    // Keys reach the focused control first; an application filter sees them
    // before it, as a form that previews keys must.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (m_keyPreview && event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* target = static_cast<QWidget*>(watched);
        if (target == QApplication::focusWidget() && isAncestorOf(target) && previewingFormOf(target) == this)
            handlePreviewKey(target, static_cast<QKeyEvent*>(event)->key());
    }
    return QWidget::eventFilter(watched, event);
}

TForm* TForm::previewingFormOf(QWidget* target)
{
    // A form inside another (a module form on the main window) that previews
    // keys itself takes them; each key moves the focus once.
    for (QWidget* w = target; w; w = w->parentWidget())
        if (auto* form = qobject_cast<TForm*>(w); form && form->m_keyPreview)
            return form;
    return nullptr;
}

bool TForm::handlePreviewKey(QWidget* target, int key)
{
    // Grids and multi-line editors keep their own keys, and so does a combo
    // while its list is open.
    if (qobject_cast<QAbstractItemView*>(target) || qobject_cast<QTextEdit*>(target) ||
        qobject_cast<QPlainTextEdit*>(target))
        return false;
    if (auto* combo = qobject_cast<TPopupCombo*>(target); combo && combo->isDroppedDown())
        return false;
    for (QWidget* w = target->parentWidget(); w && w != this; w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w))
            return false;
    bool forward;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && tagOf(target) == 0)
        forward = true;
    else if (key == Qt::Key_Right)
        forward = true;
    else if (key == Qt::Key_Left)
        forward = false;
    else
        return false;
    // The key itself is not swallowed: the control still sees it.
    QWidget* next = target;
    do {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    } while (next != target &&
             (!isAncestorOf(next) || !next->isVisible() || !next->isEnabled() || !(next->focusPolicy() & Qt::TabFocus)));
    if (next != target)
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TForm::showEvent(QShowEvent* event)
{
    Initialize();
    QWidget::showEvent(event);
    FormShow();
    m_firstShow = false;
}

void TForm::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    if (CloseQueryEnabled) FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        m_modalResult = mrNone;
        return;
    }
    TCloseAction action = TCloseAction::caHide;
    FormClose(action);
    switch (action) {
    case TCloseAction::caNone:
        event->ignore();
        m_modalResult = mrNone;
        return;
    case TCloseAction::caMinimize:
        event->ignore();
        showMinimized();
        return;
    case TCloseAction::caHide:
    case TCloseAction::caFree:
        break;
    }
    event->accept();
    if (m_loop) {
        if (m_modalResult == mrNone)
            m_modalResult = mrCancel;
        m_loop->quit();
        // A modal run hides the form; the caller frees it.
        return;
    }
    if (action == TCloseAction::caFree)
        Release();
    else
        leavePage();
}

void TForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowTitleChange && m_tabs) {
        const int index = m_tabs->indexOf(this);
        if (index >= 0)
            m_tabs->setTabText(index, windowTitle());
    }
    QWidget::changeEvent(event);
}

void TForm::leavePage()
{
    if (!m_tabs)
        return;
    const int index = m_tabs->indexOf(this);
    if (index >= 0)
        m_tabs->removeTab(index);
    m_tabs = nullptr;
}

} // namespace orvia

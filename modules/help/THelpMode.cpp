#include "modules/help/THelpMode.h"

#include "framework/forms/HelpHints.h"
#include "framework/forms/TvqRootForm.h"
#include "modules/help/TVQHelpListForm.h"

#include <QEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace orvia::help {

namespace {

bool isTitlePanel(const QWidget& w) { return QByteArray(w.metaObject()->className()).endsWith("TitlePanel"); }

} // namespace

THelpMode& THelpMode::Of(TvqRootForm& form)
{
    if (auto* mode = form.findChild<THelpMode*>(QString(), Qt::FindDirectChildrenOnly)) return *mode;
    return *new THelpMode(form);
}

THelpMode::THelpMode(TvqRootForm& form) : QObject(&form), m_form(&form) { form.installEventFilter(this); }

bool THelpMode::eventFilter(QObject* watched, QEvent* event)
{
    // The window gone while its list is up (a window may refuse to close: looked at once it
    // has answered): the list goes too, and the controls come back.
    if (watched == m_form && event->type() == QEvent::Close && m_on)
        QTimer::singleShot(0, this, [this] {
            if (!m_on || (m_form && m_form->isVisible())) return;
            if (m_list) m_list->close();
            Leave();
        });
    return QObject::eventFilter(watched, event);
}

bool THelpMode::Disables(const QWidget& control)
{
    if (qobject_cast<const QLabel*>(&control) || qobject_cast<const QTabWidget*>(&control) || qobject_cast<const QTabBar*>(&control) ||
        qobject_cast<const QStackedWidget*>(&control))
        return false;
    // A panel: a plain container of other controls.
    const QByteArray cls = control.metaObject()->className();
    return cls != "QWidget" && cls != "QFrame";
}

void THelpMode::collect(QWidget* from, QWidget* skip)
{
    for (QWidget* child : from->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The title strip stays usable with all it holds, and so do other windows.
        if (child == skip || isTitlePanel(*child) || child->isWindow()) continue;
        m_controls.append({child, !child->testAttribute(Qt::WA_ForceDisabled)});
        collect(child, nullptr);
    }
}

void THelpMode::Enter()
{
    if (!m_form || m_on) return;
    m_controls.clear();
    collect(m_form, nullptr);
    // Around the window: the other controls of each parent, up to the main window.
    QWidget* from = m_form;
    for (QWidget* parent = m_form->parentWidget(); parent; from = parent, parent = parent->parentWidget()) {
        if (parent->objectName() == u"MainForm") break;
        collect(parent, from);
    }
    if (!m_list) {
        m_list = new TVQHelpListForm(m_form);
        m_list->setDataModule(m_form->DataModule());
        m_list->OnClosed = [this] { Leave(); };
    }
    m_list->SetHelpForm(m_form);
    m_list->ShowForm();
    m_on = true;
    for (const auto& [control, inUse] : std::as_const(m_controls))
        if (control && Disables(*control)) control->setEnabled(false);
}

void THelpMode::Leave()
{
    if (!m_on) return;
    m_on = false;
    for (const auto& [control, inUse] : std::as_const(m_controls))
        if (control && Disables(*control) && !control->isEnabled()) control->setEnabled(inUse);
    m_controls.clear();
    if (OnEnd) OnEnd();
}

} // namespace orvia::help

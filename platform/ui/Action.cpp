/*
 * Ties actions to the operator's rights and keeps tool buttons in step with their actions. A click
 * or shortcut arrives through triggered and a direct call through Execute; both end in
 * TActionList::run, which asks isPermitted, then the list's hook, then the action's own handler.
 * The same isPermitted decides visibility when an action is added and when rights are set. The
 * button code below deals with one Qt habit: a button copies its action's look again at every
 * change, so a look of its own has to be put back afterwards.
 */
#include "platform/ui/Action.h"

#include <QActionEvent>

#include "platform/ui/Components.h"
#include "platform/ui/Form.h"
#include "platform/interfaces/Rights.h"

#include <QWidget>

namespace orvia {

// The list is the QObject parent, so it deletes the action and m_list stays valid for the action's
// life.
TAction::TAction(TActionList* list, const QString& name, const QString& caption) : QAction(caption, list), m_list(list)
{
    setObjectName(name);
    connect(this, &QAction::triggered, this, [this] { m_list->run(this); });
}

int TAction::Tag() const { return tagOf(this); }

void TAction::setTag(int tag) { orvia::setTag(this, tag); }

bool TAction::Execute()
{
    // run does not look at these states, so they are checked here; Qt checks the enabled state
    // itself before it emits triggered.
    if (!isEnabled() || !isVisible())
        return false;
    // Calls the list directly, so triggered is not emitted and other slots connected to it do not
    // hear of this execution.
    return m_list->run(this);
}

TActionList::TActionList(QWidget* form, const QString& name) : QObject(form), m_form(form)
{
    setObjectName(name);
    // A list made after the form got its rights follows them too.
    if (auto* owner = qobject_cast<TForm*>(form))
        m_rights = owner->rights();
}

TAction* TActionList::addAction(const QString& name, const QString& caption, int tag, const QKeySequence& shortcut)
{
    auto* action = new TAction(this, name, caption);
    action->setTag(tag);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    // The shortcut context set above works through the widgets an action belongs to; without this
    // the shortcut would have no form to fire in.
    if (m_form)
        m_form->addAction(action);
    m_actions.append(action);
    action->setVisible(isPermitted(action));
    return action;
}

TAction* TActionList::findAction(const QString& name) const
{
    for (auto* a : m_actions)
        if (a->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

void TActionList::UpdateActions()
{
    // Walks the list itself, so an OnUpdate must not add actions to it.
    for (auto* a : m_actions)
        if (a->OnUpdate)
            a->OnUpdate(a);
}

bool TActionList::isPermitted(const TAction* action) const
{
    const int tag = action->Tag();
    // Tested first, so the hidden tag wins even without rights or in a list outside them. Any
    // other tag, say 40, passes while m_rights is null and otherwise depends on hasRight(40).
    if (tag == TagHidden)
        return false;
    if (tag == TagNoRightNeeded || !m_rights || m_rightsFree)
        return true;
    return m_rights->hasRight(tag);
}

void TActionList::setRights(const IRights* rights)
{
    m_rights = rights;
    for (auto* a : m_actions)
        a->setVisible(isPermitted(a));
}

// Changes only the rule. Actions already added keep their visibility until the next setRights, so
// set this before adding them.
void TActionList::setRightsFree(bool free) { m_rightsFree = free; }

bool TActionList::run(TAction* action)
{
    // Fail closed: a hidden menu entry is not the only guard.
    if (!isPermitted(action))
        return false;
    if (OnExecute && OnExecute(action))
        return false;
    if (action->OnExecute)
        action->OnExecute(action);
    // True means that nothing stopped the action, even if it has no OnExecute of its own.
    return true;
}

TToolButton::TToolButton(QWidget* parent) : QToolButton(parent) { setToolButtonStyle(Qt::ToolButtonTextUnderIcon); }

void TToolButton::setAction(QAction* action)
{
    // The former action leaves the button: a button with actions beyond its
    // own offers them as a drop-down of their own.
    if (QAction* former = defaultAction(); former && former != action) removeAction(former);
    setDefaultAction(action);
    // setDefaultAction has just copied the action's icon over the button's picture.
    if (!m_picture.isNull()) setIcon(m_picture);
    if (!action) return;
    setVisible(action->isVisible());
    connect(action, &QAction::visibleChanged, this, [this, action] {
        // The connection to a former action is not cut, so this test keeps that action from
        // showing or hiding the button.
        if (defaultAction() == action)
            setVisible(action->isVisible());
    });
}

void TToolButton::SetPicture(const QIcon& picture)
{
    m_picture = picture;
    setIcon(picture.isNull() && defaultAction() ? defaultAction()->icon() : picture);
}

void TToolButton::actionEvent(QActionEvent* event)
{
    QToolButton::actionEvent(event);
    // The action's changes bring its own picture back.
    if (!m_picture.isNull()) setIcon(m_picture);
}

namespace {

// Puts the button's own look back after the button took its action's.
class ButtonLook : public QObject {
public:
    explicit ButtonLook(QToolButton& button) : QObject(&button), m_button(button)
    {
        setObjectName(QStringLiteral("ButtonLook"));
        button.installEventFilter(this);
    }
    static ButtonLook& Of(QToolButton& button)
    {
        // The class has no Q_OBJECT, so the search knows it by name alone; no other direct child
        // of the button may bear this name.
        auto* look = button.findChild<ButtonLook*>(QStringLiteral("ButtonLook"), Qt::FindDirectChildrenOnly);
        return look ? *look : *new ButtonLook(button);
    }
    void apply()
    {
        // Null means not set. An empty but non-null text is applied and blanks the caption or
        // hint.
        if (!m_picture.isNull()) m_button.setIcon(m_picture);
        if (!m_caption.isNull()) m_button.setText(m_caption);
        if (!m_hint.isNull()) m_button.setToolTip(m_hint);
    }
    QIcon m_picture;
    QString m_caption, m_hint;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_button || event->type() != QEvent::ActionChanged) return false;
        // The button takes its action's look first, then its own again.
        static_cast<QObject&>(m_button).event(event);
        // Calling event() directly goes past the event filters, so this one is not entered again.
        // Returning true then keeps the button from handling the change a second time, which would
        // bring the action's look back.
        apply();
        return true;
    }

private:
    QToolButton& m_button;
};

} // namespace

void SetButtonPicture(QToolButton& button, const QIcon& picture)
{
    // A TToolButton keeps its picture itself, so it gets no second one in a ButtonLook that could
    // compete with it.
    if (auto* own = qobject_cast<TToolButton*>(&button)) return own->SetPicture(picture);
    ButtonLook& look = ButtonLook::Of(button);
    look.m_picture = picture;
    look.apply();
}

void SetButtonCaption(QToolButton& button, const QString& caption, const QString& hint)
{
    // Used for a TToolButton too, as it stores no caption: on a change its actionEvent restores
    // the picture first, then the look restores the texts.
    ButtonLook& look = ButtonLook::Of(button);
    look.m_caption = caption;
    look.m_hint = hint;
    look.apply();
}

} // namespace orvia

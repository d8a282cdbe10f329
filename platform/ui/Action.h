#pragma once
// Actions and action lists. An action's Tag is its permission handle; the
// list applies the operator's rights, runs a list-wide hook before every
// execution (logging, rights), and refreshes enabled/visible states in an
// explicit update pass. Shortcuts work while focus is inside the owning form.

#include "platform/interfaces/Rights.h"

#include <QAction>
#include <QList>
#include <QIcon>
#include <QToolButton>
#include <functional>

class QWidget;

namespace orvia {

class TActionList;

class TAction : public QAction {
    Q_OBJECT
public:
    TAction(TActionList* list, const QString& name, const QString& caption = {});

    // The permission handle (see Rights.h), kept in the "Tag" property.
    int Tag() const;
    void setTag(int tag);
    TActionList* actionList() const { return m_list; }

    // The work of the action.
    std::function<void(TAction*)> OnExecute;
    // Run by the update pass: set enabled, visible, checked here.
    std::function<void(TAction*)> OnUpdate;

    // Runs the action as a click, a shortcut or a menu entry does: only when
    // it is enabled, visible and permitted, through the list's hook. Returns
    // whether the action's work ran.
    bool Execute();

private:
    TActionList* m_list;
};

class TActionList : public QObject {
    Q_OBJECT
public:
    // Actions are added to `form`, so their shortcuts fire while the focus is
    // inside it (and not when another window or page has it).
    TActionList(QWidget* form, const QString& name);

    TAction* addAction(const QString& name, const QString& caption, int tag = TagNoRightNeeded,
                       const QKeySequence& shortcut = {});
    const QList<TAction*>& actions() const { return m_actions; }
    TAction* findAction(const QString& name) const;

    // Before every execution: return true to mark it handled, so the
    // action's own work does not run.
    std::function<bool(TAction*)> OnExecute;

    // The explicit update pass: every action's OnUpdate.
    void UpdateActions();

    // Applies rights: Tag -2 hides, Tag -1 needs nothing, any other tag is
    // visible only when the operator holds it. Without rights only Tag -2
    // hides. Execution checks the same rule again.
    void setRights(const IRights* rights);
    const IRights* rights() const { return m_rights; }
    bool isPermitted(const TAction* action) const;
    // A list outside the rights: its tags name a handle for the work the
    // action belongs to, but no right is asked and no action is hidden by
    // them (only Tag -2 hides).
    void setRightsFree(bool free);
    bool rightsFree() const { return m_rightsFree; }

private:
    friend class TAction;
    bool run(TAction* action);

    QWidget* m_form;
    QList<TAction*> m_actions;
    const IRights* m_rights = nullptr;
    bool m_rightsFree = false;
};

// A tool button that shows its action's caption and state and is hidden
// while the action is (menus follow their actions by themselves).
class TToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit TToolButton(QWidget* parent = nullptr);
    // Binds the button to the action (its visibility follows); null unbinds it.
    void setAction(QAction* action);
    QAction* action() const { return defaultAction(); }
    // A picture of the button's own, kept whatever action it runs (none: the action's).
    void SetPicture(const QIcon& picture);

protected:
    void actionEvent(QActionEvent* event) override;

private:
    QIcon m_picture;
};

// The picture, caption or hint a tool button shows instead of its action's,
// kept over the action's changes: the buttons a QToolBar makes for its
// actions take the action's again at every change. A null text keeps the
// action's.
void SetButtonPicture(QToolButton& button, const QIcon& picture);
void SetButtonCaption(QToolButton& button, const QString& caption, const QString& hint);

} // namespace orvia

#pragma once
// The operation bar of a standard form: the operations ("handles") of the
// form's object as flat buttons with captions, in the order and grouping the
// account set configures (stored procedure "GetButtonLayoutData"): a left and
// a right group, buttons with drop-down menus of sub-handles. Each button or
// item is bound to one of the form's actions by name, so enabling, rights and
// execution stay with the actions; the bar only lays them out.

#include <QFrame>
#include <QList>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

namespace orvia {

class TActionList;
class TDataSet;

class TVQOperateObjectBar : public QFrame {
    Q_OBJECT
public:
    explicit TVQOperateObjectBar(QWidget* parent = nullptr);

    QToolBar* LeftBar() const { return m_left; }
    QToolBar* RightBar() const { return m_right; }

    // One button per top-level row (empty PHandleNo, no column break) in
    // ListSn order, bound to the first action named in its ButtonMark; a
    // drop-down row gets a menu of its sub-rows and is hidden without any.
    void BuildButtons(TDataSet& rows, const QList<TActionList*>& actionLists);
    void ClearButtons();
    QToolButton* FindHandleButton(const QString& handleNo) const;
    QToolButton* FindButton(const QString& caption) const;
    QList<QToolButton*> Buttons() const;
    bool HasButtons() const { return !Buttons().isEmpty(); }
    // Hides the menu items whose actions are all hidden.
    void UpdateOtherMenus();

private:
    QToolButton* addButton(bool right, const QString& handleNo);
    void fillMenu(QMenu* menu, TDataSet& rows, const QString& parentHandle, const QList<TActionList*>& lists);

    QToolBar* m_left;
    QToolBar* m_right;
};

// The first action of the lists whose name is in the comma list (letters
// compared in capitals), each list searched from its last action; hidden
// actions lose their shortcuts first, so a hidden operation has no key.
QAction* FindAction(const QString& names, const QList<TActionList*>& actionLists);

} // namespace orvia

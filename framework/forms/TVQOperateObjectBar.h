#pragma once
// The operation bar of a standard form: the operations ("handles") of the
// form's object as flat buttons with captions, in the order and grouping the
// account set configures (stored procedure "GetButtonLayoutData"): a left and
// a right group, buttons with drop-down menus of sub-handles, nested
// sub-menus, and an "其它" button whose menu collects further operations. Each
// button or menu item is bound to one of the form's actions by name, so
// enabling, rights and execution stay with the actions; the bar only lays
// them out. A menu item is an item of its own (named "MI_" + handle + "_" +
// row ID) that follows its action's caption, state and visibility and runs it.

#include "platform/core/Variant.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QStringList>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

namespace orvia {

class TActionList;
class TDataSet;

// One handle item of the bar's menus: the "其它" items that show a form menu,
// and the items that hold a sub-menu.
struct TExOperateData {
    QString HandleNo;
    QPointer<QAction> Action;
    QPointer<QAction> MenuItem;
    QPointer<QMenu> SourceMenu;
};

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
    // Removes every button and the menus the bar made (menus handed over as
    // the bar's own stay with their owner), and forgets its menu records.
    void ClearButtons();
    // Attaches a form menu to the handle's button: as its drop-down (with
    // `makeDropDown` the button gets an arrow part), kept as the button's own
    // with `takeAsOwn`, or else only its fill handler is run when the
    // button's menu opens. A handle without a button shows the menu's items
    // under its item of the "其它" menu, refreshed at every opening. Without a
    // menu the button becomes a plain button.
    void SetButtonMenu(const QString& handleNo, QMenu* menu, bool makeDropDown, bool takeAsOwn);
    // 1: a click opens the drop-down menu; 2: a click runs the first visible
    // and enabled item of the menu, else the button's own action. A button
    // without a menu always gets 2.
    void SetDropDownMode(const QString& handleNo, int mode);
    int DropDownMode(const QToolButton* button) const;
    // Refreshes the "其它" menus and hides the items that count as hidden.
    void UpdateOtherMenus();
    void AutoSizeRightBar();
    // Folds the settings button ("VQ_2_ActMenuByBase") of one side whose
    // drop-down shows a single entry, not a separator, into a plain button
    // that runs that entry and takes its name.
    void CollapseSingleItemMenus(QToolBar* side);
    // Hides the drop-down button of that caption when its menu shows no item.
    void HideEmptyDropDown(const QString& caption);

    QToolButton* FindHandleButton(const QString& handleNo) const;
    QToolButton* FindButton(const QString& caption) const;
    QToolButton* FindActionButton(const QString& actionName) const;
    // The top-level item with that caption in the buttons' menus (after
    // UpdateOtherMenus), left bar first.
    QAction* FindMenuItem(const QString& caption);
    QList<QToolButton*> Buttons() const;
    bool HasButtons() const { return !Buttons().isEmpty(); }
    // The action a button or menu item runs, nullptr for none.
    QAction* BoundAction(const QObject* item) const;
    const QStringList& KeptMenus() const { return m_keptMenuNames; }
    const QList<TExOperateData>& OtherItems() const { return m_otherItems; }
    const QList<TExOperateData>& SubMenuItems() const { return m_subMenuItems; }
    // An item is hidden when it is invisible, its action is hidden, or it has
    // children and all of them are hidden.
    static bool IsMenuItemHidden(const QAction* item, const TVQOperateObjectBar* bar);

private:
    QToolButton* findOrCreate(const QString& handleNo, bool right, bool* created);
    QToolButton* createHandleButton(const QString& handleNo, const QString& caption, bool right,
                                    const QList<TActionList*>& lists, const QString& type, const QString& mark);
    void bindButton(QToolButton* button, QAction* action);
    void buildDropDownMenu(const QString& handleNo, QToolButton* button, const QList<TActionList*>& lists,
                           TDataSet& rows);
    QAction* buildMenuItem(const QString& id, const QString& handleNo, const QList<TActionList*>& lists,
                           TDataSet& rows, QMenu* menu, const QString& mark, const QString& caption);
    QAction* boundItem(QAction* action, const QString& name, QObject* owner);
    void otherMenuPopup();
    void dropDownButtonClick(QToolButton* button);
    bool isKept(const QMenu* menu) const;

    QToolBar* m_left;
    QToolBar* m_right;
    QStringList m_keptMenuNames;
    QList<QPointer<QMenu>> m_keptMenus;
    QList<QPointer<QMenu>> m_ownMenus;
    QList<TExOperateData> m_otherItems;
    QList<TExOperateData> m_subMenuItems;
};

// The first action of the lists whose name is in the comma list (letters
// compared in capitals), each list searched from its last action; hidden
// actions lose their shortcuts first, so a hidden operation has no key.
QAction* FindAction(const QString& names, const QList<TActionList*>& actionLists);

// The handle of the bar's row for an action ("ButtonMark" as a whole); null
// when the rows are closed or none names it.
Variant HandleOfButtonMark(TDataSet& handleData, const QString& buttonMark);

} // namespace orvia

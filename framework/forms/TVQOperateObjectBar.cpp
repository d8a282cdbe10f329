/*
 * Builds a bar of buttons and drop-down menus from rows of a handle data set and ties them to
 * actions found by name. BuildButtons makes a button for each usable top-level row and lets
 * buildMenuItem recurse through the child rows. Object names are the keys that later calls search
 * by: BN_ plus the handle for buttons, MI_ plus handle and id for menu items. SetButtonMenu
 * attaches menus of the form afterwards, so it needs the buttons built first. Items of the "其它"
 * menu are refilled from those form menus each time it opens, and ClearButtons drops the buttons
 * before a rebuild.
 */
#include "framework/forms/TVQOperateObjectBar.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Property on a button or menu item that holds its action when that action is not the default
// action; read through BoundAction.
const char* const kBoundAction = "boundAction";
// Property holding the drop-down mode of a button: 1 opens the menu on any click, 2 splits the
// button from its arrow. Unset reads as 0.
const char* const kDropDownMode = "Tag";
const QString kOther = QStringLiteral("其它");

struct HandleRow {
    QString id, parent, handle, name, mark, type;
    bool right = false;
    bool columnBreak = false;
    double listSn = 0;
};

// The rows of the handle data set, read through a clone so that the caller's
// cursor, filter and sort stay as they were.
std::vector<HandleRow> rowsOf(TDataSet& ds)
{
    std::vector<HandleRow> out;
    TDataSet view;
    view.Clone(ds);
    // A missing field and a null value both read as empty text, so a data set without one of the
    // optional columns still yields rows.
    auto text = [&](const char* name) {
        const TField* f = view.FindField(QString::fromLatin1(name));
        return f && !f->IsNull() ? f->AsString().trimmed() : QString();
    };
    for (view.First(); !view.Eof(); view.Next()) {
        HandleRow r;
        r.id = text("ID");
        r.parent = text("PHandleNo");
        r.handle = text("HandleNo");
        r.name = text("HandleName");
        r.mark = text("ButtonMark");
        r.type = text("ButtonType");
        r.right = text("IfRightList") == u"1" || text("IfRightList").compare(u"true", Qt::CaseInsensitive) == 0;
        r.columnBreak = text("IfListHandleColumnbreak") == u"1";
        // Text that is not a number gives 0, which sorts together with the rows that have no
        // ListSn.
        r.listSn = text("ListSn").toDouble();
        out.push_back(r);
    }
    return out;
}

// Keeps the order of the rows passed in, and column-break rows are included; callers skip those
// themselves.
std::vector<HandleRow> subRows(const std::vector<HandleRow>& rows, const QString& handle)
{
    std::vector<HandleRow> out;
    for (const HandleRow& r : rows)
        if (r.parent == handle) out.push_back(r);
    return out;
}

// Column breaks do not count, so a handle with nothing but breaks under it has no sub-handles.
bool hasSubHandles(const std::vector<HandleRow>& rows, const QString& handle)
{
    const auto subs = subRows(rows, handle);
    return std::any_of(subs.begin(), subs.end(), [](const HandleRow& r) { return !r.columnBreak; });
}

bool isReportAction(const QAction* a)
{
    return a && (a->objectName().compare(u"ActOpenReportCarcase", Qt::CaseInsensitive) == 0 ||
                 a->objectName().compare(u"VQ_2_actReportData", Qt::CaseInsensitive) == 0);
}

// A button of the bar. A checked ("down") button is drawn by the bar itself
// while the mouse is not held on it: its caption in blue with a blue line
// under it.
class TOperateButton : public TToolButton {
public:
    using TToolButton::TToolButton;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The usual painting is kept for unchecked buttons and while the left button is held, so
        // the pressed look still appears.
        if (!(isChecked() && !(QApplication::mouseButtons() & Qt::LeftButton))) {
            TToolButton::paintEvent(event);
            return;
        }
        QPainter p(this);
        // The base class paints nothing in this branch, so the background has to be filled first
        // or the old picture would show through.
        p.fillRect(rect(), parentWidget() ? parentWidget()->palette().color(QPalette::Window) : palette().color(QPalette::Window));
        const QColor blue(0, 0, 255);
        p.setPen(blue);
        p.drawText(QRect(7, 5, width() - 7, height() - 5), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text());
        // The line stays 3 pixels clear of the edges: a button 60 wide and 26 high gets it from x
        // 3 to x 56 at y 23.
        p.drawLine(3, height() - 3, width() - 4, height() - 3);
    }
};

// Shows or hides a button through the tool bar that lays it out (a tool bar
// shows again, when it is shown, what was hidden on the widget alone).
void setShown(QToolButton* b, bool on)
{
    // barPlace is the action that QToolBar::addWidget returned in findOrCreate. A button without
    // it falls back to its own visibility.
    if (auto* place = qobject_cast<QAction*>(b->property("barPlace").value<QObject*>()))
        place->setVisible(on);
    else
        b->setVisible(on);
}

// A drop-down item that ended up with no item under it.
bool hasChildren(const QAction* item) { return item->menu() && !item->menu()->actions().isEmpty(); }

// The menu items are at least 100 pixels wide.
QMenu* newMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setMinimumWidth(100);
    return menu;
}

} // namespace

// Finds an action by any name in a comma list, ignoring case. The earliest list with a match wins,
// and within a list the last match wins, whatever the order of the names: for "actA,actB" and a
// list holding actA then actB the result is actB. Names are not trimmed, so a space after a comma
// prevents a match.
QAction* FindAction(const QString& names, const QList<TActionList*>& actionLists)
{
    // A side effect of every search: hidden actions in all the lists lose their shortcut, and it
    // is not given back when they are shown again.
    for (TActionList* list : actionLists)
        for (TAction* a : list->actions())
            if (!a->isVisible() && !a->shortcut().isEmpty()) a->setShortcut({});
    const QStringList wanted = names.toUpper().split(u',', Qt::SkipEmptyParts);
    for (TActionList* list : actionLists)
        for (auto it = list->actions().rbegin(); it != list->actions().rend(); ++it)
            if (wanted.contains((*it)->objectName().toUpper())) return *it;
    return nullptr;
}

TVQOperateObjectBar::TVQOperateObjectBar(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("VQ_1_NewOperateBar"));
    setFixedHeight(30);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(247, 247, 255));
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(4); // the top spacer
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row, 1);
    auto makeBar = [this](const char* name) {
        auto* bar = new QToolBar(this);
        bar->setObjectName(QLatin1String(name));
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->setMovable(false);
        bar->setFloatable(false);
        return bar;
    };
    m_left = makeBar("LeftBar");
    m_right = makeBar("RightBar");
    row->addWidget(m_left, 1);
    row->addWidget(m_right, 0);
    // The right bar takes no room until BuildButtons puts a button there and calls
    // AutoSizeRightBar.
    m_right->setFixedWidth(0);
}

void TVQOperateObjectBar::AutoSizeRightBar()
{
    // setFixedWidth set both the minimum and the maximum, so both have to be released.
    m_right->setMinimumWidth(0);
    m_right->setMaximumWidth(QWIDGETSIZE_MAX);
}

QAction* TVQOperateObjectBar::BoundAction(const QObject* item) const
{
    if (!item) return nullptr;
    if (auto* b = qobject_cast<const QToolButton*>(item)) {
        // The default action comes first. The property serves menu items, and buttons whose action
        // SetDropDownMode moved out of the default place.
        if (b->defaultAction()) return b->defaultAction();
    }
    return qobject_cast<QAction*>(item->property(kBoundAction).value<QObject*>());
}

// Kept menus are those the form handed over through SetButtonMenu; the bar must not delete them.
bool TVQOperateObjectBar::isKept(const QMenu* menu) const
{
    for (const QPointer<QMenu>& m : m_keptMenus)
        if (m == menu) return true;
    return false;
}

// An existing button is returned from whichever bar it stands on; the side matters only for a new
// one. Two rows with the same handle therefore share one button.
QToolButton* TVQOperateObjectBar::findOrCreate(const QString& handleNo, bool right, bool* created)
{
    *created = false;
    if (QToolButton* b = FindHandleButton(handleNo)) return b;
    QToolBar* bar = right ? m_right : m_left;
    auto* b = new TOperateButton(bar);
    b->setObjectName(QStringLiteral("BN_") + handleNo);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setProperty("barPlace", QVariant::fromValue(static_cast<QObject*>(bar->addWidget(b))));
    *created = true;
    return b;
}

void TVQOperateObjectBar::bindButton(QToolButton* button, QAction* action)
{
    if (!action) return;
    if (isReportAction(action)) {
        // The report-layout operations never show as buttons of the bar.
        button->setDefaultAction(action);
        setShown(button, false);
        return;
    }
    // The cast is unchecked: the button has to be one made by findOrCreate.
    static_cast<TToolButton*>(button)->setAction(action);
    setShown(button, action->isVisible());
    connect(action, &QAction::visibleChanged, button, [button, action] {
        // The connection outlives a change of action, so the test stops an action that the button
        // no longer carries from showing or hiding it.
        if (button->defaultAction() == action) setShown(button, action->isVisible());
    });
}

// Makes or finds the button of one row. Without a mark it is a plain captioned button. With a mark
// and a type other than "2" the action must exist, or the result is null. For type "2" the button
// is made even when no action is found, because its menu can still be used.
QToolButton* TVQOperateObjectBar::createHandleButton(const QString& handleNo, const QString& caption, bool right,
                                                     const QList<TActionList*>& lists, const QString& type,
                                                     const QString& mark)
{
    bool created = false;
    if (mark.isEmpty()) {
        QToolButton* b = findOrCreate(handleNo, right, &created);
        if (created) b->setText(caption);
        return b;
    }
    if (type != u"2") {
        QAction* action = FindAction(mark, lists);
        // The action is looked up before findOrCreate so that an unknown mark leaves no empty
        // button on the bar.
        if (!action) return nullptr;
        QToolButton* b = findOrCreate(handleNo, right, &created);
        // The caption goes onto the action itself, so every other place that shows this action
        // changes its text too.
        action->setText(caption);
        bindButton(b, action);
        return b;
    }
    QToolButton* b = findOrCreate(handleNo, right, &created);
    // This button stays unbound even when the row has a mark; its caption is what otherMenuPopup's
    // callers and SetButtonMenu recognise it by.
    if (caption == kOther) {
        b->setText(caption);
        return b;
    }
    QAction* action = FindAction(mark, lists);
    if (action) {
        action->setText(caption);
        bindButton(b, action);
    } else {
        b->setText(caption);
    }
    return b;
}

QAction* TVQOperateObjectBar::boundItem(QAction* action, const QString& name, QObject* owner)
{
    // The item follows its action and runs it.
    auto* item = new QAction(owner);
    item->setObjectName(name);
    item->setProperty(kBoundAction, QVariant::fromValue(static_cast<QObject*>(action)));
    // Copies the whole state each time, so a text or visibility set on the item by hand lasts only
    // until the action's next change.
    auto sync = [item, action] {
        item->setText(action->text());
        item->setEnabled(action->isEnabled());
        item->setVisible(action->isVisible());
        item->setCheckable(action->isCheckable());
        item->setChecked(action->isChecked());
        item->setIcon(action->icon());
    };
    sync();
    // The item is the context of these connections, so they end when it is destroyed.
    connect(action, &QAction::changed, item, sync);
    connect(action, &QAction::visibleChanged, item, sync);
    connect(item, &QAction::triggered, action, [action] { action->trigger(); });
    return item;
}

// Returns the item for one row, or null when a leaf's mark names no action. A handle with child
// rows gets a submenu filled by recursion, which ends at handles without children and so relies on
// the parent links forming a tree. The caller adds the returned item to its menu.
QAction* TVQOperateObjectBar::buildMenuItem(const QString& id, const QString& handleNo,
                                            const QList<TActionList*>& lists, TDataSet& rows, QMenu* menu,
                                            const QString& mark, const QString& caption)
{
    const std::vector<HandleRow> all = rowsOf(rows);
    const std::vector<HandleRow> subs = subRows(all, handleNo);
    // Handle 12 with id 7 gives MI_12_7. An item already in the menu under that name is reused, so
    // building twice does not double the entries.
    const QString name = QStringLiteral("MI_%1_%2").arg(handleNo, id);
    auto findItem = [&]() -> QAction* {
        for (QAction* a : menu->actions())
            if (a->objectName() == name) return a;
        return nullptr;
    };
    if (subs.empty()) {
        // A leaf with a mark follows its action through boundItem; one without a mark is only a
        // caption that others may connect to.
        if (!mark.isEmpty()) {
            QAction* action = FindAction(mark, lists);
            if (!action) return nullptr;
            action->setText(caption);
            if (QAction* item = findItem()) return item;
            return boundItem(action, name, this);
        }
        if (QAction* item = findItem()) return item;
        auto* item = new QAction(caption, this);
        item->setObjectName(name);
        return item;
    }
    QAction* item = findItem();
    if (!item) {
        item = new QAction(caption, menu);
        item->setObjectName(name);
    }
    QMenu* sub = item->menu();
    if (!sub) {
        sub = newMenu(this);
        m_ownMenus << sub;
        item->setMenu(sub);
    }
    // Lets otherMenuPopup hide this item when the action of its own mark is hidden; a submenu item
    // does not follow that action by itself.
    m_subMenuItems.append({handleNo, mark.isEmpty() ? nullptr : FindAction(mark, lists), item, nullptr});
    for (const HandleRow& r : subs) {
        if (r.columnBreak) continue;
        QAction* child = buildMenuItem(r.id, r.handle, lists, rows, sub, r.mark, r.name);
        if (!child) continue;
        if (!sub->actions().contains(child)) sub->addAction(child);
        // A type "2" row exists for its submenu, so it is hidden when nothing came to stand under
        // it.
        if (r.type == u"2" && !hasChildren(child)) child->setVisible(false);
    }
    return item;
}

void TVQOperateObjectBar::buildDropDownMenu(const QString& handleNo, QToolButton* button,
                                            const QList<TActionList*>& lists, TDataSet& rows)
{
    const std::vector<HandleRow> all = rowsOf(rows);
    const std::vector<HandleRow> subs = subRows(all, handleNo);
    if (subs.empty()) return;
    QMenu* menu = button->menu();
    if (!menu) {
        menu = newMenu(this);
        menu->setObjectName(QStringLiteral("PM_") + handleNo);
        m_ownMenus << menu;
        // Only the "其它" menu is refilled on opening, because entries under it can stand in for
        // buttons whose menus belong to the form.
        if (button->text() == kOther) connect(menu, &QMenu::aboutToShow, this, [this] { otherMenuPopup(); });
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    for (const HandleRow& r : subs) {
        if (r.columnBreak) continue;
        QAction* item = buildMenuItem(r.id, r.handle, lists, rows, menu, r.mark, r.name);
        if (!item) continue;
        if (!menu->actions().contains(item)) menu->addAction(item);
        if (r.type == u"2" && !hasChildren(item)) item->setVisible(false);
    }
}

void TVQOperateObjectBar::BuildButtons(TDataSet& ds, const QList<TActionList*>& lists)
{
    std::vector<HandleRow> rows = rowsOf(ds);
    // The stable sort keeps rows with equal ListSn in the order of the data set.
    std::stable_sort(rows.begin(), rows.end(), [](const HandleRow& a, const HandleRow& b) { return a.listSn < b.listSn; });
    for (const HandleRow& r : rows) {
        // Only rows without a parent become buttons; the others are reached through the menus of
        // their parents.
        if (!r.parent.isEmpty() || r.columnBreak) continue;
        QToolButton* b = createHandleButton(r.handle, r.name, r.right, lists, r.type, r.mark);
        if (!b) continue;
        if (r.type == u"2") {
            buildDropDownMenu(r.handle, b, lists, ds);
            if (b->menu()) SetDropDownMode(r.handle, 1);
            // Hides a drop-down button whose handle has no child rows, or only column breaks.
            if (!hasSubHandles(rows, r.handle)) setShown(b, false);
        }
        if (r.right) AutoSizeRightBar();
    }
}

int TVQOperateObjectBar::DropDownMode(const QToolButton* button) const
{
    return button ? button->property(kDropDownMode).toInt() : 0;
}

// Modes 1 and 2 are accepted for a button with a menu, and other values change nothing. A button
// without a menu is marked 2 whatever was asked, and then neither branch below applies to it.
void TVQOperateObjectBar::SetDropDownMode(const QString& handleNo, int mode)
{
    QToolButton* b = FindHandleButton(handleNo);
    if (!b) return;
    if (b->menu() && (mode == 1 || mode == 2))
        b->setProperty(kDropDownMode, mode);
    else if (!b->menu())
        b->setProperty(kDropDownMode, 2);
    else
        return;
    const int now = DropDownMode(b);
    // Removes the click handler of an earlier call; without this, setting mode 2 twice would run
    // the item twice per click.
    b->disconnect(this);
    if (now == 1 && b->menu()) {
        b->setPopupMode(QToolButton::InstantPopup);
    } else if (now == 2 && b->menu()) {
        // The arrow part opens the menu; the button itself runs the first
        // usable item, so its own action is run only as the fallback.
        b->setPopupMode(QToolButton::MenuButtonPopup);
        // As the default action it would run on every click in addition to the menu item. It moves
        // to the boundAction property, where dropDownButtonClick finds it as the fallback.
        if (QAction* own = b->defaultAction()) {
            b->setProperty(kBoundAction, QVariant::fromValue(static_cast<QObject*>(own)));
            const QString caption = own->text();
            b->removeAction(own);
            b->setDefaultAction(nullptr);
            b->setText(caption);
            // Without a default action the button no longer follows its text, enabled state and
            // visibility, so these connections do it. A second call finds no default action and
            // adds no further ones.
            connect(own, &QAction::changed, b, [b, own] {
                b->setText(own->text());
                b->setEnabled(own->isEnabled());
            });
            connect(own, &QAction::visibleChanged, b, [b, own] { setShown(b, own->isVisible()); });
        }
        connect(b, &QToolButton::clicked, this, [this, b] { dropDownButtonClick(b); });
    }
}

void TVQOperateObjectBar::dropDownButtonClick(QToolButton* button)
{
    if (DropDownMode(button) == 1) {
        if (button->menu()) button->showMenu();
        return;
    }
    if (DropDownMode(button) != 2) return;
    // Takes the first top-level item whose action is visible and enabled: with a hidden A, a
    // disabled B and a usable C, C runs. Items without a bound action are passed over.
    if (QMenu* menu = button->menu())
        for (QAction* item : menu->actions())
            if (QAction* a = BoundAction(item); a && a->isVisible() && a->isEnabled()) {
                a->trigger();
                return;
            }
    if (QAction* own = BoundAction(button)) own->trigger();
}

// Attaches a form menu to the handle's button, or removes the button's menu when null is given.
// With takeAsOwn the menu replaces the present one; otherwise an existing menu stays and only
// triggers the form menu's filling. If the handle has no button, its items under "其它" are recorded
// for otherMenuPopup.
void TVQOperateObjectBar::SetButtonMenu(const QString& handleNo, QMenu* menu, bool makeDropDown, bool takeAsOwn)
{
    QToolButton* b = FindHandleButton(handleNo);
    if (b) {
        if (menu) {
            if (makeDropDown) b->setPopupMode(QToolButton::MenuButtonPopup);
            if (takeAsOwn) {
                QMenu* old = b->menu();
                // Only a menu the bar built itself may be freed; one that came from the form is
                // just detached.
                if (old && old != menu && !isKept(old) && m_ownMenus.contains(old)) {
                    m_ownMenus.removeAll(old);
                    old->deleteLater();
                }
                b->setMenu(menu);
                if (!isKept(menu)) {
                    m_keptMenus << menu;
                    if (!m_keptMenuNames.contains(menu->objectName())) m_keptMenuNames << menu->objectName();
                }
            } else if (QMenu* existing = b->menu()) {
                // The button's menu runs the form menu's fill handler when it opens.
                connect(existing, &QMenu::aboutToShow, menu, &QMenu::aboutToShow, Qt::UniqueConnection);
            } else {
                b->setMenu(menu);
            }
        } else {
            b->setMenu(nullptr);
            b->setPopupMode(QToolButton::DelayedPopup);
        }
    } else {
        b = FindButton(kOther);
        if (b && b->menu() && menu) {
            // The underscore ends the handle: for handle 1 the item MI_1_7 matches, while MI_12_7
            // does not.
            const QString exact = QStringLiteral("MI_") + handleNo;
            for (QAction* item : b->menu()->actions())
                if (item->objectName() == exact || item->objectName().startsWith(exact + QLatin1Char('_')))
                    m_otherItems.append({handleNo, BoundAction(item), item, menu});
        }
    }
    // The name test leaves out the "其它" button found above. For the handle's own button mode 1 has
    // the last word, so the whole button opens the menu whichever popup mode was set before.
    if (b && b->menu() && b->objectName() == QStringLiteral("BN_") + handleNo) SetDropDownMode(handleNo, 1);
}

void TVQOperateObjectBar::otherMenuPopup()
{
    for (TExOperateData& record : m_otherItems) {
        if (!record.MenuItem || !record.SourceMenu) continue;
        // The form fills its menu first, then its items show under the record's item.
        emit record.SourceMenu->aboutToShow();
        QAction* item = record.MenuItem;
        // The submenu of the previous opening is dropped before the new one is made, otherwise old
        // submenus would pile up.
        if (QMenu* old = item->menu()) {
            item->setMenu(nullptr);
            old->deleteLater();
        }
        const QList<QAction*> sources = record.SourceMenu->actions();
        if (sources.isEmpty()) continue; // the item runs the record's action again
        QMenu* sub = newMenu(this);
        // The form's own actions are shared, not copied, so a click runs the form's handler
        // directly.
        for (QAction* source : sources) sub->addAction(source);
        item->setMenu(sub);
    }
    for (const TExOperateData& record : m_subMenuItems)
        if (record.Action && !record.Action->isVisible() && record.MenuItem) record.MenuItem->setVisible(false);
}

// Turns a drop-down with a single usable entry into a plain button that runs this entry. It
// applies to visible buttons on the given side whose action is VQ_2_ActMenuByBase.
void TVQOperateObjectBar::CollapseSingleItemMenus(QToolBar* side)
{
    for (QToolButton* b : Buttons()) {
        if (b->parentWidget() != side || !b->menu()) continue;
        auto* place = qobject_cast<QAction*>(b->property("barPlace").value<QObject*>());
        // The place on the tool bar is asked first, since setShown hides buttons through it.
        if (place ? !place->isVisible() : b->isHidden()) continue;
        QAction* own = BoundAction(b);
        if (!own || own->objectName() != u"VQ_2_ActMenuByBase") continue;
        QList<QAction*> entries;
        for (QAction* item : b->menu()->actions())
            if (!IsMenuItemHidden(item, this)) entries << item;
        // A lone separator is no command, so such a button is left as it is.
        if (entries.size() != 1 || entries.first()->isSeparator() || entries.first()->text() == u"-") continue;
        QAction* item = entries.first();
        b->setMenu(nullptr);
        b->setPopupMode(QToolButton::DelayedPopup);
        // The entry's own action when it runs one, else the entry itself
        // with its caption and handler.
        QAction* runs = BoundAction(item);
        bindButton(b, runs ? runs : item);
        if (!item->objectName().isEmpty()) b->setObjectName(item->objectName());
    }
}

// An item counts as hidden by its own flag, by its action's, or when all items of its submenu are
// hidden, checked recursively. An empty submenu does not make it hidden.
bool TVQOperateObjectBar::IsMenuItemHidden(const QAction* item, const TVQOperateObjectBar* bar)
{
    if (!item->isVisible()) return true;
    if (QAction* a = bar->BoundAction(item); a && !a->isVisible()) return true;
    if (QMenu* sub = item->menu()) {
        const QList<QAction*> children = sub->actions();
        if (!children.isEmpty() &&
            std::all_of(children.begin(), children.end(), [bar](const QAction* c) { return IsMenuItemHidden(c, bar); }))
            return true;
    }
    return false;
}

void TVQOperateObjectBar::UpdateOtherMenus()
{
    for (QToolButton* b : Buttons()) {
        QMenu* menu = b->menu();
        if (!menu) continue;
        // The refill comes first because it replaces submenus, and the test below looks into them.
        if (b->text() == kOther) otherMenuPopup();
        for (QAction* item : menu->actions())
            if (IsMenuItemHidden(item, this)) item->setVisible(false);
    }
}

void TVQOperateObjectBar::HideEmptyDropDown(const QString& caption)
{
    QToolButton* b = FindButton(caption);
    if (!b || !b->menu()) return;
    const QList<QAction*> items = b->menu()->actions();
    // all_of is true for an empty list, so a menu without items hides its button as well. The
    // button is never shown again from here.
    if (std::all_of(items.begin(), items.end(), [this](const QAction* item) { return IsMenuItemHidden(item, this); })) setShown(b, false);
}

void TVQOperateObjectBar::ClearButtons()
{
    for (QToolButton* b : Buttons()) {
        // The menu is detached before the button goes; the loop below decides which menus are
        // freed.
        b->setMenu(nullptr);
        delete b;
    }
    for (const QPointer<QMenu>& m : m_ownMenus)
        if (m && !isKept(m)) delete m.data();
    m_ownMenus.clear();
    // The records named items of the menus just freed.
    m_otherItems.clear();
    m_subMenuItems.clear();
}

// Left bar first, then right. The name test leaves out the tool bar's own extension button, which
// is also a QToolButton child. The result is a separate list, so ClearButtons can delete while
// walking it.
QList<QToolButton*> TVQOperateObjectBar::Buttons() const
{
    QList<QToolButton*> out = m_left->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    out << m_right->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    out.removeIf([](QToolButton* b) { return !b->objectName().startsWith(QStringLiteral("BN_")); });
    return out;
}

QToolButton* TVQOperateObjectBar::FindHandleButton(const QString& handleNo) const
{
    for (QToolButton* b : Buttons())
        if (b->objectName() == QStringLiteral("BN_") + handleNo) return b;
    return nullptr;
}

// Compares the full caption, case included, and returns the first match, which prefers the left
// bar.
QToolButton* TVQOperateObjectBar::FindButton(const QString& caption) const
{
    for (QToolButton* b : Buttons())
        if (b->text() == caption) return b;
    return nullptr;
}

QToolButton* TVQOperateObjectBar::FindActionButton(const QString& actionName) const
{
    // Going through BoundAction also finds mode 2 buttons, which have no default action.
    for (QToolButton* b : Buttons())
        if (QAction* a = BoundAction(b); a && a->objectName().compare(actionName, Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}

QAction* TVQOperateObjectBar::FindMenuItem(const QString& caption)
{
    // Brings the menus up to date first, so calling this may refill "其它" and hide items. Only the
    // top level of each menu is searched, and the item found may itself be hidden.
    UpdateOtherMenus();
    for (QToolButton* b : Buttons())
        if (QMenu* m = b->menu())
            for (QAction* item : m->actions())
                if (item->text() == caption) return item;
    return nullptr;
}

Variant HandleOfButtonMark(TDataSet& handleData, const QString& buttonMark)
{
    // A closed data set gives an empty Variant without attempting the lookup.
    return handleData.Active() ? handleData.Lookup(QStringLiteral("ButtonMark"), Variant(buttonMark), QStringLiteral("HandleNo"))
                               : Variant();
}

} // namespace orvia

#pragma once
// The drop-down menus of a form's operation bar open when the pointer comes
// over their button, without a click: at once from the button's own mouse
// move, and, while another menu is open and holds the mouse, from a 100 ms
// poll of the pointer over the bars. A button opens again only after another
// one was hovered. The menus are drawn the program's way: white, a grey line
// for a separator, the selected entry framed and filled in light blue, and
// grey text for a disabled entry or one whose action's "HelpContext" is -1.

#include "platform/ui/DrawnMenu.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <functional>

class QAbstractButton;
class QMenu;
class QPoint;
class QToolBar;

namespace orvia {

class TBarMenuHover : public QObject {
    Q_OBJECT
public:
    // `bars` answers the bars to watch at each step (the left bar first).
    TBarMenuHover(QWidget* form, std::function<QList<QToolBar*>()> bars);

    // Hooks the buttons of the bars: their mouse moves open their menus, and
    // their menus take the program's drawing.
    void WatchButtons();
    // One step of the poll with the pointer at `globalPos`.
    void Poll(const QPoint& globalPos);
    QToolButton* HoverButton() const { return m_hover; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool opensMenu(const QToolButton* b);
    void open(QToolButton* b);

    QWidget* m_form;
    std::function<QList<QToolBar*>()> m_bars;
    QTimer m_timer;
    QPointer<QToolButton> m_hover;
};

// `menu` pops up above `button` as the pointer comes over it: its left edge
// 5 pixels left of the button's, 20 pixels per visible entry above its top.
void PopMenuAboveOnHover(QAbstractButton& button, QMenu& menu);

} // namespace orvia

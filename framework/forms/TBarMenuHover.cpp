#include "framework/forms/TBarMenuHover.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QToolBar>
#include <QToolButton>

namespace orvia {

namespace {

// Draws the entries of a menu; the rest of the menu is the application's style.
class TMenuLook : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        const auto* menu = qobject_cast<const QMenu*>(widget);
        if (element != CE_MenuItem || !item || !menu) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const QRect r = item->rect;
        painter->save();
        painter->fillRect(r, Qt::white);
        if (item->menuItemType == QStyleOptionMenuItem::Separator) {
            const int y = r.top() + r.height() / 2 - 1;
            painter->setPen(QColor(128, 128, 128));
            painter->drawLine(r.left() + 2, y, r.right() - 2, y);
            painter->restore();
            return;
        }
        const bool enabled = item->state & State_Enabled;
        if ((item->state & State_Selected) && enabled) {
            painter->setPen(QApplication::palette().color(QPalette::Window));
            painter->drawRect(r.adjusted(0, 0, -1, -1));
            painter->fillRect(r.adjusted(1, 1, -1, -1), QColor(198, 211, 239));
        }
        const QAction* action = menu->actionAt(r.center());
        const bool helpless = action && action->property("HelpContext").isValid()
                              && action->property("HelpContext").toInt() == -1;
        painter->setPen(enabled && !helpless ? QColor(0, 0, 0) : QColor(128, 128, 128));
        QString text = item->text.section(u'\t', 0, 0);
        text.remove(u'&');
        painter->drawText(r.adjusted(5, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        painter->restore();
    }
};

QStyle* menuLook()
{
    static QPointer<QStyle> look;
    if (!look) {
        look = new TMenuLook;
        look->setParent(qApp);
    }
    return look;
}

} // namespace

void SetMenuOwnerDraw(QMenu* menu)
{
    if (!menu || menu->style() == menuLook()) return;
    menu->setStyle(menuLook());
    for (QAction* a : menu->actions()) SetMenuOwnerDraw(a->menu());
}

TBarMenuHover::TBarMenuHover(QWidget* form, std::function<QList<QToolBar*>()> bars)
    : QObject(form), m_form(form), m_bars(std::move(bars))
{
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, [this] { Poll(QCursor::pos()); });
    m_timer.start();
}

bool TBarMenuHover::opensMenu(const QToolButton* b)
{
    return b && b->isVisible() && b->menu();
}

void TBarMenuHover::WatchButtons()
{
    for (QToolBar* bar : m_bars())
        for (QToolButton* b : bar->findChildren<QToolButton*>()) {
            b->removeEventFilter(this);
            b->installEventFilter(this);
            b->setMouseTracking(true);
            if (b->menu()) SetMenuOwnerDraw(b->menu());
        }
}

void TBarMenuHover::Poll(const QPoint& globalPos)
{
    for (QToolBar* bar : m_bars()) {
        if (!bar || !bar->isVisible() || !bar->isEnabled() || !bar->rect().contains(bar->mapFromGlobal(globalPos)))
            continue;
        // The step is not repeated while it runs (a menu's opening may take long).
        m_timer.stop();
        for (QToolButton* b : bar->findChildren<QToolButton*>()) {
            if (!b->isVisible() || b == m_hover || !b->rect().contains(b->mapFromGlobal(globalPos))) continue;
            m_hover = b;
            // A menu still open closes before the next one opens.
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            if (b->menu()) open(b);
            break;
        }
        m_timer.start();
    }
}

bool TBarMenuHover::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove)
        if (auto* b = qobject_cast<QToolButton*>(watched); opensMenu(b) && b != m_hover) {
            m_hover = b;
            open(b);
        }
    return QObject::eventFilter(watched, event);
}

void TBarMenuHover::open(QToolButton* b)
{
    SetMenuOwnerDraw(b->menu());
    b->setToolTip(QString());
    b->menu()->popup(b->mapToGlobal(QPoint(0, b->height())));
}

} // namespace orvia

#include "platform/ui/DrawnMenu.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <vector>

namespace orvia {

MenuDrawing MenuDrawing::OperateBar()
{
    MenuDrawing d;
    // Qt knows no desktop colour; the window colour stands in for it.
    d.frame = QApplication::palette().color(QPalette::Window);
    d.separatorInset = 2;
    d.separatorRaise = 1;
    d.highlightedBlack = false;
    return d;
}

MenuDrawing MenuDrawing::Popup()
{
    return {};
}

MenuDrawing MenuDrawing::Period()
{
    MenuDrawing d = OperateBar();
    d.separatorInset = 0;
    d.separatorRaise = 0;
    d.captionLeft = 10;
    d.highlightedBlack = true;
    return d;
}

namespace {

// Draws a menu's ground and items; everything else is the application's style.
class TMenuLook : public QProxyStyle {
public:
    explicit TMenuLook(const MenuDrawing& drawing) : m_drawing(drawing) {}

    const MenuDrawing& Drawing() const { return m_drawing; }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_PanelMenu && qobject_cast<const QMenu*>(widget)) {
            painter->fillRect(option->rect, Qt::white);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        const auto* menu = qobject_cast<const QMenu*>(widget);
        if (element == CE_MenuEmptyArea && menu) {
            painter->fillRect(option->rect, Qt::white);
            return;
        }
        if (element != CE_MenuItem || !item || !menu) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const QRect r = item->rect;
        painter->save();
        painter->fillRect(r, Qt::white);
        if (item->menuItemType == QStyleOptionMenuItem::Separator) {
            const int y = r.top() + r.height() / 2 - m_drawing.separatorRaise;
            painter->setPen(MenuDrawing::GreyColour());
            painter->drawLine(r.left() + m_drawing.separatorInset, y, r.right() - m_drawing.separatorInset, y);
            painter->restore();
            return;
        }
        const bool enabled = item->state & State_Enabled;
        const bool highlighted = (item->state & State_Selected) && enabled;
        if (highlighted) {
            const QColor fill = MenuDrawing::HighlightColour();
            painter->fillRect(r, fill);
            painter->setPen(m_drawing.frame.isValid() ? m_drawing.frame : fill);
            painter->drawRect(r.adjusted(0, 0, -1, -1));
        }
        const QAction* action = menu->actionAt(r.center());
        const QVariant help = action ? action->property(MenuDrawing::HelpContextProperty) : QVariant();
        const bool helpless = help.isValid() && help.toInt() == -1;
        const bool black = (highlighted && m_drawing.highlightedBlack) || (enabled && !helpless);
        painter->setPen(black ? QColor(Qt::black) : MenuDrawing::GreyColour());
        QString text = item->text.section(u'\t', 0, 0);
        text.remove(u'&');
        painter->setFont(item->font);
        painter->drawText(r.adjusted(m_drawing.captionLeft, m_drawing.captionTop, 0, 0),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        painter->restore();
    }

private:
    MenuDrawing m_drawing;
};

// One style per drawing, living as long as the application.
QStyle* menuLook(const MenuDrawing& drawing)
{
    static std::vector<QPointer<TMenuLook>> looks;
    std::erase_if(looks, [](const QPointer<TMenuLook>& l) { return l.isNull(); });
    for (const auto& look : looks)
        if (look->Drawing() == drawing) return look;
    auto* look = new TMenuLook(drawing);
    look->setParent(qApp);
    looks.emplace_back(look);
    return look;
}

} // namespace

void SetMenuOwnerDraw(QMenu* menu, const MenuDrawing& drawing)
{
    if (!menu) return;
    QStyle* look = menuLook(drawing);
    if (menu->style() == look) return;
    menu->setStyle(look);
    for (QAction* a : menu->actions()) SetMenuOwnerDraw(a->menu(), drawing);
}

TDrawnMenu::TDrawnMenu(QWidget* parent, const MenuDrawing& drawing) : QMenu(parent)
{
    SetMenuOwnerDraw(this, drawing);
}

} // namespace orvia

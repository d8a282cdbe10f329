/*
 * Draws push buttons, splitter handles and coloured frames itself and leaves the rest to the
 * Fusion base. drawControl and drawPrimitive pick out the elements they handle and pass the others
 * on to QProxyStyle. A button arrives as two elements, bevel and label; both steps read its
 * colours through buttonColoursOf and its state through stateOf, so the style keeps nothing
 * between calls. Splitter handles and frames are steered by the dynamic properties splitterStrip
 * and frameColour.
 */
#include "platform/ui/style/TLookStyle.h"

#include "platform/ui/style/StyleColours.h"
#include "platform/ui/style/TButtonStyle.h"

#include <QAbstractButton>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStyleFactory>
#include <QStyleOptionButton>

namespace orvia {

namespace {

TButtonState stateOf(const QStyleOption* option)
{
    // Tested before hover, since a pressed button is normally under the mouse too. A checked
    // button counts as Down for as long as it is checked.
    if (option->state & (QStyle::State_Sunken | QStyle::State_On)) return TButtonState::Down;
    // A disabled button under the mouse stays Normal.
    if ((option->state & QStyle::State_MouseOver) && (option->state & QStyle::State_Enabled))
        return TButtonState::Hot;
    return TButtonState::Normal;
}

bool isStyledButton(const QWidget* widget)
{
    // A null widget fails the cast and so counts as not styled; flat buttons are left to the base
    // look.
    auto* button = qobject_cast<const QPushButton*>(widget);
    return button && !button->isFlat();
}

} // namespace

// The proxy takes ownership of the base style created here.
TLookStyle::TLookStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(QStringLiteral("OrviaLook"));
}

void TLookStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // The hot face needs a repaint when the mouse enters or leaves, which this attribute brings.
    if (qobject_cast<QPushButton*>(widget)) widget->setAttribute(Qt::WA_Hover);
}

void TLookStyle::drawButtonFace(const QStyleOption* option, QPainter* p, const QWidget* widget) const
{
    // Works for a null widget too, which gets the default colours.
    const TButtonColours colours = buttonColoursOf(widget);
    const TButtonState state = stateOf(option);
    const QColor face = state == TButtonState::Down ? colours.down
                        : state == TButtonState::Hot ? colours.hot
                                                     : colours.normal;
    const QRect r = option->rect;
    // The face is a thin vertical gradient stretched over the button: light at
    // the top, the state's colour at the bottom (pressed and hot faces darker).
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, lightenColour(face, state == TButtonState::Normal ? 150 : 90));
    g.setColorAt(0.5, lightenColour(face, 40));
    g.setColorAt(1, face);
    // The painter is the caller's, so its pen and brush are put back afterwards.
    p->save();
    p->fillRect(r, g);
    p->setPen(colours.border);
    p->setBrush(Qt::NoBrush);
    // A one-pixel outline covers one column and row more than its rectangle: for a 100 x 30 button
    // it is drawn as 99 x 29, which puts the right line on column 99 and the bottom line on row
    // 29.
    p->drawRect(r.adjusted(0, 0, -1, -1));
    p->restore();
}

void TLookStyle::drawButtonCaption(const QStyleOption* option, QPainter* p, const QWidget* widget) const
{
    // Used below without a null check: drawControl makes the same cast first and calls this only
    // when it succeeds.
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const TButtonColours colours = buttonColoursOf(widget);
    p->save();
    QFont f = widget ? widget->font() : p->font();
    // The bold caption is the only sign of focus, as drawPrimitive drops the focus frame of these
    // buttons.
    if (option->state & State_HasFocus) f.setBold(true);
    p->setFont(f);
    // With TextShowMnemonic "&Save" is drawn as "Save" with the S underlined.
    const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    QRect r = option->rect;
    if (!(option->state & State_Enabled)) {
        // Embossed: a light copy one pixel down and right, the dark copy on top.
        p->setPen(option->palette.color(QPalette::Light));
        p->drawText(r.translated(1, 1), flags, button->text);
        p->setPen(disabledCaptionColour(colours.normal));
        p->drawText(r, flags, button->text);
    } else {
        // The caption moves one pixel with the press, so the face seems to sink.
        if (stateOf(option) == TButtonState::Down) r.translate(1, 1);
        p->setPen(option->palette.color(QPalette::ButtonText));
        p->drawText(r, flags, button->text);
    }
    p->restore();
}

void TLookStyle::drawSplitterHandle(const QStyleOption* option, QPainter* p, const QWidget* widget) const
{
    // A handle is a child of its splitter, which carries the property. Without a splitter only the
    // plain strip is drawn.
    const QSplitter* splitter = widget ? qobject_cast<const QSplitter*>(widget->parentWidget()) : nullptr;
    const QRect r = option->rect;
    // Set when the panes stand side by side. The handle is then upright: the gradient runs from
    // left to right and the grip runs downwards. The + 1 lets the gradient span the full width, 0
    // to 5 for a handle of 5 pixels.
    const bool horizontal = option->state & State_Horizontal;
    // A strip across the handle, lighter in its middle.
    QLinearGradient g(horizontal ? QPointF(r.left(), 0) : QPointF(0, r.top()),
                      horizontal ? QPointF(r.right() + 1, 0) : QPointF(0, r.bottom() + 1));
    g.setColorAt(0, frameBlue());
    g.setColorAt(0.5, lightenColour(frameBlue(), 120));
    g.setColorAt(1, frameBlue());
    p->fillRect(r, g);
    if (splitter && splitter->property("splitterStrip").toString() == u"arrows") {
        // A small grip in the middle.
        p->setPen(colourFromBgr(0xAB6F51));
        const QPoint c = r.center();
        // Five points, at -6, -3, 0, 3 and 6 from the centre.
        for (int i = -6; i <= 6; i += 3)
            horizontal ? p->drawPoint(c.x(), c.y() + i) : p->drawPoint(c.x() + i, c.y());
    }
}

void TLookStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    if (element == CE_PushButtonBevel && isStyledButton(widget)) {
        drawButtonFace(option, painter, widget);
        return;
    }
    if (element == CE_PushButtonLabel && isStyledButton(widget)) {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        // drawButtonCaption draws text only, so a button with an icon or a menu gets its label
        // from the base look, on the gradient face drawn above.
        if (button && button->icon.isNull() && !(button->features & QStyleOptionButton::HasMenu)) {
            drawButtonCaption(option, painter, widget);
            return;
        }
    }
    if (element == CE_Splitter) {
        drawSplitterHandle(option, painter, widget);
        return;
    }
    // CE_PushButton itself passes through here; the base splits it into bevel and label and calls
    // back through the proxy, which is how the branches above are reached.
    QProxyStyle::drawControl(element, option, painter, widget);
}

void TLookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    // A styled button shows its focus by a bold caption, not by a dotted frame.
    if (element == PE_FrameFocusRect && widget && isStyledButton(widget)) return;
    // An unset property is invalid, so other widgets keep the frame of the base look.
    if (element == PE_Frame && widget && widget->property("frameColour").isValid()) {
        painter->save();
        painter->setPen(widget->property("frameColour").value<QColor>());
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace orvia

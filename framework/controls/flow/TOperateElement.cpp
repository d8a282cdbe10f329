/*
 * Handles a small operation box of fixed size: its defaults, its stored group name, the cutting of
 * its caption to a given width, and the rectangle it is drawn in. That rectangle depends on the
 * inUse, drawStopped, enabled and reduced flags.
 */
#include "framework/controls/flow/TOperateElement.h"

#include "framework/controls/flow/FlowAttributes.h"
#include "framework/controls/flow/FlowGeometry.h"
#include "framework/controls/flow/TXMLEntity.h"
#include "framework/controls/flow/TRectZoomBox.h"
#include "framework/controls/flow/TConvertObject.h"

namespace orvia::flow {

TOperateElement::TOperateElement()
{
    initialize();
    m_zoomBox = std::make_unique<TRectZoomBox>(*this);
    autoSize = false;
    drawStopped = true;
}

void TOperateElement::reset()
{
    TphElement::reset();
    borderStyle = 1;
    margin = 3;
    showGroupName = false;
    borderColor = rgb(216, 216, 216);
    setColor(clWhite);
    setSelectedColor(DefaultSelectedColor);
    fontColor = rgb(0, 63, 101);
}

void TOperateElement::writeFields(TEntity& e)
{
    TphElement::writeFields(e);
    e.setAttribute(node(), QStringLiteral("FGN"), groupName);
}

void TOperateElement::readFields(TEntity& e)
{
    TphElement::readFields(e);
    readStringAttribute(e, node(), QStringLiteral("FGN"), groupName);
    // Set after the base read, so self-sizing stays off and the minimum stays 40 by 26 whatever
    // was read.
    autoSize = false;
    designMinWidth = 40;
    designMinHeight = 26;
}

void TOperateElement::fitCaption(int width, int height)
{
    designMinWidth = 40;
    if (const TConvertObject* c = converter(); !autoSize && c && c->textWidth) {
        // The longest leading part, in whole characters, narrower than the width.
        const QString whole = caption();
        // Drops one character at a time from the end. At 12 units a character and a width of 40,
        // five characters become three (36); if not even one fits, the caption becomes empty.
        qsizetype n = whole.size();
        while (n > 0 && c->textWidth(whole.left(n), 11) >= width) --n;
        if (n < whole.size()) setCaptionDirect(whole.left(n));
    }
    designMinHeight = height;
    // The cut above uses the width as given: a width of 30 makes a box of 40 whose caption fits in
    // 30.
    setSizeDirect(std::max(width, 40), height);
}

FlowRect TOperateElement::getDrawRect() const
{
    // Tested before the reduced form, so a stopped node that is not drawn has no area, even when
    // it is also disabled and reduced.
    if (!inUse && !drawStopped) {
        const QPoint p = absolutePosition();
        return {p.x(), p.y(), p.x(), p.y()};
    }
    if (!enabled && reduced)
        return rectAroundPoint(getAnchor(), 8);
    return TphElement::getDrawRect();
}

QString TOperateElement::spreadCaption(const QString& caption)
{
    // "AB" becomes "A B", while four characters or more come back unchanged.
    if (caption.size() > 3) return caption;
    QStringList characters;
    for (const QChar c : caption) characters.append(QString(c));
    return characters.join(QLatin1Char(' '));
}

} // namespace orvia::flow

/*
 * Sets up a text element and stores its expression flag and link fields beside the base fields.
 */
#include "framework/controls/flow/TTextElement.h"

#include "framework/controls/flow/FlowAttributes.h"
#include "framework/controls/flow/TXMLEntity.h"
#include "framework/controls/flow/TRectZoomBox.h"

namespace orvia::flow {

TTextElement::TTextElement()
{
    // reset is virtual, but within this constructor it reaches this class's version, so the text
    // starts 10 by 10.
    initialize();
    m_zoomBox = std::make_unique<TRectZoomBox>(*this);
    isExpression = false;
}

void TTextElement::reset()
{
    TphElement::reset();
    autoSize = false;
    margin = 3;
    borderColor = rgb(216, 216, 216);
    setColor(clWhite);
    setSelectedColor(DefaultSelectedColor);
    fontColor = rgb(0, 63, 101);
    captionEditable = true;
    designMinWidth = 10;
    designMinHeight = 10;
    captionAlign = 1;
}

void TTextElement::writeFields(TEntity& e)
{
    // The caption is written by the base in its place; the kind keys follow.
    TphElement::writeFields(e);
    e.setAttribute(node(), QStringLiteral("FExp"), boolText(isExpression));
    e.setAttribute(node(), QStringLiteral("FLO"), linkObject);
    e.setAttribute(node(), QStringLiteral("FLF"), linkForm);
}

void TTextElement::readFields(TEntity& e)
{
    // The base calls reset before reading, so the defaults are in place first; the minimum sizes
    // and auto-size flag it then reads are overruled below.
    TphElement::readFields(e);
    designMinWidth = 10;
    designMinHeight = 10;
    autoSize = false;
    readBoolAttribute(e, node(), QStringLiteral("FExp"), isExpression);
    QString caption;
    // The base does not read the caption; for an expression the stored one is left out.
    if (!isExpression && readStringAttribute(e, node(), QStringLiteral("FCap"), caption))
        setCaptionDirect(caption);
    readStringAttribute(e, node(), QStringLiteral("FLO"), linkObject);
    readStringAttribute(e, node(), QStringLiteral("FLF"), linkForm);
    setExpandedDirect(true);
}

} // namespace orvia::flow

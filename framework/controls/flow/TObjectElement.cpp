/*
 * Sets up a box that sizes itself around its content, stores whether its expand button shows, and
 * derives its minimum width from its caption on each realign.
 */
#include "framework/controls/flow/TObjectElement.h"

#include "framework/controls/flow/FlowAttributes.h"
#include "framework/controls/flow/TXMLEntity.h"
#include "framework/controls/flow/TRectZoomBox.h"
#include "framework/controls/flow/TConvertObject.h"

#include <algorithm>

namespace orvia::flow {

TObjectElement::TObjectElement()
{
    initialize();
    m_zoomBox = std::make_unique<TRectZoomBox>(*this);
}

void TObjectElement::reset()
{
    TphElement::reset();
    borderStyle = 2;
    margin = 5;
    headerHeight = 0;
    designMinWidth = 200;
    designMinHeight = 32;
    autoSize = true;
    setColor(clWhite);
    borderColor = rgb(216, 216, 216);
    setSelectedColor(DefaultSelectedColor);
    showExpandButton = true;
}

void TObjectElement::writeFields(TEntity& e)
{
    TphElement::writeFields(e);
    e.setAttribute(node(), QStringLiteral("FBTNV"), boolText(showExpandButton));
}

void TObjectElement::readFields(TEntity& e)
{
    TphElement::readFields(e);
    readBoolAttribute(e, node(), QStringLiteral("FBTNV"), showExpandButton);
    // Set after the base read, so the minimum height is 32 whatever the base made of it.
    designMinHeight = 32;
}

void TObjectElement::realign()
{
    // A text width of 150 gives 162, while 60 gives 72 and is raised to 100. Without a text
    // measure the former minimum stays.
    if (const TConvertObject* c = converter(); c && c->textWidth)
        designMinWidth = std::max(100, c->textWidth(caption(), std::max(1, roundEven(c->scale() * 10))) + 12);
    TphElement::realign();
}

} // namespace orvia::flow

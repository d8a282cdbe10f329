/*
 * Gives a group title its defaults, stores its alignment and visibility next to the base fields,
 * and answers hits only while shown. Resetting, writing and reading each run the base first and
 * then handle the title's own values.
 */
#include "framework/controls/flow/TGroupTitleElement.h"

#include "framework/controls/flow/FlowAttributes.h"
#include "framework/controls/flow/TXMLEntity.h"
#include "framework/controls/flow/TRectZoomBox.h"

namespace orvia::flow {

TGroupTitleElement::TGroupTitleElement()
{
    initialize();
    m_zoomBox = std::make_unique<TRectZoomBox>(*this);
}

void TGroupTitleElement::reset()
{
    // The base goes first so that the values below win over its defaults.
    TphElement::reset();
    titleAlign = 1;
    margin = 0;
    titleVisible = false;
    borderColor = clWhite;
    setColor(clWhite);
    setSelectedColor(DefaultSelectedColor);
}

void TGroupTitleElement::writeFields(TEntity& e)
{
    TphElement::writeFields(e);
    e.setAttribute(node(), QStringLiteral("FGTA"), QString::number(titleAlign));
    e.setAttribute(node(), QStringLiteral("FGTV"), boolText(titleVisible));
}

void TGroupTitleElement::readFields(TEntity& e)
{
    TphElement::readFields(e);
    // These two keep their defaults on a text that is not a value of their type.
    parseInt(e.getAttribute(node(), QStringLiteral("FGTA")).toString(), titleAlign);
    parseBool(e.getAttribute(node(), QStringLiteral("FGTV")).toString(), titleVisible);
}

void TGroupTitleElement::hitTest(QPoint p, int pass, int& code, TphElement*& element)
{
    // Otherwise code and element stay as the caller passed them, as after a reset, which turns
    // titleVisible off.
    if (titleVisible && visible)
        TphElement::hitTest(p, pass, code, element);
}

} // namespace orvia::flow

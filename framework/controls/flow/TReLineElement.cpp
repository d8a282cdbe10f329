#include "framework/controls/flow/TReLineElement.h"

#include "framework/controls/flow/FlowAttributes.h"
#include "framework/controls/flow/TXMLEntity.h"
#include "framework/controls/flow/TphTempalateElement.h"
#include "platform/core/Exceptions.h"

namespace orvia::flow {

namespace {
constexpr TColor LineColor = 10066329; // RGB(153, 153, 153)
}

TReLineElement::TReLineElement()
{
    initialize();
}

TReLineElement::~TReLineElement()
{
    // Leave the line index while still a line; the base then finds no converter.
    leaveName();
    m_converter.reset();
    if (m_target)
        m_target->removeLink(this);
}

void TReLineElement::reset()
{
    TphElement::reset();
    setColor(LineColor);
    borderColor = LineColor;
    setSelectedColor(DefaultSelectedColor);
    lineWidth = 1;
}

void TReLineElement::setTarget(TphElement* target)
{
    if (m_target)
        m_target->removeLink(this);
    m_target = target;
    if (m_target) {
        m_target->addLink(this);
        m_targetName = m_target->name();
    }
}

void TReLineElement::writeFields(TEntity& e)
{
    TphElement::writeFields(e);
    TEntityNode* n = node();
    if (m_target)
        e.setAttribute(n, QStringLiteral("TN"), m_target->name());
    e.setAttribute(n, QStringLiteral("FPL"), QString::number(points.size()));
    for (int i = 0; i < points.size(); ++i) {
        e.setAttribute(n, QStringLiteral("X%1").arg(i), QString::number(points[i].x()));
        e.setAttribute(n, QStringLiteral("Y%1").arg(i), QString::number(points[i].y()));
    }
    if (bothArrows)
        e.setAttribute(n, QStringLiteral("DBORN"), boolText(true));
    e.setAttribute(n, QStringLiteral("LineBold"), QString::number(lineWidth));
    e.setAttribute(n, QStringLiteral("FHide"), boolText(hidden));
}

void TReLineElement::readFields(TEntity& e)
{
    TphElement::readFields(e);
    const TEntityNode* n = node();
    auto missing = [&](const QString& key) {
        return EConvertError(QStringLiteral("流程图连线 %1 缺少属性 %2").arg(name(), key));
    };
    QString targetName;
    if (readStringAttribute(e, n, QStringLiteral("TN"), targetName)) {
        m_targetName = targetName;
        TphElement* found = converter() && converter()->root() ? converter()->root()->findElement(targetName) : nullptr;
        if (found != m_target) {
            if (m_target)
                m_target->removeLink(this);
            m_target = found;
            if (m_target)
                m_target->addLink(this);
        }
    }
    int count = 0;
    if (!readIntAttribute(e, n, QStringLiteral("FPL"), count))
        throw missing(QStringLiteral("FPL"));
    points.clear();
    // Each counted point must be present, so a large count in a damaged text
    // fails at its first missing point instead of allocating for it.
    for (int i = 0; i < count; ++i) {
        int x = 0;
        int y = 0;
        if (!readIntAttribute(e, n, QStringLiteral("Y%1").arg(i), y))
            throw missing(QStringLiteral("Y%1").arg(i));
        if (!readIntAttribute(e, n, QStringLiteral("X%1").arg(i), x))
            throw missing(QStringLiteral("X%1").arg(i));
        points.append(QPoint(x, y));
    }
    readBoolAttribute(e, n, QStringLiteral("DBORN"), bothArrows);
    readIntAttribute(e, n, QStringLiteral("LineBold"), lineWidth);
    hidden = false;
    readBoolAttribute(e, n, QStringLiteral("FHide"), hidden);
}

} // namespace orvia::flow

/*
 * Shows a flow's name in a fixed-height tile whose colours follow the mouse, and reports a left
 * click by passing itself, so that the receiver can read the flow's number and type from it.
 */
#include "modules/help/TFlowLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace orvia::help {

TFlowLabel::TFlowLabel(const QString& flowNo, const QString& flowName, const QString& sysNo, int flowType, QWidget* parent)
    : QFrame(parent), m_label(new QLabel(flowName, this)), m_flowNo(flowNo), m_flowName(flowName), m_sysNo(sysNo),
      m_flowType(flowType)
{
    setObjectName(QStringLiteral("FlowLabel_") + flowNo);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    setFixedHeight(TileHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 0, 15, 0);
    layout->addWidget(m_label);
    // Clicks on the name are the tile's.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    setHighlighted(false);
    resize(NaturalWidth(), TileHeight);
}

// The 30 is the left and right layout margins of 15 set in the constructor; change them together.
// A name 100 pixels wide asks for 130.
int TFlowLabel::NaturalWidth() const { return m_label->sizeHint().width() + 30; }

void TFlowLabel::setHighlighted(bool on)
{
    QPalette p = palette();
    // The palette colours the tile's margins and the style sheet the name's label, so both have to
    // be switched.
    p.setColor(QPalette::Window, on ? palette().color(QPalette::Highlight).lighter(180) : QColor(Qt::white));
    setPalette(p);
    m_label->setStyleSheet(on ? QStringLiteral("color: blue; background: #ADD8E6;")
                              : QStringLiteral("background: white;"));
}

void TFlowLabel::enterEvent(QEnterEvent* event)
{
    setHighlighted(true);
    QFrame::enterEvent(event);
}

void TFlowLabel::leaveEvent(QEvent* event)
{
    setHighlighted(false);
    QFrame::leaveEvent(event);
}

void TFlowLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // The release must fall inside the tile: dragging off it before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked(this);
}

} // namespace orvia::help

/*
 * Shows one menu entry as a caption label in a frame and reports clicks through handlers set by
 * its owner. The label covers nearly the whole frame, so the mouse is watched by an event filter
 * on the label. PaintRest and PaintHover turn the enabled, active and marked flags into colours,
 * and both end in paint. While the pointer is over the caption the entry may widen to show its
 * full text; it takes its former width back when the pointer leaves.
 */
#include "framework/controls/TMenuObject.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace orvia {

namespace {
const QColor Grey(128, 128, 128);
} // namespace

TMenuObject::TMenuObject(QWidget* parent, const QString& sysMark, bool enabled, const QString& caption, const QString& id)
    : QFrame(parent), m_id(id), m_sysMark(sysMark), m_enabled(enabled), m_active(!caption.contains(QStringLiteral("停用")))
{
    setObjectName(QStringLiteral("MenuObject") + id);
    setAutoFillBackground(true);
    resize(width(), ItemHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    m_label = new QLabel(QStringLiteral(" ") + caption, this);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setAutoFillBackground(true);
    m_label->installEventFilter(this);
    layout->addWidget(m_label);
    PaintRest();
}

int TMenuObject::NaturalWidth() const
{
    // A caption of 100 pixels with a 20-pixel marker and no label margin gives 100 + 21 + 4 = 125.
    // The 4 covers the layout's one-pixel margins with two to spare.
    const int caption = m_label->fontMetrics().horizontalAdvance(m_label->text()) + 2 * m_label->margin();
    return caption + (m_marker ? m_marker->width() + 1 : 0) + 4;
}

void TMenuObject::SetMarker(QWidget* marker)
{
    m_marker = marker;
    marker->setParent(this);
    marker->move(std::max(0, width() - marker->width() - 1), 4);
    marker->raise();
    marker->show();
}

void TMenuObject::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (m_marker) m_marker->move(std::max(0, width() - m_marker->width() - 1), 4);
}

void TMenuObject::SetMarked(bool marked)
{
    m_marked = marked;
    PaintRest();
}

void TMenuObject::paint(const QColor& item, const QColor& label, const QColor& font)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, item);
    setPalette(p);
    QPalette lp = m_label->palette();
    lp.setColor(QPalette::Window, label);
    lp.setColor(QPalette::WindowText, font);
    m_label->setPalette(lp);
}

void TMenuObject::SetMarkStyle(MarkStyle style)
{
    m_markStyle = style;
    PaintRest();
}

void TMenuObject::PaintHover()
{
    // A stopped entry still turns blue, since the active flag is not asked here.
    const bool blue = m_enabled && !(m_marked && m_markStyle == MarkStyle::Grey);
    paint(QColor(112, 205, 248), QColor(213, 242, 254), blue ? QColor(0, 0, 255) : Grey);
}

void TMenuObject::PaintRest()
{
    // A mark wins over the other flags, so a disabled entry marked in the red style is red.
    const QColor font = m_marked                  ? (m_markStyle == MarkStyle::Red ? QColor(Qt::red) : Grey)
                        : m_enabled && m_active ? palette().color(QPalette::Active, QPalette::Text)
                                                  : Grey;
    paint(Qt::white, Qt::white, font);
}

bool TMenuObject::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_label) return QFrame::eventFilter(watched, event);
    // What a click opens may rebuild the panel and free this item: the
    // handler runs from a copy, and a freed item is not touched again.
    const auto fire = [this](const std::function<void(QWidget*, const QString&)>& handler) {
        // True means the item still exists; without a handler nothing could have freed it.
        if (!handler) return true;
        const QPointer<TMenuObject> self(this);
        const auto run = handler;
        const QString id = m_id;
        run(m_label, id);
        return !self.isNull();
    };
    switch (event->type()) {
    case QEvent::Enter:
        PaintHover();
        // A caption cut by its column shows whole while pointed at.
        m_restWidth = 0;
        if (WidenOnHover && width() < NaturalWidth()) {
            // An entry of 120 widened to 180 goes back to 120 on Leave, but if a refit made it 150
            // meanwhile, 150 stays.
            m_restWidth = width();
            resize(NaturalWidth(), height());
            raise();
        }
        if (OnHover) {
            const QPointer<TMenuObject> self(this);
            const auto hover = OnHover;
            hover();
            if (self.isNull()) return true;
        }
        break;
    case QEvent::Leave:
        PaintRest();
        // Unless the panel laid its entries out anew meanwhile.
        if (m_restWidth > 0 && width() == NaturalWidth()) resize(m_restWidth, height());
        m_restWidth = 0;
        break;
    case QEvent::MouseButtonRelease:
        // Qt sends a double click as release, double click, release, so OnClick runs before and
        // after OnDblClick as long as the item lives.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !fire(OnClick)) return true;
        break;
    case QEvent::MouseButtonDblClick:
        if (!fire(OnDblClick)) return true;
        break;
    default: break;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace orvia

/*
 * Shows a captioned picture that acts as one of a group of choices. A left release ends in Select,
 * which settles the selection among the sibling boxes before calling OnClick; a double click goes
 * to DblClick, which leaves the selection alone. The caption's colour follows from the selected
 * and in-use flags, so their setters repaint it.
 */
#include "modules/help/TSubSysLabel.h"

#include <QLabel>
#include <QMouseEvent>

namespace orvia::help {

namespace {
constexpr int BoxHeight = 30;
const QColor StoppedColour(0x80, 0x80, 0x80);
} // namespace

TSubSysLabel::TSubSysLabel(QWidget* parent, const QPixmap& picture) : QFrame(parent), m_face(picture)
{
    setFixedHeight(BoxHeight);
    setCursor(Qt::PointingHandCursor);
    m_picture = new QLabel(this);
    m_picture->setScaledContents(true);
    m_picture->setPixmap(m_face);
    m_caption = new QLabel(this);
    m_caption->setAttribute(Qt::WA_TranslucentBackground);
    m_caption->setAlignment(Qt::AlignCenter);
    // The picture and the caption pass their clicks to the box.
    for (QLabel* l : {m_picture, m_caption}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
    paintCaption();
}

void TSubSysLabel::SetCaption(const QString& name)
{
    m_name = name;
    m_caption->setText(name);
    // A caption 70 pixels wide gives a box of 100.
    SetBoxWidth(m_caption->fontMetrics().horizontalAdvance(name) + 30);
}

void TSubSysLabel::SetBoxWidth(int width)
{
    m_boxWidth = width;
    setFixedWidth(width);
}

void TSubSysLabel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_picture->setGeometry(rect());
    m_caption->setGeometry(rect());
}

void TSubSysLabel::SetInUse(bool inUse)
{
    m_inUse = inUse;
    m_normal = inUse ? QColor(Qt::black) : StoppedColour;
    paintCaption();
}

void TSubSysLabel::SetSelected(bool selected)
{
    m_selected = selected;
    paintCaption();
}

// A stopped box stays grey even while selected; red needs both flags.
QColor TSubSysLabel::CaptionColour() const { return m_selected && m_inUse ? QColor(Qt::red) : m_normal; }

void TSubSysLabel::paintCaption()
{
    QPalette p = m_caption->palette();
    p.setColor(QPalette::WindowText, CaptionColour());
    m_caption->setPalette(p);
}

void TSubSysLabel::Select()
{
    // A box without a parent has no siblings to clear.
    if (QWidget* parent = parentWidget())
        for (TSubSysLabel* other : parent->findChildren<TSubSysLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (other != this) other->SetSelected(false);
    SetSelected(true);
    if (OnClick) OnClick(*this);
}

void TSubSysLabel::DblClick()
{
    if (OnDblClick) OnDblClick(*this);
    else if (OnClick) OnClick(*this);
}

void TSubSysLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // A release outside the box cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Select();
}

void TSubSysLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QFrame::mouseDoubleClickEvent(event);
    // Qt sends a release before the double click, so Select has normally run by now.
    if (event->button() == Qt::LeftButton) DblClick();
}

} // namespace orvia::help

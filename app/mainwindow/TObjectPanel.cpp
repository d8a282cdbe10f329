/*
 * Shows a form's caption as a coloured tab and reports left and right presses on it as signals
 * that carry the tab itself. A press does not make the tab current: that state changes only
 * through SetCurrent, which recolours the label.
 */
#include "app/mainwindow/TObjectPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace orvia {

namespace {
// Tab colours: the tab's frame, a tab at rest, the hovered tab and its frame.
const char* const TabFrame = "#9bb1d6";
const char* const TabRest = "#e7eef8";
const char* const TabHover = "#d5f2fe";
const char* const TabHoverFrame = "#70cdf8";
} // namespace

TObjectPanel::TObjectPanel(QWidget* strip, QWidget* form, const QString& caption) : QFrame(strip), m_form(form)
{
    setObjectName(QStringLiteral("ObjectTab"));
    setFixedHeight(24);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    m_label = new QLabel(QStringLiteral("   ") + caption + QStringLiteral("   "), this);
    m_label->setObjectName(QStringLiteral("LabelTab"));
    m_label->setToolTip(QStringLiteral("FormTitle"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setAutoFillBackground(true);
    QFont f = m_label->font();
    f.setPointSize(9);
    m_label->setFont(f);
    layout->addWidget(m_label);
    setAutoFillBackground(true);
    // Measured once, after the font is set, since the size hint depends on it; the 3 covers the
    // two 1-pixel margins and one pixel to spare.
    setFixedWidth(m_label->sizeHint().width() + 3);
    paintColours(false);
}

void TObjectPanel::SetCurrent(bool current)
{
    m_current = current;
    paintColours(false);
}

void TObjectPanel::paintColours(bool hover)
{
    // Hover wins over the current state for the label's ground but not for the text: a hovered
    // current tab is #d5f2fe with red text, and white with red once the mouse leaves.
    const QString label = hover ? QString::fromLatin1(TabHover) : m_current ? QStringLiteral("white") : QString::fromLatin1(TabRest);
    const QString text = m_current ? QStringLiteral("red") : QStringLiteral("black");
    setStyleSheet(QStringLiteral("TObjectPanel{background:%1;} QLabel{background:%2;color:%3;}")
                      .arg(QString::fromLatin1(hover ? TabHoverFrame : TabFrame), label, text));
}

void TObjectPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) emit clicked(this);
    if (event->button() == Qt::RightButton) emit contextMenu(this, event->globalPosition().toPoint());
}

void TObjectPanel::enterEvent(QEnterEvent*) { paintColours(true); }
void TObjectPanel::leaveEvent(QEvent*) { paintColours(false); }

} // namespace orvia

/*
 * Gives a panel a title strip and a view mode, and reports changes of title and mode through three
 * handlers. The title button and a left click on the title both end in MinimizeClick, which goes
 * through SetViewMode. The strip's parts are placed by hand in placeTitleParts, which runs again
 * on every resize and margin change.
 */
#include "framework/controls/TPanelModule.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

TPanelModule::TPanelModule(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelModule"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFrameShape(QFrame::NoFrame);
    // The panel is still hidden, so Qt holds the resize event back until it is shown; handled at
    // once, it would reach placeTitleParts before the strip's parts exist.
    resize(width(), 200);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("TitlePanel"));
    m_strip->setFixedHeight(TitleHeight);
    layout->addWidget(m_strip);
    // The stretch takes the height left over and keeps the strip at the top.
    layout->addStretch(1);
    m_line = new QWidget(m_strip);
    m_line->setObjectName(QStringLiteral("TitleLine"));
    m_line->setAutoFillBackground(true);
    QPalette lp = m_line->palette();
    lp.setColor(QPalette::Window, QColor(155, 177, 214));
    m_line->setPalette(lp);
    m_button = new QToolButton(m_strip);
    m_button->setObjectName(QStringLiteral("TitleButton"));
    m_button->setAutoRaise(true);
    m_button->setFixedSize(21, 21);
    m_button->setToolTip(QStringLiteral("隐藏"));
    m_button->setIcon(style()->standardIcon(QStyle::SP_TitleBarMinButton));
    connect(m_button, &QToolButton::clicked, this, [this] { MinimizeClick(); });
    m_label = new QLabel(m_strip);
    m_label->setObjectName(QStringLiteral("TitleLabel"));
    m_label->setCursor(Qt::PointingHandCursor);
    m_label->installEventFilter(this);
    placeTitleParts();
}

void TPanelModule::SetTitle(const QString& title)
{
    m_title = title;
    m_label->setText(title);
    // No layout manages the label, so it has to be fitted to the new text here.
    m_label->adjustSize();
    if (OnTitleChange) OnTitleChange(this);
}

void TPanelModule::SetViewMode(TViewMode mode)
{
    m_viewMode = mode;
    if (mode == TViewMode::ViNone) hide();
    // This call has to come before OnMinimize: the module controller takes the bar button away on
    // every mode change and puts it back on minimising, so the reverse order would leave a
    // minimised module without a button.
    if (OnViewModeChange) OnViewModeChange(this);
    if (mode == TViewMode::ViMax) {
        show();
    } else if (mode == TViewMode::ViMin) {
        hide();
        if (OnMinimize) OnMinimize(this);
    }
}

void TPanelModule::MinimizeClick()
{
    SetViewMode(TViewMode::ViMin);
    if (OnMinimize) OnMinimize(this);
}

void TPanelModule::SetLeftMargin(int margin)
{
    m_leftMargin = margin;
    placeTitleParts();
}

void TPanelModule::SetRightMargin(int margin)
{
    m_rightMargin = margin;
    placeTitleParts();
}

// At a width of 400 with margins of 75 the line runs from 75 for 250 pixels, the button stands at
// 76 and the label at 76 + 21 + 4 = 101. A panel narrower than both margins gets a line of width 0
// instead of a negative one.
void TPanelModule::placeTitleParts()
{
    m_line->setGeometry(m_leftMargin, TitleHeight - 1, std::max(0, width() - m_leftMargin - m_rightMargin), 1);
    m_button->move(m_leftMargin + 1, 1);
    m_label->move(m_button->x() + m_button->width() + 4, 6);
}

void TPanelModule::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    placeTitleParts();
}

bool TPanelModule::eventFilter(QObject* watched, QEvent* event)
{
    // Only the left button minimises; other events of the label go on to the base class.
    if (watched == m_label && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        MinimizeClick();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace orvia

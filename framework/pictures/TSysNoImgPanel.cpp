/*
 * Shows one picture above a caption strip and reports clicks on the picture through signals that
 * carry the panel itself. The full-size image stays in m_picture, and what the label displays is
 * derived from it again after a new picture, a new empty text or a resize. Selection is a flag
 * plus a bevel; SelectOnly moves it among the panels below one owner.
 */
#include "framework/pictures/TSysNoImgPanel.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace orvia {

TSysNoImgPanel::TSysNoImgPanel(QWidget* owner, const QString& key) : QFrame(owner), m_key(key)
{
    setObjectName(QStringLiteral("Panel") + key);
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(231, 238, 248));
    setPalette(look);
    SetSelected(this, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Photo") + key);
    m_image->setAlignment(Qt::AlignCenter);
    // A label's minimum size otherwise follows its pixmap, and the panel could not shrink below
    // the last picture shown.
    m_image->setMinimumSize(1, 1);
    m_image->installEventFilter(this);
    layout->addWidget(m_image, 1);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("LabelPanel") + key);
    m_caption->setFixedHeight(20);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setAutoFillBackground(true);
    QPalette strip = m_caption->palette();
    strip.setColor(QPalette::Window, QColor(204, 230, 230));
    m_caption->setPalette(strip);
    layout->addWidget(m_caption);
}

void TSysNoImgPanel::SetPicture(const QImage& picture)
{
    m_picture = picture;
    showPicture();
}

void TSysNoImgPanel::SetEmptyText(const QString& text)
{
    m_emptyText = text;
    showPicture();
}

// Scales from m_picture, not from the pixmap on display, so repeated resizing does not blur the
// picture.
void TSysNoImgPanel::showPicture()
{
    if (m_picture.isNull()) {
        m_image->clear();
        m_image->setText(m_emptyText);
        return;
    }
    // Stretched to the room it has, its proportions kept.
    m_image->setPixmap(QPixmap::fromImage(m_picture.scaled(m_image->size().expandedTo(QSize(1, 1)), Qt::KeepAspectRatio,
                                                           Qt::SmoothTransformation)));
}

void TSysNoImgPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    showPicture();
}

void TSysNoImgPanel::SetSelected(TSysNoImgPanel* panel, bool selected)
{
    if (!panel) return;
    panel->m_selected = selected;
    panel->setFrameStyle(selected ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
    panel->setLineWidth(selected ? 2 : 0);
}

// Mouse events of the image label alone are turned into signals, then passed on as usual. Qt sends
// a release before and after the double-click event, so a left double-click gives Click, DblClick,
// Click.
bool TSysNoImgPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_image) {
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            Q_EMIT Click(this);
        else if (event->type() == QEvent::MouseButtonDblClick)
            Q_EMIT DblClick(this);
    }
    return QFrame::eventFilter(watched, event);
}

// A null panel deselects all panels of the owner. A panel already selected ends the call before
// the others are touched.
void SelectOnly(QWidget* owner, TSysNoImgPanel* panel)
{
    if (!owner || (panel && panel->Selected())) return;
    for (TSysNoImgPanel* p : owner->findChildren<TSysNoImgPanel*>()) TSysNoImgPanel::SetSelected(p, p == panel);
}

} // namespace orvia

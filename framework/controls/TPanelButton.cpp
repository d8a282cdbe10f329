/*
 * Draws a framed button with an image and a caption, and on a click restores the module bound to
 * it. The image and the label are children of the face, and all three send their events through
 * one eventFilter, which handles hover colour and clicks. SetCaption fits the button to its text
 * and records that width, which the controller bar uses to show the button again after shrinking
 * it to nothing.
 */
#include "framework/controls/TPanelButton.h"

#include "framework/controls/TPanelModule.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace orvia {

TPanelButton::TPanelButton(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelButton"));
    setFixedHeight(ButtonHeight);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto* inner = new QFrame(this);
    // The inner frame's colour shows only through the one-pixel margin its layout leaves round the
    // face, which makes the border.
    inner->setAutoFillBackground(true);
    QPalette ip = inner->palette();
    ip.setColor(QPalette::Window, QColor(155, 177, 214));
    inner->setPalette(ip);
    outer->addWidget(inner);
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(1, 1, 1, 1);
    m_face = new QWidget(inner);
    m_face->setObjectName(QStringLiteral("Face"));
    m_face->setAutoFillBackground(true);
    innerLayout->addWidget(m_face);
    paintFace(Qt::white);
    m_image = new QLabel(m_face);
    m_image->setGeometry(3, 3, 16, 16);
    m_image->setPixmap(style()->standardIcon(QStyle::SP_TitleBarMaxButton).pixmap(16, 16));
    m_image->setToolTip(QStringLiteral("显示"));
    m_label = new QLabel(m_face);
    m_label->move(23, 4);
    for (QWidget* w : {static_cast<QWidget*>(m_face), static_cast<QWidget*>(m_image), static_cast<QWidget*>(m_label)}) {
        w->setCursor(Qt::PointingHandCursor);
        w->installEventFilter(this);
    }
}

// The module must not be null. Its single OnTitleChange handler is replaced and captures this
// button, so it has to be unbound before the button is deleted while the module lives on.
void TPanelButton::BindModule(TPanelModule* module)
{
    m_module = module;
    SetCaption(module->Title());
    module->OnTitleChange = [this](TPanelModule* m) { SetCaption(m->Title()); };
}

void TPanelButton::SetCaption(const QString& caption)
{
    m_label->setText(caption);
    m_label->adjustSize();
    m_label->move(23, 4);
    // The label starts at 23, so a text 60 pixels wide gives 23 + 60 + 15 = 98. This also widens a
    // button that was shrunk to 0, so the caller has to set the width back.
    resize(m_label->x() + m_label->width() + 15, ButtonHeight);
    m_naturalWidth = width();
}

QString TPanelButton::Caption() const { return m_label->text(); }

void TPanelButton::Click()
{
    // The module is held by a QPointer: once it is freed this step is skipped, and OnClick still
    // runs.
    if (m_module) m_module->SetViewMode(TViewMode::ViMax);
    if (OnClick) OnClick(this);
}

void TPanelButton::paintFace(const QColor& colour)
{
    QPalette p = m_face->palette();
    p.setColor(QPalette::Window, colour);
    m_face->setPalette(p);
}

bool TPanelButton::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        // Moving on to the image or the label does not leave the face, as they are its children,
        // so the colour holds.
        if (watched == m_face) paintFace(QColor(233, 233, 255));
        break;
    case QEvent::Leave:
        if (watched == m_face) paintFace(Qt::white);
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            Click();
            // Stops the release here; passed on, it could travel from the label up to the face and
            // count as a second click.
            return true;
        }
        break;
    default: break;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace orvia

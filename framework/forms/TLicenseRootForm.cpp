#include "framework/forms/TLicenseRootForm.h"

#include "platform/ui/Components.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TitlePanel.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace orvia {

TLicenseRootForm::TLicenseRootForm(QWidget* parent) : TForm(parent)
{
    setWindowTitle(QStringLiteral("QelRootForm"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    m_title = new TTitlePanel(this);
    m_title->setObjectName(QStringLiteral("TitlePanel"));
    m_title->SetHintText(QStringLiteral(" ") + windowTitle());
    // The border's cursors follow the mouse without a button held.
    setMouseTracking(true);
    placeTitle();
}

int TLicenseRootForm::FrameWidth() const
{
    if (BorderStyle() == TFormBorderStyle::bsNone || (parentWidget() && !isWindow())) return 0;
    return IsSizeable() ? 4 : 2;
}

void TLicenseRootForm::placeTitle()
{
    if (!m_title) return; // still being made
    // A form without border style, or placed inside another control, shows no title panel.
    const bool own = BorderStyle() != TFormBorderStyle::bsNone && (isWindow() || !parentWidget());
    m_title->setVisible(own);
    const int w = FrameWidth();
    m_title->setGeometry(w, w, width() - 2 * w, m_title->sizeHint().height());
    setContentsMargins(w, w + (own ? m_title->sizeHint().height() : 0), w, w);
}

void TLicenseRootForm::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    placeTitle();
}

void TLicenseRootForm::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && m_title) m_title->SetHintText(QStringLiteral(" ") + windowTitle());
    if (event->type() == QEvent::ParentChange) placeTitle();
}

void TLicenseRootForm::BorderStyleChanged()
{
    placeTitle();
    update();
}

Qt::Edges TLicenseRootForm::edgesAt(const QPoint& point) const
{
    Qt::Edges edges;
    if (!IsSizeable()) return edges;
    const int w = FrameWidth();
    if (w == 0) return edges;
    if (point.x() < w) edges |= Qt::LeftEdge;
    if (point.x() >= width() - w) edges |= Qt::RightEdge;
    if (point.y() < w) edges |= Qt::TopEdge;
    if (point.y() >= height() - w) edges |= Qt::BottomEdge;
    return edges;
}

void TLicenseRootForm::mousePressEvent(QMouseEvent* event)
{
    // The system frame is gone: a sizeable form is resized by its drawn border.
    const Qt::Edges edges = edgesAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && edges && windowHandle() && windowHandle()->startSystemResize(edges)) {
        event->accept();
        return;
    }
    TForm::mousePressEvent(event);
}

void TLicenseRootForm::mouseMoveEvent(QMouseEvent* event)
{
    const Qt::Edges edges = edgesAt(event->position().toPoint());
    const bool diagonalDown = edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge);
    const bool diagonalUp = edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge);
    if (diagonalDown) setCursor(Qt::SizeFDiagCursor);
    else if (diagonalUp) setCursor(Qt::SizeBDiagCursor);
    else if (edges & (Qt::LeftEdge | Qt::RightEdge)) setCursor(Qt::SizeHorCursor);
    else if (edges) setCursor(Qt::SizeVerCursor);
    else unsetCursor();
    TForm::mouseMoveEvent(event);
}

void TLicenseRootForm::paintEvent(QPaintEvent* event)
{
    TForm::paintEvent(event);
    const int w = FrameWidth();
    if (w == 0) return;
    QPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(m_lowColour ? QColor(0, 0, 150) : QColor(79, 87, 138));
    const QRect r = rect();
    p.drawRect(QRect(r.left(), r.top(), r.width(), w));
    p.drawRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w));
    p.drawRect(QRect(r.left(), r.top(), w, r.height()));
    p.drawRect(QRect(r.right() - w + 1, r.top(), w, r.height()));
}

void TLicenseRootForm::ApplySkin(QWidget* container)
{
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w == m_title || tagOf(w) == -1 || m_skinned.contains(w)) continue;
        m_skinned.insert(w);
        if (qobject_cast<QLineEdit*>(w)) w->setProperty("edgeStyle", QStringLiteral("bottom"));
        if (auto* grid = qobject_cast<QAbstractItemView*>(w)) grid->setFrameShape(QFrame::NoFrame);
        if (!qobject_cast<QAbstractItemView*>(w)) ApplySkin(w);
    }
}

void TLicenseRootForm::FormShow()
{
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    m_lowColour = screen && screen->depth() <= 15;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    setPalette(pal);
    setAutoFillBackground(true);
    ApplySkin(this);
    m_title->UpdateButtons();
    placeTitle();
}

int QelMessageBox(const QString& text, const QString& caption, unsigned flags, int mode)
{
    return QelMessageBoxEx(nullptr, text, caption, mode, flags);
}

int QelMessageBoxEx(QWidget* owner, const QString& text, const QString& caption, int mode, unsigned flags)
{
    if (mode != 0 && mode != 1) return 0;
    MessageRequest request;
    request.owner = owner;
    request.text = text;
    request.caption = caption;
    request.flags = flags;
    request.kind = mode == 0 ? MessageBoxKind::Own : MessageBoxKind::System;
    return messagePresenter().present(request);
}

void QelShowMessage(const QString& text, int mode)
{
    if (mode == 0) QelMessageBox(text, captionHint(), MB_OK, 0);
    else if (mode == 1) QelMessageBox(text, QString(), MB_OK, 1);
}

} // namespace orvia

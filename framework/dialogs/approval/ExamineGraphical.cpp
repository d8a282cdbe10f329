/*
 * Draws a chain of steps: every visible field of a dataset becomes a button-like node, and arrows
 * join neighbours. The nodes are child widgets that paint themselves; the arrows and the triangle
 * under the current node go into an off-screen image that lies behind them. Fill makes the nodes
 * and clears the mark, so SetCurrent has to follow it. A resize places the nodes again and redraws
 * the image with the remembered mark.
 */
#include "framework/dialogs/approval/ExamineGraphical.h"

#include "platform/db/DataSet.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <cstdlib>

namespace orvia {

// --- node ----------------------------------------------------------------------------

TGraphicalNode::TGraphicalNode(QWidget* parent) : QAbstractButton(parent)
{
    m_reshow.setInterval(HintReshowMs);
    // Repeats while the mouse stays on the node, so a hint that has timed out comes back.
    connect(&m_reshow, &QTimer::timeout, this, [this] {
        if (underMouse()) showHint();
    });
}

void TGraphicalNode::SetPicture(const QPixmap& picture, bool current)
{
    m_picture = picture;
    m_current = current;
    update();
}

void TGraphicalNode::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), m_picture);
    QRect area = rect();
    if (isDown() && PressedShift) area.translate(PressedShift, PressedShift);
    p.setPen(m_current ? QColor(120, 50, 0) : QColor(20, 40, 90));
    p.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, fontMetrics().elidedText(text(), Qt::ElideRight, width() - 4));
}

void TGraphicalNode::showHint()
{
    if (HintText.isEmpty()) return;
    QToolTip::showText(mapToGlobal(rect().bottomLeft()), HintText, this, {}, HintHideMs);
}

bool TGraphicalNode::event(QEvent* event)
{
    switch (event->type()) {
    // Answered here without the base class; enter and leave go on to it, so the button still
    // tracks the mouse.
    case QEvent::ToolTip:
        showHint();
        return true;
    case QEvent::Enter:
        if (!HintText.isEmpty()) m_reshow.start();
        break;
    case QEvent::Leave:
        m_reshow.stop();
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

// --- chain ---------------------------------------------------------------------------

TExamineGraphical::TExamineGraphical(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("ExamineGraphical"));
    setAttribute(Qt::WA_TranslucentBackground);
}

QPixmap TExamineGraphical::NodePicture(bool current, const QSize& size)
{
    // An empty size would give a null pixmap, which cannot be painted on.
    const QSize s = size.isEmpty() ? QSize(80, 30) : size;
    QPixmap picture(s);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, s.height());
    if (current) {
        fill.setColorAt(0, QColor(255, 236, 179));
        fill.setColorAt(1, QColor(255, 183, 77));
        p.setPen(QPen(QColor(230, 126, 34), 1.2));
    } else {
        fill.setColorAt(0, QColor(245, 249, 255));
        fill.setColorAt(1, QColor(200, 218, 245));
        p.setPen(QPen(QColor(120, 150, 200), 1));
    }
    p.setBrush(fill);
    // Inset by half a pixel so that the border is not cut: in 80 x 25 the outline runs from 0.5 to
    // 79.5 across and to 24.5 down.
    p.drawRoundedRect(QRectF(0.5, 0.5, s.width() - 1.0, s.height() - 1.0), 6, 6);
    return picture;
}

void TExamineGraphical::clearNodes()
{
    // The nodes are deleted at once, so a node pointer taken earlier is dead after the next Fill.
    for (TGraphicalNode* node : m_nodes) delete node;
    m_nodes.clear();
}

void TExamineGraphical::Fill(TDataSet& dataSet)
{
    clearNodes();
    std::vector<TField*> fields;
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        if (dataSet.Fields(i).Visible()) fields.push_back(&dataSet.Fields(i));
    const bool hasRecord = dataSet.Active() && !dataSet.IsEmpty();
    const QPixmap normal = NodePicture(false, QSize(NodeWidth, NodeHeight));
    for (size_t i = 0; i < fields.size(); ++i) {
        TField& field = *fields[i];
        auto* node = new TGraphicalNode(this);
        node->setObjectName(QStringLiteral("node_") + field.FieldName());
        node->resize(NodeWidth, NodeHeight);
        node->SetPicture(normal, false);
        node->setFont(font());
        if (HandCursor) {
            node->setCursor(Qt::PointingHandCursor);
            node->PressedShift = 2;
        }
        connect(node, &QAbstractButton::clicked, this, [this, node] {
            if (OnNodeClick) OnNodeClick(*node);
        });
        node->Key = field.FieldName();
        node->setText(field.DisplayLabel());
        node->Position = int(i) + 1;
        if (hasRecord && !field.AsString().isEmpty()) node->HintText = field.AsString();
        // A child added to a parent that is already visible stays hidden until it is shown.
        node->show();
        m_nodes.push_back(node);
    }
    placeNodes();
    Redraw({});
}

// Cuts the width into equal slots and centres a node in each. With width 480 and three nodes 80
// wide, step is 480 / 6 = 80, the centres are 80, 240 and 400 and the left edges 40, 200 and 360.
// The early return keeps a count of 0 out of the division.
void TExamineGraphical::placeNodes()
{
    if (m_nodes.empty()) return;
    const int count = int(m_nodes.size());
    const int step = width() / (2 * count);
    for (int i = 0; i < count; ++i)
        m_nodes[size_t(i)]->setGeometry(step * (2 * i + 1) - NodeWidth / 2, height() / 2 - NodeHeight / 2, NodeWidth,
                                        NodeHeight);
}

TGraphicalNode* TExamineGraphical::FindNode(const QString& key) const
{
    for (TGraphicalNode* node : m_nodes)
        if (node->Key.compare(key, Qt::CaseInsensitive) == 0) return node;
    return nullptr;
}

void TExamineGraphical::SetCurrent(const QString& key)
{
    CurrentKey = key;
    const QSize size(NodeWidth, NodeHeight);
    const QPixmap normal = NodePicture(false, size), current = NodePicture(true, size);
    bool found = false;
    for (TGraphicalNode* node : m_nodes) {
        const bool isCurrent = !key.isEmpty() && node->Key.toUpper() == key.toUpper();
        node->SetPicture(isCurrent ? current : normal, isCurrent);
        found = found || isCurrent;
    }
    // After Fill, an empty or unknown key thus leaves the chain without a triangle.
    if (found) Redraw(key);
}

void TExamineGraphical::Redraw(const QString& key)
{
    m_marked = key;
    m_surface = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    m_surface.fill(Qt::transparent);
    QPainter p(&m_surface);
    p.setPen(QPen(LineColor(), 1));
    for (size_t n = 0; n + 1 < m_nodes.size(); ++n) {
        const QRect from = m_nodes[n]->geometry(), to = m_nodes[n + 1]->geometry();
        const int middle = from.top() + from.height() / 2;
        // Between nodes at 40 and 200, each 80 wide, the line runs from 120 to 195. The head fills
        // the last 5 pixels: its middle row reaches 200, while the rows 5 above and below end at
        // 195.
        const int start = from.left() + from.width(), end = to.left() - 5;
        p.drawLine(start, middle, end, middle);
        p.drawLine(start, middle + 1, end, middle + 1);
        for (int d = -5; d <= 5; ++d) p.drawLine(to.left() - 5, middle + d, to.left() - std::abs(d), middle + d);
    }
    if (TGraphicalNode* node = key.isEmpty() ? nullptr : FindNode(key)) {
        const QRect r = node->geometry();
        // The triangle has its tip up and starts 2 pixels below the node: seven rows, from 1 to 13
        // pixels wide.
        const int centre = r.left() + r.width() / 2, below = r.top() + r.height() + 2;
        for (int i = 0; i <= 6; ++i) p.drawLine(centre - i, below + i, centre + i, below + i);
    }
    update();
}

void TExamineGraphical::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_surface);
}

void TExamineGraphical::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The nodes go first, because Redraw takes the arrow ends from their geometry.
    placeNodes();
    Redraw(m_marked);
}

} // namespace orvia

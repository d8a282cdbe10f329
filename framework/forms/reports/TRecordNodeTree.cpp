/*
 * Paints the group levels of the report rows on screen and turns clicks into calls on the
 * TReportRecordNode it shows. The node holds the state (which rows are visible, which groups are
 * open, the first row on screen), while this widget keeps only the level buttons and the row
 * height. A click or a level button changes the node, and the node's OnChanged callback asks for a
 * repaint. SetRowGeometry has to give the grid's own title and row heights for the marks to stand
 * beside their rows.
 */
#include "framework/forms/reports/TRecordNodeTree.h"

#include "framework/reports/ReportRecordNode.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

const QColor BoxColour(237, 241, 255);
const QColor TotalFill(214, 224, 255);
const QColor GroupFill(231, 238, 248);
const QColor Border(192, 192, 192);
const QColor Bracket(128, 128, 128);

// The open and closed marks (the program's own small pictures).
void drawMark(QPainter& p, int x, int y, bool expanded)
{
    // A minus sign is drawn for an open group; the upright stroke below turns it into a plus for a
    // closed one.
    const QRect r(x + 2, y + 2, 9, 9);
    p.setPen(Bracket);
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.drawLine(r.left() + 2, r.center().y(), r.right() - 2, r.center().y());
    if (!expanded)
        p.drawLine(r.center().x(), r.top() + 2, r.center().x(), r.bottom() - 2);
}

} // namespace

TRecordNodeTree::TRecordNodeTree(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRecordNode1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_levelBar = new QWidget(this);
    m_levelBar->setObjectName(QStringLiteral("LevelBar"));
    m_levelBar->setFixedHeight(20);
    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("TreeBox"));
    // The box is a plain QWidget, so its painting and mouse presses are handled in eventFilter
    // instead of in a subclass.
    m_box->installEventFilter(this);
    m_box->setAutoFillBackground(false);
    layout->addWidget(m_levelBar);
    layout->addWidget(m_box, 1);
    setFixedWidth(LevelWidth);
}

void TRecordNodeTree::SetNode(TReportRecordNode* node)
{
    m_node = node;
    for (QToolButton* b : m_buttons)
        delete b;
    m_buttons.clear();
    const int n = node ? node->LevelCount() : 0;
    // Level 0 has a button too, so three levels give buttons 0 to 3 at x = 0, 16, 32 and 48 and a
    // width of 64. Without a node no button is made and one column's width remains.
    for (int k = 0; node && k <= n; ++k) {
        auto* b = new QToolButton(m_levelBar);
        b->setObjectName(QStringLiteral("LevelButton%1").arg(k));
        b->setText(QString::number(k));
        b->setAutoRaise(true);
        b->setGeometry(k * LevelWidth, 0, LevelWidth, m_levelBar->height());
        b->show();
        connect(b, &QToolButton::clicked, this, [this, k] {
            if (m_node)
                m_node->PressLevel(k);
        });
        m_buttons.push_back(b);
    }
    setFixedWidth((n + 1) * LevelWidth);
    if (node)
        node->OnChanged = [this] { m_box->update(); };
    m_box->update();
}

void TRecordNodeTree::SetRowGeometry(int titleHeight, int rowHeight)
{
    m_levelBar->setFixedHeight(std::max(1, titleHeight));
    for (QToolButton* b : m_buttons)
        b->setFixedHeight(m_levelBar->height());
    // At least 1, because clickTree divides by the row height.
    m_rowHeight = std::max(1, rowHeight);
    m_box->update();
}

QToolButton* TRecordNodeTree::LevelButton(int level) const
{
    return level >= 0 && level < int(m_buttons.size()) ? m_buttons[size_t(level)] : nullptr;
}

bool TRecordNodeTree::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box) {
        if (event->type() == QEvent::Paint) {
            // A painter on the box may only be opened during the box's own paint event, which is
            // now. Returning true keeps the box from handling the event again.
            paintTree(m_box);
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            clickTree(static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TRecordNodeTree::clickTree(const QPoint& at)
{
    // The row is counted from the top of the box and the column from its left: with rows of 19, a
    // press at x = 20, y = 45 is row 2, column 1.
    if (m_node)
        m_node->ClickTree(at.y() / m_rowHeight, at.x() / LevelWidth);
}

void TRecordNodeTree::paintTree(QWidget* box)
{
    QPainter p(box);
    p.fillRect(box->rect(), BoxColour);
    if (!m_node || m_node->FirstRow < 0)
        return;
    const int first = m_node->FirstRow;
    const int last = std::min(m_node->VisibleCount(), first + std::max(1, m_node->RowsPerPage));
    const int half = (LevelWidth - 1) / 2;
    // The first (or last) row of a group's block on screen gets the bracket's end stroke.
    auto edgeOfBlock = [this](TRecordNode* ancestor) {
        // Walks from the ancestor down through open groups, taking the first child when totals
        // stand below and the last child otherwise. It stops at a closed or childless group, a
        // detail row, or before a child that is not visible.
        TRecordNode* at = ancestor;
        while (at->IsGroup() && at->Expanded && at->HasChildren()) {
            TRecordNode* next = m_node->TotalsBelow ? at->Child(0) : at->Child(at->ChildCount() - 1);
            if (!next->Visible)
                break;
            at = next;
        }
        return at;
    };
    for (int i = first; i < last; ++i) {
        TRecordNode* node = m_node->VisibleAt(i);
        const int y = (i - first) * m_rowHeight;
        const int level = node->GetLevel();
        const bool group = node->IsGroup();
        // A group's mark stands in the column of its own level and a detail's dot one column right
        // of its parent's: a level 2 group at x = 16, its details at x = 32.
        const int x = group ? (level - 1) * LevelWidth : (node->Parent() ? node->Parent()->GetLevel() * LevelWidth : 0);
        if (group) {
            p.setPen(Border);
            p.setBrush(node->Parent() ? GroupFill : TotalFill);
            p.drawRect(QRect(QPoint(x - 1, y), QPoint(box->width() - 1, y + m_rowHeight - 1)));
            drawMark(p, x, y, node->Expanded);
        } else {
            p.setPen(Border);
            p.drawLine(box->width() - 1, y, box->width() - 1, y + m_rowHeight);
            if (!m_node->BlankDetailMarks)
                p.fillRect(QRect(x + half - 1, y + m_rowHeight / 2 - 1, 3, 3), Bracket);
        }
        p.setPen(Bracket);
        // Each ancestor adds an upright line in its own column, so a row shows the brackets of all
        // groups around it. On the edge row the line stops 3 pixels short and gets a 5 pixel hook;
        // elsewhere it fills the row and joins its neighbours.
        for (TRecordNode* a = node->Parent(); a; a = a->Parent()) {
            const int ax = (a->GetLevel() - 1) * LevelWidth + half;
            if (edgeOfBlock(a) == node) {
                if (m_node->TotalsBelow) {
                    p.drawLine(ax, y + 3, ax, y + m_rowHeight);
                    p.drawLine(ax, y + 3, ax + 5, y + 3);
                } else {
                    p.drawLine(ax, y, ax, y + m_rowHeight - 3);
                    p.drawLine(ax, y + m_rowHeight - 3, ax + 5, y + m_rowHeight - 3);
                }
            } else {
                p.drawLine(ax, y, ax, y + m_rowHeight);
            }
        }
    }
}

} // namespace orvia

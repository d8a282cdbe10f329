/*
 * Builds a column of clickable rows from a node list, stacks one group from the top and another
 * from the foot, and turns clicks into a current node. The rows exist only once BuildRows has run.
 * A left-button release reaches eventFilter, which sends an upper row through rowClick, SelectNode
 * and activateRow to OnNodeSelect, and a lower row through lowerRowClick to OnLowerNodeClick. Both
 * routes pass HighlightRow, which sets m_current and repaints. The lists hold the caption labels,
 * while colour, place and visibility belong to each label's parent frame.
 */
#include "framework/controls/TNavigationPanel.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace orvia {

const QColor TNavigationPanel::Background(231, 238, 248);
const QColor TNavigationPanel::LineColour(155, 177, 214);

namespace {

// A null row yields "0", the same key m_current starts with, so "no row" and "nothing chosen yet"
// read alike.
QString keyOf(const QWidget* w) { return w ? w->property("NodeNo").toString() : QStringLiteral("0"); }

// The row's mark: a filled arrow for a top node ("NAV"), a small one for a child ("NAV2").
QPixmap rowMark(bool child)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(child ? QColor(120, 140, 180) : QColor(40, 86, 160));
    // With s = 5 the corners are (5.5, 3), (13, 8) and (5.5, 13); with s = 3.5 they are (6.25,
    // 4.5), (11.5, 8) and (6.25, 11.5), so both arrows are centred on y = 8.
    const qreal s = child ? 3.5 : 5;
    g.drawPolygon(QPolygonF({{8 - s / 2, 8 - s}, {8 + s, 8}, {8 - s / 2, 8 + s}}));
    return p;
}

} // namespace

TNavigationPanel::TNavigationPanel(QWidget* owner, std::vector<TNavigationNode> nodes)
    : QFrame(owner), m_nodes(std::move(nodes))
{
    setObjectName(QStringLiteral("NavigationPanel"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
}

// The pointer leads into m_nodes, which is filled by the constructor and not changed afterwards,
// so it stays valid as long as the panel. An unknown key gives nullptr.
const TNavigationNode* TNavigationPanel::node(const QString& nodeNo) const
{
    for (const TNavigationNode& n : m_nodes)
        if (n.NodeNo == nodeNo) return &n;
    return nullptr;
}

QWidget* TNavigationPanel::addLine()
{
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("NavigationLine"));
    line->setProperty("NodeNo", QStringLiteral("-1000"));
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, LineColour);
    line->setPalette(p);
    line->setFixedHeight(1);
    line->show();
    return line;
}

void TNavigationPanel::paintRow(QLabel* row, const QColor& colour)
{
    QWidget* panel = row->parentWidget();
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, colour);
    panel->setPalette(p);
}

QLabel* TNavigationPanel::addRow(const TNavigationNode& n)
{
    const bool child = !n.ParentNo.isEmpty();
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("NavigationRow") + n.NodeNo);
    panel->setProperty("NodeNo", n.NodeNo);
    panel->setAutoFillBackground(true);
    panel->setFixedHeight(RowHeight);
    auto* mark = new QLabel(panel);
    mark->setPixmap(rowMark(child));
    mark->move(child ? 28 : 3, 5);
    // The leading spaces become part of the label's text, which is why lowerRowClick trims the
    // caption before handing it on.
    auto* label = new QLabel(QString(child ? 8 : 4, u' ') + n.NodeName, panel);
    label->setObjectName(QStringLiteral("NavigationLabel") + n.NodeNo);
    label->setProperty("NodeNo", n.NodeNo);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    // The caption stands to the right of the mark.
    label->setIndent(child ? 14 : 8);
    auto* line = new QFrame(panel);
    line->setAutoFillBackground(true);
    QPalette lp = line->palette();
    lp.setColor(QPalette::Window, LineColour);
    line->setPalette(lp);
    // layoutRows finds the separator by this property, because QLabel is a QFrame too and a search
    // for QFrame children also returns the mark and the caption.
    line->setProperty("Separator", true);
    paintRow(label, Background);
    // A child widget starts hidden, and layoutRows skips hidden rows, so a row that is not shown
    // here would get no place.
    panel->show();
    return label;
}

void TNavigationPanel::BuildRows()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, Background);
    setPalette(p);
    if (m_nodes.empty()) return;
    m_topLine = addLine();
    // Filled while the loop runs, so a lower node has to stand before its children in m_nodes for
    // them to be left out.
    QList<QString> lowerKeys;
    for (const TNavigationNode& n : m_nodes) {
        // Children of a lower node get no row.
        if (!n.ParentNo.isEmpty() && lowerKeys.contains(n.ParentNo)) continue;
        QLabel* row = addRow(n);
        if (n.GodownMark) {
            lowerKeys << n.NodeNo;
            m_lower << row;
        } else {
            m_upper << row;
        }
    }
    if (!m_lower.isEmpty()) m_bottomLine = addLine();
    layoutRows();
}

// Upper rows grow downwards from the top line and lower rows upwards from the bottom line. With a
// height of 200 and both lines present, the upper rows start at 1 and 31, the bottom line lies at
// 199, and the last lower row starts at 169 with the one before it at 139.
void TNavigationPanel::layoutRows()
{
    const int w = width();
    int top = 0;
    if (m_topLine) m_topLine->setGeometry(0, top++, w, 1);
    for (QLabel* row : std::as_const(m_upper)) {
        QWidget* panel = row->parentWidget();
        // isHidden tells only of a row hidden itself; isVisible would also be false for every row
        // while the panel's own window is not on screen.
        if (panel->isHidden()) continue;
        panel->setGeometry(0, top, w, RowHeight);
        top += RowHeight;
    }
    int bottom = height();
    if (m_bottomLine) m_bottomLine->setGeometry(0, --bottom, w, 1);
    for (auto it = m_lower.crbegin(); it != m_lower.crend(); ++it) {
        QWidget* panel = (*it)->parentWidget();
        if (panel->isHidden()) continue;
        bottom -= RowHeight;
        panel->setGeometry(0, bottom, w, RowHeight);
    }
    for (QLabel* row : m_upper + m_lower) {
        QWidget* panel = row->parentWidget();
        row->setGeometry(0, 0, panel->width(), RowHeight - 1);
        for (auto* line : panel->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
            if (line->property("Separator").toBool()) line->setGeometry(0, RowHeight - 1, panel->width(), 1);
    }
}

void TNavigationPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layoutRows();
}

// Only a click on the current node is redirected: a child gives its parent, and a top node gives
// "0" when at least two top nodes have TypeCode 1. With a single such node there is nothing to
// climb to, so the node stays.
QString TNavigationPanel::resolveClickedNode(const QString& nodeNo) const
{
    if (nodeNo != m_current) return nodeNo;
    const TNavigationNode* n = node(nodeNo);
    if (n && !n->ParentNo.isEmpty()) return n->ParentNo;
    int tops = 0;
    for (const TNavigationNode& t : m_nodes) tops += t.ParentNo.isEmpty() && t.TypeCode == 1;
    return tops >= 2 ? QStringLiteral("0") : nodeNo;
}

void TNavigationPanel::rowClick(QLabel* row)
{
    QString target = keyOf(row);
    if (ClimbOnReclick) target = resolveClickedNode(target);
    SelectNode(target);
}

void TNavigationPanel::SelectNode(const QString& nodeNo)
{
    // Stored before the search, so a key without a visible upper row still becomes current, though
    // no colour changes and OnNodeSelect is not called.
    m_current = nodeNo;
    if (nodeNo == u"0") {
        activateRow(nullptr);
        return;
    }
    for (QLabel* row : std::as_const(m_upper))
        if (keyOf(row) == nodeNo && !row->parentWidget()->isHidden()) {
            activateRow(row);
            return;
        }
}

void TNavigationPanel::SelectByIndex(int index)
{
    int n = 0;
    for (QLabel* row : std::as_const(m_upper)) {
        if (row->parentWidget()->isHidden()) continue;
        // The counter moves only on visible rows: with the first upper row hidden, index 0
        // activates the second.
        if (n++ == index) {
            activateRow(row);
            return;
        }
    }
}

void TNavigationPanel::activateRow(QLabel* row)
{
    HighlightRow(row);
    if (OnNodeSelect) OnNodeSelect(row);
}

void TNavigationPanel::HighlightRow(QLabel* row)
{
    m_current = keyOf(row);
    // The commas around both texts make whole keys match: with "-3,-4" the key "-3" is found but
    // "3" is not. A listed node becomes current while the earlier row keeps its white.
    if (QString(u',' + NoHighlightNodes + u',').contains(QString(u',' + m_current + u','))) return;
    PaintRows(row ? m_current : QString());
}

void TNavigationPanel::PaintRows(const QString& whiteNodeNo)
{
    // The test for an empty key keeps a row whose own key is empty from turning white when no
    // highlight is wanted.
    for (QLabel* r : m_upper + m_lower) paintRow(r, !whiteNodeNo.isEmpty() && keyOf(r) == whiteNodeNo ? QColor(Qt::white) : Background);
}

bool TNavigationPanel::IsHighlighted(const QString& nodeNo) const
{
    // Reads the painted colour rather than m_current, so a current node listed in NoHighlightNodes
    // is reported by how its row looks.
    for (QLabel* r : m_upper + m_lower)
        if (keyOf(r) == nodeNo) return r->parentWidget()->palette().color(QPalette::Window) == QColor(Qt::white);
    return false;
}

void TNavigationPanel::lowerRowClick(QLabel* row)
{
    HighlightRow(row);
    if (OnLowerNodeClick) OnLowerNodeClick(row, keyOf(row), row->text().trimmed());
}

void TNavigationPanel::SetNodeVisible(const QString& nodeNo, bool visible)
{
    for (QLabel* r : m_upper + m_lower)
        if (keyOf(r) == nodeNo) r->parentWidget()->setVisible(visible);
    // Laying out again closes the gap of a hidden row or makes room for a shown one; m_current is
    // left as it is.
    layoutRows();
}

QString TNavigationPanel::GetCurrentCaption() const
{
    const TNavigationNode* n = node(m_current);
    return n ? n->NodeName : QString();
}

bool TNavigationPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, since only then is the event known to be a QMouseEvent.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        if (auto* row = qobject_cast<QLabel*>(watched)) {
            m_lower.contains(row) ? lowerRowClick(row) : rowClick(row);
            return true;
        }
    return QFrame::eventFilter(watched, event);
}

} // namespace orvia

/*
 * Draws a one-column list of captions and lets the user pick a row or scroll by one key at a time.
 * m_keys and m_captions run in parallel, and m_visible holds the keys that fit the height;
 * painting and hit testing both take their rectangles from ItemRect, UpRect and DownRect, so what
 * is drawn is what is clicked. Resizing refills m_visible from the first key, which drops the
 * scroll position.
 */
#include "framework/forms/formula/TMyNaviTree.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace orvia {

namespace {
constexpr int StripWidth = 16;
constexpr int MarkWidth = 18;
} // namespace

TMyNaviTree::TMyNaviTree(QWidget* parent) : QWidget(parent)
{
    NormalFontColor = palette().color(QPalette::WindowText);
    setCursor(Qt::PointingHandCursor);
}

void TMyNaviTree::Clear()
{
    m_keys.clear();
    m_captions.clear();
    m_visible.clear();
    m_current.clear();
    update();
}

void TMyNaviTree::AddItem(const QString& key, const QString& caption)
{
    // The first item becomes current. Keys should be distinct, as lookups take the first match.
    if (m_keys.isEmpty()) m_current = key;
    m_keys << key;
    m_captions << caption;
    addVisibleKey(key);
    update();
}

void TMyNaviTree::addVisibleKey(const QString& key)
{
    // One row is kept for the bottom bar, a second for the empty top row if shown. With ItemHeight
    // 20, height 100 and no empty row, the fourth key still fits (100 - 80 = 20), the fifth does
    // not (100 - 100 = 0).
    const int taken = ItemHeight * (int(m_visible.size()) + (IfShowEmpItem ? 2 : 1));
    if ((height() - taken) / ItemHeight > 0) m_visible << key;
}

void TMyNaviTree::SelectItem(const QString& key)
{
    m_current = key;
    update();
}

void TMyNaviTree::ItemClicked(const QString& key)
{
    // The handler runs before m_current is updated; a selection it makes is replaced by the
    // clicked key afterwards.
    if (ItemClickEvent) ItemClickEvent(key);
    SelectItem(key);
}

QString TMyNaviTree::NextKey(const QString& key) const
{
    const qsizetype at = m_keys.indexOf(key);
    return at >= 0 && at + 1 < m_keys.size() ? m_keys[at + 1] : QString();
}

QString TMyNaviTree::PrevKey(const QString& key) const
{
    const qsizetype at = m_keys.indexOf(key);
    // Index 0 and an unknown key (-1) both give an empty string.
    return at > 0 ? m_keys[at - 1] : QString();
}

bool TMyNaviTree::UpShown() const { return !m_keys.isEmpty() && !m_visible.contains(m_keys.front()); }
bool TMyNaviTree::DownShown() const { return !m_keys.isEmpty() && !m_visible.contains(m_keys.back()); }

void TMyNaviTree::ScrollUp()
{
    if (!UpShown() || m_visible.isEmpty()) return;
    // One key in and one out keeps the row count: with A to E, rows B C D become A B C.
    m_visible.prepend(PrevKey(m_visible.front()));
    m_visible.removeLast();
    update();
}

void TMyNaviTree::ScrollDown()
{
    if (!DownShown() || m_visible.isEmpty()) return;
    m_visible.append(NextKey(m_visible.back()));
    m_visible.removeFirst();
    update();
}

void TMyNaviTree::ResetVisibleKeys()
{
    m_visible.clear();
    for (const QString& key : m_keys) addVisibleKey(key);
    update();
}

int TMyNaviTree::MarkerTop() const
{
    // If the current item is scrolled out, the marker falls back to the first row. For the third
    // visible row with the empty row and ItemHeight 20: (2 + 1) * 20 + 1 = 61.
    const int position = std::max<int>(0, int(m_visible.indexOf(m_current)));
    return (position + (IfShowEmpItem ? 1 : 0)) * ItemHeight + 1;
}

int TMyNaviTree::listWidth() const { return width() - (RightType == 1 ? StripWidth : 0); }

QRect TMyNaviTree::ItemRect(const QString& key) const
{
    const qsizetype at = m_visible.indexOf(key);
    if (at < 0) return {};
    return QRect(0, (int(at) + (IfShowEmpItem ? 1 : 0)) * ItemHeight, listWidth(), ItemHeight);
}

QRect TMyNaviTree::UpRect() const
{
    // For width 120, middle is 50: the up mark starts at 30 and the down mark at 70.
    const int middle = (width() - 20) / 2;
    return QRect(middle - 20, height() - ItemHeight + UpDownTop, MarkWidth, ItemHeight - UpDownTop);
}

QRect TMyNaviTree::DownRect() const
{
    const int middle = (width() - 20) / 2;
    return QRect(middle + 20, height() - ItemHeight + UpDownTop, MarkWidth, ItemHeight - UpDownTop);
}

void TMyNaviTree::resizeEvent(QResizeEvent*) { ResetVisibleKeys(); }

void TMyNaviTree::mousePressEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    if (UpShown() && UpRect().contains(at)) return ScrollUp();
    if (DownShown() && DownRect().contains(at)) return ScrollDown();
    for (const QString& key : m_visible)
        if (ItemRect(key).contains(at)) return ItemClicked(key);
}

void TMyNaviTree::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), NormalBackColor);
    p.setPen(BorderLineColor);
    if (IfShowEmpItem) p.drawLine(0, ItemHeight - 1, listWidth(), ItemHeight - 1);
    for (const QString& key : m_visible) {
        const QRect r = ItemRect(key);
        const bool current = key == m_current;
        p.fillRect(r, current ? SelectBackColor : NormalBackColor);
        p.setPen(BorderLineColor);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        // With RightType 2 the current row has no right border and carries the arrow instead.
        if (RightType == 3 || (RightType == 2 && !current)) p.drawLine(r.topRight(), r.bottomRight());
        p.setPen(current ? SelectFontColor : NormalFontColor);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("   ") + m_captions[m_keys.indexOf(key)]);
        if (current && RightType == 2) {
            QPainterPath arrow;
            arrow.moveTo(r.right() - 4, r.top() + 6);
            arrow.lineTo(r.right() - 12, r.center().y());
            arrow.lineTo(r.right() - 4, r.bottom() - 6);
            p.fillPath(arrow, SelectFontColor);
        }
    }
    if (RightType == 1) {
        const QRect strip(listWidth(), 0, StripWidth, height());
        p.fillRect(strip, Qt::white);
        p.setPen(BorderLineColor);
        p.drawLine(strip.topLeft(), strip.bottomLeft());
        p.drawLine(strip.topRight(), strip.bottomRight());
        QPainterPath marker;
        const int top = MarkerTop();
        marker.moveTo(strip.left() + 13, top + 6);
        marker.lineTo(strip.left() + 3, top + ItemHeight / 2);
        marker.lineTo(strip.left() + 13, top + ItemHeight - 6);
        p.fillPath(marker, SelectFontColor);
    }
    // The bottom bar with its scroll marks.
    const QRect bar(0, height() - ItemHeight, width(), ItemHeight);
    // Painted after the rows and over the full width, so it also covers the foot of the RightType
    // 1 strip.
    p.fillRect(bar, NormalBackColor);
    p.setPen(BorderLineColor);
    p.drawLine(bar.topLeft(), bar.topRight());
    const auto triangle = [&](const QRect& r, bool up) {
        QPainterPath t;
        const int cx = r.center().x(), cy = r.center().y();
        // y grows downwards, so the up mark has its base below the centre and its tip above.
        t.moveTo(cx - 5, up ? cy + 3 : cy - 3);
        t.lineTo(cx + 5, up ? cy + 3 : cy - 3);
        t.lineTo(cx, up ? cy - 4 : cy + 4);
        p.fillPath(t, NormalFontColor);
    };
    if (UpShown()) triangle(UpRect(), true);
    if (DownShown()) triangle(DownRect(), false);
}

} // namespace orvia

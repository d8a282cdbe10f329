/*
 * Draws one page of the menu and turns mouse input into page changes, object menus or moved
 * buttons. SetSource and Reload fill m_data, ShowNode chooses the page, and CurBitmap paints it in
 * page coordinates; paintEvent stretches that picture over the widget and toPage maps mouse points
 * back. The current page and the hovered, dragged and selected items are held as numbers or names
 * and looked up in m_data when needed. IsUsable and IfShowCustomPos are handed to the load, so
 * they must be set before SetSource. Edits stay in memory until one of the save methods runs.
 */
#include "app/desktop/TPictrueMenu.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QCursor>
#include <QMenu>
#include <QScreen>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace orvia {

namespace {
const QColor LineColour(220, 40, 40);
const QColor HoverFrame(120, 120, 255);
const QColor GridColour(234, 234, 234);
const QColor ShownLineColour(153, 153, 153);
const QColor SelectedColour(160, 160, 255);

// Returns the distance from a point to the nearest segment of the route, or 1e9 when the route has
// fewer than two points.
double distanceToRoute(const QPolygon& route, const QPoint& p)
{
    double best = 1e9;
    for (int i = 0; i + 1 < route.size(); ++i) {
        const QLineF seg(route[i], route[i + 1]);
        const QPointF d = seg.p2() - seg.p1();
        const double len2 = d.x() * d.x() + d.y() * d.y();
        // The clamp keeps the foot of the perpendicular on the segment: for (0,0) to (100,0) and
        // the point (120,0), t is 1.2, becomes 1, and the distance is 20. A segment of no length
        // uses its start, which avoids dividing by zero.
        const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(QPointF(p) - seg.p1(), d) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, QLineF(seg.pointAt(t), QPointF(p)).length());
    }
    return best;
}

// Rounds to the nearest grid step, halves away from zero: 14 gives 10 and 15 gives 20.
int snap(int v) { return int(std::lround(double(v) / TPictrueMenu::GridStep)) * TPictrueMenu::GridStep; }
} // namespace

TPictrueMenu::TPictrueMenu(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PictrueMenu"));
    setMouseTracking(true);
    setFixedSize(TPictureMenuData::PageWidth, TPictureMenuData::PageHeight);
    m_watch.setInterval(100);
    // An open popup menu takes the mouse, so this widget cannot rely on its own move events; the
    // pointer is polled instead while the menu is visible.
    connect(&m_watch, &QTimer::timeout, this, [this] {
        if (!m_objectMenu || !m_objectMenu->isVisible()) {
            m_watch.stop();
            return;
        }
        const QPoint at = QCursor::pos();
        // The margin of 3 pixels bridges the gap ObjectMenuPlace leaves below the button; without
        // it the menu could close while the pointer crosses over.
        if (m_menuButton.contains(at) || m_objectMenu->geometry().adjusted(-3, -3, 3, 3).contains(at)) return;
        m_watch.stop();
        m_objectMenu->close();
        m_hover.clear();
        update();
    });
    m_hint.setSingleShot(true);
    m_hint.setInterval(300);
    connect(&m_hint, &QTimer::timeout, this, [this] {
        // The button is looked up again by number, because the page may have changed or been
        // reread during the 300 ms and a pointer taken earlier could dangle.
        TMenuNodeStruct* page = CurrentPage();
        const TButtonStruct* b = page ? page->Button(m_hover) : nullptr;
        if (b && b->LinkType == ltPage && !b->ReturnMark) QToolTip::showText(m_hintAt, QStringLiteral("点击进入") + b->NodeName, this);
        // A note stays long enough to be read.
        if (b && b->LinkType == ltNote && !b->LinkObjectList.isEmpty())
            QToolTip::showText(m_hintAt, b->LinkObjectList, this, QRect(), 12000);
    });
}

void TPictrueMenu::SetSource(TADOConnection* connection, const QString& systems, const QString& prdNo, const QString& title)
{
    m_connection = connection;
    m_systems = systems;
    m_prdNo = prdNo;
    m_title = title;
    // Forgetting the page makes Reload start at the top page and not look for a page of the
    // previous source.
    m_current.clear();
    Reload();
}

QImage TPictrueMenu::PaintProductMenu(TADOConnection& connection, const QString& prdNo)
{
    TPictrueMenu menu;
    // The widget is never shown; grab renders it off the screen. IsUsable stays empty, so no
    // operator's rights enter the picture.
    menu.LineVisible = true;
    menu.SetSource(&connection,
                   QStringLiteral("SysNo IN (SELECT SysNo FROM TAF201 WHERE PrdNo = %1)").arg(sql::quotedLiteral(prdNo)), prdNo,
                   GetMenuNameCfg(&connection));
    menu.resize(menu.sizeHint());
    return menu.grab().toImage();
}

void TPictrueMenu::Reload()
{
    const QString shown = m_current;
    // ShowNode returns early for the page already shown, so the number must be cleared or the
    // reread page would not be announced through OnNodeChange.
    m_current.clear();
    m_hover.clear();
    m_dragged.clear();
    if (!m_connection) return;
    m_data.Load(*m_connection, m_systems, m_prdNo, m_title, IfShowCustomPos, IsUsable);
    ShowNode(shown.isEmpty() ? TPictureMenuData::RootPage : shown);
    // The page that was shown may be gone with what was read: the top page then.
    if (m_current.isEmpty()) ShowNode(TPictureMenuData::RootPage);
}

void TPictrueMenu::ShowNode(const QString& nodeNo)
{
    // In edit mode the same page is let through, which clears the selected button and reports the
    // page again.
    if (nodeNo == m_current && !m_adjust) return;
    if (nodeNo != TPictureMenuData::RootPage && m_data.IsNodeClosed(nodeNo)) return;
    TMenuNodeStruct* page = m_data.Page(nodeNo);
    // A page with nothing but its return button is not shown: its parent is.
    for (int guard = 0; page && page->NodeNo != TPictureMenuData::RootPage && page->Buttons.size() <= 1 && guard < 32; ++guard)
        page = m_data.Page(page->ParentNo);
    // The climb to the parent stops after 32 steps, so pages naming each other as parent cannot
    // loop forever. If it ends on no page, the shown one stays.
    if (!page) return;
    // Taken from the page and not from nodeNo, since the climb may have ended at a parent.
    m_current = page->NodeNo;
    m_selected.clear();
    m_hover.clear();
    if (OnNodeChange) OnNodeChange(page->NodeNo, page->NodeName);
    update();
}

QString TPictrueMenu::GetCurrentParentNo() const { return m_current; }

QString TPictrueMenu::Caption() const
{
    if (!m_selected.isEmpty()) return m_selectedCaption;
    const TMenuNodeStruct* page = const_cast<TPictrueMenu*>(this)->CurrentPage();
    return page ? page->NodeName : QString();
}

void TPictrueMenu::selectButton(const TButtonStruct& b)
{
    // From here CurrNodeNo and Caption answer for this button, until ShowNode clears the choice.
    m_selected = b.NodeNo;
    m_selectedCaption = b.NodeName;
    if (OnNodeChange) OnNodeChange(b.NodeNo, b.NodeName);
}

void TPictrueMenu::SetEditMode(bool on)
{
    m_adjust = on;
    // Ends a drag still under way, so it cannot go on when the mode is switched back.
    m_dragged.clear();
    update();
}

void TPictrueMenu::ResetPositions()
{
    // Changes the places in memory; the stored ones stay as they are until a save.
    if (TMenuNodeStruct* page = CurrentPage())
        for (TButtonStruct& b : page->Buttons) b.Position = b.StoredPosition;
    update();
}

void TPictrueMenu::SaveCustomPositions()
{
    if (!m_connection) return;
    // The places are saved for the whole product condition, but the line layout for the shown page
    // alone.
    m_data.SavePositions(*m_connection, m_systems, true);
    m_data.SaveLineLayout(*m_connection, m_current, true);
}

void TPictrueMenu::SavePositions()
{
    // Later loads then read the standard places, so the ones just saved are not covered by custom
    // ones.
    IfShowCustomPos = false;
    if (!m_connection) return;
    m_data.SavePositions(*m_connection, m_systems, false);
    m_data.SaveLineLayout(*m_connection, m_current, false);
}

void TPictrueMenu::SetRedLinesHidden(bool hidden)
{
    m_redHidden = hidden;
    update();
}

TRelationLine* TPictrueMenu::LineAt(const QPoint& pagePoint)
{
    TMenuNodeStruct* page = CurrentPage();
    if (!page) return nullptr;
    // A line counts only when both its buttons are on the shown page. Where lines cross, the first
    // in m_data.Lines wins.
    for (TRelationLine& l : m_data.Lines) {
        const TButtonStruct* a = page->Button(l.FromButton);
        const TButtonStruct* b = page->Button(l.ToButton);
        if (a && b && distanceToRoute(l.Route(a->Rect(), b->Rect()), pagePoint) <= 4) return &l;
    }
    return nullptr;
}

TRelationLine* TPictrueMenu::SelectedLine()
{
    // The selection is kept as a name, so no pointer into m_data.Lines has to survive a reload.
    for (TRelationLine& l : m_data.Lines)
        if (l.Name == m_selectedLine) return &l;
    return nullptr;
}

void TPictrueMenu::SelectLine(const QString& name)
{
    m_selectedLine = name;
    update();
}

bool TPictrueMenu::SelectedLineVisible()
{
    const TRelationLine* l = SelectedLine();
    return l && l->Shown;
}

void TPictrueMenu::SetSelectedLineVisible(bool visible)
{
    const TRelationLine* selected = SelectedLine();
    if (!selected) return;
    // The lines between the same two buttons go together.
    const QString from = selected->FromButton, to = selected->ToButton;
    // Direction matters: a line from A to B does not take one from B to A with it.
    for (TRelationLine& l : m_data.Lines)
        if (l.FromButton == from && l.ToButton == to) l.Shown = visible;
    update();
}

void TPictrueMenu::SetSelectedLineStyle(int style)
{
    const TRelationLine* selected = SelectedLine();
    if (!selected || style < 1 || style > 5) return;
    const QString from = selected->FromButton, to = selected->ToButton;
    // Hidden lines keep their style. The turn points are dropped along with the old style, so the
    // route starts afresh from the new one.
    for (TRelationLine& l : m_data.Lines)
        if (l.FromButton == from && l.ToButton == to && l.Shown) {
            l.Style = style;
            l.TurnPoints.clear();
        }
    update();
}

std::vector<std::pair<TRelationLine, QLine>> TPictrueMenu::PageLines()
{
    std::vector<std::pair<TRelationLine, QLine>> out;
    TMenuNodeStruct* page = CurrentPage();
    if (!page) return out;
    for (const TRelationLine& l : m_data.Lines) {
        const TButtonStruct* a = page->Button(l.FromButton);
        const TButtonStruct* b = page->Button(l.ToButton);
        // The centres describe which buttons are joined; the path drawn and hit by the mouse comes
        // from Route and may have bends.
        if (a && b) out.emplace_back(l, QLine(a->Centre(), b->Centre()));
    }
    return out;
}

QRect TPictrueMenu::ButtonRect(const QString& buttonNo)
{
    TMenuNodeStruct* page = CurrentPage();
    const TButtonStruct* b = page ? page->Button(buttonNo) : nullptr;
    return b ? b->Rect() : QRect();
}

QImage TPictrueMenu::CurBitmap() const
{
    // The image has the page's size whatever the widget's size. Grid, title, lines and buttons are
    // painted in that order, so buttons cover the line ends.
    QImage image(TPictureMenuData::PageWidth, TPictureMenuData::PageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    auto* self = const_cast<TPictrueMenu*>(this);
    TMenuNodeStruct* page = self->CurrentPage();
    if (!page) return image;
    if (m_adjust) {
        painter.setPen(GridColour);
        for (int y = 0; y < image.height(); y += GridStep) painter.drawLine(0, y, image.width(), y);
        for (int x = 0; x < image.width(); x += GridStep) painter.drawLine(x, 0, x, image.height());
    }
    QFont title = font();
    title.setPointSize(16);
    title.setBold(true);
    const TPictureMenuData::TStoredFont titleFont = TPictureMenuData::ParseFont(page->TitleFont, title, QColor(29, 63, 122));
    painter.setFont(titleFont.font);
    painter.setPen(titleFont.colour);
    painter.drawText(QRect(0, 50, image.width(), 40), Qt::AlignHCenter | Qt::AlignTop, page->NodeName);
    if (m_adjust || LineVisible) {
        // PageLines returns only lines with both buttons on this page, so the lookups of from and
        // to below cannot come back null.
        for (const auto& [line, ends] : self->PageLines()) {
            // In the layout a shown line is grey and a hidden one red (white
            // while red lines are hidden); outside it hidden lines are not drawn.
            if (!m_adjust && !line.Shown) continue;
            QColor colour = !m_adjust ? LineColour : line.Shown ? ShownLineColour : m_redHidden ? QColor(Qt::white) : LineColour;
            // Comes after the general colour so that a selected hidden line shows red even while
            // red lines are hidden.
            if (m_adjust && line.Name == m_selectedLine) colour = line.Shown ? SelectedColour : LineColour;
            painter.setPen(QPen(colour, 2));
            // Fills the arrow head; the brush is reset after the loop so that it does not leak
            // into the buttons.
            painter.setBrush(colour);
            const TButtonStruct* from = page->Button(line.FromButton);
            const TButtonStruct* to = page->Button(line.ToButton);
            const QPolygon route = line.Route(from->Rect(), to->Rect());
            painter.drawPolyline(route);
            // An arrow head where the last leg (of some length) meets the button it leads to.
            int legStart = int(route.size()) - 2;
            while (legStart > 0 && route.at(legStart) == route.last()) --legStart;
            // Points equal to the last one were skipped, since a leg of no length has no
            // direction. For (0,0), (50,0), (50,0) the leg starts at index 0.
            const QLineF l(route.at(legStart), route.last());
            QPointF tip = l.p2();
            // Walks back from the end in steps of 1% to the first point outside the button. On a
            // leg from x 0 to 100 into a button starting at x 80, the tip lands at 79. If no point
            // is outside, the tip stays at the end.
            for (double t = 1.0; t > 0; t -= 0.01)
                if (!to->Rect().contains(l.pointAt(t).toPoint())) {
                    tip = l.pointAt(t);
                    break;
                }
            // Screen y grows downwards, hence the negated dy here and the negated sines below. For
            // a leg to the right the angle is 0 and the two wings lie about 9.2 pixels behind the
            // tip and 3.9 above and below it.
            const double angle = std::atan2(-l.dy(), l.dx());
            QPainterPath head;
            head.moveTo(tip);
            head.lineTo(tip - QPointF(std::cos(angle - 0.4) * 10, -std::sin(angle - 0.4) * 10));
            head.lineTo(tip - QPointF(std::cos(angle + 0.4) * 10, -std::sin(angle + 0.4) * 10));
            head.closeSubpath();
            painter.drawPath(head);
        }
        painter.setBrush(Qt::NoBrush);
    }
    // The first button lies on top.
    for (auto it = page->Buttons.rbegin(); it != page->Buttons.rend(); ++it)
        if (it->Visible) drawButton(painter, *it, it->NodeNo == m_hover);
    return image;
}

void TPictrueMenu::drawButton(QPainter& painter, const TButtonStruct& b, bool hovered) const
{
    const QRect r = b.Rect();
    QFont caption = font();
    caption.setPointSize(11);
    const TPictureMenuData::TStoredFont captionFont = TPictureMenuData::ParseFont(b.LableFont, caption, Qt::black);
    painter.setFont(captionFont.font);
    if (b.Picture.isNull()) {
        // No picture: the caption in a frame.
        painter.setPen(QColor(90, 120, 180));
        painter.setBrush(Qt::white);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.drawImage(r, b.Picture);
    }
    // A button without a picture shows its caption regardless of IfListLable, as it would
    // otherwise be an empty frame.
    if (b.IfListLable || b.Picture.isNull()) {
        painter.setPen(b.Usable ? captionFont.colour : QColor(150, 150, 150));
        painter.drawText(r, Qt::AlignCenter, b.NodeName);
    }
    // A half transparent veil greys the picture as well as the caption.
    if (!b.Usable) painter.fillRect(r, QColor(200, 200, 200, 110));
    // A note is not lit up: it leads nowhere.
    if (hovered && b.Usable && b.LinkType != ltNote) {
        painter.setPen(QPen(HoverFrame, 2));
        painter.drawRect(r.adjusted(1, 1, -1, -1));
    }
}

void TPictrueMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(rect(), CurBitmap());
}

QPoint TPictrueMenu::toPage(const QPoint& p) const
{
    // Undoes the stretching in paintEvent: in a widget 1580 wide, x 400 is page x 200. The lower
    // bound of 1 avoids dividing by zero.
    return {p.x() * TPictureMenuData::PageWidth / std::max(1, width()), p.y() * TPictureMenuData::PageHeight / std::max(1, height())};
}

TButtonStruct* TPictrueMenu::buttonAt(const QPoint& p)
{
    TMenuNodeStruct* page = CurrentPage();
    if (!page) return nullptr;
    // The first match wins, which agrees with CurBitmap painting the first button last: the button
    // seen on top gets the mouse.
    for (TButtonStruct& b : page->Buttons)
        if (b.Visible && b.HitRect().contains(p)) return &b;
    return nullptr;
}

void TPictrueMenu::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = toPage(event->position().toPoint());
    TButtonStruct* b = buttonAt(p);
    if (m_adjust) {
        m_dragged = b ? b->NodeNo : QString();
        m_lastPoint = p;
        // Off the buttons a press picks the line under it.
        if (!b) {
            const TRelationLine* line = LineAt(p);
            // A press on empty ground clears the line selection.
            SelectLine(line ? line->Name : QString());
        }
        return;
    }
    if (!b || event->button() != Qt::LeftButton) return;
    // A button that offers objects shows them again; a double click runs it.
    if (b->LinkType == ltSystemObjects && !b->LinkObjectList.isEmpty()) {
        if (b->Usable) PopupObjectMenu(*b);
        return;
    }
    ExecuteButton(b->NodeNo);
}

void TPictrueMenu::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_adjust || event->button() != Qt::LeftButton) return;
    TButtonStruct* b = buttonAt(toPage(event->position().toPoint()));
    // Other buttons already ran on the first press, so a double click must not run them again.
    if (b && b->LinkType == ltSystemObjects && !b->LinkObjectList.isEmpty()) ExecuteButton(b->NodeNo);
}

void TPictrueMenu::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = toPage(event->position().toPoint());
    TMenuNodeStruct* page = CurrentPage();
    if (m_adjust && !m_dragged.isEmpty() && page) {
        if (TButtonStruct* b = page->Button(m_dragged)) {
            // Adding the movement keeps the spot where the button was gripped: from (100,50), a
            // move of the pointer from x 105 to 115 puts it at (110,50).
            b->Position += p - m_lastPoint;
            m_lastPoint = p;
            update();
        }
        return;
    }
    TButtonStruct* b = buttonAt(p);
    const QString hover = b ? b->NodeNo : QString();
    setCursor(b ? (m_adjust ? Qt::SizeAllCursor : Qt::PointingHandCursor) : Qt::ArrowCursor);
    // Acts only when the hovered button changes; otherwise each small movement would rebuild and
    // reopen the object menu.
    if (hover != m_hover) {
        m_hover = hover;
        m_hint.stop();
        QToolTip::hideText();
        m_hintAt = event->globalPosition().toPoint();
        if (b && !m_adjust && (b->LinkType == ltPage || b->LinkType == ltNote)) m_hint.start();
        update();
        if (b && !m_adjust && b->Usable && (b->LinkType == ltSystemObjects || b->LinkType == ltObjects)) PopupObjectMenu(*b);
    }
}

void TPictrueMenu::mouseReleaseEvent(QMouseEvent*)
{
    TMenuNodeStruct* page = CurrentPage();
    if (!m_adjust || m_dragged.isEmpty() || !page) return;
    if (TButtonStruct* b = page->Button(m_dragged)) {
        // The button snaps to the grid and stays on the page.
        const int x = std::clamp(snap(b->Position.x()), 0, TPictureMenuData::PageWidth - b->Size.width());
        const int y = std::clamp(snap(b->Position.y()), 0, TPictureMenuData::PageHeight - b->Size.height());
        b->Position = {x, y};
    }
    m_dragged.clear();
    update();
}

void TPictrueMenu::leaveEvent(QEvent*)
{
    m_hint.stop();
    // The pointer may be on its way into the object menu: the watch decides.
    if (m_objectMenu && m_objectMenu->isVisible()) return;
    m_hover.clear();
    unsetCursor();
    update();
}

QMenu* TPictrueMenu::BuildObjectMenu(const TButtonStruct& button)
{
    // Only one object menu exists at a time. A menu or action from an earlier call is gone after
    // this line, so callers must not keep them.
    delete m_objectMenu;
    m_objectMenu = new QMenu(this);
    m_objectMenu->setObjectName(QStringLiteral("ObjectMenu"));
    for (const TPictureMenuObject& o : m_data.ObjectsOf(button)) {
        QAction* a = m_objectMenu->addAction(o.Name);
        a->setObjectName(QStringLiteral("Object%1").arg(o.ObjectNo));
        a->setToolTip(o.Code);
        // Without an IsUsable handler each object is enabled.
        a->setEnabled(!IsUsable || IsUsable(o.ObjectNo));
        // Copies for the lambda, because the loop's reference is gone by the time the entry is
        // chosen.
        const int no = o.ObjectNo;
        const QString code = o.Code;
        connect(a, &QAction::triggered, this, [this, no, code] {
            if (OnLinkBill) OnLinkBill(no, code);
            update();
        });
    }
    if (!m_objectMenu->isEmpty()) {
        m_objectMenu->addSeparator();
        QAction* rights = m_objectMenu->addAction(QStringLiteral("查看权限"));
        rights->setObjectName(QStringLiteral("ShowRights"));
        // Holds the disabled objects too, so their rights can be looked at as well.
        QList<int> objects;
        for (const TPictureMenuObject& o : m_data.ObjectsOf(button)) objects << o.ObjectNo;
        connect(rights, &QAction::triggered, this, [this, objects] {
            if (OnShowRights) OnShowRights(objects);
        });
    }
    return m_objectMenu;
}

// Example: on a screen of 800 by 600 at (0,0), a button at (750,560) sized 40 by 20 and a menu of
// 100 by 80 give x 698, moved in from the right edge, and y 481, above the button.
QPoint TPictrueMenu::ObjectMenuPlace(const QRect& button, const QSize& menu, const QRect& screen)
{
    QPoint at(button.left(), button.bottom() + 1);
    if (at.x() < screen.left()) at.setX(screen.left());
    if (at.x() + menu.width() > screen.right()) at.setX(screen.right() - menu.width() - 1);
    // Near the screen's foot the menu opens above the button.
    if (at.y() + menu.height() > screen.bottom())
        at.setY(std::max(screen.top() + 1, button.top() - menu.height() + 1));
    else
        at.setY(at.y() + 1);
    return at;
}

void TPictrueMenu::PopupObjectMenu(const TButtonStruct& button)
{
    QMenu* menu = BuildObjectMenu(button);
    if (menu->isEmpty()) return;
    if (OnBeforeVisMenu) OnBeforeVisMenu(menu);
    // Must follow OnBeforeVisMenu, whose handler may have disabled this entry along with the
    // others.
    if (QAction* rights = menu->findChild<QAction*>(QStringLiteral("ShowRights"))) rights->setEnabled(true);
    const QRect r = button.Rect();
    // Scales page coordinates to the widget, the reverse of toPage, before going to the screen.
    const QPoint topLeft = mapToGlobal(QPoint(r.left() * width() / TPictureMenuData::PageWidth, r.top() * height() / TPictureMenuData::PageHeight));
    const QPoint bottomRight =
        mapToGlobal(QPoint(r.right() * width() / TPictureMenuData::PageWidth, r.bottom() * height() / TPictureMenuData::PageHeight));
    m_menuButton = QRect(topLeft, bottomRight);
    menu->setMinimumWidth(m_menuButton.width());
    QScreen* screen = this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 15, 1 << 15);
    menu->popup(ObjectMenuPlace(m_menuButton, menu->sizeHint(), area));
    // Started after the popup, since a tick that finds the menu hidden stops the watch.
    m_watch.start();
}

void TPictrueMenu::ExecuteButton(const QString& buttonNo)
{
    TMenuNodeStruct* page = CurrentPage();
    TButtonStruct* b = page ? page->Button(buttonNo) : nullptr;
    if (!b || !b->Usable || !b->Visible) return;
    switch (b->LinkType) {
    case ltPage:
        // For a page button LinkObjectList holds the number of the page it leads to.
        if (!b->LinkObjectList.isEmpty()) ShowNode(b->LinkObjectList);
        return;
    case ltSystem:
    case ltClosedSystem:
        // A system of the top page is the window's to show; elsewhere it is chosen.
        if ((b->ParentNo.isEmpty() || b->ParentNo == TPictureMenuData::RootPage) && OnLinkSystem)
            OnLinkSystem(b->NodeNo, b->NodeName);
        else
            selectButton(*b);
        return;
    case ltDocument:
        if (OnLinkDoc) OnLinkDoc(b->NodeNo, b->LinkObjectList);
        return;
    case ltObjects:
    case ltSystemObjects: {
        if (b->LinkObjectList.isEmpty()) return;
        QMenu* menu = BuildObjectMenu(*b);
        QList<QAction*> open;
        // The name prefix leaves out the separator and the rights entry, so only objects the
        // operator may open are counted.
        for (QAction* a : menu->actions())
            if (a->isEnabled() && a->objectName().startsWith(u"Object")) open << a;
        if (open.size() == 1) {
            open.first()->trigger(); // one object: it opens at once
            return;
        }
        selectButton(*b);
        // This rebuilds the menu, so neither menu nor the actions in open may be used afterwards.
        PopupObjectMenu(*b);
        return;
    }
    default: return;
    }
}

} // namespace orvia

/*
 * Shows a block of menu entries under a title bar that can be folded. Build filters the rows it is
 * given, merges or marks those that are reports, and creates one item per entry, whose clicks go
 * to the owner's handlers by entry index. In the mode with one entry per object, hovering a merged
 * entry opens a pop-up list of its rows, which a timer closes once the pointer has left it.
 * Folding only changes the module's height; a change of width refits the items.
 */
#include "framework/controls/TMenuModule.h"

#include "framework/controls/TMenuObject.h"
#include "framework/controls/TMyImageEx.h"
#include "framework/controls/lookup/TPopListFrm.h"

#include <QCursor>
#include <QEvent>
#include <QScreen>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace orvia {

TMenuModule::TMenuModule(QWidget* parent, const QString& caption, const QString& groupNo)
    : TPanelModule(parent), m_groupNo(groupNo)
{
    setObjectName(QStringLiteral("Module") + groupNo);
    resize(200, height());
    SetTitle(caption);
    m_reportListTimer.setInterval(100);
    connect(&m_reportListTimer, &QTimer::timeout, this, [this] { hideReportListAway(); });
}

// Entries already built keep their tops; the place freed or taken by the title counts only at the
// next Build.
void TMenuModule::SetHideTitle(bool hide)
{
    m_hideTitle = hide;
    TitlePanel()->setVisible(!hide);
}

namespace {
// The mark of a report template: a user-defined report, hidden from the page's pop-up menu.
QLabel* customReportMark()
{
    auto* mark = new QLabel;
    mark->setObjectName(QStringLiteral("CustomMark"));
    QPixmap p(16, 14);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(QColor(0xd0, 0x80, 0x00));
    painter.setBrush(QColor(0xff, 0xf3, 0xd0));
    painter.drawRect(2, 1, 11, 11);
    painter.drawLine(5, 5, 10, 5);
    painter.drawLine(5, 8, 10, 8);
    painter.end();
    mark->setPixmap(p);
    mark->resize(p.size());
    mark->setToolTip(QStringLiteral("此为自定义报表，可右键设置隐藏"));
    return mark;
}
} // namespace

void TMenuModule::Build(const std::vector<TMenuEntry>& rows)
{
    if (m_reportList) m_reportList->hide();
    m_reportListTimer.stop();
    qDeleteAll(EntryItems());
    m_rows.clear();
    for (const TMenuEntry& r : rows)
        if (ShowUnusable || r.HasRight) m_rows.push_back(r);
    // Which entries stand for several rows (one object with its reports).
    m_entries.clear();
    // Runs parallel to m_entries. With one entry per object it means that several rows were
    // merged; otherwise it marks a row of type 5, which gets the report mark.
    std::vector<bool> grouped;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (Mode == TEntryMode::OnePerObject) {
            // Only neighbouring rows are merged, so rows of one object must arrive together:
            // object numbers 10, 10, 12, 10 give three entries, the first of them merged. The
            // first row of a run supplies the entry's caption, code and right.
            if (i > 0 && m_rows[i].ObjectNo == m_rows[i - 1].ObjectNo) {
                grouped.back() = true;
                continue;
            }
            grouped.push_back(false);
        } else {
            grouped.push_back(m_rows[i].ObjectTypeNo == 5);
        }
        m_entries.push_back(m_rows[i]);
    }
    QList<QWidget*> items;
    for (int i = 0; i < int(m_entries.size()); ++i) {
        const TMenuEntry& e = m_entries[i];
        auto* item = new TMenuObject(this, e.Code, e.HasRight, e.Caption, QString::number(e.ObjectNo));
        // Reports can share an object number, so their names carry the caption too. Entry() looks
        // for the plain form and therefore never finds a row of type 5.
        item->setObjectName(e.ObjectTypeNo == 5 ? QStringLiteral("Entry%1_%2").arg(e.ObjectNo).arg(e.Caption)
                                                : QStringLiteral("Entry%1").arg(e.ObjectNo));
        item->setProperty("HasRight", e.HasRight);
        item->SetMarkStyle(TMenuObject::MarkStyle::Grey);
        item->SetMarked(e.Marked);
        item->WidenOnHover = true;
        item->Label()->setToolTip(e.HasRight ? e.Code : QStringLiteral("没有权限"));
        item->Label()->setCursor(Qt::PointingHandCursor);
        // The entry fires even when the operator may not use it: the owner decides.
        // The owner may rebuild or free the module meanwhile: it gets a copy
        // of the entry, and its handler runs from a copy.
        item->OnClick = [this, i](QWidget*, const QString&) {
            if (m_reportList) m_reportList->hide();
            if (!OnEntryClick || i >= int(m_entries.size())) return;
            const auto handler = OnEntryClick;
            handler(TMenuEntry(m_entries[i]));
        };
        item->OnDblClick = [this, i](QWidget*, const QString&) {
            if (m_reportList) m_reportList->hide();
            if (!OnEntryDblClick || i >= int(m_entries.size())) return;
            const auto handler = OnEntryDblClick;
            handler(TMenuEntry(m_entries[i]));
        };
        if (grouped[i] && Mode == TEntryMode::OnePerObject) {
            auto* marker = new TMyImageEx(item);
            item->SetMarker(marker);
            marker->OnImageMove = [this, item, i] { showReportList(item, i); };
            item->OnHover = [this, item, i] { showReportList(item, i); };
        } else if (grouped[i]) {
            item->SetMarker(customReportMark());
        }
        // Needed because Qt leaves a child hidden when it is added to a parent that is already
        // visible.
        item->show();
        items << item;
    }
    m_fullHeight = grid().Place(items, m_hideTitle ? HiddenTitleTop : TitleHeight, width()) + 50;
    // Recorded before SetViewMode changes the height, so that the resize this causes does not
    // refit entries just placed.
    m_laidWidth = width();
    m_built = true;
    // Every build unfolds the module, even one that was folded before.
    SetViewMode(TViewMode::ViMax);
    setVisible(!m_entries.empty() || KeepWhenEmpty);
}

// Collects its names from all kept rows with the entry's code, not just the merged run. Captions
// are trimmed here and again when a name is clicked, as the text is the only link back to the row;
// of two equal captions the first row opens.
void TMenuModule::showReportList(TMenuObject* item, int entry)
{
    if (entry >= int(m_entries.size())) return;
    const QString code = m_entries[entry].Code;
    QStringList names;
    for (const TMenuEntry& r : m_rows)
        if (r.Code == code) names << r.Caption.trimmed();
    if (!m_reportList) {
        m_reportList = new TPopListFrm(this);
        m_reportList->setObjectName(QStringLiteral("ReportList"));
    }
    // A name opens its own row: the object itself or one of its reports.
    const auto open = [this, code](QLabel* label, bool twice) {
        const QString name = label->text();
        m_reportList->hide();
        const auto handler = twice ? OnEntryDblClick : OnEntryClick;
        if (!handler) return;
        for (const TMenuEntry& r : m_rows)
            if (r.Code == code && r.Caption.trimmed() == name) {
                // Copied because the handler may rebuild the module and so replace m_rows while it
                // runs.
                const TMenuEntry row = r;
                handler(row);
                return;
            }
    };
    // Set anew at each showing, since the one list serves all entries and the callbacks hold the
    // code of the current one.
    m_reportList->OnItemClick = [open](QLabel* label) { open(label, false); };
    m_reportList->OnItemDblClick = [open](QLabel* label) { open(label, true); };
    m_reportList->resize(item->width(), m_reportList->height());
    m_reportList->FillList(names, item->Label()->font().pointSize());
    QPoint at = item->mapToGlobal(QPoint(0, 0));
    const QScreen* screen = item->screen();
    // A list that would run off the screen opens upwards, still covering the item's top 20 pixels.
    // With the item at y = 1000, a list 200 high and the screen ending at 1079, it moves to 820
    // and ends at 1020.
    if (screen && at.y() + m_reportList->height() > screen->geometry().bottom())
        at.ry() -= m_reportList->height() - 20;
    m_reportList->move(at);
    m_reportList->show();
    m_reportList->raise();
    m_reportListTimer.start();
}

// Runs on each timer tick, every 100 ms, while the list is open. If a click or a build has already
// hidden the list, the next tick just stops the timer.
void TMenuModule::hideReportListAway()
{
    if (!m_reportList || !m_reportList->isVisible()) {
        m_reportListTimer.stop();
        return;
    }
    if (m_reportList->frameGeometry().contains(QCursor::pos())) return;
    m_reportList->hide();
    m_reportListTimer.stop();
}

// Calls OnViewModeChange even if the mode is unchanged, and Build comes through here too; a
// handler that calls Build without a guard would recurse.
void TMenuModule::SetViewMode(TViewMode mode)
{
    StoreViewMode(mode);
    const bool folded = mode == TViewMode::ViMin;
    setFixedHeight(folded ? TitleHeight : std::max(m_fullHeight, TitleHeight));
    TitleButton()->setIcon(style()->standardIcon(folded ? QStyle::SP_TitleBarMaxButton : QStyle::SP_TitleBarMinButton));
    TitleButton()->setToolTip(folded ? QStringLiteral("展开") : QStringLiteral("收起"));
    // Makes a surrounding layout ask sizeHint() again, which reports the height just fixed.
    updateGeometry();
    if (OnViewModeChange) OnViewModeChange(this);
}

void TMenuModule::MinimizeClick() { SetViewMode(Collapsed() ? TViewMode::ViMax : TViewMode::ViMin); }

// The first module not hidden is never folded. The sum keeps the height a module had before
// folding, so once `room` is exceeded all later ones fold too: heights 300, 300 and 200 in a room
// of 500 leave only the first open.
void TMenuModule::CollapseOverflow(const QList<TMenuModule*>& modules, int room)
{
    int sum = 0;
    bool first = true;
    for (TMenuModule* m : modules) {
        // isHidden() is true only for modules hidden explicitly, so this also works before the
        // window is shown.
        if (m->isHidden()) continue;
        sum += m->height();
        if (!first && sum > room) m->SetCollapsed(true);
        first = false;
    }
}

QSize TMenuModule::sizeHint() const { return {TPanelModule::sizeHint().width(), height()}; }

// The resize refit takes this order as the grid order, so it must remain the order in which Build
// created the items.
QList<TMenuObject*> TMenuModule::EntryItems() const { return findChildren<TMenuObject*>(Qt::FindDirectChildrenOnly); }

TMenuObject* TMenuModule::Entry(int objectNo) const
{
    return findChild<TMenuObject*>(QStringLiteral("Entry%1").arg(objectNo), Qt::FindDirectChildrenOnly);
}

// Lists each object once, in entry order, leaving out rows of type 5. Entries without the right
// are included when ShowUnusable let them in.
QList<int> TMenuModule::ObjectNos() const
{
    QList<int> out;
    for (const TMenuEntry& e : m_entries)
        if (e.ObjectTypeNo != 5 && !out.contains(e.ObjectNo)) out << e.ObjectNo;
    return out;
}

// The button is made on the first call only; later calls swap the handler, which the menu action
// looks up when triggered. An empty handler hides the button.
void TMenuModule::SetRightsHandler(std::function<void(const QList<int>& objectNos)> handler)
{
    m_showRights = std::move(handler);
    if (!m_rights) {
        m_rights = new QToolButton(TitlePanel());
        m_rights->setObjectName(QStringLiteral("RightsButton"));
        m_rights->setAutoRaise(true);
        m_rights->setFixedSize(25, 22);
        m_rights->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        m_rights->setPopupMode(QToolButton::InstantPopup);
        auto* popup = new QMenu(m_rights);
        popup->setObjectName(QStringLiteral("RightsPopup"));
        QAction* view = popup->addAction(QStringLiteral("权限查看"));
        view->setObjectName(QStringLiteral("ActRightsView"));
        connect(view, &QAction::triggered, this, [this] {
            if (!m_showRights) return;
            const auto handler = m_showRights;
            handler(ObjectNos());
        });
        m_rights->setMenu(popup);
        m_rights->installEventFilter(this);
    }
    m_rights->setVisible(bool(m_showRights));
    placeRightsButton();
}

void TMenuModule::placeRightsButton()
{
    if (m_rights) m_rights->move(std::max(0, width() - RightMargin() - m_rights->width()), 2);
}

// The call is queued because QToolButton::showMenu() does not return until the menu closes, which
// would hold up the enter event.
bool TMenuModule::eventFilter(QObject* watched, QEvent* event)
{
    // The rights menu opens as the pointer reaches its button.
    if (watched == m_rights && event->type() == QEvent::Enter && m_rights->isEnabled())
        QMetaObject::invokeMethod(m_rights, &QToolButton::showMenu, Qt::QueuedConnection);
    return TPanelModule::eventFilter(watched, event);
}

// A merged entry counts by the right of its first row alone.
int TMenuModule::UsableEntryCount() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const TMenuEntry& e) { return e.HasRight; }));
}

void TMenuModule::resizeEvent(QResizeEvent* event)
{
    TPanelModule::resizeEvent(event);
    placeRightsButton();
    // Folding and the build's own height leave the entries where they are.
    if (!m_built || m_laidWidth == width()) return;
    m_laidWidth = width();
    QList<QWidget*> items;
    for (TMenuObject* item : EntryItems()) items << item;
    grid().Refit(items, width());
}

} // namespace orvia

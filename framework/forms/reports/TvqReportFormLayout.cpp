// The shown conditions in a grid of three columns, whenever they differ from
// the design (a user layout, a list of shown conditions, another number of
// groups). Positions count the placed groups from 1; position p stands in
// column p mod 3 (1, 2, then 0 for the third), a row starting at p mod 3 = 1.
// Each group keeps its designed shape: its caption moves, the rest follows.

#include "framework/forms/reports/TvqReportFormExtend.h"

#include "framework/data/query/ReportLayoutOffer.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/forms/reports/TQueryConSettingForm.h"
#include "framework/reports/ReportData.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QSet>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace orvia {

namespace {

// Pixel spacing of the grid. GridLeft is also the limit that ShiftConditionsIntoView holds the
// first column to, so changing it moves both the start of the grid and that correction.
constexpr int ColumnGap = 20;
constexpr int RowGap = 8;
constexpr int GridLeft = 2;
constexpr int GridTop = 8;
constexpr int PlaceholderWidth = 300;

bool isCaption(const QWidget* w) { return qobject_cast<const QLabel*>(w) != nullptr; }
bool isCheck(const QWidget* w) { return qobject_cast<const QCheckBox*>(w) != nullptr; }
// A check box whose caption stands left of its box.
bool captionLeft(const QWidget* w) { return isCheck(w) && w->layoutDirection() == Qt::RightToLeft; }
bool isRadioGroup(const QWidget* w) { return qobject_cast<const TRadioGroup*>(w) != nullptr; }
// A plain panel: a frame or widget of no class of its own.
bool isPanel(const QWidget* w)
{
    // Compared by exact class name because a cast would accept every widget as a QWidget, and a
    // QLabel as a QFrame. Classes derived from the two therefore do not count as panels.
    const QByteArray cls = w->metaObject()->className();
    return cls == QByteArrayLiteral("QFrame") || cls == QByteArrayLiteral("QWidget");
}

// The first control stands for its whole group: its hidden flag, its object name and its place are
// what the layout reads. An empty group gives null, so callers check before using it.
QWidget* firstOf(const TConditionControls& group) { return group.empty() ? nullptr : group.front().second; }
bool visibleGroup(const TConditionControls& group)
{
    // isHidden reads the control's own flag, so a group on a tab page or window that is not on
    // screen at the moment still counts as visible.
    const QWidget* w = firstOf(group);
    return w && !w->isHidden();
}

} // namespace

bool TvqReportFormExtend::IsQueryConditionShown(const QString& name) const
{
    // An empty list means no restriction, not that nothing is shown.
    return ShownQueryConditions.isEmpty() || ShownQueryConditions.contains(name);
}

bool TvqReportFormExtend::IsRealConditionGroup(int group) const
{
    return !TControlGroup::IsPlaceholder(LayoutGroups->GetCaption(group));
}

bool TvqReportFormExtend::groupIsShown(int group) const
{
    const TConditionControls* controls = LayoutGroups->GetGroup(group);
    const QWidget* first = controls ? firstOf(*controls) : nullptr;
    // The list of shown conditions names query conditions only, so it is left aside while the
    // filter groups are being laid out.
    return first && (FilterLayoutMode || IsQueryConditionShown(first->objectName()));
}

// For groups of several controls the widest first control and the widest remainder are taken
// separately, since captions get lined up on their right edges. Captions of 60 and 90 with
// remainders of 150 and 120 ask for 90 + 150 = 240, more than either group alone. A lone control
// competes with that sum as a whole.
int TvqReportFormExtend::GetConditionColumnWidth(int column) const
{
    int p = 1;
    int mf = 0, mt = 0, single = 0;
    for (int g = 0; g < LayoutGroups->GetGroupCount(); ++g) {
        const TConditionControls& group = *LayoutGroups->GetGroup(g);
        if (!visibleGroup(group) || (IsRealConditionGroup(g) && !groupIsShown(g)))
            continue;
        if (p % 3 == column) {
            const QWidget* first = firstOf(group);
            const int f = first->width();
            // The remainder is measured from the first control's right edge to the furthest right
            // edge in the group, so the space between caption and field is included.
            const int edge = first->x() + first->width();
            int right = edge;
            for (size_t i = 1; i < group.size(); ++i)
                right = std::max(right, group[i].second->x() + group[i].second->width());
            if (group.size() >= 2) {
                mf = std::max(mf, f);
                mt = std::max(mt, right - edge);
            } else if (IsRealConditionGroup(g)) {
                single = std::max(single, f);
            } else {
                // A lone placeholder has no meaningful width of its own, so it reserves a fixed
                // one.
                single = std::max(single, PlaceholderWidth);
            }
        }
        ++p;
    }
    return std::max(single, mf + mt);
}

int TvqReportFormExtend::GetConditionLabelWidth(int column) const
{
    int p = 1, widest = 0;
    for (int g = 0; g < LayoutGroups->GetGroupCount(); ++g) {
        const TConditionControls& group = *LayoutGroups->GetGroup(g);
        if (!visibleGroup(group) || !groupIsShown(g))
            continue;
        if (p % 3 == column && isCaption(firstOf(group)))
            widest = std::max(widest, firstOf(group)->width());
        ++p;
    }
    return widest;
}

// Rows count from 1. A full row returns at its third group; an incomplete last row is answered
// after the loop. With five groups, row 2 holds positions 4 and 5, and the final return gives the
// taller of them.
int TvqReportFormExtend::GetConditionRowHeight(int row) const
{
    int p = 1, rows = 0, highest = 0;
    for (int g = 0; g < LayoutGroups->GetGroupCount(); ++g) {
        const TConditionControls& group = *LayoutGroups->GetGroup(g);
        if (!visibleGroup(group) || !groupIsShown(g))
            continue;
        if (p % 3 == 1) {
            highest = 0;
            ++rows;
        }
        const QWidget* a = group.front().second;
        const QWidget* b = a;
        for (const auto& entry : group) {
            if (entry.second->y() <= a->y())
                a = entry.second;
            if (entry.second->y() >= b->y())
                b = entry.second;
        }
        // Tops less than 20 pixels apart count as one line, whose height is that of the taller
        // control. Otherwise the span counts: tops at 10 and 40 with a lower control 20 high give
        // 40 + 20 - 10 = 50.
        const int height = std::abs(a->y() - b->y()) < 20 ? std::max(a->height(), b->height()) : b->y() + b->height() - a->y();
        highest = std::max(highest, height);
        if (p % 3 == 0 && rows == row)
            return highest;
        ++p;
    }
    return highest;
}

// Finds the left edge that lines a group up with the one rowsUp rows higher in the same column,
// using the positions LayoutConditionGroups has recorded so far. x is written only when the result
// is true; on false the caller keeps the column's own left edge.
bool TvqReportFormExtend::AlignWithGroupAbove(int group, int position, int rowsUp, int& x) const
{
    // Position 5 with rowsUp 1 looks at position 2. Positions 1 to 3 have nothing above them and
    // stop here, which also ends the recursion below.
    if (3 * rowsUp >= position)
        return false;
    const auto above = m_layoutPositions.find(position - 3 * rowsUp);
    if (above == m_layoutPositions.end())
        return false;
    const QWidget* r = firstOf(*LayoutGroups->GetGroup(above->second));
    const QWidget* q = firstOf(*LayoutGroups->GetGroup(group));
    if (!r || !q)
        return false;
    if (isCaption(r) && isCaption(q)) {
        // Right edges flush: a caption above at 10 with width 80 ends at 90, so one of width 50
        // starts at 40.
        x = r->x() + r->width() - q->width();
        return true;
    }
    if (isCaption(r) && captionLeft(q)) {
        // The box is at the right end of such a check box, so its right edge goes 17 pixels beyond
        // that of the caption above. The opposite case further down subtracts the same 17.
        x = r->x() + r->width() - q->width() + 17;
        return true;
    }
    if (isCheck(r) && isCaption(q)) {
        // A check box with its caption on the right offers no edge for a caption to follow, so the
        // search goes on one row higher.
        if (!captionLeft(r))
            return AlignWithGroupAbove(group, position, rowsUp + 1, x);
        x = r->x() + r->width() - q->width() - 17;
        return true;
    }
    if (isRadioGroup(r) && isCaption(q)) {
        x = r->x() + r->width() - q->width() - 9;
        return true;
    }
    return false;
}

// Hides the panels that belong to no group, since their controls are about to be moved out of
// them. Names are compared, and empty names are not collected, so an unnamed panel counts as
// stray. A panel's children are walked whether or not it is hidden itself.
void TvqReportFormExtend::HideStrayPanels(QWidget* target)
{
    QSet<QString> named;
    for (int g = 0; g < LayoutGroups->GetGroupCount(); ++g)
        for (const auto& entry : *LayoutGroups->GetGroup(g))
            if (!entry.second->objectName().isEmpty())
                named.insert(entry.second->objectName());
    // Through the panels and group boxes only: the inner parts of controls are not panels.
    std::function<void(QWidget*)> walk = [&](QWidget* parent) {
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w)
                continue;
            if (isPanel(w)) {
                if (!w->isHidden() && !named.contains(w->objectName()))
                    w->hide();
                walk(w);
            } else if (qobject_cast<QGroupBox*>(w) && !isRadioGroup(w)) {
                walk(w);
            }
        }
    };
    walk(target);
}

// Places the visible, shown groups of LayoutGroups on target row by row. Column widths and label
// widths are measured before anything moves, because moving and aligning changes the positions
// they are read from. Groups left out take no position, so the following ones close up.
void TvqReportFormExtend::LayoutConditionGroups(QWidget* target)
{
    HideStrayPanels(target);
    const int w1 = GetConditionColumnWidth(1);
    const int w2 = GetConditionColumnWidth(2);
    const int l2 = GetConditionLabelWidth(2);
    const int l3 = GetConditionLabelWidth(0);
    // The third column's width is not needed, as nothing stands to its right. Widths of 240 and
    // 200 give x2 = 2 + 240 + 20 = 262 and x3 = 262 + 200 + 20 = 482.
    const int x1 = GridLeft, x2 = x1 + w1 + ColumnGap, x3 = x2 + w2 + ColumnGap;
    int x = GridLeft, y = GridTop, p = 1, rows = 0, h = 0;
    m_layoutPositions.clear();
    QStringList hidden;
    for (int g = 0; g < LayoutGroups->GetGroupCount(); ++g) {
        const TConditionControls& group = *LayoutGroups->GetGroup(g);
        if (!visibleGroup(group))
            continue;
        if (!groupIsShown(g)) {
            hidden << QString::number(g);
            continue;
        }
        // Taken once at the start of a row and already covering all its groups, so that y can
        // advance by it after the third.
        if (p % 3 == 1)
            h = GetConditionRowHeight(++rows);
        // Later rows find this group through its position, so it must be recorded for every placed
        // group.
        m_layoutPositions[p] = g;
        int aligned = 0;
        if (AlignWithGroupAbove(g, p, 1, aligned))
            x = aligned;
        // The group's controls onto the target where they stand, then moved together.
        for (const auto& entry : group) {
            QWidget* w = entry.second;
            if (w->parentWidget() == target)
                continue;
            // Changing the parent hides a widget and resets its place, so both are read first and
            // put back after. The flag is the control's own and is not set by a hidden parent
            // panel.
            const bool wasHidden = w->isHidden();
            // A control inside target, at any depth, has its place converted to target's
            // coordinates. One from elsewhere keeps its numbers as they are.
            const QPoint at = w->parentWidget() && target->isAncestorOf(w) ? w->parentWidget()->mapTo(target, w->pos()) : w->pos();
            w->setParent(target);
            w->move(at);
            w->setVisible(!wasHidden);
        }
        // Sends the current index again although it has not changed, so that whatever listens to
        // the group runs once more after the move.
        if (auto* radio = qobject_cast<TRadioGroup*>(firstOf(group)))
            emit radio->itemIndexChanged(radio->ItemIndex());
        QWidget* first = firstOf(group);
        int left = x;
        // Only the top row needs this, as lower rows follow the group above. With a widest label
        // of 90 in column 2, a caption of 60 starts 30 pixels in and ends where the widest would.
        // The first column's top caption stays at the column's left edge.
        if (isCaption(first) && p <= 3) {
            if (p == 2)
                left += l2 - first->width();
            else if (p == 3)
                left += l3 - first->width();
        }
        // One shift for the whole group, computed before its first control moves, keeps the
        // distances within the group as designed.
        const QPoint shift(left - first->x(), y - first->y());
        for (const auto& entry : group)
            entry.second->move(entry.second->pos() + shift);
        if (p % 3 == 1) {
            x = x2;
        } else if (p % 3 == 2) {
            x = x3;
        } else {
            y += h + RowGap;
            x = x1;
        }
        ++p;
    }
    if (!hidden.isEmpty())
        LayoutGroups->HideGroups(hidden.join(QLatin1Char(',')));
}

// Sets the heights of the condition area and its tab control from what is placed on the query
// page. It must run after the groups are laid out, because it reads the place of the last row.
void TvqReportFormExtend::FitConditionHostHeight()
{
    if (QLayout* own = TabSheet1->layout()) {
        // A heir that lays its conditions out with a layout of its own: the
        // query page as high as the layout's rows ask, so that no row is
        // squeezed below a line of its font.
        // Every row a line of its font at least; a row's small buttons keep their size.
        for (QWidget* row : TabSheet1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!qobject_cast<QToolButton*>(row))
                row->setMinimumHeight(std::max(row->minimumHeight(), row->fontMetrics().height()));
        // Drops the cached size hint, so that the one read below takes in the new minimum heights.
        own->invalidate();
        // The height the tab control needs around its page. The second value is a floor for when
        // the current sizes give too little: 150 - 120 = 30 against a tab bar of 24 + 12 = 36
        // gives 36.
        const int inset = std::max(pcTop->height() - TabSheet1->height(), pcTop->tabBar()->sizeHint().height() + 12);
        const int page = own->sizeHint().height() + inset;
        pcTop->setMaximumHeight(page);
        pcTop->setFixedHeight(page);
        pcTop->resize(pcTop->width(), page);
        ConditionHost->setFixedHeight(page);
        ConditionHost->resize(ConditionHost->width(), page);
        ConditionHostHeight = page;
        return;
    }
    if (LayoutGroups->GetGroupCount() == 0)
        return;
    // Finds the first group of the last row. Groups outside the shown list were hidden by the
    // layout, so checking visibility is enough here.
    int p = 1, rows = 0, lastRowGroup = 0;
    for (int g = 0; g < LayoutGroups->GetGroupCount(); ++g) {
        if (!visibleGroup(*LayoutGroups->GetGroup(g)))
            continue;
        if (p % 3 == 1) {
            ++rows;
            lastRowGroup = g;
        }
        ++p;
    }
    const QWidget* first = firstOf(*LayoutGroups->GetGroup(lastRowGroup));
    // A last row starting at 64 with height 24 asks for 24 + 64 + 10 = 98. With a designed host of
    // 80 and page of 102, the host becomes 98 and the page 98 - 80 + 102 = 120, keeping the
    // designed difference.
    const int v = GetConditionRowHeight(rows) + (first ? first->y() : 0) + 10;
    if (v > DesignHostHeight) {
        ConditionHost->setFixedHeight(v);
        pcTop->setMaximumHeight(v - DesignHostHeight + DesignPageHeight);
        pcTop->setFixedHeight(v - DesignHostHeight + DesignPageHeight);
    } else {
        ConditionHost->setFixedHeight(v);
        pcTop->setMaximumHeight(v + 22);
        pcTop->setFixedHeight(v + 22);
    }
    ConditionHostHeight = ConditionHost->height();
}

// Right-aligning can push a wide caption in the first column past the left edge. Below a caption
// of width 50 at 2, one of width 80 starts at 52 - 80 = -28, so everything moves right by 30.
void TvqReportFormExtend::ShiftConditionsIntoView()
{
    int p = 1, d = 0;
    for (int g = 0; g < LayoutGroups->GetGroupCount(); ++g) {
        const TConditionControls& group = *LayoutGroups->GetGroup(g);
        if (!visibleGroup(group) || !groupIsShown(g))
            continue;
        if (p % 3 == 1 && firstOf(group)->x() < GridLeft)
            d = std::max(d, GridLeft - firstOf(group)->x());
        ++p;
    }
    if (d == 0)
        return;
    // All visible groups move by the same amount, not only the first column, so the columns keep
    // their distances and alignment.
    for (int g = 0; g < LayoutGroups->GetGroupCount(); ++g) {
        const TConditionControls& group = *LayoutGroups->GetGroup(g);
        if (!visibleGroup(group))
            continue;
        for (const auto& entry : group)
            entry.second->move(entry.second->x() + d, entry.second->y());
    }
}

// Runs the same layout once for the query groups and, for a user layout, again for the filter
// groups. The measuring methods read LayoutGroups and FilterLayoutMode, so both must be set before
// each pass. After the second pass LayoutGroups still points to the filter groups;
// ApplyLayoutNumber sets it back.
void TvqReportFormExtend::BuildConditionControls()
{
    if (DataModule() && DataModule()->DBConn.Connected())
        ApplyFunctionConfig();
    FilterLayoutMode = false;
    LayoutGroups = &QueryGroups;
    if (LayoutNo > 0) {
        QueryGroups.ReorderByList(LayoutConditionList);
        QueryGroups.InsertLayoutCells(this, LayoutConditionList, true);
    } else {
        QueryGroups.ReorderByList(ShownQueryCaptions);
    }
    LayoutConditionGroups(TabSheet1);
    // The height depends on the rows just placed. The shift that follows changes only x, so the
    // height stays valid.
    FitConditionHostHeight();
    ShiftConditionsIntoView();
    if (LayoutNo <= 0)
        return;
    FilterLayoutMode = true;
    LayoutGroups = &FilterGroups;
    FilterGroups.ReorderByList(LayoutConditionList);
    LayoutConditionGroups(PanelRefresh);
}

// Reads the report's stored list of shown conditions and hides or shows the groups to match.
// Without a data module, a row or any entry, both lists stay empty, which the other methods take
// as no restriction.
void TvqReportFormExtend::LoadShownQueryConditions(TControlGroup& groups)
{
    ShownQueryCaptions.clear();
    ShownQueryConditions.clear();
    TvqDM* dm = DataModule();
    if (!dm)
        return;
    auto row = bills::openRows(dm->DBConn, QStringLiteral("SELECT QueryCondIndividuation FROM TAF337 WHERE ObjectNo = :ObjectNo"),
                               {{QStringLiteral("ObjectNo"), QString::number(ObjectNo)}});
    // Without a list the conditions stand as designed.
    if (row->IsEmpty())
        return;
    ShownQueryConditions = FieldListEntries(row->Fields(0).AsString());
    if (ShownQueryConditions.isEmpty())
        return;
    BuildShownGroupNames();
    QStringList hide, show;
    for (int g = 0; g < groups.GetGroupCount(); ++g) {
        const TConditionControls* group = groups.GetGroup(g);
        const QWidget* first = group ? firstOf(*group) : nullptr;
        // A placeholder is no condition and cannot be listed, so it is neither hidden nor shown
        // from here.
        if (!first || TControlGroup::IsPlaceholder(groups.GetCaption(g)))
            continue;
        // A listed group hidden by an earlier list shows again; the others keep their design.
        if (!ShownQueryConditions.contains(first->objectName()))
            hide << QString::number(g);
        else if (first->isHidden())
            show << QString::number(g);
    }
    if (!hide.isEmpty())
        groups.HideGroups(hide.join(QLatin1Char(',')));
    if (!show.isEmpty())
        groups.ShowGroups(show.join(QLatin1Char(',')));
}

// Translates the stored control names into captions, which ReorderByList works with. The outcome
// follows the order of the list, not that of the design; a name without a group is dropped, and
// the first matching group wins.
void TvqReportFormExtend::BuildShownGroupNames()
{
    ShownQueryCaptions.clear();
    for (const QString& name : ShownQueryConditions)
        for (int g = 0; g < QueryGroups.GetGroupCount(); ++g) {
            const TConditionControls* group = QueryGroups.GetGroup(g);
            if (group && firstOf(*group) && firstOf(*group)->objectName() == name) {
                ShownQueryCaptions << QueryGroups.GetCaption(g);
                break;
            }
        }
}

// Decides between the grid and the design. Of nine groups, a list of six calls for the grid. A
// list of nine does not, even in another order, and leaves the decision to the number of groups.
bool TvqReportFormExtend::IsLayoutChanged(int layoutNo)
{
    if (layoutNo > 0)
        return true;
    if (!ShownQueryConditions.isEmpty() && ShownQueryConditions.size() < QueryGroups.GetGroupCount())
        return true;
    return QueryGroups.GetGroupCount() != DesignGroupCount;
}

void TvqReportFormExtend::PrepareShownConditions()
{
    // The window as designed is the standard layout.
    CreateLayoutTemplate();
    // Designed places must be recorded before the first layout moves anything, as restoring relies
    // on them.
    RecordFilterPositions(PanelRefresh);
    RecordFilterPositions(VQ_2_FilterPublicCondition);
    RecordGroupBoxPositions(TabSheet1);
    LoadShownQueryConditions(QueryGroups);
    QueryGroups.ReorderByList(ShownQueryCaptions);
    // A form opened on a layout (its custom object number set before it showed) shows that layout.
    if (LayoutNo > 0)
        ApplyLayoutNumber(LayoutNo, LayoutName);
    else if (IsLayoutChanged(LayoutNo))
        ApplyLayoutNumber(0, LayoutName);
}

// Switches the form to a user layout, or to the standard report when the number is zero or less.
// Controls return to their designed places first, so each layout starts from the design and not
// from the one before it.
void TvqReportFormExtend::ApplyLayoutNumber(int layoutNo, const QString& name)
{
    const bool layout = layoutNo > 0;
    // From the designed places: the controls back in their group boxes and filter panels.
    RestoreGroupBoxes(TabSheet1);
    RestoreFilterPositions();
    if (ConfigureMenuItem)
        ConfigureMenuItem->setText(layout ? QStringLiteral("设置") : QStringLiteral("配置"));
    // The set-up windows themselves refuse changes to an operator who may not configure the report.
    Action(QStringLiteral("VQ_2_ActQueryConIndiv"))->setVisible(!layout);
    Action(QStringLiteral("VQ_2_ActCollectConIndiv"))->setVisible(!layout);
    for (const char* step : {"VQ_2_ActSetQueryCon", "VQ_2_ActSetColCon", "VQ_2_ActSetVisFields"})
        Action(QString::fromLatin1(step))->setVisible(layout && MayEditLayouts);
    if (layout) {
        LayoutName = name;
        LayoutNo = layoutNo;
        DefaultLayout = false;
    } else {
        LayoutName = DefaultLayoutName;
        LayoutNo = 0;
        DefaultLayout = true;
    }
    ApplyLayoutGroups(layoutNo, name);
    if (IsLayoutChanged(layoutNo)) {
        // The grid takes the controls of group boxes as the page's own.
        if (FlattenGroupBoxes(TabSheet1))
            QueryGroups.Rebuild();
        // Without a grid, the designed heights are put back, as an earlier layout may have changed
        // them.
        BuildConditionControls();
    } else if (DesignHostHeight > 0) {
        ConditionHost->setFixedHeight(DesignHostHeight);
        ConditionHostHeight = DesignHostHeight;
        pcTop->setMaximumHeight(DesignPageHeight);
        pcTop->setFixedHeight(DesignPageHeight);
    }
    UpdateFilterPanelsVisibility();
    // The menu read again: a layout gone meanwhile leaves the standard report's name.
    BuildLayoutMenu();
    // Set after the menu is built, because BuildLayoutMenu can put LayoutName back to the default.
    Action(QStringLiteral("ActOpenReportCarcase"))->setText(LayoutName);
    LayoutGroups = &QueryGroups;
    StackTopPanels();
}

// Works on the standard report only. The window is created once and kept, while the conditions are
// handed to it anew each time. Its outcome is not taken from the window but read again from the
// table.
void TvqReportFormExtend::VQ_2_ActQueryConIndivExecute()
{
    if (LayoutNo > 0)
        return;
    if (!m_querySetting) {
        m_querySetting = std::make_unique<TQueryConSettingForm>(this);
        m_querySetting->setDataModule(DataModule());
        m_querySetting->ObjectNo = QString::number(ObjectNo);
        m_querySetting->CanConfigure = MayConfigureQuery;
        m_querySetting->ConditionGroups = &QueryGroups;
    }
    m_querySetting->SetConditions(ShownQueryConditions.join(QLatin1Char(',')));
    // The chooser as the user left it, whatever applying the layout again chooses.
    TSelectItems keptItems;
    GroupItems.CopyTo(keptItems);
    // Held until the method returns, so it also stays over the form while the layout is applied
    // again.
    const std::unique_ptr<QWidget> overlay = ShowSnapshotOverlay();
    const int result = RunQuerySettingWindow ? RunQuerySettingWindow(*m_querySetting) : m_querySetting->ShowModal();
    if (result != mrOk)
        return;
    WaitCursor wait;
    LoadShownQueryConditions(QueryGroups);
    BuildShownGroupNames();
    ApplyLayoutNumber(LayoutNo > 0 ? LayoutNo : 0, LayoutName);
    keptItems.CopyTo(GroupItems);
    frmSelectBox->RefreshLists();
    UpdateZeroColumnSwitch();
}

// --- the designed places of the condition controls ------------------------------------

void TvqReportFormExtend::RecordFilterPositions(QWidget* panel)
{
    for (QObject* o : panel->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->objectName().isEmpty())
            continue;
        if (!ControlPositions.contains(w->objectName()))
            ControlPositions.insert(w->objectName(), TControlInfo{w->pos(), panel});
        bool inGroup = false;
        for (int g = 0; g < FilterGroups.GetGroupCount() && !inGroup; ++g)
            for (const auto& entry : *FilterGroups.GetGroup(g))
                inGroup = inGroup || entry.second == w;
        if (!inGroup && isPanel(w))
            RecordFilterPositions(w);
    }
}

void TvqReportFormExtend::RestorePanelPositions(QWidget* panel)
{
    // Worked on as a copy, because giving a control another parent changes the panel's own list of
    // children.
    const QList<QObject*> children = panel->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* w = qobject_cast<QWidget*>(*it);
        const auto found = w ? ControlPositions.constFind(w->objectName()) : ControlPositions.constEnd();
        if (found == ControlPositions.constEnd() || !found->Parent)
            continue;
        if (w->parentWidget() != found->Parent) {
            const bool wasHidden = w->isHidden();
            w->setParent(found->Parent);
            w->setVisible(!wasHidden);
        }
        w->move(found->Position);
    }
}

void TvqReportFormExtend::RestoreFilterPositions()
{
    RestorePanelPositions(VQ_2_FilterPublicCondition);
    RestorePanelPositions(PanelRefresh);
}

void TvqReportFormExtend::RecordGroupBoxPositions(QWidget* page)
{
    // Each place is relative to the direct container, which may be a panel inside the box, so that
    // container is recorded as the parent too.
    std::function<void(QWidget*, QWidget*)> record = [&](QWidget* container, QWidget* box) {
        for (QObject* o : container->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->objectName().isEmpty()) {
                GroupBoxPositions.insert(w->objectName(), TControlInfo{w->pos(), container});
                if (isPanel(w))
                    record(w, box);
            }
    };
    for (QGroupBox* box : page->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly))
        if (!isRadioGroup(box))
            record(box, box);
}

bool TvqReportFormExtend::FlattenGroupBoxes(QWidget* page)
{
    bool flattened = false;
    for (QGroupBox* box : page->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (isRadioGroup(box))
            continue;
        for (QObject* o : box->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->objectName().startsWith(QStringLiteral("qt_"))) {
                // A control at 10, 20 in a box at 100, 50 lands at 110, 70 on the page, so it does
                // not appear to move.
                const QPoint at = w->pos() + box->pos();
                const bool wasHidden = w->isHidden();
                w->setParent(page);
                w->move(at);
                w->setVisible(!wasHidden);
                flattened = true;
            }
        box->hide();
    }
    return flattened;
}

void TvqReportFormExtend::RestoreGroupBoxes(QWidget* page)
{
    // Places first, parents after: a control keeps its recorded place in its recorded parent.
    std::vector<std::pair<QWidget*, QWidget*>> moves;
    for (QObject* o : page->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        const auto found = w ? GroupBoxPositions.constFind(w->objectName()) : GroupBoxPositions.constEnd();
        if (found != GroupBoxPositions.constEnd() && found->Parent && found->Parent != page) {
            w->move(found->Position);
            moves.emplace_back(w, found->Parent);
        }
    }
    // Done in a second loop because a new parent removes the control from the page's list of
    // children, which the first loop walks.
    for (const auto& move : moves) {
        const bool wasHidden = move.first->isHidden();
        const QPoint at = move.first->pos();
        move.first->setParent(move.second);
        move.first->move(at);
        move.first->setVisible(!wasHidden);
        if (auto* box = qobject_cast<QGroupBox*>(move.second))
            box->show();
    }
}

// Adjusts the heights for whichever page is current, judged by FilterPageShown. The filter page is
// arranged the same way with or without a changed layout.
void TvqReportFormExtend::RefreshConditionPanels(int layoutNo)
{
    UpdateFilterPanelsVisibility();
    LayoutGroups = &QueryGroups;
    const bool queryPage = !FilterPageShown;
    if (IsLayoutChanged(layoutNo)) {
        if (queryPage)
            FitConditionHostHeight();
        else
            ArrangeConditionPanels();
    } else if (queryPage) {
        ConditionHost->setFixedHeight(DesignHostHeight);
        ConditionHostHeight = DesignHostHeight;
        pcTop->setMaximumHeight(DesignPageHeight);
        pcTop->setFixedHeight(DesignPageHeight);
    } else {
        ArrangeConditionPanels();
    }
    // The two page flags are set as opposites, and only while the condition area has a height;
    // when it is collapsed they keep their values.
    if (ConditionHost->height() > 0) {
        QueryPageShown = queryPage;
        FilterPageShown = !queryPage;
    }
}

// Rebuilds the menu from the stored layouts. Each entry carries a number as its data: 0 for the
// standard report, the layout's own number, or -1 for maintenance, which openReportClick ignores.
// Without a data module only the standard entry is made.
void TvqReportFormExtend::BuildLayoutMenu()
{
    OpenReportCarcase->clear();
    QAction* standard = OpenReportCarcase->addAction(DefaultLayoutName);
    standard->setObjectName(QStringLiteral("openReport"));
    standard->setToolTip(QStringLiteral("常用报表"));
    standard->setData(0);
    // Offered only on a form opened under a custom object number, as the way back to the standard
    // report. The layout with that same number is hidden below in turn.
    standard->setVisible(!CustomObjectNo.isEmpty());
    connect(standard, &QAction::triggered, this, [this, standard] { openReportClick(standard); });
    TvqDM* dm = DataModule();
    if (!dm)
        return;
    // The layouts of the report the operator made, or is named among their viewers, or that name no viewers.
    auto rows = bills::openRows(dm->DBConn,
                                QStringLiteral("SELECT ReportTemplateNo, ReportTemplateName, ReportTemplateExp, ReportHandlerNo, "
                                               "ReportAccessingManList FROM TAF225 WHERE ReportObjectNo = :ObjectNo AND "
                                               "ReportFilterComponentMessage IS NOT NULL AND ReportTotalField IS NOT NULL AND "
                                               "ReportListField IS NOT NULL ORDER BY ListNo"),
                                {{QStringLiteral("ObjectNo"), QString::number(ObjectNo)}});
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    bool any = false, current = false;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        if (!LayoutOfferedTo(*rows, me))
            continue;
        const int number = rows->FieldByName(QStringLiteral("ReportTemplateNo")).AsInteger();
        QAction* item = OpenReportCarcase->addAction(rows->FieldByName(QStringLiteral("ReportTemplateName")).AsString());
        item->setData(number);
        item->setToolTip(rows->FieldByName(QStringLiteral("ReportTemplateExp")).AsString());
        item->setVisible(QString::number(number) != CustomObjectNo.trimmed());
        connect(item, &QAction::triggered, this, [this, item] { openReportClick(item); });
        any = true;
        // Notes whether the applied layout is still among those offered; if it is not, the number
        // and name are reset after the loop.
        current = current || number == LayoutNo;
    }
    if (MayEditLayouts) {
        QAction* edit = OpenReportCarcase->addAction(any ? QStringLiteral("维护自定义报表") : QStringLiteral("报表自定义"));
        edit->setData(-1);
        TAction* maintain = Action(QStringLiteral("ActEditReportCarcase"));
        connect(edit, &QAction::triggered, maintain, [maintain] { maintain->Execute(); });
    }
    Action(QStringLiteral("ActOpenReportCarcase"))->setVisible(any);
    if (LayoutNo > 0 && !current) {
        // The applied layout is gone: the standard report's name stands.
        LayoutNo = 0;
        LayoutName = DefaultLayoutName;
    } else if (!any) {
        // No layouts: the standard report, under whatever name it shows (a stored report's).
        LayoutNo = 0;
    }
    if (VQ_2_PopupPanel)
        FillLayoutPanel(VQ_2_PopupPanel, *rows, 1);
    if (ButtonPanel)
        ArrangeLayoutButtons();
}

bool TvqReportFormExtend::LayoutOfferedTo(TDataSet& row, const QString& employee)
{
    // The namespace must be written out, since inside the class the plain name would find this
    // method instead of the free function.
    return orvia::LayoutOfferedTo(row.FieldByName(QStringLiteral("ReportHandlerNo")).AsString(),
                                  row.FieldByName(QStringLiteral("ReportAccessingManList")).AsString(), employee);
}

void TvqReportFormExtend::openReportClick(QAction* item)
{
    if (!item || item->data().toInt() < 0)
        return;
    ApplyLayoutNumber(item->data().toInt(), item->text().trimmed());
}

// Text that is not a number converts to 0 and so gives the standard report, while "12" applies
// layout 12. The caption serves as the layout's name only in the latter case.
void TvqReportFormExtend::SetCustomObjectNo(const QString& text)
{
    TvqStandardForm::SetCustomObjectNo(text);
    ApplyLayoutNumber(text.trimmed().toInt(), Caption());
}

} // namespace orvia

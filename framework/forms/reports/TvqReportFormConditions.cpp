// The query page and the filter page above the report grid: one shows at a
// time, both fold away once a report is made so that the grid gets the room;
// the filter panel is sized to what it holds.

#include "framework/forms/reports/TvqReportFormExtend.h"

#include "framework/forms/TVQOperateObjectBar.h"
#include "platform/ui/Action.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QTabWidget>
#include <QToolButton>

namespace orvia {

namespace {

// Takes direct children in child order, without their own descendants. isHidden() tests the
// child's own state, so controls still count while the host around them is folded.
QList<QWidget*> visibleChildren(const QWidget* panel)
{
    QList<QWidget*> out;
    for (QWidget* child : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            out << child;
    return out;
}

} // namespace

int TvqReportFormExtend::CountVisibleControls(const QWidget* panel) { return int(visibleChildren(panel).size()); }

// Measures from the highest top edge to the lowest bottom edge of the shown controls, gaps
// included. With controls at y 8, height 20, and y 40, height 22, the result is 62 - 8 = 54. A
// panel that shows nothing gives 0.
int TvqReportFormExtend::GetPanelContentHeight(const QWidget* panel)
{
    const QList<QWidget*> shown = visibleChildren(panel);
    if (shown.isEmpty())
        return 0;
    const QWidget* top = shown.first();
    const QWidget* bottom = shown.first();
    for (const QWidget* w : shown) {
        if (w->y() <= top->y())
            top = w; // the last one among equals
        if (w->y() + w->height() >= bottom->y() + bottom->height())
            bottom = w;
    }
    return bottom->y() + bottom->height() - top->y();
}

// The first shown child in child order, not the topmost one, lands at (2, 8); the others keep
// their distance to it. If it stands at (12, 48), everything moves by (-10, -40).
void TvqReportFormExtend::MoveContentToOrigin(QWidget* panel)
{
    const QList<QWidget*> shown = visibleChildren(panel);
    if (shown.isEmpty())
        return;
    const QPoint offset = QPoint(2, 8) - shown.first()->pos();
    for (QWidget* w : shown)
        w->move(w->pos() + offset);
}

// A height of 0 hides the host and leaves its fixed height as it was. For the condition host the
// amount matters only as zero or not.
void TvqReportFormExtend::setHostHeight(QWidget* host, int height)
{
    // The query host follows its page's height; the filter host is as high as its content.
    if (host == FilterHost && height > 0)
        host->setFixedHeight(height);
    host->setVisible(height > 0);
}

void TvqReportFormExtend::foldConditionHost()
{
    setHostHeight(ConditionHost, 0);
    CollapsedStrip->setFixedHeight(3);
}

// The index counts positions after the panel has been taken out, hence the clamp to the shorter
// layout. A panel outside the client area's box layout stays where it is.
void TvqReportFormExtend::moveToTop(QWidget* panel, int index)
{
    auto* layout = qobject_cast<QBoxLayout*>(ClientArea()->layout());
    if (!layout || layout->indexOf(panel) < 0)
        return;
    layout->removeWidget(panel);
    layout->insertWidget(std::min(index, layout->count()), panel);
}

void TvqReportFormExtend::StackTopPanels()
{
    // Top-aligned: the condition host first, the filter host below it.
    moveToTop(ConditionHost, 0);
    // This order matters. With the filter host placed first, a later insert of the condition host
    // at 0 could push it to 2 and leave another panel between them.
    moveToTop(FilterHost, 1);
    CollapsedStrip->setFixedHeight(0);
}

void TvqReportFormExtend::OpenQueryPage()
{
    setHostHeight(ConditionHost, DesignHostHeight);
    ConditionHostHeight = DesignHostHeight;
    StackTopPanels();
    QueryPageShown = true;
}

// The content is measured first, because FilterHostHeight is what opens the host. With nothing to
// show that height is 0 and the host stays hidden.
void TvqReportFormExtend::OpenFilterPage()
{
    ArrangeConditionPanels();
    setHostHeight(FilterHost, FilterHostHeight);
    StackTopPanels();
    FilterPageShown = true;
}

// The two page flags decide which button looks pressed, so this has to run after they change. An
// action without a button on the bar is skipped.
void TvqReportFormExtend::UpdateConditionButtons()
{
    for (const auto& [name, shown] : {std::pair{"ActQueryCondition", QueryPageShown}, std::pair{"VQ_2_ActFilterCondition", FilterPageShown}})
        if (QToolButton* button = OperateBar()->FindActionButton(QString::fromLatin1(name))) {
            button->setCheckable(true);
            button->setChecked(shown);
        }
}

void TvqReportFormExtend::ArrangeConditionPanels()
{
    int a = 0;
    if (!VQ_2_FilterPublicCondition->isHidden()) {
        a = GetPanelContentHeight(VQ_2_FilterPublicCondition);
        VQ_2_FilterPublicCondition->setFixedHeight(a + 10);
        // One of the two controls starting lower than the content is high means the content sits
        // away from the panel's top, so it is pulled up to the origin.
        if (a < VQ_2_OverTurn->y() || a < VQ_2_UnitedColumn->y())
            MoveContentToOrigin(VQ_2_FilterPublicCondition);
    }
    const int b = PanelRefresh->isHidden() ? 0 : GetPanelContentHeight(PanelRefresh);
    // Contents of 54 and 30 give a filter panel of 64 and a host of 104. When both are empty the
    // height is 0, which setHostHeight takes as hide.
    FilterHostHeight = a + b <= 0 ? 0 : a + b + 20;
    if (FilterPageShown)
        setHostHeight(FilterHost, FilterHostHeight);
}

// Toggles the query page and first folds the filter page if that is open. This handler and
// VQ_2_ActFilterConditionExecute call each other on the other's flag, so both flags set at once
// would send them round without end.
void TvqReportFormExtend::ActQueryConditionExecute()
{
    if (FilterPageShown)
        VQ_2_ActFilterConditionExecute();
    if (!FormattedPageActive()) {
        pcTop->setTabVisible(pcTop->indexOf(TabSheet1), true);
        pcTop->setTabVisible(pcTop->indexOf(TabSheet2), false); // the summary conditions have their own window
    }
    pcTop->setCurrentWidget(TabSheet1);
    // Without a report there is no grid to make room for, so the page is opened, never folded, and
    // the user gets a message.
    if (!ReportMade) {
        OpenQueryPage();
        UpdateConditionButtons();
        MessageBox(this, GetPhrase(1157), QStringLiteral("提示"), 0);
        return;
    }
    // Cleared up front so that folding leaves it false; OpenQueryPage sets it again on the other
    // path.
    QueryPageShown = false;
    if (!ConditionHost->isHidden())
        foldConditionHost();
    else
        OpenQueryPage();
    UpdateConditionButtons();
    // Both go to position 0, so the later one, the button panel, ends up on top with
    // ReportCarcasePanel right below it.
    moveToTop(ReportCarcasePanel, 0);
    moveToTop(VQ_2_BtnPanel, 0);
    afterConditionToggle();
}

void TvqReportFormExtend::afterConditionToggle()
{
    PanelRefresh->setVisible(CountVisibleControls(PanelRefresh) > 0);
    if (GridConnect.Active() && !GridConnect.IsEmpty())
        refreshScrollBar();
    // Lets pending layout and paint work run now, while clicks and keys wait until the toggle is
    // over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The counterpart of ActQueryConditionExecute. Without a report it opens no filter page; it shows
// a message and brings the query tab to the front.
void TvqReportFormExtend::VQ_2_ActFilterConditionExecute()
{
    if (QueryPageShown)
        ActQueryConditionExecute();
    if (!ReportMade) {
        MessageBox(this, GetPhrase(1156), QStringLiteral("提示"), 0);
        pcTop->setCurrentWidget(TabSheet1);
        return;
    }
    FilterPageShown = false;
    if (!FilterHost->isHidden()) {
        setHostHeight(FilterHost, 0);
        CollapsedStrip->setFixedHeight(3);
    } else {
        OpenFilterPage();
    }
    UpdateConditionButtons();
}

// Folds or reopens the condition host alone: the page flags and the pressed state of the buttons
// stay as they are.
void TvqReportFormExtend::VQ_2_ActHideConditionExecute()
{
    if (!ConditionHost->isHidden()) {
        foldConditionHost();
    } else {
        setHostHeight(ConditionHost, ConditionHostHeight);
        CollapsedStrip->setFixedHeight(0);
        moveToTop(ReportCarcasePanel, 0);
        moveToTop(VQ_2_BtnPanel, 0);
    }
    afterConditionToggle();
}

// The visibility of both panels has to be settled first, since ArrangeConditionPanels counts a
// hidden panel as no height. Before a report is made the filter host stays folded whatever it
// holds.
void TvqReportFormExtend::UpdateFilterPanelsVisibility()
{
    VQ_2_FilterPublicCondition->setVisible(CountVisibleControls(VQ_2_FilterPublicCondition) > 0);
    PanelRefresh->setVisible(CountVisibleControls(PanelRefresh) > 0);
    ArrangeConditionPanels();
    if (!ReportMade)
        setHostHeight(FilterHost, 0);
}

void TvqReportFormExtend::buildConditionHosts()
{
    // The filter conditions leave their tab for a host of their own below the query page.
    if (VQ_2_FilterPublicCondition->parentWidget() != FilterHost) {
        FilterHost->layout()->addWidget(VQ_2_FilterPublicCondition);
        FilterHost->layout()->addWidget(PanelRefresh);
        pcTop->setTabVisible(pcTop->indexOf(TabSheet3), false);
    }
    QueryGroups.SetContainer(TabSheet1);
    FilterGroups.SetContainer(PanelRefresh);
    DesignPageHeight = pcTop->height();
    // At least 1, because setHostHeight reads 0 as hide and a host measured at 0 could then not be
    // opened.
    DesignHostHeight = std::max(1, ConditionHost->height());
    ConditionHostHeight = DesignHostHeight;
    QueryPageShown = true;
    FilterPageShown = false;
    UpdateFilterPanelsVisibility();
    setHostHeight(FilterHost, 0);
    UpdateConditionButtons();
}

// A group counts as shown by its first control alone. Placeholder captions and null or empty
// groups are passed over.
bool TvqReportFormExtend::hasShownCondition(const TControlGroup& groups)
{
    for (int i = 0; i < groups.GetGroupCount(); ++i) {
        const TConditionControls* group = groups.GetGroup(i);
        if (!TControlGroup::IsPlaceholder(groups.GetCaption(i)) && group && !group->empty() && !group->front().second->isHidden())
            return true;
    }
    return false;
}

void TvqReportFormExtend::SetConditionActionsVisible(int mode)
{
    TVQOperateObjectBar* bar = OperateBar();
    // Only the actions the bar has a button for.
    if (bar->FindActionButton(QStringLiteral("ActQueryCondition")))
        Action(QStringLiteral("ActQueryCondition"))
            ->setVisible(mode == 1 ? hasShownCondition(QueryGroups) : !VQ_2_pnlQueryCondition->children().isEmpty());
    const bool filterButton = bar->FindActionButton(QStringLiteral("VQ_2_ActFilterCondition")) != nullptr;
    if (filterButton)
        Action(QStringLiteral("VQ_2_ActFilterCondition"))->setVisible(hasShownCondition(FilterGroups));
    if (bar->FindActionButton(QStringLiteral("ActCollectCondition")))
        Action(QStringLiteral("ActCollectCondition"))->setVisible(GroupItems.Count() > 0);
    // When the filter action has just gone while its tab is in front, running the query action
    // brings TabSheet1 forward instead.
    if (filterButton && !Action(QStringLiteral("VQ_2_ActFilterCondition"))->isVisible() && pcTop->currentWidget() == TabSheet3)
        Action(QStringLiteral("ActQueryCondition"))->Execute();
}

void TvqReportFormExtend::ActHideQueryPanExecute()
{
    if (!ConditionHost->isHidden()) {
        foldConditionHost();
        // Has to follow foldConditionHost, which sets the strip to 3.
        CollapsedStrip->setFixedHeight(5);
    } else {
        setHostHeight(ConditionHost, ConditionHostHeight);
        CollapsedStrip->setFixedHeight(0);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Folds directly rather than through the action handlers, because those toggle and would open a
// page that is already folded.
void TvqReportFormExtend::foldConditionsAfterReport()
{
    foldConditionHost();
    setHostHeight(FilterHost, 0);
    QueryPageShown = false;
    FilterPageShown = false;
    UpdateConditionButtons();
}

} // namespace orvia

// Which group of a group page a chart is drawn for (its next two levels give
// the items and the series), whether those levels can be charted, the
// caption made of the row's group path, and the chart action's hint. Merged
// summary columns make the merged levels count as one.

#include "framework/forms/reports/TvqReportFormExtend.h"

#include "framework/controls/LevelNumerals.h"
#include "framework/reports/ReportData.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

namespace orvia {

namespace {

const QString TotalText = QStringLiteral("合计");

// A null node and a plain record both give an empty string, so callers can pass the result of a
// failed search.
QString valueText(const TRecordNode* node)
{
    const auto* group = dynamic_cast<const TGroupNode*>(node);
    return group ? TGroupNode::KeyText(group->Value) : QString();
}

QString fieldOf(const TRecordNode* node)
{
    const auto* group = dynamic_cast<const TGroupNode*>(node);
    return group ? group->FieldName : QString();
}

TRecordNode* parentOf(TRecordNode* node) { return node ? node->Parent() : nullptr; }

// The first node of the subtree at that level that has children.
TRecordNode* levelWithChildren(TRecordNode* node, int level)
{
    if (!node)
        return nullptr;
    // A childless node at the wanted level counts as not found, which lets the caller's loop go on
    // to the next sibling.
    if (node->GetLevel() == level)
        return node->HasChildren() ? node : nullptr;
    if (!node->IsGroup())
        return nullptr;
    for (int i = 0; i < node->ChildCount(); ++i)
        if (TRecordNode* found = levelWithChildren(node->Child(i), level))
            return found;
    return nullptr;
}

} // namespace

// Walks the active page's tree from its root. Most callers use the result as a test that the level
// exists, or to read the field name of that level; null means there is no page, no data or no
// group so deep.
TRecordNode* TvqReportFormExtend::FindGroupNodeByLevel(int level) const
{
    TReportRecordNode* page = Pages ? Pages->GetActiveNode() : nullptr;
    TGroupNode* root = page ? page->Root() : nullptr;
    if (!root || !root->HasChildren())
        return nullptr;
    TRecordNode* found = nullptr;
    std::function<void(TRecordNode*)> walk = [&](TRecordNode* node) {
        if (!node->IsGroup())
            return;
        if (node->GetLevel() == level) {
            found = node; // the last one found; not searched below
            return;
        }
        for (int i = 0; i < node->ChildCount(); ++i)
            walk(node->Child(i));
    };
    walk(root);
    return found;
}

// Both ends of the run belong to it. A null node or merging switched off gives false, so callers
// pass parents unchecked.
bool TvqReportFormExtend::isMergedLevel(const TRecordNode* node) const
{
    return MergedOn && node && node->GetLevel() >= MergeFirst && node->GetLevel() <= MergeLast;
}

// A node at or above the start of the run comes back unchanged; the climb also ends at a node
// without a parent.
TRecordNode* TvqReportFormExtend::upToMergeStart(TRecordNode* node) const
{
    while (node && node->Parent() && node->GetLevel() > MergeFirst)
        node = node->Parent();
    return node;
}

// Picks the row itself, a child, a parent or a grandparent, depending on which levels exist below
// it; null means no chart. ChartOnLastLevel is reset here and set on the way, so even a call made
// just for the hint changes it.
TRecordNode* TvqReportFormExtend::GetChartNode(TRecordNode* p)
{
    ChartOnLastLevel = false;
    TReportRecordNode* page = Pages ? Pages->GetActiveNode() : nullptr;
    if (!p || !page || !page->Root() || !page->Root()->HasChildren())
        return nullptr;
    const auto exists = [this](int level) { return FindGroupNodeByLevel(level) != nullptr; };
    const int level = p->GetLevel();
    // With group levels 1 to 3 and no merging: a level 1 row whose children have children gives
    // its first child; a level 2 row gives itself, since level 4 is missing; a level 3 row gives
    // its parent. The last two set ChartOnLastLevel.
    if (!MergedOn || MergedCount == 0) {
        if (!p->IsGroup()) {
            ChartOnLastLevel = true;
            return parentOf(parentOf(p));
        }
        if (!exists(level + 1)) {
            ChartOnLastLevel = true;
            return p->Parent();
        }
        if (!p->HasChildren())
            return p->Parent();
        if (exists(level + 2) && levelWithChildren(p, level + 1))
            return p->Child(0);
        ChartOnLastLevel = true;
        return p;
    }
    // For a plain record the group holding it is passed over and the one above is taken, moved to
    // the start of the run when it lies in one. A record directly under the merged run has no
    // chart.
    if (!p->IsGroup()) {
        ChartOnLastLevel = true;
        TRecordNode* grand = parentOf(parentOf(p));
        if (isMergedLevel(p->Parent()))
            return nullptr;
        return isMergedLevel(grand) ? upToMergeStart(grand) : grand;
    }
    // Inside the run the levels after MergeLast count as the next ones. With a run of 2 to 3, a
    // row at level 2 needs level 4; if level 5 exists too and the first level 4 child found has
    // children, that child is returned, otherwise the start of the run.
    if (isMergedLevel(p)) {
        if (!exists(MergeLast + 1))
            return nullptr;
        TRecordNode* run = levelWithChildren(p, MergeLast);
        if (!exists(MergeLast + 2))
            ChartOnLastLevel = true;
        if (run) {
            if (exists(MergeLast + 2) && run->Child(0)->HasChildren())
                return run->Child(0);
            return upToMergeStart(p);
        }
        return exists(MergeFirst - 3) ? parentOf(parentOf(upToMergeStart(p))) : nullptr;
    }
    if (!exists(level + 1) || !p->HasChildren()) {
        ChartOnLastLevel = !exists(level + 1);
        return isMergedLevel(p->Parent()) ? upToMergeStart(p->Parent()) : p->Parent();
    }
    // The row stands directly above the run, so the next usable level is the one after MergeLast.
    // When the run is the last level, the parent is taken instead, unless there is none or it is
    // the total.
    if (isMergedLevel(p->Child(0))) {
        if (exists(MergeLast + 1))
            return levelWithChildren(p, MergeLast) ? p->Child(0) : p->Parent();
        TRecordNode* parent = p->Parent();
        return !parent || valueText(parent).trimmed() == TotalText ? nullptr : parent;
    }
    if (exists(level + 2))
        return FindGroupNodeByLevel(level + 1);
    ChartOnLastLevel = true;
    return p;
}

QString TvqReportFormExtend::columnTitleOf(const QString& fieldName) const
{
    const TColumn* column = fieldName.isEmpty() ? nullptr : ReportList->Columns().FindColumnByField(fieldName);
    return column ? column->Title() : QString();
}

QString TvqReportFormExtend::GetChartHint()
{
    TRecordNode* q = GetChartNode(GetCurrentNode());
    TRecordNode* r = parentOf(q);
    const int captions = int(FieldListEntries(GetGroupFieldCaptions()).size());
    // A null q makes r null as well, so q can be used without a check below this line.
    if (!r || !r->IsGroup() || r->GetLevel() >= captions)
        return {};
    // With r at level 1 and a run starting at level 3, the second level under r is the merged
    // column.
    if (MergedCount > 0 && r->GetLevel() + 2 == MergeFirst)
        return QStringLiteral("当前节点下第二级汇总是合并列，不能显示图表！");
    if (captions == MergedCount)
        return QStringLiteral("不足三级汇总列，不能显示图表！");
    const QString c1 = columnTitleOf(fieldOf(q));
    // The whole run counts as one level: with a run of 2 to 4 and q at level 2, the second title
    // comes from level 5, not 3.
    const int next = MergedOn && isMergedLevel(q) ? MergeLast + 1 : q->GetLevel() + 1;
    const QString c2 = columnTitleOf(fieldOf(FindGroupNodeByLevel(next)));
    if (r->Parent())
        return QStringLiteral("查看 ") + valueText(r) + QStringLiteral(" 关于 ") + c1 + QStringLiteral(" 和 ") + c2 +
               QStringLiteral(" 的图表");
    return QStringLiteral(" 查看关于 ") + c1 + QStringLiteral(" 和 ") + c2 + QStringLiteral(" 的图表");
}

void TvqReportFormExtend::updateChartHint(TAction* action)
{
    if (FormattedPageActive() || Busy)
        return;
    if (!action->isEnabled())
        action->setToolTip(QStringLiteral("查看图表"));
    else if (ReportMade)
        action->setToolTip(GetChartHint());
}

void TvqReportFormExtend::ClearGroupPath()
{
    for (QString& slot : GroupPathValues)
        slot.clear();
    GroupPathDepth = 0;
}

// Fills the slots from the row upwards and stops below the total. For a row C under B under A,
// starting at slot 1, the slots hold C, B, A and the depth is 3. An empty value leaves its slot as
// it was, so the slots have to be cleared first.
void TvqReportFormExtend::CollectGroupPath(TRecordNode* node, int slot)
{
    while (node && slot < int(std::size(GroupPathValues))) {
        const QString value = valueText(node);
        if (!value.isEmpty() && value != TotalText)
            GroupPathValues[slot] = value;
        GroupPathDepth = slot;
        node = node->Parent();
        if (!node || valueText(node) == TotalText)
            break;
        ++slot;
    }
}

// Reads the slots from the deepest index down, which puts the outermost group first: \A\B\C. The
// text is appended, so the caller empties GroupPathText beforehand.
void TvqReportFormExtend::BuildGroupPath(TRecordNode* node)
{
    GroupPathDepth = 0;
    CollectGroupPath(node, 1);
    for (int slot = GroupPathDepth; slot >= 1; --slot)
        if (!GroupPathValues[slot].isEmpty())
            GroupPathText += QLatin1Char('\\') + GroupPathValues[slot];
}

// Returns true when the captions of the two field sets overlap, and false when there is no group
// row or the second set is missing from the page. For a group row GroupPathText is rebuilt on both
// outcomes.
bool TvqReportFormExtend::CheckChartLevels()
{
    TRecordNode* p = GetCurrentNode();
    if (!p || !p->IsGroup())
        return false;
    const int level = p->GetLevel();
    // The levels of the two field sets below the row (a merged run counts as one set).
    enum { Plain, MergedFirst, MergedSecond, InsideMerge } choice = Plain;
    std::vector<int> first{level + 1}, second{level + 2};
    auto mergedRun = [this] {
        std::vector<int> run;
        for (int l = MergeFirst; l <= MergeLast; ++l)
            run.push_back(l);
        return run;
    };
    // With a run of 2 to 3: a row at level 0 gives the sets {1} and {2, 3}, a row at level 1 gives
    // {2, 3} and {4}, and a row inside the run gives {4} and {5}.
    if (MergedOn && MergedCount > 0) {
        if (isMergedLevel(p) && p->Parent()) {
            choice = InsideMerge;
            first = {MergeLast + 1};
            second = {MergeLast + 2};
        } else if (level + 1 >= MergeFirst && level + 1 <= MergeLast) {
            choice = MergedFirst;
            first = mergedRun();
            second = {MergeLast + 1};
        } else if (level + 2 >= MergeFirst && level + 2 <= MergeLast) {
            choice = MergedSecond;
            first = {level + 1};
            second = mergedRun();
        }
    }
    // The caption of a level's field: a level of a chosen item names the item (a date item its period).
    auto captionOfLevel = [this](int l) {
        const QString field = fieldOf(FindGroupNodeByLevel(l));
        const LevelFieldMatch match = FindLevelField(field, GroupItems);
        if (match.found) {
            const TSelectItem& item = GroupItems.Item(match.itemIndex);
            return item.IsDateGroup ? TSelectItem::GetPeriodCaption(match.level) : item.Caption;
        }
        for (int i = 0; i < GroupItems.Count(); ++i)
            if (GroupItems.Item(i).FieldName.compare(field, Qt::CaseInsensitive) == 0)
                return GroupItems.Item(i).Caption;
        const TField* f = GridConnect.FindField(field);
        return f ? f->DisplayLabel() : field;
    };
    auto pathText = [&](const std::vector<int>& levels) {
        GroupPathText.clear();
        ClearGroupPath();
        BuildGroupPath(p);
        bool firstTitle = true;
        for (const int l : levels) {
            GroupPathText += (firstTitle ? QStringLiteral("  ") : QString()) + columnTitleOf(fieldOf(FindGroupNodeByLevel(l)));
            firstTitle = false;
        }
        // The first numeral found from 1 to 10 is removed wherever it occurs in the text, then the
        // search ends; other numerals stay.
        for (int n = 1; n <= 10; ++n) {
            const QString word = LevelNumeral(n) + QStringLiteral("级");
            if (GroupPathText.contains(word)) {
                GroupPathText.remove(word);
                break;
            }
        }
        // Drops the backslash that BuildGroupPath puts before the first value, or one of the two
        // leading spaces when the path is empty.
        GroupPathText.remove(0, 1);
    };
    std::vector<int> titled;
    // Without the second set the path still gets a title, made from the first set alone.
    if (!FindGroupNodeByLevel(second.back())) {
        titled = choice == MergedFirst ? mergedRun() : choice == InsideMerge ? std::vector<int>{MergeLast + 1} : std::vector<int>{level + 1};
        pathText(titled);
        return false;
    }
    switch (choice) {
    case MergedFirst:
        titled = mergedRun();
        titled.push_back(MergeLast + 1);
        break;
    case MergedSecond:
        for (int l = level + 1; l <= MergeLast; ++l)
            titled.push_back(l);
        break;
    case InsideMerge:
        titled = {MergeLast + 1, MergeLast + 2};
        break;
    case Plain:
        titled = {level + 1, level + 2};
        break;
    }
    pathText(titled);
    QStringList firstCaptions, secondCaptions;
    for (const int l : first)
        firstCaptions << captionOfLevel(l);
    for (const int l : second)
        secondCaptions << captionOfLevel(l);
    switch (choice) {
    // The merged captions are joined and searched for the single one: a run A\B followed by a
    // level captioned B gives true.
    case MergedFirst:
        return firstCaptions.join(QLatin1Char('\\')).contains(secondCaptions.value(0));
    case MergedSecond:
        return secondCaptions.join(QLatin1Char('\\')).contains(firstCaptions.value(0));
    default:
        return secondCaptions.value(0).contains(firstCaptions.value(0));
    }
}

} // namespace orvia

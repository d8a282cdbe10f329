/*
 * Pages through a group tree without keeping a list of its visible rows. BuildVisibleList stores
 * in m_blocks how many visible rows lie under each node with children; VisibleAt and
 * VisiblePosition walk down or up the tree with these counts, and ShowPage copies one screen of
 * nodes into GridData. A click adjusts the counts along one path, while any other change to the
 * tree's order, visibility or expansion needs BuildVisibleList before rows are looked up again.
 * FirstRow is the display index of the first row on the screen.
 */
#include "framework/reports/ReportRecordNode.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QStringList>
#include <algorithm>

namespace orvia {

namespace {

constexpr int HiddenItemRootId = -1000000;

} // namespace

void TReportRecordNode::Rebuild()
{
    // The keys are node addresses of the old tree, so they must go before that tree is replaced.
    m_blocks.clear();
    m_data = CreateReportData();
    m_data->OnIncludeAggregate = OnIncludeAggregate;
    m_data->GroupFields = GroupFields;
    m_data->Aggregates = Aggregates;
    m_data->MergedOn = MergedOn;
    m_data->MergeFirst = MergeFirst;
    m_data->MergeLast = MergeLast;
    m_data->MergedFields = MergedFields;
    m_data->GroupRows = GroupRows;
    m_data->ReadGroupRows = ReadGroupRows;
    m_data->BuildTree(FirstID);
    TGroupNode* root = m_data->GetRoot();
    root->Visible = true;
    root->Expanded = true;
    FirstRow = 0;
    // Totals come before the list is counted, so a handler that changes the visibility or
    // expansion of nodes is still taken into account.
    CalcTotals();
    BuildVisibleList();
    if (OnChanged)
        OnChanged();
}

void TReportRecordNode::CalcTotals()
{
    if (OnCalcTotals && Aggregates)
        OnCalcTotals(*Aggregates, *this);
}

void TReportRecordNode::Refresh()
{
    BuildVisibleList();
    ShowPage();
}

// Neither m_blocks nor the grid is touched here. Cached child starts describe the order they were
// built from, so a Refresh has to follow a sort; the same holds for the two sorts below.
void TReportRecordNode::SortLevel(bool ascending, int level)
{
    if (TGroupNode* root = Root())
        SortGroupLevel(*root, ascending, level);
}

void TReportRecordNode::SortLevelByValue(bool ascending, int aggregateIndex)
{
    if (TGroupNode* root = Root())
        SortGroupsByValue(*root, ascending, aggregateIndex);
}

void TReportRecordNode::SortByField(bool ascending, const QString& fieldName, TDataSet& dataSet)
{
    TGroupNode* root = Root();
    if (!root || !dataSet.FindField(fieldName))
        return;
    // Sorting by a field may move the dataset's cursor, so the position is kept and restored if
    // its bookmark is still valid.
    const TBookmark at = dataSet.GetBookmark();
    TQuietDataSet quiet(dataSet);
    SortNodeRows(*root, ascending, fieldName, dataSet);
    if (at && dataSet.BookmarkValid(at))
        dataSet.GotoBookmark(at);
}

void TReportRecordNode::BuildVisibleList()
{
    m_blocks.clear();
    if (TGroupNode* root = Root())
        countBlock(root);
    // The inner max keeps the upper bound at 0 for an empty list, as clamp needs a range that is
    // not reversed.
    FirstRow = std::clamp(FirstRow, 0, std::max(0, VisibleCount() - 1));
}

// Reads m_data without a test, so callers make sure first that there is a tree.
bool TReportRecordNode::shown(const TRecordNode* node) const
{
    if (!node->Visible)
        return false;
    return !(node->IsGroup() && static_cast<const TGroupNode*>(node)->Extended && !m_data->ShowExtendedGroups);
}

bool TReportRecordNode::taken(const TRecordNode* node)
{
    return node->ID != HiddenItemRootId; // the item root of formatted pages is never a row
}

bool TReportRecordNode::opens(const TRecordNode* node)
{
    return node->Expanded && node->HasChildren() && node->GetLevel() < TRecordNode::DetailLevel;
}

int TReportRecordNode::inner(const TRecordNode* node) const
{
    const auto it = m_blocks.find(node);
    return it == m_blocks.end() ? 0 : it->second.inner;
}

// The display rows a node takes up with everything below it: 0 when hidden, 1 when closed, 4 when
// open over three plain rows. A node that is not taken adds only its children.
int TReportRecordNode::blockSize(const TRecordNode* node) const
{
    if (!shown(node))
        return 0;
    return (taken(node) ? 1 : 0) + (opens(node) ? inner(node) : 0);
}

int TReportRecordNode::countBlock(TRecordNode* node)
{
    // Every node's children are counted, open or not, so that opening one
    // later only adds what is already known.
    if (node->HasChildren()) {
        int sum = 0;
        for (int i = 0; i < node->ChildCount(); ++i)
            sum += countBlock(node->Child(i));
        // Nodes without children get no entry, and inner answers 0 for them. The starts stay
        // invalid until a lookup asks for them.
        m_blocks[node].inner = sum;
    }
    return blockSize(node);
}

// Running sums of the children's block sizes, with the total as an extra last entry: blocks of 4,
// 0 and 1 give 0, 4, 4, 5. The reference holds until m_blocks is cleared, since adding entries to
// an unordered_map does not move the others.
const std::vector<int>& TReportRecordNode::childStarts(const TRecordNode* node) const
{
    BlockCounts& counts = m_blocks[node];
    if (!counts.startsValid) {
        counts.starts.resize(size_t(node->ChildCount()) + 1);
        counts.starts[0] = 0;
        for (int i = 0; i < node->ChildCount(); ++i)
            counts.starts[size_t(i) + 1] = counts.starts[size_t(i)] + blockSize(node->Child(i));
        counts.startsValid = true;
    }
    return counts.starts;
}

int TReportRecordNode::VisibleCount() const
{
    const TGroupNode* root = Root();
    return root ? blockSize(root) : 0;
}

TRecordNode* TReportRecordNode::VisibleAt(int index) const
{
    TRecordNode* node = Root();
    if (!node || index < 0 || index >= VisibleCount())
        return nullptr;
    // On each turn index is relative to the block of node and lies inside it. A group row shown
    // above its block is index 0 and is taken off before the children are searched.
    for (;;) {
        if (!TotalsBelow && taken(node)) {
            if (index == 0)
                return node;
            --index;
        }
        if (!opens(node) || index >= inner(node))
            return node; // below its block: the group row itself
        const std::vector<int>& starts = childStarts(node);
        // The last start not above index is the child wanted, and taking the last one skips empty
        // blocks. With starts 0, 4, 4, 5, index 4 finds the third child, because the second takes
        // up no rows; index 3 stays in the first.
        const auto at = std::upper_bound(starts.begin(), starts.end(), index) - 1;
        index -= *at;
        node = node->Child(int(at - starts.begin()));
    }
}

int TReportRecordNode::VisiblePosition(const TRecordNode* node) const
{
    if (!node || !Root() || !shown(node) || !taken(node))
        return -1;
    // Starts with the rows of the node's own block that precede it, then adds on the way up what
    // lies before it in each ancestor. With totals below, an open group of two rows after a
    // sibling block of 4 stands at 2 + 4 = 6; with totals above, it stands at 0 + 4 + 1 = 5, the 1
    // being the root's row.
    int position = TotalsBelow && opens(node) ? inner(node) : 0;
    for (const TRecordNode* child = node; const TRecordNode* parent = child->Parent(); child = parent) {
        // One closed or hidden ancestor hides the node, whatever its own state.
        if (!shown(parent) || !opens(parent))
            return -1;
        int index = 0;
        while (index < parent->ChildCount() && parent->Child(index) != child)
            ++index;
        position += childStarts(parent)[size_t(index)] + (!TotalsBelow && taken(parent) ? 1 : 0);
    }
    return position;
}

std::vector<TRecordNode*> TReportRecordNode::VisibleNodes() const
{
    std::vector<TRecordNode*> out;
    if (TGroupNode* root = Root()) {
        out.reserve(size_t(VisibleCount()));
        collectVisible(root, out);
    }
    return out;
}

void TReportRecordNode::collectVisible(TRecordNode* start, std::vector<TRecordNode*>& out) const
{
    // Depth first with an explicit stack: rows may run into the millions.
    struct Step {
        TRecordNode* node;
        bool childrenDone;
    };
    std::vector<Step> stack{{start, false}};
    while (!stack.empty()) {
        Step step = stack.back();
        stack.pop_back();
        TRecordNode* node = step.node;
        if (step.childrenDone) {
            out.push_back(node);
            continue;
        }
        if (!shown(node))
            continue;
        // Pushed before the children, so it comes off the stack after all of them.
        if (taken(node) && TotalsBelow) // the group row after its block
            stack.push_back({node, true});
        // Pushed last to first, so that the first child comes off the stack first.
        if (opens(node))
            for (int i = node->ChildCount() - 1; i >= 0; --i)
                stack.push_back({node->Child(i), false});
        if (taken(node) && !TotalsBelow)
            out.push_back(node);
    }
}

// The difference is added to every ancestor, which is right only while all of them are shown and
// open. ClickTree keeps to this: it passes a visible row or an ancestor of one. The node's own
// starts stay valid, as its children's blocks do not change.
void TReportRecordNode::toggle(TRecordNode* node)
{
    // Only the counts of the node's ancestors change.
    const int before = blockSize(node);
    node->Expanded = !node->Expanded;
    const int delta = blockSize(node) - before;
    for (TRecordNode* parent = node->Parent(); parent; parent = parent->Parent()) {
        BlockCounts& counts = m_blocks[parent];
        counts.inner += delta;
        counts.startsValid = false;
    }
}

TScrollRange TReportRecordNode::ScrollRange() const
{
    const int count = VisibleCount();
    TScrollRange range;
    // With 50 rows and 20 to a page the maximum is 49; with 20 rows it is 0 and there is nothing
    // to scroll.
    range.maximum = count > RowsPerPage ? count - 1 : 0;
    range.largeChange = std::max(1, RowsPerPage);
    return range;
}

void TReportRecordNode::ShowPage()
{
    // Runs before FirstRow and RowsPerPage are read, so a handler can still set them.
    if (OnBeforeShow)
        OnBeforeShow();
    if (!m_data || !GridData)
        return;
    const int count = VisibleCount();
    // A position outside the list goes back to the top, not to the nearest end. ScrollTo relies on
    // this and passes its position on unchecked.
    if (FirstRow < 0 || FirstRow >= count)
        FirstRow = 0;
    std::vector<TRecordNode*> screen;
    for (int i = FirstRow, last = std::min(count, FirstRow + std::max(RowsPerPage, 0)); i < last; ++i)
        screen.push_back(VisibleAt(i));
    m_data->FillRows(screen, *GridData);
    // Has to follow FillRows, as it builds its text from the values just written to the grid.
    ApplyMergedColumn(*GridData);
    if (OnAfterShow)
        OnAfterShow();
    if (OnChanged)
        OnChanged();
}

void TReportRecordNode::ScrollTo(int position)
{
    FirstRow = position;
    ShowPage();
}

void TReportRecordNode::SetTotalsBelow(bool below)
{
    if (below == TotalsBelow)
        return;
    TotalsBelow = below;
    if (Root())
        Refresh();
}

void TReportRecordNode::PressLevel(int level)
{
    // This changes Expanded on many nodes at once without adjusting the counts, hence the full
    // Refresh instead of toggle.
    if (TGroupNode* root = Root())
        TRecordNode::ExpandToDepth(*root, ButtonDepth(level));
    Refresh();
    if (OnLevelChanged)
        OnLevelChanged();
}

bool TReportRecordNode::ClickTree(int row, int column)
{
    const int index = row + FirstRow;
    bool changed = false;
    TRecordNode* toggled = nullptr;
    if (TRecordNode* node = VisibleAt(index)) {
        const int level = node->GetLevel();
        // A group of level n has its mark in column n - 1, and only there can a click open it.
        if (node->IsGroup() && column == level - 1) {
            toggled = node;
        } else if (node->Parent()) {
            // The ancestor whose level column was clicked.
            TRecordNode* at = node->Parent();
            // Climbs from the parent to the clicked column. For a row under a level 3 group,
            // column 1 gives 3 - 1 - 1 = 1 step, to the level 2 group. A column to the right of
            // the parent gives no steps and fails the level test below.
            for (int steps = node->Parent()->GetLevel() - 1 - column; steps > 0 && at->Parent(); --steps)
                at = at->Parent();
            if (at->GetLevel() - 1 == column && at->Expanded)
                toggled = at;
        }
        changed = toggled != nullptr;
    }
    if (changed) {
        toggle(toggled);
        // Keep the toggled row on the screen, where the click was if it can be.
        if (const int pos = VisiblePosition(toggled); pos >= 0) {
            // Closing a group from one of its rows can move its own row off the screen. With
            // FirstRow 30 and a click on screen row 5, a group row now at 25 gives FirstRow 20,
            // which puts it under the click again.
            if (pos < FirstRow || pos >= FirstRow + RowsPerPage)
                FirstRow = std::max(0, pos - row);
        }
        ShowPage();
        // ShowPage has refilled the grid, so its cursor is set to the toggled node afterwards.
        if (GridData)
            GridData->Locate(QStringLiteral("ID"), toggled->ID);
    } else if (OnChanged) {
        OnChanged();
    }
    if (OnLevelChanged)
        OnLevelChanged();
    return changed;
}

void TReportRecordNode::ApplyMergedColumn(TDataSet& dataSet)
{
    if (MergedFields.trimmed().isEmpty())
        return;
    QStringList names = MergedFields.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (auto& n : names)
        n = n.trimmed();
    // Unknown names stay in as null, so that indexes into fields and names keep matching.
    std::vector<TField*> fields;
    for (const QString& n : names)
        fields.push_back(dataSet.FindField(n));
    if (fields.empty() || !fields[0])
        return;
    auto quiet = dataSet.AfterScroll.suspend();
    if (MergedOn) {
        const bool firstIsTotal = names[0].compare(QLatin1String("TotalSum"), Qt::CaseInsensitive) == 0;
        const int from = firstIsTotal ? 1 : 0;
        // The number of fields joined in a detail row. For "TotalSum,Dept,Team" over levels 1 to
        // 3, from is 1 and span is 2; for "Dept,Team" over levels 2 to 3, from is 0 and span is
        // again 2.
        const int span = MergeLast - MergeFirst + (firstIsTotal ? 0 : 1);
        const TBookmark at = dataSet.GetBookmark();
        dataSet.DisableControls();
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            TField* flag = dataSet.FindField(QStringLiteral("RcdFlg"));
            QString text;
            // A detail row joins its non-empty fields, or takes the last field when all are empty.
            // Without TotalSum the first field is both read and overwritten, so a second pass over
            // the same rows would join its own output.
            if (flag && flag->AsInteger() == TRecordNode::DetailLevel) {
                QStringList parts;
                for (int i = from; i < from + span && i < int(fields.size()); ++i)
                    if (fields[size_t(i)] && !fields[size_t(i)]->AsString().isEmpty())
                        parts << fields[size_t(i)]->AsString();
                const QString joined = parts.join(QLatin1Char('\\'));
                text = QString(4 * int(names.size()), QLatin1Char(' '))
                    + (joined.isEmpty() && fields.back() ? fields.back()->AsString() : joined);
            } else {
                // A group row takes its first non-empty field after the target and is indented by
                // that field's place: index 2 gives 8 spaces. If there is none, the row keeps the
                // text it has.
                for (size_t c = 1; c < fields.size() && text.isEmpty(); ++c)
                    if (fields[c] && !fields[c]->AsString().isEmpty())
                        text = QString(4 * int(c), QLatin1Char(' ')) + fields[c]->AsString(); // position c + 1
                if (text.isEmpty())
                    continue;
            }
            dataSet.Edit();
            fields[0]->SetAsString(text);
            dataSet.Post();
        }
        if (at && dataSet.BookmarkValid(at))
            dataSet.GotoBookmark(at);
        dataSet.EnableControls();
    }
    // Which columns show is the form's: the fields stay as they are.
}

// Slides the merged fields along the levels and takes the first place where all entries match,
// ignoring case. "Dept,Team" against "Area,Dept,Team" matches at start 2, after TotalSum and Area,
// and gives levels 3 to 4.
std::optional<std::pair<int, int>> MergedLevelRange(const QString& mergedFields, const QString& groupFieldList)
{
    const QStringList merged = FieldListEntries(mergedFields);
    const QStringList levels = QStringList{QStringLiteral("TotalSum")} + FieldListEntries(groupFieldList);
    if (merged.isEmpty())
        return std::nullopt;
    for (int start = 0; start + merged.size() <= levels.size(); ++start) {
        bool run = true;
        for (int i = 0; i < merged.size() && run; ++i)
            run = levels[start + i].compare(merged[i], Qt::CaseInsensitive) == 0;
        if (run)
            return std::make_pair(start + 1, start + int(merged.size()));
    }
    return std::nullopt;
}

} // namespace orvia

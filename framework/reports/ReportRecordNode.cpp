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
    m_visible.clear();
    m_data = CreateReportData();
    m_data->OnIncludeAggregate = OnIncludeAggregate;
    m_data->GroupFields = GroupFields;
    m_data->Aggregates = Aggregates;
    m_data->MergedOn = MergedOn;
    m_data->MergeFirst = MergeFirst;
    m_data->MergeLast = MergeLast;
    m_data->MergedFields = MergedFields;
    m_data->BuildTree(FirstID);
    TGroupNode* root = m_data->GetRoot();
    root->Visible = true;
    root->Expanded = true;
    FirstRow = 0;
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
    const TBookmark at = dataSet.GetBookmark();
    TQuietDataSet quiet(dataSet);
    SortNodeRows(*root, ascending, fieldName, dataSet);
    if (at && dataSet.BookmarkValid(at))
        dataSet.GotoBookmark(at);
}

void TReportRecordNode::BuildVisibleList()
{
    m_visible.clear();
    if (TGroupNode* root = Root())
        collectVisible(root, m_visible);
    FirstRow = std::clamp(FirstRow, 0, std::max(0, int(m_visible.size()) - 1));
}

void TReportRecordNode::collectVisible(TRecordNode* start, std::vector<TRecordNode*>& out) const
{
    const bool showExtended = m_data->ShowExtendedGroups;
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
        if (!node->Visible)
            continue;
        if (TGroupNode* g = node->AsGroup(); g && g->Extended && !showExtended)
            continue;
        const bool taken = node->ID != HiddenItemRootId; // the item root of formatted pages is never a row
        const bool walkChildren = node->GetLevel() < TRecordNode::DetailLevel && node->Expanded;
        if (taken && TotalsBelow) // the group row after its block
            stack.push_back({node, true});
        if (walkChildren)
            for (int i = node->ChildCount() - 1; i >= 0; --i)
                stack.push_back({node->Child(i), false});
        if (taken && !TotalsBelow)
            out.push_back(node);
    }
}

void TReportRecordNode::toggle(TRecordNode* node)
{
    // Only the node's own block changes: it is replaced in place, so that a
    // click costs the size of the block, not of the whole report.
    const auto at = std::find(m_visible.begin(), m_visible.end(), node);
    if (at == m_visible.end()) {
        node->Expanded = !node->Expanded;
        BuildVisibleList();
        return;
    }
    std::vector<TRecordNode*> before, after;
    collectVisible(node, before);
    node->Expanded = !node->Expanded;
    collectVisible(node, after);
    const ptrdiff_t index = at - m_visible.begin();
    const ptrdiff_t first = TotalsBelow ? index - ptrdiff_t(before.size()) + 1 : index;
    m_visible.erase(m_visible.begin() + first, m_visible.begin() + first + ptrdiff_t(before.size()));
    m_visible.insert(m_visible.begin() + first, after.begin(), after.end());
}

TScrollRange TReportRecordNode::ScrollRange() const
{
    const int count = int(m_visible.size());
    TScrollRange range;
    range.maximum = count > RowsPerPage ? count - 1 : 0;
    range.largeChange = std::max(1, RowsPerPage);
    return range;
}

void TReportRecordNode::ShowPage()
{
    if (OnBeforeShow)
        OnBeforeShow();
    if (!m_data || !GridData)
        return;
    if (FirstRow < 0 || FirstRow >= int(m_visible.size()))
        FirstRow = 0;
    const auto first = m_visible.begin() + std::min<ptrdiff_t>(FirstRow, ptrdiff_t(m_visible.size()));
    const auto last = first + std::min<ptrdiff_t>(std::max(RowsPerPage, 0), m_visible.end() - first);
    m_data->FillRows(std::vector<TRecordNode*>(first, last), *GridData);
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
    if (TGroupNode* root = Root())
        TRecordNode::ExpandToDepth(*root, level);
    Refresh();
    if (OnLevelChanged)
        OnLevelChanged();
}

bool TReportRecordNode::ClickTree(int row, int column)
{
    const int index = row + FirstRow;
    bool changed = false;
    TRecordNode* toggled = nullptr;
    if (index >= 0 && index < int(m_visible.size())) {
        TRecordNode* node = m_visible[size_t(index)];
        const int level = node->GetLevel();
        if (node->IsGroup() && column == level - 1) {
            toggled = node;
        } else if (node->Parent()) {
            // The ancestor whose level column was clicked.
            TRecordNode* at = node->Parent();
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
        const auto it = std::find(m_visible.begin(), m_visible.end(), toggled);
        if (it != m_visible.end()) {
            const int pos = int(it - m_visible.begin());
            if (pos < FirstRow || pos >= FirstRow + RowsPerPage)
                FirstRow = std::max(0, pos - row);
        }
        ShowPage();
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
    std::vector<TField*> fields;
    for (const QString& n : names)
        fields.push_back(dataSet.FindField(n));
    if (fields.empty() || !fields[0])
        return;
    auto quiet = dataSet.AfterScroll.suspend();
    if (MergedOn) {
        const bool firstIsTotal = names[0].compare(QLatin1String("TotalSum"), Qt::CaseInsensitive) == 0;
        const int from = firstIsTotal ? 1 : 0;
        const int span = MergeLast - MergeFirst + (firstIsTotal ? 0 : 1);
        const TBookmark at = dataSet.GetBookmark();
        dataSet.DisableControls();
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            TField* flag = dataSet.FindField(QStringLiteral("RcdFlg"));
            QString text;
            if (flag && flag->AsInteger() == TRecordNode::DetailLevel) {
                QStringList parts;
                for (int i = from; i < from + span && i < int(fields.size()); ++i)
                    if (fields[size_t(i)] && !fields[size_t(i)]->AsString().isEmpty())
                        parts << fields[size_t(i)]->AsString();
                const QString joined = parts.join(QLatin1Char('\\'));
                text = QString(4 * int(names.size()), QLatin1Char(' '))
                    + (joined.isEmpty() && fields.back() ? fields.back()->AsString() : joined);
            } else {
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

std::optional<std::pair<int, int>> MergedLevelRange(const QString& mergedFields, const QString& groupFieldList)
{
    auto entries = [](const QString& text) {
        QStringList out;
        for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (const QString t = part.trimmed(); !t.isEmpty())
                out << t;
        return out;
    };
    const QStringList merged = entries(mergedFields);
    const QStringList levels = QStringList{QStringLiteral("TotalSum")} + entries(groupFieldList);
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

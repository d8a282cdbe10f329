#pragma once
// The record node of a group page: which tree nodes are visible (expanded
// groups with their rows) in display order, and which screen of them the
// grid's dataset holds. Scrolling, expanding and collapsing rewrite only
// that screen. The level tree drawn beside the grid reads the same state
// (framework/forms/reports/TRecordNodeTree).

#include "framework/reports/ReportData.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvia {

class TClientDataSet;
class TDataSet;

struct TScrollRange {
    int minimum = 0;
    int maximum = 0;
    int largeChange = 1;
};

class TReportRecordNode {
public:
    TReportRecordNode() = default;
    virtual ~TReportRecordNode() = default;
    TReportRecordNode(const TReportRecordNode&) = delete;
    TReportRecordNode& operator=(const TReportRecordNode&) = delete;

    bool TotalsBelow = true;
    TDataSet* ResultSet = nullptr;
    TDataSet* GridData = nullptr;
    QString GroupFields;
    int FirstID = 1;
    const TAggregateList* Aggregates = nullptr;
    int FirstRow = 0;
    int RowsPerPage = 1;
    bool BlankDetailMarks = false;
    bool MergedOn = false;
    int MergeFirst = 0;
    int MergeLast = 0;
    QString MergedFields;
    // The source's group rows and the reading of their rows (TReportData); null: every row is in ResultSet.
    TDataSet* GroupRows = nullptr;
    std::function<std::unique_ptr<TDataSet>(const QString& groupKeys)> ReadGroupRows;

    std::function<void(const TAggregateList&, TReportRecordNode&)> OnCalcTotals;
    std::function<void(TVariant&, bool&)> OnIncludeAggregate;
    std::function<void()> OnBeforeShow;
    std::function<void()> OnAfterShow;
    std::function<void()> OnLevelChanged;
    // Told whenever the visible list or the screen changed (the tree repaints).
    std::function<void()> OnChanged;

    TReportData* ReportData() const { return m_data.get(); }
    TGroupNode* Root() const { return m_data ? m_data->GetRoot() : nullptr; }
    // The visible rows in display order. The pager keeps only their count per
    // block, so a row is found and a group opened or closed in time that
    // grows with the depth and the number of groups, not with the rows.
    int VisibleCount() const;
    // Row `index` of the visible rows, or null outside them.
    TRecordNode* VisibleAt(int index) const;
    // Where the node stands among the visible rows, or -1 when it is hidden.
    int VisiblePosition(const TRecordNode* node) const;
    // Every visible row, in display order (costs the whole list: exports).
    std::vector<TRecordNode*> VisibleNodes() const;
    // The number of level buttons less one: group fields + 1.
    int LevelCount() const { return m_data ? m_data->GetLevelCount() : 0; }

    virtual std::unique_ptr<TReportData> CreateReportData() { return std::make_unique<TReportData>(ResultSet); }
    // A new tree over the result.
    void Rebuild();
    virtual void CalcTotals();
    virtual void Refresh();
    virtual void SortLevel(bool ascending, int level);
    virtual void SortLevelByValue(bool ascending, int aggregateIndex);
    virtual void SortByField(bool ascending, const QString& fieldName, TDataSet& dataSet);

    void BuildVisibleList();
    // The scroll bar's range for the visible list: a range whenever there are
    // more rows than a page, so that the last row can be reached.
    TScrollRange ScrollRange() const;
    void ShowPage();
    void ScrollTo(int position);
    void SetTotalsBelow(bool below);
    // Level button k: every node down to depth k - 1 expanded, depth k collapsed.
    void PressLevel(int level);
    // A click on the level tree at screen row `row` and level column `column`;
    // true when a group opened or closed.
    bool ClickTree(int row, int column);
    // The merged summary column over the grid's rows (a no-op without merged columns).
    void ApplyMergedColumn(TDataSet& dataSet);

protected:
    // The tree depth a level button opens to.
    virtual int ButtonDepth(int level) const { return level; }

private:
    // What the visible rows of a node's children add up to, and where each
    // child's block starts (rebuilt when a block below changed).
    struct BlockCounts {
        int inner = 0;
        bool startsValid = false;
        std::vector<int> starts;
    };
    void collectVisible(TRecordNode* start, std::vector<TRecordNode*>& out) const;
    bool shown(const TRecordNode* node) const;
    static bool taken(const TRecordNode* node);
    static bool opens(const TRecordNode* node);
    int inner(const TRecordNode* node) const;
    int blockSize(const TRecordNode* node) const;
    int countBlock(TRecordNode* node);
    const std::vector<int>& childStarts(const TRecordNode* node) const;
    void toggle(TRecordNode* node);
    std::unique_ptr<TReportData> m_data;
    mutable std::unordered_map<const TRecordNode*, BlockCounts> m_blocks;
};

// The levels (1-based in "TotalSum" followed by the group fields) that a
// merged column spans: only when the merged fields are a run of whole,
// neighbouring entries of that list ("Dept" never matches inside "DeptCls").
std::optional<std::pair<int, int>> MergedLevelRange(const QString& mergedFields, const QString& groupFieldList);

} // namespace orvia

#pragma once
// The report data of a group page: the group tree over the rows of the
// result, with the aggregate values at every group, and the grid rows made
// from chosen nodes.
//
// Result rows carry "ID" (1 to n) and "RcdFlg" (100 for a detail row); the
// root takes the first ID handed to BuildTree (the row count + 1) and each
// new group the next, so group IDs never meet row IDs. A group row's
// "RcdFlg" is its level (1 the total row, 2 the outermost groups).

#include "framework/reports/Aggregates.h"
#include "framework/reports/RecordNode.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace orvia {

class TDataSet;

class TReportData {
public:
    explicit TReportData(TDataSet* rows);
    virtual ~TReportData();
    TReportData(const TReportData&) = delete;
    TReportData& operator=(const TReportData&) = delete;

    // Lets a value be replaced before the export writes it.
    std::function<void(const QString& fieldName, Variant& value)> OnExportValue;
    // Extra export records after the last row (row number, column count) -> text.
    std::function<QString(int row, int columnCount)> OnExportRows;
    // Whether an aggregate takes part in this tree.
    std::function<void(TVariant& aggregate, bool& include)> OnIncludeAggregate;

    TDataSet* Rows;
    int MergeFirst = 0;
    int MergeLast = 0;
    QString MergedFields;
    bool MergedOn = false;
    bool ShowExtendedGroups = false;
    QString GroupFields;
    const TAggregateList* Aggregates = nullptr;
    // The aggregates of this tree, in build order (not owned).
    std::vector<TVariant*> UsedAggregates;

    virtual void BuildTree(int firstId);
    // Adds a group for every value of a code list, also those without rows.
    virtual void ExtendTree(const QString& fieldList, TDataSet& values);
    virtual TGroupNode* GetRoot() const { return m_root.get(); }
    virtual void FillRows(const std::vector<TRecordNode*>& nodes, TDataSet& target);
    // The grid's dataset: "totalsum" and every result column, texts 200 longer.
    virtual void PrepareDataSet(TDataSet& target);
    virtual int GetLevelCount() const { return int(groupFieldList().size()) + 1; }

    QStringList groupFieldList() const;

private:
    std::unique_ptr<TGroupNode> m_root;
};

// Takes a dataset's scroll and open events off and its controls quiet for a scope.
class TQuietDataSet {
public:
    explicit TQuietDataSet(TDataSet& dataSet);
    ~TQuietDataSet();
    TQuietDataSet(const TQuietDataSet&) = delete;
    TQuietDataSet& operator=(const TQuietDataSet&) = delete;

private:
    TDataSet& m_dataSet;
    Event<TDataSet&>::Suspension m_afterOpen;
    Event<TDataSet&>::Suspension m_afterScroll;
};

// The nodes `depth` steps below a node (0: the node itself).
std::vector<TGroupNode*> NodesAtDepth(TGroupNode& top, int depth);

// The entries of a comma list of field names, trimmed, empty ones left out.
QStringList FieldListEntries(const QString& text);

[[noreturn]] void MissingGroupField(const QString& name);
[[noreturn]] void MissingTotalField(const QString& name);

} // namespace orvia

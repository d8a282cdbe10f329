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
#include <unordered_map>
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

    // A result whose source grouped it: one row per lowest group, with the
    // group fields, the aggregates' sums and "RowCount". The tree is built
    // from these rows, each lowest group holding RowCount rows not read yet;
    // ReadGroupRows reads the rows of the groups it is given (the JSON list of
    // their group values, each a list with one value per group field; empty:
    // every row) in the result's order, and they join Rows the first time one
    // of them is shown. Null: the tree is built from every row of Rows.
    TDataSet* GroupRows = nullptr;
    std::function<std::unique_ptr<TDataSet>(const QString& groupKeys)> ReadGroupRows;
    // True while rows of some group are not read yet.
    bool HasUnreadRows() const { return !m_unread.empty(); }
    // Reads every row not read yet, so that what walks all rows finds them.
    void ReadAllRows();
    // Reads the rows not read yet of the groups below a node (and its own).
    void ReadRowsBelow(TGroupNode& node);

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
    void buildFromGroups(int firstId, const QStringList& groups);
    // Reads the rows of the lowest groups among the nodes' parents that are not read yet.
    void readRowsOf(const std::vector<TRecordNode*>& nodes);
    void readGroups(const std::vector<TGroupNode*>& groups);
    // Puts rows read for groups into Rows and onto the groups' unread rows.
    void takeRows(TDataSet& read, const std::vector<TGroupNode*>& groups);
    std::unique_ptr<TGroupNode> m_root;
    // The lowest groups whose rows are not read yet, with the group values of
    // the source's groups they stand for (two when values differ only in case).
    std::unordered_map<TGroupNode*, std::vector<std::vector<Variant>>> m_unread;
    int m_lastRowId = 0;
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

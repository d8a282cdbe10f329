#pragma once
// Navigation trees: a tree view that fills itself from one query over a code
// tree (columns ID, PID, Name, NoPath, ListSn and maybe Code, in NoPath
// order) and turns the user's choice into a condition the owning form adds to
// the query of its list. TSigleNaviTreeView is one dimension (one selected
// node, or check boxes with an optional "全部" root); TMutilNaviTreeView is
// several dimensions at once (each top-level node a group) whose condition
// tests a relation table with EXISTS and NOT EXISTS.
//
// Paths in the conditions travel as parameters and match as themselves: a
// subtree is "path LIKE <node path>%" with the path's "%", "_", "[" and "\"
// escaped, so "/1/" never matches "/12/" and a quote in a path is only a
// quote. Check states are kept by the tree engine (TTreeNodes: csChecked,
// csGrey); StateIndex gives them in the navigation trees' own numbering
// (-1 no box, 1 unchecked, 2 partly checked, 3 checked), which runs the other
// way for the last two.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/rights/TSqlCondition.h"
#include "platform/ui/tree/DBTreeView.h"

#include <QColor>

#include <functional>
#include <memory>

namespace orvia {

class TADOConnection;

// The record behind a node.
struct TNaTreeNodeEx {
    QString ID;
    Variant PID;
    QString Code;
    QString Name;
    QString NoPath;
    Variant ListSn;
    bool Unassigned = false;
    bool Root = false;
};

class TNavigateTreeView : public TDBTreeView {
    Q_OBJECT
public:
    explicit TNavigateTreeView(QWidget* parent = nullptr);
    ~TNavigateTreeView() override;

    TADODataSet& DataSet() { return *m_dataSet; }
    void SetConnection(TADOConnection* connection);
    TADOConnection* GetConnection() const { return m_connection; }
    void SetSQL(const QString& text);
    const QString& GetSQL() const { return m_sql; }

    bool MutilCheck() const { return m_mutilCheck; }
    void SetMutilCheck(bool on);
    bool AddRootNode = false;
    bool AddUnTypeNode = false;
    QString AddUnTypeText;
    bool HasCode() const { return m_hasCode; }

    // Opens the query (or takes the open rows) and rebuilds the nodes.
    virtual void FillTree() = 0;
    void RefreshTree() { FillTree(); }
    void ReopenAndFill();
    // Rebuilds the nodes from the rows of an open dataset.
    virtual void FillFromRows(TDataSet& rows) = 0;

    // The record of a node (nullptr for none).
    const TNaTreeNodeEx* Record(int node) const;
    QString GetNodeValue(int node) const;
    QString GetNodePath(int node) const;
    Variant GetNodeParentValue(int node) const;
    // The node's state in the navigation trees' numbering.
    int StateIndex(int node) const;
    bool IsNodeChecked(int node) const { return StateIndex(node) == 3; }
    void SetNodeChecked(int node, bool checked);
    void ClearChecks();
    void SetShowCode(bool show);

    QString GetValues() const;
    void SetValues(const QString& text);

    // Called after a click on a box and at the end of every fill.
    std::function<void(int node)> OnClickBoxNode;
    // Called at the end of every fill with the selected node.
    std::function<void(int node)> OnFilled;

    // The condition of one node: a subtree for a node with children, the
    // node's own path for a leaf.
    void BuildNodeCondition(int node, const QString& column, TSqlCondition& out) const;
    // The node's condition when checked, else the conditions of the topmost
    // checked nodes below it joined with " or "; nothing when none is checked.
    void BuildPathCondition(int node, const QString& column, TSqlCondition& out) const;
    static QString LikePrefixPattern(const QString& path);

protected:
    // F12 drops the read rows (the query is set empty and back): the next
    // fill reads them again.
    void keyPressEvent(QKeyEvent* event) override;
    // Builds the engine's nodes from the records and their parents (indexes
    // into the records, -1 for the top level), sorted with CompareNodes.
    void buildNodes(const std::vector<TNaTreeNodeEx>& records, const std::vector<int>& parents);
    bool openRows();
    std::vector<TNaTreeNodeEx> readRows(TDataSet& rows, std::vector<int>& parents, bool byVariant) const;
    void finishFill();
    // Sort order of siblings by ListSn (see the .cpp).
    static int CompareNodes(const TNaTreeNodeEx& a, const TNaTreeNodeEx& b);
    void nodeBoxClicked(int node);
    static void checkNode(TTreeNodes& nodes, int node, bool checked);
    int recordIndex(int node) const;
    int selectedNode() const { return SelectedNode(); }

    std::unique_ptr<TADODataSet> m_dataSet;
    TADOConnection* m_connection = nullptr;
    QString m_sql;
    bool m_mutilCheck = false;
    bool m_hasCode = false;
    bool m_showCode = false;
    std::vector<TNaTreeNodeEx> m_records;
};

class TSigleNaviTreeView : public TNavigateTreeView {
    Q_OBJECT
public:
    explicit TSigleNaviTreeView(QWidget* parent = nullptr);
    bool FirstUnType = false;
    void FillTree() override;
    void FillFromRows(TDataSet& rows) override;
    // The condition on Field for the choice: Field in (select KeyField from
    // Table where PathField ...); " (1=1) " when everything is chosen.
    TSqlCondition GetCondition(const QString& field, const QString& keyField, const QString& pathField,
                               const QString& table) const;

private:
    int untypedNode() const;
    std::vector<int> rootLevel() const;
    bool wholeTreeChosen() const;
};

class TMutilNaviTreeView : public TNavigateTreeView {
    Q_OBJECT
public:
    explicit TMutilNaviTreeView(QWidget* parent = nullptr);
    bool CheckRoot = true;
    bool DMultiSelect = true;
    // The unclassified node only under the top-level nodes (the units in no class of that group).
    bool UnTypeTopOnly = false;
    // Top-level nodes drawn as title bands in PanColor (with an arrow for
    // their expansion and a light line below); a click on one folds or
    // unfolds it. The root lines are hidden, and the bands have no check box.
    bool AddPanTitle() const { return m_addPanTitle; }
    void SetAddPanTitle(bool on);
    QColor PanColor;
    void FillTree() override;
    void FillFromRows(TDataSet& rows) override;
    // EXISTS / NOT EXISTS over the relation table; mode 1 combines the
    // groups with AND, any other mode everything with OR.
    TSqlCondition GetNotExistsCondition(const QString& outerField, const QString& relKeyField, const QString& relTable,
                                        const QString& treeKeyField, const QString& pathField,
                                        const QString& treeTable, int mode) const;

private:
    bool m_addPanTitle = false;
};

} // namespace orvia

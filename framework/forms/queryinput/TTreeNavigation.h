#pragma once
// A tree beside a list that filters it: a click on tree nodes re-runs the
// rule's list query with a condition built from the chosen nodes. The tree's
// rows (NodeNo, NodeName, ParentNo, NodePath: the keys from the root down,
// each between slashes) come from the form's SQL. Three keys are special:
// "-1" all records, "-2" records assigned to no node, "-3" an unclassified
// child whose records belong to its parent itself.
//
// The condition is built as subqueries over the tree's own SQL, and every
// value taken from the tree (node paths) travels as a parameter; the tree SQL,
// link table and field names are the form's program text.

#include "framework/data/rights/TSqlCondition.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace orvia {

class TADOConnection;
class TADODataSet;
class TDBTreeView;
class TRule;
class TTreeNavigation;

// A navigation whose chosen keys fill a place holder ("%s") of a varying
// tree's condition.
struct TTemplateNavigation {
    QString Condition; // joined with AND when it holds "%s"; may be empty
    TTreeNavigation* Navigation = nullptr;
};

struct TNavigationInfo {
    TRule* Rule = nullptr;
    TDBTreeView* TreeView = nullptr;
    // 1: the conditions of the sibling navigations are added.
    uint8_t Combined = 0;
    QList<TTreeNavigation*> Siblings;
    // A table (or derived table) linking records to nodes; empty: the
    // record's own FilterField holds the node key.
    QString LinkTable, LinkKeyField, LinkNodeField;
    // Extra text inside the link subqueries (" and StopUseState = 1 ").
    QString LinkCondition;
    QString ConditionSuffix;
    // The filtered field of the list, written with the alias Vi.
    QString FilterField;
    QString TreeSQL;
    uint8_t MultiSelect = 1;
    QString OrderField; // "NodePath" when empty
    QString ExtraField;
    // For a varying tree (TVarTreeNavigation): a condition over the tree's
    // own rows (" where DeptNo in (%s) "), each "%s" filled with the chosen
    // keys of the next navigation of TemplateNavigations, as values.
    QString TemplateSQL;
    std::vector<TTemplateNavigation> TemplateNavigations;
    // Navigations whose trees are rebuilt after each filter.
    std::vector<TTreeNavigation*> Dependents;
    // With a link table each root is a dimension the record must match.
    uint8_t ByRoot = 0;
    // A chosen root counts as "-1".
    uint8_t RootIsAll = 0;
    uint8_t QueryOnClick = 1;
};

class TTreeNavigation : public QObject {
public:
    TTreeNavigation(const TNavigationInfo& info, TADOConnection* connection);
    ~TTreeNavigation() override;

    virtual QString GetTreeSQL() const { return m_info.TreeSQL; }
    // The tree's rows as a statement with its values; the tree SQL itself by default.
    virtual TSqlCondition GetTreeStatement() const;
    // Fills the tree, takes its clicks and applies the first node's filter.
    void Init();
    void ReloadTree();
    // The condition of the chosen nodes (kept as LastCondition); with
    // Combined the siblings' conditions are joined with AND.
    TSqlCondition GetCondition();
    const TSqlCondition& LastCondition() const { return m_last; }
    // "-1" (or a chosen root with RootIsAll) or "-2" when such a node is chosen.
    bool GetSpecialSelection(QString& key) const;
    // A node and its ancestors or descendants are never chosen together.
    void DeselectConflicting();
    // The click: the condition, the rule's query and its details, the dependents.
    void TreeClick();
    void ApplyFilter();
    // Disables the tree while a bill is entered.
    void SetFormState(uint8_t state);
    void SuppressClickQuery() { m_suppressClicks = true; }
    // A navigation rebuilt after each filter of this one (one that varies with its choice).
    void AddDependent(TTreeNavigation* navigation) { m_info.Dependents.push_back(navigation); }
    bool ClickEnabled() const { return m_clickEnabled; }
    // The chosen keys: all top-level keys when "-1" is chosen first, "-100"
    // (no key) without a choice.
    QStringList ChosenKeys() const;

    std::function<void(TTreeNavigation&)> OnBeforeFilter, OnAfterFilter;
    std::function<void(TSqlCondition&)> OnGetCondition;

    // The chosen nodes in tree order.
    QList<int> SelectedNodes() const;
    QString NodeKey(int node) const;
    QString NodePath(int node) const;
    const TNavigationInfo& Info() const { return m_info; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // "select NodeNo from (tree) As Temp1 where ..." for the chosen nodes
    // (below `limit` only, when given); false when a limit took no node.
    bool nodeCondition(TSqlCondition& out, const QString& limit) const;
    TSqlCondition buildCondition() const;
    void runQuery(const TSqlCondition& condition);

    TNavigationInfo m_info;
    TADOConnection* m_connection;
    std::unique_ptr<TADODataSet> m_treeData;
    TSqlCondition m_last;
    bool m_clickOnNode = true;
    bool m_suppressClicks = false;
    bool m_clickEnabled = true;
    bool m_hooked = false;
};

} // namespace orvia

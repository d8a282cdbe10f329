#pragma once
// The base of the code tables whose records form a tree (classes of
// products, customers and expenses, regions, departments): a code-table form
// with the tree of its records on the left. The grid shows the selected node
// and its whole subtree; a new record gets the selected node as parent;
// nodes are started and stopped by tree rules (no child in use under a
// stopped node), moved by drag and drop and put in order among their siblings.
//
// Every change of a node's place goes through the account set's tree-path
// procedure, inside the save's transaction: the node's and its subtree's
// paths, name paths and levels change together or not at all, and a node is
// never placed under itself or its own subtree.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class QTimer;

namespace orvia {

class TvqBaseCustomizeTreeForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    explicit TvqBaseCustomizeTreeForm(const TBillFormDescriptor& descriptor, QWidget* parent = nullptr);
    ~TvqBaseCustomizeTreeForm() override;

    void SetFormState(uint8_t state) override;

    // The node that stands for the top of the tree.
    static inline const QString TopKey = QStringLiteral("-1");

    QTreeWidget* TreeView() const { return m_tree; }
    TADODataSet datasetTree;
    // Nodes may move under any node and to the top; false keeps them in their top-level branch.
    bool AnyBranchMoves = true;
    // Which rows the tree holds: 0 in use, 1 stopped rows and their ancestors, 2 all.
    int TreeShowMode() const { return m_treeShowMode; }

    // The tree filled again from datasetTree (expanded nodes stay expanded), selecting the path.
    void RebuildTree(const QString& selectPath = {});
    // The tree's rows read again (GetTreeSQL may answer otherwise now) and the tree filled.
    void ReloadTree();
    // Selects the node of the key (expanding its ancestors); false when the tree has none.
    bool SelectNode(const QString& key);
    QString SelectedKey() const;
    QString SelectedPath() const;
    // The grid filtered to the selected node's subtree under the use view.
    void SyncTreeWithResult();

    // Drag and drop with the selected node as the dragged one; the target
    // key TopKey (or empty) is the top of the tree.
    virtual bool CanDropOn(const QString& targetKey) const;
    void DropOn(const QString& targetKey);
    // A drag held over a node: whether the drop would be taken there; over a
    // collapsed node with children TimerOpenTree opens it after a second.
    bool DragOverNode(QTreeWidgetItem* target);
    QTimer* TimerOpenTree = nullptr;
    // The key of the node the drag was last taken over.
    const QString& HoverNode() const { return m_hoverNode; }
    // Puts the selected node's siblings in the order of the keys (ListSn 1, 2, ...).
    void SaveNodeOrder(const QStringList& keys);
    // 排序: the siblings of the selected node in the order dialog (tests answer it).
    void OrderSiblings();
    std::function<bool(QStringList& captionsAndKeys)> runOrderDialog;

    // The largest ListSn under the parent + 1; 1 without such a row.
    int GetNextListSn(const QString& parentKey) const;
    // Whether the record of the key is in use (true for an empty key).
    bool IsInUse(const QString& key) const;

    void SetStartUse() override;
    void SetStopUse() override;

protected:
    // ---- hooks
    // The descriptor's tree field names (TreeFields) unless a heir answers otherwise.
    virtual QString GetParentFieldName() const { return Descriptor().TreeFields.ParentField; }
    virtual QString GetNoPathFieldName() const { return Descriptor().TreeFields.NoPathField; }
    // The name shown in the tree and written into the name path.
    virtual QString GetNameFieldName() const { return Descriptor().TreeFields.NameField; }
    virtual QString GetNamePathFieldName() const { return Descriptor().TreeFields.NamePathField; }
    virtual QString GetLevelFieldName() const { return Descriptor().TreeFields.LevelField; }
    virtual QString GetListSnFieldName() const { return Descriptor().TreeFields.ListSnField; }
    // The caption of the node at the top of the tree.
    virtual QString GetTopCaption() const { return windowTitle(); }
    // The rows of the tree (key, parent, name, path, ListSn, use state); the master table's by default.
    virtual QString GetTreeSQL() const;
    // After a drop: the base writes the new parent and order and moves the paths in one transaction.
    virtual void AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn);

    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void BeforePost() override;
    void FormCreate() override;
    void FormShow() override;
    void DoAppend() override;
    void DoPost() override;
    void ApplyResultFilter() override;
    void UseViewChanged() override;

private:
    void makeTree();
    void reopenTree();
    void fillTree();
    QString treeCondition(int mode) const;
    void applyTreeView(int mode);
    void deleteNode();
    QString pathOf(const QString& key) const;
    QString parentOf(const QString& key) const;
    bool rowOf(const QString& key, TDataSet& cursor) const;
    QString masterSelect() const;

    QTreeWidget* m_tree = nullptr;
    QString m_hoverNode;
    int m_treeShowMode = 0;
    bool m_appendingRoot = false;
    Variant m_newParentKey;
    bool m_treeDriven = false;
    bool m_treeReady = false;
};

} // namespace orvia

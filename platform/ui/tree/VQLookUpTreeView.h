#pragma once
// The drop-down condition tree of report forms and query dialogs: a tree of
// a code table (columns id, pid, name, nopath, and optionally OrderNo and
// ListSn) with a tri-state box on every node. The form never walks the tree:
// it asks for an SQL condition over the table's path column, for the checked
// IDs or for the checked paths, and may allow only the subtrees of the IDs the
// operator is entitled to (LimitIDs).
//
//     TvqLookUpTreeView dept;
//     dept.PathField = "NoPath";
//     dept.LoadFromDataSet(departments);   // rows in path order
//     dept.SetLimitIDs(rightsOfOperator);
//     ...
//     if (QString c = dept.GetCondition(); !c.isEmpty())
//         sql += " and DeptNo in (select DeptNo from TAF066 where " + c + ")";
//
// Rows must come in path order: a row's parent is looked for among the row
// before and its ancestors, and a row whose parent is not there becomes a root.

#include "platform/ui/tree/DBTreeView.h"

namespace orvia {

class TDataSet;

class TvqLookUpTreeView : public TDropDownCheckTree {
    Q_OBJECT
public:
    explicit TvqLookUpTreeView(QWidget* parent = nullptr);

    // The SQL name of the path column the conditions compare ("NoPath").
    QString PathField;
    // A click checks or unchecks the clicked node alone.
    bool OnlyCheckNoded = false;
    // At most one node is checked.
    bool SingleSelected = false;
    // A disabled control shows "<无  效>".
    bool ShowNullText = true;
    static QString NullText() { return QStringLiteral("<无  效>"); }

    // Builds the tree from the dataset's rows (read by position). The dataset
    // is kept for reloading (F12) and for ordering siblings by ListSn.
    void LoadFromDataSet(TDataSet& dataSet);
    void RefreshTree();
    TDataSet* DataSet() const { return m_dataSet; }

    // The comma list of the only IDs whose subtrees may be checked; every
    // check is cleared. Empty allows all.
    void SetLimitIDs(const QString& ids);
    const QString& LimitIDs() const { return m_limitIDs; }

    void CheckNode(int node, bool check);
    void CheckNodeOnly(int node, bool check);
    bool IsNodeChecked(int node) const;
    QString GetNodeValue(int node) const;
    QString GetNodePath(int node) const;

    // The condition over PathField of the checked nodes: "(a) or (b)" with a
    // like-term for a checked node with children and an equals-term for a
    // leaf. With nothing checked: empty without LimitIDs (no restriction),
    // the permitted subtrees with them, and "1=2" when no node is permitted.
    QString GetCondition() const;
    // The condition of one node's checked subtree over a field.
    QString GetNodeCondition(int node, const QString& field) const;
    // "key in (subSelect where c)" per checked root subtree, joined by " or ".
    QString GetSubQueryCondition(const QString& keyField, const QString& subSelect) const;
    // The rows directly below every checked node.
    QString GetChildRowsCondition(const QString& pathField, const QString& parentField) const;
    // IDs of the topmost checked nodes (LimitIDs when none is checked).
    QString GetCheckedIDs() const;
    // Paths of all checked nodes.
    QString GetCheckedPaths() const;
    void SetCheckedIDs(const QString& ids);
    void ClearChecks();

    QString CheckedText() const override;

protected:
    QString hintOf(const QString& text) const override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool permitted(const QString& id) const;
    QString limitCondition(int node, const QString& field) const;
    QString termOf(int node, const QString& field) const;
    void clicked(TTreeNodes& nodes, int node);

    TDataSet* m_dataSet = nullptr;
    QString m_limitIDs;
};

} // namespace orvia

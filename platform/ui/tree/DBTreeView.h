#pragma once
// Tree views over rows: TDBTreeView shows a TDataTreeModel with check boxes
// that follow the tree's check rule, a veto on every change of the current
// node, and colours per node; TDropDownCheckTree is an edit whose drop-down
// is such a tree and whose text names the checked nodes.

#include "platform/ui/tree/DataTreeModel.h"

#include <QFrame>
#include <QItemSelectionModel>
#include <QTreeView>
#include <functional>

class QLineEdit;
class QToolButton;

namespace orvia {

class TDataSet;

class TDBTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit TDBTreeView(QWidget* parent = nullptr);

    TDataTreeModel* treeModel() const { return m_model; }
    TTreeNodes& Nodes() { return m_model->nodes(); }

    // Fills the tree from a dataset's rows: by parent key when `pidField`
    // is given, else by the path in `pathField`.
    void FillFromDataSet(TDataSet& dataSet, const QString& idField, const QString& pidField,
                         const QString& textField, const QString& pathField = {});

    bool CheckBoxes() const { return m_model->CheckBoxes(); }
    void SetCheckBoxes(bool on) { m_model->setCheckBoxes(on); }

    // Asked before the current node changes; false keeps the current one.
    std::function<bool(int node)> OnChanging;
    // After a click on a node's box changed the checks.
    std::function<void(int node)> OnClickBox;

    int SelectedNode() const { return m_model->nodeOf(currentIndex()); }
    QString GetSelectedID() const;
    // Expands the parents of the node of that ID and makes it current.
    bool LocateID(const QString& id);

    bool mayChangeTo(const QModelIndex& index) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TDataTreeModel* m_model;
};

class TDropDownCheckTree : public QWidget {
    Q_OBJECT
public:
    explicit TDropDownCheckTree(QWidget* parent = nullptr);

    TDBTreeView* tree() const { return m_tree; }
    TTreeNodes& Nodes() { return m_tree->Nodes(); }
    const TTreeNodes& Nodes() const { return m_tree->treeModel()->nodes(); }
    // What the edit shows when nothing is checked.
    QString EmptyText = QStringLiteral("<全  部>");
    QString Text() const;
    // Shows the checks' text again (after checks were set through Nodes()).
    void RefreshText();
    // The text of the checks; the nodes' checked-text by default.
    virtual QString CheckedText() const;

    void DropDown();
    void CloseUp();
    bool isDroppedDown() const;
    QLineEdit* edit() const { return m_edit; }
    // After the drop-down closed, also when a click elsewhere closed it.
    std::function<void()> OnCloseUp;

Q_SIGNALS:
    void checksChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The hint of a shown text; the text itself by default.
    virtual QString hintOf(const QString& text) const { return text; }

private:
    QLineEdit* m_edit;
    QToolButton* m_button;
    QFrame* m_popup;
    TDBTreeView* m_tree;
};

} // namespace orvia

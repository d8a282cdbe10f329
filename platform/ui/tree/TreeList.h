#pragma once
// A tree whose rows carry further columns: each node shows its text in the
// first column and its sub-item texts in the next ones, under a header whose
// sections follow the columns and can be dragged to resize them; optional
// lines under each row and at each column's right edge; the owner may change
// a row's font before it is drawn.
//
//     TTreeList list;
//     list.Columns().Add("项目", 160); list.Columns().Add("金额", 90, Qt::AlignRight);
//     TTreeListNode* travel = list.AddNode(nullptr, "差旅费");
//     travel->SetSubItem(0, "1,200.00");

#include <QTreeWidget>
#include <functional>
#include <vector>

namespace orvia {

class TTreeList;

// A node: its text and the texts of columns 2, 3, ... (as many as the tree has columns less one).
class TTreeListNode : public QTreeWidgetItem {
public:
    QStringList SubItems() const;
    void SetSubItem(int index, const QString& text);
};

struct TTreeColumn {
    QString Caption;
    int Width = 50;
    Qt::Alignment Alignment = Qt::AlignLeft;
    int MinWidth = 0;
    int MaxWidth = 0; // 0: no limit
    int Tag = 0;
};

class TTreeColumns {
public:
    explicit TTreeColumns(TTreeList* tree) : m_tree(tree) {}
    int Count() const { return int(m_items.size()); }
    const TTreeColumn& operator[](int i) const { return m_items.at(size_t(i)); }
    void Add(const QString& caption, int width = 50, Qt::Alignment alignment = Qt::AlignLeft);
    void Assign(const std::vector<TTreeColumn>& columns);
    // Changes one column; only its header section follows.
    void Update(int index, const TTreeColumn& column);
    void Clear();

private:
    TTreeList* m_tree;
    std::vector<TTreeColumn> m_items;
};

class TTreeList : public QTreeWidget {
    Q_OBJECT
public:
    explicit TTreeList(QWidget* parent = nullptr);

    TTreeColumns& Columns() { return m_columns; }
    TTreeListNode* AddNode(TTreeListNode* parent, const QString& text);
    TTreeListNode* Node(QTreeWidgetItem* item) const { return static_cast<TTreeListNode*>(item); }

    bool ShowRowLines = true;
    bool ShowColLines = true;
    // Before a row is drawn; changes to the font take effect.
    std::function<void(TTreeList& tree, TTreeListNode& node, QFont& font)> OnGetDrawItemParam;

    // After the columns changed as a whole: the header's sections follow.
    void columnsChanged();
    void columnChanged(int index);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TTreeColumns m_columns;
};

} // namespace orvia

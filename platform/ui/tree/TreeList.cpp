/*
 * Draws a tree with several columns, where the column records in TTreeColumns are the source for
 * the header's captions, widths and alignments. A change to the records calls back into the tree,
 * which applies it to the header and the cells. A section dragged by the user travels the other
 * way, from the header into the record, and then through the same path again so that the width
 * limits hold.
 */
#include "platform/ui/tree/TreeList.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace orvia {

namespace {

// Lets the owner change a row's font before the row is drawn.
class TTreeListDelegate : public QStyledItemDelegate {
public:
    explicit TTreeListDelegate(TTreeList* tree) : QStyledItemDelegate(tree), m_tree(tree) {}
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills in the font first, so the hook changes the row's own font. This runs
        // for each cell, and for size hints too, so the hook is called more than once per row.
        QStyledItemDelegate::initStyleOption(option, index);
        if (!m_tree->OnGetDrawItemParam) return;
        if (QTreeWidgetItem* item = m_tree->itemFromIndex(index.siblingAtColumn(0)))
            m_tree->OnGetDrawItemParam(*m_tree, *m_tree->Node(item), option->font);
    }

private:
    TTreeList* m_tree;
};

} // namespace

QStringList TTreeListNode::SubItems() const
{
    QStringList out;
    // A node outside a tree falls back on its own column count. With three columns the result has
    // two texts.
    const int columns = treeWidget() ? treeWidget()->columnCount() : columnCount();
    for (int c = 1; c < columns; ++c) out << text(c);
    return out;
}

void TTreeListNode::SetSubItem(int index, const QString& text) { setText(index + 1, text); }

void TTreeColumns::Add(const QString& caption, int width, Qt::Alignment alignment)
{
    TTreeColumn c;
    c.Caption = caption;
    c.Width = width;
    c.Alignment = alignment;
    m_items.push_back(c);
    m_tree->columnsChanged();
}

void TTreeColumns::Assign(const std::vector<TTreeColumn>& columns)
{
    m_items = columns;
    m_tree->columnsChanged();
}

void TTreeColumns::Update(int index, const TTreeColumn& column)
{
    // An index out of range throws here, before the header is touched.
    m_items.at(size_t(index)) = column;
    m_tree->columnChanged(index);
}

void TTreeColumns::Clear()
{
    m_items.clear();
    m_tree->columnsChanged();
}

TTreeList::TTreeList(QWidget* parent) : QTreeWidget(parent), m_columns(this)
{
    setItemDelegate(new TTreeListDelegate(this));
    setSelectionBehavior(SelectRows);
    setAllColumnsShowFocus(true); // the whole row is selected
    // A stretched last section would report its filled width through sectionResized, and that
    // would overwrite the column's Width.
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // The comparison ends the round trip. With MaxWidth 150, a drag to 200 stores 200,
        // columnChanged resizes the section to 150, and that second signal stores 150, after which
        // nothing differs.
        if (section < m_columns.Count() && m_columns[section].Width != size) {
            TTreeColumn c = m_columns[section];
            c.Width = size;
            m_columns.Update(section, c);
        }
    });
    columnsChanged();
}

TTreeListNode* TTreeList::AddNode(TTreeListNode* parent, const QString& text)
{
    auto* node = new TTreeListNode;
    node->setText(0, text);
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    return node;
}

void TTreeList::columnsChanged()
{
    // At least one column stays, so nodes can show their text without any column records. The
    // sections must exist before columnChanged sizes them.
    setColumnCount(std::max(m_columns.Count(), 1));
    QStringList captions;
    for (int i = 0; i < m_columns.Count(); ++i) captions << m_columns[i].Caption;
    setHeaderLabels(captions);
    for (int i = 0; i < m_columns.Count(); ++i) columnChanged(i);
    viewport()->update();
}

void TTreeList::columnChanged(int index)
{
    const TTreeColumn& c = m_columns[index];
    headerItem()->setText(index, c.Caption);
    headerItem()->setTextAlignment(index, int(c.Alignment | Qt::AlignVCenter));
    // The maximum is applied last and wins over a larger minimum: limits of 80 and 60 give 60.
    int width = std::max(c.Width, c.MinWidth);
    if (c.MaxWidth > 0) width = std::min(width, c.MaxWidth);
    if (header()->sectionSize(index) != width) header()->resizeSection(index, width);
    // The cells of the column take its alignment.
    for (QTreeWidgetItemIterator it(this); *it; ++it) (*it)->setTextAlignment(index, int(c.Alignment | Qt::AlignVCenter));
    viewport()->update();
}

void TTreeList::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeWidget::drawRow(painter, option, index);
    painter->save();
    painter->setPen(QColor(208, 208, 208));
    const QRect r = option.rect;
    if (ShowRowLines) painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    if (ShowColLines)
        for (int c = 0; c < columnCount(); ++c) {
            // The last pixel inside the column: a column at 100 that is 50 wide gets its line at
            // 149.
            const int x = columnViewportPosition(c) + columnWidth(c) - 1;
            painter->drawLine(x, r.top(), x, r.bottom());
        }
    painter->restore();
}

} // namespace orvia

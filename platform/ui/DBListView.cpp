/*
 * Fills a tree widget with a copy of a dataset's records. SetDataSource() either empties the list
 * or runs buildColumns() and then loadItems(), in that order, because the rows are filled from the
 * field names and alignments the first one collects. Afterwards only the destruction of the source
 * is watched, so later changes to records do not reach the rows.
 */
#include "platform/ui/DBListView.h"

#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"

#include <QHeaderView>

namespace orvia {

namespace {
// Numbers stand right-aligned in their columns, as fields align them.
bool numeric(TFieldType type)
{
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency: case ftBCD: case ftAutoInc:
    case ftLargeint: return true;
    default: return false;
    }
}
} // namespace

TDBListView::TDBListView(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("DBListView"));
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    header()->setSectionsClickable(false);
    header()->setDefaultAlignment(Qt::AlignCenter);
    setColumnCount(0);
}

void TDBListView::SetDataSource(TDataSource* source)
{
    if (source == m_source) return;
    // Drops the destroyed handler of the former source, which would otherwise empty the list while
    // it shows the new one.
    if (m_source) m_source->disconnect(this);
    m_source = source;
    TDataSet* ds = source ? source->DataSet() : nullptr;
    if (ds && ds->Active()) {
        buildColumns();
        loadItems();
    } else {
        clear();
        setColumnCount(0);
        m_fieldNames.clear();
    }
    // A data source that goes away is forgotten as if none were set.
    if (source) connect(source, &QObject::destroyed, this, [this] {
        clear();
        setColumnCount(0);
        m_fieldNames.clear();
    });
}

void TDBListView::buildColumns()
{
    clear();
    m_fieldNames.clear();
    TDataSet& ds = *m_source->DataSet();
    QStringList titles;
    QList<int> widths;
    QList<Qt::Alignment> alignments;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const TField& f = ds.Fields(i);
        // Hidden fields are skipped in all four lists alike, so a column number is the same index
        // in each of them and differs from the field's index i.
        if (!f.Visible()) continue;
        m_fieldNames << f.FieldName();
        titles << f.DisplayLabel();
        // A Size of 20 gives 120 pixels; a Size of 5 would give 30 and is raised to 60.
        widths << std::max(60, f.Size() * 6);
        alignments << (numeric(f.DataType()) ? Qt::AlignRight : Qt::AlignLeft);
    }
    setColumnCount(int(titles.size()));
    setHeaderLabels(titles);
    for (int c = 0; c < widths.size(); ++c) setColumnWidth(c, widths[c]);
    m_alignments = alignments;
}

void TDBListView::loadItems()
{
    TDataSet& ds = *m_source->DataSet();
    QList<QTreeWidgetItem*> items;
    // Walks the dataset's own cursor, so the current record moves with it; after the load the
    // dataset stands on its last record.
    for (ds.First(); !ds.Eof(); ds.Next()) {
        auto* item = new QTreeWidgetItem;
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Setting a state is what makes the check box appear, here in the first column.
        item->setCheckState(0, Qt::Unchecked);
        for (int c = 0; c < m_fieldNames.size(); ++c) {
            item->setText(c, ds.FieldByName(m_fieldNames[c]).DisplayText());
            item->setTextAlignment(c, m_alignments.value(c, Qt::AlignLeft) | Qt::AlignVCenter);
        }
        items << item;
    }
    // The rows are added in one call, so the view is not updated for each record.
    addTopLevelItems(items);
    ds.Last();
}

} // namespace orvia

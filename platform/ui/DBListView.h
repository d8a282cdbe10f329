#pragma once
// A flat, read-only list of a dataset's records with check boxes: one column
// per visible field (titled with its display label, the field's size x 6
// pixels wide, at least 60), one row per record. The list is filled when its
// data source is set; a closed dataset, or none, empties it.

#include <QPointer>
#include <QStringList>
#include <QTreeWidget>

namespace orvia {

class TDataSource;

class TDBListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TDBListView(QWidget* parent = nullptr);
    TDataSource* DataSource() const { return m_source; }
    void SetDataSource(TDataSource* source);
    // The names of the fields shown, in column order.
    const QStringList& FieldNames() const { return m_fieldNames; }

private:
    void buildColumns();
    void loadItems();

    QPointer<TDataSource> m_source;
    QStringList m_fieldNames;
    QList<Qt::Alignment> m_alignments;
};

} // namespace orvia

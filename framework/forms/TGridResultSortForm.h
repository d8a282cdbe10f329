#pragma once
// Puts the rows of a small code table into a new order, by dragging a row to
// its new place or by sorting on a column title, and writes the order into
// the table's order column on OK (1, 2, ... in the shown order), every
// update in one transaction. The list SQL gives the columns ID and Name.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Variant.h"

#include <memory>

namespace orvia {

class TADOConnection;
class TDataSet;
class TDataSource;
class TDBGrid;

class TGridResultSortForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TGridResultSortForm(QWidget* parent = nullptr, TADOConnection* connection = nullptr);
    ~TGridResultSortForm() override;

    void SetParams(const QString& listSql, const QString& tableName, const QString& keyField, const QString& orderField,
                   const QString& groupField = {}, const Variant& groupValue = {}, const QString& extraCondition = {});
    TDBGrid* GridShift() const { return m_grid; }
    TDataSet& List() { return *m_list; }
    // The row at `source` (1-based) moves to `target`; the rows between move one place towards the source.
    void MoveRow(int source, int target);
    // Makes the order of the grid's sort the list's own order.
    void AdoptSortedOrder();
    // Writes the order; nothing without table, key and order field.
    void ActPostExecute();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    TADOConnection* m_connection;
    std::unique_ptr<TDataSet> m_list;
    TDataSource* m_source;
    TDBGrid* m_grid;
    QString m_table, m_key, m_order, m_groupField, m_extra;
    Variant m_groupValue;
    int m_dragRow = 0;
};

} // namespace orvia

#pragma once
// "新增" and "删除" of an order page's grid, on the grid's pop-up menu: both
// only while the order is entered, "删除" only on a row that is not locked.
// Entering an empty grid while the order is entered starts its first row.
// A page may keep the down-arrow key from leaving a row that lacks its key
// field, so that no half-typed row is posted by moving on.

#include "platform/db/DataSet.h"

#include <QObject>
#include <functional>

class QMenu;

namespace orvia {
class TAction;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::sales {

class TLineGridActions : public QObject {
    Q_OBJECT
public:
    // `entering` says whether the order is entered; `locked` whether the
    // current row may not go (none: every row may).
    TLineGridActions(TDBGrid& grid, TAction& append, TAction& remove, std::function<bool()> entering,
                     std::function<bool()> locked = {});

    QMenu* Menu() const { return m_menu; }
    // While the order is entered the down-arrow key stays on a row whose
    // `field` is empty.
    void KeepRowsWithout(const QString& field);
    // Enables the two actions as the order and the current row allow.
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDataSet* dataSet() const;
    void appendRow();
    void deleteRow();

    TDBGrid& m_grid;
    TAction &m_append, &m_remove;
    std::function<bool()> m_entering, m_locked;
    QString m_keyField;
    QMenu* m_menu;
    Event<TDataSet&, const DataChange&>::Connection m_changes;
};

} // namespace orvia::modules::sales

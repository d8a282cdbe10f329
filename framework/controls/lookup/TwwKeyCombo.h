#pragma once
// A list-only combo offering the sort orders of a dataset: one item per shown
// data field (its label), and choosing one sorts the dataset by that field. It
// follows the dataset's own sort. The code-table lookup combo derives from it
// for its list-only style, and links no dataset.

#include "platform/ui/DataSource.h"
#include "platform/ui/PopupCombo.h"

#include <QPointer>

namespace orvia {

class TDataSource;
class TDataSet;

class TwwKeyCombo : public TPopupCombo {
    Q_OBJECT
public:
    explicit TwwKeyCombo(QWidget* parent = nullptr);

    TDataSource* KeyDataSource() const { return m_source; }
    void setKeyDataSource(TDataSource* source);
    // Offer every field, not only the visible ones.
    bool ShowAllIndexes() const { return m_showAll; }
    void setShowAllIndexes(bool on);

    // Fills the items from the dataset's fields and selects its current sort.
    void FillKeys();
    // Selects the item of the dataset's current sort, keeping the items.
    void SyncToDataSet();

private:
    TDataSet* keyDataSet() const;
    void chooseKey();

    QPointer<TDataSource> m_source;
    bool m_showAll = false;
    bool m_changingKey = false;
    QStringList m_fieldNames; // parallel to the items
};

} // namespace orvia

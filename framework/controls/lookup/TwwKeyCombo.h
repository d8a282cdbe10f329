#pragma once
// A list-only combo offering the sort orders of a dataset: one item per shown
// data field (its label), and choosing one sorts the dataset by that field. It
// follows the dataset's own sort. While its list is open, typed text is
// completed from the rows (ShowMatchText); closed, a letter steps to the next
// row beginning with it. The code-table lookup combo derives from it for its
// list-only style and this typing, and links no dataset.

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

    // Completion is on from the opening of the list to its closing.
    void DropDown() override;
    void CloseUp(bool accept) override;

protected:
    // Whether typing completes from the rows while the list is open; an heir
    // whose typing means something else while open answers false.
    virtual bool CompletesWhileOpen() const { return true; }

private:
    TDataSet* keyDataSet() const;
    void chooseKey();

    QPointer<TDataSource> m_source;
    bool m_showAll = false;
    bool m_changingKey = false;
    QStringList m_fieldNames; // parallel to the items
};

} // namespace orvia

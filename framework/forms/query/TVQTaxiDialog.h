#pragma once
// The sort window: a list whose entries the operator drags into a new order
// (the drag-reorder frame), or sorts by name: a click on the title above the
// list, or on its sort button, sorts ascending, the next descending, and so
// on, and the visible button tells the order. "确定" and "取消". The caller
// puts the texts in and reads them back.

#include "framework/forms/TvqDialog.h"

class QListWidget;
class QToolButton;

namespace orvia {

class TVQSelectListBox;

class TVQTaxiDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQTaxiDialog(const QString& caption, int width, QWidget* parent = nullptr);

    TVQSelectListBox* VQSelectListBox;
    QListWidget* OrderListBox;
    QFrame* SelectListTitle;
    QToolButton* btnDescSort;
    QToolButton* btnAscSort;
    void SetItems(const QStringList& texts, const QStringList& keys = {});
    QStringList Texts() const;
    // The keys in the new order (the texts when no keys were given).
    QStringList Keys() const;
    // Moves an entry (for callers and tests; dragging does the same).
    void MoveEntry(int from, int to);
    // The title's click: sorts by name, ascending when the list is not sorted
    // ascending now, else descending; each entry keeps its key.
    void ToggleSort();
    bool SortedAscending() const { return m_ascending; }

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_ascending = false;
};

} // namespace orvia

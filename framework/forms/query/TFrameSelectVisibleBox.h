#pragma once
// Two lists side by side over a copy of a selection model: the items not
// shown ("显示条件:") and the items shown ("显示列:"), with moves between
// them (one, all), up and down within the shown list, and double clicks.
// The owner copies items in with SetItems and reads the result from GetItems.

#include "framework/controls/TSelectItems.h"

#include <QList>
#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QListWidget;

namespace orvia {

class TFrameSelectVisibleBox : public QWidget {
    Q_OBJECT
public:
    explicit TFrameSelectVisibleBox(QWidget* parent = nullptr);

    // Copies the visible items; those the source has unselected become shown here.
    void SetItems(const TSelectItems& source);
    TSelectItems& GetItems() { return m_items; }
    void FillListBoxes();
    // Sorted mode: both lists in the order of the items' order numbers (equal
    // numbers keep their order), entries of order number 0 in bold; a move
    // keeps the order.
    void SetSorted(bool on);
    bool Sorted() const { return m_sorted; }
    // After the owner reordered the texts of lbSelected (0) or lbUnselect (1)
    // itself: their items take the texts' order.
    void ApplyListOrder(int which);
    // Drops the chosen entries of the list at entry `row`, as a drag does.
    void MoveChosenTo(QListWidget* box, int row);

    QLabel* Label1;
    QLabel* Label2;
    QListWidget* lbUnselect;
    QListWidget* lbSelected;
    QAction* actLeft;
    QAction* actRight;
    QAction* actUp;
    QAction* actDown;
    QAction* actSelectAll;
    QAction* actUnSelectAll;
    // Asked before a move; false refuses it (read-only owners).
    std::function<bool()> MayChange;
    // Asked with the entries a move would take out of the shown list; false
    // refuses the move (owners keep fixed entries shown).
    std::function<bool(const QList<TSelectItem*>&)> MayTakeOut;
    // Called after a click in a list (owners select grouping mates).
    std::function<void(QListWidget*)> OnListClick;
    void UpdateActions();

private:
    void move(bool toShown);
    bool eventFilter(QObject* watched, QEvent* event) override;
    TSelectItems m_items;
    bool m_sorted = false;
};

} // namespace orvia

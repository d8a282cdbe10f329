#pragma once
// Two lists side by side over a copy of a selection model: the items not
// shown ("显示条件:") and the items shown ("显示列:"), with moves between
// them (one, all), up and down within the shown list, and double clicks.
// The owner copies items in with SetItems and reads the result from GetItems.

#include "framework/controls/TSelectItems.h"

#include <QWidget>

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
    // Called after a click in a list (owners select grouping mates).
    std::function<void(QListWidget*)> OnListClick;
    void UpdateActions();

private:
    void move(bool toShown);
    TSelectItems m_items;
};

} // namespace orvia

#pragma once
// Three lists over a copy of a selection model: the available items, the
// optional summary items and the fixed summary items (Fixed), with the
// levels of the fixed item under the cursor as a check list. The levels in
// use stay within the maximum (SummaryLevelMax unless the owner sets another).

#include "framework/controls/TSelectItems.h"

#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QListWidget;

namespace orvia {
class TForm;
}

namespace orvia {

// The program-wide maximum of summary levels (the switch "报表汇总级次" sets it).
int SummaryLevelMax();
// Kept within 1 to 10; an empty text leaves it.
void SetSummaryLevelMax(const QString& switchValue);

class TFrameSelectFixedBox : public QWidget {
    Q_OBJECT
public:
    explicit TFrameSelectFixedBox(QWidget* parent = nullptr);

    int Maximum;
    TSelectItems& GetItems() { return m_items; }
    void FillLists();
    // Levels in use: a fixed item without levels counts 1, one with levels its checked levels.
    int CountLevels() const;
    // False (after the message) when no further level fits.
    bool HasLevelRoom();
    // Checks or unchecks a level of the current fixed item as a click does; false when refused.
    bool ClickLevel(int entry);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QListWidget* lbUnselect;
    QListWidget* lbSelected;
    QListWidget* lbSelectedFixed;
    QListWidget* clbLevel;
    QAction* actLeft;
    QAction* actRight;
    QAction* actUp;
    QAction* actDown;
    QAction* actSelectAll;
    QAction* actUnSelectAll;
    QAction* actFixedLeft;
    QAction* actFixedRight;
    QAction* actFixedUp;
    QAction* actFixedDown;
    QAction* actFixedAllLeft;
    // The pop-up's moves of the optional entries: left, or to the fixed list.
    QAction* actSelectLeft;
    QAction* actSelectRight;
    // The pop-up a double click on an optional entry opens (made once).
    TForm* MoveChooser();
    std::function<bool()> MayChange;
    std::function<void(QListWidget*)> OnListClick;
    // After the lists were filled again.
    std::function<void()> AfterFill;
    void UpdateActions();
    // The fixed entry's levels into clbLevel.
    void ShowLevels();

private:
    std::vector<TSelectItem*> optional() const;
    std::vector<TSelectItem*> fixed() const;
    QList<TSelectItem*> chosen(QListWidget* box) const;
    void select(QListWidget* box, const QList<TSelectItem*>& items);
    void setSelected(const QList<TSelectItem*>& items, bool selected, bool fixedMark);
    void moveWithin(QListWidget* box, int delta);
    TSelectItem* m_levelItem = nullptr;
    TForm* m_moveChooser = nullptr;
    TSelectItems m_items;
};

} // namespace orvia

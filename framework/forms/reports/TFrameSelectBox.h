#pragma once
// The group-level chooser of a report's summary page: the fields not chosen,
// the chosen fields in grouping order, and the level check list of the
// current chosen field (一级汇总 ..., or 年/季/月/周/日 of a date field). The
// levels summed at once stay within MaxLevels, the program-wide limit.

#include <QWidget>
#include <functional>

class QAction;
class QListWidget;
class QListWidgetItem;

namespace orvia {

class TSelectItem;
class TSelectItems;

class TFrameSelectBox : public QWidget {
    Q_OBJECT
public:
    explicit TFrameSelectBox(QWidget* parent = nullptr);

    // The form's items; MaxLevels from the program-wide limit.
    void InitItems(TSelectItems* items);
    void FreeItems() { m_items = nullptr; }
    TSelectItems* GetItems() const { return m_items; }
    int MaxLevels = 10;
    // Around each refill of the lists (the report-layout editor listens).
    std::function<void(TSelectItems&)> OnBeforeRefresh;
    std::function<void(TFrameSelectBox&)> OnAfterRefresh;

    void RefreshLists();
    void SelectItem(const QString& fieldName);
    void UnselectItem(const QString& fieldName);
    // False (after the message) when the output columns already exceed `highest`.
    bool CanAddLevel(int highest);
    // Gathers the highlighted entries of the chosen list (or of the other
    // list) at entry `position`, in their order; a drop within the chosen list does this.
    void MoveHighlightedTo(int position, bool chosen);

    QListWidget* lbUnselect;
    QListWidget* lbSelected;
    QListWidget* clbLevel;
    QAction* actRight;
    QAction* actLeft;
    QAction* actUp;
    QAction* actDown;
    QAction* actSelectAll;
    QAction* actUnSelectAll;

    void actRightExecute();
    void actLeftExecute();
    void actUpExecute();
    void actDownExecute();
    void lbSelectedClick();
    // The user toggled level entry `entry` of the current chosen field.
    void clbLevelClickCheck(int entry);
    void UpdateActions();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves the highlighted chosen entries one place and names those that could not move.
    void moveHighlighted(int step);
    TSelectItem* currentChosen() const;
    std::vector<TSelectItem*> highlighted(QListWidget* box, bool chosen) const;
    int flagOf(const TSelectItem& item, int entry) const;
    TSelectItems* m_items = nullptr;
    bool m_filling = false;
};

} // namespace orvia

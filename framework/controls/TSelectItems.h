#pragma once
// The selection model of the two-list field dialogs: one item per field, kept
// in a selected list (the side-box or chosen list) and an unselected list
// (the shown or available list). A list box shows the i-th item of its walk
// that passes the model's filter, so list-box indices map to items through
// the indexed accessors.

#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace orvia {

class TSelectItems;

class TSelectItem {
public:
    QString GroupName;
    QString FieldName;
    QString Caption;
    int Tag = 0;          // -1: hidden
    bool Visible = true;  // false: not offered at all
    int Level = 0;        // the sort key; 0: a statistic (kind) field
    bool Fixed = false;
    // Grouping settings: the name field that goes with the code field, and
    // the date or tree levels offered (OffIndex to Depth; Depth -1: no levels).
    QString NameField;
    int Depth = -1;
    int OffIndex = 0;
    QString TagName;
    QString RootValue;
    int GroupIndex = -1;
    bool MultiDim = false;
    bool IsDateGroup = false;
    // The levels are counted from 1: OffIndex to Depth makes Depth - OffIndex
    // levels, the first of them level flag 1.
    bool FirstLevelOne = false;
    static constexpr int MaxDepth = 9;
    bool Selected() const { return m_selected; }
    // Moves the item to the end of the other list; unselecting clears the checked levels.
    void SetSelected(bool selected);
    // A new depth clears the checked levels; it is kept within -1 to MaxDepth.
    void SetPeriodCount(int depth);
    // Level flag `index` (0 stands for level OffIndex); false outside 0 to MaxDepth.
    bool GetPeriodChecked(int index) const;
    void SetPeriodChecked(int index, bool checked);
    // The date level names of levels 0 to 4, empty for any other.
    static QString GetPeriodCaption(int index);
    void MoveUp();
    void MoveDown();

private:
    friend class TSelectItems;
    explicit TSelectItem(TSelectItems* owner) : m_owner(owner) {}
    TSelectItems* m_owner;
    bool m_selected = false;
    std::array<bool, MaxDepth + 1> m_periods{};
};

class TSelectItems {
public:
    TSelectItems() = default;
    TSelectItems(const TSelectItems&) = delete;
    TSelectItems& operator=(const TSelectItems&) = delete;

    void Clear();
    // Makes `other` a copy of what the walks offer: the selected walk, then the
    // unselected walk (both through the filter), then the items not Visible.
    // Visible hidden items (Tag -1) are left out.
    void CopyTo(TSelectItems& other) const;
    TSelectItem& Add();
    int Count() const { return int(m_items.size()); }
    TSelectItem& Item(int i) const { return *m_items[size_t(i)]; }
    // The first item of that field name, nullptr when none.
    TSelectItem* Find(const QString& fieldName) const;
    // The first item whose NameField is exactly `name`, nullptr when none.
    TSelectItem* FindByName(const QString& name) const;
    // Deletes the first item whose Caption matches (ASCII letters in any case).
    void Remove(const QString& caption);
    // Columns the selected items make: one each, or one per checked level.
    int SelectedColumnCount() const;
    // The named fields take, in the text's order, the places named fields
    // held; the others keep theirs. The lists then follow the new order.
    void SetOrderText(const QString& fieldNames);

    // The walks (items with Visible true only): the selected list, the
    // unselected list, and the hidden items (Tag -1) of the unselected list
    // then of the selected list. The lists proper leave hidden items out.
    std::vector<TSelectItem*> SelectedItems() const;
    std::vector<TSelectItem*> UnselectedItems() const;
    std::vector<TSelectItem*> UnVisibleItems() const;
    // The i-th item of a walk (that passes the filter while FilterOn), nullptr past the end.
    TSelectItem* GetSelected(int i) const;
    TSelectItem* GetUnselected(int i) const;
    TSelectItem* GetUnVisible(int i) const;
    enum class TView { Unselected, Selected, UnVisible };
    TSelectItem* ItemOf(TView view, int i) const;
    // Items of Level 0, of another Level, or of a group; any item when none
    // of the three is set. FilterOn decides whether the walks use it.
    bool PassesFilter(const TSelectItem& item) const;
    void SetFilterFlags(bool on, bool levelZero, bool levelNonZero, bool grouped);
    bool FilterOn = false;
    bool FilterLevelZero = false;
    bool FilterLevelNonZero = false;
    bool FilterGrouped = false;

    // Stable sort of a list by ascending Level.
    void SortList(bool selectedList);
    // Moves an item to the place of another within its list.
    void MoveTo(TSelectItem* item, TSelectItem* before);
    // Moves an item to the target's place in the chosen or the other list
    // (after it when moving towards the end); a list kept in collection order
    // moves the item in the collection too. Other order modes move nothing.
    void MoveItem(TSelectItem* item, TSelectItem* target, bool selectedList);
    // 1: an item moved into the list goes to its end; 0: the list keeps collection order.
    int SelectedOrderMode = 1;
    int UnselectedOrderMode = 0;
    std::vector<TSelectItem*>& list(bool selected) { return selected ? m_selected : m_unselected; }
    const std::vector<TSelectItem*>& list(bool selected) const { return selected ? m_selected : m_unselected; }

private:
    friend class TSelectItem;
    void setSelected(TSelectItem* item, bool selected);
    void moveBy(TSelectItem* item, int delta);
    void rebuildLists();
    std::vector<TSelectItem*> walk(const std::vector<TSelectItem*>& list, bool hidden) const;
    TSelectItem* nth(const std::vector<TSelectItem*>& walk, int i) const;

    std::vector<std::unique_ptr<TSelectItem>> m_items;
    std::vector<TSelectItem*> m_selected;
    std::vector<TSelectItem*> m_unselected;
};

} // namespace orvia

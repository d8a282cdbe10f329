#pragma once
// The selection model of the two-list field dialogs: one item per field, kept
// in a selected list (the side-box or chosen list) and an unselected list
// (the shown or available list). A list box shows the i-th item of its walk
// that passes the model's filter, so list-box indices map to items through
// the indexed accessors.

#include <QString>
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
    int SortKey = 0;      // 0: a kind field
    bool Fixed = false;
    bool Selected() const { return m_selected; }
    // Moves the item to the end of the other list.
    void SetSelected(bool selected);
    void MoveUp();
    void MoveDown();

private:
    friend class TSelectItems;
    explicit TSelectItem(TSelectItems* owner) : m_owner(owner) {}
    TSelectItems* m_owner;
    bool m_selected = false;
};

class TSelectItems {
public:
    enum class TFilter { None, KindOnly, OthersOnly, GroupedOnly };

    TSelectItems() = default;
    TSelectItems(const TSelectItems&) = delete;
    TSelectItems& operator=(const TSelectItems&) = delete;

    void Clear();
    // Makes `other` a copy: the same items, in the same lists and orders.
    void CopyTo(TSelectItems& other) const;
    TSelectItem& Add();
    int Count() const { return int(m_items.size()); }
    TSelectItem& Item(int i) const { return *m_items[size_t(i)]; }
    // The first item of that field name, nullptr when none.
    TSelectItem* Find(const QString& fieldName) const;

    // The walks (items with Visible true only): the selected list, the
    // unselected list, and the hidden items (Tag -1) of the unselected list
    // then of the selected list. The lists proper leave hidden items out.
    std::vector<TSelectItem*> SelectedItems() const;
    std::vector<TSelectItem*> UnselectedItems() const;
    std::vector<TSelectItem*> UnVisibleItems() const;
    // The i-th item of a walk that passes the filter, nullptr past the end.
    TSelectItem* GetSelected(int i) const;
    TSelectItem* GetUnselected(int i) const;
    TSelectItem* GetUnVisible(int i) const;
    enum class TView { Unselected, Selected, UnVisible };
    TSelectItem* ItemOf(TView view, int i) const;
    bool Passes(const TSelectItem& item) const;
    TFilter Filter = TFilter::None;

    // Stable sort of a list by ascending SortKey.
    void SortList(bool selectedList);
    // Moves an item to the place of another within its list.
    void MoveTo(TSelectItem* item, TSelectItem* before);
    // 1: an item moved into the list goes to its end; 0: the list keeps collection order.
    int SelectedOrderMode = 1;
    int UnselectedOrderMode = 0;
    std::vector<TSelectItem*>& list(bool selected) { return selected ? m_selected : m_unselected; }
    const std::vector<TSelectItem*>& list(bool selected) const { return selected ? m_selected : m_unselected; }

private:
    friend class TSelectItem;
    void setSelected(TSelectItem* item, bool selected);
    void moveBy(TSelectItem* item, int delta);
    std::vector<TSelectItem*> walk(const std::vector<TSelectItem*>& list, bool hidden) const;
    TSelectItem* nth(const std::vector<TSelectItem*>& walk, int i) const;

    std::vector<std::unique_ptr<TSelectItem>> m_items;
    std::vector<TSelectItem*> m_selected;
    std::vector<TSelectItem*> m_unselected;
};

} // namespace orvia

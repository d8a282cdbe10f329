#include "framework/controls/TSelectItems.h"

#include <algorithm>

namespace orvia {

void TSelectItem::SetSelected(bool selected) { m_owner->setSelected(this, selected); }
void TSelectItem::MoveUp() { m_owner->moveBy(this, -1); }
void TSelectItem::MoveDown() { m_owner->moveBy(this, 1); }

void TSelectItems::Clear()
{
    m_selected.clear();
    m_unselected.clear();
    m_items.clear();
}

void TSelectItems::CopyTo(TSelectItems& other) const
{
    other.Clear();
    std::vector<TSelectItem*> copies;
    for (const auto& item : m_items) {
        TSelectItem& c = other.Add();
        c.GroupName = item->GroupName;
        c.FieldName = item->FieldName;
        c.Caption = item->Caption;
        c.Tag = item->Tag;
        c.Visible = item->Visible;
        c.SortKey = item->SortKey;
        c.Fixed = item->Fixed;
        c.m_selected = item->m_selected;
        copies.push_back(&c);
    }
    auto mapped = [&](const std::vector<TSelectItem*>& list) {
        std::vector<TSelectItem*> out;
        for (TSelectItem* i : list) {
            const auto at = std::find_if(m_items.begin(), m_items.end(), [i](const auto& p) { return p.get() == i; });
            out.push_back(copies[size_t(at - m_items.begin())]);
        }
        return out;
    };
    other.m_selected = mapped(m_selected);
    other.m_unselected = mapped(m_unselected);
    other.Filter = Filter;
    other.SelectedOrderMode = SelectedOrderMode;
    other.UnselectedOrderMode = UnselectedOrderMode;
}

TSelectItem& TSelectItems::Add()
{
    m_items.push_back(std::unique_ptr<TSelectItem>(new TSelectItem(this)));
    m_unselected.push_back(m_items.back().get());
    return *m_items.back();
}

TSelectItem* TSelectItems::Find(const QString& fieldName) const
{
    for (const auto& i : m_items)
        if (i->FieldName == fieldName) return i.get();
    return nullptr;
}

void TSelectItems::setSelected(TSelectItem* item, bool selected)
{
    if (item->m_selected == selected) return;
    auto& from = list(item->m_selected);
    from.erase(std::remove(from.begin(), from.end(), item), from.end());
    item->m_selected = selected;
    auto& to = list(selected);
    const int mode = selected ? SelectedOrderMode : UnselectedOrderMode;
    if (mode == 1) {
        to.push_back(item);
        return;
    }
    // Collection order.
    to.push_back(item);
    std::stable_sort(to.begin(), to.end(), [this](TSelectItem* a, TSelectItem* b) {
        auto pos = [this](TSelectItem* x) {
            return std::find_if(m_items.begin(), m_items.end(), [x](const auto& p) { return p.get() == x; }) -
                   m_items.begin();
        };
        return pos(a) < pos(b);
    });
}

void TSelectItems::moveBy(TSelectItem* item, int delta)
{
    auto& l = list(item->m_selected);
    auto it = std::find(l.begin(), l.end(), item);
    if (it == l.end()) return;
    const auto i = it - l.begin();
    const auto j = i + delta;
    if (j < 0 || j >= std::ptrdiff_t(l.size())) return;
    std::swap(l[size_t(i)], l[size_t(j)]);
}

void TSelectItems::MoveTo(TSelectItem* item, TSelectItem* before)
{
    auto& l = list(item->m_selected);
    auto it = std::find(l.begin(), l.end(), item);
    if (it == l.end() || item == before) return;
    l.erase(it);
    l.insert(std::find(l.begin(), l.end(), before), item); // the end when `before` is not in the list
}

std::vector<TSelectItem*> TSelectItems::walk(const std::vector<TSelectItem*>& l, bool hidden) const
{
    std::vector<TSelectItem*> out;
    for (TSelectItem* i : l)
        if (i->Visible && (i->Tag == -1) == hidden) out.push_back(i);
    return out;
}

std::vector<TSelectItem*> TSelectItems::SelectedItems() const { return walk(m_selected, false); }
std::vector<TSelectItem*> TSelectItems::UnselectedItems() const { return walk(m_unselected, false); }
std::vector<TSelectItem*> TSelectItems::UnVisibleItems() const
{
    std::vector<TSelectItem*> out = walk(m_unselected, true);
    for (TSelectItem* i : walk(m_selected, true)) out.push_back(i);
    return out;
}

bool TSelectItems::Passes(const TSelectItem& item) const
{
    switch (Filter) {
    case TFilter::None: return true;
    case TFilter::KindOnly: return item.SortKey == 0;
    case TFilter::OthersOnly: return item.SortKey != 0;
    case TFilter::GroupedOnly: return !item.GroupName.isEmpty();
    }
    return true;
}

TSelectItem* TSelectItems::nth(const std::vector<TSelectItem*>& w, int i) const
{
    int n = 0;
    for (TSelectItem* item : w)
        if (Passes(*item) && n++ == i) return item;
    return nullptr;
}

TSelectItem* TSelectItems::GetSelected(int i) const { return nth(SelectedItems(), i); }
TSelectItem* TSelectItems::GetUnselected(int i) const { return nth(UnselectedItems(), i); }
TSelectItem* TSelectItems::GetUnVisible(int i) const { return nth(UnVisibleItems(), i); }

TSelectItem* TSelectItems::ItemOf(TView view, int i) const
{
    switch (view) {
    case TView::Unselected: return GetUnselected(i);
    case TView::Selected: return GetSelected(i);
    case TView::UnVisible: return GetUnVisible(i);
    }
    return nullptr;
}

void TSelectItems::SortList(bool selectedList)
{
    auto& l = list(selectedList);
    std::stable_sort(l.begin(), l.end(), [](TSelectItem* a, TSelectItem* b) { return a->SortKey < b->SortKey; });
}

} // namespace orvia

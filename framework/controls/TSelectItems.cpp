/*
 * Keeps a collection of selectable items and two ordered lists of pointers into it, one for the
 * selected and one for the unselected. The collection owns the items, and each item's m_selected
 * flag tells which list it belongs to, so selecting moves the pointer and the flag together. An
 * order mode per list decides whether a newcomer goes to the end or to its place in the
 * collection, and whether a move also reorders the collection. Readers get filtered walks over the
 * lists rather than the lists themselves.
 */
#include "framework/controls/TSelectItems.h"

#include <QStringList>

#include <algorithm>

namespace orvia {

// The item only forwards, because its place is kept in the owner's lists.
void TSelectItem::SetSelected(bool selected) { m_owner->setSelected(this, selected); }
void TSelectItem::MoveUp() { m_owner->moveBy(this, -1); }
void TSelectItem::MoveDown() { m_owner->moveBy(this, 1); }

void TSelectItems::Clear()
{
    m_selected.clear();
    m_unselected.clear();
    m_items.clear();
}

// The target has to be another object, since it is emptied first. Selected items come first, then
// unselected ones, then those with Visible off. Visible items with Tag -1, and items held back by
// an active filter, are not reached by these walks and are not copied.
void TSelectItems::CopyTo(TSelectItems& other) const
{
    other.Clear();
    std::vector<TSelectItem*> sources;
    for (int i = 0; TSelectItem* item = GetSelected(i); ++i) sources.push_back(item);
    for (int i = 0; TSelectItem* item = GetUnselected(i); ++i) sources.push_back(item);
    for (const auto& item : m_items)
        if (!item->Visible) sources.push_back(item.get());
    for (const TSelectItem* item : sources) {
        TSelectItem& c = other.Add();
        c.MultiDim = item->MultiDim;
        // Each copy is the newest in the target's collection, so it lands at the end of its list
        // in either order mode and the source order carries over.
        c.SetSelected(item->m_selected);
        c.FieldName = item->FieldName;
        c.NameField = item->NameField;
        c.Caption = item->Caption;
        c.SetPeriodCount(item->Depth);
        c.OffIndex = item->OffIndex;
        c.TagName = item->TagName;
        c.RootValue = item->RootValue;
        c.Visible = item->Visible;
        c.GroupIndex = item->GroupIndex;
        c.Level = item->Level;
        c.Fixed = item->Fixed;
        c.Tag = item->Tag;
        c.GroupName = item->GroupName;
        c.IsDateGroup = item->IsDateGroup;
        c.FirstLevelOne = item->FirstLevelOne;
        // The ticks come after SetPeriodCount, which clears them when the depth changes. Depth 4
        // with OffIndex 1 copies the indices 0 to 3.
        for (int i = 0; i <= item->Depth - item->OffIndex; ++i)
            if (item->GetPeriodChecked(i)) c.SetPeriodChecked(i, true);
    }
}

void TSelectItem::SetPeriodCount(int depth)
{
    // A depth of -1 means an item without periods, which SelectedColumnCount takes as one plain
    // column.
    depth = std::clamp(depth, -1, MaxDepth);
    // Setting the same depth again keeps the ticks; only a change clears them.
    if (depth == Depth) return;
    Depth = depth;
    for (int i = 0; i <= depth; ++i) m_periods[size_t(i)] = false;
}

bool TSelectItem::GetPeriodChecked(int index) const
{
    // Bounded by MaxDepth and not by the item's own Depth, so callers limit their loops
    // themselves.
    return index >= 0 && index <= MaxDepth && m_periods[size_t(index)];
}

void TSelectItem::SetPeriodChecked(int index, bool checked)
{
    if (index >= 0 && index <= MaxDepth) m_periods[size_t(index)] = checked;
}

// Indices 0 to 4 run year, quarter, month, week, day; any other gives an empty string.
QString TSelectItem::GetPeriodCaption(int index)
{
    static const QString names[] = {QStringLiteral("年"), QStringLiteral("季"), QStringLiteral("月"),
                                    QStringLiteral("周"), QStringLiteral("日")};
    return index >= 0 && index < 5 ? names[index] : QString();
}

// Compares NameField, whereas Find compares FieldName; both return the first match of the whole
// collection, hidden items included.
TSelectItem* TSelectItems::FindByName(const QString& name) const
{
    for (const auto& i : m_items)
        if (i->NameField == name) return i.get();
    return nullptr;
}

namespace {
// Captions are matched with ASCII letters folded only, so Chinese text and
// other letters compare exactly.
QString asciiUpper(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
    return out;
}
} // namespace

void TSelectItems::Remove(const QString& caption)
{
    const QString key = asciiUpper(caption);
    const auto matches = [&key](const TSelectItem* i) { return asciiUpper(i->Caption) == key; };
    // The lists are searched before the collection is touched: erasing the unique_ptr destroys the
    // item, and the search reads each entry's Caption.
    for (auto* l : {&m_unselected, &m_selected})
        if (auto it = std::find_if(l->begin(), l->end(), matches); it != l->end()) l->erase(it);
    if (auto it = std::find_if(m_items.begin(), m_items.end(), [&](const auto& p) { return matches(p.get()); });
        it != m_items.end())
        m_items.erase(it);
}

int TSelectItems::SelectedColumnCount() const
{
    int n = 0;
    for (const auto& item : m_items) {
        if (!item->m_selected) continue;
        if (item->Depth == -1) {
            ++n;
            continue;
        }
        // An item with periods counts one column per tick, so with 0 and 2 ticked it adds 2, and
        // with none ticked it adds nothing.
        for (int i = 0; i <= item->Depth - item->OffIndex; ++i)
            if (item->GetPeriodChecked(i)) ++n;
    }
    return n;
}

void TSelectItems::SetOrderText(const QString& fieldNames)
{
    if (fieldNames.isEmpty()) return;
    QStringList names = fieldNames.split(QLatin1Char(','));
    for (QString& n : names) n = n.trimmed();
    // The names are noted beforehand because the collection is reordered during the loop, while
    // each place has to be judged by who held it at the start.
    std::vector<QString> snapshot;
    for (const auto& i : m_items) snapshot.push_back(i->FieldName);
    const auto moveToPlace = [this](const QString& fieldName, size_t place) {
        const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const auto& p) { return p->FieldName == fieldName; });
        if (it == m_items.end()) return;
        auto item = std::move(*it);
        m_items.erase(it);
        // The erase has shortened the collection by one, so the place is capped at its new end.
        m_items.insert(m_items.begin() + std::ptrdiff_t(std::min(place, m_items.size())), std::move(item));
    };
    int next = 0;
    for (size_t p = 0; p < snapshot.size(); ++p) {
        // Places held by named fields are dealt out in the order of the text, and the rest keep
        // theirs: A, B, C, D with "C,A" becomes C, B, A, D.
        if (names.contains(snapshot[p]) && next < names.size())
            moveToPlace(names[next++], p);
        else
            moveToPlace(snapshot[p], p);
    }
    // Both lists take the collection's order again, so earlier moves made in a list alone are
    // lost.
    rebuildLists();
}

void TSelectItems::rebuildLists()
{
    m_selected.clear();
    m_unselected.clear();
    for (const auto& i : m_items) list(i->m_selected).push_back(i.get());
}

TSelectItem& TSelectItems::Add()
{
    m_items.push_back(std::unique_ptr<TSelectItem>(new TSelectItem(this)));
    m_unselected.push_back(m_items.back().get());
    // The item lives on the heap, so the reference stays valid when the vector grows.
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
    // Deselecting clears the ticks of an item with a Depth above 0; at Depth 0 its single tick
    // stays.
    if (!selected && item->Depth > 0)
        for (int i = 0; i <= std::min(item->Depth, TSelectItem::MaxDepth); ++i) item->m_periods[size_t(i)] = false;
    // The old list is picked by the flag, so this has to happen before the flag is changed.
    auto& from = list(item->m_selected);
    from.erase(std::remove(from.begin(), from.end(), item), from.end());
    item->m_selected = selected;
    auto& to = list(selected);
    const int mode = selected ? SelectedOrderMode : UnselectedOrderMode;
    if (mode == 1) {
        to.push_back(item);
        return;
    }
    // Collection order: the item goes before the first entry that comes after
    // it in the collection. The other entries keep the order the user gave
    // them (re-sorting the whole list would undo his moves).
    auto pos = [this](const TSelectItem* x) {
        return std::find_if(m_items.begin(), m_items.end(), [x](const auto& p) { return p.get() == x; }) -
               m_items.begin();
    };
    const auto mine = pos(item);
    // With the collection A, B, C, D and a list D, B, adding C puts it before D, the first entry
    // that follows it in the collection, giving C, D, B.
    to.insert(std::find_if(to.begin(), to.end(), [&](const TSelectItem* other) { return pos(other) > mine; }), item);
}

void TSelectItems::moveBy(TSelectItem* item, int delta)
{
    // The neighbour is the next item of the walk: hidden and invisible items are jumped over.
    const std::vector<TSelectItem*> shown = walk(list(item->m_selected), false);
    const auto it = std::find(shown.begin(), shown.end(), item);
    if (it == shown.end()) return;
    const auto j = (it - shown.begin()) + delta;
    if (j < 0 || j >= std::ptrdiff_t(shown.size())) return;
    // In a list A, H, B with H hidden, moving B up targets A and gives B, A, H.
    MoveItem(item, shown[size_t(j)], item->m_selected);
}

namespace {

// Moves the entry at `from` to the place of the one at `to`: towards the end
// it comes after that entry, towards the start before it.
template <typename List>
void moveToPlaceOf(List& list, std::ptrdiff_t from, std::ptrdiff_t to)
{
    auto entry = std::move(list[size_t(from)]);
    list.erase(list.begin() + from);
    // The index is not corrected for the erase, which gives the two directions: in A, B, C, D
    // moving 0 to 2 gives B, C, A, D, and moving 3 to 1 gives A, D, B, C.
    list.insert(list.begin() + to, std::move(entry));
}

} // namespace

void TSelectItems::MoveItem(TSelectItem* item, TSelectItem* target, bool selectedList)
{
    const int mode = selectedList ? SelectedOrderMode : UnselectedOrderMode;
    // With any other order mode the list cannot be rearranged here.
    if (mode != 0 && mode != 1) return;
    auto& l = list(selectedList);
    const auto from = std::find(l.begin(), l.end(), item), to = std::find(l.begin(), l.end(), target);
    if (from == l.end() || to == l.end() || from == to) return;
    if (mode == 0) {
        // A list in collection order stays so: the collection moves too.
        const auto at = [this](const TSelectItem* x) {
            return std::find_if(m_items.begin(), m_items.end(), [x](const auto& p) { return p.get() == x; }) - m_items.begin();
        };
        moveToPlaceOf(m_items, at(item), at(target));
    }
    // The iterators found above are still good, as only m_items may have changed since.
    moveToPlaceOf(l, from - l.begin(), to - l.begin());
}

// Unlike MoveItem this asks for no order mode and leaves the collection alone, so the next
// rebuildLists undoes it.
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

bool TSelectItems::PassesFilter(const TSelectItem& item) const
{
    // With no flag set everything passes. Otherwise one matching flag is enough: level zero plus
    // grouped lets through items of Level 0 and those of any Level with a GroupName.
    if (!FilterLevelZero && !FilterLevelNonZero && !FilterGrouped) return true;
    return (FilterLevelZero && item.Level == 0) || (FilterLevelNonZero && item.Level != 0) ||
           (FilterGrouped && !item.GroupName.isEmpty());
}

void TSelectItems::SetFilterFlags(bool on, bool levelZero, bool levelNonZero, bool grouped)
{
    FilterOn = on;
    FilterLevelZero = levelZero;
    FilterLevelNonZero = levelNonZero;
    FilterGrouped = grouped;
}

TSelectItem* TSelectItems::nth(const std::vector<TSelectItem*>& w, int i) const
{
    int n = 0;
    for (TSelectItem* item : w)
        if ((!FilterOn || PassesFilter(*item)) && n++ == i) return item;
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
    // Stable, so items of equal Level keep their order; the collection is not sorted along with
    // the list.
    std::stable_sort(l.begin(), l.end(), [](TSelectItem* a, TSelectItem* b) { return a->Level < b->Level; });
}

} // namespace orvia

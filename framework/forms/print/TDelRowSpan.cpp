/*
 * Groups page elements into rows by their top edges and shifts whole rows to widen or narrow the
 * gaps. GroupRows must run first; the rows are plain pointers, so they must be cleared or
 * regrouped before an element is freed.
 */
#include "framework/forms/print/TDelRowSpan.h"

#include "framework/print/TCellElement.h"
#include "framework/print/TPrintTemplate.h"
#include "framework/print/TTableElement.h"

#include <algorithm>

namespace orvia {

using namespace print;

namespace {

// The row must not be empty.
int topOf(const std::vector<TElement*>& row)
{
    int top = row.front()->Top();
    for (const TElement* e : row) top = std::min(top, e->Top());
    return top;
}

} // namespace

void TDelRowSpan::GroupRows(const std::vector<TElement*>& listed)
{
    m_rows.clear();
    if (listed.size() < 2) return;
    for (const TElement* e : listed)
        if (dynamic_cast<const TTableElement*>(e) || dynamic_cast<const TDesignSwitchElement*>(e)) return;
    std::vector<TElement*> left = listed;
    const int band = PixelsToMM100(10);
    while (!left.empty()) {
        const int top = topOf(left);
        std::vector<TElement*> row;
        // The band is measured from the topmost element left: tops at 0, 8 and 12 pixels give the
        // rows {0, 8} and {12}. That element always qualifies, so the loop ends.
        std::erase_if(left, [&](TElement* e) {
            if (e->Top() >= top + band) return false;
            row.push_back(e);
            return true;
        });
        m_rows.push_back(std::move(row));
    }
}

bool TDelRowSpan::CanDecreaseRowSpacing() const
{
    if (!HasRows()) return false;
    const int least = PixelsToMM100(14);
    for (size_t i = 1; i < m_rows.size(); ++i)
        if (topOf(m_rows[i]) - topOf(m_rows[i - 1]) < least) return false;
    return true;
}

void TDelRowSpan::moveRows(int direction)
{
    const int step = PixelsToMM100(2);
    // Row 0 stays put and row 3 moves three steps, so every gap changes by one step.
    for (size_t i = 1; i < m_rows.size(); ++i)
        for (TElement* e : m_rows[i]) e->SetTop(e->Top() + direction * int(i) * step);
}

void TDelRowSpan::IncreaseRowSpacing()
{
    if (HasRows()) moveRows(1);
}

void TDelRowSpan::DecreaseRowSpacing()
{
    if (CanDecreaseRowSpacing()) moveRows(-1);
}

} // namespace orvia

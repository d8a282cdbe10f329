/*
 * Keeps a stack of at most Capacity variants, where m_count is both the depth and the next free
 * slot.
 */
#include "platform/core/TStack.h"

namespace orvia {

void TStack::Clear()
{
    m_count = 0;
    m_empty = true;
}

bool TStack::Push(const Variant& value)
{
    if (m_count >= Capacity)
        return false;
    m_empty = false;
    Variant& slot = m_items[m_count++];
    // After Clear() the slot can still hold an old value, kept here before it is overwritten.
    m_displaced = slot;
    slot = value;
    return true;
}

bool TStack::Pop(Variant& value)
{
    if (m_count <= 0)
        return false;
    Variant& top = m_items[--m_count];
    value = top;
    top = Variant();
    m_empty = m_count <= 0;
    return true;
}

bool TStack::GetItem(Variant& value, int index) const
{
    // Index 1 is the bottom item and m_count the top.
    if (index <= 0 || index > m_count)
        return false;
    value = m_items[index - 1];
    return true;
}

} // namespace orvia

#pragma once
// A fixed-capacity stack of variants: the operand stack of calculated-field
// expressions and the base of the print designer's undo history.

#include "platform/core/Variant.h"

#include <array>

namespace orvia {

class TStack {
public:
    static constexpr int Capacity = 128;

    TStack() = default;
    virtual ~TStack() = default;
    TStack(const TStack&) = delete;
    TStack& operator=(const TStack&) = delete;

    // Empties the stack. The slots keep their old values: a later push that
    // overwrites one hands its old value over in Displaced().
    void Clear();
    // False, changing nothing, when the stack is full. Heirs that own what they
    // push read Displaced() after the inherited push.
    virtual bool Push(const Variant& value);
    // False, leaving `value` untouched, when the stack has no item; the popped
    // slot becomes unassigned.
    bool Pop(Variant& value);
    // Item `index` counted from 1 at the bottom; false when out of 1..Count().
    bool GetItem(Variant& value, int index) const;

    // True after Clear() and after the last item is popped; false after a push.
    // A new stack is not yet empty in this sense: callers clear it first.
    bool Empty() const { return m_empty; }
    int Count() const { return m_count; }
    // The value the slot written by the last successful push held before it.
    const Variant& Displaced() const { return m_displaced; }

private:
    std::array<Variant, Capacity> m_items;
    bool m_empty = false;
    int m_count = 0;
    Variant m_displaced;
};

} // namespace orvia

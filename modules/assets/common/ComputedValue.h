#pragma once
// The asset forms show figures the user does not type (net values, differences, names of the
// chosen unit) in read-only fields; the form writes them through the field's read-only mark.

#include "platform/db/Field.h"

namespace orvia::modules::assets {

inline void putComputed(TField& field, const Variant& value)
{
    const bool readOnly = field.ReadOnly();
    field.SetReadOnly(false);
    field.SetValue(value);
    field.SetReadOnly(readOnly);
}

} // namespace orvia::modules::assets

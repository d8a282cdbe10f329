#pragma once
// One condition of a query template on a field of the bill list: the field,
// how it compares, one or two values and the tables that hold the field.

#include "platform/core/Variant.h"

#include <QString>
#include <vector>

namespace orvia {

// How a condition is formed (the registered condition's CondBuildType).
enum class CondBuildKind : int {
    ValueList = 1, // the field is one of a comma list
    TreePath = 2,  // the field is a node of a tree at or below the listed nodes
    Equals = 3,    // the field equals the value
    Range = 4,     // the field lies between the two values
    Contains = 5,  // the field contains the value as text
};

struct TFieldCond {
    QString FieldName;
    // With a value, every other condition of the list is ignored.
    bool Exclusive = false;
    // The tables that hold the field (comma list); empty: the main table.
    QString Tables;
    int Kind = 0;
    // Null: not given. The range takes Value2 as its upper bound.
    Variant Value1 = Variant::null();
    Variant Value2 = Variant::null();
    // Tree path: "table,key field,path field". Equality: any text turns a
    // boolean round (false gives "= 0", true nothing).
    QString Parameter;
};

using TFieldConds = std::vector<TFieldCond>;

} // namespace orvia

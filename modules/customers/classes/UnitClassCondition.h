#pragma once
// The condition a class navigation tree puts on a list of units: within a
// dimension (a root and its classes) the checked nodes are alternatives,
// different dimensions must all hold. A checked root restricts nothing; a
// checked class takes its units and those of the classes below it; a checked
// "未分类" node under a class takes the units of that very class, under a
// root also the units without any class of that dimension. Keys are bound
// as values and path patterns escaped.

#include "framework/data/rights/TSqlCondition.h"

#include <vector>

namespace orvia::modules::customers {

struct TClassNode {
    QString id;       // the class number; "-3" for a "未分类" node
    QString parentId; // empty for a root
    bool checked = false;
};

enum class TClassVariant { Customers, Suppliers };

// The nodes in tree order (a parent before its children); `unitColumn` the
// listed units' number column.
TSqlCondition UnitClassCondition(const std::vector<TClassNode>& nodes, TClassVariant variant,
                                 const QString& unitColumn = QStringLiteral("CAUnitNo"));

} // namespace orvia::modules::customers

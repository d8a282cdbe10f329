#pragma once
// How many component levels lie below a product: in the bills of materials
// (TEA011, TEA012) and, for production lots, in TBC030, whose rows production
// planning orders by that number. Component links that lead back to a product on
// their own path are a cycle: it is reported and nothing is written.

#include "domain/production/BomLayers.h"

#include <QString>
#include <QStringList>

namespace orvia {

class TADOConnection;

// The levels below the product in the bills of materials: 0 without components,
// 1 when no component is a part or a finished product, else one more than the
// deepest such component. With `store` every bill of materials reached whose
// BOMLayerNum differs gets the number, all in one transaction, and only when no
// cycle was found.
int CalcBOMLayerNum(const QString& prdWithinNo, bool store, TADOConnection* connection = nullptr);

// Recomputes PrdBOMLayerNum of the production-lot rows in one transaction:
// parents get the levels below them, components that are no parent 0, and rows
// of TEC001 and TEC001_1 take the number of the TEC007 row of their arrangement
// and product. Errors, a cycle among them, roll everything back and reach the caller.
void RefreshLotBOMLayerNums(TADOConnection* connection = nullptr);

} // namespace orvia

#pragma once
// A list of bills shows names, not the codes behind them: the codes go out of
// sight (the columns of their names stand beside them) and the columns the
// data dictionary left unnamed take the form's captions.

#include "modules/purchasing/common/PurchaseFormParts.h"

#include <initializer_list>
#include <span>

namespace orvia {
class TDataSet;
class TDBGrid;
}

namespace orvia::modules::stock_receipts {

void ShowNamedColumns(TDataSet& rows, TDBGrid* grid, std::span<const purchasing::FieldCaption> captions,
                      std::initializer_list<const char*> codes);

} // namespace orvia::modules::stock_receipts

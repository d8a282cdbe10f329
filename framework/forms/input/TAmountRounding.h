#pragma once
// Amounts of bill rows are kept to cents: before a save, a row whose price,
// amount, net amount and tax (Price, TxSum, UnTxSum, Tax, all exact
// decimals) are not all at cents, or whose amount is not the net amount plus
// the tax, gets its amount rounded to cents, half to even.

#include "platform/core/Currency.h"

namespace orvia {

class TDataSet;

// Rounds the amounts of every row of the dataset that needs it; the number of rows changed.
int RoundAmountFields(TDataSet& dataSet);

} // namespace orvia

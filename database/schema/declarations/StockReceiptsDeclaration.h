#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The stock-receipt bills: their line tables, what each kind books on
// real-time stock, the negative-stock and recent-price switches, their place
// in the purchasing menu and a demo's receipts with the stock they booked.
const ModuleDeclaration& stockReceiptsDeclaration();

} // namespace orvia::schema::declarations

#pragma once
// What the depot holds of each detail row's product (table TBC017) and, when
// the bill carries a cost, the row's cost at the depot's cost price or, for a
// company that prices stock at plan prices (TBC047), at the plan price; and
// the default storage place of products per depot (TBC038).

#include "framework/data/ado/TADOConnection.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QString>
#include <functional>

namespace orvia {
class TDataSet;
}

namespace orvia::checks {

// (company, product, bill date) -> the plan price; set by the stock-issue
// module that owns plan prices.
using PlanPriceFn = std::function<double(const QString& ComNo, const QString& PrdWithinNo, const Variant& Date)>;
void SetPlanPriceSource(PlanPriceFn source);

// The depot stock of the (last) row handled. The master holds ComNo and the
// depot field, the detail the product, quantity and (optionally) cost fields.
// CurrentRowOnly false walks every row and leaves the detail on the last one.
// A cost field is written even when read-only (and stays read-only), and the
// row is left in edit mode for the form to post. The detail's controls and
// after-scroll handlers rest while it works.
double FillDetailStock(TDataSet& Master, TDataSet& Detail, const QString& DepotField, const QString& CostField,
                       const QString& NumField, bool CurrentRowOnly, const QString& PrdField,
                       const QString& DateField, TADOConnection* Conn = nullptr);

// The cost price of the product in the company's depot before the day: the
// latest opening stock record before it and the goods receipts after that
// record and before the day (GetLastCostPrice); 0 without any quantity.
Currency GetCostPriceBefore(const QString& ComNo, const QString& PrdWithinNo, const QString& DepotNo, const DateTime& Date,
                            TADOConnection* Conn = nullptr);

// Records the storage place of every row whose place or product changed since
// loading as the product's default place in the depot: one parameterised
// statement per row, all in one transaction.
void SaveProductDepositary(const QString& ComNo, const QString& DepotNo, const QString& DepositaryField,
                           const QString& PrdField, TDataSet& Detail, TADOConnection* Conn = nullptr);

} // namespace orvia::checks

#pragma once
// Routines the purchase, sales and stock bills share about rebates and tax:
// whether rebates are in use (some rebate kind exists and the rebate object
// 1513 is enabled), a company's tax rate, and the rebate balance a company has
// with a supplier, over all brand classes or for one, as the granted rebates
// (rebate bills and the rebate rows of receipt returns) less what receipts took;
// and the same of a customer: sales rebate bills and the rebate rows of sales
// returns less what deliveries spent.

#include "platform/core/Currency.h"

#include <QString>

namespace orvia {

class TADOConnection;

// Whether the rebate-kind table holds any row.
bool RebateKindsExist(TADOConnection& connection);
// Whether the rebate object (1513) is in the data module's list of enabled objects.
bool IsRebateFunctionOn();
// The company's tax rate; 0 for a company without one or without a row.
double GetCompanyTaxRate(TADOConnection& connection, const QString& company);
// Whose rebates a balance counts: a supplier's (purchasing) or a customer's (sales).
enum class RebateParty { Supplier, Customer };

// The balance of the company with the supplier (or customer), of one brand class
// when one is given; 0 when company or unit is empty.
Currency GetRebateBalance(TADOConnection& connection, const QString& company, const QString& supplier,
                          const QString& brandClass = {}, RebateParty party = RebateParty::Supplier);

} // namespace orvia

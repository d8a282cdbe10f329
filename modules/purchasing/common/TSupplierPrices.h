#pragma once
// The prices suppliers offer for products (TAF090), read once on first use
// and kept: the price a new purchase line starts with.

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/Currency.h"

namespace orvia::modules::purchasing {

class TSupplierPrices {
public:
    // The supplier's price of the product, any supplier's when none is given; 0 without one.
    Currency Price(TADOConnection* connection, const QString& supplier, const QString& product);

private:
    TADODataSet m_rows;
    bool m_read = false;
};

} // namespace orvia::modules::purchasing

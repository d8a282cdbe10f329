#pragma once
// The prices suppliers offer for products (TAF090), read once on first use
// and kept: the price a new purchase line starts with.

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/Currency.h"

#include <optional>

namespace orvia::modules::purchasing {

class TSupplierPrices {
public:
    // The supplier's price of the product, any supplier's when none is given; 0 without one.
    Currency Price(TADOConnection* connection, const QString& supplier, const QString& product);
    // The price this supplier offers for the product, none when he does not offer it (or names no price).
    std::optional<Currency> Offered(TADOConnection* connection, const QString& supplier, const QString& product);

private:
    bool read(TADOConnection* connection);
    TADODataSet m_rows;
    bool m_read = false;
};

} // namespace orvia::modules::purchasing

#include "framework/dialogs/pick/ProductPriceQuery.h"

namespace orvia {

namespace {
ProductPriceQuery& opener()
{
    static ProductPriceQuery installed;
    return installed;
}
} // namespace

void SetProductPriceQuery(ProductPriceQuery query) { opener() = std::move(query); }

bool HasProductPriceQuery() { return bool(opener()); }

void ShowProductPriceQuery(TADOConnection& connection, const QStringList& products, QWidget* parent)
{
    if (opener()) opener()(connection, products, parent);
}

} // namespace orvia

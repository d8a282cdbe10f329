#pragma once
// The purchase kits of finished products (TAF091 with its rows TAF092): what
// one set of a product takes of each component. The finished-goods request's
// rule stores its component lines from them and its form previews them.

#include "platform/core/Variant.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::purchasing {

struct TKitComponent {
    QString kitProduct;
    Variant product, unit;
    double ration = 0;
    // Bought, not made in house (a component the product list lacks is not bought either).
    bool bought = false;
};

// The components of every kit of the products, by product, kit and kit row.
std::vector<TKitComponent> ReadKitComponents(TADOConnection& connection, const QStringList& products);

} // namespace orvia::modules::purchasing

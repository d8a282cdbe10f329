#pragma once
// The bill-of-materials, routing and serial-rule editors opened for one
// product from the finished-product settings and the structure viewer, under
// the settings' object, at the product's own bill or rules.

#include <QString>
#include <functional>

namespace orvia {
class TvqDM;
class TvqBaseInputForm;
} // namespace orvia

namespace orvia::modules::production {

enum class ProductEditor { BillOfMaterials, Routing, SerialRules };

// Runs the editor on the product's bill (modal unless `run` takes its place) and closes it; a viewing editor
// offers no action that changes the bill.
void RunProductEditor(TvqDM& dataModule, ProductEditor which, const QString& product,
                      const std::function<void(TvqBaseInputForm&)>& run = {}, bool viewOnly = false);

} // namespace orvia::modules::production

#pragma once
// "查看价格" of the product pickers: the price query window of the chosen
// products. The window belongs to a higher layer, which installs its opener;
// without one the action does nothing.

#include <QStringList>

#include <functional>

class QWidget;

namespace orvia {

class TADOConnection;

using ProductPriceQuery = std::function<void(TADOConnection& connection, const QStringList& products, QWidget* parent)>;
void SetProductPriceQuery(ProductPriceQuery opener);
bool HasProductPriceQuery();
// Opens the window modally for the products (their numbers).
void ShowProductPriceQuery(TADOConnection& connection, const QStringList& products, QWidget* parent);

} // namespace orvia

#pragma once
// The stock of the handed products per company and depot (TBC017), with the
// depots' names: the least of the stock query the product form offers as
// 查看库存.

#include "framework/data/ado/TCustomADODataSet.h"

#include <QDialog>
#include <QStringList>

namespace orvia {
class TDBGrid;
class TDataSource;
} // namespace orvia

namespace orvia::modules::products {

class TProductStockDialog : public QDialog {
    Q_OBJECT
public:
    TProductStockDialog(TADOConnection& connection, const QStringList& products, QWidget* parent = nullptr);

    TADODataSet StockDataSet;
    TDBGrid* gridStock = nullptr;

private:
    TDataSource* m_source = nullptr;
};

} // namespace orvia::modules::products

#pragma once
// "商品价格查询窗" for a list of products: each product with its stock over
// all depots, and for the current one its stock, cost price and planned price
// per depot. "显示有库存商品" (ticked at first) keeps the products in stock.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QStandardItemModel;
class QTableView;

namespace orvia {

class TADOConnection;

class TQueryPrdPriceForm : public QDialog {
    Q_OBJECT
public:
    TQueryPrdPriceForm(TADOConnection& connection, QStringList products, QWidget* parent = nullptr);

    // Reads the products and shows the prices of the first.
    void OpenProductList();
    QTableView* ProductGrid() const { return m_products; }
    QTableView* PriceGrid() const { return m_prices; }
    QCheckBox* StockOnly() const { return m_stockOnly; }

private:
    void showProducts();
    void showPrices();

    TADOConnection& m_connection;
    QStringList m_list;
    struct Product {
        QString id, code, name, factoryNo, model;
        double stock = 0;
    };
    std::vector<Product> m_rows;
    QTableView* m_products;
    QTableView* m_prices;
    QStandardItemModel* m_productModel;
    QStandardItemModel* m_priceModel;
    QCheckBox* m_stockOnly;
};

// Opens the window modally for the products (their numbers) and frees it afterwards.
void ShowProductPriceQuery(TADOConnection& connection, const QStringList& products, QWidget* parent);

} // namespace orvia

#pragma once
// "商品价格查询窗": for a list of products their stock over all depots, and
// for the current one, per depot and price-list kind, its stock, cost price,
// planned price and the prices of every item of the kind. Opened with a list
// (the product pickers' "查看价格") it is modal; opened by its code it first
// asks for the products and closes when none is chosen. The product list is
// bound as values in chunks, however long it is.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqStandardForm.h"

#include <QHash>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QPushButton;

namespace orvia {

class TDialogFilterColumn;

class TAction;
class TActionList;
class TDBGrid;
class TDataSource;
class TGridColumnAutoFit;
class TvqLookUpComboBox2;
struct TMonNumCostEntry;

class TQueryPrdPriceForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TQueryPrdPriceForm(QWidget* parent = nullptr);
    ~TQueryPrdPriceForm() override;

    // Plain product numbers.
    void SetProductList(const QStringList& products) { m_list = products; }
    const QStringList& ProductList() const { return m_list; }
    // The connection to read through (none: the data module's).
    void SetConnection(TADOConnection* connection) { m_connection = connection; }

    TADODataSet MainDataSet;
    TADODataSet PriceDetailDataSet;
    TDBGrid* GridTBB030 = nullptr;
    TDBGrid* GridDetail = nullptr;
    QCheckBox* wwCheckBox1 = nullptr;
    TvqLookUpComboBox2* QPrdwithinNo = nullptr;
    QPushButton* Button1 = nullptr;
    TAction* actViewCol = nullptr;
    TAction* actQuery = nullptr;
    TAction* ActExport = nullptr;
    QTimer Timer1;

    // The grids under their old names.
    TDBGrid* ProductGrid() const { return GridTBB030; }
    TDBGrid* PriceGrid() const { return GridDetail; }
    QCheckBox* StockOnly() const { return wwCheckBox1; }

    // The product choice: the chosen numbers, and whether the dialog was
    // confirmed; nullopt when it was cancelled. Tests answer it; empty: the
    // lookup's multi-choice dialog.
    struct TProductChoice {
        QStringList products;
        bool confirmed = false;
    };
    std::function<TProductChoice()> ChooseProducts;
    // Runs the column chooser of "字段" (tests answer it); empty: shown modally.
    std::function<int(TDialogFilterColumn&)> RunColumnDialog;

    // Reads the products (and clears the prices).
    void OpenProductList();
    // "显示有库存商品": the products in stock only, without reading them again.
    void ApplyStockFilter();
    void actQueryExecute();
    // The prices of every loaded product; the save dialog when no file is given.
    void ActExportExecute(const QString& fileName = {});
    void actViewColExecute();
    // The planned price shown for a depot of the current product.
    std::optional<double> PlannedPrice(const QString& depot) const;

protected:
    // The list information of the grid "字段" last arranged (kind 1, while the window shows).
    void SendListInfo(int kind) override;
    void FormCreate() override;
    void FormShow() override;

private:
    TProductChoice chooseProducts();
    void noProductsChosen(bool confirmed);
    void showCurrentProduct();
    void showKindPriceColumns();
    void calcPlanPrices(const QStringList& products);
    void fitBoth();
    TADOConnection* dbConnection() const;

    TADOConnection* m_connection = nullptr;
    QStringList m_list;
    bool m_firstShow = true;
    TActionList* m_actions = nullptr;
    TDataSource* m_productSource = nullptr;
    TDataSource* m_priceSource = nullptr;
    std::unique_ptr<TGridColumnAutoFit> m_productFit;
    std::unique_ptr<TGridColumnAutoFit> m_priceFit;
    std::unique_ptr<std::vector<TMonNumCostEntry>> m_leash;
    // Planned prices by product and depot ("product\tdepot").
    QHash<QString, double> m_planned;
    QString m_currentProduct;
    TDBGrid* m_columnsGrid = nullptr;
};

// Opens the window modally for the products (their numbers) and frees it afterwards.
void ShowQueryPrdPriceForm(TADOConnection& connection, const QStringList& products, QWidget* parent);
// Makes the pickers' "查看价格" open this window.
void InstallProductPriceQuery();

} // namespace orvia

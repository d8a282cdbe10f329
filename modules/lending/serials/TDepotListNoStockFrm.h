#pragma once
// "序列号查看": the serial numbers of one product a depot holds now (each
// movement counted at the depot it moved in or out of: a transfer's in-depot
// for what it brought, else the stock bill's depot, else its origin bill's),
// newest number first. Read only; "关闭" closes it.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <functional>

namespace orvia {
class TDataSource;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::lending {

class TDepotListNoStockFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TDepotListNoStockFrm(QWidget* parent = nullptr);

    // The serial numbers of the product in the depot.
    void OpenListNos(const QString& depot, const QString& product);
    TADODataSet ListNoDataSet;

    // Registers the window as the routine a stock report opens for a serial-managed product's quantity.
    static void Register();
    // Runs the window the routine made (tests answer it); none: shown modally.
    static std::function<int(TDepotListNoStockFrm&)> RunWindow;

private:
    TDataSource* m_source = nullptr;
    TDBGrid* m_grid = nullptr;
};

} // namespace orvia::modules::lending

#pragma once
// "显示库龄明细": how the stock of one product in one depot of one company at
// a cut-off day is made up of receipts of different ages, a row per receipt
// with its quantity, its days in stock and its age weight. A bill number
// opens its bill.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqRootForm.h"

#include <functional>

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::inventory_reports {

class TViewDepotNoDayForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TViewDepotNoDayForm(QWidget* parent = nullptr);

    // Set by the caller before the window shows.
    QString ComNo, DepotNo, PrdWithinNo;
    DateTime UpperDate;
    double SepDepotStNum = 0;

    TADOStoredProc ResultProc;
    TDBGrid* Grid = nullptr;
    // The bill of the current row's number, when it has one.
    void OpenCurrentBill();
    // Opens a bill (kind, number) in place of the registry's bill form (tests watch it so).
    std::function<void(const QString&, const QString&)> OnOpenBill;

protected:
    void FormShow() override;
};

} // namespace orvia::modules::inventory_reports

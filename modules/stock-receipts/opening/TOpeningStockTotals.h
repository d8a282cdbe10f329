#pragma once
// "期初存货汇总查询": the opening stock of every bill, audited or not, summed
// per company and depot ("期初存货汇总页") and per company, depot and product
// ("期初存货明细页"), filtered by company, depot and (on the product page)
// products, with the sums of the filtered rows under each grid, sorting by
// the grid titles and "导出" of the page shown.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqStandardForm.h"

#include <functional>

class QLabel;
class QTabWidget;

namespace orvia {
class TDataSource;
class TDBGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::stock_receipts {

class TOpeningStockTotals : public TvqStandardForm {
    Q_OBJECT
public:
    TOpeningStockTotals(TADOConnection& connection, QWidget* parent = nullptr);

    // (prefix, field, comma list of quoted values) -> "(prefix field=value) OR ...".
    static QString BuildOrCondition(const QString& prefix, const QString& field, const QString& values);
    // Opens the sums (once) and presets the company and depot of the bill the user stands on.
    void Preset(const QString& company, const QString& depot);
    void ApplyTotalsFilter();
    // "导出" of the page shown.
    bool ExportActivePage();
    std::function<bool(TDBGrid&)> exportGrid;

    TADODataSet TotalDataSet1, TotalDataSet;
    TvqLookUpComboBox2 *FComNo = nullptr, *FDepotNo = nullptr, *FPrdWithinNo = nullptr;
    QLabel* ProductLabel = nullptr;
    QTabWidget* PageControlQCCH = nullptr;
    TDBGrid *MTotalGrid = nullptr, *TotalGrid = nullptr;

private:
    void open();
    bool productPage() const;
    TADOConnection& m_connection;
    TDataSource *m_source1 = nullptr, *m_source = nullptr;
};

} // namespace orvia::modules::stock_receipts

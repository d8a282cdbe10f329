#pragma once
// "查看未计算成本商品列表": the products the last costing run of a company's
// month left without cost (per depot when the company costs per depot by the
// moving average), and below, the bill lines of the current product.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "platform/db/Event.h"

class QPushButton;

namespace orvia {
class TADOConnection;
class TDBGrid;
class TFilterBuilder;
} // namespace orvia

namespace orvia::modules::inventory_reports {

class TTBC051_PrdStockDialog : public TvqDialog {
    Q_OBJECT
public:
    TTBC051_PrdStockDialog(TADOConnection& connection, QWidget* parent = nullptr);

    // Opens the product list of CostComNo's month CostYear-CostMonth.
    void OpenLists();
    // The bill lines through the save dialog, named after the window and the moment.
    void ExportLines();
    QPushButton* ExportButton() const { return m_export; }
    // "过滤": the quick filter over the products, made on first show; its button opens the field choice.
    TFilterBuilder* FilterBuilder();
    QPushButton* FilterButton() const { return m_filterButton; }
    QWidget* FilterPanel() const { return m_filterPanel; }

    QString CostComNo, CostYear, CostMonth;
    bool ByDepot = false;
    TADODataSet Products, Lines;

protected:
    void FormShow() override;

private:
    void openLines();
    // The month's bounds and the day before it (where the opening it could not cost from stands).
    void setPeriod(TADODataSet& rows) const;

    TADOConnection& m_connection;
    DateTime m_first, m_next;
    TDBGrid* m_lineGrid = nullptr;
    TDBGrid* m_productGrid = nullptr;
    QWidget* m_filterPanel = nullptr;
    TFilterBuilder* m_filter = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_filterButton = nullptr;
    Event<TDataSet&>::Connection m_scrollLink;
};

} // namespace orvia::modules::inventory_reports

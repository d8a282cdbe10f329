#pragma once
// "负库存列表": the check before a costing run or a month-end closing. It
// runs unseen: the month's tests, then the server's negative-stock check of
// the company; only a problem shows, as a prompt ("继续" / "退出" before a
// costing, "查看负库存明细" / "退出" before a closing) or as the list itself.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "modules/inventory-reports/costing/CostingMonth.h"

#include <functional>

namespace orvia {
class TADOConnection;
class TDBGrid;
} // namespace orvia

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace orvia::modules::inventory_reports {

class TTCC004_PrdStockCheckDialog : public TvqDialog {
    Q_OBJECT
public:
    TTCC004_PrdStockCheckDialog(TADOConnection& connection, QWidget* parent = nullptr);

    // "OPERATION": the business start date and closing; any other kind the production ones.
    void SetCheckKind(const QString& kind);
    // Runs the check for CostComNo, CostYear and CostMonth; sets CheckPassed.
    void ActPrdStockCheck();
    // The negative-stock rows in a window of their own (tests answer it; none: modal).
    void ShowNegativeListWindow();
    std::function<int(TvqDialog&)> runListWindow;
    // "进销存明细": the moves of the current negative row's product (and depot) since the month's start.
    void ShowDrillDown();
    std::function<int(TvqDialog&)> runDetails;
    // The list through the save dialog, named after the window and the moment.
    void ExportList();
    QPushButton* ExportButton() const { return m_export; }
    // "只显示有借入的商品:".
    QCheckBox* BorrowedOnly() const { return m_borrowed; }
    TADOStoredProc Details;

    QString CostComNo, CostYear, CostMonth, CheckKind, CalDayMark;
    bool AskToContinue = false;
    bool FromCosting = false;
    bool CheckPassed = false;
    DateTime FromDate, ToDate;
    // The message the last check showed, empty when it passed.
    QString Message;
    TADOStoredProc NegativeRows;
    // The production lots whose finished goods were received without their materials.
    TADOStoredProc ProductionRows;
    TDBGrid* Grid() const { return m_grid; }
    TDBGrid* ProductionGrid() const { return m_productionGrid; }
    QTabWidget* Pages() const { return m_pages; }

private:
    bool prepareCheck(CostingPeriod& period);
    bool askToContinue();
    // The stock page, the production page or (both found) both, and the window's caption to match.
    void showPages(bool stock, bool production);

    TADOConnection& m_connection;
    QTabWidget* m_pages = nullptr;
    TDBGrid* m_grid = nullptr;
    TDBGrid* m_productionGrid = nullptr;
    QLabel* m_prompt = nullptr;
    QPushButton* m_drillDown = nullptr;
    QPushButton* m_export = nullptr;
    QLabel* m_borrowedLabel = nullptr;
    QCheckBox* m_borrowed = nullptr;
};

} // namespace orvia::modules::inventory_reports

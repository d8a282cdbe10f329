#pragma once
// "选择采购订单": the source bills a goods receipt is made from, with what is
// still to receive of each line: approved, active purchase orders, or
// borrow-ins. For orders the user may instead take what quality-checked
// stock-ins put into stock against an order and no receipt took yet
// ("取入库订单"): each order line comes with the quantity stocked in, at the
// order's price, and the receipt goes to the stock-ins' depot, which must be
// one. Lines of no quantity are never copied.

#include "framework/forms/import/TvqImportDialog.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

class QCheckBox;

namespace orvia::modules::stock_receipts {

class TTBC001InputRule;
class TTBC001_SelDepotBlForm;

class TTBC001ImportDlg : public TvqImportDialog {
    Q_OBJECT
public:
    explicit TTBC001ImportDlg(QWidget* parent = nullptr);

    // The source of the next showing: purchase orders ("TBA001") or borrow-ins ("TBC005").
    void ConfigureForOrders();
    void ConfigureForBorrowIns();
    void SetTarget(TDataSet& master, TDataSet& lines, TTBC001InputRule& rule);
    // The depot box and "取入库订单" shown (orders) or hidden; a change unticks the box.
    void ShowDepotControls(bool shown);
    bool DepotControlsShown() const { return m_depotControlsShown; }

    // "取入库订单" was ticked when the condition was confirmed.
    bool StockInMode = false;
    // The depot of the stock-ins taken and their numbers as a quoted list, once known.
    QString StockInDepotNo, StockInBillNos;

    purchasing::TPickQueryPanel Conditions;
    TvqLookUpComboBox2 *vqLookUpComboBox25, *QPrdwithinNo, *QDepotNo;
    QLineEdit* wwDBEdit2;
    QCheckBox* DepotCheckBox;

    TSqlCondition GetWhereParams() override;
    const QString& SourceKind() const { return m_kind; }
    // "选入库单" (stock-in mode): the stock-ins of the current order the receipt takes, all of one depot;
    // the lines then come from those alone. False when none were picked.
    bool SelectStockIns();
    QAction* ActSelDepot;
    // Runs the stock-in picker (tests answer it); none: shown modally.
    std::function<int(TvqDialog&)> runStockInPicker;
    TTBC001_SelDepotBlForm* StockInPicker() const { return m_stockInPicker; }

protected:
    void FormCreate() override;
    int ShowConditionDialog() override;
    void CheckImport() override;
    void DoImportMaster() override;
    void MasterScrolled() override;
    bool CanImportRow(TDataSet& sourceRow, TDataSet& target) override;
    void RegisterQueryControls() override;
    QString GetDefaultSourceBlKindNo() override { return m_kind; }

private:
    void configure(const QString& kind);
    QString stockInLinesSql() const;
    QString openLinesSql() const;
    // The depots of the stock-ins of the order whose lines no receipt took yet.
    QStringList pendingStockInDepots(const QString& order, QStringList& bills) const;

    QString m_kind = QStringLiteral("TBA001");
    bool m_depotControlsShown = false;
    bool m_readersInStockInMode = false;
    TTBC001InputRule* m_rule = nullptr;
    TTBC001_SelDepotBlForm* m_stockInPicker = nullptr;
};

} // namespace orvia::modules::stock_receipts

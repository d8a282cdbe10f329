#pragma once
// "返款信息" of a goods receipt: the supplier rebate the receipt spends, a line
// per brand class, with what is left of each class's balance beside it and
// the supplier's whole balance above; and the same, read-only, for the listed
// receipt. The balance of a company with a supplier in a class is what rebate
// bills granted and receipt returns gave back less what receipts spent. A
// line's tax rate is the company's (function 90) until typed; its net amount
// and tax follow its amount. A receipt made from a purchase order takes its
// share of the order's rebates: the share of the order's goods it receives,
// or all that is left of them when it receives the rest of the order.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/StockBillRoutines.h"
#include "framework/data/datamodules/DatasetX.h"
#include "platform/core/Currency.h"
#include "platform/db/Event.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;

namespace orvia {
class TDBGrid;
class TvqQueryInputForm;
} // namespace orvia

namespace orvia::modules::stock_receipts {

// Where a bill's rebate lines are kept, how the listed bill's are read and whose balance they spend.
struct TRebateSide {
    QString table;       // the lines' table
    QString listedView;  // the listed bill's lines with their class names
    QString balanceView; // the balance per company, unit and class
    RebateParty party = RebateParty::Supplier;
    static TRebateSide Receipts() { return {QStringLiteral("TBC021"), QStringLiteral("VBC021"), QStringLiteral("VBA006_Balance")}; }
    static TRebateSide Deliveries()
    {
        return {QStringLiteral("TBC022"), QStringLiteral("VBC022_01"), QStringLiteral("VBC022_Balance"), RebateParty::Customer};
    }
};

class TReceiptRebates : public QObject {
    Q_OBJECT
public:
    // The lines (`lines`, written by the rule) are the form's; the master gives company and unit.
    TReceiptRebates(TvqQueryInputForm& form, TADODataSet& lines, TDataSet& master, const QString& kind,
                    TRebateSide side = TRebateSide::Receipts());
    ~TReceiptRebates() override;

    TADODataSet Listed;
    TDBGrid* Grid() const { return m_grid; }
    TDBGrid* ListedGrid() const { return m_listedGrid; }
    QLineEdit* Balance() const { return m_balance; }
    QLineEdit* ListedBalance() const { return m_listedBalance; }
    // Both pages shown only where rebate kinds exist.
    void SetShown(bool on);
    bool Shown() const { return m_shown; }

    // The bill's lines (none for a new bill), each with its class's balance.
    void Open(const QString& billNo);
    // The listed bill's lines, and its company's balance with its unit.
    void ShowListed(const QString& billNo, const QString& company, const QString& supplier);
    // Another company: its rate (with function 90) for every line that has an amount and no rate.
    void CompanyChanged();
    // "新增" and "删除" as the form's actions of these names, on the grid's menu too; `changed` runs after
    // each of them and after a line is posted or deleted.
    void AddLineActions(const QString& appendName, const QString& deleteName, std::function<void()> changed);
    // "新增": a line at the end, unless the last one is still empty; "删除" the current one.
    void AppendLine();
    void DeleteLine();
    // The unit's whole balance of the bill's company, into both boxes.
    void RefreshBalance();
    // Lines without an amount go before the save.
    void DropEmptyLines();
    // A receipt of `receiptTotal` made from the order: its share of the order's rebate lines.
    void CopyFromOrder(const QString& orderNo, Currency receiptTotal);
    // The lines' sums, to be taken off the goods totals.
    Currency TotalTxSum() const;

    // What is left of a class's balance (0 when company, unit or class is empty).
    Currency ClassBalance(const QString& company, const QString& supplier, const QString& brandClass) const;

private:
    void amountsChanged(bool amount);
    void applyDefaultRate();
    void settleLineBalance(TDataSet& row);
    TADOConnection* connection() const;
    QString masterText(const char* field) const;
    bool entering() const;

    TvqQueryInputForm& m_form;
    TADODataSet& m_lines;
    TDataSet& m_master;
    QString m_kind;
    TRebateSide m_side;
    double m_companyRate = 0.0;
    bool m_shown = true;
    TDBGrid *m_grid = nullptr, *m_listedGrid = nullptr;
    QLineEdit *m_balance = nullptr, *m_listedBalance = nullptr;
    std::vector<std::unique_ptr<TDatasetX>> m_helpers;
    std::vector<Event<TField&>::Connection> m_fieldLinks;
    std::vector<Event<TDataSet&>::Connection> m_rowLinks, m_actionLinks;
};

} // namespace orvia::modules::stock_receipts

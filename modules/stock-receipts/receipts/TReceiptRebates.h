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

#include "framework/data/bills/StockBillRoutines.h"
#include "framework/data/datamodules/DatasetX.h"
#include "modules/stock-receipts/common/TRebatePages.h"
#include "platform/core/Currency.h"
#include "platform/db/Event.h"

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;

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

class TReceiptRebates : public TRebatePages {
    Q_OBJECT
public:
    // The lines (`lines`, written by the rule) are the form's; the master gives company and unit.
    TReceiptRebates(TvqQueryInputForm& form, TADODataSet& lines, TDataSet& master, const QString& kind,
                    TRebateSide side = TRebateSide::Receipts());
    ~TReceiptRebates() override;

    QLineEdit* Balance() const { return m_balance; }
    QLineEdit* ListedBalance() const { return m_listedBalance; }

    // The bill's lines (none for a new bill), each with its class's balance.
    void Open(const QString& billNo);
    // The listed bill's lines, and its company's balance with its unit.
    void ShowListed(const QString& billNo, const QString& company, const QString& supplier);
    // Another company: its rate (with function 90) for every line that has an amount and no rate.
    void CompanyChanged();
    // "新增": a line at the end, unless the last one is still empty; "删除" the current one.
    void AppendLine() override;
    void DeleteLine() override;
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

    TRebateSide m_side;
    double m_companyRate = 0.0;
    QLineEdit *m_balance = nullptr, *m_listedBalance = nullptr;
    std::vector<std::unique_ptr<TDatasetX>> m_helpers;
    std::vector<Event<TField&>::Connection> m_fieldLinks;
    std::vector<Event<TDataSet&>::Connection> m_rowLinks;
};

} // namespace orvia::modules::stock_receipts

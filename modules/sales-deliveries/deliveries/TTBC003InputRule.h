#pragma once
// The rule of the sales delivery (kind TBC003). A delivery needs its company,
// department, salesman, customer, depot, business date, operation type, maker,
// credit term and settling start day (a delivery of an order only the first
// seven), and lines with product, unit, a quantity above zero, price, amounts
// and a tax rate not above 1; its date lies after the company's last closed
// month. A delivery of a sales order takes its quantities from the order lines
// as increments inside the save, never past a line's quantity, and gives them
// back when changed or deleted. Its goods leave the depot when it is saved,
// unless the negative-stock control holds it back waiting for its submission
// (提交出货), or refuses it. Its delivery text and its credit standing are
// written in the same save; a delivery that later bills took (a stock-out, a
// return) is refused on delete by the server inside the save. A delivery of
// lent goods moves no stock: it takes them off the lent lines, keeps a line
// per product and gives them back to the lend-outs on paper with a
// lend-return bill in its own states (TLentGoodsSale).

#include "modules/stock-receipts/common/TReceiptBillRule.h"

#include "framework/data/bills/LentGoodsSale.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QHash>
#include <QList>

#include <functional>
#include <memory>
#include <vector>

namespace orvia::modules::sales_deliveries {

class TTBC003InputRule : public stock_receipts::TReceiptBillRule {
public:
    TTBC003InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                     TADODataSet* detail, TADODataSet* list);
    static const QString& Kind();

    // "自动提交": under warn-only negative-stock control a delivery with its goods in the depot moves them when
    // saved; cleared, every such save waits for its submission.
    bool NotWarnOnly = true;
    // The delivery text of class 1 the save writes (empty: none is kept).
    QString DeliveryText;
    // The credit standing the user picked for the bill; cleared by each save.
    QString CredStandingNo;
    // Shown when a shortage holds the delivery back under warn-only control.
    std::function<void(const QString&)> WarnShortage;
    // Asked with the numbered list of what the chosen credit standing does not cover; false stops the
    // save without a word, true saves the delivery waiting for its credit approval. None: true.
    std::function<bool(const QString&)> AskCreditApproval;
    // The save found the delivery outside its credit standing: it waits for its credit approval.
    bool CreditApprovalNeeded() const { return m_creditApprovalNeeded; }

    // The problems of the delivery's credit standing, in their order (phrases 8014, 8015, 8016, 8017,
    // 8176): its validity before the business day, the bill's age past its credit days, the standing's
    // unused sum below what the bill adds, the standing overdue, its period shorter than the bill's days.
    struct CreditFacts {
        bool hasValidity = false;
        QDate validUntil, businessDay, today;
        int accountDays = 0, periodLimit = 0;
        double unused = 0, added = 0;
        bool overdue = false;
    };
    static QList<int> CreditProblems(const CreditFacts& facts);

    // Lines priced against their lowest sale prices: what the bill sells above them less what it sells
    // below, over the lines with a lowest price, quantities as they are. Below zero the bill waits for
    // its price-limit approval.
    struct PricedLine {
        Currency price, lowest;
        double num = 0;
    };
    static Currency PriceLimitMargin(const std::vector<PricedLine>& lines);
    // The lowest price a product sells at out of a depot: the depot's own price lists (TBB029 kinds of
    // the depot, their column MinPrcProj in TBB030), else the lists of no depot (Prc1), else the
    // product's own lowest price (TAF068 MinSalePrc); zero when none holds one.
    static Currency LowestSalePrice(TADOConnection& connection, const QString& depot, const QString& product);
    // The same of several products at once, by product (those without a lowest price left out).
    static QHash<QString, Currency> LowestSalePrices(TADOConnection& connection, const QString& depot, const QStringList& products);
    // Shown when the bill sells below its lowest prices.
    std::function<void(const QString&)> WarnBelowLowestPrice;

    // Whether the bill sells goods lent out ("TBC009", "TBC009_3"): they left the depot with the lend-out.
    bool FromLendOut() const;

    // The customer rebate the delivery spends (TBC022), a row per brand class, written with the bill.
    void SetRebateRows(TADODataSet* rows);

protected:
    void AppendSave() override;
    void EditSave() override;
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    QString sourceKind() const;
    bool fromOrder() const;
    void checkSettleDate();
    void checkContractUnsoldSum();
    // The same inside the save's batch, the contract locked (two clients' deliveries of one contract).
    void recheckContractOpenSum();
    void checkCreditStanding();
    void checkPriceLimit();
    void checkRebates();
    void queueRebateBalanceCheck();
    TADODataSet* m_rebates = nullptr;
    bool m_spendsRebates = false;
    bool m_creditApprovalNeeded = false;
    bool m_priceApprovalNeeded = false;
    bool m_dropWaitingLink = false;
    void writeBackSources();
    void prepareLentGoods();
    std::unique_ptr<bills::TLentGoodsSale> m_lentGoods;
    void saveDeliveryText(bool keep);
    void saveCreditLink(bool keep);
};

} // namespace orvia::modules::sales_deliveries

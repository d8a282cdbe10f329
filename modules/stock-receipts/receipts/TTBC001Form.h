#pragma once
// "进货单": the goods receipts of a month in a list with their lines below; a
// receipt is entered in the pop-up dialog with its lines, whose amounts follow
// quantity and price and whose historical cost is the depot's cost price of
// the product. Saving books the receipt's goods into the depot's stock.

#include "framework/data/datamodules/DatasetX.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/purchasing/common/TSupplierPrices.h"
#include "platform/db/Event.h"

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;

namespace orvia {
class TDateEdit;
class TTxSumFieldCalc;
} // namespace orvia

namespace orvia::modules::purchasing {
class TPurchaseTotalsBar;
} // namespace orvia::modules::purchasing

namespace orvia::modules::stock_receipts {

class TTBC001InputRule;

class TTBC001Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC001Form(QWidget* parent = nullptr);
    ~TTBC001Form() override;
    static TBillFormDescriptor Describe();

    TTBC001InputRule& ReceiptRule() const { return *m_rule; }
    // Whether the latest purchase price is shown beside each line (function 8).
    bool RecentPriceOn() const { return m_recentPriceOn; }
    // The three totals of the receipt's lines.
    QLabel* TotalLabel(int which) const;
    void RefreshTotals();
    // Phrase 8147 for a receipt with serial numbers, else the usual question.
    QString GetDeleteConfirmText() const override;
    // The query panel's condition; its typed values are parameters.
    TSqlCondition GetStartCondition() const override;
    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    TDateEdit* QueryDateFrom() const { return m_qFrom; }
    TDateEdit* QueryDateTo() const { return m_qTo; }

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    bool CheckBeforePost() override;
    void DataSetOpened(TDataSet& dataSet) override;
    QString GetDefaultQueryCondition() const override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBC001'"); }

private:
    void productChanged(TField& product);
    void amountsChanged();
    // The depot's cost price of the product, as the stock holds it now.
    Currency depotCostPrice(const QString& product);
    // The price of the product's latest line on an approved receipt, none when it has none.
    Currency recentPrice(const QString& product);
    bool entering() const;

    TTBC001InputRule* m_rule = nullptr;
    std::unique_ptr<TTxSumFieldCalc> m_calc;
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::vector<Event<TField&>::Connection> m_lineLinks, m_masterLinks;
    purchasing::TSupplierPrices m_supplierPrices;
    bool m_recentPriceOn = false;
    std::unique_ptr<purchasing::TPurchaseTotalsBar> m_totals;
    QLineEdit *m_qBlNo = nullptr, *m_qSourceNo = nullptr, *m_qMemo = nullptr;
    TDateEdit *m_qFrom = nullptr, *m_qTo = nullptr;
};

} // namespace orvia::modules::stock_receipts

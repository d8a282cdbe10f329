#pragma once
// What the supplier bills stored in the receipt tables (TBC001 / TBC002) share
// on screen: their captions and columns, the master edits and lookups, the
// lock kinds and what stays open under each, the defaults of a new bill, the
// lines' amounts (net and tax to the cent), the totals at the foot, the
// company and department choices that clear the depot and the employee, the
// query panel, and the question before a bill with serial numbers is deleted.
// A kind's form adds only what its bill does differently.

#include "framework/data/datamodules/DatasetX.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/core/Currency.h"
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
struct TPurchaseTotals;
} // namespace orvia::modules::purchasing

namespace orvia::modules::stock_receipts {

class TReceiptBillForm : public TvqQueryInputForm {
    Q_OBJECT
public:
    // The receipt tables' descriptor for a kind, its lines read by `lineSelect`.
    static TBillFormDescriptor DescribeReceiptBill(const QString& kind, const QString& lineSelect);

    // The three totals of the bill's lines.
    QLabel* TotalLabel(int which) const;
    void RefreshTotals();
    // Phrase 8147 for a bill with serial numbers, else the usual question.
    QString GetDeleteConfirmText() const override;
    // The query panel's condition; its typed values are parameters.
    TSqlCondition GetStartCondition() const override;
    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    TDateEdit* QueryDateFrom() const { return m_qFrom; }
    TDateEdit* QueryDateTo() const { return m_qTo; }

protected:
    TReceiptBillForm(const TBillFormDescriptor& descriptor, const QString& title, QWidget* parent);
    ~TReceiptBillForm() override;

    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    QString GetDefaultQueryCondition() const override;
    QString GetQueryTemplateKind() const override;

    // A line's product was chosen (while the line is entered).
    virtual void productChanged(TField& product) = 0;
    // Quantity of a line changed (while the line is entered).
    virtual void quantityChanged() { RefreshTotals(); }
    // What the foot's totals take off the lines' sums (a bill's rebates).
    virtual void deductions(purchasing::TPurchaseTotals& totals) { (void)totals; }
    // The depot's cost price of the product, as the stock holds it now.
    Currency depotCostPrice(const QString& product);
    bool entering() const;
    const QString& kind() const { return m_kind; }

private:
    void amountsChanged();

    QString m_kind;
    std::unique_ptr<TTxSumFieldCalc> m_calc;
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::vector<Event<TField&>::Connection> m_lineLinks, m_masterLinks;
    std::unique_ptr<purchasing::TPurchaseTotalsBar> m_totals;
    QLineEdit *m_qBlNo = nullptr, *m_qSourceNo = nullptr, *m_qMemo = nullptr;
    TDateEdit *m_qFrom = nullptr, *m_qTo = nullptr;
};

Currency MoneyOf(const TField& field);

} // namespace orvia::modules::stock_receipts

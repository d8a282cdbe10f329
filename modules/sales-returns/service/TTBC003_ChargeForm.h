#pragma once
// "服务收入单": a company charges a customer ("WLDW") or a company of the group
// ("GS") for service items; entered by hand or made from the service lines of
// an approved sales order ("销售订单转入"). A line's tax is inside its amount
// for an item bearing value-added tax, on top of it for any other; a
// fixed-price item keeps its price. A line of a source order line of quantity
// 1 keeps quantity 1 and may charge any part of the amount left; any other
// keeps the line's price and may charge the quantity left. Below the bill its
// linked expense claims ("报销单") and sales invoices ("销售发票"); the periodic-bill actions make bills
// repeat every month, quarter or year.

#include "modules/stock-receipts/common/TReceiptBillForm.h"

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;

namespace orvia {
class TvqDialog;
}

namespace orvia::modules::sales {
class TTBB004DetailForm;
}

namespace orvia::modules::sales_returns {

class TSeasonQueryDlg;
class TTBC003_ChargeImportDlg;
class TTBC003_ChargeRule;
class TTCA004_2DetailForm;

class TTBC003_ChargeForm : public stock_receipts::TReceiptBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC003_ChargeForm(QWidget* parent = nullptr);
    ~TTBC003_ChargeForm() override;
    static TBillFormDescriptor Describe();

    TTBC003_ChargeRule& ChargeRule() const { return *m_rule; }
    // "销售订单转入": a new bill of what is left of a picked order's service lines; false when cancelled.
    bool AppendFromOrder();
    // "从合同转入": a new bill of the open service lines of a picked service contract; false when cancelled.
    bool AppendFromContract();
    // A new bill of prepared rows; one of a sales contract's service lines is settled as the contract leaves them.
    void AppendFromDataSets(const std::vector<TDataSet*>& sources, const std::vector<TDataSet*>& targets, const QStringList& maps,
                            const QString& enabledFields) override;
    std::function<int(TvqDialog&)> runPickDialog;
    // Shows a box (tests answer it); none: the message box.
    std::function<void(const QString&)> showNotice;
    TTCA004_2DetailForm* Claims();
    // "销售发票": the sales invoices of the listed bill, where sales invoices are in use (none otherwise).
    sales::TTBB004DetailForm* Invoices();
    bool InvoicesInUse() const;
    // "关联报销单" and "新增发票": the tab's action where it may run, else the refusal.
    void LinkExpenses();
    void AppendInvoice();
    QComboBox* SettlementType() const { return m_partyType; }
    QLineEdit* DueDate() const { return m_dueDate; }
    // "设置周期单据", "周期单据查询", "周期单据列表" (the list's bills that are periodic).
    void SetSeasons();
    void QuerySeasons();
    void ListSeasonBills();
    TSeasonQueryDlg* SeasonQuery();
    // Runs the periodic dialogs (tests answer them); none: shown modally.
    std::function<int(TvqDialog&)> runSeasonDialog;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void LoadCurrentBill() override;
    bool CheckBeforePost() override;
    void AfterBillSaved() override;
    void SetFormState(uint8_t state) override;
    void DataSetOpened(TDataSet& dataSet) override;
    void DoRefreshTimer() override;
    void FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate) override;
    bool GetDetailPageOption() const override { return true; }
    void AppendDetailUpdate(TAction* action) override;
    void productChanged(TField& item) override;
    void quantityChanged() override;
    void settleNetAndTax() override;

private:
    void notice(const QString& text);
    void runOrRefuse(TAction* action, const QString& refusal);
    void showTabSheets(bool shown);
    void showSettlementCombo();
    void showDueDate();
    bool valueAdded(const QString& item) const;
    bool fixedPrice(const QString& item) const;
    void priceChanged();
    void reloadOpenSource();
    void settleImportedLines();
    int runDialog(TvqDialog& dialog);

    TTBC003_ChargeRule* m_rule = nullptr;
    TTBC003_ChargeImportDlg* m_picker = nullptr;
    TTCA004_2DetailForm* m_claims = nullptr; // owned by its page
    sales::TTBB004DetailForm* m_invoices = nullptr; // owned by its page
    TSeasonQueryDlg* m_seasonQuery = nullptr;
    QComboBox* m_partyType = nullptr;
    QLineEdit* m_dueDate = nullptr;
    QString m_lastPartyType = QStringLiteral("WLDW");
    bool m_correcting = false;
    mutable std::optional<bool> m_invoicesInUse;
    // What the bill's source order lines have left, per line mark: quantity, amount, quantity of the line, price.
    struct SourceLine {
        double num = 0, lineNum = 0;
        Currency money, price;
    };
    std::map<int, SourceLine> m_open;
    std::vector<Event<TField&>::Connection> m_links;
};

} // namespace orvia::modules::sales_returns

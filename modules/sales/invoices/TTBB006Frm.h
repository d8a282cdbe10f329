#pragma once
// "销售发票核销": the invoices of a settlement party matched with its sales.
// Left, the parties with sales or verifications under the query; right, the
// chosen party's verifications (row 0 gathers its sales of none, "未核销"),
// below them the sales of the ticked verifications ("销货栏") and their
// invoices. "核销" takes the ticked sales with the invoices chosen in the
// choice window into a new verification or the one ticked; "取消核销" undoes
// the ticked ones. The data server writes each in one transaction. Opened
// on one verification number, the form shows that verification alone.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqStandardForm.h"
#include "platform/core/Currency.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace orvia {
class TAction;
class TActionList;
class TDataSet;
class TDBGrid;
class TDialogFilterColumn;
class TDateEdit;
class TVQTogetherPage;
class TvqBaseCustDialog;
class TvqDialog;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::sales {

class TTBB006InputRule;
class TTBB006_2NewDialog;

class TTBB006Frm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB006Frm(QWidget* parent = nullptr);
    ~TTBB006Frm() override;

    TADODataSet SquareDt, Masterdataset, datasetXH, Detaildataset;
    TAction *actAppend = nullptr, *ActDelete = nullptr, *actQuery = nullptr, *ActQueryOk = nullptr, *ActBtFilterRecord = nullptr,
            *actViewCol = nullptr;

    TVQTogetherPage* PartyPage() const { return m_pages[0]; }
    TVQTogetherPage* VerificationPage() const { return m_pages[1]; }
    TVQTogetherPage* SalesPage() const { return m_pages[2]; }
    TVQTogetherPage* InvoicePage() const { return m_pages[3]; }
    QLabel* SumLine() const { return m_sumLine; }
    QLabel* PartyName() const { return m_partyName; }
    QLineEdit* PartyFilter() const { return m_partyFilter; }
    QCheckBox* MasterState(int i) const { return m_masterStates[i]; }
    QPushButton* BtFilter() const { return m_btFilter; }
    QTimer* SquareFilterTimer() const { return m_timer; }

    // The query's conditions.
    TvqLookUpComboBox2* QComNo() const { return m_qCom; }
    QRadioButton* QByCompany() const { return m_qByCompany; }
    TvqLookUpComboBox2* QCAUnitNo() const { return m_qParty; }
    QCheckBox* State(int i) const { return m_states[i]; }
    TDateEdit* VerifyFrom() const { return m_verifyFrom; }
    TDateEdit* VerifyTo() const { return m_verifyTo; }
    TDateEdit* SalesFrom() const { return m_salesFrom; }
    TDateEdit* SalesTo() const { return m_salesTo; }
    QLineEdit* VerifyNoEdit() const { return m_verifyNo; }
    QRadioButton* BySales() const { return m_bySales; }
    QLineEdit* NumberEdit() const { return m_number; }
    TvqBaseCustDialog* QueryDialog() const { return m_queryDialog; }
    // Shows the query dialog (tests answer it); empty: modally.
    std::function<int(TvqDialog&)> runQueryDialog;
    // Shows the choice window (tests choose in it); empty: modally.
    std::function<int(TTBB006_2NewDialog&)> runChoice;
    // Shows the column dialog (tests choose in it); empty: modally.
    std::function<int(TDialogFilterColumn&)> runColumnDialog;
    // Opens a sale's bill (its kind and number); empty: the kind's form, modally.
    std::function<void(const QString& kind, const QString& billNo)> openBill;

    void ShowQueryDialog();
    // "确定" of the query: the top strip's states from the query's, the parties read again.
    void RunQuery();
    void LoadParties();
    // The current party's verifications; `keep` stays listed and ticked whatever its state.
    void LoadVerifications(const QString& keep = {});
    // The sales and invoices of the ticked verifications, the sales of those other than 0 ticked.
    void RefreshTicked();
    void TickVerification(const QString& number, bool on);
    void TickSale(const QString& kind, const QString& number, bool on);
    QStringList TickedVerifications() const;
    QStringList TickedSales() const; // "kind/number"
    Currency TickedSalesTotal() const { return m_salesTotal; }
    Currency InvoiceTotal() const { return m_invoiceTotal; }
    // "核销" and "取消核销".
    void Verify();
    void Undo();
    // "已勾记录" / "全部记录".
    void ToggleTickedFilter();
    void ShowBill(const QString& billNo) override;
    // The buttons that hide and show the party list and the data area, as the two are shown.
    void UpdatePanelButtons();
    QPushButton* PanelButton(int i) const { return m_panelButtons[i]; } // SBtnSquareClose, SBtnSquareOpen, SBtnClose, SBtnOpen
    QWidget* PartyPanel() const { return m_partyPanel; }
    QWidget* DataArea() const { return m_dataArea; }
    // "字段": the columns of the current grid (else the verifications'), the amounts offered as a group.
    void ChooseColumns();
    // The float, currency and decimal fields of the rows.
    static QStringList GetMoneyFields(const TDataSet& rows);
    bool SingleMode() const { return m_single; }
    void SetPope() override;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildQueryPanel();
    // The conditions of the parties (query states) and of the verifications (top-strip states); `keep`
    // stays listed whatever its state.
    QString listCondition(QCheckBox* const states[3], const QString& keep = {}) const;
    QString salesDateExists() const;
    QString salesDateInner() const;
    void loadSalesAndInvoices();
    void showSums();
    void showPartyName();
    void saveFromChoice(TTBB006_2NewDialog& choice);
    QString currentParty(const char* field) const;

    std::unique_ptr<TTBB006InputRule> m_rule;
    TTBB006_2NewDialog* m_choice = nullptr;
    TDialogFilterColumn* m_columns = nullptr;
    TActionList* m_actions = nullptr;
    TVQTogetherPage* m_pages[4] = {};
    QWidget *m_partyPanel = nullptr, *m_topStrip = nullptr, *m_bottomStrip = nullptr, *m_queryPanel = nullptr, *m_dataArea = nullptr;
    QPushButton* m_panelButtons[4] = {};
    QLabel *m_sumLine = nullptr, *m_partyName = nullptr, *m_numberLabel = nullptr;
    QLineEdit *m_partyFilter = nullptr, *m_verifyNo = nullptr, *m_number = nullptr;
    QCheckBox* m_masterStates[3] = {};
    QCheckBox* m_states[3] = {};
    QPushButton* m_btFilter = nullptr;
    TvqLookUpComboBox2 *m_company = nullptr, *m_qCom = nullptr, *m_qParty = nullptr;
    QRadioButton *m_qByUnit = nullptr, *m_qByCompany = nullptr, *m_bySales = nullptr, *m_byInvoice = nullptr;
    TDateEdit *m_verifyFrom = nullptr, *m_verifyTo = nullptr, *m_salesFrom = nullptr, *m_salesTo = nullptr;
    TvqBaseCustDialog* m_queryDialog = nullptr;
    QTimer* m_timer = nullptr;
    Currency m_salesTotal, m_invoiceTotal;
    QString m_singleNo;
    bool m_single = false, m_shown = false, m_syncing = false, m_tickedOnly = false;
};

} // namespace orvia::modules::sales

#pragma once
// The four transfers between the company's own accounts share one window: the
// list of the kind's transfers, the input dialog of company, accounts and
// amount (across currencies the rate and what arrives), and the two sides'
// confirmations with their cancels. Each kind is a form of its own so that
// the fund journals reach it by its code.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/cash/routines/IFundBillForm.h"
#include "modules/cash/transfers/TTCB007Rule.h"
#include "platform/db/Event.h"

#include <functional>

class QComboBox;
class QLineEdit;

namespace orvia::modules::cash {

class TTCB007_ONEDialog;
class TTransferListPanel;
struct TTransferRate;

class TTCB007Form : public TvqBaseCustomizeTableForm, public IFundBillForm {
    Q_OBJECT
public:
    // `payBank`, `receiveBank`: the media the kind moves money between.
    TTCB007Form(const QString& kind, const QString& caption, bool payBank, bool receiveBank, QWidget* parent);
    static TBillFormDescriptor Describe(const QString& kind);

    TTCB007Rule* TransferRule() const;
    QLineEdit* RateEdit() const { return m_rate; }
    // The query window's approval state ("全部", "已审批", "未审批", "审批中"), shown where the kind has a check or an audit step.
    QComboBox* ApprovalChoice() const { return m_approval; }
    // "转出" and "转入" above the list.
    TTransferListPanel* Pages() const { return m_pages; }
    // Reads the list under the current page's choice, unless it is the one read last (`force`: read anyway).
    void ApplyListCondition(bool force);
    // Answers the confirmation dialogs (tests); empty: shown modally.
    std::function<int(TTCB007_ONEDialog&)> runConfirmDialog;
    // The confirmation of the current transfer: the paying side's (`pay`) or the
    // receiving side's, or (`confirm` false) its cancel; whether it went through.
    bool ConfirmSide(bool pay, bool confirm);
    // Why the current transfer's side step cannot be taken ("当前记录尚未生效，" and the like), empty when it can.
    QString ConfirmRefusal(bool pay, bool confirm) const;
    // The side step on the transfer found by its number; a refusal is told and gives false.
    bool ConfirmPayByNumber(const QString& billNo, bool confirm);
    bool ConfirmGathByNumber(const QString& billNo, bool confirm);

    // The fund-bill protocol.
    void AppendForCompany(const QString& company) override;
    void SetFromSourceMode(bool) override {}
    void FinishFillFromSource() override {}
    bool ConfirmBillByNumber(const QString& billNo, bool confirm) override;
    void EditBillByNumber(const QString& billNo) override;
    bool DeleteBillByNumber(const QString& billNo) override;
    void BrowseBillWithActions(const QString& billNo, const QString& actions) override;
    void PrintBillByNumber(const QString& billNo, int mode) override;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ID"); }
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void RefreshActionStates() override;
    void SetFormState(uint8_t state) override;
    // A new transfer from a stopped paying account of the page is not begun.
    void DoAppend() override;
    // The query window starts from the current page's choice and gives the pages its own once it has read the list.
    void DoPost() override;
    // A transfer with a confirmed side is neither changed nor deleted ("已付款确认。" and the like).
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    void LoadCurrentBill() override;
    bool CheckBeforePost() override;
    TSqlCondition GetQueryCondition() const override;

protected:
    QString current(const char* field) const;

private:
    // Opened from the menu the form is a page of the main window; another form opens it on its own for one bill.
    bool Docked() const { return !isWindow(); }
    // The paying page's company box, its items read again, on the company of the bill shown.
    void showBillsCompany();
    bool acrossCurrencies() const;
    // The receiving accounts offered follow the company and the paying account alone, so that a receiving
    // account chosen (by the user or by a kind's own rule) leaves the offer as it is.
    void payingSideChanged();
    void accountsOrDayChanged();
    void paidChanged();
    void receivedChanged();
    void rateTyped();
    void rateLeft();
    void receivedLeft();
    // The receiving accounts offered: of the kind's medium and the bill's company, the paying one left out.
    void offerReceivingAccounts();
    bool confirmedSideRefuses();
    void pagesToQueryWindow();
    void queryWindowToPages(bool byNumber);
    void showRate(const TTransferRate& rate);
    bool locate(const QString& billNo);
    bool confirmByNumber(const QString& billNo, bool pay, bool confirm);
    void tellMissing(const QString& message);
    // The side steps the current transfer's state offers.
    void updateSideActions();

    QString m_kind;
    bool m_payBank, m_receiveBank;
    bool m_foreign = false;
    bool m_following = false;
    QLineEdit* m_rate = nullptr;
    QWidget* m_approvalRow = nullptr;
    QComboBox* m_approval = nullptr;
    QLineEdit* m_queryNo = nullptr;
    QComboBox* m_paidState = nullptr;
    QComboBox* m_receivedState = nullptr;
    bool m_approvalOffered = false;
    TTransferListPanel* m_pages = nullptr;
    QString m_lastCondition, m_lastRead;
    QWidget* m_queryCompany = nullptr;
    std::vector<Event<TField&>::Connection> m_links;
};

class TTCB007_FromTCB002Form;

// A withdrawal can be made from the approved cash payments of its cash account:
// it pays out their total and holds them from its save on.
class TTCB007TXForm : public TTCB007Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB007TXForm(QWidget* parent = nullptr);
    // "选择现金付款" while the withdrawal is typed: the ticked payments' total becomes its amount.
    bool ChoosePayments();
    // "从现金付款转入": a new withdrawal of the paying page's company made from the cash payments
    // chosen, their cash account receiving it and their total its amount.
    bool DrawUpFromPayments();
    // Answers the picker (tests); empty: shown modally.
    std::function<int(TTCB007_FromTCB002Form&)> runPaymentPicker;

protected:
    void SetFormState(uint8_t state) override;
    // A withdrawal made from payments is revised from their choice again; cancelling it leaves the withdrawal as it was.
    void DoEdit() override;

private:
    void holdFromPayments(bool held);
};

class TTCB007YHZHForm : public TTCB007Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB007YHZHForm(QWidget* parent = nullptr)
        : TTCB007Form(QStringLiteral("TCB007_2"), QStringLiteral("银行转户单"), true, true, parent)
    {
    }
};

class TTCB007XJJJForm : public TTCB007Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB007XJJJForm(QWidget* parent = nullptr)
        : TTCB007Form(QStringLiteral("TCB007_3"), QStringLiteral("现金交接单"), false, false, parent)
    {
    }
};

class TTCB007XJQKForm : public TTCB007Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB007XJQKForm(QWidget* parent = nullptr)
        : TTCB007Form(QStringLiteral("TCB007_4"), QStringLiteral("现金缴款单"), false, true, parent)
    {
    }
};

} // namespace orvia::modules::cash

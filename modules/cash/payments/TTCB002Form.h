#pragma once
// "银行付款单": money a company pays out of its bank accounts, one row of
// TCB002 each. A new payment waits for its confirmation; "付款确认" opens it
// with only the paying account, the day it was paid, the settlement method
// and number open, and makes it "END" while the account holds the money;
// "取消付款" takes a confirmation back while nothing was built on it.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/cash/routines/FundBillConfirmation.h"
#include "modules/cash/routines/IFundBillForm.h"

#include <functional>

namespace orvia::modules::cash {

class TTCB002Rule;

class TTCB002Form : public TvqBaseCustomizeTableForm, public IFundBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB002Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe(const QString& kind);

    TTCB002Rule* PaymentRule() const;
    // The confirmation or its cancellation last started went through.
    bool ConfirmDone = false;
    // Runs the input dialog of a confirmation (tests answer it); empty: shown modally.
    std::function<int(TForm&)> runConfirmDialog;
    // The payment of the number alone in the list; false when there is none.
    bool LoadBillByNumber(const QString& billNo);
    // Confirms (or cancels the confirmation of) the payment of the number; whether it went through.
    bool ConfirmBillByNumber(const QString& billNo, bool confirm) override;

    // The journals' ways in (IFundBillForm).
    void AppendForCompany(const QString& company) override;
    void SetFromSourceMode(bool) override {}
    void FinishFillFromSource() override {}
    void EditBillByNumber(const QString& billNo) override;
    bool DeleteBillByNumber(const QString& billNo) override;
    void BrowseBillWithActions(const QString& billNo, const QString& actions) override;
    void PrintBillByNumber(const QString& billNo, int mode) override;

protected:
    explicit TTCB002Form(const TBillFormDescriptor& descriptor, QWidget* parent);
    void InitNewRecord() override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    void RefreshActionStates() override;
    void DoPost() override;
    void DoCancel() override;
    void AfterBillSaved() override;
    // The payments of this form: cash (0) or bank (1).
    virtual int CashBankMark() const { return 0; }

private:
    void build();
    QString current(const char* field) const;
    bool confirmed() const;
    void startConfirm();
    void finishConfirm();
    void cancelConfirm();
    void tellMissing(const char* text);

    // Only the paying account, the day it was paid and the settlement method and number are open.
    TFundBillConfirmation m_confirm{*this,
                                    {QStringLiteral("AccountNo"), QStringLiteral("SquareDt"), QStringLiteral("SquareTypeNo"), QStringLiteral("BankSquareNo")},
                                    7071,
                                    7008,
                                    ConfirmDone,
                                    runConfirmDialog,
                                    {[this] { RefreshActionStates(); }, [this](const Variant& key) { RequeryAndLocate(key); }}};
};

// "银行付款单" ("TCB002_2").
class TTCB002Form_1 : public TTCB002Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB002Form_1(QWidget* parent = nullptr);

protected:
    int CashBankMark() const override { return 1; }
};

} // namespace orvia::modules::cash

#pragma once
// The rule of an expense claim (one TCA004 row, its receipt lines TCA005 and
// its apportionment TCA006). A save checks the claim, writes it with its
// shares and, in the same batch, hands it to the server's claim process: a
// claim saved as submitted goes on as far as its checks let it ("UBD" while it
// waits for a process action, "REA" and into the current accounts when
// nothing holds it), one saved without submission stays "MAK". A claim can be
// changed or deleted only while it is not processed ("MAK" or "UBD").
//
// The list routines run one claim at a time, each in its own transaction, and
// report per claim; a claim refused leaves the others as they are.

#include "framework/forms/TBillFormDescriptor.h"
#include "platform/core/Currency.h"

#include <QStringList>

namespace orvia::modules::expenses {

// The operations of the server's claim process, as its callers name them.
namespace ClaimOperations {
inline constexpr int Save = 0;
inline constexpr int Submit = 2;
inline constexpr int OverStandard = 3;
inline constexpr int BudgetCut = 4;
inline constexpr int CancelOverStandard = 8;
inline constexpr int OverBudget = 5;
inline constexpr int OutsideBudget = 6;
inline constexpr int Withdraw = 9;
inline constexpr int CancelBudgetCut = 16;
inline constexpr int CancelOverBudget = 22;
inline constexpr int CancelOutsideBudget = 27;
} // namespace ClaimOperations

class TTCA004Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    static const QString& Kind();

    QString GetBillNoField() override { return QStringLiteral("ChargeExpenseNo"); }
    // The claim's process moves its state, not the approval steps of the save.
    bool UseBillFlow() override { return false; }
    // The my-bill window's sixth item: 1 the submitted claims, 2 those not submitted.
    QString GetCustomCondition(const QString& periodList) override;

    // Saved as submitted (the input dialog's "提交").
    bool SubmitFlag = true;
    // The claim's shares while it is entered (TCA006 rows: DeptNo, EmpNo,
    // ApportScale, ApportSum); none given: the claim's own department and employee.
    TADODataSet* Apportionment = nullptr;

    // The single receipts of the claim (TCA026 rows: BillTypeNo, Pages, Sum,
    // MoneyKindNo, BillDt, ExteriorMoneySum, ExchangeRate, TravelPathNo,
    // DayNum, Memo), written with it for the bill types of its receipt lines.
    TADODataSet* ReceiptDetails = nullptr;

    // The assets or equipment of the claim (TCA009), written with it.
    void SetAssetLines(TADODataSet* lines);

    // The amount the shares of a claim add up to: without tax when it has input tax.
    static Currency ApportionBase(const Currency& expenseSum, const Currency& stockTax);

    // Runs one operation of the claim process on each claim, each in its own
    // transaction. `message` gets what the user reads: the claims done, and
    // per claim refused or held its reason. True when at least one was done.
    bool RunClaims(int operation, const QStringList& claimNos, QString& message);
    // The process of one claim in its own transaction; the reason it holds the
    // claim back (empty when it went through); raises when it refuses.
    QString RunClaim(int operation, const QString& claimNo);

    // The budget ("YS") or travel-standard ("CL") control: on or off, and
    // its style (0 a claim that breaks it is not saved, 1 it waits).
    struct ClaimControl {
        bool enabled = true;
        int style = 1;
    };
    ClaimControl ReadClaimControl(const QString& control) const;
    // Stored by the server, which refuses a switch-off while claims wait for it.
    void SetClaimControl(const QString& control, bool enabled, int style);

    // Corrections of a saved claim, whatever its state, each with a remark
    // kept among the claim's remarks, in one transaction under the modify
    // operation; refused once the claim is posted or its month closed.
    // The shares ("分摊调整") must add up to what the claim shares.
    void AdjustApportionment(const QString& claimNo, TDataSet& shares, const QString& remark);
    // The day the expense arose ("调整发生日期").
    void AdjustOccurrenceDate(const QString& claimNo, const Variant& day, const QString& remark);

protected:
    void BeforeSave() override;
    void AppendSave() override;
    void EditSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    TADODataSet& master() const;
    QString number() const;
    QString storedState() const;
    void refuseInClosedMonth(const QString& operation) const;
    void checkApportionment();
    void checkAssetLines();
    TADODataSet* m_assets = nullptr;
    void writeApportionment();
    void writeReceiptDetails();
    struct StoredClaim;
    StoredClaim adjustable(const QString& claimNo, const QString& remark) const;
    void keepRemark(const QString& claimNo, const QString& remark);
    void process();
};

} // namespace orvia::modules::expenses

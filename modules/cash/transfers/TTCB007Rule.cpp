/*
 * Holds the saving rules of a transfer between two own accounts. An append or modify is checked
 * and completed in BeforeSave, and after posting it is queued for the fund bill check; a transfer
 * of type 1 can also be tied there to the payments it was made from. The four confirm and cancel
 * modes skip those checks and end in one stored procedure call in DoSave. SaveMode, PayBNList,
 * Confirmation and IfForeignCurrency are shared state that steers these steps, so they must be set
 * before the save starts.
 */
#include "modules/cash/transfers/TTCB007Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/Currencies.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/cash/receipts/TTCB001_CashRule.h"
#include "modules/cash/transfers/TransferAmounts.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::cash {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// The operations of the two sides: payment and receipt confirmation and their cancels.
int handleOf(int mode)
{
    switch (mode) {
    case TransferModes::ConfirmPay: return 212;
    case TransferModes::CancelPay: return 213;
    case TransferModes::ConfirmReceipt: return 210;
    default: return 211;
    }
}

} // namespace

TDataSet& TTCB007Rule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

QString TTCB007Rule::number() const { return master().FieldByName(field("ConvAccountBlNo")).AsString().trimmed(); }

// The type is the number after the seven characters of the prefix: "TCB007_2" gives 2. Another
// prefix or a tail that is no number gives 0, which matches no type tested here.
int TTCB007Rule::TransferType() const
{
    const QString kind = BlKindNo();
    return kind.startsWith(u"TCB007_") ? kind.mid(7).toInt() : 0;
}

void TTCB007Rule::checkReceivedSum()
{
    TField& gath = master().FieldByName(field("GathSum"));
    const QString pay = master().FieldByName(field("PayAccountNo")).AsString().trimmed();
    const QString receive = master().FieldByName(field("GathAccountNo")).AsString().trimmed();
    // A received sum has meaning only across currencies; otherwise it is emptied, even if one was
    // typed.
    if (!IfForeignCurrency || IsSameCurrency(pay, receive, Connection())) {
        if (!gath.IsNull()) gath.SetValue(Variant::null());
        return;
    }
    if (!gath.IsNull()) {
        const Currency rounded = RoundCentsHalfEven(gath.AsCurrency());
        if (rounded != gath.AsCurrency()) gath.SetValue(Variant(rounded));
    }
}

void TTCB007Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    if (SaveMode != SaveModes::Append && SaveMode != SaveModes::Modify) return;
    TDataSet& m = master();
    // Fields can be set only in an edit or insert state, and the steps below write to the record.
    if (m.State() == dsBrowse) m.Edit();
    checks::CheckRequiredFields(m, QStringLiteral("ComNo,PayAccountNo,GathAccountNo,SquareSum"));
    TField& sum = m.FieldByName(field("SquareSum"));
    if (sum.AsCurrency() == Currency()) throw EDatabaseError(QStringLiteral("字段") + sum.DisplayLabel() + QStringLiteral("没有填写"));
    if (sum.AsCurrency() < Currency()) throw EDatabaseError(QStringLiteral("属性“%1”，必须大于零。").arg(sum.DisplayLabel()));
    // Kind, type and starting states are stamped once; a modify leaves them as they are.
    if (SaveMode == SaveModes::Append) {
        m.FieldByName(field("BlKindNo")).SetValue(BlKindNo());
        m.FieldByName(field("ConvAccountTypeNo")).SetValue(Variant(TransferType()));
        m.FieldByName(field("BlProcStateNo")).SetValue(QStringLiteral("STA"));
        m.FieldByName(field("BlActStateNo")).SetValue(QStringLiteral("Active"));
    }
    checkReceivedSum();
}

void TTCB007Rule::tiePayments(const QStringList& payments)
{
    bills::callProcedure(*Connection(), QStringLiteral("TieWithdrawalPayments;1"),
                         {{QStringLiteral("@BlNo"), Variant(number())}, {QStringLiteral("@PayBNList"), Variant(payments.join(u','))}});
}

void TTCB007Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    QueueFundBillCheck(*Connection(), BlKindNo(), number(), SaveModes::Append);
    // An unset list skips the call and leaves the ties alone, while a list that is set but empty
    // still goes through as an empty string.
    if (TransferType() == 1 && PayBNList) tiePayments(*PayBNList);
}

void TTCB007Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    QueueFundBillCheck(*Connection(), BlKindNo(), number(), SaveModes::Modify);
    if (TransferType() == 1 && PayBNList) tiePayments(*PayBNList);
}

// Both calls need the number of the current record, so they run while it still exists.
void TTCB007Rule::BeforeDeleteBill()
{
    QueueFundBillCheck(*Connection(), BlKindNo(), number(), SaveModes::Delete);
    // The payments it was made from are free again.
    if (TransferType() == 1) tiePayments({});
    TDescribedRule::BeforeDeleteBill();
}

void TTCB007Rule::DoSave(int mode)
{
    // Set ahead of the inherited save because BeforeSave and its checks branch on it.
    SaveMode = uint8_t(mode);
    TDescribedRule::DoSave(mode);
    const bool pay = mode == TransferModes::ConfirmPay || mode == TransferModes::CancelPay;
    const bool confirm = mode == TransferModes::ConfirmPay || mode == TransferModes::ConfirmReceipt;
    // A receipt cancel is neither pay nor confirm, so it is named here to get past the return.
    if (!pay && !confirm && mode != TransferModes::CancelReceipt) return;
    OpenOperation(*Connection(), TOperation::OfBill(BlKindNo(), handleOf(mode), {number()}, GetBillNoField()));
    // A cancel sends blank day, number and sum, whatever Confirmation still holds.
    const TTransferConfirmation c = confirm ? Confirmation : TTransferConfirmation{};
    bills::callProcedure(*Connection(), QStringLiteral("ConfirmTransfer;1"),
                         {{QStringLiteral("@BlKindNo"), Variant(BlKindNo())},
                          {QStringLiteral("@BlNo"), Variant(number())},
                          {QStringLiteral("@Side"), Variant(pay ? QStringLiteral("pay") : QStringLiteral("receive"))},
                          {QStringLiteral("@Confirm"), Variant(confirm ? 1 : 0)},
                          {QStringLiteral("@Dt"), Variant(c.day.isNull() || c.day.isEmpty() ? QString() : c.day.toDateTime().date().toString(Qt::ISODate))},
                          {QStringLiteral("@SquareNo"), Variant(c.squareNo.trimmed())},
                          {QStringLiteral("@GathSum"), Variant(IfForeignCurrency ? c.receivedSum.trimmed() : QString())}});
    // Emptied so that the next confirmation cannot reuse these values; an exception above leaves
    // them in place.
    Confirmation = {};
}

} // namespace orvia::modules::cash

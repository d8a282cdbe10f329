#pragma once
// The rule of the four transfers between the company's own accounts. A saved
// transfer starts as "STA" and is checked on the server with every fund
// bill; the two sides confirm it on the server ("ConfirmTransfer;1"), the
// paying side first, each confirmation taken back one step at a time. What
// arrives is kept only across currencies, to the cent with halves to even.

#include "framework/forms/TBillFormDescriptor.h"
#include "platform/core/Variant.h"

#include <QStringList>
#include <optional>

namespace orvia::modules::cash {

namespace TransferModes {
inline constexpr int ConfirmPay = 8;
inline constexpr int ConfirmReceipt = 7;
inline constexpr int CancelPay = 4;
inline constexpr int CancelReceipt = 22;
} // namespace TransferModes

// What a confirmation hands the server: the day, the bank's settlement number
// and, on the receiving side across currencies, the amount that arrived.
struct TTransferConfirmation {
    Variant day;
    QString squareNo;
    QString receivedSum;
};

class TTCB007Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("ConvAccountBlNo"); }

    // Set by the form while foreign currencies are in use.
    bool IfForeignCurrency = false;
    // The confirmation values of the next mode 8 or 7.
    TTransferConfirmation Confirmation;
    // A withdrawal's cash payments, tied to it in its next save (none: its ties stay as they are).
    std::optional<QStringList> PayBNList;
    // The type of the kind (1 withdrawal, 2 bank-to-bank, 3 cash hand-over, 4 cash deposit).
    int TransferType() const;

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;
    void DoSave(int mode) override;

private:
    TDataSet& master() const;
    QString number() const;
    void checkReceivedSum();
    void tiePayments(const QStringList& payments);
};

} // namespace orvia::modules::cash

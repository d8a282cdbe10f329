#pragma once
// The fund bills behind the rows of the journals, reached by their type: a
// new receipt or payment on an account, and the edit, delete, confirmation,
// view and print of one bill, each through the bill's own form so that its
// rights, checks and questions apply (and the server's checks behind them).
// A kind the journals do not know is refused, never taken for another.
//
// Types: 0 bank receipt "TCB001_2", 1 bank payment "TCB002_2", 2 bank
// transfer "TCB007_2", 3 withdrawal "TCB007_1", 4 cash receipt "TCB001_1",
// 5 cash payment "TCB002_1", 6 cash hand-over "TCB007_3", 7 cash deposit
// "TCB007_4". A type whose form is not registered is refused with its name.

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace orvia::modules::cash {

namespace FundBillTypes {
inline constexpr int BankReceipt = 0;
inline constexpr int BankPayment = 1;
inline constexpr int BankTransfer = 2;
inline constexpr int Withdrawal = 3;
inline constexpr int CashReceipt = 4;
inline constexpr int CashPayment = 5;
inline constexpr int CashHandOver = 6;
inline constexpr int CashDeposit = 7;
} // namespace FundBillTypes

// The type of a bill kind; none for a kind that is no fund bill.
std::optional<int> GetFundBillType(const QString& blKindNo);
// The bill kind of a type; raises for an unknown type.
QString FundBillKindOfType(int type);

// Told after a bill form opened from a journal saved its bill, with the form.
using FundBillDone = std::function<void(QWidget* billForm)>;
// What the caller does with a bill form before the work (tests answer its dialogs).
using FundBillPrepare = std::function<void(QWidget& billForm)>;

// The form of a type, made hidden on the current data module. Raises for an
// unknown type or one without a registered form.
std::unique_ptr<QWidget> CreateFundBillForm(int type);

// A new bill of the type for the company, its account set to `account`,
// left in its input for the user; the form stays with `keep`.
void OpenFundBillForAccount(std::unique_ptr<QWidget>& keep, int type, const QString& company, const QString& account, const FundBillDone& done,
                            const FundBillPrepare& prepare = {});
// medium 0 cash, 1 bank.
inline void OpenReceiptBillForAccount(std::unique_ptr<QWidget>& keep, int medium, const QString& company, const QString& account,
                                      const FundBillDone& done, const FundBillPrepare& prepare = {})
{
    OpenFundBillForAccount(keep, medium ? FundBillTypes::BankReceipt : FundBillTypes::CashReceipt, company, account, done, prepare);
}
inline void OpenPaymentBillForAccount(std::unique_ptr<QWidget>& keep, int medium, const QString& company, const QString& account,
                                      const FundBillDone& done, const FundBillPrepare& prepare = {})
{
    OpenFundBillForAccount(keep, medium ? FundBillTypes::BankPayment : FundBillTypes::CashPayment, company, account, done, prepare);
}

// A new transfer paying out of `account`: 0 bank to bank, 1 withdrawal, 2 cash hand-over, 3 cash deposit.
void OpenTransferBillForAccount(std::unique_ptr<QWidget>& keep, int transfer, const QString& company, const QString& account,
                                const FundBillDone& done, const FundBillPrepare& prepare = {});

// The bill of the number in its form for editing.
void OpenFundBillByType(std::unique_ptr<QWidget>& keep, int type, const QString& billNo, const FundBillDone& done,
                        const FundBillPrepare& prepare = {});
// The side of a journal row's bill its confirmation takes: a receipt's money in, a payment's money out, and
// a transfer's paying side unless the row receives money.
bool JournalRowPaySide(const QString& blKindNo, bool receives);
// Confirms (or cancels the confirmation of) the bill; whether it went through.
// `paySide` chooses a transfer's paying or receiving confirmation.
bool ConfirmFundBillByType(bool paySide, bool confirm, int type, const QString& billNo, const FundBillPrepare& prepare = {});
bool DeleteFundBillByType(int type, const QString& billNo, const FundBillPrepare& prepare = {});
// `actions`: ",actEdit,actDelete," and the like.
void BrowseFundBillByType(std::unique_ptr<QWidget>& keep, int type, const QString& billNo, const QString& actions, const FundBillDone& done,
                          const FundBillPrepare& prepare = {});
// mode 0 print permit, 1 print, 2 template design, 3 preview.
void PrintFundBillByType(int type, const QString& billNo, int mode, const FundBillPrepare& prepare = {});

} // namespace orvia::modules::cash

#pragma once
// Receipts and payments made from other bills (a contract, a plan row, a
// current-account statement, an expense claim, a payment application): the
// medium settled (cash, bank, or asked), the form of the bill made, filled
// from the source and left open for the user to finish; it ends itself after
// its save and tells the bill that asked for it. Each kind and medium has one
// maker, registered by the area whose form it is.

#include "platform/core/Currency.h"

#include <QString>
#include <functional>

class QWidget;

namespace orvia {
class TvqDialog;
}

namespace orvia::modules::cash {

class IFundBillForm;

enum class FundBillKind { Payment = 0, Receipt = 1 };
enum class FundMedium { Cash = 0, Bank = 1, Ask = 2 };

// What a source bill hands the receipt or payment made from it.
struct TFundBillSource {
    QString company, partyType = QStringLiteral("WLDW"), party;
    Currency sum;
    // Empty: the form's default.
    QString gathPayType;
    QString deptNo, empNo;
    QString sourceNo;
    // The pool entries the bill settles, each in single quotes.
    QString entries;
    QString budgetNo; // payments only
    QString memo, contractNo, sourceKind, gathPayClass;
    // The contract's plan row the bill pays, -1 none.
    int planRow = -1;
    QString projNo;
    QString partyAccount; // payments only
};

// The form of the kind and medium ("TCB002_1", "TCB002_2", "TCB001_1", "TCB001_2"), made as a routine makes it
// for one bill: without the continuous-input box, ending itself once its bill is saved (and then deleted).
IFundBillForm* CreatePaymentOrReceiptForm(FundBillKind kind, FundMedium medium);

// Makes the form of its kind and medium filled from the source, told to end after its save and to tell
// `caller`; null when the form could not start the bill (it said why).
using FundBillMaker = std::function<IFundBillForm*(const TFundBillSource& source, QWidget* caller)>;
void RegisterFundBillMaker(FundBillKind kind, FundMedium medium, FundBillMaker maker);

// "请选择收款方式" or "请选择付款方式": cash or bank, Ask when cancelled.
FundMedium ChooseFundMedium(FundBillKind kind, QWidget* owner, const std::function<int(TvqDialog&)>& run = {});

// The medium a bill of the kind takes: without bank bills in use, cash; asked for, the one of the kind's
// cash and bank bills in use, or when both are (or neither) the user's choice (Ask when he cancels).
FundMedium SettleFundMedium(FundBillKind kind, FundMedium asked, QWidget* owner, const std::function<int(TvqDialog&)>& run = {});

// The bill of the kind made from the source and left open in its form; null when the user cancelled the
// choice of medium or the form refused. A kind and medium no area made a form for is refused with its reason.
IFundBillForm* CreateCashBankBillFromSource(FundBillKind kind, FundMedium medium, const TFundBillSource& source, QWidget* caller,
                                            const std::function<int(TvqDialog&)>& askMedium = {});

} // namespace orvia::modules::cash

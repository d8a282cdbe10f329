#pragma once
// The routines other bills use to make, confirm and delete payments: a
// payment filled from a source bill in its own form (cash or bank, as the
// user chooses), the confirmation or its cancellation of one payment by
// number, and its delete, each through the payment's own form so that its
// checks and questions apply.

#include "modules/cash/routines/FundBillMakers.h"
#include "platform/core/Currency.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace orvia {
class TvqDialog;
} // namespace orvia

namespace orvia::modules::cash {

class TTCB002Form;

// What a source bill hands its new payment.
struct TPaymentSource {
    QString company, partyType = QStringLiteral("WLDW"), party;
    QString sourceKind, sourceNo;
    QString deptNo, empNo, gathPayType = QStringLiteral("2"), gathPayClass;
    QString payeeAccount, contractNo, projectNo, budgetNo;
    // The pool entries the payment settles, each in single quotes.
    QString entries;
    Currency sum;
    QString memo;
    // The payment pays current-account payables chosen by the user ("付…应付账款"): it stays theirs when edited.
    bool settlesPayables = false;
};

// "请选择付款方式": "TCB002_1" (cash) or "TCB002_2" (bank), empty when cancelled.
QString ChoosePaymentKind(QWidget* owner, const std::function<int(TvqDialog&)>& run = {});

// A new payment of `kind` in its form (made here, or `form` when it is of that
// kind already), filled from the source and left in its input dialog for the
// user to complete and save; `listener` is told of the save.
TTCB002Form* CreatePaymentFromSource(std::unique_ptr<TTCB002Form>& form, const QString& kind, const TPaymentSource& source, QWidget* listener);
// The same on a payment form the user has open: a new payment filled from the source; false when it could not start one.
bool FillPaymentFromSource(TTCB002Form& form, const TPaymentSource& source);

// The payment of `kind` made from the source in a form of its own, which ends after its save and tells
// `caller` (the maker the fund routines hold for payments); null when the form could not start it.
IFundBillForm* MakePaymentFromSource(const QString& kind, const TFundBillSource& source, QWidget* caller);

// The payment's own form, made invisibly on `panel`: it confirms (or cancels
// the confirmation of) the payment of the number, or deletes it; the answer
// is whether that went through. `prepare` sees the form first (tests answer
// its dialogs there).
bool ConfirmPaymentThroughForm(bool confirm, const QString& kind, const QString& billNo, QWidget* panel,
                               const std::function<void(TTCB002Form&)>& prepare = {});
bool DeletePaymentThroughForm(const QString& kind, const QString& billNo, QWidget* panel, const std::function<void(TTCB002Form&)>& prepare = {});

} // namespace orvia::modules::cash

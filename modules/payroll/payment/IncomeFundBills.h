#pragma once
// Income paid through a new cash or bank payment bill: the bill window opens
// with a new payment of the rows' total to the employees of the paying
// company, and the bill's own save records the income it pays (an income
// payment bill of pay type 1 or 2 naming it) in its transaction, so a payment
// bill the user cancels pays nothing and one the server refuses is not saved.

#include "modules/payroll/common/PayrollRoutines.h"

class QWidget;

namespace orvia::modules::payroll {

enum class IncomeFundMedium { Cash, Bank };

// The payment bill window left open with its new bill; null when it could not
// start one (it said why). `origin` is the caller's kind: "TCE004" the payment
// dialog, "TCE007" the income payment bill window.
QWidget* OpenPaymentBillForIncome(IncomeFundMedium medium, const QList<IncomePayment>& rows, const QString& company, const QString& paymentKind,
                                  const QString& origin, QWidget* caller);

} // namespace orvia::modules::payroll

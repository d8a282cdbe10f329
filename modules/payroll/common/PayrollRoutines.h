#pragma once
// What the payroll windows share: the last closed payroll month, the grant and
// its cancellation, the direct payment and its cancellation (each one call of
// the database's procedure, so one transaction that checks every row again and
// leaves nothing half done), and the payroll switches.

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QString>
#include <optional>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::payroll {

// The first day of the last month whose payroll is closed; nothing when none is.
std::optional<QDate> LastPayClosingMonth(TADOConnection& connection);
// "YYYY年MM月".
QString MonthText(const QDate& month);

// Grants the income rows of the quoted ID list; rows without a grant month take
// `month` when given. The procedure's refusal, empty when granted.
QString GrantIncome(TADOConnection& connection, const QString& quotedIds, std::optional<QDate> month = std::nullopt);
// Cancels the grant of the quoted bills and regrants what stays in their employee months.
QString CancelGrant(TADOConnection& connection, const QString& quotedBills);

// One amount to pay on a granted income row.
struct IncomePayment {
    QString grantId;
    Currency amount;
    QString employee; // the payee, where the caller knows him
};
// Pays the rows at once (the direct scheme): one call, one transaction. The
// refusal, empty when paid; `number` then holds the payment's number.
QString PayIncomeDirectly(TADOConnection& connection, const QList<IncomePayment>& rows, const QString& company, const QString& paymentKind,
                          const QString& payer, const QDate& day, QString* number = nullptr);
// Saves an income payment bill entered by hand over the income rows: one call,
// one transaction. The refusal, empty when saved; `blNo` then holds its number.
QString SavePaymentBill(TADOConnection& connection, const QList<IncomePayment>& rows, const QString& company, const QString& paymentKind,
                        const QString& payer, const QDate& day, QString* blNo = nullptr);
// A change of a payment bill: "EDIT" (payer, day, payees removed), "DELETE",
// "AFFIRM"/"UNAFFIRM" of the bill, "PAYEE_AFFIRM"/"PAYEE_UNAFFIRM" of payees.
struct PaymentBillChange {
    QString mode;
    QString payer;
    QDate payDay, affirmDay;
    QStringList payees;
};
QString ChangePaymentBill(TADOConnection& connection, const QString& blNo, PaymentBillChange change);
// Takes back the direct payments' amounts of the TCE006 IDs.
QString CancelDirectPayments(TADOConnection& connection, const QStringList& paymentIds);

// A piece of a split income row: its own company, grant month and amount; no ID when new.
struct IncomePiece {
    QString incomeId, company;
    QDate month;
    Currency amount;
};
// Replaces the pieces of the income row in one call; the refusal, empty when saved.
QString SaveIncomeSplit(TADOConnection& connection, const QString& incomeId, const QList<IncomePiece>& pieces);

bool IsGrantEnabled(TADOConnection& connection);
bool IsPayEnabled(TADOConnection& connection);
// "DirectPay" when nothing is set.
QString GetWagePayType(TADOConnection& connection);

} // namespace orvia::modules::payroll

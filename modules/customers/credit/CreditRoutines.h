#pragma once
// The writes of the credit settings, each one operation of the credit
// settings' object that the server checks in its batch: credit lines added
// for many customers at once, customers put under credit control and taken
// off it, a line audited, the control flags of the customer list.

#include "framework/data/ado/TADOConnection.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

namespace orvia::modules::customers {

// The credit settings' object; its lines are of the kind "TAF217".
inline constexpr int CreditObject = 1612;
inline const QString CreditLineKind = QStringLiteral("TAF217");

struct CreditLineValues {
    bool fixed = true; // 固定信誉; else 临时信誉
    Currency sum;
    int periodDays = 0;
    QDate validUntil;
    QString departments; // comma list of department numbers
    QString company;
};

// One line of the same values per customer, numbered in list order, in use,
// not audited, made by `maker`; the customers come under credit control in
// the same transaction. A failure leaves none of them.
void addCreditLines(TADOConnection& connection, const QStringList& customers, const CreditLineValues& values, const QString& maker);
// One line per row, each with its own values, in the order given; the same
// transaction and control flags as addCreditLines.
void addCreditLineRows(TADOConnection& connection, const std::vector<std::pair<QString, CreditLineValues>>& rows, const QString& maker);
// Puts the customers under credit control (the grant); refused by the
// server without the right.
void grantCredit(TADOConnection& connection, const QStringList& customers);
// A draft sales delivery of a customer whose credit examination waits, dated
// after the last month its company closed.
struct PendingDelivery {
    QString kind, billNo, unit, unitName;
};
// Those of the customers' credit lines, by customer name.
std::vector<PendingDelivery> pendingCreditDeliveries(TADOConnection& connection, const QStringList& customers);

// Takes the customers off credit control and deletes their lines, together.
// The deliveries of `push` go on first in the same transaction: each leaves
// its draft (ready at once where its kind has no check step, then into the
// current-account pool), its stock is booked, its approval steps are built,
// and its credit examinations are marked done by `examiner` at the server's
// time; `productCode` is the system of the credit settings' object.
void cancelCredit(TADOConnection& connection, const QStringList& customers, const std::vector<PendingDelivery>& push = {},
                  const QString& examiner = {}, const QString& productCode = {});
// Audits the line (or takes the audit back) for the operator `auditor`.
void auditCreditLine(TADOConnection& connection, const QString& line, bool audit, const QString& auditor);
// Starts or stops a line; one with a used amount is not stopped.
void setCreditLineInUse(TADOConnection& connection, const QString& line, bool inUse);
// The control flag of each customer, written once per customer; taking it
// off a customer whose lines bills use is refused.
void setCreditControl(TADOConnection& connection, const std::map<QString, bool>& flags);

} // namespace orvia::modules::customers

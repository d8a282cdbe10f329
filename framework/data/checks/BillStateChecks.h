#pragma once
// Whether later work rests on a bill, one question per relation code of the
// bill framework: posted out, adjusted, invoices or money written off, paid
// or received, imported from other bills or other software, approved. Each
// answers true with the message that names what blocks the bill, or false and
// leaves the message alone. Bills are found by kind and number: numbers are
// unique only within a kind.

#include "framework/data/ado/TADOConnection.h"

#include <QString>

namespace orvia {
class TDataSet;
}

namespace orvia::checks {

bool CheckBillOutAccounted(const QString& BlKindNo, const QString& BlNo, QString& Message,
                           TADOConnection* Conn = nullptr);
bool CheckBillAdjusted(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn = nullptr);
bool CheckSalesInvoiceVerified(const QString& BlKindNo, const QString& BlNo, QString& Message,
                               TADOConnection* Conn = nullptr);
bool CheckPurchaseInvoiceVerified(const QString& BlKindNo, const QString& BlNo, QString& Message,
                                  TADOConnection* Conn = nullptr);
bool CheckMoneyVerified(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn = nullptr);
bool CheckRebateVerified(const QString& BlKindNo, const QString& BlNo, QString& Message,
                         TADOConnection* Conn = nullptr);
// The pool entries' PayBN name the payments and receipts made against the
// bill; the kind of the bill named there tells which is which. A number whose
// kind is not known counts for both, so an unknown never frees a bill.
bool CheckBillPaid(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn = nullptr);
bool CheckBillReceived(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn = nullptr);
// Imported from other bills: the sources of the kind's link tables, or the
// bill's own source-number field (FieldName, such as "ShiftToBN").
bool CheckBillShifted(const QString& BlKindNo, const QString& BlNo, QString& Message, const QString& FieldName,
                      TADOConnection* Conn = nullptr);
// A sales delivery whose price-limit approval ("XJSP") or credit approval ("XSSP") is given.
bool CheckPriceLimitApproved(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn = nullptr);
bool CheckCreditApproved(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn = nullptr);
bool CheckThirdPartyImport(const QString& BlKindNo, const QString& BlNo, QString& Message,
                           TADOConnection* Conn = nullptr);
bool CheckIndirectShift(const QString& BlKindNo, const QString& BlNo, QString& Message,
                        TADOConnection* Conn = nullptr);

bool HasOutAccountRecord(const QString& BlKindNo, const QString& BlNo, TADOConnection* Conn = nullptr);
bool HasCurrentAccountRecord(const QString& BlKindNo, const QString& BlNo, TADOConnection* Conn = nullptr);
// TAS030 has exactly one row of the kind and its OutAccountMark is set.
bool IsOutAccountKind(const QString& BlKindNo, TADOConnection* Conn = nullptr);

// The state in which a kind's bills go to the receivables-and-payables pool (empty: never).
QString GetPoolState(const QString& BlKindNo);
bool CanBillPutToPool(const QString& BlKindNo, const QString& State);
bool CanBillOutAccount(const QString& BlKindNo, const QString& State, TADOConnection* Conn = nullptr);

// "审批流程列表：" with one line per row of EmpNm, AffirmTime and BlProcStateName.
QString BuildApprovalListText(TDataSet& DataSet);
// True with the approval list when the bill was checked (an odd number of
// check and uncheck records) or approved and is effective.
bool HasApprovalRecords(const QString& BlKindNo, const QString& BlNo, const QString& BlNoField,
                        const QString& StateField, QString& Message, TADOConnection* Conn = nullptr);

// The check of a relation code ("OUTACCOUNT", "SETTLEACCOUNT", "REFERRED", ...):
// true when the code blocks the bill. An unknown code raises: a check that
// was asked for is never passed over.
bool CheckBillRelation(const QString& Code, const QString& BlKindNo, const QString& BlNo, QString& Message,
                       TADOConnection* Conn = nullptr);

} // namespace orvia::checks

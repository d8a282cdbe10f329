#pragma once
// Checks before chosen bills of one kind are posted to a voucher: bills
// posted already are dropped (after asking), the rest must belong to one
// company whose general ledger is open, be in a state that may be posted, and
// lie after the company's last business closing. The bills are named by kind
// and a list of numbers; every number travels as a parameter.

#include "framework/data/ado/TADOConnection.h"

#include <QString>
#include <QStringList>

namespace orvia::checks {

// True when the state of a bill of the kind may be posted.
bool IsBillStatePostable(const QString& BlKindNo, const QString& BlProcStateNo);
// True when the upper-cased kind list names one of the listed receipt and sales kinds.
bool IsListedVoucherKind(const QString& BlKindNoText);

// The numbers among BillNos that already have a voucher link (TCC007), in row order.
QStringList PostedBills(const QString& BlKindNo, const QStringList& BillNos, TADOConnection* Conn = nullptr);
// True with Message empty when the bills may be posted together; ComNo is their company.
bool CheckBillsPostable(const QString& BlKindNo, const QStringList& BillNos, const QString& ComNoField,
                        QString& Message, QString& ComNo, TADOConnection* Conn = nullptr);
// Drops posted bills from BillNos (asking whether to go on with the rest),
// then checks the rest; true when they may be posted, with their company.
bool PrepareBillsForPosting(const QString& BlKindNo, QStringList& BillNos, const QString& ComNoField, QString& ComNo,
                            TADOConnection* Conn = nullptr);

// The next voucher serial number ("GetVoucherSn;1") and a kind's CZType ("RAC031_1").
int GetVoucherSn(const QString& ComNo, const QString& VoucherTypeNo, const QString& VoucherDt,
                 TADOConnection* Conn = nullptr);
QString GetBillCZType(const QString& BlKindNo, TADOConnection* Conn = nullptr);

} // namespace orvia::checks
